/*
 * Turns the values a condition compares with, such as constants, date forms, parameters,
 * subqueries, lists and NULL, into SQL or display text, and also compares and copies them. The
 * functions at the end create values from typed text or a kind code, and check typed numbers and
 * subqueries. When a value is written as an operand, a quoting rule travels with it: constants
 * apply it, lists pass it on to their members, and the default implementation ignores it and falls
 * back to GetSQL. One table of date forms serves both to recognise a typed date form and to write
 * it.
 */
#include "model/conditions/valeurs.h"

#include "lib/ressources.h"
#include "model/instantane.h"
#include "model/noms/identificateurs.h"
#include "model/noms/tables_noms.h"
#include "model/requete.h"
#include "model/rubriques/types_rubrique.h"
#include "model/sql/contexte_generation.h"
#include "model/sql/litteraux.h"
#include "textes/modele_libelles.h"
#include "textes/modele_messages.h"

#include <array>

namespace
{
// sSQL is both the text written out and the key that nGetFormeSysdate compares with, so it must be
// upper case and without blanks. sModeleRubrique takes the text of the compared column in place of
// %1!s!.
struct stFormeDate
{
    eFormeDate eForme;
    TextView sSQL;
    TextView sModeleRubrique;
    IdTexte eLibelle;
};

// Rows are found by position, so they must follow the order of the eFormeDate codes, starting at
// 1. Both texts of a row must cut to the same length: for MoisEnCours the column and SYSDATE each
// keep six characters.
constexpr std::array<stFormeDate, 3> tabFormesDate = {{
    {eFormeDate::AnneeEnCours, u"LEFT(SYSDATE,4)", u"LEFT(%1!s!,4)", eTexte::DateAnneeEnCours},
    {eFormeDate::MoisEnCours, u"LEFT(SYSDATE,6)", u"LEFT(%1!s!,6)", eTexte::DateMoisEnCours},
    {eFormeDate::Aujourdhui, u"SYSDATE", u"%1!s!", eTexte::DateAujourdhui},
}};

// Null means that the code has no row; the callers take that as "not a date form".
const stFormeDate* pstGetForme(eFormeDate eForme)
{
    return pLigneDuCode(tabFormesDate, static_cast<int>(eForme) - 1);
}

bool bLettreOuChiffre(char16_t cUnite)
{
    if (cUnite >= 0x80)
        return os::isLetterOrDigit(cUnite);
    return (cUnite >= u'0' && cUnite <= u'9') || (cUnite >= u'A' && cUnite <= u'Z') ||
           (cUnite >= u'a' && cUnite <= u'z');
}

// One number or one word: anything else could be read as more than a value.
bool bPeutResterNue(TextView sTexte)
{
    // A word or a whole number, most constants, needs no reading as a number.
    if (!sTexte.empty() && std::ranges::all_of(sTexte, bLettreOuChiffre))
        return true;
    // "-1.5" gets this far because of its sign and point. "1-2" also consists of allowed
    // characters only, which is why the parse has to succeed as well.
    return sTexte.find_first_not_of(u"0123456789.+-eE") == TextView::npos && os::parseDouble(sTexte);
}

template <class TexteElement>
CTString sJointValeurs(const TListe<CValSel>& tabValeurs, TexteElement sTexteDe)
{
    CTStringArray tabTextes;
    for (const CValSel* pclValeur : tabValeurs)
        tabTextes.push_back(sTexteDe(*pclValeur));
    return tabTextes.sJoint(u", ");
}
}  // namespace

CTString CValSel::GetSQLOperande(CContexteGenerationSQL& clContexte, const stRegleQuotes& /*stRegle*/,
                                 int nTabulations) const
{
    return GetSQL(clContexte, nTabulations);
}

// By default this calls GetSQLOperande, which calls GetSQL, so a kind that ignores the quoting
// rule needs to supply GetSQL only.
void CValSel::AjouteSQLOperande(CTString& sSQL, CContexteGenerationSQL& clContexte, const stRegleQuotes& stRegle,
                                int nTabulations) const
{
    sSQL += GetSQLOperande(clContexte, stRegle, nTabulations);
}

void CValSel::EcritCommentaireSQL(CTString& /*sSQL*/, const CContexteGenerationSQL& /*clContexte*/,
                                  int /*nTabulations*/) const
{
}

// Compares the kinds and nothing else, and null is never equal. A kind with content of its own has
// to compare that content in an override.
bool CValSel::bEgal(const CValSel* pclAutre, bool /*bAvecValeur*/) const
{
    return pclAutre && nGetType() == pclAutre->nGetType();
}

void CValSel::AjouteNomsParametres(CHashNomLogique& /*clNoms*/) const {}

// The pclDuplique overrides below pass no comment to the copy, so it is set here afterwards.
TRef<CValSel> CValSel::pclDupliqueAvecCommentaire() const
{
    const TRef<CValSel> pclCopie = pclDuplique();
    pclCopie->SetCommentaire(m_sCommentaire);
    return pclCopie;
}

CValeur::CValeur(eFormeDate eForme) : CValeur(pstGetForme(eForme) ? pstGetForme(eForme)->sSQL : TextView(), eForme) {}

CTString CValeur::GetTexte() const
{
    const stFormeDate* pstForme = pstGetForme(m_eForme);
    return pstForme ? sChargeChaine(pstForme->eLibelle) : m_sTexte;
}

CTString CValeur::GetSQL(CContexteGenerationSQL& /*clContexte*/, int /*nTabulations*/) const
{
    CTString sSQL;
    AjouteSQL(sSQL);
    return sSQL;
}

void CValeur::AjouteSQL(CTString& sSQL) const
{
    // A date form is never quoted, so its text is only trusted when it says that form.
    const stFormeDate* pstForme = pstGetForme(m_eForme);
    // With the form Aujourdhui, a text "sysdate" is written as it stands, but a text
    // "LEFT(SYSDATE,4)" names another form and is replaced by SYSDATE.
    if (pstForme && nGetFormeSysdate(m_sTexte) != m_eForme)
        sSQL += pstForme->sSQL;
    else
        AjouteDoubleQuotes(sSQL, m_sTexte);
}

// This and AjouteSQLOperande must stay overridden together: the base AjouteSQLOperande calls
// GetSQLOperande, so removing the override below would make the two call each other without end.
CTString CValeur::GetSQLOperande(CContexteGenerationSQL& clContexte, const stRegleQuotes& stRegle,
                                 int nTabulations) const
{
    CTString sSQL;
    AjouteSQLOperande(sSQL, clContexte, stRegle, nTabulations);
    return sSQL;
}

void CValeur::AjouteSQLOperande(CTString& sSQL, CContexteGenerationSQL& /*clContexte*/, const stRegleQuotes& stRegle,
                                int /*nTabulations*/) const
{
    // "12" stays bare unless the rule asks for quotes for it. "Du Pont" contains a blank and
    // becomes a literal under either answer, while a date form stays bare even if the rule would
    // quote it.
    const bool bNue = pstGetForme(m_eForme) || (!stRegle.bPour(m_sTexte) && bPeutResterNue(m_sTexte));
    if (bNue)
        AjouteSQL(sSQL);
    else
        AjouteLitteralSQL(sSQL, m_sTexte);
}

// Anything but a date form or a text that could stand bare is written the same whatever the rule.
bool CValeur::bSelonRegleQuotes() const
{
    return !pstGetForme(m_eForme) && bPeutResterNue(m_sTexte);
}

bool CValeur::bTexteSelonRegleQuotes(TextView sTexte)
{
    return bPeutResterNue(sTexte);
}

// Gives the column the same cut as the value: for AnneeEnCours, "DATE_CDE" becomes
// "LEFT(DATE_CDE,4)", to be compared with LEFT(SYSDATE,4). Without a date form the column comes
// back unchanged.
CTString CValeur::AppliqueFormeDate(CTString sRubrique) const
{
    const stFormeDate* pstForme = pstGetForme(m_eForme);
    return pstForme ? os::formatMessage(pstForme->sModeleRubrique, sRubrique) : std::move(sRubrique);
}

bool CValeur::bAppliqueFormeDate() const
{
    return pstGetForme(m_eForme) != nullptr;
}

bool CValeur::bEgal(const CValSel* pclAutre, bool /*bAvecValeur*/) const
{
    const auto* pclConstante = dynamic_cast<const CValeur*>(pclAutre);
    return pclConstante && m_eForme == pclConstante->m_eForme && m_sTexte == pclConstante->m_sTexte;
}

TRef<CValSel> CValeur::pclDuplique() const
{
    return clCree<CValeur>(m_sTexte, m_eForme);
}

void CValeur::Memorise(CInstantane& clInstantane)
{
    clInstantane.Retient(*this);
}

CTString CParam::GetSQL(CContexteGenerationSQL& clContexte, int /*nTabulations*/) const
{
    // A brace in the name would end the parameter there.
    CTString sSQL = u'{' + (m_sNom.find_first_of(u"{}") == CTString::npos ? m_sNom : NettoieNomIdentificateur(m_sNom));
    // A parameter named Ville is written {Ville}, or {Ville#2} when parameters are numbered and
    // the context gives it number 2.
    if (clContexte.stGetOptions().bParametresNumerotes)
        sSQL += u'#' + os::toText(clContexte.nGetNumeroParametre(*this));
    return sSQL + u'}';
}

void CParam::EcritCommentaireSQL(CTString& sSQL, const CContexteGenerationSQL& clContexte, int nTabulations) const
{
    clContexte.EcritLignesCommentaire(sSQL, GetCommentaire(), nTabulations, m_sNom);
}

// The current value counts only on request: with bAvecValeur false, two parameters with the same
// name and options are equal even if their values differ.
bool CParam::bEgal(const CValSel* pclAutre, bool bAvecValeur) const
{
    const auto* pclParametre = dynamic_cast<const CParam*>(pclAutre);
    return pclParametre && m_dwOption == pclParametre->m_dwOption && m_sNom == pclParametre->m_sNom &&
           (!bAvecValeur || m_sValeur == pclParametre->m_sValeur);
}

void CParam::AjouteNomsParametres(CHashNomLogique& clNoms) const
{
    clNoms.bAjoute(m_sNom);
}

TRef<CValSel> CParam::pclDuplique() const
{
    const TRef<CParam> pclCopie = clCree<CParam>(m_sNom, m_sValeur);
    pclCopie->SetActif(m_bActif);
    return pclCopie;
}

void CParam::Memorise(CInstantane& clInstantane)
{
    clInstantane.Retient(*this);
}

CTString CSousRequete::GetTexte() const
{
    IdTexte eLibelle = eTexte::SousRequeteDans;
    if (m_eGenre != eGenreValeur::RequeteIN)
        eLibelle = m_eGenre == eGenreValeur::RequeteALL ? eTexte::SousRequeteToutes : eTexte::SousRequeteAuMoinsUne;
    return sChargeChaine(eLibelle) + u' ' + m_sNomRequete;
}

CTString CSousRequete::GetSQL(CContexteGenerationSQL& clContexte, int nTabulations) const
{
    // The subquery is generated before anything is written, so a failure yields an empty string
    // and not a lone " ALL " or an open parenthesis.
    const std::optional<CTString> sRequete = clContexte.sGenereRequeteNommee(m_sNomRequete, nTabulations + 1);
    if (!sRequete)
        return {};

    CTString sSQL;
    if (m_eGenre != eGenreValeur::RequeteIN)
        sSQL = m_eGenre == eGenreValeur::RequeteALL ? u" ALL " : u" ANY ";
    clContexte.EcritMiseEnPage(sSQL, 1, nTabulations);
    sSQL += u'(';
    clContexte.EcritMiseEnPage(sSQL, 1, 0);
    sSQL += *sRequete;
    clContexte.EcritMiseEnPage(sSQL, 1, nTabulations);
    return sSQL + u") ";
}

bool CSousRequete::bEgal(const CValSel* pclAutre, bool bAvecValeur) const
{
    // The base test comes first because it rejects null and any other kind; only after it may the
    // pointer be cast without a check.
    return CValSel::bEgal(pclAutre, bAvecValeur) &&
           m_sNomRequete == static_cast<const CSousRequete*>(pclAutre)->m_sNomRequete;
}

TRef<CValSel> CSousRequete::pclDuplique() const
{
    return clCree<CSousRequete>(m_eGenre, m_sNomRequete);
}

void CSousRequete::Memorise(CInstantane& clInstantane)
{
    clInstantane.Retient(*this);
}

// The plain texts give no SQL themselves. CListeValParamIN has a constructor that turns them into
// constants, and that list can write them.
CTString CListeIN::GetSQL(CContexteGenerationSQL& /*clContexte*/, int /*nTabulations*/) const
{
    return {};
}

TRef<CValSel> CListeIN::pclDuplique() const
{
    return clCree<CListeIN>(m_tabTextes);
}

void CListeIN::Memorise(CInstantane& clInstantane)
{
    clInstantane.Retient(*this);
}

CListeValParamIN::CListeValParamIN(const CListeIN& clConstantes)
{
    // Each text becomes a plain constant; nGetFormeSysdate is not consulted here, unlike in
    // pclCreeValeur.
    for (const CTString& sTexte : clConstantes.tabGetTextes())
        m_tabValeurs.push_back(clCree<CValeur>(sTexte));
}

// Replaces the value at a valid index; any other index appends, so the value may end up at another
// place than the one asked for.
CValSel* CListeValParamIN::pclSetValeur(CValSel* pclValeur, int nIndice)
{
    if (m_tabValeurs.bIndiceValide(nIndice))
        m_tabValeurs[nIndice] = TRef(pclValeur);
    else
        m_tabValeurs.push_back(TRef(pclValeur));
    return pclValeur;
}

// For reading, not for SQL: a parameter with the text P and a constant 12 give " {{P}, '12' }"
// with quotes asked for, and " {{P}, 12 }" without.
CTString CListeValParamIN::GetTexteListe(bool bEntreQuotes) const
{
    const auto sTexteDe = [&](const CValSel& clValeur) -> CTString
    {
        if (clValeur.nGetType() == eGenreValeur::Parametre)
            return u'{' + clValeur.GetTexte() + u'}';
        if (clValeur.nGetType() == eGenreValeur::Constante && bEntreQuotes)
            return u'\'' + clValeur.GetTexte() + u'\'';
        return clValeur.GetTexte();
    };
    return u" {" + sJointValeurs(m_tabValeurs, sTexteDe) + u" }";
}

CTString CListeValParamIN::GetSQL(CContexteGenerationSQL& clContexte, int nTabulations) const
{
    // Uses a default quoting rule; a caller that has the rule of the compared column must go
    // through GetSQLOperande.
    return GetSQLOperande(clContexte, {}, nTabulations);
}

CTString CListeValParamIN::GetSQLOperande(CContexteGenerationSQL& clContexte, const stRegleQuotes& stRegle,
                                          int nTabulations) const
{
    const auto sSQLDe = [&](const CValSel& clValeur)
    { return clValeur.GetSQLOperande(clContexte, stRegle, nTabulations); };
    return u'(' + sJointValeurs(m_tabValeurs, sSQLDe) + u") ";
}

bool CListeValParamIN::bSelonRegleQuotes() const
{
    // One member that depends on the rule is enough, since the whole list is written as a single
    // text.
    return std::ranges::any_of(m_tabValeurs, [](const CValSel* pclValeur) { return pclValeur->bSelonRegleQuotes(); });
}

bool CListeValParamIN::bEgal(const CValSel* pclAutre, bool bAvecValeur) const
{
    // Order and length matter: (1, 2) differs from (2, 1) and from (1, 2, 3). bAvecValeur is
    // handed on to the members, where parameters make use of it.
    const auto* pclListe = dynamic_cast<const CListeValParamIN*>(pclAutre);
    return pclListe &&
           std::equal(m_tabValeurs.begin(), m_tabValeurs.end(), pclListe->m_tabValeurs.begin(),
                      pclListe->m_tabValeurs.end(),
                      [&](const CValSel* pclA, const CValSel* pclB) { return pclA->bEgal(pclB, bAvecValeur); });
}

bool CListeValParamIN::bContientValeur(const CValSel* pclValeur) const
{
    return pclValeur == this || m_tabValeurs.nGetIndice(pclValeur) >= 0;
}

void CListeValParamIN::AjouteNomsParametres(CHashNomLogique& clNoms) const
{
    for (const CValSel* pclValeur : m_tabValeurs)
        pclValeur->AjouteNomsParametres(clNoms);
}

TRef<CValSel> CListeValParamIN::pclDuplique() const
{
    const TRef<CListeValParamIN> pclCopie = clCree<CListeValParamIN>();
    // Parameters are shared between the list and its copy, so a change to one shows in both. The
    // other members are duplicated with their comments and can be changed separately.
    for (const TRef<CValSel>& pclValeur : m_tabValeurs)
        pclCopie->pclSetValeur(
            pclValeur->nGetType() == eGenreValeur::Parametre ? pclValeur : pclValeur->pclDupliqueAvecCommentaire());
    return pclCopie;
}

void CListeValParamIN::Memorise(CInstantane& clInstantane)
{
    clInstantane.Retient(*this);
    clInstantane.Suit(m_tabValeurs);
}

CTString CValSelNULL::GetTexte() const
{
    return sChargeChaine(eTexte::OperateurEstNull) + u' ';
}

CTString CValSelNULL::GetSQL(CContexteGenerationSQL& /*clContexte*/, int /*nTabulations*/) const
{
    return u" NULL ";
}

TRef<CValSel> CValSelNULL::pclDuplique() const
{
    return clCree<CValSelNULL>();
}

void CValSelNULL::Memorise(CInstantane& clInstantane)
{
    clInstantane.Retient(*this);
}

// Returns null for a kind not handled here, and for ListeConstantes when no texts are given, so
// the caller has to test the result. A constant made here is not examined for a date form.
TRef<CValSel> pclCreeValSel(TextView sTexte, eGenreValeur eGenre, const CTStringArray* ptabTextes)
{
    if (eGenre == eGenreValeur::Constante)
        return clCree<CValeur>(sTexte);
    if (eGenre == eGenreValeur::Parametre)
        return clCree<CParam>(sTexte);
    if (bEstSousRequete(eGenre))
        return clCree<CSousRequete>(eGenre, sTexte);
    if (eGenre == eGenreValeur::ListeConstantes && ptabTextes)
        return clCree<CListeIN>(*ptabTextes);
    if (eGenre == eGenreValeur::Null)
        return clCree<CValSelNULL>();
    return nullptr;
}

eQBTYPES eTypeValeurComparee(eOperateur eOp, eQBTYPES eTypeRubrique)
{
    // LIKE matches a text pattern, so its value is treated as a string even when the column is a
    // number or a date.
    return bEstOperateurLike(eOp) ? eQBTYPES::Chaine : eTypeRubrique;
}

// Turns a decimal comma into a point for numeric columns: " -3,5 " is trimmed, its sign is set
// aside, "3,5" passes the test and "-3.5" is returned. "1,234,5" has two commas and "12" has none,
// so both come back as typed, with any blanks around them.
CTString sConstanteSaisie(TextView sSaisie, eQBTYPES eType)
{
    const std::optional<CInfoType> stType = bGetInfoTypeRubrique(eType);
    CTString sNombre(os::trimmed(sSaisie));
    TextView sChiffres = sNombre;
    if (sChiffres.starts_with(u'-') || sChiffres.starts_with(u'+'))
        sChiffres.remove_prefix(1);
    // The minimum of two characters rules out a comma on its own.
    if (!stType || !stType->bEstNumerique() || sChiffres.size() < 2 || std::ranges::count(sChiffres, u',') != 1 ||
        sChiffres.find_first_not_of(u"0123456789,") != TextView::npos)
        return CTString(sSaisie);
    std::ranges::replace(sNombre, u',', u'.');
    return sNombre;
}

TRef<CValeur> pclCreeValeur(eFormeDate eForme)
{
    return clCree<CValeur>(eForme);
}

// Recognises a typed date form, so "sysdate" becomes a constant with the form Aujourdhui that
// keeps the text as typed.
TRef<CValeur> pclCreeValeur(TextView sTexte)
{
    return clCree<CValeur>(sTexte, nGetFormeSysdate(sTexte));
}

// Case and blanks do not count: "left( sysdate, 4 )" is compacted to "LEFT(SYSDATE,4)" and gives
// AnneeEnCours. The whole text must match, so "SYSDATE+1" gives Aucune.
eFormeDate nGetFormeSysdate(TextView sTexte)
{
    CTString sCompact = os::toUpper(sTexte);
    std::erase(sCompact, u' ');
    for (const stFormeDate& stForme : tabFormesDate)
    {
        if (sCompact == stForme.sSQL)
            return stForme.eForme;
    }
    return eFormeDate::Aucune;
}

// An empty result means that the query is accepted as a subquery; otherwise it is the message to
// show. A query edited as SQL code is accepted before its type or columns are looked at.
CTString sRefusSousRequete(const CRequete& clSousRequete)
{
    if (clSousRequete.eGetModeEdition() == eModeEdition::CodeSQL)
        return {};
    if (clSousRequete.eGetType() != eTypeRequete::Select && clSousRequete.eGetType() != eTypeRequete::Union)
        return clFormateMessageRes(eTexte::SousRequeteSansLignes, clSousRequete.GetNom());

    // SQLite compares one value with one column only.
    const int nColonnes = clSousRequete.nGetNbRubriquesResultat();
    // The column count leads to a refusal only for a graphical query; for others a count other
    // than one is let through.
    if (nColonnes != 1 && clSousRequete.bEstGraphique())
        return clFormateMessageRes(eTexte::SousRequeteColonnes, clSousRequete.GetNom(), nColonnes);
    return {};
}
