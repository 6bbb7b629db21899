#pragma once

#include "commands/facades/requete_access.h"
#include "dialogs/analysis/liste_analyse.h"
#include "dialogs/base/dialogue_requete.h"
#include "model/rubriques/rub_analyse.h"

// Creates or edits a full-text search. A new one also gets the condition that its score be above 0.
class CTQReqSelectSetRechFullText : public CTQDialogRequete
{
public:
    static constexpr int nNOUVELLE = -1;  // on the index that the facade holds

    CTQReqSelectSetRechFullText(CRequeteAccess& clAcces, int nLigne, gui::WindowHandle hParent);

private:
    void vInit() override;
    void RET() override;
    void OnAutreIndexFullText();

    void AfficheRecherche(const CRubFullText& clRecherche) const;
    // Null once the user has been told what is wrong.
    TRef<CValSel> pclLitValeur() const;
    bool bCreeRecherche(CValSel* pclValeur);
    bool bModifieRecherche(CValSel* pclValeur);
    void AppliqueTri();

    CRequeteAccess& m_clAcces;
    int m_nLigne;
    TRef<CRubAnalyse> m_pclIndex;  // null while an existing search keeps its own
};

// The choice of a full-text index, which the facade then holds.
class CTQReqSelectSelIndexFullText : public CTQDialogRequete
{
public:
    CTQReqSelectSelIndexFullText(CRequeteAccess& clAcces, gui::WindowHandle hParent);

private:
    void vInit() override;
    void RET() override;
    // Nothing when the user gives up.
    std::optional<CTString> sChoisitAlias(TextView sFichier) const;

    CRequeteAccess& m_clAcces;
    CTQListeAnalyseEx m_clListe;
};
