/*
 * Runs two windows on one facade: a list of sorts that can be moved, reversed, deleted or added
 * to, and a form that sets a single sort. The facade's selection is the state they share: a change
 * applies to the selected row, so selecting always comes first. The list changes the query at each
 * action, then refills itself, and relies on an undo limit set at opening to cancel the whole. The
 * form writes only when it is confirmed, first the item or parameter, then the direction.
 */
#include "dialogs/select/tris.h"

#include "commands/facades/requete_access_resultat.h"
#include "dialogs/select/refus.h"
#include "dialogs/select/table_rubriques.h"
#include "lib/ressources.h"
#include "model/requete.h"
#include "textes/description_requete.h"

#include <climits>

namespace
{

constexpr TextView TABLE = u"TABLE_REQUETE";

// The options of SEL_RUBPARAM, which are also the window's planes.
constexpr int MODE_RUBRIQUE = 1;
constexpr int MODE_PARAMETRE = 2;

}  // namespace

CTQReqSelectAjouteTriEx::CTQReqSelectAjouteTriEx(CRequeteAccessResultat& clAcces, bool bModifiable,
                                                 gui::WindowHandle hParent, int nLigne)
    : CTQDialogRequete(u"ReqSelectAjouteTriEx", bModifiable, hParent), m_clAcces(clAcces), m_nLigne(nLigne)
{
    Associe(u"ChangeModetri", &CTQReqSelectAjouteTriEx::ChangeModetri);
}

void CTQReqSelectAjouteTriEx::vInit()
{
    RemplitRubriques();
    // The row is selected before stGetSelection is read below, because the plane to show depends
    // on whether that row is a parameter.
    const bool bSurLigne = m_clAcces.bSelectionne(m_nLigne);
    const bool bParametre = m_nLigne == nSUR_PARAMETRE || m_clAcces.stGetSelection().bParametre;
    EcritChampEntier(u"SEL_RUBPARAM", bParametre ? MODE_PARAMETRE : MODE_RUBRIQUE);
    // ChangeModetri reads SEL_RUBPARAM back, so the field has to be written first.
    ChangeModetri();
    if (bSurLigne)
        AfficheTri();
    CTQDialogRequete::vInit();
}

void CTQReqSelectAjouteTriEx::RemplitRubriques()
{
    for (int nLigne = 0; nLigne < m_clAcces.nGetNbLignes(); ++nLigne)
    {
        const stSelectionRequete stLigne = m_clAcces.stDecritLigne(nLigne);
        // Offers the shown items that have no sort yet, plus the edited row, which may have one.
        // If row 0 is sorted, row 2 hidden, and rows 1 and 3 free, a new sort gets two entries and
        // m_tabLignes holds 1 and 3. Both lists must grow together, since an entry is turned back
        // into a row by its position.
        if (stLigne.bAffichee() && (nLigne == m_nLigne || !stLigne.pclTri))
        {
            nAjouteListe(u"CBX_RUBRIQUE", CRequeteAccessResultat::sGetNomListe(stLigne));
            m_tabLignes.push_back(nLigne);
        }
    }
    // Entries count from 1. When m_nLigne is not among them, as for a new sort, the first entry is
    // selected.
    if (!m_tabLignes.empty())
        SelectionneListe(u"CBX_RUBRIQUE", std::max(0, m_tabLignes.nCherche(m_nLigne)) + 1);
}

void CTQReqSelectAjouteTriEx::AfficheTri()
{
    const stSelectionRequete& stSelection = m_clAcces.stGetSelection();
    GriseChamp(u"GRP_AjoutUniquement");
    // The selected row may have no sort yet; the title then stays as it is.
    if (stSelection.pclTri)
        EcritChampTexte(u"RADTITRE", sChargeChaine(eTexte::TitreModificationTri));
    if (stSelection.bParametre)
    {
        EcritChampTexte(u"SAI_NOMPARAM", stSelection.sNom);
        EcritChampTexte(u"SAI_COMMENTAIRE", stSelection.sLibelle);
    }

    // The best matches of a search come first.
    const eSensTri ePropose = stSelection.bFullText ? eSensTri::Decroissant : eSensTri::Croissant;
    // A row without a sort reads Aucun, which is not a direction that RET can apply, so one is
    // proposed.
    EcritChampEntier(u"SEL_SENSTRI",
                     static_cast<int>(stSelection.eGetSens() == eSensTri::Aucun ? ePropose : stSelection.eGetSens()));
}

void CTQReqSelectAjouteTriEx::ChangeModetri()
{
    SetPlanFenetre(nLitChampEntier(u"SEL_RUBPARAM"));
}

void CTQReqSelectAjouteTriEx::RET()
{
    const bool bSurRubrique = nLitChampEntier(u"SEL_RUBPARAM") == MODE_RUBRIQUE;
    bool bChoisi = false;
    // Choosing nothing keeps the window open; the check of a parameter's name says why itself.
    const auto fnChoisit = [&]
    {
        bChoisi = bSurRubrique ? bChoisitRubrique() : bChoisitParametre();
        return true;
    };
    // Two different outcomes stop here: bAccepte failing, and a choice that was not made, which
    // only bChoisi reports because the function itself answers true.
    if (!bAccepte(m_clAcces, fnChoisit) || !bChoisi)
        return;

    const bool bDecroissant = nLitChampEntier(u"SEL_SENSTRI") == static_cast<int>(eSensTri::Decroissant);
    // bModifieTri takes no row: it applies to the selection left by the first step, so the two
    // steps cannot be swapped.
    if (bAccepte(m_clAcces,
                 [&] { return m_clAcces.bModifieTri(bDecroissant ? eSensTri::Decroissant : eSensTri::Croissant); }))
        CTQDialogRequete::RET();
}

bool CTQReqSelectAjouteTriEx::bChoisitRubrique()
{
    // Entries count from 1, m_tabLignes from 0. An index outside the array, as with an empty list,
    // gives false and RET leaves the window open.
    const int nEntree = nGetSelectionListe(u"CBX_RUBRIQUE") - 1;
    return m_tabLignes.bIndiceValide(nEntree) && m_clAcces.bSelectionne(m_tabLignes[nEntree]);
}

bool CTQReqSelectAjouteTriEx::bChoisitParametre()
{
    const CTString sNom = pszLitChampTexte(u"SAI_NOMPARAM");
    const CTString sCommentaire = pszLitChampTexte(u"SAI_COMMENTAIRE");
    const stSelectionRequete& stSelection = m_clAcces.stGetSelection();
    const bool bExistant = stSelection.bParametre;
    // With the name and comment unchanged there is nothing to write, and RET goes on to the
    // direction alone.
    if (bExistant && bMemeNom(sNom, stSelection.sNom) && sCommentaire == stSelection.sLibelle)
        return true;

    if (!m_clAcces.bVerifieNomParametre(sNom, true))
    {
        DonneFocus(u"SAI_NOMPARAM");
        return false;
    }
    if (!bExistant)
        return m_clAcces.bAjouteRubParametre(sNom, sCommentaire);

    // An existing parameter is not edited in place: a new one is built with the name and comment,
    // then handed to the facade.
    const auto pclParametre = clCree<CParam>(sNom);
    pclParametre->SetCommentaire(sCommentaire);
    return m_clAcces.bModifieValParamRubParametre(pclParametre);
}

CTQReqSelectTrisEx::CTQReqSelectTrisEx(CRequeteAccessResultat& clAcces, bool bModifiable, gui::WindowHandle hParent)
    : CTQDialogRequete(u"ReqSelectTrisEx", bModifiable, hParent), m_clAcces(clAcces)
{
    Associe(u"OnSelectionTableRequete", &CTQReqSelectTrisEx::OnSelectionTableRequete);
    // Adding does not go through AssocieAction, which does nothing without a selected sort; the
    // list may still be empty here.
    AssocieModification(u"OnAjouteTri", &CTQReqSelectTrisEx::OnAjouteTri);

    // The targets may fall outside the list, as -1 or INT_MAX do; nDeplace brings them back into
    // range.
    AssocieAction(u"OnTopUp", [this](int) { return nDeplace(0); });
    AssocieAction(u"OnUp", [this](int nRang) { return nDeplace(nRang - 1); });
    AssocieAction(u"OnDown", [this](int nRang) { return nDeplace(nRang + 1); });
    AssocieAction(u"OnTopDown", [this](int) { return nDeplace(INT_MAX); });

    // Deleting is setting the direction to Aucun. The rank is kept, so the sort that followed
    // becomes selected, or the last one if the deleted sort was at the end.
    const auto fnTrie = [this](eSensTri eSens, int nRang)
    {
        m_clAcces.bModifieTri(eSens);
        return nRang;
    };
    AssocieAction(u"OnTriAsc", std::bind_front(fnTrie, eSensTri::Croissant));
    AssocieAction(u"OnTriDesc", std::bind_front(fnTrie, eSensTri::Decroissant));
    AssocieAction(u"OnSupprimeTri", std::bind_front(fnTrie, eSensTri::Aucun));
    AssocieAction(u"OnDoubleClicTri",
                  [this, fnTrie](int nRang)
                  {
                      const bool bCroissant = m_clAcces.stGetSelection().eGetSens() == eSensTri::Croissant;
                      return fnTrie(bCroissant ? eSensTri::Decroissant : eSensTri::Croissant, nRang);
                  });
    AssocieAction(u"OnDoubleClicEditTri",
                  [this](int nRang)
                  {
                      // The wrapper has just selected the row in the facade, so nGetLigneCourante
                      // is the row of the sort that was double-clicked.
                      CTQReqSelectAjouteTriEx(m_clAcces, true, hGetHWnd(), m_clAcces.nGetLigneCourante()).nOuvre();
                      return nRang;
                  });
}

CContremaitre* CTQReqSelectTrisEx::pclGetContremaitre()
{
    return m_clAcces.pclGetContremaitre();
}

void CTQReqSelectTrisEx::AssocieAction(TextView sEvenement, std::function<int(int)> fnAction)
{
    AssocieModification(sEvenement,
                        [this, fnAction = std::move(fnAction)]
                        {
                            // The facade is first aligned with the table's selected row. The rank
                            // is worked out before the action runs, because a deletion takes the
                            // sort out of the query.
                            OnSelectionTableRequete();
                            if (const CRubTri* pclTri = m_clAcces.stGetSelection().pclTri)
                                RemplitTableTris(fnAction(m_clAcces.clGetRequete().nGetIndiceRubriqueTri(pclTri)));
                        });
}

void CTQReqSelectTrisEx::vInit()
{
    // The limit is moved before anything can change here, and the former one is kept for RET and
    // ESC to put back.
    m_pclLimitePrecedente = pclGetContremaitre()->pclSetLimiteUndo(pclGetContremaitre()->pclPremiereFonc());
    RemplitTableTris(0);
    CTQDialogRequete::vInit();
}

void CTQReqSelectTrisEx::RemplitTableTris(int nRang)
{
    const int nNbTris = m_clAcces.clGetRequete().nGetNbRubriquesTri();
    // Turns a rank from 0 into a table row from 1, capped at the last sort. After deleting rank 2
    // of three sorts, min(3, 2) selects row 2.
    RemplitTableRubriquesMarquees(m_clAcces, TABLE, std::min(nRang + 1, nNbTris), true, true);
    // The fill leaves the facade without a selection, so it is set again from the table row just
    // selected.
    OnSelectionTableRequete();
    ActiveChamp(u"BTN_AJOUTE", bResteATrier());
    ActiveChamp(u"GRP_MODIFORDRETRI", nNbTris > 1);
}

void CTQReqSelectTrisEx::OnSelectionTableRequete()
{
    ActiveChamp(u"GRP_SURUNTRI", m_clAcces.bSelectionne(nGetIndiceSelection(TABLE, u"TBLR_INDICE")));
}

bool CTQReqSelectTrisEx::bResteATrier() const
{
    return m_clAcces.clGetRequete().nGetNbRubriquesTri() < m_clAcces.clGetRequete().nGetNbRubriquesResultat();
}

void CTQReqSelectTrisEx::OnAjouteTri()
{
    if (bResteATrier() &&
        CTQReqSelectAjouteTriEx(m_clAcces, true, hGetHWnd(), CTQReqSelectAjouteTriEx::nSUR_RUBRIQUE).bOuvre())
        RemplitTableTris(m_clAcces.clGetRequete().nGetNbRubriquesTri() - 1);
}

int CTQReqSelectTrisEx::nDeplace(int nRang)
{
    const CRequete& clRequete = m_clAcces.clGetRequete();
    // With four sorts, INT_MAX becomes 3 and -1 becomes 0. There must be at least one sort, or the
    // upper bound would fall below the lower; AssocieAction ensures it.
    nRang = std::clamp(nRang, 0, clRequete.nGetNbRubriquesTri() - 1);
    // A move that ends where it began, such as moving the first sort up, does not reach the
    // facade.
    if (nRang != clRequete.nGetIndiceRubriqueTri(m_clAcces.stGetSelection().pclTri))
        m_clAcces.bChangeIndiceTri(nRang);
    return nRang;
}

void CTQReqSelectTrisEx::RET()
{
    pclGetContremaitre()->pclSetLimiteUndo(m_pclLimitePrecedente);
    CTQDialogRequete::RET();
}

void CTQReqSelectTrisEx::ESC()
{
    // The undo must run while the limit set by vInit still holds. Restoring the former limit first
    // would let it reach back into older changes.
    m_clAcces.bAnnuleTout();
    pclGetContremaitre()->pclSetLimiteUndo(m_pclLimitePrecedente);
    CTQDialogRequete::ESC();
}
