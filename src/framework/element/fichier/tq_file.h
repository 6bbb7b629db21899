#pragma once

#include "lib/flux/xfile.h"

// What the header says that a file holds. The type of an element is that of eTypeElement.
namespace eTypeFichier
{
inline constexpr std::uint32_t Quelconque = 0;
inline constexpr std::uint32_t Famille = 0x20001;  // stands for the types 2, 8, 258 and 259
inline constexpr std::uint32_t Compagnon = 0xF0001;
}  // namespace eTypeFichier

struct stEnteteFichier
{
    static constexpr std::uint32_t TAILLE = 20;
    static constexpr std::uint8_t FORMAT_COURANT = 18;

    std::uint32_t dwTaille = TAILLE;  // a longer header is skipped
    std::uint32_t dwType = eTypeFichier::Quelconque;
    std::uint16_t wSousVersion = 0;
    std::uint8_t nVersion = 0;
    std::uint8_t nProduit = 0;
    std::uint16_t wValeur = 1;
    std::uint16_t wLangue = 0;
};

// A file that starts with the product's header, which is written at creation and checked at opening.
class CTQFile : public CXFile
{
public:
    explicit CTQFile(std::uint32_t dwType = eTypeFichier::Quelconque) { m_stEntete.dwType = dwType; }

    // A stream from outside that is already open is used as it is. A failure leaves the file closed.
    bool bOuvre(TextView sChemin, os::Access eAcces, os::Access ePartage, os::Creation eCreation);

    // The two ways of opening an existing file: any number of readers, beside one writer.
    bool bOuvreEnLecture(TextView sChemin);
    bool bOuvreEnEcriture(TextView sChemin);

    const stEnteteFichier& stGetEntete() const { return m_stEntete; }

    // Whether another program has changed the file on disk since this one read or wrote it; a save then fails until
    // the user agrees to overwrite it. A program that only touched its time, or put the same bytes in its place, has
    // not changed it.
    bool bModifieAilleurs() const;
    void AccepteModificationsAilleurs();

    // A file that is to bear another name keeps its own until its next content is written under the new one: a
    // program stopped in between leaves it whole where it was, never its former content under the new name. From
    // now on sGetChemin answers the new name. Closing the file, or moving it back where it is, gives the move up.
    void DeplaceAuProchainEcrit(TextView sChemin);
    void AbandonneDeplacement();
    // A new file whose name was free when the user chose it: one that another program has put there since is never
    // replaced, for nobody agreed to it.
    void ExigeNomLibre() { m_bNomLibreExige = true; }
    // Where the file lies now on disk, whatever its name is to become.
    const CTString& sGetCheminSurDisque() const { return m_sCheminQuitte.empty() ? m_sChemin : m_sCheminQuitte; }

    // These outlive the stream.
    const CTString& sGetChemin() const { return m_sChemin; }
    bool bEstSurDisque() const { return m_bSurDisque; }
    CXError& clGetErreur() { return m_clErreur; }
    const CXError& clGetErreur() const { return m_clErreur; }

    // Nothing when the file cannot be opened; 0 when it is not one of ours.
    static std::optional<std::uint32_t> nGetTypeFichier(TextView sChemin);
    static std::uint32_t nLitTypeFichier(IXStream& iFlux);

    // The signature is not checked, and a failure answers 0, which is also a product.
    static std::uint8_t nGetProduitFichier(TextView sChemin);

    // Empty for an unknown code.
    static TextView pszGetNomProduit(std::uint8_t nProduit);

protected:
    virtual bool bLitEntete();
    virtual bool bCreeFichier();

    // Stamps the header with the current format, product and language, and answers its first 20 bytes.
    Bytes tabActualiseEntete();

    // Names a file without touching it: it is the first bRemplaceContenu that makes it.
    void Designe(TextView sChemin);

    // Gives the file this content, or leaves it as it was. The file is then open for writing.
    // On disk this holds even if the process is killed, and the content is flushed.
    bool bRemplaceContenu(ByteView tabContenu);

    std::optional<Bytes> tabLitTout();

    bool bEchecDuFlux();

    template <class... Inserts>
    bool bEchec(eNiveauErreur eNiveau, IdTexte eMessage, const Inserts&... inserts)
    {
        m_clErreur.InsereMessageRessource(eMessage, inserts...);
        m_clErreur.SetNiveau(eNiveau);
        m_clErreur.SetInfo(eInfoErreur::Fichier, m_sChemin);
        return false;
    }

private:
    bool bAccepteType(std::uint32_t dwTypeLu) const;
    bool bRemplaceSurDisque(ByteView tabContenu);
    bool bRemplaceDansFlux(ByteView tabContenu);
    bool bEcritTout(ByteView tabContenu);

    stEnteteFichier m_stEntete;
    CTString m_sChemin;
    CTString m_sCheminQuitte;  // the file's name on disk while a move waits for the next write
    bool m_bSurDisque = true;
    bool m_bACreer = false;
    bool m_bNomLibreExige = false;
    CXError m_clErreur;
    // What a writer last read or wrote there: a file whose time alone has moved holds it still.
    std::optional<std::uint64_t> m_nEmpreinte;
    bool m_bOuvertParUnLien = false;  // the user's own link, which the writes follow
};
