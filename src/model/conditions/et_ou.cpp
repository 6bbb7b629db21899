/*
 * Reads, tidies and rewrites expressions such as "1 ET (2 OU 3)", in which conditions are cited by
 * number. CNettoieEtOu cuts the text into tokens, blanks included, so that it can renumber or
 * remove a condition and still give back the rest as it was typed. CRetroAnalyseEtOu turns the
 * text into arithmetic, with * for AND and + for OR, lets the SQL analyser parse it, checks the
 * numbers and builds the tree of conditions from the result. The last functions use the tokens to
 * compare a typed expression with a generated one and to shift its numbers.
 */
#include "model/conditions/et_ou.h"

#include "contract/composants_sql.h"
#include "lib/ressources.h"
#include "model/conditions/cond_sel.h"
#include "model/services.h"
#include "textes/modele_messages.h"

#include <limits>

namespace
{
constexpr TextView sBlancs = u" \r\n\t";
constexpr TextView sChiffres = u"0123456789";

struct stMotOperateur
{
    TextView sMot;
    eOperateurNoeud eOp;
};

// None of these words begins with another, so their order does not matter. A new word that is the
// start of another would have to come after it, as the first match is taken.
constexpr stMotOperateur tabMotsOperateurs[] = {
    {u"*", eOperateurNoeud::Et}, {u"ET", eOperateurNoeud::Et}, {u"AND", eOperateurNoeud::Et},
    {u"+", eOperateurNoeud::Ou}, {u"OU", eOperateurNoeud::Ou}, {u"OR", eOperateurNoeud::Ou},
};

// The operator that the text starts with, in any case; null when there is none.
const stMotOperateur* pstOperateurEnTete(TextView sTexte)
{
    for (const stMotOperateur& stMot : tabMotsOperateurs)
    {
        // The comparison looks at the start of the text alone and asks for no blank after the
        // word, so "1ET2" is read like "1 ET 2". A text shorter than the word gives a shorter
        // piece and does not match.
        if (os::equal(sTexte.substr(0, stMot.sMot.size()), stMot.sMot, os::Ignore::Case))
            return &stMot;
    }
    return nullptr;
}

TextView sSuiteEnTete(TextView sTexte, TextView sCaracteres)
{
    return sTexte.substr(0, sTexte.find_first_not_of(sCaracteres));
}

CTString sSansBlancsAuxBords(CTString sTexte)
{
    // For a text made of blanks alone the search finds nothing, and the erasure then takes the
    // whole text.
    sTexte.erase(0, sTexte.find_first_not_of(sBlancs));
    sTexte.SupprimeEspacesFin();
    return sTexte;
}
}  // namespace

// Needs a text that is not empty, as it looks at the first character. A run of blanks or of digits
// makes a single token, so "12" is one number; a character that fits no kind gives nullopt.
std::optional<CNettoieEtOu::stJeton> CNettoieEtOu::stLitJeton(TextView sReste)
{
    if (const TextView sSuite = sSuiteEnTete(sReste, sBlancs); !sSuite.empty())
        return stJeton{eJeton::Blancs, sSuite};
    if (const TextView sSuite = sSuiteEnTete(sReste, sChiffres); !sSuite.empty())
        return stJeton{eJeton::Nombre, sSuite};
    if (sReste[0] == u'(' || sReste[0] == u')')
        return stJeton{sReste[0] == u'(' ? eJeton::Ouvrante : eJeton::Fermante, sReste.substr(0, 1)};
    if (const stMotOperateur* pstMot = pstOperateurEnTete(sReste))
        return stJeton{pstMot->eOp == eOperateurNoeud::Et ? eJeton::Et : eJeton::Ou,
                       sReste.substr(0, pstMot->sMot.size())};
    return std::nullopt;
}

bool CNettoieEtOu::bSetExpression(TextView sExpression)
{
    // The Debut and Fin tokens have no text and so never show in the result. They let the cleaning
    // rules treat the ends of the expression like any neighbour. After a failure the list stops at
    // the last token read, without a Fin, so the answer has to be checked before the tokens are
    // used.
    m_tabJetons = {stJeton{eJeton::Debut}};
    while (!sExpression.empty())
    {
        std::optional<stJeton> stSuivant = stLitJeton(sExpression);
        if (!stSuivant)
            return false;
        // The length must be read before the token is moved into the list. No token is empty, so
        // each turn shortens the text and the loop ends.
        sExpression.remove_prefix(stSuivant->sTexte.size());
        m_tabJetons.push_back(std::move(*stSuivant));
    }
    m_tabJetons.push_back({eJeton::Fin});
    return true;
}

CTString CNettoieEtOu::sGetExpression(int nDecalage) const
{
    CTString sTexte;
    for (const stJeton& stLu : m_tabJetons)
    {
        const bool bDecale = stLu.eGenre == eJeton::Nombre && nDecalage > 0;
        // Only numbers change; operators keep the spelling that was typed. With a shift of 3, "1
        // et (2 ou 3)" becomes "4 et (5 ou 6)". The sum is made on 64 bits so that it cannot
        // overflow an int.
        sTexte +=
            bDecale ? CTString(os::toText(std::int64_t{os::leadingInteger(stLu.sTexte)} + nDecalage)) : stLu.sTexte;
    }
    return sSansBlancsAuxBords(std::move(sTexte));
}

// Unlike sGetExpression, this form is for the analyser, which knows * and + but not the words;
// numbers, parentheses and inner blanks pass through unchanged.
CTString CNettoieEtOu::GetExpressionCalcul() const
{
    CTString sTexte;
    for (const stJeton& stLu : m_tabJetons)
    {
        if (stLu.eGenre == eJeton::Et || stLu.eGenre == eJeton::Ou)
            sTexte += stLu.eGenre == eJeton::Et ? u'*' : u'+';
        else
            sTexte += stLu.sTexte;
    }
    return sSansBlancsAuxBords(std::move(sTexte));
}

void CNettoieEtOu::SupprimeCondition(int nNumero)
{
    const auto nNumeroDe = [](const stJeton& stLu)
    { return stLu.eGenre == eJeton::Nombre ? os::leadingInteger(stLu.sTexte) : -1; };

    // The removal comes before the renumbering: done the other way round, the condition after the
    // removed one would take its number and be erased with it.
    std::erase_if(m_tabJetons,
                  [&](const stJeton& stLu) { return stLu.eGenre == eJeton::Nombre && nNumeroDe(stLu) == nNumero; });
    for (stJeton& stLu : m_tabJetons)
    {
        if (stLu.eGenre != eJeton::Nombre || nNumeroDe(stLu) < nNumero)
            continue;

        // The number keeps its width, so that what the user lined up stays in line.
        const std::size_t nLargeur = stLu.sTexte.size();
        stLu.sTexte = os::toText(nNumeroDe(stLu) - 1);
        // When condition 10 becomes 9, the text "10" becomes "9" and a space. This padding is
        // inside the number's token, not a separate token of blanks.
        stLu.sTexte.resize(nLargeur, u' ');
    }
    Nettoie();
}

// At the first place where the two tokens follow each other, blanks apart.
bool CNettoieEtOu::bAppliqueRegle(eJeton ePremier, eJeton eSecond, bool bRetirePremier, bool bRetireSecond)
{
    for (auto itPremier = m_tabJetons.begin(); itPremier != m_tabJetons.end(); ++itPremier)
    {
        if (itPremier->eGenre != ePremier)
            continue;
        const auto itSecond = std::find_if(itPremier + 1, m_tabJetons.end(),
                                           [](const stJeton& stLu) { return stLu.eGenre != eJeton::Blancs; });
        if (itSecond == m_tabJetons.end() || itSecond->eGenre != eSecond)
            continue;

        // When both tokens go, the blanks between them go too; otherwise a single token is erased.
        // At least one of the two flags must be true, or the range would run backwards. The method
        // returns at once because the erasure invalidates its iterators.
        m_tabJetons.erase(bRetirePremier ? itPremier : itSecond, (bRetireSecond ? itSecond : itPremier) + 1);
        return true;
    }
    return false;
}

void CNettoieEtOu::Nettoie()
{
    using enum eJeton;
    struct stRegle
    {
        eJeton ePremier;
        eJeton eSecond;
        bool bRetirePremier;
        bool bRetireSecond;
    };
    // Where two different operators meet, the AND is dropped and the OR stays, whichever comes
    // first. Debut and Fin are not removed by any rule, so the ends remain available to the
    // following passes.
    static constexpr stRegle tabRegles[] = {
        {Debut, Et, false, true},
        {Debut, Ou, false, true},
        {Et, Fermante, true, false},
        {Ou, Fermante, true, false},
        {Ouvrante, Et, false, true},
        {Ouvrante, Ou, false, true},
        {Et, Fin, true, false},
        {Ou, Fin, true, false},
        {Et, Et, true, false},
        {Ou, Ou, true, false},
        {Et, Ou, true, false},
        {Ou, Et, false, true},
        {Ouvrante, Fermante, true, true},
    };

    // One removal can open the way for another rule, so the passes go on until nothing changes.
    // Removing condition 2 from "1 ET (2)" leaves "1 ET ()", then "1 ET", then "1". Every change
    // removes at least one token, which guarantees the end.
    for (bool bChangee = true; bChangee;)
    {
        bChangee = false;
        for (const stRegle& stUne : tabRegles)
            bChangee |= bAppliqueRegle(stUne.ePremier, stUne.eSecond, stUne.bRetirePremier, stUne.bRetireSecond);
    }
}

std::optional<CTString> CRetroAnalyseEtOu::sFormeCalcul(TextView sExpression)
{
    CTString sCalcul;
    while (!sExpression.empty())
    {
        // Operators are tried first, since neither their letters nor * and + belong to the
        // characters copied below. "1 et (2 OU 3)" gives "1 * (2 + 3)", and the usual priority of
        // * over + makes AND bind tighter than OR.
        if (const stMotOperateur* pstMot = pstOperateurEnTete(sExpression))
        {
            sCalcul += pstMot->eOp == eOperateurNoeud::Et ? u'*' : u'+';
            sExpression.remove_prefix(pstMot->sMot.size());
            continue;
        }

        const TextView sSuite = sSuiteEnTete(sExpression, u"0123456789() \r\n");
        if (sSuite.empty())
        {
            m_sMessage = clFormateMessageRes(eTexte::EtOuCaractereInattendu, sExpression[0]);
            return std::nullopt;
        }
        sCalcul += sSuite;
        sExpression.remove_prefix(sSuite.size());
    }
    return sCalcul;
}

bool CRetroAnalyseEtOu::bLitMembres(TextView sCalcul)
{
    // Stores the message and gives false, so that a refusal can be returned in one expression.
    const auto bRefuse = [this](IdTexte eMessage)
    {
        m_sMessage = sChargeChaine(eMessage);
        return false;
    };

    const ISqlAnalyse* piAnalyseur = piGetAnalyseurSQL();
    if (!piAnalyseur)
        return bRefuse(eTexte::EtOuErreurInterne);
    const auto tabNoeuds = piAnalyseur->listeExpression(sCalcul);
    if (!tabNoeuds)
        return bRefuse(eTexte::EtOuErreurSyntaxe);

    // The nodes are taken with each operator before its two operands. An operator fills one place
    // and opens two, a number fills one, so the count must end at 0. For 1 * (2 + 3), read as * 1
    // + 2 3, it goes 1, 2, 1, 2, 1, 0.
    int nOperandesAttendus = 1;
    for (const ISqlAnalyse::STOPEXPRESSION& stNoeud : *tabNoeuds)
    {
        if (!stNoeud.bPresent)
            continue;

        // Anything but the two operators and a constant that fits in an int is refused. The limit
        // is tested before the conversion, which would otherwise change a number that is too large
        // into another one.
        if (stNoeud.eGenre == eNoeudSQL::Multiplication || stNoeud.eGenre == eNoeudSQL::Addition)
            m_tabMembres.push_back(
                {stNoeud.eGenre == eNoeudSQL::Addition ? eOperateurNoeud::Ou : eOperateurNoeud::Et, 0});
        else if (stNoeud.eGenre == eNoeudSQL::Constante && stNoeud.nValeur &&
                 *stNoeud.nValeur <= std::numeric_limits<int>::max())
            m_tabMembres.push_back({eOperateurNoeud::Feuille, static_cast<int>(*stNoeud.nValeur)});
        else
            return bRefuse(eTexte::EtOuMembreInvalide);
        nOperandesAttendus += m_tabMembres.back().eOp == eOperateurNoeud::Feuille ? -1 : 1;
    }
    return nOperandesAttendus == 0 || bRefuse(eTexte::EtOuErreurSyntaxe);
}

bool CRetroAnalyseEtOu::bVerifieNumeros(int nNbConditions)
{
    // One place more than there are conditions, because the numbers start at 1 and index the table
    // directly; place 0 is not used.
    std::vector<bool> tabVus(std::max(nNbConditions, 0) + 1);
    for (const int nNumero : CollecteNumerosConditions(false, nNbConditions))
    {
        const bool bConnu = nNumero >= 1 && nNumero <= nNbConditions;
        // The range is tested first: an unknown number must not be used as an index. A number
        // cited twice is refused too, as the same condition would otherwise be put in two places
        // of the tree.
        if (!bConnu || tabVus[nNumero])
        {
            m_sMessage = clFormateMessageRes(bConnu ? eTexte::EtOuNumeroRepete : eTexte::EtOuNumeroInconnu, nNumero);
            return false;
        }
        tabVus[nNumero] = true;
    }
    return true;
}

bool CRetroAnalyseEtOu::bAnalyseTexte(TextView sExpression, int nNbConditions, bool bToutes)
{
    // The members are appended as they are read, so those of an earlier analysis must go first.
    // The three steps then depend on each other and stop at the first failure, which has set the
    // message.
    m_sMessage.clear();
    m_tabMembres.clear();
    const std::optional<CTString> sCalcul = sFormeCalcul(sExpression);
    if (!sCalcul || !bLitMembres(*sCalcul) || !bVerifieNumeros(nNbConditions))
        return false;
    // If all conditions are required and some are missing, the answer is false but the message
    // stays empty. The members are kept, so the missing numbers can still be obtained from
    // CollecteNumerosConditions.
    return !bToutes || CollecteNumerosConditions(true, nNbConditions).empty();
}

TRef<CNoeudCondition> CRetroAnalyseEtOu::pclAnalyse(TextView sExpression, const IAccesConditionFeuille& clFeuilles,
                                                    eTypeCondition eType)
{
    std::size_t nProchain = 0;
    return bAnalyseTexte(sExpression, clFeuilles.nGetNbFeuille(eType)) ? pclConstruit(nProchain, clFeuilles, eType)
                                                                       : nullptr;
}

// Rebuilds the tree by recursion, nProchain being the reading position shared by all the calls.
// There is no test for the end of the members: the count made by bLitMembres must have succeeded
// beforehand.
TRef<CNoeudCondition> CRetroAnalyseEtOu::pclConstruit(std::size_t& nProchain, const IAccesConditionFeuille& clFeuilles,
                                                      eTypeCondition eType) const
{
    const stMembre& stLu = m_tabMembres[nProchain++];
    // The expression counts conditions from 1, the access to the leaves from 0.
    if (stLu.eOp == eOperateurNoeud::Feuille)
        return TRef(clFeuilles.pclGetFeuille(stLu.nNumero - 1, eType));

    const TRef<CNoeudConditionOp> pclNoeud = clCree<CNoeudConditionOp>(stLu.eOp);
    // The two calls must remain separate statements in this order: each moves nProchain past its
    // operand, and the left one comes first in the members.
    pclNoeud->AjouteFils(pclConstruit(nProchain, clFeuilles, eType));
    pclNoeud->AjouteFils(pclConstruit(nProchain, clFeuilles, eType));
    return pclNoeud;
}

// The numbers cited come in reading order, with any repetition, which bVerifieNumeros needs to
// detect duplicates. The missing ones come in increasing order.
CTTableau<int> CRetroAnalyseEtOu::CollecteNumerosConditions(bool bManquants, int nNbConditions) const
{
    CTTableau<int> tabCites;
    for (const stMembre& stLu : m_tabMembres)
    {
        if (stLu.eOp == eOperateurNoeud::Feuille)
            tabCites.push_back(stLu.nNumero);
    }
    if (!bManquants)
        return tabCites;

    CTTableau<int> tabManquants;
    for (int nNumero = 1; nNumero <= nNbConditions; ++nNumero)
    {
        if (!tabCites.contains(nNumero))
            tabManquants.push_back(nNumero);
    }
    return tabManquants;
}

// Keeps the user's own wording as long as it still means the same as the tree; the generated
// expression replaces it otherwise.
CTString sExpressionEtOuAJour(TextView sTapee, TextView sGeneree)
{
    CNettoieEtOu clTapee;
    CNettoieEtOu clGeneree;
    const ISqlAnalyse* piAnalyseur = piGetAnalyseurSQL();
    // Any doubt goes to the generated text: an empty expression, no analyser, or a text that
    // cannot be cut into tokens. Both token lists must have been read successfully before the
    // comparison below uses them.
    if (sTapee == sGeneree || sTapee.empty() || sGeneree.empty() || !piAnalyseur || !clTapee.bSetExpression(sTapee) ||
        !clGeneree.bSetExpression(sGeneree))
        return sGeneree;
    return piAnalyseur->expressionsEquivalentes(clTapee.GetExpressionCalcul(), clGeneree.GetExpressionCalcul())
               ? sTapee
               : sGeneree;
}

// A text that cannot be read, or a shift of zero, comes back exactly as given, outer blanks
// included.
CTString sDecaleExpressionEtOu(TextView sExpression, int nDecalage)
{
    CNettoieEtOu clExpression;
    return nDecalage != 0 && clExpression.bSetExpression(sExpression) ? clExpression.sGetExpression(nDecalage)
                                                                      : CTString(sExpression);
}
