#pragma once

#include "contract/interface.h"
#include "lib/chaine.h"
#include "lib/unknown.h"
#include "lib/valeur/chaine_rv.h"

struct stDescriptionType;

// Owns a decimal object of the runtime; a copy has its own. Zero, and unchangeable, without the runtime.
class CDecimalRV
{
public:
    CDecimalRV();
    CDecimalRV(const CDecimalRV& clAutre);
    CDecimalRV& operator=(const CDecimalRV& clAutre);
    ~CDecimalRV();

    IDecimalRV::Octets tabGetOctets() const { return m_piDecimal ? m_piDecimal->octets() : IDecimalRV::Octets{}; }
    bool bAffecte(const IDecimalRV::Octets& tabOctets);
    bool bEstNegatif() const { return m_piDecimal && m_piDecimal->estNegatif(); }

private:
    IAllocateurDecimaux* m_piAllocateur;
    IDecimalRV* m_piDecimal;
};

// A value of the host's language. Copies of texts and arrays are deep; runtime buffers and objects are shared.
class CAny
{
public:
    // Two flags whose meaning is the runtime's. They follow copies and conversions; the typed setters clear them.
    static constexpr std::uint16_t wMasqueIndicateurs = 0x100 | 0x400;

    CAny() = default;
    explicit CAny(int nValeur) { SetEntier(nValeur); }
    explicit CAny(TextView sTexte) { SetChaine(sTexte); }

    eTypeValeur eGetType() const { return m_eType; }
    bool bEstVide() const { return m_eType == eTypeValeur::Vide; }
    std::uint16_t wGetIndicateurs() const { return m_wIndicateurs; }
    void SetIndicateurs(std::uint16_t wIndicateurs) { m_wIndicateurs = wIndicateurs & wMasqueIndicateurs; }

    // Gives the type's initial value, unless the value has that type already and no flag. An unknown type empties it.
    void SetType(eTypeValeur eType);
    void Vide() { *this = CAny(); }

    // Typed setters. The type must be of the setter's family; an integer is wrapped to the width of its type.
    void SetEntier(std::int64_t nValeur, eTypeValeur eType = eTypeValeur::Entier32);
    void SetBooleen(bool bValeur) { SetEntier(bValeur ? 1 : 0, eTypeValeur::Booleen); }
    void SetReel(double dValeur, eTypeValeur eType = eTypeValeur::Reel64);
    void SetMonetaire(stMonetaire stMontant);
    eResultatRV SetChaine(TextView sTexte, eTypeValeur eType = eTypeValeur::TexteW);
    void SetBufferRV(CChaineRV clBuffer, eTypeValeur eType = eTypeValeur::Binaire);
    void SetObjet(TRef<CTQUnknown> pclObjet, eTypeValeur eType);  // MemoImage, Police, Convoyeur
    void SetObjetRuntime(TRef<IInterfaceAddRefRelease> piObjet, eTypeValeur eType = eTypeValeur::Objet);
    void SetTableau(std::vector<CAny> tabElements);

    // These keep the type. A character, date or time keeps what fits. Code page 0 is the default of the type.
    eResultatRV nSetTexte(TextView sTexte, unsigned nCodePage = 0);
    eResultatRV nSetTexte(std::string_view sOctets, unsigned nCodePage = 0);
    eResultatRV nSetBrut(ByteView tabOctets);  // little-endian; a Bloc borrows them

    // Each answers nothing when the value is of another family.
    std::optional<int> nGetEntier32() const;  // booleans and the integers that always fit, without flag
    std::optional<std::int64_t> nGetEntier() const;
    std::optional<double> dGetReel() const;
    std::optional<stMonetaire> stGetMonetaire() const;
    std::optional<CTString> sGetTexte() const;
    CTQUnknown* pclGetObjet() const;
    IInterfaceAddRefRelease* piGetObjetRuntime() const;
    std::span<const CAny> tabGetElements() const;

    // The bytes of the value, a text with its terminator. Nothing for an empty value, an object or an array.
    std::optional<Bytes> tabGetDonnees() const;

    // Zero or positive; true for what is not a number.
    bool bPositif() const;

    // On Depassement the wrapped value is stored.
    eResultatRV nIncremente() { return nAjoute(1); }
    eResultatRV nDecremente() { return nAjoute(-1); }

    // In place, by the runtime. A failure leaves the value as it was.
    eResultatRV nConvertit(eTypeValeur eType, int nParam = 0, std::uint32_t dwOptions = 0);

private:
    using Contenu =
        std::variant<std::monostate, std::int64_t, double, stMonetaire, CDecimalRV, std::string, Text, CChaineRV,
                     ByteView, TRef<CTQUnknown>, TRef<IInterfaceAddRefRelease>, std::vector<CAny>>;

    template <class T>
    std::optional<T> clGetSi() const
    {
        const T* pValeur = std::get_if<T>(&m_contenu);
        return pValeur ? std::optional(*pValeur) : std::nullopt;
    }

    static Contenu clValeurInitiale(const stDescriptionType& stType);
    const stDescriptionType& stGetDescription() const;
    void Remplace(eTypeValeur eType, Contenu contenu);
    unsigned nCodePageEffectif(unsigned nCodePage) const;
    eResultatRV nAjoute(int nPas);
    ValeurRV clVersRuntime() const;
    eResultatRV nDepuisRuntime(const ValeurRV& valeur);

    eTypeValeur m_eType = eTypeValeur::Vide;
    std::uint16_t m_wIndicateurs = 0;
    Contenu m_contenu;
};
