#pragma once

#include "contract/moteur.h"

#include <memory>

namespace gui
{
struct Menu;
}

// An editor's share of the ribbon, which the host shows while one of that editor's views is active.
class IVoletsRubanEditeur
{
public:
    virtual ~IVoletsRubanEditeur() = default;

    virtual Text sGetNom() const = 0;

    // For a ribbon that is itself a window of the engine: see pRVEModifieContexteElement.
    virtual HContexteElement pModifieContexteElement(HContexteElement hContexte) = 0;
    virtual HContexteElement pRestaureContexteElement(HContexteElement hContexte) = 0;

    // Inserts the entries of one of the editor's named menus, at the end for a negative position. Answers how many.
    virtual int nCopiePopup(gui::Menu& clCible, TextView sPopup, int nPosition) const = 0;
    // Whether the ribbon takes the place of that toolbar.
    virtual bool bRemplaceBarre(int nIdBarre) const = 0;
    // False for an event that it does not know.
    virtual bool bExecuteEvenement(TextView sEvenement) = 0;
};

class IServiceRuban
{
public:
    virtual ~IServiceRuban() = default;

    // The host keeps it until it unloads the module.
    virtual void enregistre(std::unique_ptr<IVoletsRubanEditeur> piVolets) = 0;
};
