// The skeleton of each statement. Items, conditions, files and joins write their own fragments.

#include "model/requete.h"
#include "model/sql/litteraux.h"

namespace
{

// Writes one statement of a graphical query into m_sSQL, by appending, so the order of the calls
// is the order of the text. Most clause methods start at the current position and leave the line
// break before them to their caller. Nested queries come back through the context, which creates
// another generator at its own level.
class CGenerateurSQL
{
public:
    CGenerateurSQL(CRequete& clRequete, CContexteGenerationSQL& clContexte, int nNiveau)
        : m_clRequete(clRequete), m_clContexte(clContexte), m_nNiveau(nNiveau)
    {
        // Enough for most statements, which then grow their text only once.
        m_sSQL.reserve(nTailleCourante);
    }

    // To be called once: it moves the text out of the object.
    CTString sGenere();

private:
    void GenereSelect();
    void GenereInsert();
    void GenereUpdate();
    void GenereDelete();
    void GenereUnion();

    void GenereClauseSelect();
    void GenereSources();
    void GenereClauseFrom();
    void GenereClauseFromJointures();
    void GenereClauseConditions(TextView sMotCle, eTypeCondition eType);
    void GenereClauseWhere() { GenereClauseConditions(u"WHERE ", eTypeCondition::Where); }
    void GenereClauseHaving() { GenereClauseConditions(u"HAVING ", eTypeCondition::Having); }
    void GenereClauseWhereJointures();
    void GenereClauseGroupBy();
    void GenereClauseOrderBy();
    void GenereClauseLimit();
    void GenereClauseUpdate();
    void GenereUpdateEnSelect();
    void GenereWhereModification();

    CTString sTableCible() const;
    CTString sCible(const CInsertRubrique& clAffectation) const;
    CTString sValeur(const CInsertRubrique& clAffectation) const;
    bool bADesConditions(eTypeCondition eType) const { return m_clRequete.nGetNbFeuille(eType) > 0; }
    // The parts of a union are written with bSansTri, so their own sort is dropped here.
    bool bAvecTri() const { return m_clRequete.nGetNbRubriquesTri() > 0 && !m_clContexte.stGetOptions().bSansTri; }

    // Line breaks, then the indentation of the statement and nRetrait more, then the text.
    void Ligne(int nRetours, int nRetrait, TextView sTexte = {})
    {
        // The indentation is written even with no line break, and on one line each call adds a
        // blank.
        m_clContexte.EcritMiseEnPage(m_sSQL, nRetours, m_nNiveau + nRetrait);
        m_sSQL += sTexte;
    }
    // No indentation here, as the clause that follows starts with its own through Ligne; adding it
    // in both places would double it.
    void Retour() { m_clContexte.EcritMiseEnPage(m_sSQL, 1, 0); }

    // One element a line, with commas between them. The writer gives the element's text, or adds it to the text.
    template <class T, class Ecrivain>
    void Liste(const TListe<T>& tabElements, int nRetrait, Ecrivain Ecrit)
    {
        TextView sSeparateur;
        for (const TRef<T>& pclElement : tabElements)
        {
            // The exchange returns the previous separator: empty for the first element, ",\t" for
            // the later ones. The comma thus ends the line of the element before it: at level 0
            // with nRetrait 1, a and b give "\r\n\ta,\t\r\n\tb".
            m_sSQL += std::exchange(sSeparateur, u",\t");
            // A writer that accepts the text and the element appends in place, which avoids a
            // temporary string; otherwise its result is appended.
            if constexpr (std::is_invocable_v<Ecrivain, CTString&, const T&>)
            {
                Ligne(1, nRetrait);
                Ecrit(m_sSQL, *pclElement);
            }
            else
                Ligne(1, nRetrait, Ecrit(*pclElement));
        }
    }

    static constexpr std::size_t nTailleCourante = 256;

    CRequete& m_clRequete;
    CContexteGenerationSQL& m_clContexte;
    int m_nNiveau;
    CTString m_sSQL;
};

CTString CGenerateurSQL::sGenere()
{
    switch (m_clRequete.eGetType())
    {
    case eTypeRequete::Select:
        GenereSelect();
        break;
    case eTypeRequete::Insert:
        GenereInsert();
        break;
    case eTypeRequete::Update:
        GenereUpdate();
        break;
    case eTypeRequete::Delete:
        GenereDelete();
        break;
    case eTypeRequete::Union:
        GenereUnion();
        break;
    case eTypeRequete::Autre:
        // The text stays empty, which sGenereRequeteNommee reports as a missing query.
        break;
    }
    // A member is not moved implicitly on return, so without std::move the text would be copied.
    return std::move(m_sSQL);
}

void CGenerateurSQL::GenereSelect()
{
    // Without result items the whole statement is empty, not just this clause.
    if (m_clRequete.nGetNbRubriquesResultat() == 0)
        return;

    GenereClauseSelect();
    GenereSources();
    if (m_clRequete.nGetNbRubriquesGroupe() > 0)
    {
        Retour();
        GenereClauseGroupBy();
    }
    if (bADesConditions(eTypeCondition::Having))
    {
        Retour();
        GenereClauseHaving();
    }
    if (bAvecTri())
    {
        Retour();
        GenereClauseOrderBy();
    }
    // Called without a Retour before it, unlike the other clauses: it writes its own line break,
    // and only when there is a limit.
    GenereClauseLimit();
}

void CGenerateurSQL::GenereClauseSelect()
{
    const stOptionsRequete& stOptions = m_clRequete.stGetOptions();
    Ligne(0, 0, u"SELECT ");
    if (stOptions.bDistinct)
        m_sSQL += u"DISTINCT ";
    // TOP and BOTTOM belong right after SELECT, whereas the Limit mode is written at the end of
    // the statement. The mode has a single value, so at most one of the three appears.
    if (stOptions.stLignes.eMode == eModeLimite::Top)
        m_sSQL += u"TOP " + os::toText(stOptions.stLignes.nNombre) + u' ';
    if (stOptions.stLignes.eMode == eModeLimite::Bottom)
        m_sSQL += u"BOTTOM " + os::toText(stOptions.stLignes.nNombre) + u' ';

    Liste(m_clRequete.tabGetRubriquesResultat(), 1,
          [&](CTString& sSQL, const CRubAlias& clResultat) { clResultat.AjouteSQL(sSQL, m_clContexte); });
}

// FROM and WHERE. JOIN keywords are only written where an outer join needs them.
void CGenerateurSQL::GenereSources()
{
    // A query of constants reads no table: an empty FROM would not run, and a SELECT without FROM does.
    if (m_clRequete.nGetNbFichiersSource() == 0)
    {
        if (bADesConditions(eTypeCondition::Where))
        {
            Retour();
            GenereClauseWhere();
        }
        return;
    }

    Retour();
    const CListeJointure& clJointures = m_clRequete.clGetJointures();
    // With an outer join and no bNotationExterne, the join tree is written in FROM and WHERE holds
    // only the query's own conditions. Otherwise FROM is a plain list of files and the join
    // conditions move to WHERE, so that clause may be needed even when the query has no condition
    // itself.
    if (!m_clRequete.stGetOptions().bNotationExterne && !clJointures.bToutesInternes())
    {
        GenereClauseFromJointures();
        if (bADesConditions(eTypeCondition::Where))
        {
            Retour();
            GenereClauseWhere();
        }
        return;
    }

    GenereClauseFrom();
    if (clJointures.nCompteCondJointures() > 0 || bADesConditions(eTypeCondition::Where))
    {
        Retour();
        GenereClauseWhereJointures();
    }
}

void CGenerateurSQL::GenereClauseFrom()
{
    Ligne(0, 0, u"FROM ");
    Liste(m_clRequete.tabGetFichiersSource(), 1,
          [](CTString& sSQL, const CFicSrc& clFichier) { clFichier.AjouteSQL(sSQL); });
}

void CGenerateurSQL::GenereClauseFromJointures()
{
    Ligne(0, 0, u"FROM ");
    // The tree receives the same level as the line it starts on, so that its further lines can
    // align with the first.
    Ligne(1, 1, m_clRequete.clGetJointures().pclGetRacine()->GetSQL(m_clContexte, m_nNiveau + 1));
}

void CGenerateurSQL::GenereClauseConditions(TextView sMotCle, eTypeCondition eType)
{
    Ligne(0, 0, sMotCle);
    Ligne(1, 1);
    // The base condition is dereferenced unchecked: callers first make sure with bADesConditions
    // that there is one of this type.
    m_clRequete.pclGetConditionBase(eType)->AjouteSQL(m_sSQL, m_clContexte);
}

// Callers make sure that there is a join condition or a WHERE condition; with neither, a bare
// "WHERE " would remain. With both, at level 0, the text is "WHERE ", a line break, the join
// conditions, a line break, a tab and "AND", a line break, then the query's conditions.
void CGenerateurSQL::GenereClauseWhereJointures()
{
    const CListeJointure& clJointures = m_clRequete.clGetJointures();
    const bool bAvecJointures = clJointures.nCompteCondJointures() > 0;
    const bool bNotationExterne = m_clRequete.stGetOptions().bNotationExterne;

    Ligne(0, 0, u"WHERE ");
    if (bAvecJointures)
    {
        Ligne(1, 0);
        clJointures.pclGetRacine()->AjouteConditionsWhere(m_sSQL, bNotationExterne, m_clContexte, m_nNiveau + 1);
    }
    Retour();

    // The line break above is already written when the clause ends here, so it stays after the
    // join conditions.
    if (!bADesConditions(eTypeCondition::Where))
        return;
    if (bAvecJointures)
    {
        Ligne(0, 1, u"AND");
        Retour();
    }
    m_clRequete.pclGetConditionBase(eTypeCondition::Where)->AjouteSQL(m_sSQL, m_clContexte, m_nNiveau + 1);
}

void CGenerateurSQL::GenereClauseGroupBy()
{
    Ligne(0, 0, u"GROUP BY ");
    Liste(m_clRequete.tabGetRubriquesGroupe(), 1,
          [&](CTString& sSQL, const CRubGroupe& clGroupe)
          {
              if (const CRubrique* pclExpression = pclGetExpression(clGroupe.pclGetRubrique()))
                  pclExpression->AjouteSQL(sSQL, m_clContexte);
          });
}

void CGenerateurSQL::GenereClauseOrderBy()
{
    Ligne(0, 0, u"ORDER BY ");
    Liste(m_clRequete.tabGetRubriquesTri(), 1, [&](const CRubTri& clTri) { return clTri.GetSQL(m_clContexte); });
}

void CGenerateurSQL::GenereClauseLimit()
{
    const stLimite& stLignes = m_clRequete.stGetOptions().stLignes;
    if (stLignes.eMode != eModeLimite::Limit)
        return;

    // Only a line break comes before LIMIT, with no indentation even in a nested query. The offset
    // goes first and is left out when zero: an offset of 20 and a count of 10 give "LIMIT 20, 10
    // ", without the offset "LIMIT 10 ".
    Retour();
    m_sSQL += u"LIMIT ";
    if (stLignes.nDecalage != 0)
        m_sSQL += os::toText(stLignes.nDecalage) + u", ";
    m_sSQL += os::toText(stLignes.nNombre) + u' ';
}

void CGenerateurSQL::GenereInsert()
{
    const TListe<CInsertRubrique>& tabAffectations = m_clRequete.tabGetInsertRubriques();
    if (tabAffectations.empty())
        return;

    Ligne(0, 0, u"INSERT INTO " + sTableCible());
    Ligne(1, 1, u"( ");
    // Targets and values are two passes over the same list in the same order, which is what pairs
    // the nth column with the nth value. Filtering one pass means filtering the other.
    Liste(tabAffectations, 2, [&](const CInsertRubrique& clAffectation) { return sCible(clAffectation); });
    Ligne(1, 1, u")");
    Ligne(1, 0, u"VALUES");
    Ligne(1, 1, u"( ");
    Liste(tabAffectations, 2, [&](const CInsertRubrique& clAffectation) { return sValeur(clAffectation); });
    Ligne(1, 1, u" )");
}

void CGenerateurSQL::GenereUpdate()
{
    // With neither an assignment nor a condition there is no text at all, in the reading form as
    // well.
    if (m_clRequete.nGetNbInsertRubriques() == 0 && !bADesConditions(eTypeCondition::Where))
        return;

    if (m_clContexte.stGetOptions().bFormeLecture)
        GenereUpdateEnSelect();
    else
        GenereClauseUpdate();
}

void CGenerateurSQL::GenereClauseUpdate()
{
    Ligne(0, 0, u"UPDATE ");
    Ligne(1, 1, sTableCible());
    if (m_clRequete.nGetNbInsertRubriques() > 0)
        Ligne(1, 0, u"SET");
    Liste(m_clRequete.tabGetInsertRubriques(), 1,
          [&](const CInsertRubrique& clAffectation)
          { return sCible(clAffectation) + u" = " + sValeur(clAffectation); });
    GenereWhereModification();
}

void CGenerateurSQL::GenereUpdateEnSelect()
{
    m_sSQL += u"SELECT * FROM " + sTableCible() + u' ';
    if (!bADesConditions(eTypeCondition::Where))
        return;

    // The WHERE clause keeps its usual layout, whatever the other options.
    CContexteGenerationSQL clContexte(m_clContexte, {.bFormeLecture = true});
    // A generator keeps the context it was built with, so other options take a second generator.
    // It starts at level 0 and its text is appended after an explicit line break. Names found
    // missing on the way still reach the list of the first context.
    CGenerateurSQL clWhere(m_clRequete, clContexte, 0);
    clWhere.GenereClauseWhereJointures();
    m_sSQL += u"\r\n" + clWhere.m_sSQL;
}

void CGenerateurSQL::GenereDelete()
{
    // Just the head changes in the reading form: the table and the WHERE clause are the same, so
    // the SELECT returns the rows that the DELETE would remove.
    Ligne(0, 0, m_clContexte.stGetOptions().bFormeLecture ? u"SELECT * FROM " : u"DELETE FROM ");
    Ligne(1, 1, sTableCible());
    GenereWhereModification();
}

void CGenerateurSQL::GenereWhereModification()
{
    // Join conditions alone do not bring a WHERE clause here, unlike in a SELECT. Without
    // conditions the statement applies to the whole table.
    if (!bADesConditions(eTypeCondition::Where))
        return;
    Ligne(1, 0);
    GenereClauseWhereJointures();
}

void CGenerateurSQL::GenereUnion()
{
    stOptionsSQL stOptionsParties = m_clContexte.stGetOptions();
    // A sort applies to the result of the union, so the parts are written without theirs. The
    // union's own ORDER BY depends on m_clContexte, whose options are left unchanged.
    stOptionsParties.bSansTri = true;
    CContexteGenerationSQL clContexteParties(m_clContexte, stOptionsParties);

    for (const CFicSrc* pclPartie : m_clRequete.tabGetFichiersSource())
    {
        // The sources of a union are names of queries, not of tables.
        const std::optional<CTString> sPartie = clContexteParties.sGenereRequeteNommee(pclPartie->sGetNom(), m_nNiveau);
        if (!sPartie)
            continue;
        // The keyword depends on the text written so far, not on the place in the list: if A is
        // missing among A, B and C, the result is B UNION C, with no UNION in front.
        if (!m_sSQL.empty())
        {
            Ligne(2, 0, m_clRequete.stGetOptions().bDistinct ? u"UNION " : u"UNION ALL");
            Ligne(2, 0);
        }
        m_sSQL += sIsolePartieUnion(*sPartie);
    }

    if (bAvecTri())
    {
        Ligne(2, 0);
        GenereClauseOrderBy();
    }
}

CTString CGenerateurSQL::sTableCible() const
{
    // INSERT, UPDATE and DELETE act on the first source file; further ones are not named as
    // targets.
    const CFicSrc* pclTable = m_clRequete.pclGetFichierSource(0);
    return pclTable ? sNomSQL(pclTable->sGetNom()) : CTString();
}

CTString CGenerateurSQL::sCible(const CInsertRubrique& clAffectation) const
{
    const CRubAnalyse* pclCible = clAffectation.pclGetRubriqueAnalyse();
    return pclCible ? pclCible->GetSQLNom() : CTString();
}

CTString CGenerateurSQL::sValeur(const CInsertRubrique& clAffectation) const
{
    const CValSel* pclValeur = clAffectation.pclGetValeur();
    if (!pclValeur)
        return {};
    // The quotes depend on the item that receives the value, not on the value alone.
    const bool bEntreQuotes = m_clContexte.stGetRegleQuotes(clAffectation.pclGetRubrique()).bEntreQuotes;
    return pclValeur->GetSQLOperande(m_clContexte, {bEntreQuotes});
}

// Typed SQL with "{name}" turned into "{name#n}", in its comments too. Braces inside a literal or a quoted name are
// no parameter: numbering them would change the value or the name.
CTString sNumeroteParametres(const CRequete& clRequete, CContexteGenerationSQL& clContexte)
{
    // Default options give the plain form "{name}", used as the key; the caller's context gives
    // the numbered form.
    CContexteGenerationSQL clSansNumero;
    CTHashTableT<CTString> clFormesNumerotees;
    for (const CParam* pclParametre : clRequete.tabGetParametres())
        clFormesNumerotees.emplace(pclParametre->GetSQL(clSansNumero), pclParametre->GetSQL(clContexte));

    const TextView sCode = clRequete.sGetCodeSQL();
    CTString sSQL;
    for (std::size_t nDebut = 0; nDebut < sCode.size();)
    {
        // Moves on by at least one character, even where no opaque zone starts, otherwise the loop
        // would not end.
        const std::size_t nFin = std::max(nFinZoneOpaque(sCode, nDebut), nDebut + 1);
        const TextView sMorceau = sCode.substr(nDebut, nFin - nDebut);
        nDebut = nFin;
        if (sMorceau.starts_with(u"--") || sMorceau.starts_with(u"/*"))
        {
            CTString sCommentaire(sMorceau);
            // Inside a comment the forms are replaced wherever they occur. The closing brace is
            // part of the key, so "{a}" does not match the start of "{ab}".
            for (const auto& [sSansNumero, sNumerote] : clFormesNumerotees)
                sCommentaire.Remplace(sSansNumero, sNumerote);
            sSQL += sCommentaire;
            continue;
        }
        // In code a piece must equal a key as a whole. A literal or quoted name starts with
        // another character and is copied untouched, as is a brace form that names no known
        // parameter.
        const auto it = sMorceau.starts_with(u'{') ? clFormesNumerotees.find(sMorceau) : clFormesNumerotees.end();
        sSQL += it == clFormesNumerotees.end() ? sMorceau : TextView(it->second);
    }
    return sSQL;
}

}  // namespace

stTexteSQL CRequete::stGenereSQL(const stOptionsSQL& stOptions)
{
    // The context starts with this query on its stack, so a sub-query that refers back to it is
    // refused and parameters are numbered by its list.
    CContexteGenerationSQL clContexte(*this, stOptions);
    CTString sSQL = GenereSQLContexte(clContexte, 0);
    return {std::move(sSQL), clContexte.tabGetRequetesManquantes()};
}

// The query must already be on the context's stack, since this method does not push it. Typed SQL
// is returned as it stands: the level and options such as bSansTri or bFormeLecture do not change
// it, and only the numbering of parameters is applied.
CTString CRequete::GenereSQLContexte(CContexteGenerationSQL& clContexte, int nNiveau)
{
    if (bEstGraphique())
        return CGenerateurSQL(*this, clContexte, nNiveau).sGenere();
    return clContexte.stGetOptions().bParametresNumerotes ? sNumeroteParametres(*this, clContexte) : sGetCodeSQL();
}
