/*
 * Turns a typed SQL expression into a template with numbered marks plus lists of operands and
 * parameters, and back into text. Analyse writes the current SQL, has it parsed, then replaces
 * each reference it can bind with a mark and stores the result through Definit. GetSQL and
 * GetNomAffiche go the other way, filling the marks with SQL or with display names. A type other
 * than the default one means that the analysis is done, and the type queries run it first when it
 * is not.
 */
#include "model/rubriques/rub_calcule.h"

#include "contract/composants_sql.h"
#include "model/global_analyse.h"
#include "model/instantane.h"
#include "model/requete.h"
#include "model/services.h"
#include "model/sql/litteraux.h"

namespace
{
constexpr char16_t cMarqueOperande = u'%';
constexpr char16_t cMarqueParametre = u'$';

// The language type of an expression that has none yet.
constexpr auto eTypeLangageInconnu = static_cast<eTypeValeur>(52);

// Rewrites each mark that digits follow as sRemplace(mark, digits) says: in one pass, so that nothing inserted is
// read again, and outside literals, quoted names and comments.
template <class Remplacement>
CTString sRemplaceMarques(TextView sExpression, Remplacement sRemplace)
{
    // "%12+$1" is cut into "%12", "+" and "$1". A mark without digits is a piece of one character
    // and is copied as it stands, as is a mark for which sRemplace returns nothing.
    CTString sResultat;
    for (std::size_t nDebut = 0; nDebut < sExpression.size();)
    {
        const char16_t cPremier = sExpression[nDebut];
        const bool bMarque = cPremier == cMarqueOperande || cPremier == cMarqueParametre;
        // The search for the end of the digits finds nothing when they close the text, hence the
        // min. The max makes the loop move on by at least one character where no opaque zone
        // starts.
        const std::size_t nFin =
            bMarque ? std::min(sExpression.find_first_not_of(u"0123456789", nDebut + 1), sExpression.size())
                    : std::max(nFinZoneOpaque(sExpression, nDebut), nDebut + 1);

        const TextView sMorceau = sExpression.substr(nDebut, nFin - nDebut);
        const std::optional<CTString> sNouveau =
            bMarque && sMorceau.size() > 1 ? sRemplace(cPremier, sMorceau.substr(1)) : std::nullopt;
        sResultat += sNouveau ? TextView(*sNouveau) : sMorceau;
        nDebut = nFin;
    }
    return sResultat;
}

template <class TexteOperande, class TexteParametre>
CTString sDeveloppe(const CRubCalculeEx& clCalcul, TexteOperande sOperande, TexteParametre sParametre)
{
    const auto sTexteDe = [&](char16_t cMarque, TextView sNumero) -> std::optional<CTString>
    {
        // Marks count from 1 and the lists from 0: "%1" reads operand 0. A number with nothing
        // behind it returns no text, so the mark stays in the expression.
        const int nIndice = os::leadingInteger(sNumero) - 1;
        if (cMarque == cMarqueOperande && clCalcul.pclGetOperande(nIndice))
            return sOperande(*clCalcul.pclGetOperande(nIndice));
        if (cMarque == cMarqueParametre && clCalcul.tabGetParametres().bIndiceValide(nIndice))
            return sParametre(*clCalcul.tabGetParametres()[nIndice]);
        return std::nullopt;
    };
    return sRemplaceMarques(clCalcul.sGetExpression(), sTexteDe);
}

// "Quantite %2" is a remainder: a blank keeps it from reading as the second operand.
std::optional<CTString> sEspaceModulo(char16_t cMarque, TextView sNombre)
{
    if (cMarque != cMarqueOperande)
        return std::nullopt;
    return u"% " + CTString(sNombre);
}

// The query's own files come first: only a name that none of them has is looked for in the rest of the analysis.
stAnalyseExpression stAnalyseDans(const ISqlAnalyse& iAnalyseur, TextView sTexte, IGlobalAnalyse& iAnalyse,
                                  const CRequete* pclRequete)
{
    // Without a query there are no source files to prefer, so one pass over the analysis is
    // enough.
    if (!pclRequete)
        return iAnalyseur.analyseExpression(sTexte, iAnalyse);

    stAnalyseExpression stResultat =
        iAnalyseur.analyseExpression(sTexte, iAnalyse, pclRequete->CollecteContexteExpression());
    // This replaces the whole first result: when both passes fail, the error kept is that of the
    // second.
    if (!stResultat.pclExpression)
        stResultat = iAnalyseur.analyseExpression(sTexte, iAnalyse, pclRequete->CollecteContexteExpression(&iAnalyse));
    return stResultat;
}

// Null for a name that is no item of a file.
TRef<CRubrique> pclOperandeDe(const stColonneSQL& stColonne, CRequete* pclRequete)
{
    // A name that is the alias of a result column is bound to the very item behind that column.
    // When that is not a plain file item, the cast gives null and the name stays as text in the
    // expression.
    if (const CRubAlias* pclResultat = pclRequete && !stColonne.sAlias.empty()
                                           ? pclRequete->pclChercheRubriqueResultat(stColonne.sAlias)
                                           : nullptr)
        return TRef(dynamic_cast<CRubAnalyse*>(pclResultat->pclGetRubrique()));
    if (stColonne.sFichier.empty() || stColonne.sRubrique.empty())
        return nullptr;

    // The qualifier counts as an alias only when it differs from the file: "V.Prix" on Ventes
    // gives the alias V, "Ventes.Prix" gives none.
    const TextView sAlias =
        bMemeNom(stColonne.sQualificatif, stColonne.sFichier) ? TextView() : stColonne.sQualificatif;
    const TRef<CFicSrc> pclFichier = pclRequete ? TRef(pclRequete->pclAjouteFichierSource(stColonne.sFichier, sAlias))
                                                : pclCreeFicSrc(stColonne.sFichier, sAlias);
    // The index goes back into the name in the form that CRubAnalyse splits off when it writes
    // SQL: item "Prix" with index 3 becomes "Prix[3]".
    const CTString sIndice = stColonne.nIndice > 0 ? os::format(u"[%d]", stColonne.nIndice) : CTString();
    return pclCreeRubAnalyse(pclFichier, Text(stColonne.sRubrique) + sIndice);
}

// Just past the reference, its array index included.
std::size_t nFinReference(const stNoeudSQL& stReference, TextView sTexte)
{
    // nFin is the last character of the reference, hence the + 1. For an indexed column the text
    // is searched from there for the closing bracket: in "Prix[2]+1" with a range of 0 to 3, the
    // bracket is at 6 and the result is 7.
    const auto nFin = static_cast<std::size_t>(stReference.stEtendue.nFin) + 1;
    const bool bIndicee = stReference.eGenre == eNoeudSQL::Colonne && stReference.stColonne.nIndice > 0;
    return bIndicee ? sTexte.find(u']', nFin) + 1 : nFin;
}

// "Prix*Quantite+Prix" becomes "%1*%2+%3" when all three names are bound: a repeated name gets an
// operand of its own each time.
stDefinitionCalcul stLieReferences(const stExpressionSQL& stExpression, CRequete* pclRequete)
{
    const TextView sTexte = stExpression.sTexte;
    const eQBTYPES eType = stExpression.stRacine.eType;
    // A parsed expression of unknown type is treated as MemoTexte.
    stDefinitionCalcul stDefinition{eType == eQBTYPES::Inconnu ? eQBTYPES::MemoTexte : eType};

    // Start of the text not copied yet. The references must come in the order of the text, since
    // each mark first copies what lies between the previous reference and its own.
    std::size_t nRecopie = 0;
    const auto PoseMarque = [&](const stNoeudSQL& stReference, char16_t cMarque, int nNumero)
    {
        stDefinition.sExpression += sTexte.substr(nRecopie, stReference.stEtendue.nDebut - nRecopie);
        stDefinition.sExpression += cMarque + os::toText(nNumero);
        nRecopie = nFinReference(stReference, sTexte);
    };

    for (const stNoeudSQL& stReference : stExpression.tabReferences)
    {
        if (stReference.eGenre == eNoeudSQL::Parametre)
        {
            // The object is added before the mark is written, because the new size of the list is
            // the mark's number.
            stDefinition.tabParametres.push_back(clCree<CParam>(stReference.sValeur));
            PoseMarque(stReference, cMarqueParametre, std::ssize(stDefinition.tabParametres));
        }
        else if (TRef<CRubrique> pclOperande = pclOperandeDe(stReference.stColonne, pclRequete))
        {
            stDefinition.tabOperandes.push_back(std::move(pclOperande));
            PoseMarque(stReference, cMarqueOperande, std::ssize(stDefinition.tabOperandes));
        }
    }
    // Copies what follows the last bound reference, or the whole text when none was bound.
    stDefinition.sExpression += sTexte.substr(nRecopie);
    return stDefinition;
}
}  // namespace

CRubCalculeEx::CRubCalculeEx(TextView sNom, const stDefinitionCalcul& stDefinition, const stDetailResultat& stDetail)
    : m_sNom(sNom), m_stDetail(stDetail)
{
    Definit(stDefinition);
}

stDefinitionCalcul CRubCalculeEx::GetDefinition() const
{
    return {m_eType, m_sExpression, m_tabOperandes, m_tabParametres};
}

void CRubCalculeEx::Definit(const stDefinitionCalcul& stDefinition)
{
    // A definition without a type makes the item unanalysed again, so that the next type query
    // analyses it. The operands and parameters are replaced even when the expression is kept; its
    // marks must suit the new lists.
    m_eType = stDefinition.eType;
    if (!stDefinition.sExpression.empty())
        m_sExpression = stDefinition.sExpression;
    m_tabOperandes = stDefinition.tabOperandes;
    m_tabParametres = stDefinition.tabParametres;
}

void CRubCalculeEx::Analyse(IGlobalAnalyse* piAnalyse, CRequete* pclRequete)
{
    if (bEstAnalysee())
        return;

    // Results of an earlier attempt are dropped before the early return below, which therefore
    // leaves neither type nor error.
    m_stDetail = {};
    m_sErreur.clear();
    const ISqlAnalyse* piAnalyseur = piGetAnalyseurSQL();
    if (!piAnalyseur || !piAnalyse)
        return;

    CContexteGenerationSQL clContexte;
    // GetSQL has to come first: it fills the bound marks, so a "%2" still there is a remainder. In
    // "Prix %1" the blank leads to "%1 % 1" once Prix is bound, and the second "%" is not taken
    // for an operand.
    const CTString sTexte = sRemplaceMarques(GetSQL(clContexte), sEspaceModulo);
    const stAnalyseExpression stResultat = stAnalyseDans(*piAnalyseur, sTexte, *piAnalyse, pclRequete);
    if (!stResultat.pclExpression)
    {
        // An error that lies outside the expression would only puzzle the user.
        const int nPosition = stResultat.stErreur.stEtendue.nDebut;
        // Otherwise the item stays unanalysed with an empty error text, which callers must expect.
        if (nPosition >= 0 && nPosition < std::ssize(sTexte))
            m_sErreur = stResultat.stErreur.sTexte;
        return;
    }

    const stExpressionSQL& stExpression = *stResultat.pclExpression;
    // Source files are added to the query only here, after a successful parse.
    Definit(stLieReferences(stExpression, pclRequete));
    m_stDetail.dwAttribut = stExpression.nAttribut;
    // Other types keep the zeros set at the start.
    if (m_eType == eQBTYPES::Decimal)
    {
        m_stDetail.nChiffres = stExpression.nChiffres;
        m_stDetail.nDecimales = stExpression.nDecimales;
    }
}

eQBTYPES CRubCalculeEx::nGetTypeResultat(IGlobalAnalyse* piAnalyse, CRequete* pclRequete)
{
    Analyse(piAnalyse, pclRequete);
    return m_eType;
}

int CRubCalculeEx::nChiffresResultat(IGlobalAnalyse* piAnalyse, CRequete* pclRequete)
{
    // The type has to be asked for first, as that call may run the analysis that fills the detail.
    return nGetTypeResultat(piAnalyse, pclRequete) == eQBTYPES::Decimal ? m_stDetail.nChiffres : 0;
}

int CRubCalculeEx::nDecimalesResultat(IGlobalAnalyse* piAnalyse, CRequete* pclRequete)
{
    return nGetTypeResultat(piAnalyse, pclRequete) == eQBTYPES::Decimal ? m_stDetail.nDecimales : 0;
}

CTString CRubCalculeEx::GetSQL(CContexteGenerationSQL& clContexte) const
{
    // One generic lambda serves both lists, since operands and parameters each write their own
    // SQL.
    const auto sSQLDe = [&](const auto& clObjet) { return clObjet.GetSQL(clContexte); };
    return sFermeCommentaire(sDeveloppe(*this, sSQLDe, sSQLDe));
}

CTString CRubCalculeEx::GetNomAffiche(IGlobalAnalyse* piAnalyse, int nLangue) const
{
    // Parameters are shown in braces: "%1*$1" with Ventes.Prix and a parameter whose text is Taux
    // gives "Ventes.Prix*{Taux}".
    return sDeveloppe(
        *this, [&](const CRubrique& clOperande) { return clOperande.GetNomAffiche(piAnalyse, nLangue); },
        [](const CParam& clParametre) { return CTString(u'{' + clParametre.GetTexte() + u'}'); });
}

CTString CRubCalculeEx::GetLibelle(IGlobalAnalyse* /*piAnalyse*/) const
{
    return m_sNom;
}

std::optional<stInfoTypeRubrique> CRubCalculeEx::bGetInfoType(IGlobalAnalyse* piAnalyse, CRequete* pclRequete)
{
    Analyse(piAnalyse, pclRequete);
    // A result is returned even when the analysis failed; the language type then tells that the
    // type is not known.
    return stInfoTypeRubrique{
        .eType = m_eType, .eTypeLangage = bEstAnalysee() ? eTypeLangageDeTypeRubrique(m_eType) : eTypeLangageInconnu};
}

TRef<CRubrique> CRubCalculeEx::pclDuplique() const
{
    return clCree<CRubCalculeEx>(*this);
}

bool CRubCalculeEx::bEgal(const CRubrique* pclAutre) const
{
    return CRubrique::bEgal(pclAutre) && bMemeSQL(*pclAutre);
}

bool CRubCalculeEx::bRemplaceParametre(const CParam* pclAncien, CParam* pclNouveau)
{
    // Looked up before the loop, which overwrites the entries it matches. The loop does not stop
    // at the first one, as the same parameter may stand in several places.
    const bool bTrouve = m_tabParametres.nGetIndice(pclAncien) >= 0;
    for (TRef<CParam>& pclParametre : m_tabParametres)
    {
        if (pclParametre == pclAncien)
            pclParametre = TRef(pclNouveau);
    }
    return bTrouve;
}

void CRubCalculeEx::Memorise(CInstantane& clInstantane)
{
    clInstantane.Retient(*this);
    MemoriseSousRubriques(clInstantane);
    // The parameters are held by this class, so they are followed here besides the sub-items.
    clInstantane.Suit(m_tabParametres);
}

CTTableauPtr<CParam> CRubCalculeEx::tabParametresPropres() const
{
    return CTTableauPtr<CParam>(m_tabParametres.begin(), m_tabParametres.end());
}

TRef<CRubCalculeEx> pclCreeRubCalculeEx(CRequete& clRequete, TextView sExpression, TextView sNom, CTString* psErreur)
{
    const TRef<CRubCalculeEx> pclCalcul = clCree<CRubCalculeEx>(sNom, sExpression);
    pclCalcul->Analyse(piGetAnalyseRequete(&clRequete), &clRequete);
    if (pclCalcul->bEstAnalysee())
        return pclCalcul;

    // *psErreur is left alone on success, and may be set to an empty text on failure.
    if (psErreur)
        *psErreur = pclCalcul->sGetErreur();
    return nullptr;
}
