#pragma once

// The commands on full-text searches.

#include "commands/fonc_util_requete.h"
#include "model/rubriques/rub_full_text.h"

// New items for the columns that a full-text index covers, on the index's source file. None when it is unknown.
TListe<CRubrique> tabRubriquesIndexFullText(IGlobalAnalyse* piAnalyse, const CRubAnalyse& clIndex);

class CFModifieValParamRubFullText : public CFoncUtilRequete
{
public:
    CFModifieValParamRubFullText(CRubFullText* pclRecherche, CValSel* pclValeur);

private:
    CIssue clApplique() override;

    TRef<CRubFullText> m_pclRecherche;
    TRef<CValSel> m_pclValeur;
};

class CFModifieIndexRubFullText : public CFoncUtilRequete
{
public:
    CFModifieIndexRubFullText(CRubFullText* pclRecherche, CRubrique* pclIndex, TListe<CRubrique> tabRubriques);

private:
    CIssue clApplique() override;

    TRef<CRubFullText> m_pclRecherche;
    TRef<CRubrique> m_pclIndex;
    TListe<CRubrique> m_tabRubriques;
};

class CFModifieInfoRubFullText : public CFoncUtilRequete
{
public:
    CFModifieInfoRubFullText(CRubFullText* pclRecherche, bool bTousLesMots);

private:
    CIssue clApplique() override;

    TRef<CRubFullText> m_pclRecherche;
    bool m_bTousLesMots;
};
