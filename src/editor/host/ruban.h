/*
 * Declares the ribbon object that the host drives through IVoletsRubanEditeur; it has no fields,
 * so nothing carries over from one call to the next.
 */
#pragma once

#include "contract/hote/ruban.h"

// The query editor's share of the host's ribbon.
class CVoletsRubanCtxReq final : public IVoletsRubanEditeur
{
public:
    Text sGetNom() const override { return u"TQREQ_RubanEditeur"; }

    HContexteElement pModifieContexteElement(HContexteElement hContexte) override;
    HContexteElement pRestaureContexteElement(HContexteElement hContexte) override;

    int nCopiePopup(gui::Menu& clCible, TextView sPopup, int nPosition) const override;
    bool bRemplaceBarre(int nIdBarre) const override;
    bool bExecuteEvenement(TextView sEvenement) override;

private:
    static void TQREQ_OnGrilleVisible();
};
