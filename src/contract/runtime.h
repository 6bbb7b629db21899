#pragma once

// The host's language runtime: a shared library whose services the module borrows for strings, comparison and the
// conversion of values. The module is given its handle and finds the entry points below by name.

#include "platform/os/text.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <variant>

// The type of a value of the host's language. "A" is 8-bit text, "W" UTF-16.
enum class eTypeValeur : std::uint16_t
{
    Vide = 0,
    Booleen = 1,
    Naturel8 = 2,
    Naturel16 = 3,
    Naturel32 = 4,
    Naturel64 = 5,
    Entier8 = 6,
    Entier16 = 7,
    Entier32 = 8,
    Entier64 = 9,
    Monetaire = 10,
    Reel32 = 11,
    Reel64 = 12,
    Decimal = 13,
    NaturelSysteme = 14,
    EntierSysteme = 15,  // held as Entier32
    ChaineW = 16,        // in a runtime buffer
    CaractereA = 17,
    TexteA = 18,  // a copy of its own
    ChaineA = 19,
    DateW = 24,   // AAAAMMJJ
    HeureW = 25,  // HHMMSSCCC
    DateHeure = 26,
    Duree = 27,
    Binaire = 28,
    Bloc = 29,  // borrowed bytes
    MemoImage = 30,
    Convoyeur = 50,
    Police = 65,
    CaractereW = 81,
    Tableau = 83,
    Objet = 108,
    TexteW = 110,
    ObjetDynamique = 111,
    DateA = 128,
    HeureA = 129,
};

enum class eResultatRV
{
    Succes = 0,
    Depassement = 1,  // the value was wrapped or cut to fit
    SansMemoire = 101,
    SansValeur = 102,
    NonConvertible = 105,
    TropGrand = 108,
};

constexpr bool bEstEchec(eResultatRV eResultat)
{
    return static_cast<int>(eResultat) >= 100;
}

// Stands just before the data of a runtime buffer. Two zero bytes always follow the data.
struct stEnteteBufferRV
{
    std::uint32_t dwIndicateurs = 0;
    std::atomic<std::uint32_t> nReferences = 1;
    std::uint32_t nCapacite = 0;
    std::uint32_t nLongueur = 0;

    std::uint8_t* pDonnees() { return reinterpret_cast<std::uint8_t*>(this + 1); }
};

// Owns the memory of runtime buffers. On failure the pointer is left as it was.
class IGestionnaireChaines
{
public:
    virtual eResultatRV alloue(stEnteteBufferRV*& pstBuffer, std::uint32_t nCapacite) = 0;
    virtual eResultatRV realloue(stEnteteBufferRV*& pstBuffer, std::uint32_t nCapacite) = 0;  // keeps the data
    virtual void libere(stEnteteBufferRV* pstBuffer) = 0;

protected:
    ~IGestionnaireChaines() = default;
};

// Texts must compare equal exactly when os::fold makes them the same: the module's hash tables count on it.
class IServiceChaines
{
public:
    virtual int compare(TextView sA, TextView sB, os::Ignore eIgnore) const = 0;
    virtual Text mappe(TextView sTexte, os::Ignore eIgnore) const = 0;
    virtual unsigned codePage() const = 0;  // of 8-bit texts

protected:
    ~IServiceChaines() = default;
};

class IVersionRuntime
{
public:
    virtual int version() const = 0;

protected:
    ~IVersionRuntime() = default;
};

// A decimal number. The meaning of its bytes is the runtime's.
class IDecimalRV
{
public:
    using Octets = std::array<std::uint8_t, 18>;

    virtual Octets octets() const = 0;
    virtual void affecte(const Octets& tabOctets) = 0;
    virtual bool estNegatif() const = 0;

protected:
    ~IDecimalRV() = default;
};

class IAllocateurDecimaux
{
public:
    virtual IDecimalRV* cree() = 0;  // zero
    virtual void libere(IDecimalRV* piDecimal) = 0;

protected:
    ~IAllocateurDecimaux() = default;
};

// An amount in millionths; it fits 80 bits.
struct stMonetaire
{
    __extension__ using Entier = __int128;

    Entier nMillioniemes = 0;

    bool operator==(const stMonetaire&) const = default;
};

// A value on its way through a conversion. Signed integers, booleans and durations are int64_t; unsigned integers
// and date-times uint64_t; "A" texts and binary data std::string; "W" texts Text.
using ValeurRV = std::variant<std::monostate, std::int64_t, std::uint64_t, double, stMonetaire, IDecimalRV::Octets,
                              std::string, Text>;

// The runtime's export "Execution", asked with this code and a selector, answers the address of a service, or 0.
using FonctionExecutionRV = std::intptr_t(int nCode, std::intptr_t nArgument);
constexpr int nExecutionDemandeService = 3053;

enum class eServiceRV
{
    Version = 9,               // IVersionRuntime
    Chaines = 12,              // IServiceChaines
    GestionnaireChaines = 13,  // IGestionnaireChaines
};

// "nConversionDepassementExt", then "FinConversion" on the result of a conversion that did not fail.
using FonctionConversionRV = eResultatRV(const ValeurRV& source, eTypeValeur eSource, ValeurRV& resultat,
                                         eTypeValeur eCible, std::uint32_t dwOptions, int nParam);
using FonctionFinConversionRV = void(ValeurRV& resultat, eTypeValeur eCible);
constexpr std::uint32_t dwConversionStricte = 1;             // a text must be a number and nothing else
constexpr std::uint32_t dwConversionSignaleDepassement = 4;  // answer Depassement rather than Succes

// "pQueryProxy".
using FonctionProxyRV = void*(int nProxy);
constexpr int nProxyAllocateurDecimaux = 102;

// "wAjouteEx", "wSoustraitEx", "wMultiplieEx", "wDiviseEx", "wModuloEx": the type of the result, Vide when the
// operation makes no sense for these types.
using FonctionTypeResultatRV = eTypeValeur(eTypeValeur eGauche, eTypeValeur eDroite, std::uint32_t dwOptions);

// What the host passes to the module's exports bInitRVConvFromVM and bInitRVCalcFromVM, with the runtime's handle.
constexpr int nVersionRuntime = 2;
constexpr int nVersionModuleRequise = 2;
