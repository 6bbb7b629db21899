/*
 * Fills the panel's table with the forbidden advice and carries the user's changes back to the
 * factory. Each group gets a row, and each forbidden type one under it; a row holds its tick
 * twice, so that confirming can tell the changed rows from the rest. The changes go to the list of
 * forbidden advice, then the factory applies it and takes the settings of the bar. A second dialog
 * embeds the panel and confirms it before itself.
 */
#include "editor/advice/config_nux.h"

#include "editor/advice/bar_help_factory.h"
#include "lib/ressources.h"

namespace
{

constexpr TextView sTABLE = u"TABLE_NUXDESACTIVE";
constexpr TextView sCOCHE = u"TBL_COCHE";
constexpr TextView sGROUPE = u"TBL_IDSGRP";
constexpr TextView sCONSEIL = u"TBL_IDSCONSEIL";

constexpr int nPOSITION_HAUT = 1;
constexpr int nPOSITION_BAS = 2;
constexpr gui::Color crLIGNE_GROUPE = gui::Color::fromRgb(0xF7E400);

void AjouteLigneGroupe(IdTexte eGroupe, bool bAutorise)
{
    // A group can come up twice, by itself and through one of its types. The first row stands,
    // which is why RemplitTable adds the forbidden groups, unticked, before those that only hold
    // forbidden types.
    if (!bTexteExiste(eGroupe) || nChercheTableEntier(sGROUPE, static_cast<int>(eGroupe)) > 0)
        return;
    // The last column repeats the tick as it was on opening, for RET to compare. The 0 in place of
    // an advice is how AppliqueLigne knows the row of a group.
    const int nLigne = nAjouteLigneTable(sTABLE, {bAutorise, sChargeChaine(eGroupe), eGroupe, 0, bAutorise});
    EcritCouleurLigne(sTABLE, nLigne, crLIGNE_GROUPE);
}

void CocheTout(bool bCoche)
{
    for (int nLigne = 1; nLigne <= nGetNbLignesTable(sTABLE); ++nLigne)
        EcritChampEntierInd(sCOCHE, nLigne, bCoche);
}

}  // namespace

CTQConfigNUX::CTQConfigNUX(CBarHelpFactory& clFabrique) : CTQDialog(u"FI_ConfigNUX"), m_clFabrique(clFabrique)
{
    Associe(u"OnTous", [] { CocheTout(true); });
    Associe(u"OnAucun", [] { CocheTout(false); });
}

TextView CTQConfigNUX::pszAttache()
{
    AttacheCommeModule();
    return sGetNomFenetre();
}

void CTQConfigNUX::Valide()
{
    // RET reads the fields by name alone, so the panel's context must be current while it runs.
    // The caller's is put back afterwards.
    const HContexteElement hPrecedent = ReactiveContexte();
    RET();
    RestaureContexte(hPrecedent);
}

void CTQConfigNUX::vInit()
{
    RemplitTable();
    const stReglagesConseils& stReglages = m_clFabrique.stGetReglages();
    EcritChampEntier(u"SEL_POSNUX", stReglages.bEnBas ? nPOSITION_BAS : nPOSITION_HAUT);
    EcritChampEntier(u"INT_NOTIFNEWNUX", stReglages.bNotification);
    EcritChampEntier(u"INT_CONFIRME", stReglages.bConfirmation);
    CTQDialog::vInit();
}

// A forbidden type stands under its group, which has a row even when it is allowed.
void CTQConfigNUX::RemplitTable() const
{
    const CBarHelpInterdit& clInterdits = m_clFabrique.clGetInterdits();
    for (const auto& [eGroupe, eFamille] : clInterdits.clGetGroupes())
        AjouteLigneGroupe(eGroupe, false);
    for (const auto& [eAide, stInterdit] : clInterdits.clGetTypes())
    {
        AjouteLigneGroupe(stInterdit.eGroupe, true);
        if (bTexteExiste(eAide))
            nAjouteLigneTable(sTABLE, {false, u"  " + sChargeChaine(eAide), stInterdit.eGroupe, eAide, false});
    }
    TrieTable(sTABLE, {sGROUPE, sCONSEIL});
}

void CTQConfigNUX::AppliqueLigne(int nLigne) const
{
    CBarHelpInterdit& clInterdits = m_clFabrique.clGetInterdits();
    const bool bAutorise = nLitChampEntierInd(sCOCHE, nLigne) != 0;
    const auto eGroupe = static_cast<IdTexte>(nLitChampEntierInd(sGROUPE, nLigne));
    const auto eAide = static_cast<IdTexte>(nLitChampEntierInd(sCONSEIL, nLigne));
    const bool bLigneGroupe = eAide == IdTexte{};

    if (bLigneGroupe && bAutorise)
        clInterdits.AutoriseGroupe(eGroupe);
    else if (bLigneGroupe)
        clInterdits.InterditGroupe(eGroupe, eFamilleAide::Propre);
    else if (bAutorise)
        clInterdits.AutoriseType(eAide);
    else
        clInterdits.InterditType(eAide, eGroupe, eFamilleAide::Propre);
}

void CTQConfigNUX::RET()
{
    // Rows left alone are skipped: applying one that is still unticked would forbid it again under
    // the family Propre, whichever it had before.
    for (int nLigne = 1; nLigne <= nGetNbLignesTable(sTABLE); ++nLigne)
    {
        if (nLitChampEntierInd(sCOCHE, nLigne) != nLitChampEntierInd(u"TBL_CACHECOCHE", nLigne))
            AppliqueLigne(nLigne);
    }
    m_clFabrique.AppliqueInterdits();
    m_clFabrique.SetReglages({.bEnBas = nLitChampEntier(u"SEL_POSNUX") == nPOSITION_BAS,
                              .bNotification = bLitChampCoche(u"INT_NOTIFNEWNUX"),
                              .bConfirmation = bLitChampCoche(u"INT_CONFIRME")});
}

void CTQConfigurationNUX::vInit()
{
    CTQDialogPilot::vInit();
    ChangeFenetreInterne(u"FI_ConfigNUXChamp", m_clPanneau.pszAttache());
}

void CTQConfigurationNUX::RET()
{
    m_clPanneau.Valide();
    CTQDialogPilot::RET();
}
