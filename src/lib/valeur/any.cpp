/*
 * Holds one value of a runtime type: the type, a word of flags and a variant whose alternative
 * depends on the type's family. clValeurInitiale fixes that pairing; Remplace checks it, stores
 * type and contents together and clears the flags. nSetTexte, nSetBrut and nAjoute instead write
 * new contents under the present type. A conversion leaves through clVersRuntime, is done by the
 * runtime and comes back through nDepuisRuntime into a new value, which replaces the old one only
 * on success.
 */
#include "lib/valeur/any.h"

#include "lib/valeur/monetaire.h"
#include "lib/valeur/runtime.h"
#include "lib/valeur/types_valeur.h"

#include <bit>
#include <cassert>
#include <cmath>
#include <limits>

namespace
{

using eFamille = eFamilleValeur;
using EntierLarge = stMonetaire::Entier;

// A new time value starts as nine zeros, not as an empty text, in both the byte and the UTF-16
// type.
constexpr std::string_view sHeureInitiale = "000000000";

// Up to the first NUL, and no longer than the type allows.
template <class Vue>
auto sAjuste(Vue sTexte, const stDescriptionType& stType)
{
    // Without a NUL, find gives npos and substr keeps the whole text.
    sTexte = sTexte.substr(0, sTexte.find(typename Vue::value_type()));
    // A size of 0 means no limit. Otherwise it counts units of the view: bytes for one kind of
    // text, UTF-16 units for the other.
    return std::basic_string(stType.nTaille == 0 ? sTexte : sTexte.substr(0, stType.nTaille));
}

// Little-endian, in two's complement; missing bytes are zero.
EntierLarge nLitEntier(ByteView tabOctets, std::size_t nTaille)
{
    // Built from the highest byte down, and only that byte is read as signed. FE FF in two bytes
    // gives -1, then -1 * 256 + 254 = -2. FF alone, read as two bytes, has a missing top byte of 0
    // and gives 255.
    EntierLarge nValeur = 0;
    for (std::size_t i = nTaille; i-- > 0;)
    {
        const std::uint8_t nOctet = i < tabOctets.size() ? tabOctets[i] : 0;
        nValeur = nValeur * 256 + (i == nTaille - 1 ? static_cast<std::int8_t>(nOctet) : nOctet);
    }
    return nValeur;
}

// The reverse of nLitEntier, lowest byte first: -2 in two bytes is FE FF.
Bytes tabOctetsDe(EntierLarge nValeur, std::size_t nTaille)
{
    Bytes tabOctets(nTaille);
    for (std::size_t i = 0; i < nTaille; ++i)
        tabOctets[i] = static_cast<std::uint8_t>(nValeur >> (8 * i));
    return tabOctets;
}

// The added zeros serve as the terminator of a text: one byte for byte texts, two for UTF-16.
Bytes tabCopie(ByteView tabOctets, std::size_t nZerosEnPlus = 0)
{
    Bytes tabResultat(tabOctets.begin(), tabOctets.end());
    tabResultat.resize(tabResultat.size() + nZerosEnPlus);
    return tabResultat;
}

// By default a sum overflows when truncating it to the type changes it. NaturelSysteme is measured
// against the signed 32-bit range, and Entier64 never reports an overflow.
bool bDeborde(const stDescriptionType& stType, std::int64_t nExacte)
{
    switch (stType.eType)
    {
    case eTypeValeur::Entier64:
        return false;
    case eTypeValeur::Naturel64:
        return nExacte < 0;
    case eTypeValeur::NaturelSysteme:
        return nExacte != static_cast<std::int32_t>(nExacte);
    default:
        return nExacte != stType.nTronque(nExacte);
    }
}

}  // namespace

// The decimal is made by the allocator just stored, so that member has to be initialised first.
// Without an allocator there is no decimal, and bAffecte then answers false.
CDecimalRV::CDecimalRV()
    : m_piAllocateur(piGetAllocateurDecimaux()), m_piDecimal(m_piAllocateur ? m_piAllocateur->cree() : nullptr)
{
}

// Each copy gets a decimal of its own and then takes over the bytes, so two values never release
// the same one.
CDecimalRV::CDecimalRV(const CDecimalRV& clAutre) : CDecimalRV()
{
    *this = clAutre;
}

CDecimalRV& CDecimalRV::operator=(const CDecimalRV& clAutre)
{
    bAffecte(clAutre.tabGetOctets());
    return *this;
}

CDecimalRV::~CDecimalRV()
{
    if (m_piDecimal)
        m_piAllocateur->libere(m_piDecimal);
}

// False means that there is no decimal to write to; nDepuisRuntime reports it as SansMemoire.
bool CDecimalRV::bAffecte(const IDecimalRV::Octets& tabOctets)
{
    if (m_piDecimal)
        m_piDecimal->affecte(tabOctets);
    return m_piDecimal != nullptr;
}

const stDescriptionType& CAny::stGetDescription() const
{
    return stGetDescriptionType(m_eType);
}

// This switch decides which alternative of the variant stands for a family. Remplace compares
// against it and the getters read that same alternative, so a change here must be followed in all
// of them.
CAny::Contenu CAny::clValeurInitiale(const stDescriptionType& stType)
{
    switch (stType.eFamille)
    {
    case eFamille::Entier:
    case eFamille::Naturel:
        return std::int64_t{0};
    case eFamille::Reel:
        return 0.0;
    case eFamille::Monetaire:
        return stMonetaire();
    case eFamille::Decimal:
        return CDecimalRV();
    case eFamille::TexteA:
        return std::string(stType.eType == eTypeValeur::HeureA ? sHeureInitiale : "");
    case eFamille::TexteW:
        return os::fromUtf8(stType.eType == eTypeValeur::HeureW ? sHeureInitiale : "");
    case eFamille::ChaineA:
    // Three families share the runtime's string buffer; only the type tells whether it holds bytes
    // of text, UTF-16 or plain data.
    case eFamille::ChaineW:
    case eFamille::Binaire:
        return CChaineRV();
    case eFamille::Bloc:
        return ByteView();
    case eFamille::Objet:
        return TRef<CTQUnknown>();
    case eFamille::ObjetRuntime:
        return TRef<IInterfaceAddRefRelease>();
    case eFamille::Tableau:
        return std::vector<CAny>();
    case eFamille::Vide:
        break;
    }
    return {};
}

void CAny::Remplace(eTypeValeur eType, Contenu contenu)
{
    const stDescriptionType& stType = stGetDescriptionType(eType);
    // Compares the alternatives only, so it cannot tell ChaineA from Binaire, which are both a
    // CChaineRV.
    assert(contenu.index() == clValeurInitiale(stType).index() && "the type is not of the setter's family");
    m_eType = stType.eType;
    // A new value starts without flags; nConvertit has to put them back afterwards.
    m_wIndicateurs = 0;
    m_contenu = std::move(contenu);
}

void CAny::SetType(eTypeValeur eType)
{
    // Asking for the present type again keeps the value when no flag is set. With a flag set, the
    // value goes back to its initial state.
    if (eType != m_eType || m_wIndicateurs != 0)
        Remplace(eType, clValeurInitiale(stGetDescriptionType(eType)));
}

void CAny::SetEntier(std::int64_t nValeur, eTypeValeur eType)
{
    // Truncated before it is stored. Signed and unsigned types alike are held as a std::int64_t.
    Remplace(eType, stGetDescriptionType(eType).nTronque(nValeur));
}

void CAny::SetReel(double dValeur, eTypeValeur eType)
{
    // A Reel32 is rounded to float at once, though held as a double: 0.1 becomes about
    // 0.10000000149.
    Remplace(eType, eType == eTypeValeur::Reel32 ? double{static_cast<float>(dValeur)} : dValeur);
}

void CAny::SetMonetaire(stMonetaire stMontant)
{
    Remplace(eTypeValeur::Monetaire, stMontant);
}

eResultatRV CAny::SetChaine(TextView sTexte, eTypeValeur eType)
{
    // Filled apart, so a text that is refused leaves this value with its old type and contents.
    CAny clNouvelle;
    clNouvelle.SetType(eType);
    const eResultatRV eResultat = clNouvelle.nSetTexte(sTexte);
    if (!bEstEchec(eResultat))
        *this = std::move(clNouvelle);
    return eResultat;
}

void CAny::SetBufferRV(CChaineRV clBuffer, eTypeValeur eType)
{
    Remplace(eType, std::move(clBuffer));
}

void CAny::SetObjet(TRef<CTQUnknown> pclObjet, eTypeValeur eType)
{
    Remplace(eType, std::move(pclObjet));
}

void CAny::SetObjetRuntime(TRef<IInterfaceAddRefRelease> piObjet, eTypeValeur eType)
{
    Remplace(eType, std::move(piObjet));
}

void CAny::SetTableau(std::vector<CAny> tabElements)
{
    Remplace(eTypeValeur::Tableau, std::move(tabElements));
}

unsigned CAny::nCodePageEffectif(unsigned nCodePage) const
{
    const IServiceChaines* piService = stGetServicesRuntime().piChaines;
    if (nCodePage != 0)
        return nCodePage;
    // A code page given by the caller wins. Otherwise ChaineW follows the runtime's string
    // service, when there is one, and the other types use 1252.
    return m_eType == eTypeValeur::ChaineW && piService ? piService->codePage() : os::codePage1252;
}

eResultatRV CAny::nSetTexte(TextView sTexte, unsigned nCodePage)
{
    // Each overload stores the texts of its own width and converts only for the other width, so
    // the two cannot call each other endlessly. The type and the flags stay as they are.
    switch (stGetDescription().eFamille)
    {
    case eFamille::TexteW:
        m_contenu = sAjuste(sTexte, stGetDescription());
        return eResultatRV::Succes;
    case eFamille::ChaineW:
        return std::get<CChaineRV>(m_contenu).nAffecte(sTexte);
    case eFamille::TexteA:
    case eFamille::ChaineA:
        return nSetTexte(os::toCodePage(sTexte, nCodePageEffectif(nCodePage)));
    default:
        return eResultatRV::NonConvertible;
    }
}

eResultatRV CAny::nSetTexte(std::string_view sOctets, unsigned nCodePage)
{
    switch (stGetDescription().eFamille)
    {
    case eFamille::TexteA:
        m_contenu = sAjuste(sOctets, stGetDescription());
        return eResultatRV::Succes;
    // Binaire takes bytes as they come, whereas the UTF-16 overload refuses it: no code page would
    // be right for plain data.
    case eFamille::ChaineA:
    case eFamille::Binaire:
        return std::get<CChaineRV>(m_contenu).nAffecteOctets(os::asBytes(sOctets));
    case eFamille::ChaineW:
        return std::get<CChaineRV>(m_contenu).nAffecteMultiOctet(sOctets, nCodePageEffectif(nCodePage));
    case eFamille::TexteW:
        return nSetTexte(os::fromCodePage(sOctets, nCodePageEffectif(nCodePage)));
    default:
        return eResultatRV::NonConvertible;
    }
}

eResultatRV CAny::nSetBrut(ByteView tabOctets)
{
    const stDescriptionType& stType = stGetDescription();
    switch (stType.eFamille)
    {
    case eFamille::Entier:
    case eFamille::Naturel:
        // The top byte is read as signed even for a Naturel: a single FF arrives as -1, and
        // nTronque then fits it to the type.
        m_contenu = stType.nTronque(static_cast<std::int64_t>(nLitEntier(tabOctets, stType.nTaille)));
        return eResultatRV::Succes;
    case eFamille::Reel:
    {
        // The bytes are the bit pattern of the number, not its value: 00 00 80 3F is 0x3F800000,
        // which is 1.0 in a Reel32. The casts drop the sign that nLitEntier extended.
        const EntierLarge nBits = nLitEntier(tabOctets, stType.nTaille);
        m_contenu = m_eType == eTypeValeur::Reel32 ? double{std::bit_cast<float>(static_cast<std::uint32_t>(nBits))}
                                                   : std::bit_cast<double>(static_cast<std::uint64_t>(nBits));
        return eResultatRV::Succes;
    }
    case eFamille::Monetaire:
        m_contenu = stMonetaire{nLitEntier(tabOctets, stType.nTaille)};
        return eResultatRV::Succes;
    case eFamille::Decimal:
    {
        // Starts at zero, so a short input is padded with zeros; a longer one is cut.
        IDecimalRV::Octets tabDecimal{};
        std::copy_n(tabOctets.begin(), std::min(tabOctets.size(), tabDecimal.size()), tabDecimal.begin());
        return nDepuisRuntime(tabDecimal);
    }
    case eFamille::TexteW:
    case eFamille::ChaineW:
        return nSetTexte(os::fromUtf16Bytes(tabOctets));
    case eFamille::Bloc:
        // Only the view is kept, not the bytes: the caller's memory must outlive this value and
        // its copies.
        m_contenu = tabOctets;
        return eResultatRV::Succes;
    default:
        // Serves the byte texts and Binaire. The families that hold no text get NonConvertible
        // from nSetTexte.
        return nSetTexte(os::asChars(tabOctets));
    }
}

std::optional<int> CAny::nGetEntier32() const
{
    const stDescriptionType& stType = stGetDescription();
    // Naturel32 has the size of an int but not its range: 3000000000 would not fit. A value with
    // flags is refused too, whatever it holds.
    if (m_wIndicateurs != 0 || !stType.bEstEntier() || stType.nTaille > sizeof(int) ||
        m_eType == eTypeValeur::Naturel32)
        return std::nullopt;
    return static_cast<int>(*nGetEntier());
}

std::optional<std::int64_t> CAny::nGetEntier() const
{
    return clGetSi<std::int64_t>();
}

std::optional<double> CAny::dGetReel() const
{
    return clGetSi<double>();
}

std::optional<stMonetaire> CAny::stGetMonetaire() const
{
    return clGetSi<stMonetaire>();
}

std::optional<CTString> CAny::sGetTexte() const
{
    switch (stGetDescription().eFamille)
    {
    case eFamille::TexteW:
        return std::get<Text>(m_contenu);
    case eFamille::ChaineW:
        return std::get<CChaineRV>(m_contenu).sGetTexte();
    case eFamille::TexteA:
        return CTString(std::get<std::string>(m_contenu));
    case eFamille::ChaineA:
        return CTString(os::asChars(std::get<CChaineRV>(m_contenu).tabGetOctets()));
    // Binaire has no text, although it shares its buffer type with ChaineA.
    default:
        return std::nullopt;
    }
}

CTQUnknown* CAny::pclGetObjet() const
{
    // Null stands both for a value of another family and for an empty reference. The pointer is
    // borrowed: the value keeps its own reference.
    const auto* ppclObjet = std::get_if<TRef<CTQUnknown>>(&m_contenu);
    return ppclObjet ? ppclObjet->get() : nullptr;
}

IInterfaceAddRefRelease* CAny::piGetObjetRuntime() const
{
    const auto* ppiObjet = std::get_if<TRef<IInterfaceAddRefRelease>>(&m_contenu);
    return ppiObjet ? ppiObjet->get() : nullptr;
}

std::span<const CAny> CAny::tabGetElements() const
{
    const auto* ptabElements = std::get_if<std::vector<CAny>>(&m_contenu);
    // The span looks into the value's own vector, so it lasts only until the value is changed or
    // destroyed.
    return ptabElements ? *ptabElements : std::span<const CAny>();
}

std::optional<Bytes> CAny::tabGetDonnees() const
{
    // Numbers take the size of their type, lowest byte first. Texts get a terminator, which
    // Binaire and Bloc do not: "abc" is 4 bytes as TexteA and 8 as TexteW.
    const stDescriptionType& stType = stGetDescription();
    switch (stType.eFamille)
    {
    case eFamille::Entier:
    case eFamille::Naturel:
        return tabOctetsDe(*nGetEntier(), stType.nTaille);
    case eFamille::Reel:
        if (m_eType == eTypeValeur::Reel32)
            return tabOctetsDe(std::bit_cast<std::uint32_t>(static_cast<float>(*dGetReel())), stType.nTaille);
        return tabOctetsDe(std::bit_cast<std::uint64_t>(*dGetReel()), stType.nTaille);
    case eFamille::Monetaire:
        return tabOctetsDe(stGetMonetaire()->nMillioniemes, stType.nTaille);
    case eFamille::Decimal:
        return tabCopie(std::get<CDecimalRV>(m_contenu).tabGetOctets());
    case eFamille::TexteA:
        return tabCopie(os::asBytes(std::get<std::string>(m_contenu)), 1);
    case eFamille::ChaineA:
        return tabCopie(std::get<CChaineRV>(m_contenu).tabGetOctets(), 1);
    case eFamille::TexteW:
    case eFamille::ChaineW:
        return tabCopie(os::toUtf16Bytes(*sGetTexte()), sizeof(char16_t));
    case eFamille::Binaire:
        return tabCopie(std::get<CChaineRV>(m_contenu).tabGetOctets());
    case eFamille::Bloc:
        return tabCopie(std::get<ByteView>(m_contenu));
    // Objects, arrays and the empty value have no form in bytes.
    default:
        return std::nullopt;
    }
}

bool CAny::bPositif() const
{
    switch (stGetDescription().eFamille)
    {
    case eFamille::Entier:
        // A Booleen counts as positive whatever number stands for true.
        return m_eType == eTypeValeur::Booleen || *nGetEntier() >= 0;
    case eFamille::Reel:
        // A NaN fails this comparison and so is not positive.
        return *dGetReel() >= 0;
    case eFamille::Monetaire:
        return stGetMonetaire()->nMillioniemes >= 0;
    case eFamille::Decimal:
        return !std::get<CDecimalRV>(m_contenu).bEstNegatif();
    // Naturel must end up here: a large one is held as a negative std::int64_t, and testing its
    // sign would mislead.
    default:
        return true;
    }
}

eResultatRV CAny::nAjoute(int nPas)
{
    const stDescriptionType& stType = stGetDescription();
    // These three are not counted up, even where they are held as integers.
    const bool bEstUnNombre =
        m_eType != eTypeValeur::Booleen && m_eType != eTypeValeur::DateHeure && m_eType != eTypeValeur::Duree;
    bool bDepassement = false;
    if (stType.bEstEntier() && bEstUnNombre)
    {
        // Added in the wide type, since an overflow in std::int64_t would be undefined; the cast
        // then wraps the sum to 64 bits.
        const auto nExacte = static_cast<std::int64_t>(EntierLarge{*nGetEntier()} + nPas);
        bDepassement = bDeborde(stType, nExacte);
        // The truncated sum is stored even when an overflow is reported.
        m_contenu = stType.nTronque(nExacte);
    }
    else if (stType.eFamille == eFamille::Reel)
    {
        const double dExacte = *dGetReel() + nPas;
        const bool bSimple = m_eType == eTypeValeur::Reel32;
        // Only Reel32 can report an overflow here. A step lost to rounding is not one: 16777216 +
        // 1 stays 16777216 in a float.
        bDepassement = bSimple && std::abs(dExacte) > std::numeric_limits<float>::max();
        m_contenu = bSimple ? double{static_cast<float>(dExacte)} : dExacte;
    }
    else if (stType.eFamille == eFamille::Monetaire)
    {
        const std::optional<stMonetaire> stMontant =
            stMonetaireDepuisReel(dMonetaireVersReel(*stGetMonetaire()) + nPas);
        bDepassement = !stMontant;
        // Unlike the integers, an amount that overflows keeps its old value.
        m_contenu = stMontant.value_or(*stGetMonetaire());
    }
    else
    {
        return eResultatRV::NonConvertible;
    }
    return bDepassement ? eResultatRV::Depassement : eResultatRV::Succes;
}

// Several families give the same kind of ValeurRV, such as std::string for byte texts, Binaire and
// Bloc. The result therefore has to travel with its type, as nConvertit does.
ValeurRV CAny::clVersRuntime() const
{
    switch (stGetDescription().eFamille)
    {
    case eFamille::Entier:
        return *nGetEntier();
    case eFamille::Naturel:
        // Undoes the signed storage: a held -1 leaves as 18446744073709551615.
        return static_cast<std::uint64_t>(*nGetEntier());
    case eFamille::Reel:
        return *dGetReel();
    case eFamille::Monetaire:
        return *stGetMonetaire();
    case eFamille::Decimal:
        return std::get<CDecimalRV>(m_contenu).tabGetOctets();
    case eFamille::TexteA:
        return std::get<std::string>(m_contenu);
    case eFamille::ChaineA:
    case eFamille::Binaire:
        return std::string(os::asChars(std::get<CChaineRV>(m_contenu).tabGetOctets()));
    case eFamille::Bloc:
        return std::string(os::asChars(std::get<ByteView>(m_contenu)));
    case eFamille::TexteW:
    case eFamille::ChaineW:
        return Text(*sGetTexte());
    default:
        return {};
    }
}

// The value has its new type already, and the runtime answers in the representation of that type.
eResultatRV CAny::nDepuisRuntime(const ValeurRV& valeur)
{
    if (const auto* psTexte = std::get_if<Text>(&valeur))
        return nSetTexte(*psTexte);
    if (const auto* psOctets = std::get_if<std::string>(&valeur))
        return nSetTexte(*psOctets);
    // std::get throws unless this value is already a Decimal, so the type has to be set before the
    // call.
    if (const auto* ptabDecimal = std::get_if<IDecimalRV::Octets>(&valeur))
        return std::get<CDecimalRV>(m_contenu).bAffecte(*ptabDecimal) ? eResultatRV::Succes : eResultatRV::SansMemoire;

    // These setters go through Remplace, which clears the flags.
    if (const auto* pnEntier = std::get_if<std::int64_t>(&valeur))
        SetEntier(*pnEntier, m_eType);
    else if (const auto* pnNaturel = std::get_if<std::uint64_t>(&valeur))
        SetEntier(static_cast<std::int64_t>(*pnNaturel), m_eType);
    else if (const auto* pdReel = std::get_if<double>(&valeur))
        SetReel(*pdReel, m_eType);
    else if (const auto* pstMontant = std::get_if<stMonetaire>(&valeur))
        SetMonetaire(*pstMontant);
    // An answer that matches none of the kinds above also ends here and leaves the initial value
    // in place.
    return eResultatRV::Succes;
}

eResultatRV CAny::nConvertit(eTypeValeur eType, int nParam, std::uint32_t dwOptions)
{
    // Nothing is converted, so nParam and dwOptions have no effect in this case.
    if (eType == m_eType)
        return eResultatRV::Succes;

    ValeurRV resultat;
    const eResultatRV eResultat = eConvertitValeur(clVersRuntime(), m_eType, resultat, eType, dwOptions, nParam);
    if (bEstEchec(eResultat))
        return eResultat;

    // The answer is stored in a separate value, so a failure up to here leaves this one untouched.
    CAny clConvertie;
    clConvertie.SetType(eType);
    if (const eResultatRV eRangement = clConvertie.nDepuisRuntime(resultat); bEstEchec(eRangement))
        return eRangement;
    // Copied last, because storing the answer may have cleared them.
    clConvertie.m_wIndicateurs = m_wIndicateurs;
    *this = std::move(clConvertie);
    // The runtime's own code is passed on, so a result that is neither a failure nor a plain
    // success still reaches the caller.
    return eResultat;
}
