#pragma once

// lib/buffer is where every stored or exchanged form is built and read: the buffer and its strings here,
// versioned blocks in bloc.h, and the compressor and cipher that the buffer uses.

#include "lib/buffer/crypteur.h"
#include "lib/chaine.h"
#include "lib/flux/flux.h"

#include <concepts>

class CXFile;

enum class eCompression
{
    Aucune = 0,
    LZW = 1,
    LZWTailleExacte = 2,  // the same stream: the decoder is always given the exact size
};

enum class eCryptage
{
    Aucun = 0,
    Actif = 1,
};

enum class eModeChaine
{
    MarqueOuCodePage = 0,  // older streams hold plain strings
    Marque = 1,
    CodePage = 2,             // ends with a zero byte
    MarqueSansOctetVide = 3,  // the empty text is a 13-byte record, not a zero byte
    UTF8 = 4,                 // ends with a zero byte
};

// Growable bytes with a cursor. Integers are little-endian. After a plain header comes the payload, which Encode
// compresses and enciphers; touching the payload decodes it again.
//
// Reads are bounded. One that cannot be served leaves its destination and the cursor alone and raises the failure
// flag, which stays up: a reader takes all its fields, then asks bEstEnEchec once.
class CTQBuffer : public CTQUnknown
{
public:
    // The initial size is that of the data, all zero, not a mere capacity.
    explicit CTQBuffer(std::size_t nTaille = 0) : m_tabDonnees(nTaille) {}
    explicit CTQBuffer(eCompression eMode, std::size_t nTaille = 0) : m_eCompression(eMode), m_tabDonnees(nTaille) {}
    explicit CTQBuffer(ByteView tabOctets) : m_tabDonnees(tabOctets.begin(), tabOctets.end()) {}

    // Without a key text, the key comes from the default password.
    CTQBuffer(eCryptage eModeCryptage, eCompression eModeCompression, std::optional<TextView> sCle = std::nullopt);
    void SetCle(const CCryptHomeMade::Cle& tabCle) { m_clCrypteur.emplace(tabCle); }

    eCompression eGetCompression() const { return m_eCompression; }
    eCryptage eGetCryptage() const { return m_eCryptage; }

    bool bEstEnEchec() const { return m_bEchec; }
    void SignaleEchec() { m_bEchec = true; }  // for a reader that finds a value it cannot accept
    void EffaceEchec() { m_bEchec = false; }

    // The bytes as they stand, encoded or not. A write may move them.
    ByteView tabGetDonnees() const { return m_tabDonnees; }
    std::size_t nGetTailleDonnees() const { return m_tabDonnees.size(); }

    // Replace the content, put the cursor at the start and clear the failure flag.
    void SetDonnees(ByteView tabOctets);
    void SetDonneesEncodees(ByteView tabOctets);
    void Libere() { SetDonnees({}); }

    // These two decode first.
    std::size_t nGetTaille();
    std::size_t nGetReste();  // from the cursor to the end

    std::size_t nGetTailleEntete() const { return m_nTailleEntete; }
    void SetTailleEntete(std::size_t nTaille) { m_nTailleEntete = nTaille; }

    std::size_t nGetPosition() const { return m_nPosition; }
    void SeekLecture(std::int64_t nDecalage, eOrigine eDepuis = eOrigine::Debut);   // stops at the end
    void SeekEcriture(std::int64_t nDecalage, eOrigine eDepuis = eOrigine::Debut);  // lengthens the data

    void Ecrit(const void* pSource, std::size_t nTaille);
    void Ecrit(ByteView tabOctets) { Ecrit(tabOctets.data(), tabOctets.size()); }
    bool Lit(void* pDestination, std::size_t nTaille);
    std::size_t nLit(void* pDestination, std::size_t nTailleMax);  // what there is; never a failure
    Bytes tabLit(std::size_t nTaille);                             // empty on failure

    void EcritByte(std::uint8_t nValeur) { EcritEntier(nValeur, sizeof nValeur); }
    void EcritWord(std::uint16_t wValeur) { EcritEntier(wValeur, sizeof wValeur); }
    void EcritDWord(std::uint32_t dwValeur) { EcritEntier(dwValeur, sizeof dwValeur); }
    void EcritQWord(std::uint64_t qwValeur) { EcritEntier(qwValeur, sizeof qwValeur); }
    void EcritInt(std::int32_t nValeur) { EcritDWord(static_cast<std::uint32_t>(nValeur)); }
    void EcritBool(bool bValeur) { EcritDWord(bValeur ? 1 : 0); }  // four bytes
    void EcritDouble(double dValeur);

    // The name gives the stored width; the destination is any integer, bool or enumeration.
    template <class T>
    bool LitByte(T& valeur)
    {
        return bLitComme<std::uint8_t>(valeur);
    }
    template <class T>
    bool LitWord(T& valeur)
    {
        return bLitComme<std::uint16_t>(valeur);
    }
    template <class T>
    bool LitDWord(T& valeur)
    {
        return bLitComme<std::uint32_t>(valeur);
    }
    template <class T>
    bool LitQWord(T& valeur)
    {
        return bLitComme<std::uint64_t>(valeur);
    }

    // The same by value: 0 on failure.
    std::uint8_t nLitByte() { return static_cast<std::uint8_t>(nLitEntier(1).value_or(0)); }
    std::uint16_t wLitWord() { return static_cast<std::uint16_t>(nLitEntier(2).value_or(0)); }
    std::uint32_t dwLitDWord() { return static_cast<std::uint32_t>(nLitEntier(4).value_or(0)); }
    std::uint64_t qwLitQWord() { return nLitEntier(8).value_or(0); }
    std::int32_t nLitInt() { return static_cast<std::int32_t>(dwLitDWord()); }
    bool bLitBool() { return dwLitDWord() != 0; }
    double dLitDouble();

    // Checks a count that was just read: a failure unless that many elements of at least this size can still follow.
    bool bNombrePlausible(std::uint64_t nNombre, std::size_t nTailleMinElement = 1);

    // A mark record: start mark, length, UTF-8 text with its zero, end mark. A text that holds a NUL is not written,
    // and the buffer fails (bEstEnEchec): what follows the NUL would be lost.
    void EcritChaine(TextView sTexte, bool bVideEnOctet = true);
    void EcritChaineCodePage(TextView sTexte, unsigned nCodePage = os::codePage1252);  // text and zero only
    bool bLitChaine(Text& sTexte, eModeChaine eMode, unsigned nCodePage = os::codePage1252);
    CTString sLitChaine();  // in the buffer's string mode; empty on failure
    void SetModeChaine(eModeChaine eMode) { m_eModeChaine = eMode; }
    CTQBuffer& operator<<(TextView sTexte);
    CTQBuffer& operator>>(Text& sTexte);

    // Both fail, raising the flag and leaving the bytes as they were, when a needed key is missing; bDecode also
    // when the payload is damaged. Each does nothing when the buffer is already in that state.
    bool Encode();
    bool bDecode();
    bool bEstEncode() const { return m_bEncode; }

    // Loads at most nTaille bytes, in their stored form; saves them in that form.
    bool bChargeDepuisFichier(CXFile& clFichier, std::int64_t nPosition, std::size_t nTaille,
                              std::size_t* pnLus = nullptr);
    bool bSauveDansFichier(CXFile& clFichier, std::int64_t nPosition, std::size_t* pnEcrits = nullptr);

private:
    template <class Stocke, class T>
    bool bLitComme(T& valeur)
    {
        const std::optional<std::uint64_t> nLu = nLitEntier(sizeof(Stocke));
        if (nLu)
            valeur = static_cast<T>(static_cast<Stocke>(*nLu));
        return nLu.has_value();
    }

    void EcritEntier(std::uint64_t nValeur, std::size_t nTaille);
    std::optional<std::uint64_t> nLitEntier(std::size_t nTaille);
    void EcritSansDecoder(ByteView tabOctets);
    bool DecodeSiNecessaire(std::size_t nTaille);
    std::optional<std::size_t> nResoutPosition(std::int64_t nDecalage, eOrigine eDepuis);
    ByteView tabGetSuite() const { return tabGetDonnees().subspan(m_nPosition); }
    Bytes tabCopieCharge() const;
    void RemplaceCharge(ByteView tabCharge);
    bool bEchoue();
    bool bRefuseNul(TextView sTexte);

    eCryptage m_eCryptage = eCryptage::Aucun;
    eCompression m_eCompression = eCompression::Aucune;
    std::optional<CCryptHomeMade> m_clCrypteur;
    eModeChaine m_eModeChaine = eModeChaine::MarqueOuCodePage;
    Bytes m_tabDonnees;
    std::size_t m_nTailleEntete = 0;
    std::size_t m_nPosition = 0;  // never past the end of the data
    bool m_bEncode = false;
    bool m_bIndecodable = false;  // spares every further read another attempt
    bool m_bEchec = false;
};
