/*
 * Answers the host's ribbon on behalf of the query editor. Context changes are forwarded to the
 * shared RV functions, popups are copied out of a menu resource by their text, and a named event
 * is turned into a command for the active view.
 */
#include "editor/host/ruban.h"

#include "editor/diagram/vue_requete.h"
#include "framework/dialog/moteur_rv.h"
#include "platform/docview/application.h"
#include "platform/gui/menu.h"

namespace
{

constexpr int nMENU_RUBAN = 22694;
constexpr int nBARRE_REQUETE = 16001;

}  // namespace

HContexteElement CVoletsRubanCtxReq::pModifieContexteElement(HContexteElement hContexte)
{
    return pModifieContexteElementRV(hContexte);
}

HContexteElement CVoletsRubanCtxReq::pRestaureContexteElement(HContexteElement hContexte)
{
    return pRestaureContexteElementRV(hContexte);
}

int CVoletsRubanCtxReq::nCopiePopup(gui::Menu& clCible, TextView sPopup, int nPosition) const
{
    const gui::Menu clPopups = gui::loadMenu(nMENU_RUBAN);
    const auto itPopup = std::ranges::find(clPopups.items, sPopup, &gui::Menu::text);
    // No popup of that name: the target is untouched and 0 items are reported.
    if (itPopup == clPopups.items.end())
        return 0;

    // In a menu of three items, 1 inserts before the second, while 3, 4 and -1 all append.
    const bool bEnFin = nPosition < 0 || nPosition > std::ssize(clCible.items);
    clCible.items.insert(bEnFin ? clCible.items.end() : clCible.items.begin() + nPosition, itPopup->items.begin(),
                         itPopup->items.end());
    return static_cast<int>(itPopup->items.size());
}

bool CVoletsRubanCtxReq::bRemplaceBarre(int nIdBarre) const
{
    return nIdBarre == nBARRE_REQUETE;
}

bool CVoletsRubanCtxReq::bExecuteEvenement(TextView sEvenement)
{
    // False leaves an event that is not ours to the caller.
    if (!os::equal(sEvenement, u"TQREQ_OnGrilleVisible", os::Ignore::Case))
        return false;
    TQREQ_OnGrilleVisible();
    return true;
}

void CVoletsRubanCtxReq::TQREQ_OnGrilleVisible()
{
    // Another kind of active view, or none, is ignored; the event still counts as handled.
    if (auto* pclVue = dynamic_cast<CViewRequete*>(docview::Application::instance().activeView()))
        pclVue->OnCmdMsg({clGPlan::ID_GRILLE});
}
