/*
 * Turns expression trees of operators, constants and functions into text and works out their
 * types. GetSQL and GetNomAffiche both call the sGetTexte of the concrete class and hand it a
 * function that writes an operand, so nested trees are written by recursion and both outputs share
 * one layout. Signs, function names and patterns come from constant tables whose row is chosen by
 * a stored code; a code with no row gives a placeholder sign or empty text. A snapshot takes the
 * node itself first, then the items below it.
 */
#include "model/rubriques/operateurs.h"

#include "lib/valeur/runtime.h"
#include "model/instantane.h"
#include "model/sql/litteraux.h"

#include <array>
#include <charconv>
#include <cmath>

namespace
{
constexpr stInfoTypeRubrique stTypeReel{.eType = eQBTYPES::Reel8, .eTypeLangage = eTypeValeur::Reel64};
constexpr stInfoTypeRubrique stTypeTexte{.eType = eQBTYPES::MemoTexte, .eTypeLangage = eTypeValeur::ChaineW};
constexpr stInfoTypeRubrique stTypePosition{.eType = eQBTYPES::EntierNonSigne8, .eTypeLangage = eTypeValeur::Naturel64};

struct stOperationBinaire
{
    TextView sSigne;
    eOperationRV eCalcul;
};

// The row order must stay that of the values of eOperationBinaire, by which pLigneDuCode finds a
// row. The blanks around a sign are part of the text.
constexpr std::array<stOperationBinaire, 4> tabOperationsBinaires = {{
    {u" + ", eOperationRV::Addition},
    {u" - ", eOperationRV::Soustraction},
    {u" * ", eOperationRV::Multiplication},
    {u" / ", eOperationRV::Division},
}};

// In a pattern, %1 is the string, %2 the quoted characters, %3 and %4 the two numbers.
struct stFonctionChaine
{
    TextView sModele;
    stInfoTypeRubrique stType;
    TextView sModeleSansCaracteres = {};
};

// The row is the function code held in stAppelChaine, so a row inserted in the middle would change
// the meaning of existing trees. PATINDEX takes the characters before the string, the reverse of
// INSTR.
constexpr std::array<stFonctionChaine, 13> tabFonctionsChaine = {{
    {u"LEFT(%1,%3!d!)", stTypeTexte},
    {u"RIGHT(%1,%3!d!)", stTypeTexte},
    {u"MID(%1, %3!d!, %4!d!)", stTypeTexte},
    {u"UPPER(%1)", stTypeTexte},
    {u"LOWER(%1)", stTypeTexte},
    {u"LENGTH(%1) ", stTypePosition},
    {u"SUBSTR(%1, %3!d!, %4!d!)", stTypeTexte},
    {u"SUBSTRING(%1, %3!d!, %4!d!)", stTypeTexte},
    {u"LTRIM(%1, %2)", stTypeTexte, u"LTRIM(%1)"},
    {u"RTRIM(%1, %2)", stTypeTexte, u"RTRIM(%1)"},
    {u"LEN(%1) ", stTypePosition},
    {u"INSTR(%1, %2, %3!d!, %4!d!) ", stTypePosition},
    {u"PATINDEX(%2, %1) ", stTypePosition},
}};

struct stFonctionNumerique
{
    TextView sNom;
    // An upper limit: LOG and ROUND are also accepted with one argument.
    std::size_t nMaxArguments;
};

constexpr std::array<stFonctionNumerique, 17> tabFonctionsNumeriques = {{
    {u"PI", 0},
    {u"SIN", 1},
    {u"COS", 1},
    {u"TAN", 1},
    {u"ACOS", 1},
    {u"ASIN", 1},
    {u"ATAN", 1},
    {u"EXP", 1},
    {u"LN", 1},
    {u"LOG", 2},
    {u"LOG10", 1},
    {u"SQRT", 1},
    {u"POWER", 2},
    {u"MOD", 2},
    {u"ABS", 1},
    {u"ROUND", 2},
    {u"SIGN", 1},
}};

bool bEstAdditive(eOperationBinaire eOperation)
{
    return eOperation == eOperationBinaire::Addition || eOperation == eOperationBinaire::Soustraction;
}

bool bEstMultiplicative(eOperationBinaire eOperation)
{
    return eOperation == eOperationBinaire::Multiplication || eOperation == eOperationBinaire::Division;
}

CTString sEntreParenthesesSi(bool bEntre, const CTString& sTexte)
{
    return bEntre ? CTString(u'(' + sTexte + u')') : sTexte;
}
}  // namespace

CTString CRubOperateur::GetSQL(CContexteGenerationSQL& clContexte) const
{
    return sGetTexte([&](const CRubrique& clOperande) { return clOperande.GetSQL(clContexte); });
}

CTString CRubOperateur::GetNomAffiche(IGlobalAnalyse* piAnalyse, int nLangue) const
{
    return sGetTexte([&](const CRubrique& clOperande) { return clOperande.GetNomAffiche(piAnalyse, nLangue); });
}

CRubOpBin::CRubOpBin(eOperationBinaire eOperation, CRubrique* pclGauche, CRubrique* pclDroite)
    : m_eOperation(eOperation)
{
    // Order matters: sGetTexte and bGetInfoType read the left operand at index 0 and the right one
    // at index 1.
    m_tabOperandes.push_back(TRef(pclGauche));
    m_tabOperandes.push_back(TRef(pclDroite));
}

// Compares the rank of both operations and the side, so that the text keeps the meaning of the
// tree. Under a product, a + b gives (a + b) * c; to the right of a minus it gives a - (b + c),
// yet a + (b - c) needs no parentheses. An operand that is not a CRubOpBin gets none from here.
bool CRubOpBin::bEntreParentheses(const CRubrique& clOperande, eCote eCoteOperande) const
{
    const auto* pclOperation = dynamic_cast<const CRubOpBin*>(&clOperande);
    if (!pclOperation)
        return false;

    const eOperationBinaire eInterne = pclOperation->m_eOperation;
    if (bEstAdditive(eInterne))
        return bEstMultiplicative(m_eOperation) ||
               (eCoteOperande == eCote::Droit && m_eOperation == eOperationBinaire::Soustraction);

    // Operators of one rank group from the left: only a * (b * c) can do without.
    const bool bUneDivision = m_eOperation == eOperationBinaire::Division || eInterne == eOperationBinaire::Division;
    // a / (b * c) and a * (b / c) keep their parentheses, while (a / b) * c is written without
    // them, as the left side is grouped that way already.
    return eCoteOperande == eCote::Droit && bEstMultiplicative(m_eOperation) && bUneDivision;
}

CTString CRubOpBin::sGetTexte(const TexteOperande& sOperande) const
{
    const CRubrique& clGauche = *m_tabOperandes[0];
    const CRubrique& clDroite = *m_tabOperandes[1];
    const stOperationBinaire* pstOperation = pLigneDuCode(tabOperationsBinaires, m_eOperation);

    return sEntreParenthesesSi(bEntreParentheses(clGauche, eCote::Gauche), sOperande(clGauche)) +
           CTString(pstOperation ? pstOperation->sSigne : u" ? ") +
           sEntreParenthesesSi(bEntreParentheses(clDroite, eCote::Droit), sOperande(clDroite));
}

// The result type is computed from the language types of both operands, and the item type is then
// derived from it. An operand of type Vide or an unknown operation leaves the whole expression
// without a type.
std::optional<stInfoTypeRubrique> CRubOpBin::bGetInfoType(IGlobalAnalyse* piAnalyse, CRequete* pclRequete)
{
    const auto eTypeDe = [&](CRubrique& clOperande)
    { return clOperande.bGetInfoType(piAnalyse, pclRequete).value_or(stInfoTypeRubrique{}).eTypeLangage; };

    const eTypeValeur eGauche = eTypeDe(*m_tabOperandes[0]);
    const eTypeValeur eDroite = eTypeDe(*m_tabOperandes[1]);
    const stOperationBinaire* pstOperation = pLigneDuCode(tabOperationsBinaires, m_eOperation);
    if (!pstOperation || eGauche == eTypeValeur::Vide || eDroite == eTypeValeur::Vide)
        return std::nullopt;

    const eTypeValeur eResultat = eTypeResultatOperation(pstOperation->eCalcul, eGauche, eDroite);
    return stInfoTypeRubrique{.eType = nTypeRubriqueDeTypeLangage(eResultat), .eTypeLangage = eResultat};
}

bool CRubOpBin::bEgal(const CRubrique* pclAutre) const
{
    // The base comparison comes first, as the cast relies on it to refuse items of another class.
    return CRubrique::bEgal(pclAutre) && m_eOperation == static_cast<const CRubOpBin*>(pclAutre)->m_eOperation &&
           bMemesOperandes(*pclAutre);
}

void CRubOpBin::Memorise(CInstantane& clInstantane)
{
    clInstantane.Retient(*this);
    MemoriseSousRubriques(clInstantane);
}

CTString CRubOpUn::sGetTexte(const TexteOperande& sOperande) const
{
    if (!m_pclRubrique)
        return {};

    // Two minus signs in a row would start a comment.
    const CTString sTexte = sOperande(*m_pclRubrique);
    // An operand that is a binary operation or begins with a minus is wrapped: -5 becomes -(-5)
    // and a + b becomes -(a + b). The text of a nested unary minus begins with a blank, which
    // already keeps the two signs apart.
    return u" -" +
           sEntreParenthesesSi(m_pclRubrique->nGetType() == eGenreRubrique::OpBin || sTexte.starts_with(u'-'), sTexte);
}

std::optional<stInfoTypeRubrique> CRubOpUn::bGetInfoType(IGlobalAnalyse* piAnalyse, CRequete* pclRequete)
{
    const std::optional<stInfoTypeRubrique> stType = CRubrique::bGetInfoType(piAnalyse, pclRequete);
    // The test is a range over the declared order of eTypeValeur, both ends included, so moving a
    // value of that enumeration changes which operands a minus accepts.
    const bool bSigne =
        stType && stType->eTypeLangage >= eTypeValeur::Entier8 && stType->eTypeLangage <= eTypeValeur::NaturelSysteme;
    return bSigne ? stType : std::nullopt;
}

bool CRubOpUn::bEgal(const CRubrique* pclAutre) const
{
    return CRubrique::bEgal(pclAutre) && m_nCode == static_cast<const CRubOpUn*>(pclAutre)->m_nCode;
}

void CRubOpUn::Memorise(CInstantane& clInstantane)
{
    clInstantane.Retient(*this);
    MemoriseSousRubriques(clInstantane);
}

CTString CRubNConst::sGetTexte(const TexteOperande& /*sOperande*/) const
{
    // SQL has no word for these: an exponent too large for any double reads back as infinite, and a value that is no
    // number is no value.
    if (std::isnan(m_dValeur))
        return u"NULL";
    if (std::isinf(m_dValeur))
        return m_dValeur > 0 ? u"9e999" : u"-9e999";

    // %g keeps six significant digits. 0.1 reads back unchanged and is returned as it is; 1234567
    // becomes 1.23457e+06, which reads back as 1234570, so the longer form below is used.
    const CTString sCourt = os::format(u"%g", m_dValeur);
    if (os::parseDouble(sCourt) == m_dValeur)
        return sCourt;

    std::array<char, 32> tabChiffres{};
    // Without a precision std::to_chars writes the shortest digits that read back to the same
    // double, here 1234567. That takes at most 24 characters, so 32 are enough.
    char* pcFin = std::to_chars(tabChiffres.data(), tabChiffres.data() + tabChiffres.size(), m_dValeur).ptr;
    return os::fromUtf8({tabChiffres.data(), pcFin});
}

std::optional<stInfoTypeRubrique> CRubNConst::bGetInfoType(IGlobalAnalyse* /*piAnalyse*/, CRequete* /*pclRequete*/)
{
    return stTypeReel;
}

bool CRubNConst::bEgal(const CRubrique* pclAutre) const
{
    return CRubrique::bEgal(pclAutre) && m_dValeur == static_cast<const CRubNConst*>(pclAutre)->m_dValeur;
}

void CRubNConst::Memorise(CInstantane& clInstantane)
{
    clInstantane.Retient(*this);
    MemoriseSousRubriques(clInstantane);
}

CTString CRubStrConst::sGetTexte(const TexteOperande& /*sOperande*/) const
{
    return sLitteralSQL(m_sValeur);
}

std::optional<stInfoTypeRubrique> CRubStrConst::bGetInfoType(IGlobalAnalyse* /*piAnalyse*/, CRequete* /*pclRequete*/)
{
    return stTypeTexte;
}

bool CRubStrConst::bEgal(const CRubrique* pclAutre) const
{
    return CRubrique::bEgal(pclAutre) && m_sValeur == static_cast<const CRubStrConst*>(pclAutre)->m_sValeur;
}

void CRubStrConst::Memorise(CInstantane& clInstantane)
{
    clInstantane.Retient(*this);
    MemoriseSousRubriques(clInstantane);
}

CTString CRubOpStr::sGetTexte(const TexteOperande& sOperande) const
{
    const stFonctionChaine* pstFonction = pLigneDuCode(tabFonctionsChaine, m_stAppel.nFonction);
    if (!pstFonction)
        return {};

    // Characters that begin with a blank count as none: LTRIM with a blank is written LTRIM(x),
    // and with 0 it takes the full pattern. INSTR has no short form and keeps its full pattern
    // even without characters.
    const bool bSansCaracteres = m_stAppel.sCaracteres.empty() || m_stAppel.sCaracteres.starts_with(u' ');
    const bool bFormeCourte = bSansCaracteres && !pstFonction->sModeleSansCaracteres.empty();
    // All four values are passed whatever the pattern, which picks those it names. Function 2 with
    // 1 and 3 gives MID(x, 1, 3), and a missing child is written as the literal of an empty text.
    return os::formatMessage(bFormeCourte ? pstFonction->sModeleSansCaracteres : pstFonction->sModele,
                             m_pclRubrique ? sOperande(*m_pclRubrique) : sLitteralSQL({}),
                             sLitteralSQL(m_stAppel.sCaracteres), m_stAppel.nPremier, m_stAppel.nSecond);
}

std::optional<stInfoTypeRubrique> CRubOpStr::bGetInfoType(IGlobalAnalyse* /*piAnalyse*/, CRequete* /*pclRequete*/)
{
    const stFonctionChaine* pstFonction = pLigneDuCode(tabFonctionsChaine, m_stAppel.nFonction);
    // The type depends on the function alone. An unknown code gives a default type inside the
    // optional, not an empty optional as in CRubOpBin.
    return pstFonction ? pstFonction->stType : stInfoTypeRubrique{};
}

bool CRubOpStr::bEgal(const CRubrique* pclAutre) const
{
    return CRubrique::bEgal(pclAutre) && m_stAppel == static_cast<const CRubOpStr*>(pclAutre)->m_stAppel;
}

void CRubOpStr::Memorise(CInstantane& clInstantane)
{
    clInstantane.Retient(*this);
    MemoriseSousRubriques(clInstantane);
}

CRubOpNumerique::CRubOpNumerique(int nFonction, TListe<CRubrique> tabArguments) : m_nFonction(nFonction)
{
    m_tabOperandes = std::move(tabArguments);
    // Cuts surplus arguments and never pads: SIN with two arguments keeps one, ROUND with one
    // keeps one, PI keeps none. An unknown function keeps its whole list.
    if (const stFonctionNumerique* pstFonction = pLigneDuCode(tabFonctionsNumeriques, m_nFonction))
        m_tabOperandes.resize(std::min(m_tabOperandes.size(), pstFonction->nMaxArguments));
}

CTString CRubOpNumerique::sGetTexte(const TexteOperande& sOperande) const
{
    const stFonctionNumerique* pstFonction = pLigneDuCode(tabFonctionsNumeriques, m_nFonction);
    if (!pstFonction)
        return {};

    CTStringArray tabArguments;
    for (const CRubrique* pclArgument : m_tabOperandes)
        tabArguments.push_back(sOperande(*pclArgument));
    // The parentheses are written even without arguments: PI gives PI(), and ROUND with x and 2
    // gives ROUND(x, 2).
    return os::format(u"%s(%s)", pstFonction->sNom, tabArguments.sJoint(u", "));
}

std::optional<stInfoTypeRubrique> CRubOpNumerique::bGetInfoType(IGlobalAnalyse* /*piAnalyse*/, CRequete* /*pclRequete*/)
{
    return stTypeReel;
}

bool CRubOpNumerique::bEgal(const CRubrique* pclAutre) const
{
    return CRubrique::bEgal(pclAutre) && m_nFonction == static_cast<const CRubOpNumerique*>(pclAutre)->m_nFonction &&
           bMemesOperandes(*pclAutre);
}

void CRubOpNumerique::Memorise(CInstantane& clInstantane)
{
    clInstantane.Retient(*this);
    MemoriseSousRubriques(clInstantane);
}
