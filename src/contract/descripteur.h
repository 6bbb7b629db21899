#pragma once

// A builder to which a query tells its SQL, piece by piece, innermost first. An operation receives the descriptions
// already made of the parts, and fills or extends sOut with its own; the query never reads them.

#include "contract/arbre_sql.h"

class IDescripteurRequete
{
public:
    // The versions from which a builder is told of these.
    static constexpr int nVersionErreurs = 2;
    static constexpr int nVersionEstNul = 5;
    static constexpr int nVersionModeUnion = 6;
    static constexpr int nVersionFullText = 7;

    virtual int nGetVersion() const = 0;
    virtual void Fin(TextView sDescription) = 0;

    virtual void Constante(Text& sOut, eConstanteSQL eGenre, TextView sValeur) = 0;
    virtual void Parametre(Text& sOut, TextView sNom, eQBTYPES eType) = 0;
    virtual void Colonne(Text& sOut, TextView sPremierNom, TextView sSecondNom, TextView sFichier,
                         TextView sQualificatif) = 0;
    virtual void Table(Text& sOut, TextView sNom, TextView sAlias) = 0;

    // Of an operation that it does not accept, a builder only gets the operands.
    virtual bool bAccepteOperation(eNoeudSQL eGenre) = 0;
    virtual void Operande(Text& sOut, eNoeudSQL eParent, TextView sOperande, eNoeudSQL eGenre) = 0;
    virtual void DebutOperation(Text& sOut, eNoeudSQL eGenre, TextView sFonction, TextView sSource) = 0;
    virtual void DetailLike(Text& sOut, const stMotifSQL& stMotif, bool bNon) = 0;
    virtual void DetailEntre(Text& sOut, bool bNon) = 0;

    virtual void DebutColonneCalculee(Text& sOut, TextView sAlias) = 0;
    virtual void ColonneCalculee(Text& sOut, TextView sExpression, TextView sAlias) = 0;
    virtual void DebutColonneAgregat(Text& sOut, eNoeudSQL eGenre, TextView sFonction, TextView sSource,
                                     bool bAvecDoublons) = 0;
    virtual void ColonneAgregat(Text& sOut, TextView sArgument, TextView sAlias) = 0;
    virtual void DebutListeSelect(Text& sOut, bool bAvecDoublons) = 0;
    virtual void ElementListeSelect(Text& sOut, TextView sColonne) = 0;

    virtual void DebutFrom(Text& sOut) = 0;
    virtual void ElementFrom(Text& sOut, TextView sElement) = 0;
    // sOut already describes the sub-query.
    virtual void TableDerivee(Text& sOut, TextView sAlias) = 0;
    virtual void DebutJointure(Text& sOut, eJointureSQL eGenre) = 0;
    virtual void CotesJointure(Text& sOut, TextView sGauche, bool bGaucheEstTable, TextView sDroite,
                               bool bDroiteEstTable) = 0;
    virtual void ConditionJointure(Text& sOut, TextView sCondition) = 0;

    virtual void Where(Text& sOut, TextView sCondition) = 0;
    virtual void Having(Text& sOut, TextView sCondition) = 0;
    virtual void DebutGroupBy(Text& sOut) = 0;
    virtual void ElementGroupBy(Text& sOut, TextView sColonne) = 0;
    virtual void DebutOrderBy(Text& sOut) = 0;
    virtual void ElementOrderBy(Text& sOut, TextView sColonne, bool bDecroissant, int nPosition) = 0;
    virtual void Limite(Text& sOut, const stLimiteSQL& stLimite) = 0;

    // A statement, then each of its clauses.
    virtual void Select(Text& sOut, TextView sListe, TextView sFrom) = 0;
    virtual void AjouteWhere(Text& sOut, TextView sClause) = 0;
    virtual void AjouteGroupBy(Text& sOut, TextView sClause) = 0;
    virtual void AjouteHaving(Text& sOut, TextView sClause) = 0;
    virtual void AjouteOrderBy(Text& sOut, TextView sClause) = 0;
    virtual void AjouteLimite(Text& sOut, TextView sClause) = 0;
    virtual void AjoutePartie(Text& sOut, TextView sPartie) = 0;

    virtual void Update(Text& sOut, TextView sTable) = 0;
    virtual void DebutSet(Text& sListe) = 0;
    virtual void Affectation(Text& sListe, TextView sCible, TextView sValeur) = 0;
    virtual void AjouteSet(Text& sOut, TextView sListe) = 0;
    virtual void Insert(Text& sOut, TextView sTable) = 0;
    virtual void DebutListeInsert(Text& sListe) = 0;
    virtual void ValeurInsert(Text& sListe, TextView sColonne, TextView sValeur) = 0;
    virtual void AjouteListeInsert(Text& sOut, TextView sListe) = 0;
    virtual void Delete(Text& sOut, TextView sTable) = 0;

    // Where what was just described stands in the text.
    virtual void Etendue(TextView sDescription, const stEtendueSQL& stEtendue) = 0;
    // sOut already describes the sub-query.
    virtual void ComparaisonSousRequete(Text& sOut, eModeSousRequete eMode, bool bNon, TextView sTestee,
                                        eNoeudSQL eComparaison, TextView sFonction) = 0;
    // The only call for a text that does not parse.
    virtual void Erreur(TextView sSQL, TextView sErreur) = 0;
    // The first call for any other. False ends the description there.
    virtual bool bDebut(TextView sSQL, TextView sInstruction) = 0;
    virtual void DetailDans(Text& sOut, int nNbValeurs, bool bNon) = 0;
    virtual void DetailEstNul(Text& sOut, bool bNon) = 0;
    // In the place of AjoutePartie.
    virtual void AjoutePartieEtMode(Text& sOut, TextView sPartie, eModeUnion eMode) = 0;
    virtual void DetailFullText(Text& sOut, bool bTous) = 0;

protected:
    ~IDescripteurRequete() = default;
};
