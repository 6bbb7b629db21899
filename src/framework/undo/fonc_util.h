#pragma once

// framework/undo: every change to a document is a command. A command runs once through its document
// (CDocUndoRedo), whose manager (CContremaitre) then undoes and redoes it until it falls off the history.
// Scripts reach the same commands by name, through the pilot (CPiloteEditeur).

#include "framework/undo/issue.h"
#include "lib/chaine.h"

#include <cstdint>
#include <memory>
#include <optional>

class CDocUndoRedo;
class ICommandePilotage;

// What became of a command handed to a document. The command is consumed in every case.
enum class eExecution
{
    Faite = 0,
    Echouee = 1,
    Refusee = 2,                // by source control
    RefuseeApresExtraction = 3  // the element was checked out meanwhile: the document may be GONE
};

class CFoncUtil;
using PFoncUtil = std::unique_ptr<CFoncUtil>;

// An undoable command. It releases what it holds in its destructor, whether done, undone or never run.
class CFoncUtil
{
public:
    CFoncUtil() = default;
    CFoncUtil(const CFoncUtil&) = delete;
    CFoncUtil& operator=(const CFoncUtil&) = delete;
    virtual ~CFoncUtil() = default;

    // The first run. A refusal means that nothing was changed.
    virtual CIssue clDo(CDocUndoRedo& clDocument) = 0;
    virtual bool bUndo(CDocUndoRedo& clDocument) = 0;
    virtual bool bRedo(CDocUndoRedo& clDocument) = 0;

    // After clDo: false when there is nothing worth an undo step.
    virtual bool bAModifie() const { return true; }

    virtual CTString GetLibelleUndo() const = 0;
    virtual CTString GetLibelleRedo() const { return GetLibelleUndo(); }

    // The name that scripts and their log know the command by.
    virtual TextView pszGetNom() const { return {}; }

    // The command's weight against the document's undo limit: a constant of its class.
    virtual std::uint32_t nGetTaille() const = 0;

    // Its own weight and that of all the steps it ran.
    virtual std::uint64_t nGetTailleCumulee() const { return nGetTaille(); }

    // Fills a command that the registry made empty. A refusal's reason is also left in the script's command.
    virtual CIssue clInitDepuisPilotage(ICommandePilotage& clCommande, CDocUndoRedo& clDocument);

    // Its arguments as a script would write them. A command that gives none is not recorded.
    virtual std::optional<CTString> sGetParametresPilotage() const { return std::nullopt; }

    // Offers a command that has just run while this one was running or open.
    // A group takes it out of pclFils and answers true.
    virtual bool bAjouteFils(PFoncUtil& /*pclFils*/) { return false; }
};
