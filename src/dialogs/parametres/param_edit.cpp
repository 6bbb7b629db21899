/*
 * Keeps a working record of each parameter in m_tabLignes and ties it to the table on the screen,
 * record i standing on row i + 1. vInit gathers the records, fills the table, adapts the fields to
 * the mode and loads the selected row. After that, events copy what is typed into the selected
 * record, while names are taken in by bValideNoms. The active flag has no place in the record: it
 * lives in the table's check box, and bEstActive reads it there.
 */
#include "dialogs/parametres/param_edit.h"

#include "analysis/valeurs/preparation.h"
#include "commands/document_requete.h"
#include "dialogs/base/presentation.h"
#include "dialogs/conditions/choix_valeur.h"
#include "framework/dialog/listes.h"
#include "lib/messages.h"
#include "model/global_analyse.h"
#include "model/noms/identificateurs.h"
#include "textes/dialogues_conditions.h"
#include "textes/facades.h"

namespace
{

constexpr TextView sTABLE = u"TAB_PARAM";
constexpr TextView sCOL_ACTIF = u"COL_ACTIVEPARAM";
constexpr TextView sCOL_NOM = u"COL_PARAM";
constexpr TextView sCOL_VALEUR = u"COL_VALGO";
constexpr TextView sCOL_OEIL = u"COL_OEIL";
constexpr TextView sVALEUR = u"SAI_VALTEST";
constexpr TextView sCOMMENTAIRE = u"SAI_COMMENTAIRE";
constexpr TextView sBOUTON_VALEURS = u"BTN_ONHELPREQ";
constexpr TextView sMENU_POSSIBLES = u"MENUAPERCU.MENUCTX_APERCU_VALPOSSIBLE";
constexpr TextView sMENU_FICHIER = u"MENUAPERCU.MENUCTX_APERCU_VALFICHIER";

}  // namespace

CTQParamEdit::CTQParamEdit(IDocumentRequete& iDocument, eMode eUsage, gui::WindowHandle hParent,
                           TextView sASelectionner)
    : CTQDialogRequete(u"LISTEPARAM", iDocument, hParent), m_iDocument(iDocument),
      m_clRequete(iDocument.clGetRequete()), m_eMode(eUsage), m_sASelectionner(sASelectionner)
{
    AutoriseValidationEnLecture();
    AssocieModification(u"MON", [this] { Deplace(-1); });
    AssocieModification(u"DES", [this] { Deplace(1); });
    Associe(u"SOR", [this] { bValideNoms(); });
    Associe(u"OnSelectParam", &CTQParamEdit::OnSelectParam);
    Associe(u"OnModificationColParam", &CTQParamEdit::OnModificationColParam);
    Associe(u"OnModificationColValGo", [this] { OnModificationValeur(sCOL_VALEUR); });
    Associe(u"OnModificationValTest", [this] { OnModificationValeur(sVALEUR); });
    Associe(u"OnSortieCommentaire", &CTQParamEdit::OnSortieCommentaire);
    Associe(u"OnAfficheChoixPossible", [this] { ChoisitValeur(CReqGlimmer::eMode::Distinct); });
    Associe(u"OnAfficheChoixPossibleFichier", [this] { ChoisitValeur(CReqGlimmer::eMode::Liste); });
}

void CTQParamEdit::vInit()
{
    // The query's own parameters must come first: the validation takes the records below
    // nGetNbParametres() as the query's and those after as belonging to its sources.
    AjouteLignes(m_clRequete);
    // Without an analysis the list of sources stays empty, which is what lets PrepareSources use
    // the analysis without testing it.
    if (m_eMode == eMode::Test && m_iDocument.piGetAnalyse())
        m_tabSources = tabCollecteRequetesSources(m_clRequete, *m_iDocument.piGetAnalyse());
    for (const TRef<CRequete>& pclSource : m_tabSources)
        AjouteLignes(*pclSource);

    if (m_tabLignes.empty())
    {
        // RET is not run here, so the sources are prepared by hand: a query may read others even
        // when none of them has a parameter, and the caller still asks for them.
        PrepareSources();
        return Termine(nVALIDE);
    }
    RemplitTable();
    AdapteChamps();
    // Loads the fields under the table for the row that RemplitTable has just selected.
    OnSelectParam();
    // Before a test, the values are what the user comes to type.
    if (m_eMode == eMode::Test)
        DonneFocus(sVALEUR);
    CTQDialogRequete::vInit();
}

void CTQParamEdit::AjouteLignes(CRequete& clRequete)
{
    // Names, values and comments are copied, so that typing touches the record alone. The
    // parameter itself is kept to compare with and to change at validation.
    for (const TRef<CParam>& pclParametre : clRequete.tabGetParametres())
        m_tabLignes.push_back({.pclRequete = TRef(&clRequete),
                               .pclParametre = pclParametre,
                               .sNom = pclParametre->sGetNom(),
                               .sValeur = pclParametre->sGetValeur(),
                               .sCommentaire = pclParametre->GetCommentaire(),
                               .bObligatoire = clRequete.nChercheRubriqueResultatParametre(pclParametre) >= 0,
                               .bTri = clRequete.pclChercheRubParametre(pclParametre->sGetNom()) != nullptr,
                               .stType = clRequete.stDetermineTypeParametre(m_iDocument.piGetAnalyse(), pclParametre)});
}

void CTQParamEdit::RemplitTable() const
{
    // The first row is the fallback when no name was asked for or none matches.
    int nASelectionner = 1;
    for (const _stPARAMEx& stLigne : m_tabLignes)
    {
        // A mandatory parameter is shown active whatever its own flag says. As its box is greyed,
        // the validation reads it as active and sets the flag if it was off.
        const bool bActif = stLigne.bObligatoire || stLigne.pclParametre->bEstActif();
        const int nLigne =
            nAjouteLigneTable(sTABLE, {stLigne.pclRequete->GetNom(), !bAParametresExternes(), bActif, stLigne.sNom,
                                       stLigne.sValeur, pszGetImageOeil(stLigne.bValeursVisibles())});
        if (stLigne.bObligatoire)
            GriseChampInd(sCOL_ACTIF, nLigne);
        if (!stLigne.bValeursVisibles())
            GriseChampInd(sCOL_OEIL, nLigne);
        // A source may have a parameter of the same name, so the query is compared too.
        if (stLigne.pclRequete == &m_clRequete && bMemeNom(stLigne.sNom, m_sASelectionner))
            nASelectionner = nLigne;
    }
    SelectionneLigneTable(sTABLE, nASelectionner);
}

void CTQParamEdit::AdapteChamps() const
{
    const bool bEdition = m_eMode == eMode::Edition;
    for (const TextView sChamp : {u"TEXTE_EDITEUR", u"MONTER", u"DESCENDRE"})
        AfficheChamp(sChamp, bEdition);
    AfficheChamp(u"TEXTE_GO", !bEdition);
    // The query's name is worth a column only when the rows come from more than the edited query.
    AfficheChamp(u"COL_REQUETE", bAParametresExternes());
    ActiveChamp(sCOMMENTAIRE, bEdition);
    AfficheChamp(u"GRP_COMMENTAIRE", m_clRequete.bEstGraphique());
    AfficheChamp(sCOL_OEIL, m_clRequete.bEstGraphique() &&
                                m_tabLignes.nChercheSi(std::mem_fn(&_stPARAMEx::bValeursVisibles)) >= 0);
}

// The parameters of a union are those of its parts, and those of a typed query are in its text.
bool CTQParamEdit::bNomsVerrouilles() const
{
    return m_eMode == eMode::Test || !bEstModifiable() || m_clRequete.eGetModeEdition() == eModeEdition::SQLAnalyse ||
           (m_clRequete.bEstGraphique() && m_clRequete.eGetType() == eTypeRequete::Union);
}

bool CTQParamEdit::bAParametresExternes() const
{
    // Five rows for a query of three parameters mean that two come from its sources.
    return std::ssize(m_tabLignes) > m_clRequete.nGetNbParametres();
}

int CTQParamEdit::nGetLigne()
{
    return nGetLigneSelectionTable(sTABLE);
}

CTQParamEdit::_stPARAMEx* CTQParamEdit::pstGetSelection()
{
    // Row 3 is record 2. The pointer is to a place in m_tabLignes: after Deplace, the same place
    // holds another parameter.
    return nGetLigne() > 0 ? &m_tabLignes[nGetLigne() - 1] : nullptr;
}

bool CTQParamEdit::bEstActive(int nIndice) const
{
    // nIndice counts from 0 as the records do, and the table from 1.
    return nLitChampEntierInd(sCOL_ACTIF, nIndice + 1) != 0;
}

void CTQParamEdit::OnSelectParam()
{
    const _stPARAMEx* pstLigne = pstGetSelection();
    if (!pstLigne)
        return;

    // A parameter that belongs to a sub-query keeps its name here, even when the other names can
    // be changed.
    const bool bNomModifiable = !bNomsVerrouilles() && !pstLigne->pclParametre->bDeSousRequete();
    SetEtatChamp(sCOL_NOM, bNomModifiable ? eEtatChamp::Actif : eEtatChamp::Inactif);
    const stTypeParametre& stType = pstLigne->stType;
    // A list of values or a LIKE pattern is not one value of the column's type: on a numeric
    // column, a number mask would stop the user from typing "A%" or several values. Those are
    // typed as plain text.
    AppliqueMasqueType(stType.bListe || stType.bLike ? eQBTYPES::Chaine : stType.eType, sVALEUR);
    EcritChampTexte(sVALEUR, pstLigne->sValeur);
    EcritChampTexte(sCOMMENTAIRE, pstLigne->sCommentaire);
    OnModificationColParam();

    const bool bValeurs = pstLigne->bValeursVisibles();
    ActiveChamp(sMENU_POSSIBLES, bValeurs);
    ActiveChamp(sMENU_FICHIER, bValeurs);
    // When the value names a result item, there is no column content to list from the file.
    AfficheChamp(sMENU_FICHIER, !pstLigne->bTri);
    AfficheChamp(sBOUTON_VALEURS, bValeurs && m_clRequete.bEstGraphique());
}

void CTQParamEdit::OnModificationColParam()
{
    // For a parameter pPays the label reads "pPays = ", in front of the value field. It is taken
    // from the cell, and so follows a name not yet validated.
    EcritChampTexte(u"LIB_VALTEST", pszLitChampTexte(sCOL_NOM) + u" = ");
}

// The cell and the field under the table show the same value.
void CTQParamEdit::OnModificationValeur(TextView sChampSaisi)
{
    if (_stPARAMEx* pstLigne = pstGetSelection())
    {
        // The record is updated first, then the other of the two fields: typing in SAI_VALTEST
        // rewrites the cell, and typing in the cell rewrites SAI_VALTEST.
        pstLigne->sValeur = pszLitChampTexte(sChampSaisi);
        EcritChampTexte(sChampSaisi == sVALEUR ? sCOL_VALEUR : sVALEUR, pstLigne->sValeur);
    }
}

void CTQParamEdit::OnSortieCommentaire()
{
    if (_stPARAMEx* pstLigne = pstGetSelection())
        pstLigne->sCommentaire = pszLitChampTexte(sCOMMENTAIRE);
}

// Takes in the names that were typed. False, with the focus on it, when one cannot be used.
bool CTQParamEdit::bValideNoms()
{
    // Rows are checked from the top, and names accepted before a bad one stay in their records.
    // Two rows may bear the same name: that is not refused here, and nAppliqueNoms then merges the
    // parameters.
    for (int nLigne = 1; _stPARAMEx & stLigne : m_tabLignes)
    {
        const CTString sSaisi = pszLitChampTexteInd(sCOL_NOM, nLigne);
        // An emptied cell, or any cell while names are locked, gets the record's name back. An
        // unchanged name passes without a check, so an old one that would be refused today does
        // not block the window. A new one must be valid and must not be that of a result item.
        if (sSaisi.empty() || bNomsVerrouilles())
            EcritChampTexteInd(sCOL_NOM, nLigne, stLigne.sNom);
        else if (sSaisi == stLigne.sNom || (bNomValide(sSaisi) && !m_clRequete.pclChercheRubriqueResultat(sSaisi)))
            stLigne.sNom = sSaisi;
        else
        {
            MessageBoxRes(eTexte::NomParametreInvalide, sSaisi);
            SelectionneLigneTable(sTABLE, nLigne);
            // Called by hand so that the fields under the table follow the row just selected.
            OnSelectParam();
            DonneFocusInd(sCOL_NOM, nLigne);
            return false;
        }
        ++nLigne;
    }
    return true;
}

void CTQParamEdit::Deplace(int nPas)
{
    const int nLigne = nGetLigne();
    // No selection gives -1, and a move past either end gives an index outside the table: both do
    // nothing. Edition mode has no source rows, so a move cannot mix them with the query's own.
    if (nLigne < 1 || !m_tabLignes.bIndiceValide(nLigne - 1 + nPas) || m_eMode != eMode::Edition)
        return;
    // Records and rows must move together, as they are matched by position. Moving row 3 up swaps
    // records 2 and 1, puts row 3 in place 2 and keeps it selected.
    std::swap(m_tabLignes[nLigne - 1], m_tabLignes[nLigne - 1 + nPas]);
    DeplaceLigneTable(sTABLE, nLigne, nLigne + nPas);
    SelectionneLigneTable(sTABLE, nLigne + nPas);
}

void CTQParamEdit::ChoisitValeur(CReqGlimmer::eMode eListe)
{
    const _stPARAMEx* pstLigne = pstGetSelection();
    // Past this test, a parameter that is not bTri surely has a column, which the call further
    // down dereferences.
    if (!pstLigne || !pstLigne->bValeursVisibles())
        return;

    // Being optional, it tells a cancelled choice, which leaves the value alone, from an empty
    // text that was chosen, which replaces it.
    std::optional<CTString> sChoisie;
    if (pstLigne->bTri)
    {
        if (CTQReqSelectChoixValeur clChoix(*pstLigne->pclRequete, pstLigne->sValeur, hGetHWnd()); clChoix.bOuvre())
            sChoisie = clChoix.sGetValeur();
    }
    else if (m_clValeurs.bOuvreContexteBase(m_iDocument.piGetAnalyse()))
        sChoisie = sChoisitValeur(m_clValeurs, *pstLigne->pclRequete, *pstLigne->stType.pclRubrique,
                                  eListe == CReqGlimmer::eMode::Liste, pstLigne->sValeur, hGetHWnd());
    else
        MessageBoxRes(eTexte::DonneesInaccessibles);

    if (sChoisie)
    {
        // Written to the cell and then handled as if typed there, so that the record and the field
        // under the table follow.
        EcritChampTexte(sCOL_VALEUR, *sChoisie);
        OnModificationValeur(sCOL_VALEUR);
    }
}
