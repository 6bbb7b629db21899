/*
 * Creates or changes a full-text search item of a query, through two windows that share the
 * facade. The first takes the value or parameter, the options and the sort; the second chooses the
 * index and hands it back as the item held by the facade. m_nLigne tells creation from
 * modification, and m_pclIndex stays null as long as an existing search keeps its index. On
 * validation, the search is written first and the sort after it, because both act on the facade's
 * selected row.
 */
#include "dialogs/misc/recherche_full_text.h"

#include "dialogs/misc/alias_fichier.h"
#include "dialogs/select/refus.h"
#include "lib/messages.h"
#include "model/requete.h"
#include "model/rubriques/rub_full_text.h"
#include "textes/dialogues.h"
#include "textes/fenetres_diverses.h"

namespace
{

constexpr TextView sINDEX = u"SAI_INDEXFULLTEXT";
constexpr TextView sGENRE = u"SEL_VALEUR";
constexpr TextView sVALEUR = u"SAI_VALEUR";
constexpr TextView sPARAMETRE = u"SAI_PARAM";
constexpr TextView sTOUS_LES_MOTS = u"Int_DistinctALL";
constexpr TextView sTRI = u"Int_TRI";

// Option positions of SEL_VALEUR, read and written as integers.
enum eGenreSaisie
{
    Valeur = 1,
    Parametre = 2
};

// Passed as a plain integer to the window's own ChangeEtatTri procedure, so the values must match
// what it expects.
enum class eEtatTri
{
    NonAffichee = 0,
    NonTriee = 1,
    Triee = 2
};

void ChangeEtatTri(eEtatTri eEtat)
{
    AppelleProcedureFenetre(u"ChangeEtatTri", {static_cast<int>(eEtat)});
}

// Only one of the two fields can be filled at a time; whatever is not the parameter choice enables
// the value.
void ActiveSaisieChoisie()
{
    const bool bParametre = nLitChampEntier(sGENRE) == Parametre;
    ActiveChamp(sVALEUR, !bParametre);
    ActiveChamp(sPARAMETRE, bParametre);
}

// Gives null for a null search and for one whose item is not an analysis item.
const CRubAnalyse* pclGetIndex(const CRubFullText* pclRecherche)
{
    return pclRecherche ? dynamic_cast<const CRubAnalyse*>(pclRecherche->pclGetRubrique()) : nullptr;
}

}  // namespace

CTQReqSelectSetRechFullText::CTQReqSelectSetRechFullText(CRequeteAccess& clAcces, int nLigne, gui::WindowHandle hParent)
    : CTQDialogRequete(u"ReqSelectSetRechFullText", true, hParent), m_clAcces(clAcces), m_nLigne(nLigne)
{
    // A new search starts from the item that the facade holds. The cast leaves the index null if
    // that is not an analysis item.
    if (nLigne == nNOUVELLE)
        m_pclIndex = TRef(dynamic_cast<CRubAnalyse*>(clAcces.pclGetRubriqueTenue()));
    Associe(u"OnAutreIndexFullText", &CTQReqSelectSetRechFullText::OnAutreIndexFullText);
    Associe(u"OnSelValeur", ActiveSaisieChoisie);
}

void CTQReqSelectSetRechFullText::vInit()
{
    for (const CParam* pclParametre : m_clAcces.clGetRequete().tabGetParametres())
        nAjouteListe(sPARAMETRE, pclParametre->sGetNom());
    // Proposes a name that no parameter has yet; AfficheRecherche replaces it when the search
    // already uses a parameter.
    EcritChampTexte(sPARAMETRE, m_clAcces.tabGetNomsParametresLibres(1).front());

    if (m_pclIndex)
    {
        EcritChampTexte(sINDEX, m_pclIndex->pszGetNomComplet());
        ChangeEtatTri(eEtatTri::Triee);
    }
    else if (m_clAcces.bSelectionne(m_nLigne) && m_clAcces.pclGetRubFullText())
        AfficheRecherche(*m_clAcces.pclGetRubFullText());
    // Comes after the fields are filled, because the choice read here may have just been set by
    // AfficheRecherche.
    ActiveSaisieChoisie();
    DonneFocus(nLitChampEntier(sGENRE) == Parametre ? sPARAMETRE : sVALEUR);
    CTQDialogRequete::vInit();
}

void CTQReqSelectSetRechFullText::AfficheRecherche(const CRubFullText& clRecherche) const
{
    const CValSel* pclValeur = clRecherche.pclGetValeurRecherche();
    const bool bParametre = pclValeur && pclValeur->nGetType() == eGenreValeur::Parametre;
    EcritChampEntier(sGENRE, bParametre ? Parametre : Valeur);
    if (pclValeur)
        EcritChampTexte(bParametre ? sPARAMETRE : sVALEUR, pclValeur->GetTexte());
    EcritChampEntier(sTOUS_LES_MOTS, clRecherche.bTousLesMots());

    const stSelectionRequete& stSelection = m_clAcces.stGetSelection();
    // The sort counts only for a displayed item: displayed with a sort gives Triee, displayed
    // without one NonTriee, and a hidden item NonAffichee whatever its sort.
    const eEtatTri eSiAffichee = stSelection.pclTri ? eEtatTri::Triee : eEtatTri::NonTriee;
    ChangeEtatTri(stSelection.bAffichee() ? eSiAffichee : eEtatTri::NonAffichee);
    if (const CRubAnalyse* pclIndex = pclGetIndex(&clRecherche))
        EcritChampTexte(sINDEX, pclIndex->pszGetNomComplet());
}

void CTQReqSelectSetRechFullText::OnAutreIndexFullText()
{
    // The index window reads the facade's selected search to show its current file, so this row
    // must be selected before it opens.
    if (m_nLigne != nNOUVELLE)
        m_clAcces.bSelectionne(m_nLigne);
    if (!CTQReqSelectSelIndexFullText(m_clAcces, hGetHWnd()).bOuvre())
        return;
    // The static cast relies on the index window: when validated, it has just made the facade hold
    // an analysis item.
    m_pclIndex = TRef(static_cast<CRubAnalyse*>(m_clAcces.pclGetRubriqueTenue()));
    EcritChampTexte(sINDEX, m_pclIndex->pszGetNomComplet());
}

TRef<CValSel> CTQReqSelectSetRechFullText::pclLitValeur() const
{
    switch (nLitChampEntier(sGENRE))
    {
    case Valeur:
        return clCree<CValeur>(pszLitChampTexte(sVALEUR));
    case Parametre:
        // The name is checked before a value is made from it. A null result makes RET leave the
        // window open, with the focus on the parameter.
        if (const CTString sNom = pszLitChampTexte(sPARAMETRE); m_clAcces.bVerifieNomParametre(sNom, false))
            return pclCreeValSel(sNom, eGenreValeur::Parametre);
        DonneFocus(sPARAMETRE);
        return nullptr;
    default:
        MessageBoxRes(eTexte::ValeurFullTextManquante);
        return nullptr;
    }
}

void CTQReqSelectSetRechFullText::RET()
{
    const TRef<CValSel> pclValeur = pclLitValeur();
    // Keeps the outcome of the writing itself, apart from what bAccepte returns; the window closes
    // only if both are true.
    bool bFaite = false;
    const auto fnApplique = [&]
    {
        // AppliqueTri runs inside the same action and only after success, since it reads the
        // selection that creating or modifying leaves on the search's row.
        bFaite = m_nLigne == nNOUVELLE ? bCreeRecherche(pclValeur) : bModifieRecherche(pclValeur);
        if (bFaite)
            AppliqueTri();
        return bFaite;
    };
    if (pclValeur && bAccepte(m_clAcces, fnApplique) && bFaite)
        CTQDialogRequete::RET();
}

// The facade selects the row of the item that it has made, wherever that row is.
bool CTQReqSelectSetRechFullText::bCreeRecherche(CValSel* pclValeur)
{
    // The facade builds the search on the item it holds, so the index must be handed over first.
    m_clAcces.SelectionneRubrique(m_pclIndex);
    if (!m_clAcces.bAjouteRubFullText(pclValeur, bLitChampCoche(sTOUS_LES_MOTS)))
        return false;
    // From here m_nLigne designates the created row, no longer nNOUVELLE.
    m_nLigne = m_clAcces.nGetLigneCourante();

    TListe<CValSel> tabZero;
    // The search comes with the condition "greater than 0" on its own result, so that only
    // matching records are kept.
    tabZero.push_back(clCree<CValeur>(u"0"));
    return m_clAcces.bAjouteCondition(eOperateur::Superieur, tabZero);
}

bool CTQReqSelectSetRechFullText::bModifieRecherche(CValSel* pclValeur)
{
    // The row is selected first because the calls that follow act on it. The chain stops at the
    // first refusal, and a null index means that the user has not picked another one.
    return m_clAcces.bSelectionne(m_nLigne) && m_clAcces.pclGetRubFullText() &&
           m_clAcces.bModifieValParamRubFullText(pclValeur) &&
           m_clAcces.bModifieInfoRubFullText(bLitChampCoche(sTOUS_LES_MOTS)) &&
           (!m_pclIndex || m_clAcces.bModifieIndexRubFullText(m_pclIndex));
}

// A sort that exists keeps its direction.
void CTQReqSelectSetRechFullText::AppliqueTri()
{
    const stSelectionRequete& stSelection = m_clAcces.stGetSelection();
    const bool bTriVoulu = bLitChampCoche(sTRI);
    // Writes only when the tick differs from the present state: ticking an unsorted item sorts it
    // in descending order, and unticking a sorted one removes the sort. An item that is not
    // displayed is left alone.
    if (stSelection.bAffichee() && bTriVoulu != (stSelection.pclTri != nullptr))
        m_clAcces.bModifieTri(bTriVoulu ? eSensTri::Decroissant : eSensTri::Aucun);
}

CTQReqSelectSelIndexFullText::CTQReqSelectSelIndexFullText(CRequeteAccess& clAcces, gui::WindowHandle hParent)
    : CTQDialogRequete(u"ReqSelectSelIndexFullText", true, hParent), m_clAcces(clAcces),
      m_clListe(*this, clAcces.pclGetAnalyse())
{
    Associe(u"LAOnDblClic",
            [this]
            {
                // A double-click on a row without an item, such as a file's, does not validate.
                if (const auto stChoix = m_clListe.bGetSelection(); stChoix && !stChoix->sRubrique.empty())
                    RET();
            });
}

void CTQReqSelectSelIndexFullText::vInit()
{
    // The query itself is kept out of the list of possible sources.
    m_clListe.SetRequeteExclue(m_clAcces.clGetRequete().GetNom());
    m_clListe.SetLangue(m_clAcces.nGetLangue());
    m_clListe.bAffiche({.bIndexFullText = true, .bSansRubriques = true});
    // Opens the list on the file of the search being modified, if there is one.
    if (const CRubAnalyse* pclIndex = pclGetIndex(m_clAcces.pclGetRubFullText()))
        m_clListe.Selectionne(pclIndex->pszGetNomFichier(true));
    CTQDialogRequete::vInit();
}

void CTQReqSelectSelIndexFullText::RET()
{
    const auto stChoix = m_clListe.bGetSelection(true);
    if (!stChoix)
        return;
    // A file alone, or an item that is not a full-text index, is refused with a message and the
    // window stays open.
    if (stChoix->sRubrique.empty() || stChoix->eType != CTQListeAnalyseEx::eTypeLigneSelectionne::IndexFullText)
        return MessageBoxRes(eTexte::IndexFullTextAttendu);
    // Same conflict as in bVerifieNomFichierLibre: the file's name already serves as an alias in
    // the query. It is tested before the user is asked for an alias.
    if (m_clAcces.clGetRequete().pclChercheFichierSourceNomEtAlias(std::nullopt, stChoix->sFichier))
        return MessageBoxRes(eTexte::AliasPorteNomDuFichier, stChoix->sFichier);

    if (const auto sAlias = sChoisitAlias(stChoix->sFichier))
    {
        // The choice is returned through the facade: the calling window reads it with
        // pclGetRubriqueTenue.
        m_clAcces.SelectionneRubrique(pclCreeRubAnalyseNom(stChoix->sFichier, *sAlias, stChoix->sRubrique));
        CTQDialogRequete::RET();
    }
}

std::optional<CTString> CTQReqSelectSelIndexFullText::sChoisitAlias(TextView sFichier) const
{
    // An empty string means the file's own name, and nullopt that the user cancelled; the caller
    // validates only in the first case or with a chosen alias.
    if (!m_clAcces.clGetRequete().bFichierAAlias(sFichier))
        return CTString();
    CTQSaisieAliasFichier clFenetre(m_clAcces.clGetRequete(), sFichier, {}, true, hGetHWnd(), false);
    if (!clFenetre.bOuvre())
        return std::nullopt;
    return clFenetre.sGetAlias();
}
