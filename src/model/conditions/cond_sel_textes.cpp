// The SQL text and the French description of row and group conditions.

#include "lib/conversion.h"
#include "lib/ressources.h"
#include "model/conditions/cond_sel.h"
#include "model/global_analyse.h"
#include "model/libelles.h"
#include "model/rubriques/rub_resultat.h"
#include "model/services.h"
#include "model/sql/contexte_generation.h"
#include "model/sql/litteraux.h"
#include "textes/modele_libelles.h"

namespace
{
// "(+)" is Oracle's outer join mark. It goes straight after the side that bEstCoteExterne
// designates; the other side gets an empty text, so callers can append the result without testing
// it.
CTString sMarque(eTypeJointure eJointure, eCote eCoteEcrit)
{
    return bEstCoteExterne(eJointure, eCoteEcrit) ? u"(+)" : u"";
}

constexpr char16_t cEchappementLike = u'\\';

// This is a range test, so it depends on the order of eOperateur: CommencePar and NeContientPas
// must stay the two ends of a run holding the operators that put "%" around the value. An operator
// inserted between them would be treated as one of these.
bool bMotifAutourDeLaValeur(eOperateur eOp)
{
    return eOp >= eOperateur::CommencePar && eOp <= eOperateur::NeContientPas;
}

// The value between the "%" that the operator asks for. "Contient 50%" means those three characters: a text with a
// wildcard has each wildcard and each escape character escaped, and the pattern is then followed by its ESCAPE.
// A parameter gets its value escaped when it is replaced.
CTString sMotifLike(eOperateur eOp, const CTString& sValeur, bool bTexte, bool& bEchappe)
{
    using enum eOperateur;
    // Also a range over eOperateur: from FinitPar to NeContientPas the value has a "%" before it.
    // The next line names its operators one by one, so a new operator of this family has to be
    // considered in both.
    const bool bAvant = eOp >= FinitPar && eOp <= NeContientPas;
    const bool bApres = eOp == CommencePar || eOp == NeCommencePasPar || eOp == Contient || eOp == NeContientPas;
    // A backslash alone does not trigger escaping: "a\b" is left as it is and gets no ESCAPE
    // clause. With a wildcard present the backslash must be doubled too, or it would be read as
    // escaping what follows. For an operator outside the range, the wildcards in the value are the
    // user's own and keep their meaning.
    bEchappe = bTexte && bMotifAutourDeLaValeur(eOp) && sValeur.find_first_of(u"%_") != CTString::npos;
    CTString sMotif = bAvant ? u"%" : u"";
    // For Contient and the text "50%" the result is %50\%%: the opening "%", the value with its
    // own "%" escaped, then the closing "%".
    for (const char16_t cCar : sValeur)
    {
        if (bEchappe && (cCar == u'%' || cCar == u'_' || cCar == cEchappementLike))
            sMotif += cEchappementLike;
        sMotif += cCar;
    }
    return sMotif + (bApres ? u"%" : u"");
}

// False as well for a value that is not a CValeur constant, such as a parameter, so a false answer
// does not mean that the value is plain text.
bool bEstFormeDate(const CValSel* pclValeur)
{
    const auto* pclConstante = pclConvertit<const CValeur>(pclValeur);
    return pclConstante && pclConstante->eGetForme() != eFormeDate::Aucune;
}

// "la valeur", "la somme" and "la moyenne" make the comparison that follows them feminine.
CTString sLibelleOperateurDe(eAgregat eFonction, eOperateur eOp)
{
    // The operator's numeric value is the index here, so the entries must follow the order of the
    // first eight members of eOperateur. Moving either list alone would give a condition the label
    // of another comparison.
    constexpr std::array<IdTexte, 8> tabFeminins = {
        eTexte::OperateurEgaleA,      eTexte::OperateurDifferenteDe,
        eTexte::OperateurSuperieureA, eTexte::OperateurSuperieureOuEgaleA,
        eTexte::OperateurInferieureA, eTexte::OperateurInferieureOuEgaleA,
        eTexte::OperateurComprise,    eTexte::OperateurPasComprise,
    };
    const bool bFeminin =
        eFonction == eAgregat::Aucun || eFonction == eAgregat::Somme || eFonction == eAgregat::Moyenne;
    const auto nOp = static_cast<std::size_t>(eOp);
    // Operators from the ninth on have no separate feminine form in the table and take the common
    // label, whatever the function.
    return bFeminin && nOp < tabFeminins.size() ? sChargeChaine(tabFeminins[nOp]) : clLibelleOperateur(eOp);
}

// Without an item the description is empty, which lets callers concatenate the result as it comes.
CTString sDecrit(const CRubrique* pclRubrique, const CRequete* pclRequete)
{
    const stLibellesAnalyse stLibelles = stGetLibellesAnalyse(pclRequete);
    return pclRubrique ? pclRubrique->GetDescription(stLibelles.piAnalyse, 0, stLibelles.nLangue) : CTString();
}
}  // namespace

TextView CCondSel::GetSQLOperateur() const
{
    return pszMotCleOperateur(m_eComparaison);
}

// When bRegleDeLaRubrique says no, as for a group condition on a count, the default rule applies
// and the type of the item has no say in the quotes.
stRegleQuotes CCondSel::stGetRegle(CRequete* pclRequete) const
{
    return bRegleDeLaRubrique() ? stGetRegleQuotes(pclRequete, m_pclRubrique) : stRegleQuotes();
}

// Writes a value of any kind, not just one for LIKE: the pattern operators are dealt with first
// and return, everything else goes to the value's own AjouteSQLOperande. A missing value or one of
// kind Null adds nothing, so the operator then stands alone in the SQL.
void CCondSel::AjouteSQLValeurLike(CTString& sSQL, const CValSel* pclValeur, CContexteGenerationSQL& clContexte,
                                   int nTabulations) const
{
    if (!pclValeur || pclValeur->nGetType() == eGenreValeur::Null)
        return;

    const bool bConstante = pclValeur->nGetType() == eGenreValeur::Constante;
    if (bEstOperateurLike(m_eComparaison) && pclValeur->nGetType() != eGenreValeur::Liste)
    {
        // Only a constant that is not a date is text to be quoted and escaped here. A parameter or
        // a date constant is written as GetSQL gives it, with the "%" of the operator but without
        // quotes or ESCAPE.
        const bool bTexte = bConstante && !bEstFormeDate(pclValeur);
        bool bEchappe = false;
        // bEchappe is an output of sMotifLike and is read below: the ESCAPE clause must appear
        // exactly when characters were escaped, since the pattern would otherwise be matched with
        // its backslashes misread.
        const CTString sMotif =
            sMotifLike(m_eComparaison, pclValeur->GetSQL(clContexte, nTabulations), bTexte, bEchappe);
        if (!bTexte)
        {
            sSQL += sMotif;
            return;
        }
        sSQL += u'\'';
        sSQL += sMotif;
        sSQL += u'\'';
        if (bEchappe)
        {
            sSQL += u" ESCAPE '";
            sSQL += cEchappementLike;
            sSQL += u'\'';
        }
        return;
    }

    // A lone value after IN is written as the list of one that it becomes once stored.
    const stRegleQuotes stRegle = pclValeur->bSelonRegleQuotes() && bRegleDeLaRubrique()
                                      ? clContexte.stGetRegleQuotes(m_pclRubrique)
                                      : stRegleQuotes();
    // For example, the single value 5 after IN comes out as "(5) ". A real list is not a simple
    // value, so no parentheses are added around it here.
    const bool bListeDeUne = bEstOperateurListe(m_eComparaison) && bEstValeurSimple(pclValeur->nGetType());
    if (bListeDeUne)
        sSQL += u'(';
    pclValeur->AjouteSQLOperande(sSQL, clContexte, stRegle, nTabulations);
    if (bListeDeUne)
        sSQL += u") ";
}

// A result item gives way to its expression, except a full-text search, which is only run once, under its name.
CTString CCondSel::GetSQLCote(CRubrique* pclRubrique, CContexteGenerationSQL& clContexte)
{
    const CRubrique* pclExpression = pclGetExpression(pclRubrique);
    if (pclExpression != pclRubrique && pclExpression->nGetType() == eGenreRubrique::FullText)
        return static_cast<const CRubAlias*>(pclRubrique)->GetSQLNom();
    if (!pclExpression)
        return {};

    CTString sSQL = pclExpression->GetSQL(clContexte);
    if (pclExpression->nGetType() == eGenreRubrique::Calcule)
        return sIsoleCoteComparaison(sSQL);
    return sSQL;
}

// Appends directly where GetSQLCote would build a separate text, and must give the same SQL as it
// does. A full-text search that is itself the item is written in full here; one reached through a
// result item goes to GetSQLCote, which writes the name instead.
void CCondSel::AjouteSQLCote(CTString& sSQL, CRubrique* pclRubrique, CContexteGenerationSQL& clContexte)
{
    // Most sides of a condition are written where they go rather than apart: all but a calculation, which may need
    // parentheses, and a full-text search, which is written by its name.
    if (const CRubrique* pclExpression = pclGetExpression(pclRubrique);
        pclExpression && pclExpression->nGetType() != eGenreRubrique::Calcule &&
        (pclExpression == pclRubrique || pclExpression->nGetType() != eGenreRubrique::FullText))
        return pclExpression->AjouteSQL(sSQL, clContexte);
    sSQL += GetSQLCote(pclRubrique, clContexte);
}

// The left side comes as a finished text because the first value may have to transform it:
// AppliqueFormeDate receives the whole of it and returns what is to be compared. Without a value
// it is written unchanged. The second value has no part in this.
void CCondSel::AjouteSQLComparaison(CTString& sSQL, CTString sGauche, bool bMarque, CContexteGenerationSQL& clContexte,
                                    int nTabulations) const
{
    sSQL += m_pclValeur ? m_pclValeur->AppliqueFormeDate(std::move(sGauche)) : std::move(sGauche);
    AjouteSQLOperateurEtValeurs(sSQL, bMarque, clContexte, nTabulations);
}

// Expects the left side to be already at the end of sSQL, as the outer join mark is glued to it:
// "T.A" becomes "T.A(+) = ". The space after the operator is written in all cases, so whatever
// follows, a value or a right item, needs none of its own.
void CCondSel::AjouteSQLOperateurEtValeurs(CTString& sSQL, bool bMarque, CContexteGenerationSQL& clContexte,
                                           int nTabulations) const
{
    sSQL += bMarque ? u"(+) " : u" ";
    sSQL += GetSQLOperateur();
    sSQL += u' ';
    AjouteSQLValeurLike(sSQL, m_pclValeur, clContexte, nTabulations + 1);
    // A second value counts only when there is a first one. The word AND here belongs to the
    // comparison, as in BETWEEN 1 AND 5, and does not join two conditions.
    if (m_pclValeur && m_pclValeur2)
    {
        sSQL += u" AND ";
        AjouteSQLValeurLike(sSQL, m_pclValeur2, clContexte, nTabulations + 1);
    }
}

void CCondSel::AjouteSQL(CTString& sSQL, CContexteGenerationSQL& clContexte, int nTabulations,
                         eTypeJointure eJointure) const
{
    const bool bMarque = bEstCoteExterne(eJointure, eCote::Gauche);
    // The date form needs the left side as a separate text that it can transform, so that path
    // builds it apart. Otherwise it is written in place, which spares a copy. Both paths then
    // share AjouteSQLOperateurEtValeurs.
    if (m_pclValeur && m_pclValeur->bAppliqueFormeDate())
        AjouteSQLComparaison(sSQL, GetSQLCote(m_pclRubrique, clContexte), bMarque, clContexte, nTabulations);
    else
    {
        AjouteSQLCote(sSQL, m_pclRubrique, clContexte);
        AjouteSQLOperateurEtValeurs(sSQL, bMarque, clContexte, nTabulations);
    }
    // The values win over the right item: as soon as a first value exists, even of kind Null, the
    // right item is not written. Its join mark comes after it, as on the left, giving for example
    // "A.X = B.Y(+)".
    if (!m_pclValeur && m_pclRubriqueDroite)
    {
        AjouteSQLCote(sSQL, m_pclRubriqueDroite, clContexte);
        sSQL += sMarque(eJointure, eCote::Droit);
    }
}

void CCondSel::AjouteCommentaireSQL(CTString& sSQL, const CContexteGenerationSQL& clContexte, int nTabulations) const
{
    clContexte.EcritLignesCommentaire(sSQL, m_sCommentaire, nTabulations);
    // The comment of the condition goes first, then those of its values in the order in which the
    // SQL shows them.
    for (const CValSel* pclValeur : {m_pclValeur.get(), m_pclValeur2.get()})
    {
        if (pclValeur)
            pclValeur->EcritCommentaireSQL(sSQL, clContexte, nTabulations);
    }
}

// The first value, which is there, and the second if any. A parameter is written as in SQL, so that it never reads
// as the constant of its name.
CTString CCondSel::sDecritBornes(bool bEntreQuotes) const
{
    const auto sTexteDe = [&](const CValSel& clValeur)
    {
        // The braces come before the question of quotes, so a parameter NOM reads {NOM} even where
        // constants are quoted.
        if (clValeur.nGetType() == eGenreValeur::Parametre)
            return CTString(u'{' + clValeur.GetTexte() + u'}');
        // The date test is made for each bound, so a date stays without quotes even if the caller
        // asked for them because of the other bound.
        return bEntreQuotes && !bEstFormeDate(&clValeur) ? CTString(u'\'' + clValeur.GetTexte() + u'\'')
                                                         : clValeur.GetTexte();
    };

    // The first value is dereferenced without a test: callers must have ruled out a condition
    // without one.
    CTString sTexte = sTexteDe(*m_pclValeur);
    if (m_pclValeur2)
        sTexte.append(u" ").append(pszChargeChaine(eTexte::MotEtBorne)).append(u" ").append(sTexteDe(*m_pclValeur2));
    return sTexte;
}

// The cases go from the most particular to the simplest: nothing to show, a list that quotes its
// own elements, another compound value that gives its own text, and at last one or two simple
// values.
CTString CCondSel::sDecritValeurs(CRequete* pclRequete) const
{
    if (!m_pclValeur || m_pclValeur->nGetType() == eGenreValeur::Null)
        return {};

    const stRegleQuotes stRegle = stGetRegle(pclRequete);
    if (const auto* pclListe = pclConvertit<const CListeValParamIN>(m_pclValeur.get()))
        return pclListe->GetTexteListe(stRegle.bEntreQuotes);
    if (!bEstValeurSimple(m_pclValeur->nGetType()))
        return m_pclValeur->GetTexte();
    // The rule is consulted on the text of the first value alone, and the answer serves for both
    // bounds. Parameters and dates are still left bare by sDecritBornes.
    return sDecritBornes(!bEstFormeDate(m_pclValeur) && stRegle.bPour(m_pclValeur->GetTexte()));
}

// The comment is set apart by an empty line. A caller that describes a whole tree can leave it out
// through bSansCommentaire.
CTString CCondSel::sAvecCommentaire(CTString sDescription, const stOptionsDescription& stOptions) const
{
    if (!m_sCommentaire.empty() && !stOptions.bSansCommentaire)
        sDescription += u"\r\n\r\n" + m_sCommentaire;
    return sDescription;
}

CTString CCondSel::GetDescription(CRequete* pclRequete, const stOptionsDescription& stOptions) const
{
    // Its pieces go into one text of their size: a diagram and its sentence describe every condition.
    const CTString sRubrique = sDecrit(m_pclRubrique, pclRequete);
    const TextView sOperateur = pszLibelleOperateur(m_eComparaison);
    const CTString sValeurs = sDecritValeurs(pclRequete);
    const CTString sDroite = m_pclRubriqueDroite ? sDecrit(m_pclRubriqueDroite, pclRequete) : CTString();
    const CTString sMarqueGauche = sMarque(stOptions.eJointure, eCote::Gauche);
    const CTString sMarqueDroite = m_pclRubriqueDroite ? sMarque(stOptions.eJointure, eCote::Droit) : CTString();

    CTString sTexte;
    // The 3 stands for the separating spaces: one on each side of the operator and one before the
    // right item. A piece added to the text below has to be added to this sum as well, or the text
    // may be reallocated.
    sTexte.reserve(sRubrique.size() + sMarqueGauche.size() + sOperateur.size() + sValeurs.size() + sDroite.size() +
                   sMarqueDroite.size() + 3);
    sTexte.append(sRubrique).append(sMarqueGauche).append(u" ").append(sOperateur).append(u" ").append(sValeurs);
    if (m_pclRubriqueDroite)
        sTexte.append(u" ").append(sDroite).append(sMarqueDroite);
    return sAvecCommentaire(std::move(sTexte), stOptions);
}

// A count, a sum or an average is a number even over a text item, and no number equals a quoted constant.
bool CCondSelGroupe::bRegleDeLaRubrique() const
{
    const eAgregat eFonction = eGetAgregat();
    return eFonction != eAgregat::Nombre && eFonction != eAgregat::Somme && eFonction != eAgregat::Moyenne;
}

CTString CCondSelGroupe::GetSQLAgregat(CContexteGenerationSQL& clContexte) const
{
    if (eGetAgregat() == eAgregat::Aucun)
        return GetSQLCote(pclGetRubrique(), clContexte);

    CTString sArgument;
    // Only a count has variants. Without an item, or with bCountEtoile, its argument is "*" and
    // bDistinct is ignored; otherwise the expression is written with DISTINCT in front if asked.
    // For the other functions bDistinct has no effect. The item's expression is taken directly for
    // a count, without passing through GetSQLCote.
    if (eGetAgregat() != eAgregat::Nombre)
        sArgument = GetSQLCote(pclGetRubrique(), clContexte);
    else if (!pclGetRubrique() || m_stAgregat.bCountEtoile)
        sArgument = u"*";
    else
        sArgument =
            (m_stAgregat.bDistinct ? u"DISTINCT " : u"") + pclGetExpression(pclGetRubrique())->GetSQL(clContexte);
    return CTString(pszMotCleAgregat(eGetAgregat())) + u'(' + sArgument + u')';
}

// A group condition is written without an outer join mark, whatever join is asked for, and without
// a right item: just the function, the operator and the values.
void CCondSelGroupe::AjouteSQL(CTString& sSQL, CContexteGenerationSQL& clContexte, int nTabulations,
                               eTypeJointure /*eJointure*/) const
{
    AjouteSQLComparaison(sSQL, GetSQLAgregat(clContexte), false, clContexte, nTabulations);
}

CTString CCondSelGroupe::sDecritRubrique(CRequete* pclRequete) const
{
    const bool bComptage = eGetAgregat() == eAgregat::Nombre;
    // A count without an item is described as counting the results of the query; any other
    // function then has nothing to name, and GetDescription drops the linking word when it
    // receives an empty text.
    if (!pclGetRubrique() || m_stAgregat.bCountEtoile)
        return bComptage ? sChargeChaine(eTexte::AgregatResultatsRequete) : CTString();

    CTString sTexte = sDecrit(pclGetRubrique(), pclRequete);
    if (bComptage)
        sTexte += sChargeChaine(eTexte::AgregatNonNull);
    if (bComptage && m_stAgregat.bDistinct)
        sTexte += sChargeChaine(eTexte::MotEtEnumeration) + u' ' + sChargeChaine(eTexte::AgregatDifferents);
    return sTexte;
}

CTString CCondSelGroupe::GetDescription(CRequete* pclRequete, const stOptionsDescription& stOptions) const
{
    CTString sTexte = clLibelleAgregat(eGetAgregat()) + u' ';
    // The description of an item may already end with a space; the test keeps a single one before
    // the operator.
    if (const CTString sRubrique = sDecritRubrique(pclRequete); !sRubrique.empty())
        sTexte += sChargeChaine(eTexte::MotDe) + u' ' + sRubrique + (sRubrique.ends_with(u' ') ? u"" : u" ");
    // The label of the operator must agree in gender with the label of the function that opens the
    // sentence, hence the function passed along with the operator.
    sTexte += sLibelleOperateurDe(eGetAgregat(), eGetComparaison()) + u' ';

    if (const CValSel* pclValeur = pclGetValeur(); pclValeur && pclValeur->nGetType() != eGenreValeur::Null)
    {
        // Here only a whole number passes for a number when the item's type is unknown.
        const stRegleQuotes stRegle = stGetRegle(pclRequete);
        const CTString sValeur = pclValeur->GetTexte();
        // With an item of unknown type, 12.5 is quoted because of its point, while for 12 the
        // answer of bPour stands alone.
        const bool bEntreQuotes =
            stRegle.bPour(sValeur) || (stRegle.bIndetermine && sValeur.find(u'.') != CTString::npos);
        sTexte += sDecritBornes(bEntreQuotes && !bEstFormeDate(pclValeur));
    }
    return sAvecCommentaire(std::move(sTexte), stOptions);
}
