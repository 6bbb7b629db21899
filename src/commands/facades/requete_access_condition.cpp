/*
 * Describes the rows of a query and ties each condition to its row. stLigneDe decides which row a
 * condition belongs to, and pclRubriqueDe turns a row back into an item that can be shown.
 * stDecrit puts together the selection from the uses of the row in the query and from the item
 * beneath its name and aggregate. The selection is a snapshot: it is computed on selecting and
 * again after each command, so a caller that runs several commands needs its own copy.
 */
#include "commands/facades/requete_access_condition.h"

#include "commands/references.h"
#include "lib/ressources.h"
#include "model/libelles.h"
#include "model/rubriques/rub_agregat.h"
#include "textes/modele_libelles.h"

int CRequeteAccessCondition::nChercheIndice(const CRubrique* pclElement) const
{
    return m_tabLignes.nChercheSi([&](const stLigneRequete& stLigne) { return stLigne.pclElement == pclElement; });
}

int CRequeteAccessCondition::nChercheIndice(const stLigneRequete& stLigne) const
{
    return m_tabLignes.nCherche(stLigne);
}

// A condition on a result item belongs to that item's row, whatever aggregate it adds.
stLigneRequete CRequeteAccessCondition::stLigneDe(const CCondSel& clCondition)
{
    CRubrique* pclRubrique = clCondition.pclGetRubrique();
    const auto* pclDeGroupe = dynamic_cast<const CCondSelGroupe*>(&clCondition);
    // Only a group condition on something other than a result item gives a row with an aggregate.
    // HAVING SUM(Montant) > 10 belongs to the row of Montant under SUM, not to the plain row of
    // Montant.
    if (!pclDeGroupe || (pclRubrique && pclRubrique->nGetType() == eGenreRubrique::Resultat))
        return {TRef(pclRubrique)};
    return {TRef(pclRubrique), pclDeGroupe->stGetAgregat()};
}

TRef<CRubrique> CRequeteAccessCondition::pclRubriqueDe(const stLigneRequete& stLigne)
{
    if (stLigne.stAgregat.eFonction == eAgregat::Aucun)
        return stLigne.pclElement;

    // A new object at each call, so the result must not be compared by pointer with an earlier
    // one.
    const auto pclAgregat =
        clCree<CRubAgregat>(stLigne.pclElement, stLigne.stAgregat.eFonction, stLigne.stAgregat.bDistinct);
    if (stLigne.stAgregat.bCountEtoile)
        pclAgregat->SetCountEtoile(true);
    return pclAgregat;
}

void CRequeteAccessCondition::SelectionneLigne(int nLigne)
{
    m_stSelection = stDecritLigne(nLigne);
}

void CRequeteAccessCondition::Deselectionne()
{
    m_stSelection = {};
}

void CRequeteAccessCondition::ActualiseSelection()
{
    // Works from the row kept in the selection and not from its number, so a held item is
    // refreshed as well.
    if (bASelection())
        m_stSelection = stDecrit(m_stSelection.stLigne);
}

bool CRequeteAccessCondition::bASelection() const
{
    // The second test is for COUNT(*), which has an aggregate but no element.
    return pclGetElement() || m_stSelection.bAgregee();
}

void CRequeteAccessCondition::SelectionneRubrique(CRubrique* pclRubrique)
{
    // The reference is taken before AnnuleSelection drops the one in the selection, which may be
    // to this same item.
    const stLigneRequete stTenue = {TRef(pclRubrique)};
    AnnuleSelection();
    if (pclRubrique)
        m_stSelection = stDecrit(stTenue);
}

CRubrique* CRequeteAccessCondition::pclGetRubriqueTenue() const
{
    // A held item is an element without a current row.
    return nGetLigneCourante() < 0 ? pclGetElement() : nullptr;
}

// Taken by value, because callers pass the row of the current selection, which is cleared on the
// way.
void CRequeteAccessCondition::RechargeSur(stLigneRequete stLigne)
{
    Charge();
    if (!bSelectionne(nChercheIndice(stLigne)))
        SelectionneRubrique(stLigne.pclElement);
}

int CRequeteAccessCondition::nSelectionneCondition(const CCondSel* pclCondition)
{
    if (!pclCondition || !bSelectionne(nChercheIndice(stLigneDe(*pclCondition))))
        return -1;
    return m_stSelection.tabConditions.nGetIndice(pclCondition);
}

stSelectionRequete CRequeteAccessCondition::stDecrit(const stLigneRequete& stLigne) const
{
    stSelectionRequete stSelection;
    stSelection.stLigne = stLigne;
    // Comes first, because DecritRubrique asks bAffichee whether the name is already that of a
    // result item.
    DecritUsages(stSelection);

    const TRef<CRubrique> pclRubrique = pclRubriqueDe(stLigne);
    if (!pclRubrique)
        return stSelection;

    stSelection.sLibelle = pclRubrique->GetLibelle(pclGetAnalyse());
    if (const std::optional<stInfoTypeRubrique> stType = pclRubrique->bGetInfoType(pclGetAnalyse(), &clGetRequete()))
        stSelection.eType = stType->eType;

    CRubrique* pclExpression = pclGetExpression(pclRubrique);
    stSelection.sNomAffiche = pclExpression->GetNomAffiche(pclGetAnalyse(), nGetLangue());
    if (const auto* pclAgregat = dynamic_cast<const CRubAgregat*>(pclExpression))
    {
        stSelection.eFonction = pclAgregat->eGetAgregat();
        stSelection.bDistinct = pclAgregat->bEstDistinct();
        // COUNT(*) has no item inside, so the aggregate itself is then described.
        if (pclAgregat->pclGetRubriqueAgregee())
            pclExpression = pclAgregat->pclGetRubriqueAgregee();
    }
    DecritRubrique(stSelection, *pclExpression);

    // Only for an aggregate held by the row: its name is worded from the function's caption and
    // the item's name. One shown by a result item keeps the name set above.
    if (stLigne.pclElement && stLigne.stAgregat.eFonction != eAgregat::Aucun)
    {
        stSelection.sNomAffiche.Format(u"%s %s %s", clLibelleAgregat(stSelection.eFonction),
                                       sChargeChaine(eTexte::MotDe), stSelection.sFichierRubrique);
    }
    return stSelection;
}

// The item under the row's name and aggregate.
void CRequeteAccessCondition::DecritRubrique(stSelectionRequete& stSelection, CRubrique& clRubrique) const
{
    stSelection.bCalculee = clRubrique.nGetType() == eGenreRubrique::Calcule;
    stSelection.bFullText = clRubrique.nGetType() == eGenreRubrique::FullText;
    if (const auto* pclColonne = dynamic_cast<const CRubAnalyse*>(&clRubrique))
        stSelection.bFichierEntier = pclColonne->bNomVide();
    if (const auto* pclParametre = dynamic_cast<const CRubParametre*>(&clRubrique))
    {
        stSelection.bParametre = true;
        if (!stSelection.bAffichee())
            stSelection.sNom = pclParametre->pclGetParametre()->sGetNom();
    }

    // A full-text search is named after its index when it has one.
    const CRubrique* pclIndex = stSelection.bFullText ? clRubrique.pclGetRubrique() : nullptr;
    stSelection.sFichierRubrique = (pclIndex ? *pclIndex : clRubrique).GetNomAffiche(pclGetAnalyse(), nGetLangue());

    CContexteGenerationSQL clContexte(clGetRequete());
    stSelection.sSQL = clRubrique.GetSQL(clContexte);
}

void CRequeteAccessCondition::DecritUsages(stSelectionRequete& stSelection) const
{
    const CRequete& clRequete = clGetRequete();
    const stLigneRequete& stLigne = stSelection.stLigne;

    stSelection.pclResultat =
        TRef(clRequete.pclGetRubriqueResultat(clRequete.nGetIndiceRubriqueResultat(stLigne.pclElement)));
    if (stSelection.pclResultat)
        stSelection.sNom = stSelection.pclResultat->sGetNom();

    // A sort or a group on Montant belongs to the plain row, so the row of its SUM shows neither.
    if (stLigne.stAgregat.eFonction == eAgregat::Aucun)
    {
        stSelection.pclTri = TRef(tabPortantSur(clRequete.tabGetRubriquesTri(), stLigne.pclElement).pclGet(0));
        stSelection.pclGroupe = TRef(tabPortantSur(clRequete.tabGetRubriquesGroupe(), stLigne.pclElement).pclGet(0));
    }
    for (CCondSel* pclFeuille : clRequete.tabToutesFeuilles())
    {
        // Charge makes its rows with the same stLigneDe, so each condition finds its row. Its
        // position in this list is the index that nSelectionneCondition answers.
        if (stLigneDe(*pclFeuille) == stLigne)
            stSelection.tabConditions.push_back(TRef(pclFeuille));
    }
}
