#pragma once

#include "commands/facades/requete_access_resultat.h"

class CRubCalculeEx;
class CRubFullText;
enum class eRangValeur;

// The facade of the description window, of the windows that it opens and of the simple wizard.
//
// Its rows are the result items; the items that only a condition or a group uses; those that the user has hidden, or
// asked an aggregate of, since the facade was made; and the parameter items. An action that adds a row, or turns one
// into another, reads the rows again and selects it.
class CRequeteAccess : public CRequeteAccessResultat
{
public:
    explicit CRequeteAccess(IDocumentRequete& iDocument, int nLangue = nGetLangueAffichage())
        : CRequeteAccessResultat(iDocument, nLangue)
    {
    }

    void Charge() override;

    // Items

    // Shows a column under a free name; nIndice from 1 names an element of an array. The alias may be empty.
    // True without a change when a row has it already. Tells the user when the file is a query that uses this one.
    bool bAjouteRubriqueAnalyse(TextView sFichier, TextView sAlias, TextView sRubrique, int nIndice = 0);
    // The row that is, or shows without an aggregate, that column; or -1.
    int nChercheRubriqueAnalyse(TextView sAliasOuFichier, TextView sRubrique) const;
    // The analysis item that the selection is or shows; or null.
    CRubAnalyse* pclGetRubriqueAnalyse() const;
    bool bEstRubriqueAnalyse() const { return pclGetRubriqueAnalyse() != nullptr; }

    // Shows the selection under that name, or renames it; takes it out of the result and keeps its row.
    bool bAfficheRubrique(TextView sNom);
    bool bMasqueRubrique();
    // With its conditions and its group. The other groups go with the last aggregate.
    bool bSupprimeRubrique();
    bool bChangeIndiceRubriqueResultat(int nIndice);

    // Files

    // Nothing to do, which is no failure, when the query has it.
    bool bAjouteFichierSource(TextView sFichier, TextView sAlias);
    // The selected column is read from now on through that source file.
    bool bChangeFichierRubrique(TextView sFichier, TextView sAlias);

    // Aggregates and groups

    // Of the selection; without one, a count of the records. The other result items are grouped.
    // False for a selection that has another aggregate: they do not nest.
    bool bAgregat(eAgregat eFonction, bool bDistinct);
    bool bContientAgregat() const;
    bool bEstGroupable() const;
    bool bAjouteRubriqueGroupe();
    bool bSupprimeRubriqueGroupe();
    void GroupeToutesRubriques();

    // Calculated items

    // False when the expression does not compile or the name is taken.
    bool bNouvelleFormule(TextView sExpression, TextView sNom, TextView sLibelle);
    // What is not given stays. The new definition comes from pclCompileFormule (commands/rubriques/calculs.h).
    bool bModifieFormule(std::optional<TextView> sNom, const CRubCalculeEx* pclDefinition,
                         std::optional<TextView> sLibelle);
    // The calculated item under the selection; or null.
    CRubCalculeEx* pclGetRubCalcule() const;

    // Full-text searches. The first needs the index as the held item; the others are true when nothing had to change.

    bool bAjouteRubFullText(CValSel* pclValeur, bool bTousLesMots);
    bool bModifieValParamRubFullText(CValSel* pclValeur);
    bool bModifieInfoRubFullText(bool bTousLesMots);
    bool bModifieIndexRubFullText(CRubAnalyse* pclIndex);
    // The search under the selection; or null.
    CRubFullText* pclGetRubFullText() const;

    // Conditions, by their index among those of the selection. They take one value, two for BETWEEN, none for IS NULL.

    // On a row with an aggregate it is a group condition.
    bool bAjouteCondition(eOperateur eOp, const TListe<CValSel>& tabValeurs, TextView sCommentaire = {});
    // True also when nothing had to change.
    bool bModifieCondition(int nCondition, eOperateur eOp, const TListe<CValSel>& tabValeurs, TextView sCommentaire);
    // One or the other: -1 adds.
    bool bEcritCondition(int nCondition, eOperateur eOp, const TListe<CValSel>& tabValeurs, TextView sCommentaire);
    // The condition tests another item, whose row is selected. Answers its index there; nothing on failure.
    std::optional<int> nModifieConditionRubrique(int nCondition, CRubrique* pclRubrique);
    bool bSupprimeCondition(int nCondition);
    bool bModifieEtOuViaExpression(TextView sExpression, eTypeCondition eType);

private:
    std::optional<IdTexte> eGetAide() const override;

    // Under that name, or under a free one.
    bool bAjouteResultat(TextView sNom, CRubrique* pclRubrique);
    bool bAjouteResultat(CRubrique* pclRubrique);
    bool bPromeutLigne(TextView sNom);
    bool bAgregeResultat(eAgregat eFonction, bool bDistinct);
    void AgregeLigne(eAgregat eFonction, bool bDistinct);
    bool bModifieValParamCondition(CCondSel& clCondition, eRangValeur eRang, CValSel* pclValeur);

    CTTableau<stLigneRequete> m_tabLignesAjoutees;  // that nothing in the query accounts for
};
