// Finding the places of one query that the changes touch.

#include "commands/synchro/synchronisation.h"

#include "commands/references.h"
#include "commands/rubriques/full_text.h"
#include "commands/synchro/emplacements.h"
#include "model/noms/identificateurs.h"

#include <functional>

namespace
{

using Changements = CTTableau<TRef<ISynModification>>;

// Walks through one query and hangs a node under each change that touches one of its places. The
// query itself is only read: the commands are made later, from the nodes. The object keeps
// references to the document and to the list, so both must outlive it; it is meant for a single
// bExamine.
class CExamenRequete
{
public:
    CExamenRequete(IDocumentRequete& iDocument, IListeSynModification& iModifications)
        : m_iDocument(iDocument), m_clRequete(iDocument.clGetRequete()), m_iModifications(iModifications)
    {
    }

    bool bExamine();

private:
    // Makes the node that takes the place out of the query.
    using Suppression = std::function<TRef<ISynModification>()>;

    void ExamineRubrique(CRubrique& clRubrique, const stEmplacement& stOu);
    void ExamineIndex(CRubrique& clRubrique, const stEmplacement& stOu);
    void ExamineCondition(CCondSel& clCondition);
    void ExamineJointure(CCondJointure& clCondition);
    void ExamineAffectation(CInsertRubrique& clAffectation);
    void ExamineFichier(CFicSrc& clFichier);
    // fnSuppression is called during this call and not kept, so callers may pass lambdas that
    // capture their local variables by reference.
    void ExamineColonnes(const CTTableauPtr<CRubAnalyse>& tabColonnes, const stEmplacement& stOu,
                         const Suppression& fnSuppression);

    Changements tabChangements(TextView sNom, eCategorieSyn eCategorie) const;
    stEmplacement stEn(eEmplacement eGenre, TextView sDescription) const;
    void Attache(ISynModification& iChangement, eCategorieSyn eCategorie, const TRef<ISynModification>& piEmplacement);

    IDocumentRequete& m_iDocument;
    CRequete& m_clRequete;
    IListeSynModification& m_iModifications;
    // Set by Attache and never cleared: it tells whether at least one place was found.
    bool m_bTouchee = false;
};

// Changes name a column by its data file, not by an alias, and without an array index.
CTString sCleDe(const CRubAnalyse& clColonne)
{
    // Client.Tab[3] gives "Client.Tab", so a change to an array column reaches each of its
    // elements.
    return sConcatenePoint(clColonne.pszGetNomFichier(true), sGetAvantCrochet(clColonne.sGetNom()));
}

bool CExamenRequete::bExamine()
{
    // For a union only the sources are examined; its items and conditions are passed over.
    if (m_clRequete.eGetType() != eTypeRequete::Union)
    {
        for (CRubAlias* pclResultat : m_clRequete.tabGetRubriquesResultat())
        {
            // A result item is shown as "Query.Item", unlike the other places, which stEn words as
            // "Query : description".
            const CTString sNom = sConcatenePoint(m_clRequete.GetNom(), pclResultat->sGetNom());
            ExamineRubrique(*pclResultat, {m_iDocument, eEmplacement::Resultat, sNom});
        }
        for (CRubGroupe* pclGroupe : m_clRequete.tabGetRubriquesGroupe())
            ExamineRubrique(*pclGroupe, stEn(eEmplacement::Groupe, pclGroupe->GetDescription()));
        // Leaves and reserves are the two kinds of condition that CSynCondSuppression knows how to
        // take out.
        for (CCondSel* pclCondition : tabFeuillesEtReserves(m_clRequete))
            ExamineCondition(*pclCondition);
        for (CCondJointure* pclCondition : m_clRequete.clGetJointures().CollecteCondJointures())
            ExamineJointure(*pclCondition);
        for (CInsertRubrique* pclAffectation : m_clRequete.tabGetInsertRubriques())
            ExamineAffectation(*pclAffectation);
    }
    for (CFicSrc* pclFichier : m_clRequete.tabGetFichiersSource())
        ExamineFichier(*pclFichier);
    return m_bTouchee;
}

void CExamenRequete::ExamineRubrique(CRubrique& clRubrique, const stEmplacement& stOu)
{
    ExamineColonnes(clRubrique.tabRubriquesAnalyse(), stOu,
                    [&] { return clCree<CSynRubSuppression>(stOu, &clRubrique); });
    ExamineIndex(clRubrique, stOu);
}

// A search follows its index for as long as there is one of that name.
void CExamenRequete::ExamineIndex(CRubrique& clRubrique, const stEmplacement& stOu)
{
    CTTableauPtr<CRubrique> tabRecherches;
    // The searches are gathered from within the item, since it may hold one without being one
    // itself.
    clRubrique.CollecteRubriquesType(tabRecherches, eGenreRubrique::FullText);
    for (CRubrique* pclRecherche : tabRecherches)
    {
        const auto* pclIndex = dynamic_cast<const CRubAnalyse*>(pclRecherche->pclGetRubrique());
        if (!pclIndex)
            continue;

        for (ISynModification* piChangement : tabChangements(sCleDe(*pclIndex), eCategorieSyn::IndexFullText))
        {
            // Removing the whole item is the fallback; it is replaced below when the analysis
            // still gives columns for the index.
            TRef<ISynModification> piEmplacement = clCree<CSynRubSuppression>(stOu, &clRubrique);
            if (!tabRubriquesIndexFullText(m_iDocument.piGetAnalyse(), *pclIndex).empty())
                piEmplacement = clCree<CSynIndexFullTextModification>(stOu, static_cast<CRubFullText*>(pclRecherche));
            Attache(*piChangement, eCategorieSyn::IndexFullText, piEmplacement);
        }
    }
}

void CExamenRequete::ExamineCondition(CCondSel& clCondition)
{
    // Having conditions bear on groups; conditions of the other types are shown as selections.
    const bool bDeGroupe = clCondition.nGetTypeCondition() == eTypeCondition::Having;
    const stEmplacement stOu = stEn(bDeGroupe ? eEmplacement::ConditionGroupe : eEmplacement::ConditionSelection,
                                    clCondition.GetDescription(&m_clRequete, {.bSansCommentaire = true}));
    const Suppression fnSuppression = [&] { return clCree<CSynCondSuppression>(stOu, &clCondition); };
    ExamineColonnes(clCondition.tabRubriquesAnalyse(), stOu, fnSuppression);

    // The rest concerns only a condition that compares with another query; with any other value,
    // or none, the cast gives null.
    auto* pclSousRequete = dynamic_cast<CSousRequete*>(clCondition.pclGetValeur());
    if (!pclSousRequete)
        return;

    for (ISynModification* piChangement : tabChangements(pclSousRequete->sGetNomRequete(), eCategorieSyn::Suppression))
    {
        // The name alone is not enough: a data file may have the same name as the query, and its
        // changes do not concern this comparison.
        if (piChangement->nGetTypeElement() == eElementSyn::Requete)
            Attache(*piChangement, eCategorieSyn::Suppression, fnSuppression());
    }
    for (ISynModification* piChangement : tabChangements(pclSousRequete->sGetNomRequete(), eCategorieSyn::Renommage))
    {
        if (piChangement->nGetTypeElement() == eElementSyn::Requete)
        {
            // The second label of the change is the new name, which the node gives to the compared
            // query.
            Attache(*piChangement, eCategorieSyn::Renommage,
                    clCree<CSynCondValRenommage>(stOu, &clCondition, pclSousRequete, piChangement->GetLibelleObjet2()));
        }
    }
}

void CExamenRequete::ExamineJointure(CCondJointure& clCondition)
{
    const stEmplacement stOu =
        stEn(eEmplacement::Jointure, clCondition.GetDescription(&m_clRequete, {.bSansCommentaire = true}));
    ExamineColonnes(clCondition.tabRubriquesAnalyse(), stOu,
                    [&] { return clCree<CSynJointureSuppression>(stOu, &clCondition); });
}

void CExamenRequete::ExamineAffectation(CInsertRubrique& clAffectation)
{
    CRubrique& clCible = *clAffectation.pclGetRubrique();
    const stEmplacement stOu =
        stEn(eEmplacement::Affectation, clCible.GetNomAffiche() + u" = " + clAffectation.pclGetValeur()->GetTexte());
    // Only the columns of the target are examined. The assigned value serves in the text shown and
    // is not searched.
    ExamineColonnes(clCible.tabRubriquesAnalyse(), stOu,
                    [&] { return clCree<CSynRubInsertSuppression>(stOu, &clAffectation); });
}

void CExamenRequete::ExamineFichier(CFicSrc& clFichier)
{
    const stEmplacement stOu = stEn(eEmplacement::Fichier, clFichier.GetLibelle());
    // The file is matched by its own name, not by its alias, because changes know nothing of the
    // aliases of a query.
    for (ISynModification* piChangement : tabChangements(clFichier.sGetNom(), eCategorieSyn::Suppression))
        Attache(*piChangement, eCategorieSyn::Suppression, clCree<CSynFicSuppression>(stOu, &clFichier));
    for (ISynModification* piChangement : tabChangements(clFichier.sGetNom(), eCategorieSyn::Renommage))
    {
        Attache(*piChangement, eCategorieSyn::Renommage,
                clCree<CSynFicRenommageEx>(stOu, &clFichier, piChangement->GetLibelleObjet2()));
    }
}

// A place goes with any of its columns, or with their file, and is listed once under each such change.
void CExamenRequete::ExamineColonnes(const CTTableauPtr<CRubAnalyse>& tabColonnes, const stEmplacement& stOu,
                                     const Suppression& fnSuppression)
{
    // Removals are gathered before anything is attached. If a condition uses Client.Nom and
    // Client.Ville and the file Client is removed, the same change is found twice but kept once,
    // so the condition appears once under it.
    Changements tabSuppressions;
    for (CRubAnalyse* pclColonne : tabColonnes)
    {
        // A column disappears by itself or with its file, so both names are looked up.
        for (const CTString& sNom : {sCleDe(*pclColonne), pclColonne->pszGetNomFichier(true)})
        {
            for (ISynModification* piChangement : tabChangements(sNom, eCategorieSyn::Suppression))
                tabSuppressions.bAjouteUnique(TRef(piChangement));
        }
        // Only the column name is looked up here: the renaming of a file is followed once, by
        // ExamineFichier. Renamings are attached column by column, as each node renames a single
        // item.
        for (ISynModification* piChangement : tabChangements(sCleDe(*pclColonne), eCategorieSyn::Renommage))
        {
            Attache(*piChangement, eCategorieSyn::Renommage,
                    clCree<CSynRubRenommage>(stOu, pclColonne, piChangement->GetLibelleObjet2()));
        }
    }
    for (ISynModification* piChangement : tabSuppressions)
        Attache(*piChangement, eCategorieSyn::Suppression, fnSuppression());
}

// The changes of that very name for which the user may choose an action of that category.
Changements CExamenRequete::tabChangements(TextView sNom, eCategorieSyn eCategorie) const
{
    // Filtre makes a first selection; the exact comparison of names is done below. The result is
    // an array of its own, so callers can attach children to the changes while going through it.
    Changements tabTrouves = m_iModifications.Filtre(sNom, true);
    std::erase_if(
        tabTrouves, [&](const ISynModification* piChangement)
        { return !piChangement->bCategorieActive(eCategorie) || !bMemeNom(piChangement->GetLibelleObjet(), sNom); });
    return tabTrouves;
}

stEmplacement CExamenRequete::stEn(eEmplacement eGenre, TextView sDescription) const
{
    // For a query named Ventes, a description " Total > 10 " gives "Ventes : Total > 10".
    return {m_iDocument, eGenre, os::format(u"%s : %s", m_clRequete.GetNom(), os::trimmed(sDescription))};
}

void CExamenRequete::Attache(ISynModification& iChangement, eCategorieSyn eCategorie,
                             const TRef<ISynModification>& piEmplacement)
{
    // The category decides under which choice of the change the place is listed, so it must be the
    // one that the change was found with.
    iChangement.AjouteFils(eCategorie, *piEmplacement);
    m_bTouchee = true;
}

}  // namespace

bool bSynchroniseAnalyse(IDocumentRequete& iDocument, IListeSynModification& iModifications)
{
    // A query that is not graphical is not examined and gives false, as does one that no change
    // touches. True means that at least one node was added to the changes.
    return iDocument.clGetRequete().bEstGraphique() && CExamenRequete(iDocument, iModifications).bExamine();
}
