#pragma once

#include "dialogs/analysis/liste_analyse.h"
#include "dialogs/base/dialogue_requete.h"

class CRequeteAccess;

// Asks which item an action applies to: one of the query's, which the facade then selects, or one of the analysis,
// which it then holds. The window changes nothing, and so works on a read-only query too.
class CTQReqSelectSelRub : public CTQDialogRequete
{
public:
    CTQReqSelectSelRub(CRequeteAccess& clAcces, gui::WindowHandle hParent);

private:
    void vInit() override;
    void RET() override;

    void OnChangeOnglet();
    void OnDoubleClicAnalyse();
    bool bChoisitDansAnalyse();

    CRequeteAccess& m_clAcces;
    CTQListeAnalyseEx m_clListe;
};
