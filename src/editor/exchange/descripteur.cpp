// Tells a builder the tree of a query's SQL. Builders rely on the exact sequence of calls, repetitions included.

#include "contract/descripteur.h"

#include "analysis/retro/wrapper_sql_analyse.h"
#include "editor/interface/face_requete.h"
#include "model/global_analyse.h"
#include "model/services.h"

namespace
{

// Gives the qualifier only where the column is marked as qualified, and an empty view otherwise.
// The view points into the column, which must outlive it.
TextView sQualificatifEcrit(const stColonneSQL& stColonne)
{
    return stColonne.bQualifiee ? TextView(stColonne.sQualificatif) : TextView();
}

// A function carries its own name in its value; the other kinds, FULLTEXT apart, take theirs from
// the analyser. The result is a view, so the node must still exist when it is read.
TextView sNomFonction(const stNoeudSQL& stNoeud)
{
    if (stNoeud.eGenre == eNoeudSQL::FullText)
        return u"FULLTEXT";
    return stNoeud.eGenre == eNoeudSQL::Fonction ? TextView(stNoeud.sValeur)
                                                 : piGetAnalyseurSQL()->nomFonction(stNoeud.eGenre);
}

// The places in FROM of the outermost tables of a join.
int nPremiereTable(const stJointureSQL& stJointure)
{
    // Follows the left sides down to a plain table: for (0 join 1) join 2 it goes through the
    // inner join and gives 0.
    return stJointure.stGauche.pclJointure ? nPremiereTable(*stJointure.stGauche.pclJointure)
                                           : stJointure.stGauche.nTable;
}

int nDerniereTable(const stJointureSQL& stJointure)
{
    // Same descent on the right: (0 join 1) join 2 gives 2 at once, while 0 join (1 join 2) goes
    // one level down to give 2.
    return stJointure.stDroite.pclJointure ? nDerniereTable(*stJointure.stDroite.pclJointure)
                                           : stJointure.stDroite.nTable;
}

// Walks the parsed tree depth first and turns it into builder calls. The class composes no SQL
// itself: each fragment is a Text that the builder fills, and the finished fragment is then handed
// back to the builder to be placed in the enclosing one. Moving a call therefore changes both the
// text and the sequence that the builder sees. The builder is held by reference and must outlive
// the object.
class CDescripteurRequete
{
public:
    explicit CDescripteurRequete(IDescripteurRequete& iBuilder) : m_iBuilder(iBuilder) {}

    // False for a statement that cannot be described in full.
    bool bDecritInstruction(Text& sOut, const stInstructionSQL& stInstruction);

private:
    bool bDecritModification(Text& sOut, const stInstructionSQL& stInstruction);
    bool bDecritAffectations(Text& sOut, const stInstructionSQL& stInstruction);
    Text sSelect(const stInstructionSQL& stInstruction);
    Text sListeSelect(const stInstructionSQL& stInstruction);
    Text sResultat(const stResultatSQL& stResultat);
    Text sAgregat(const stResultatSQL& stResultat);
    Text sFrom(const stInstructionSQL& stInstruction);
    Text sTable(const IInfoFrom& stTable);
    Text sJointure(const stJointureSQL& stJointure, const stInstructionSQL& stInstruction);
    void AjouteWhere(Text& sOut, const stInstructionSQL& stInstruction);
    void AjouteHaving(Text& sOut, const stInstructionSQL& stInstruction);
    void AjouteGroupBy(Text& sOut, const stInstructionSQL& stInstruction);
    void AjouteOrderBy(Text& sOut, const stInstructionSQL& stInstruction);
    void AjouteParties(Text& sOut, const stInstructionSQL& stInstruction);

    Text sExpression(const stNoeudSQL& stNoeud);
    Text sColonne(const stNoeudSQL& stNoeud);
    Text sComparaisonSousRequete(const stNoeudSQL& stNoeud);
    bool bDecritOperation(Text& sOut, const stNoeudSQL& stNoeud);
    // nPremier skips leading operands that the caller has already described.
    void AjouteOperandes(Text& sOut, const stNoeudSQL& stNoeud, std::size_t nPremier = 0);

    IDescripteurRequete& m_iBuilder;
};

bool CDescripteurRequete::bDecritInstruction(Text& sOut, const stInstructionSQL& stInstruction)
{
    // A statement of no known kind is refused before the builder hears of any part of it.
    if (stInstruction.eGenre != eInstructionSQL::Select)
        return stInstruction.eGenre != eInstructionSQL::Aucune && bDecritModification(sOut, stInstruction);
    sOut = sSelect(stInstruction);
    return true;
}

bool CDescripteurRequete::bDecritModification(Text& sOut, const stInstructionSQL& stInstruction)
{
    // The target of a modification is the first entry of FROM, so nothing can be told without one.
    if (stInstruction.tabFrom.empty())
        return false;

    // The target is described before the builder learns which kind of modification it belongs to.
    const Text sCible = sTable(stInstruction.tabFrom.front());
    if (stInstruction.eGenre == eInstructionSQL::Insert)
    {
        m_iBuilder.Insert(sOut, sCible);
        // An insertion ends with its list; the WHERE below concerns deletions and updates.
        return bDecritAffectations(sOut, stInstruction);
    }

    if (stInstruction.eGenre == eInstructionSQL::Delete)
    {
        m_iBuilder.Delete(sOut, sCible);
    }
    else
    {
        m_iBuilder.Update(sOut, sCible);
        // On failure sOut keeps the update begun above, without its SET or WHERE.
        if (!bDecritAffectations(sOut, stInstruction))
            return false;
    }
    AjouteWhere(sOut, stInstruction);
    return true;
}

// One walk serves both the list of INSERT and the SET of UPDATE; bInsert picks the matching
// builder call at each stage.
bool CDescripteurRequete::bDecritAffectations(Text& sOut, const stInstructionSQL& stInstruction)
{
    const bool bInsert = stInstruction.eGenre == eInstructionSQL::Insert;
    Text sListe;
    bInsert ? m_iBuilder.DebutListeInsert(sListe) : m_iBuilder.DebutSet(sListe);
    for (const stAffectationSQL& stAffectation : stInstruction.tabAffectations)
    {
        // Stops at the first incomplete pair. The pairs before it have already been told to the
        // builder, but the list is not attached to sOut.
        if (!stAffectation.stColonne || !stAffectation.stValeur)
            return false;
        // Target and value go into named variables because C++ does not fix the order in which
        // arguments are evaluated; written inside the call, the value could be described first.
        const Text sCible = sExpression(*stAffectation.stColonne);
        const Text sValeur = sExpression(*stAffectation.stValeur);
        bInsert ? m_iBuilder.ValeurInsert(sListe, sCible, sValeur) : m_iBuilder.Affectation(sListe, sCible, sValeur);
    }
    bInsert ? m_iBuilder.AjouteListeInsert(sOut, sListe) : m_iBuilder.AjouteSet(sOut, sListe);
    return true;
}

Text CDescripteurRequete::sSelect(const stInstructionSQL& stInstruction)
{
    Text sOut;
    // Described in its own statement so that the select list is told before FROM, whose
    // description is an argument of the next call.
    const Text sListe = sListeSelect(stInstruction);
    m_iBuilder.Select(sOut, sListe, sFrom(stInstruction));
    AjouteWhere(sOut, stInstruction);
    // HAVING is told before GROUP BY, the reverse of their order in SQL. Builders see this
    // sequence, so the two lines cannot be swapped freely.
    AjouteHaving(sOut, stInstruction);
    AjouteGroupBy(sOut, stInstruction);
    AjouteOrderBy(sOut, stInstruction);

    if (stInstruction.stLimite.eGenre != eLimiteSQL::Aucune)
    {
        Text sLimite;
        m_iBuilder.Limite(sLimite, stInstruction.stLimite);
        m_iBuilder.AjouteLimite(sOut, sLimite);
    }
    // The other parts of a union come after the sorting and limit of this first part.
    AjouteParties(sOut, stInstruction);
    return sOut;
}

Text CDescripteurRequete::sListeSelect(const stInstructionSQL& stInstruction)
{
    Text sOut;
    // The flag means that duplicates are kept, hence the negation: SELECT DISTINCT sends false.
    m_iBuilder.DebutListeSelect(sOut, !stInstruction.bDistinct);
    for (const stResultatSQL& stResultat : stInstruction.tabResultats)
        m_iBuilder.ElementListeSelect(sOut, stResultat.eGenre == eColonneResultat::Agregat ? sAgregat(stResultat)
                                                                                           : sResultat(stResultat));
    return sOut;
}

Text CDescripteurRequete::sResultat(const stResultatSQL& stResultat)
{
    Text sOut;
    // A plain column takes a single call, with no span. What is neither a plain column nor an
    // aggregate goes through the computed form below.
    if (stResultat.eGenre == eColonneResultat::Rubrique)
    {
        const stColonneSQL& stColonne = stResultat.stExpression.stColonne;
        m_iBuilder.Colonne(sOut, stColonne.sRubrique, stResultat.sAlias, stColonne.sFichier,
                           sQualificatifEcrit(stColonne));
        return sOut;
    }
    // The start is announced before the expression is walked, so that the builder knows that the
    // calls that follow belong to a computed column. The alias is sent both times.
    m_iBuilder.DebutColonneCalculee(sOut, stResultat.sAlias);
    m_iBuilder.ColonneCalculee(sOut, sExpression(stResultat.stExpression), stResultat.sAlias);
    return sOut;
}

Text CDescripteurRequete::sAgregat(const stResultatSQL& stResultat)
{
    Text sOut;
    const stNoeudSQL& stAgregat = stResultat.stExpression;
    // Announced before the argument is described. The last value is again the negation of
    // DISTINCT, so COUNT(DISTINCT X) sends false.
    m_iBuilder.DebutColonneAgregat(sOut, stAgregat.eGenre, sNomFonction(stAgregat), stAgregat.sTexte,
                                   !stAgregat.bDistinct);

    Text sArgument;
    // An aggregate without operands still gets its ColonneAgregat call, with an empty argument.
    // Where there are several operands, the first alone is described.
    if (!stAgregat.tabOperandes.empty())
    {
        const stNoeudSQL& stArgument = stAgregat.tabOperandes.front();
        // A column goes straight to sColonne, which tells its span once; through sExpression the
        // span would be told twice.
        sArgument = stArgument.eGenre == eNoeudSQL::Colonne ? sColonne(stArgument) : sExpression(stArgument);
    }
    m_iBuilder.ColonneAgregat(sOut, sArgument, stResultat.sAlias);
    m_iBuilder.Etendue(sOut, stAgregat.stEtendue);
    return sOut;
}

Text CDescripteurRequete::sFrom(const stInstructionSQL& stInstruction)
{
    Text sOut;
    m_iBuilder.DebutFrom(sOut);
    // The joins are expected in the order of their first tables. The iterator moves on only when
    // the walk reaches the first table of its join, so one out of order would hold back those
    // after it.
    auto itJointure = stInstruction.tabJointures.begin();
    for (int nTable = 0; nTable < std::ssize(stInstruction.tabFrom); ++nTable)
    {
        if (itJointure == stInstruction.tabJointures.end() || nPremiereTable(*itJointure) != nTable)
        {
            m_iBuilder.ElementFrom(sOut, sTable(stInstruction.tabFrom[nTable]));
            continue;
        }
        m_iBuilder.ElementFrom(sOut, sJointure(*itJointure, stInstruction));
        // Jumps over the tables that the join has covered. With four tables and a join of 1 and 2,
        // table 0 is told alone, the join is told at 1, nTable becomes 2, and the loop goes on to
        // 3. The maximum keeps the walk from going back when the rightmost table has a lower place
        // than the first.
        nTable = std::max(nTable, nDerniereTable(*itJointure++));
    }
    return sOut;
}

Text CDescripteurRequete::sTable(const IInfoFrom& stTable)
{
    Text sOut;
    if (stTable.pclSousRequete)
    {
        // The whole subquery is described first; TableDerivee then works on that same text to make
        // it a table with an alias.
        sOut = sSelect(*stTable.pclSousRequete);
        m_iBuilder.TableDerivee(sOut, stTable.sAlias);
    }
    else
    {
        // An alias equal to the name counts as none: CLIENT known as CLIENT sends an empty alias,
        // CLIENT known as C sends C.
        m_iBuilder.Table(sOut, stTable.sNom, stTable.sAlias == stTable.sNom ? TextView() : stTable.sAlias);
    }
    return sOut;
}

Text CDescripteurRequete::sJointure(const stJointureSQL& stJointure, const stInstructionSQL& stInstruction)
{
    // Describes one side, going down into a nested join if there is one. The statement is passed
    // along because a side holds only a place in its FROM.
    const auto sCote = [&](const stCoteJointureSQL& stCote)
    {
        return stCote.pclJointure ? sJointure(*stCote.pclJointure, stInstruction)
                                  : sTable(stInstruction.tabFrom.at(stCote.nTable));
    };

    Text sOut;
    m_iBuilder.DebutJointure(sOut, stJointure.eGenre);
    // Separate statements fix the order, left before right, including the calls made for nested
    // joins.
    const Text sGauche = sCote(stJointure.stGauche);
    const Text sDroite = sCote(stJointure.stDroite);
    // Each flag is true for a side that is an entry of FROM, derived tables included, and false
    // for a nested join.
    m_iBuilder.CotesJointure(sOut, sGauche, !stJointure.stGauche.pclJointure, sDroite,
                             !stJointure.stDroite.pclJointure);
    // Told after both sides; a join without a condition makes no call here.
    if (stJointure.stCondition)
        m_iBuilder.ConditionJointure(sOut, sExpression(*stJointure.stCondition));
    return sOut;
}

void CDescripteurRequete::AjouteWhere(Text& sOut, const stInstructionSQL& stInstruction)
{
    // An absent clause makes no call at all, not even one with an empty text.
    if (!stInstruction.stWhere)
        return;
    Text sClause;
    // The condition is an argument, so its calls all reach the builder before Where does. Unlike
    // GROUP BY and ORDER BY, no start is announced.
    m_iBuilder.Where(sClause, sExpression(*stInstruction.stWhere));
    m_iBuilder.AjouteWhere(sOut, sClause);
}

void CDescripteurRequete::AjouteHaving(Text& sOut, const stInstructionSQL& stInstruction)
{
    if (!stInstruction.stHaving)
        return;
    // Built apart from sOut, then attached in one call, in the same two steps as WHERE.
    Text sClause;
    m_iBuilder.Having(sClause, sExpression(*stInstruction.stHaving));
    m_iBuilder.AjouteHaving(sOut, sClause);
}

void CDescripteurRequete::AjouteGroupBy(Text& sOut, const stInstructionSQL& stInstruction)
{
    if (stInstruction.tabGroupes.empty())
        return;

    Text sClause;
    m_iBuilder.DebutGroupBy(sClause);
    for (const stGroupeSQL& stGroupe : stInstruction.tabGroupes)
    {
        const stColonneSQL& stColonne = stGroupe.stExpression.stColonne;
        const TextView sDesigne = stGroupe.stExpression.sTexte;
        Text sElement;
        // A group without a field name is told by its text, which also fills the alias: a group
        // written TOTAL sends TOTAL twice. The file serves as qualifier too, whether or not the
        // column was written with one.
        m_iBuilder.Colonne(sElement, stColonne.sRubrique.empty() ? sDesigne : stColonne.sRubrique, sDesigne,
                           stColonne.sFichier, stColonne.sFichier);
        m_iBuilder.ElementGroupBy(sClause, sElement);
    }
    m_iBuilder.AjouteGroupBy(sOut, sClause);
}

void CDescripteurRequete::AjouteOrderBy(Text& sOut, const stInstructionSQL& stInstruction)
{
    if (stInstruction.tabTris.empty())
        return;

    Text sClause;
    m_iBuilder.DebutOrderBy(sClause);
    for (const stTriSQL& stTri : stInstruction.tabTris)
    {
        Text sElement;
        // A negative position means that the sort refers to no result column. Its expression is
        // then told through Parametre, by its value if it is a parameter and by its text
        // otherwise.
        if (stTri.nPosition < 0)
        {
            const stNoeudSQL& stNoeud = stTri.stExpression;
            m_iBuilder.Parametre(sElement, stNoeud.eGenre == eNoeudSQL::Parametre ? stNoeud.sValeur : stNoeud.sTexte,
                                 stNoeud.eType);
        }
        else
        {
            // The position counts from 0 in the select list, so 0 is the first result.
            const stResultatSQL& stResultat = stInstruction.tabResultats.at(stTri.nPosition);
            const stColonneSQL& stColonne = stResultat.stExpression.stColonne;
            // The qualifier as written takes the place of the file as well, so an unqualified
            // column sends both empty.
            m_iBuilder.Colonne(sElement, stColonne.sRubrique, stResultat.sAlias, sQualificatifEcrit(stColonne),
                               sQualificatifEcrit(stColonne));
        }
        // The position is passed on as it stands, negative values included.
        m_iBuilder.ElementOrderBy(sClause, sElement, stTri.bDecroissant, stTri.nPosition);
    }
    m_iBuilder.AjouteOrderBy(sOut, sClause);
}

void CDescripteurRequete::AjouteParties(Text& sOut, const stInstructionSQL& stInstruction)
{
    for (const stInstructionSQL& stPartie : stInstruction.tabAutresParties)
    {
        // A part is a full SELECT with its own clauses, and may itself have further parts, which
        // this call describes in turn.
        const Text sPartie = sSelect(stPartie);
        // Builders below this version get the part without its kind of union.
        if (m_iBuilder.nGetVersion() >= IDescripteurRequete::nVersionModeUnion)
            m_iBuilder.AjoutePartieEtMode(sOut, sPartie, stPartie.eUnion);
        else
            m_iBuilder.AjoutePartie(sOut, sPartie);
    }
}

Text CDescripteurRequete::sExpression(const stNoeudSQL& stNoeud)
{
    Text sOut;
    bool bAvecEtendue = true;
    // Leaves and subqueries have their own calls; the rest are operations. One that the builder
    // does not accept is not announced: its operands are described directly into sOut, followed by
    // the span of the node.
    if (stNoeud.eGenre == eNoeudSQL::Colonne)
        sOut = sColonne(stNoeud);
    else if (stNoeud.eGenre == eNoeudSQL::Constante)
        m_iBuilder.Constante(sOut, stNoeud.eConstante, stNoeud.sValeur);
    else if (stNoeud.eGenre == eNoeudSQL::Parametre)
        m_iBuilder.Parametre(sOut, stNoeud.sValeur, stNoeud.eType);
    else if (stNoeud.eGenre == eNoeudSQL::SousRequete)
        sOut = sComparaisonSousRequete(stNoeud);
    else if (m_iBuilder.bAccepteOperation(stNoeud.eGenre))
        bAvecEtendue = bDecritOperation(sOut, stNoeud);
    else
        AjouteOperandes(sOut, stNoeud);

    // For a column this repeats the span that sColonne has just told, one of the repetitions that
    // builders count on.
    if (bAvecEtendue)
        m_iBuilder.Etendue(sOut, stNoeud.stEtendue);
    return sOut;
}

Text CDescripteurRequete::sColonne(const stNoeudSQL& stNoeud)
{
    Text sOut;
    const stColonneSQL& stColonne = stNoeud.stColonne;
    // The column's own alias goes first and its field second, whereas the select list sends the
    // field first and the alias of the result second.
    m_iBuilder.Colonne(sOut, stColonne.sAlias, stColonne.sRubrique, stColonne.sFichier, sQualificatifEcrit(stColonne));
    m_iBuilder.Etendue(sOut, stNoeud.stEtendue);
    return sOut;
}

Text CDescripteurRequete::sComparaisonSousRequete(const stNoeudSQL& stNoeud)
{
    // The subquery is told before the expression compared with it. A node of this kind must have a
    // subquery, as the pointer is followed without a test.
    Text sOut = sSelect(*stNoeud.pclSousRequete);
    // Left empty when the node has no operand to compare.
    const Text sTestee = stNoeud.tabOperandes.empty() ? Text() : sExpression(stNoeud.tabOperandes.front());
    m_iBuilder.ComparaisonSousRequete(sOut, stNoeud.eMode, stNoeud.bNon, sTestee, stNoeud.eComparaison,
                                      piGetAnalyseurSQL()->nomFonction(stNoeud.eComparaison));
    // Starts at 1 because operand 0 has just been described as the tested expression.
    AjouteOperandes(sOut, stNoeud, 1);
    return sOut;
}

// False for the operations whose span is not told: IN, BETWEEN and LIKE.
bool CDescripteurRequete::bDecritOperation(Text& sOut, const stNoeudSQL& stNoeud)
{
    const eNoeudSQL eGenre = stNoeud.eGenre;
    m_iBuilder.DebutOperation(sOut, eGenre, sNomFonction(stNoeud), stNoeud.sTexte);

    // The detail of LIKE comes before the operands, those of IN and BETWEEN after them.
    if (eGenre == eNoeudSQL::Like)
        m_iBuilder.DetailLike(sOut, stNoeud.stMotif, stNoeud.bNon);
    // The version is checked because older builders do not expect this call; they are not told of
    // the negation here.
    if (eGenre == eNoeudSQL::EstNul && m_iBuilder.nGetVersion() >= IDescripteurRequete::nVersionEstNul)
        m_iBuilder.DetailEstNul(sOut, stNoeud.bNon);
    if (eGenre == eNoeudSQL::FullText && m_iBuilder.nGetVersion() >= IDescripteurRequete::nVersionFullText)
        m_iBuilder.DetailFullText(sOut, stNoeud.bTous);

    AjouteOperandes(sOut, stNoeud);

    // The first operand is the tested expression, so it is not counted: X IN (1, 2, 3) has four
    // operands and sends 3.
    if (eGenre == eNoeudSQL::Dans)
        m_iBuilder.DetailDans(sOut, static_cast<int>(stNoeud.tabOperandes.size()) - 1, stNoeud.bNon);
    if (eGenre == eNoeudSQL::Entre)
        m_iBuilder.DetailEntre(sOut, stNoeud.bNon);
    // The result tells sExpression whether to send the span of the node.
    return eGenre != eNoeudSQL::Dans && eGenre != eNoeudSQL::Entre && eGenre != eNoeudSQL::Like;
}

void CDescripteurRequete::AjouteOperandes(Text& sOut, const stNoeudSQL& stNoeud, std::size_t nPremier)
{
    for (std::size_t nOperande = nPremier; nOperande < stNoeud.tabOperandes.size(); ++nOperande)
    {
        const stNoeudSQL& stOperande = stNoeud.tabOperandes[nOperande];
        // As an argument, the operand is fully described before Operande is called. The builder
        // then gets the kind of the parent first and that of the operand last.
        m_iBuilder.Operande(sOut, stNoeud.eGenre, sExpression(stOperande), stOperande.eGenre);
    }
}

}  // namespace

bool CRequeteInterface::DecritRequete(IDescripteurRequete& iBuilder) const
{
    // The tree comes from parsing this generated text, the same one that is handed to the builder
    // at the start.
    const Text sSQL = GetSQL(ePresentationSQL::Lisible);
    CWrapperSQLAnalyse clAnalyseur(&clGetGlobalAnalyse());
    if (!clAnalyseur.bAnalyse(sSQL))
    {
        // Older builders learn of the failure from the returned value alone.
        if (iBuilder.nGetVersion() >= IDescripteurRequete::nVersionErreurs)
            iBuilder.Erreur(sSQL, clAnalyseur.stGetResultat().stErreur.sTexte);
        return false;
    }

    const stInstructionSQL& stInstruction = *clAnalyseur.pstGetInstruction();
    // A builder may decline here, and then gets neither a description nor a call to Fin. When the
    // statement has no text of its own, the whole SQL is sent in its place.
    if (!iBuilder.bDebut(sSQL, stInstruction.sTexte.empty() ? TextView(sSQL) : stInstruction.sTexte))
        return false;

    Text sDescription;
    // Fin is called even when this is false, with whatever had been described so far; the returned
    // value is what tells the caller that it is incomplete.
    const bool bDecrite = CDescripteurRequete(iBuilder).bDecritInstruction(sDescription, stInstruction);
    iBuilder.Fin(sDescription);
    return bDecrite;
}
