/*
 * Writes the request of a test run as a binary block and publishes it in sealed memory under a
 * name that no other live block of this process holds. tabEncode builds the bytes through
 * CListeEntrees; clPublie picks the name and records it in a shared set. The object that holds the
 * name gives it back when it is destroyed, assigned over or published again.
 */
#include "editor/test/bloc_parametres.h"

#include "lib/buffer/buffer.h"

#include <set>
#include <utility>

namespace
{

// The entries of one list, as they are written.
class CListeEntrees
{
public:
    void AjouteEntier(std::uint32_t dwValeur)
    {
        Commence(eEntreeTest::Entier, sizeof dwValeur);
        m_clOctets.EcritDWord(dwValeur);
    }

    void AjouteTexte(TextView sTexte)
    {
        // The size is in bytes and includes the final zero: "ab" takes 6.
        Commence(eEntreeTest::Texte, sizeof(char16_t) * (sTexte.size() + 1));
        for (const char16_t cUnite : sTexte)
            m_clOctets.EcritWord(cUnite);
        m_clOctets.EcritWord(0);
    }

    void AjouteOption(bool bVraie) { AjouteTexte(bVraie ? sVRAI_TEST : sFAUX_TEST); }

    // The count precedes the entries but is known only at the end, which is why they are gathered
    // in a buffer of their own.
    void EcritDans(CTQBuffer& clBloc) const
    {
        clBloc.EcritDWord(m_dwNombre);
        clBloc.Ecrit(m_clOctets.tabGetDonnees());
    }

private:
    void Commence(eEntreeTest eGenre, std::size_t nTaille)
    {
        ++m_dwNombre;
        m_clOctets.EcritDWord(static_cast<std::uint32_t>(eGenre));
        m_clOctets.EcritDWord(static_cast<std::uint32_t>(nTaille));
    }

    std::uint32_t m_dwNombre = 0;
    CTQBuffer m_clOctets;
};

// All runs on the thread of the windows.
std::set<Text, std::less<>>& tabNomsPris()
{
    static std::set<Text, std::less<>> tabNoms;
    return tabNoms;
}

}  // namespace

CTransBufferParam::CTransBufferParam(CTransBufferParam&& clAutre) noexcept
{
    *this = std::move(clAutre);
}

CTransBufferParam& CTransBufferParam::operator=(CTransBufferParam&& clAutre) noexcept
{
    if (this != &clAutre)
    {
        LibereNom();
        // Emptying the other's name keeps its destructor from releasing a name that now belongs
        // here.
        m_sNom = std::exchange(clAutre.m_sNom, {});
        m_clBloc = std::move(clAutre.m_clBloc);
    }
    return *this;
}

CTransBufferParam::~CTransBufferParam()
{
    LibereNom();
}

void CTransBufferParam::LibereNom()
{
    if (!m_sNom.empty())
        tabNomsPris().erase(m_sNom);
    m_sNom.clear();
}

// Entries carry a kind and a size but no name, so their order is the format. The number of sources
// comes before their pairs; two sources make 13 entries in all.
Bytes CTransBufferParam::tabEncode(const stDemandeTest& stDemande)
{
    CListeEntrees clEntrees;
    clEntrees.AjouteEntier(nVERSION_BLOC_TEST);
    clEntrees.AjouteTexte(stDemande.sSQL);
    clEntrees.AjouteTexte(stDemande.sNom);
    clEntrees.AjouteTexte(stDemande.sMotCle);
    clEntrees.AjouteTexte(stDemande.sConnexion);
    clEntrees.AjouteOption(stDemande.bParcoursDynamique);
    clEntrees.AjouteEntier(static_cast<std::uint32_t>(stDemande.tabSources.size()));
    for (const stSourceTest& stSource : stDemande.tabSources)
    {
        clEntrees.AjouteTexte(stSource.sNom);
        clEntrees.AjouteTexte(stSource.sSQL);
    }
    clEntrees.AjouteOption(stDemande.bSansCorrection);
    clEntrees.AjouteOption(stDemande.bUnicode);

    CTQBuffer clBloc;
    clBloc.EcritWord(0);
    CListeEntrees().EcritDans(clBloc);
    clEntrees.EcritDans(clBloc);
    CListeEntrees().EcritDans(clBloc);
    return {clBloc.tabGetDonnees().begin(), clBloc.tabGetDonnees().end()};
}

os::Error CTransBufferParam::clPublie(const stDemandeTest& stDemande)
{
    LibereNom();
    Text sNom(sMEMOIRE_TEST);
    // The bare name is tried first, then suffixes from 0: with the bare name and 0 taken, the
    // block gets 1.
    for (int nSuffixe = 0; tabNomsPris().contains(sNom); ++nSuffixe)
        sNom = os::format(u"%s%d", sMEMOIRE_TEST, nSuffixe);
    const os::Error clErreur = m_clBloc.create(sNom, tabEncode(stDemande));
    // Recorded only on success, so a failed attempt leaves no name to release.
    if (!clErreur)
        m_sNom = *tabNomsPris().insert(std::move(sNom)).first;
    return clErreur;
}
