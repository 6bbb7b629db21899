// The parts of an element.

#include "framework/element/cache_parties.h"
#include "framework/element/dependances.h"
#include "framework/element/fichier/elt_projet_file.h"
#include "framework/element/objet_tq.h"
#include "lib/buffer/bloc.h"

#include <algorithm>

namespace
{

// No sub-entry usually bears it, so the file answers with the first one.
constexpr int SELECTEUR_PAR_DEFAUT = 0xFFFF;

// EcritEntete stamps this value on the listed part, and bChargePartieListe hands it back to
// stLitEntete. A part whose header is then not readable is skipped, and the element still opens.
constexpr std::uint32_t VERSION_PARTIE_LISTE = 1;

// Numbers run from 1 to the maximum inclusive. 0 is refused because that slot belongs to the
// header when the parts are saved.
bool bNumeroValide(int nPartie)
{
    return nPartie >= 1 && nPartie <= CObjetTQ::NOMBRE_MAX_PARTIES;
}

// The header of a bitmap, with the colour table or the colour masks that follow it.
std::uint32_t dwTailleEnteteDib(ByteView tabDib)
{
    // The result is the distance from the start of the block to its pixels. With 8 bits per pixel
    // the table takes 4 << 8 = 1024 bytes, giving 1064; 24 bits give 40, and 16 or 32 bits give 40
    // + 12 = 52.
    constexpr std::uint32_t TAILLE_ENTETE = 40;
    constexpr std::uint32_t TAILLE_MASQUES = 12;
    constexpr std::uint32_t TAILLE_COULEUR = 4;
    constexpr std::size_t POSITION_BITS = 14;

    // The min keeps first() inside the view when the block is shorter than 40 bytes.
    CTQBuffer clEntete(tabDib.first(std::min<std::size_t>(tabDib.size(), TAILLE_ENTETE)));
    clEntete.SeekLecture(POSITION_BITS);
    const std::uint16_t wBits = clEntete.wLitWord();
    if (wBits <= 8)
        return TAILLE_ENTETE + (TAILLE_COULEUR << wBits);
    return wBits == 24 ? TAILLE_ENTETE : TAILLE_ENTETE + TAILLE_MASQUES;
}

}  // namespace

// A number out of range is dropped without an error. The part goes to the cache alone; the file
// receives it at the next save.
void CObjetTQ::EcritPartie(int nPartie, CTQBuffer* pclBuffer, eTypePartie eType)
{
    if (bNumeroValide(nPartie))
        m_pclCache->Ecrit(nPartie, pclBuffer, static_cast<std::uint8_t>(eType));
}

void CObjetTQ::EcritSousPartie(int nPartie, CTQBuffer& clBuffer, eTypePartie eType, std::uint16_t wIdentifiant,
                               bool bVideAvant)
{
    if (bNumeroValide(nPartie))
        m_pclCache->EcritSousPartie(nPartie, clBuffer, static_cast<std::uint8_t>(eType), wIdentifiant, bVideAvant);
}

// The cache answers first, so a part changed since the last save hides the one in the file;
// bDepuisFichier skips the cache. The result is a view, not a copy, so it must not outlive the
// storage behind it.
std::optional<ByteView> CObjetTQ::tabLitPartie(int nPartie, std::uint16_t wIdentifiant, bool bDepuisFichier)
{
    if (const auto tabEnMemoire = bDepuisFichier ? std::nullopt : m_pclCache->tabLit(nPartie, wIdentifiant))
        return tabEnMemoire;
    if (!bFichierOuvert())
        return std::nullopt;
    // Only the file needs the replacement for 0; the cache was asked with the identifier as given.
    return m_pclFichier->tabLitPartie(nPartie, wIdentifiant == 0 ? SELECTEUR_PAR_DEFAUT : wIdentifiant);
}

// The buffer receives the bytes still encoded, and it is left untouched when the part is not
// found.
bool CObjetTQ::bLitPartie(int nPartie, CTQBuffer& clBuffer, std::uint16_t wIdentifiant, bool bDepuisFichier)
{
    const std::optional<ByteView> tabOctets = tabLitPartie(nPartie, wIdentifiant, bDepuisFichier);
    if (!tabOctets)
        return false;

    // A copy: the caller may be reading into the very buffer that it stored.
    clBuffer.SetDonneesEncodees(Bytes(tabOctets->begin(), tabOctets->end()));
    return true;
}

// With no open file there is nothing left to fetch, which counts as success. Callers rely on this
// before they write or leave the file, since a part may so far exist only there.
bool CObjetTQ::bChargeTout()
{
    return !bFichierOuvert() || m_pclCache->bComplete(*m_pclFichier, nGetNombreParties()) ||
           bEchecFichier(*m_pclFichier);
}

// The preview

void CObjetTQ::SetImageApercu(int nPartie, ByteView tabDib)
{
    // The image arrives as a header and pixels without the file header, so 2 + 4 + 4 + 4 = 14
    // bytes are put in front of it.
    constexpr std::uint32_t TAILLE_ENTETE_BMP = 14;

    const TRef<CTQBuffer> pclImage = clCree<CTQBuffer>(eCompression::LZW);
    pclImage->Ecrit(os::asBytes("BM"));
    pclImage->EcritDWord(TAILLE_ENTETE_BMP + static_cast<std::uint32_t>(tabDib.size()));
    pclImage->EcritDWord(0);  // two reserved words
    // Offset of the pixels from the start of the file: 14 + 1064 = 1078 for an image of 8 bits per
    // pixel.
    pclImage->EcritDWord(TAILLE_ENTETE_BMP + dwTailleEnteteDib(tabDib));
    pclImage->Ecrit(tabDib);

    EcritPartie(nPartie, pclImage, eTypePartie::Image);
    // pclGetImageApercu finds the part through this field, where 0 stands for no preview.
    m_stEntete.dwPartieImage = nPartie;
}

// Null covers three cases alike: no preview recorded, a part that cannot be read, and bytes that
// do not decode.
TRef<CTQBuffer> CObjetTQ::pclGetImageApercu()
{
    TRef<CTQBuffer> pclImage = clCree<CTQBuffer>(eCompression::LZW);
    const auto nPartie = static_cast<int>(m_stEntete.dwPartieImage);
    return nPartie != 0 && bLitPartie(nPartie, *pclImage) && pclImage->bDecode() ? pclImage : nullptr;
}

// The listed part

bool CObjetTQ::bSauvePartieListe()
{
    // Having no listed part, or no element in the list, is a success with nothing written.
    const std::optional<int> nPartie = nGetPartieListe();
    if (!nPartie || !pclGetElementListe(0))
        return true;

    const TRef<CTQBufferMark> pclBuffer = clCree<CTQBufferMark>(eCompression::LZW);
    pclBuffer->EcritEntete(VERSION_PARTIE_LISTE, 0);
    for (int nIndice = 0; IElementListe* piElement = pclGetElementListe(nIndice); ++nIndice)
    {
        // Leaving here comes before EcritPartie, so a failed element does not replace the part
        // already held.
        if (!piElement->bEcritDansElement(*this, *pclBuffer))
            return false;
    }
    EcritPartie(*nPartie, pclBuffer, eTypePartie::Liste);
    return true;
}

// What the list holds is an extra: the element opens without it.
bool CObjetTQ::bChargePartieListe()
{
    const std::optional<int> nPartie = nGetPartieListe();
    CTQBufferMark clBuffer(eCompression::LZW);
    if (!nPartie || !bLitPartie(*nPartie, clBuffer) || clBuffer.nGetTailleDonnees() == 0 ||
        !clBuffer.stLitEntete(VERSION_PARTIE_LISTE, VERSION_PARTIE_LISTE).bEstLisible())
        return true;

    // The elements share one buffer and must come in the order in which they were written.
    for (int nIndice = 0; IElementListe* piElement = pclGetElementListe(nIndice); ++nIndice)
    {
        // After a failure the read position can no longer be trusted for the elements that follow;
        // those already read keep what they got.
        if (!piElement->bLitDepuisElement(*this, clBuffer))
            break;
    }
    return true;
}

// Dependencies

bool CObjetTQ::GetDependances(int nPartie, eGenreDependances eGenre, std::vector<Text>* ptabChemins)
{
    // The kind is converted by its number, so the values of the two enumerations must stay
    // aligned.
    const auto eType = static_cast<eTypePartie>(eGenre);
    const std::vector<stListeDependances> tabListes = tabProduitDependances(eGenre);
    for (const stListeDependances& stListe : tabListes)
    {
        const TRef<CTQBufferMark> pclListe = pclEcritListeDependances(pszGetNomPhysique(), stListe.tabChemins);
        // Given a vector, the method only collects paths and stores no part; given null, it stores
        // the lists.
        if (ptabChemins)
        {
            // The caller gets the paths as a reader of the stored list would.
            if (!pclListe->Encode())
                return false;
            const auto tabLus = tabLitListeDependances(pszGetNomPhysique(), *pclListe);
            if (!tabLus)
                return false;
            ptabChemins->insert(ptabChemins->end(), tabLus->begin(), tabLus->end());
            continue;
        }

        // Identifier 0 takes the whole part. Otherwise the first list passes true for bVideAvant
        // and the next ones false: with identifiers 3 and 7, the list 7 is added without emptying
        // what 3 has just stored.
        if (stListe.wIdentifiant == 0)
            EcritPartie(nPartie, pclListe, eType);
        else
            EcritSousPartie(nPartie, *pclListe, eType, stListe.wIdentifiant, &stListe == &tabListes.front());
    }
    // False also means that no list was produced, not only that encoding or reading back failed.
    return !tabListes.empty();
}
