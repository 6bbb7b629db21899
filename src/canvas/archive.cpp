/*
 * Writes a graph of objects as bytes and reads it back, sharing one numbering between the two
 * directions. The writer counts ranks in m_dwProchainRang, while the reader takes them from
 * positions in m_tabDejaLus, whose slot 0 holds the null object. Both must therefore number
 * classes and objects in exactly the same order, or later tags point to the wrong entry. The
 * classes must be registered before loading. A failed check throws in the middle of the work,
 * leaving the objects partly filled.
 */
#include "canvas/archive.h"

#include "lib/buffer/buffer.h"

namespace
{

using eCause = CArchiveException::eCause;

constexpr std::uint16_t wNouvelleClasse = 0xFFFF;
constexpr std::uint16_t wBitClasse = 0x8000;
constexpr std::uint16_t wGrandRang = 0x7FFF;  // a 32-bit tag follows
constexpr std::uint32_t dwBitGrandeClasse = 0x80000000;
// Rank 0 belongs to the null object and never to a class, which leaves it free for this meaning in
// a class tag.
constexpr std::uint32_t dwRangNouvelleClasse = 0;
constexpr std::uint16_t wSchema = 1;

// A length takes one byte, or that byte is full and a wider length follows.
constexpr std::uint8_t nLongueurSurMot = 0xFF;
constexpr std::uint16_t wLongueurSurDoubleMot = 0xFFFF;
constexpr std::uint16_t wMarqueUnicode = 0xFFFE;

// Far beyond any real diagram, and far from any overflow.
constexpr int nCoordonneeMax = 1 << 20;
constexpr int nTaillePoliceMax = 200;

}  // namespace

std::unordered_map<std::string_view, CArchive::Fabrique>& CArchive::tabClasses()
{
    // Built at the first call, so registration does not depend on the order in which static
    // objects are initialised. The keys are views: the class names must outlive the table.
    static std::unordered_map<std::string_view, Fabrique> tab;
    return tab;
}

void CArchive::EnregistreClasse(std::string_view sNom, Fabrique pfnFabrique)
{
    tabClasses()[sNom] = pfnFabrique;
}

void CArchive::OublieClasses()
{
    tabClasses().clear();
}

void CArchive::Exige(bool bCondition, eCause eLaquelle)
{
    if (!bCondition)
        throw CArchiveException(eLaquelle);
}

void CArchive::Echange(std::uint8_t& nValeur)
{
    IsStoring() ? m_clBuffer.EcritByte(nValeur) : Exige(m_clBuffer.LitByte(nValeur), eCause::EndOfFile);
}

void CArchive::Echange(std::uint16_t& wValeur)
{
    IsStoring() ? m_clBuffer.EcritWord(wValeur) : Exige(m_clBuffer.LitWord(wValeur), eCause::EndOfFile);
}

void CArchive::Echange(std::uint32_t& dwValeur)
{
    IsStoring() ? m_clBuffer.EcritDWord(dwValeur) : Exige(m_clBuffer.LitDWord(dwValeur), eCause::EndOfFile);
}

void CArchive::Echange(std::uint64_t& qwValeur)
{
    IsStoring() ? m_clBuffer.EcritQWord(qwValeur) : Exige(m_clBuffer.LitQWord(qwValeur), eCause::EndOfFile);
}

void CArchive::Echange(bool& bValeur)
{
    // Accepts 0 and 1 only; a loaded byte of 2 throws.
    EchangeEnum(bValeur, true);
}

void CArchive::EchangeBorne(int& nValeur, int nMin, int nMax)
{
    // Negative numbers travel as their 32-bit pattern: -1 is written as 0xFFFFFFFF and comes back
    // as -1. The range is checked only when loading.
    auto dwValeur = static_cast<std::uint32_t>(nValeur);
    Echange(dwValeur);
    nValeur = static_cast<int>(dwValeur);
    Exige(IsStoring() || (nValeur >= nMin && nValeur <= nMax));
}

void CArchive::Echange(gui::Color& crCouleur)
{
    std::uint32_t dwCouleur = crCouleur.toWord();
    Echange(dwCouleur);
    crCouleur = gui::Color::fromWord(dwCouleur);
}

void CArchive::Echange(gui::Rect& rZone)
{
    EchangeBorne(rZone.left, -nCoordonneeMax, nCoordonneeMax);
    EchangeBorne(rZone.top, -nCoordonneeMax, nCoordonneeMax);
    // Left and top are read first because they are the lower bounds here, so a loaded rectangle
    // has no negative side.
    EchangeBorne(rZone.right, rZone.left, nCoordonneeMax);
    EchangeBorne(rZone.bottom, rZone.top, nCoordonneeMax);
}

void CArchive::Echange(gui::Font& clPolice)
{
    Echange(clPolice.family);
    EchangeBorne(clPolice.pixelSize, 0, nTaillePoliceMax);
    Echange(clPolice.bold);
    Echange(clPolice.italic);
}

void CArchive::Echange(Text& sTexte)
{
    if (!IsStoring())
    {
        sTexte = sLitTexte();
        return;
    }
    // Texts are written in the marked form with two bytes for each unit: "AB" gives the byte 0xFF,
    // the word 0xFFFE, the byte 2, then the words 0x41 and 0x42.
    m_clBuffer.EcritByte(nLongueurSurMot);
    m_clBuffer.EcritWord(wMarqueUnicode);
    EcritLongueur(sTexte.size());
    for (const char16_t cUnite : sTexte)
        m_clBuffer.EcritWord(cUnite);
}

void CArchive::EcritLongueur(std::size_t nLongueur)
{
    // 254 fits in one byte; 255 becomes 0xFF and a word; 65534, equal to the Unicode mark, already
    // needs 0xFF, 0xFFFF and a double word.
    if (nLongueur < nLongueurSurMot)
        return m_clBuffer.EcritByte(static_cast<std::uint8_t>(nLongueur));
    m_clBuffer.EcritByte(nLongueurSurMot);
    if (nLongueur < wMarqueUnicode)
        return m_clBuffer.EcritWord(static_cast<std::uint16_t>(nLongueur));
    m_clBuffer.EcritWord(wLongueurSurDoubleMot);
    m_clBuffer.EcritDWord(static_cast<std::uint32_t>(nLongueur));
}

// Without the mark before its length, a text has one byte for each character.
Text CArchive::sLitTexte()
{
    const auto dwLitCourte = [this]() -> std::uint32_t
    {
        const std::uint8_t nCourte = m_clBuffer.nLitByte();
        return nCourte < nLongueurSurMot ? nCourte : m_clBuffer.wLitWord();
    };
    std::uint32_t dwLongueur = dwLitCourte();
    const bool bUnicode = dwLongueur == wMarqueUnicode;
    // The mark took the place of a length, so the real one follows and is read by the same rules.
    if (bUnicode)
        dwLongueur = dwLitCourte();
    if (dwLongueur == wLongueurSurDoubleMot)
        dwLongueur = m_clBuffer.dwLitDWord();
    // The reads above only leave the buffer in failure, which is tested here once. The length is
    // also tested before the text is allocated, so that a damaged one cannot claim gigabytes.
    Exige(!m_clBuffer.bEstEnEchec() && m_clBuffer.bNombrePlausible(dwLongueur, bUnicode ? 2 : 1), eCause::EndOfFile);

    if (!bUnicode)
    {
        const Bytes tabOctets = m_clBuffer.tabLit(dwLongueur);
        return os::fromCodePage(std::string(tabOctets.begin(), tabOctets.end()), os::codePage1252);
    }
    Text sTexte(dwLongueur, u' ');
    for (char16_t& cUnite : sTexte)
        cUnite = m_clBuffer.wLitWord();
    return sTexte;
}

void CArchive::EcritEtiquette(stEtiquette stLaquelle)
{
    // Class 5 gives 0x8005 and object 5 gives 0x0005. Rank 0x7FFF must take the long form: with
    // the class bit it would read as 0xFFFF, a new class.
    if (stLaquelle.dwRang < wGrandRang)
        return m_clBuffer.EcritWord(
            static_cast<std::uint16_t>(stLaquelle.dwRang | (stLaquelle.bClasse ? wBitClasse : 0)));
    m_clBuffer.EcritWord(wGrandRang);
    m_clBuffer.EcritDWord(stLaquelle.dwRang | (stLaquelle.bClasse ? dwBitGrandeClasse : 0));
}

CArchive::stEtiquette CArchive::stLitEtiquette()
{
    std::uint16_t wEtiquette = 0;
    Echange(wEtiquette);
    // Tested before the class bit, which this mark also has set.
    if (wEtiquette == wNouvelleClasse)
        return {true, dwRangNouvelleClasse};
    if (wEtiquette != wGrandRang)
        return {(wEtiquette & wBitClasse) != 0, static_cast<std::uint16_t>(wEtiquette & ~wBitClasse)};

    std::uint32_t dwEtiquette = 0;
    Echange(dwEtiquette);
    return {(dwEtiquette & dwBitGrandeClasse) != 0, dwEtiquette & ~dwBitGrandeClasse};
}

void CArchive::WriteObject(clGObject* pclObjet)
{
    if (!pclObjet)
        return EcritEtiquette({});
    // An object met again is written as its rank alone, so shared objects stay shared after
    // loading.
    if (const auto itObjet = m_tabRangsObjets.find(pclObjet); itObjet != m_tabRangsObjets.end())
        return EcritEtiquette({false, itObjet->second});

    const std::string_view sClasse = pclObjet->sGetNomClasse();
    if (const auto itClasse = m_tabRangsClasses.find(sClasse); itClasse != m_tabRangsClasses.end())
        EcritEtiquette({true, itClasse->second});
    else
    {
        m_clBuffer.EcritWord(wNouvelleClasse);
        m_clBuffer.EcritWord(wSchema);
        m_clBuffer.EcritWord(static_cast<std::uint16_t>(sClasse.size()));
        m_clBuffer.Ecrit(sClasse.data(), sClasse.size());
        // The class takes its rank before its object. For two objects of one class, the class is
        // 1, the first object 2 and the second 3, whose tag is 0x8001.
        m_tabRangsClasses.emplace(sClasse, m_dwProchainRang++);
    }
    // Ranked before its content is written: a field that leads back to this object then finds the
    // rank instead of recursing without end.
    m_tabRangsObjets.emplace(pclObjet, m_dwProchainRang++);
    pclObjet->Serialize(*this);
}

template <class T>
const T& CArchive::clGetDejaLu(std::uint32_t dwRang) const
{
    // The entry must also be of the expected kind: the rank of a class used as that of an object
    // throws BadIndex.
    Exige(dwRang < m_tabDejaLus.size() && std::holds_alternative<T>(m_tabDejaLus[dwRang]), eCause::BadIndex);
    return std::get<T>(m_tabDejaLus[dwRang]);
}

CArchive::Fabrique CArchive::pfnLitClasse()
{
    const std::uint16_t wSchemaLu = m_clBuffer.wLitWord();
    const Bytes tabNom = m_clBuffer.tabLit(m_clBuffer.wLitWord());
    Exige(!m_clBuffer.bEstEnEchec(), eCause::EndOfFile);

    const auto itClasse = tabClasses().find(std::string(tabNom.begin(), tabNom.end()));
    // The name is only looked up among the registered classes, so the data cannot create any other
    // type.
    Exige(itClasse != tabClasses().end(), eCause::BadClass);
    Exige(wSchemaLu == wSchema, eCause::BadSchema);
    // Takes the next rank before the object is created, as in WriteObject.
    m_tabDejaLus.emplace_back(itClasse->second);
    return itClasse->second;
}

TRef<clGObject> CArchive::ReadObject()
{
    const stEtiquette stLue = stLitEtiquette();
    // Rank 0 returns the null object of slot 0.
    if (!stLue.bClasse)
        return clGetDejaLu<TRef<clGObject>>(stLue.dwRang);

    const Fabrique pfnFabrique =
        stLue.dwRang == dwRangNouvelleClasse ? pfnLitClasse() : clGetDejaLu<Fabrique>(stLue.dwRang);
    TRef<clGObject> pclObjet = pfnFabrique();
    // Listed before its fields are loaded, so that they can refer to it and the ranks of nested
    // objects match those written.
    m_tabDejaLus.emplace_back(pclObjet);
    pclObjet->Serialize(*this);
    return pclObjet;
}

void CArchive::EchangeObjet(TRef<clGObject>& pclObjet)
{
    if (IsStoring())
        return WriteObject(pclObjet);
    pclObjet = ReadObject();
    Exige(pclObjet != nullptr);
}

void CArchive::EchangeReference(TRef<clLinkedObject>& pclObjet)
{
    // An object not stored yet is written as null, so the targets of references must be stored
    // before the objects that refer to them.
    if (IsStoring())
        return WriteObject(m_tabRangsObjets.contains(pclObjet) ? pclObjet.get() : nullptr);

    const stEtiquette stLue = stLitEtiquette();
    Exige(!stLue.bClasse, eCause::BadIndex);
    clGObject* pclLu = clGetDejaLu<TRef<clGObject>>(stLue.dwRang);
    pclObjet = TRef(dynamic_cast<clLinkedObject*>(pclLu));
    // A null read from the archive is accepted; an object that is not a clLinkedObject also gives
    // null after the cast, and is refused.
    Exige(pclObjet || !pclLu, eCause::BadClass);
}
