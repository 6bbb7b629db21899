/*
 * Lets the user pick a value from a table, in one of two modes: a value read from the data, or a
 * result item with a sort direction. A non-null query pointer selects the sort mode; otherwise a
 * context of the value reader supplies the rows, either whole or page by page. Initialisation sets
 * the table name and window plan that the later steps use, and validation turns the selected row
 * into the returned text.
 */
#include "dialogs/conditions/choix_valeur.h"

#include "analysis/valeurs/glimmer.h"
#include "lib/messages.h"
#include "model/requete.h"
#include "textes/dialogues_conditions.h"

namespace
{

constexpr int nPLAN_PAR_PAGES = 1;
constexpr int nPLAN_ENTIER = 2;
constexpr int nPLAN_TRI = 3;
constexpr int nLIGNES_PAR_PAGE = 200;

constexpr TextView sSENS = u"SEL_SENSTRI";
constexpr TextView sCOLONNE_NOM = u"RUBRIQUEALIAS";
// In the order of the options.
constexpr TextView tabSUFFIXES_TRI[] = {u" ASC", u" DESC", u""};

}  // namespace

// Keeps a pointer to the value reader, which must outlive the window; the context index must
// already exist in it.
CTQReqSelectChoixValeur::CTQReqSelectChoixValeur(CReqGlimmer& clValeurs, int nContexte, TextView sValeur,
                                                 gui::WindowHandle hParent)
    : CTQDialogRequete(u"ReqSelectChoixValeur", true, hParent), m_pclValeurs(&clValeurs), m_nContexte(nContexte),
      m_sValeur(sValeur)
{
    Associe(u"OnManuelLitPremier", [this] { LitPage(eSensLecture::Premier); });
    Associe(u"OnManuelLitPrecedent", [this] { LitPage(eSensLecture::Precedent); });
    Associe(u"OnManuelLitSuivant", [this] { LitPage(eSensLecture::Suivant); });
    Associe(u"OnManuelLitDernier", [this] { LitPage(eSensLecture::Dernier); });
}

// Associates no page events, since the rows come from the query's own result.
CTQReqSelectChoixValeur::CTQReqSelectChoixValeur(CRequete& clRequete, TextView sValeur, gui::WindowHandle hParent)
    : CTQDialogRequete(u"ReqSelectChoixValeur", true, hParent), m_pclRequete(&clRequete), m_sValeur(sValeur)
{
}

void CTQReqSelectChoixValeur::vInit()
{
    if (m_pclRequete)
        InitTri();
    else
        InitDonnees();
    // Has to follow the initialisation of the mode, which sets the table name.
    DonneFocus(m_sTable);
    CTQDialogRequete::vInit();
}

void CTQReqSelectChoixValeur::InitTri()
{
    m_sTable = u"TABLE_VISU2";
    SetPlanFenetre(nPLAN_TRI);
    // The displayed name is for the user; the second cell holds the name that is searched below
    // and returned by RET.
    for (const CRubAlias* pclResultat : m_pclRequete->tabGetRubriquesResultat())
        nAjouteLigneTable(m_sTable, {pclResultat->pclGetRubrique()->GetNomAffiche(), pclResultat->sGetNom()});

    const CTString sEnMajuscules = os::toUpper(m_sValeur);
    // The empty suffix comes last and matches any text, so the search always succeeds. "Nom DESC"
    // matches at index 1, which selects option 2 and leaves "Nom" as the name to find.
    const auto itSuffixe = std::find_if(std::begin(tabSUFFIXES_TRI), std::end(tabSUFFIXES_TRI),
                                        [&](TextView sSuffixe) { return sEnMajuscules.ends_with(sSuffixe); });
    EcritChampEntier(sSENS, static_cast<int>(itSuffixe - std::begin(tabSUFFIXES_TRI)) + 1);
    const TextView sNom = os::trimmed(TextView(m_sValeur).substr(0, m_sValeur.size() - itSuffixe->size()));
    SelectionneLigneTable(m_sTable, nChercheTableTexte(sCOLONNE_NOM, sNom));
}

void CTQReqSelectChoixValeur::InitDonnees()
{
    const CReqGlimmer::_stCtxReqGlimmer& stContexte = *m_pclValeurs->pclGetContexte(m_nContexte);
    m_sTable = stContexte.bPetitFichier ? u"TABLE_VISU1" : u"TABLE_VISU";
    SetPlanFenetre(stContexte.bPetitFichier ? nPLAN_ENTIER : nPLAN_PAR_PAGES);
    // A large file read without a key gets a notice that its values are not sorted.
    if (!stContexte.bPetitFichier && !stContexte.bCle)
        EcritChampTexte(u"LIB_INFORMATION", sChargeChaine(eTexte::VisualisationNonTriee));

    // Must come before LitPage, whose Courant reading starts from this position.
    m_pclValeurs->PositionneContexte(m_nContexte, m_sValeur);
    // A small file is read from its start because all of it is shown; a large one opens at the
    // current value, if there is one.
    LitPage(m_sValeur.empty() || stContexte.bPetitFichier ? eSensLecture::Premier : eSensLecture::Courant);
}

void CTQReqSelectChoixValeur::LitPage(eSensLecture eSens)
{
    const bool bEntier = m_pclValeurs->pclGetContexte(m_nContexte)->bPetitFichier;
    const stPageDonnees stPage =
        m_pclValeurs->stLit(m_nContexte, eSens, bEntier ? CReqGlimmer::nMAX_PETIT_FICHIER : nLIGNES_PAR_PAGE);
    // The error does not end the method by itself: columns that came with it are still shown.
    if (!stPage.sErreur.empty())
        EcritChampTexte(u"LIB_INFORMATION", clFormateMessageRes(eTexte::VisualisationImpossible, stPage.sErreur));
    // Without columns there is nothing to show, and the table keeps its present content.
    if (stPage.tabColonnes.empty())
        return;

    DefinitColonnesTable(m_sTable, CLigneTable(stPage.tabColonnes.begin(), stPage.tabColonnes.end()));
    for (const std::vector<std::optional<Text>>& tabValeurs : stPage.tabLignes)
    {
        // NULL is no value to compare with: picking it would give the empty text.
        if (!tabValeurs.front())
            continue;
        CLigneTable tabCellules;
        // A NULL outside the first column is shown as an empty cell.
        for (const std::optional<Text>& sValeur : tabValeurs)
            tabCellules.emplace_back(sValeur.value_or(u""));
        nAjouteLigneTable(m_sTable, tabCellules);
    }

    const CTString sColonne = sConcatenePoint(m_sTable, pszGetNomColonne(m_sTable, 1));
    // With several columns, bold marks the first, the one whose value is picked.
    if (stPage.tabColonnes.size() > 1)
        EcritProprieteEntier(sColonne, eProprieteRV::Gras, true);
    // When the present value is not on this page, the first row is selected instead.
    SelectionneLigneTable(m_sTable, std::max(nChercheTableTexte(sColonne, m_sValeur), 1));
}

void CTQReqSelectChoixValeur::RET()
{
    const int nLigne = nGetLigneSelectionTable(m_sTable);
    // Without a selected row, validation does nothing and the window stays open.
    if (nLigne < 1)
        return;

    const CTString sColonne = m_pclRequete ? CTString(sCOLONNE_NOM) : pszGetNomColonne(m_sTable, 1);
    AppelleProcedureFenetre(u"ReqSelectChoixValeur.szSelectionValeur", {m_sTable, sColonne, nLigne});
    // Fetches the result of the window procedure just called, so no other call may come between
    // the two.
    m_sValeur = pszGetResultatTexteRV();
    // In sort mode, options count from 1: option 2 turns "Nom" into "Nom DESC", and option 3 adds
    // nothing.
    if (const int nSens = nLitChampEntier(sSENS); m_pclRequete && nSens >= 1)
        m_sValeur += tabSUFFIXES_TRI[nSens - 1];
    CTQDialogRequete::RET();
}

std::optional<CTString> sChoisitValeur(CReqGlimmer& clValeurs, CRequete& clRequete, CRubrique& clRubrique, bool bListe,
                                       TextView sValeurActuelle, gui::WindowHandle hParent)
{
    const int nContexte = clValeurs.nAjouteContexte(clRequete, clRubrique,
                                                    bListe ? CReqGlimmer::eMode::Liste : CReqGlimmer::eMode::Distinct);
    // A negative index means that no context could be made; the reason is shown and no window
    // opens.
    if (nContexte < 0)
    {
        MessageBoxRes(eTexte::VisualisationImpossible, clValeurs.sGetErreur());
        return std::nullopt;
    }
    CTQReqSelectChoixValeur clChoix(clValeurs, nContexte, sValeurActuelle, hParent);
    // An empty result means that no value was chosen, which differs from choosing an empty text.
    return clChoix.bOuvre() ? std::optional(clChoix.sGetValeur()) : std::nullopt;
}
