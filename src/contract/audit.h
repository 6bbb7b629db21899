#pragma once

// The host's static audit: a list of entries, each of which examines the project and reports in a sentence.

#include "contract/projet/element.h"
#include "platform/gui/window_handle.h"

#include <memory>
#include <vector>

class IInfoAuditStatique
{
public:
    virtual ~IInfoAuditStatique() = default;

    virtual Text sGetTitre() const = 0;
    virtual bool bAQuelqueChoseAAuditer() const = 0;
    virtual void Execute() = 0;

    // What the last run found. The summary is empty when there is nothing to report.
    virtual bool bRienASignaler() const = 0;
    virtual Text sGetResume() const = 0;
    virtual Text sGetConseil() const = 0;
    // How to reach the details.
    virtual Text sGetLien() const = 0;

    // True when the user changed something from there, so that the report no longer holds.
    virtual bool bAfficheDetails(gui::WindowHandle hParent) = 0;
};

class IAuditStatique
{
public:
    virtual void ajoute(std::unique_ptr<IInfoAuditStatique> piEntree) = 0;

    // The logical names of the elements to audit.
    virtual std::vector<Text> elements(eTypeElement eType) const = 0;

protected:
    ~IAuditStatique() = default;
};
