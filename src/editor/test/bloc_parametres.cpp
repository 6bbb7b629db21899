#include "editor/test/bloc_parametres.h"

#include "lib/buffer/buffer.h"

#include <cerrno>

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
        Commence(eEntreeTest::Texte, sizeof(char16_t) * (sTexte.size() + 1));
        for (const char16_t cUnite : sTexte)
            m_clOctets.EcritWord(cUnite);
        m_clOctets.EcritWord(0);
    }

    void AjouteOption(bool bVraie) { AjouteTexte(bVraie ? sVRAI_TEST : sFAUX_TEST); }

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

}  // namespace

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
    m_sNom = sMEMOIRE_TEST;
    os::Error clErreur = m_clNom.create(m_sNom, 0);
    for (int nSuffixe = 0; clErreur.value() == EEXIST; ++nSuffixe)
    {
        m_sNom = os::format(u"%s%d", sMEMOIRE_TEST, nSuffixe);
        clErreur = m_clNom.create(m_sNom, 0);
    }
    return clErreur ? clErreur : m_clBloc.create(m_sNom, tabEncode(stDemande));
}
