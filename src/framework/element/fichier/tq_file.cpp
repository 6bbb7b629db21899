/*
 * Opens a file or a stream given from outside, checks its header and replaces its whole content.
 * bOuvre names the file through Designe, opens the stream, then leaves the reading or the first
 * writing to two virtual methods. bRemplaceContenu writes a new file beside the old one and then
 * gives it the name, but rewrites an outside stream in place. m_bACreer tells that the file has
 * still to be made, m_sCheminQuitte holds the old path while a move waits, and m_nEmpreinte lets a
 * write notice changes made by another program.
 */
#include "framework/element/fichier/tq_file.h"

#include "lib/buffer/buffer.h"
#include "lib/flux/disk_file.h"
#include "lib/hote.h"
#include "platform/os/path.h"
#include "textes/element.h"

#include <algorithm>
#include <array>
#include <utility>

namespace
{

// FNV-1a, 64 bits: enough to tell a file's bytes from those another program wrote.
std::uint64_t nEmpreinte(ByteView tabContenu)
{
    std::uint64_t nValeur = 0xcbf29ce484222325;
    for (const std::uint8_t nOctet : tabContenu)
        nValeur = (nValeur ^ nOctet) * 0x100000001b3;
    return nValeur;
}

constexpr std::uint32_t SIGNATURE = 0x0056524F;  // "ORV" and a zero byte
// Differs from SIGNATURE, so a file too short for a header fails the same test as a foreign one.
constexpr std::uint32_t SIGNATURE_ABSENTE = 0xCDCDCDCD;
constexpr std::uint16_t LANGUE_FRANCAIS = 0x040C;
// tabActualiseEntete gives the first one to a new file, so the order matters.
constexpr std::array<std::uint32_t, 4> TYPES_DE_LA_FAMILLE = {2, 8, 258, 259};

struct stEnteteLue
{
    std::uint32_t dwSignature = SIGNATURE_ABSENTE;
    stEnteteFichier stEntete;
};

// Nothing when the stream fails. A file too short for a header has no signature.
std::optional<stEnteteLue> stLitEnteteBrute(IXStream& iFlux)
{
    std::array<std::uint8_t, stEnteteFichier::TAILLE> tabOctets = {};
    std::size_t nLus = 0;
    if (!iFlux.bLitA(0, tabOctets.data(), tabOctets.size(), &nLus))
        return std::nullopt;

    stEnteteLue stLue;
    if (nLus < tabOctets.size())
        return stLue;

    CTQBuffer clBuffer{ByteView(tabOctets)};
    // The order and widths of these reads must match the writes in tabActualiseEntete.
    clBuffer.LitDWord(stLue.dwSignature);
    clBuffer.LitDWord(stLue.stEntete.dwTaille);
    clBuffer.LitDWord(stLue.stEntete.dwType);
    clBuffer.LitWord(stLue.stEntete.wSousVersion);
    clBuffer.LitByte(stLue.stEntete.nVersion);
    clBuffer.LitByte(stLue.stEntete.nProduit);
    clBuffer.LitWord(stLue.stEntete.wValeur);
    clBuffer.LitWord(stLue.stEntete.wLangue);
    return stLue;
}

// Sharing both ways lets it look at a file that is open for writing elsewhere.
bool bOuvrePourRegarder(CDiskFile& clFlux, TextView sChemin)
{
    return clFlux.bOuvre(sChemin, os::Access::Read, os::Access::ReadWrite, os::Creation::OpenExisting);
}

// Null for a stream in memory, or one from outside.
CDiskFile* pclFichierDisque(IXStream* piFlux)
{
    return dynamic_cast<CDiskFile*>(piFlux);
}

}  // namespace

bool CTQFile::bOuvre(TextView sChemin, os::Access eAcces, os::Access ePartage, os::Creation eCreation)
{
    Designe(sChemin);
    // Designe has just marked the file as still to be created. Left so, the mark would let
    // bRemplaceContenu write without write access.
    m_bACreer = false;

    // An outside stream that is already open is used as it stands.
    const bool bDejaOuvert =
        !m_bSurDisque && bEstOuvert() && eGetAcces() != os::Access::None && eCreation == os::Creation::OpenExisting;
    bool bCree = false;
    if (!bDejaOuvert && !CXFile::bOuvre(m_sChemin, eAcces, ePartage, eCreation, &bCree))
        return bEchecDuFlux();

    m_nEmpreinte.reset();
    // A derived class may parse the whole content here; its failure closes the file again.
    if (!(bCree ? bCreeFichier() : bLitEntete()))
    {
        Ferme();
        return false;
    }
    // The bytes are noted as they are now, for bModifieAilleurs to compare before a write. If they
    // cannot be read, the fingerprint stays empty and a reported change is then taken as real.
    if (m_bSurDisque && os::includes(eAcces, os::Access::Write))
    {
        if (const std::optional<Bytes> tabContenu = tabLitTout())
            m_nEmpreinte = nEmpreinte(*tabContenu);
        m_bOuvertParUnLien = os::isLink(sGetCheminSurDisque());
    }
    return true;
}

bool CTQFile::bOuvreEnLecture(TextView sChemin)
{
    return bOuvre(sChemin, os::Access::Read, os::Access::ReadWrite, os::Creation::OpenExisting);
}

bool CTQFile::bOuvreEnEcriture(TextView sChemin)
{
    return bOuvre(sChemin, os::Access::ReadWrite, os::Access::Read, os::Creation::OpenExisting);
}

void CTQFile::Designe(TextView sChemin)
{
    m_clErreur.Reinit();
    m_sCheminQuitte.clear();
    m_bSurDisque = piGetFluxExterne() == nullptr;
    // An absolute path still names the same file after the current directory changes. The name of
    // an outside stream is kept as given.
    m_sChemin = m_bSurDisque && !sChemin.empty() ? os::absolutePath(sChemin) : Text(sChemin);
    m_bACreer = true;
    m_bNomLibreExige = false;
}

// Only notes the new path: the file moves when bRemplaceSurDisque next succeeds. Naming the path
// that the file already has cancels a waiting move, since m_sCheminQuitte becomes empty.
void CTQFile::DeplaceAuProchainEcrit(TextView sChemin)
{
    const CTString sSurDisque = sGetCheminSurDisque();
    m_sChemin = os::absolutePath(sChemin);
    m_sCheminQuitte = os::samePath(m_sChemin, sSurDisque) ? CTString() : sSurDisque;
}

void CTQFile::AbandonneDeplacement()
{
    if (!m_sCheminQuitte.empty())
        m_sChemin = std::exchange(m_sCheminQuitte, {});
}

bool CTQFile::bLitEntete()
{
    const std::optional<stEnteteLue> stLue = stLitEnteteBrute(*piGetFlux());
    if (!stLue)
        return bEchecDuFlux();

    if (stLue->dwSignature != SIGNATURE)
    {
        m_clErreur.AjouteTrace(u"##(CTQFile)-Signature geree=<%u>, signature lue=<%u>##", SIGNATURE,
                               stLue->dwSignature);
        return bEchec(eNiveauErreur::Erreur, eTexte::FormatFichierInconnu, u"18.0", m_sChemin);
    }
    if (!bAccepteType(stLue->stEntete.dwType))
    {
        m_clErreur.AjouteTrace(u"##(CTQFile)-Type demande=<%u>, type lu=<%u>##", m_stEntete.dwType,
                               stLue->stEntete.dwType);
        return bEchec(eNiveauErreur::Erreur, eTexte::TypeFichierInattendu, m_sChemin);
    }
    // A larger header is accepted: what follows it is found through dwTaille, not through the
    // constant.
    if (stLue->stEntete.dwTaille < stEnteteFichier::TAILLE)
    {
        m_clErreur.AjouteTrace(u"##(CTQFile)-Taille entete attendue=<%u>, Taille entete lue=<%u>##",
                               stEnteteFichier::TAILLE, stLue->stEntete.dwTaille);
        return bEchec(eNiveauErreur::Erreur, eTexte::TailleEnteteFichierIncorrecte, m_sChemin);
    }
    // Replaced only after all the checks. From here on dwType is the type read, so this object no
    // longer accepts any type or the whole family.
    m_stEntete = stLue->stEntete;
    return true;
}

bool CTQFile::bAccepteType(std::uint32_t dwTypeLu) const
{
    if (m_stEntete.dwType == eTypeFichier::Quelconque || m_stEntete.dwType == dwTypeLu)
        return true;
    return m_stEntete.dwType == eTypeFichier::Famille && std::ranges::count(TYPES_DE_LA_FAMILLE, dwTypeLu) > 0;
}

bool CTQFile::bCreeFichier()
{
    m_stEntete.dwTaille = stEnteteFichier::TAILLE;
    const Bytes tabEntete = tabActualiseEntete();
    std::size_t nEcrits = 0;
    if (!bEcritA(0, tabEntete.data(), tabEntete.size(), &nEcrits))
        return bEchecDuFlux();
    if (nEcrits == tabEntete.size())
        return true;

    m_clErreur.AjouteTrace(u"##(IXStream)-A ecrire=<%u>, ecrit=<%u>##", tabEntete.size(), nEcrits);
    return bEchec(eNiveauErreur::Erreur, eTexte::EnteteFichierIncomplete, m_sChemin);
}

Bytes CTQFile::tabActualiseEntete()
{
    // The family is a way to ask for several types, not one to store, so a new file gets type 2.
    if (m_stEntete.dwType == eTypeFichier::Famille)
        m_stEntete.dwType = TYPES_DE_LA_FAMILLE.front();
    m_stEntete.wSousVersion = 0;
    m_stEntete.nVersion = stEnteteFichier::FORMAT_COURANT;
    m_stEntete.nProduit = static_cast<std::uint8_t>(eGetProduitHote());
    m_stEntete.wLangue = LANGUE_FRANCAIS;

    CTQBuffer clBuffer;
    clBuffer.EcritDWord(SIGNATURE);
    clBuffer.EcritDWord(m_stEntete.dwTaille);
    clBuffer.EcritDWord(m_stEntete.dwType);
    clBuffer.EcritWord(m_stEntete.wSousVersion);
    clBuffer.EcritByte(m_stEntete.nVersion);
    clBuffer.EcritByte(m_stEntete.nProduit);
    clBuffer.EcritWord(m_stEntete.wValeur);
    clBuffer.EcritWord(m_stEntete.wLangue);
    return Bytes(clBuffer.tabGetDonnees().begin(), clBuffer.tabGetDonnees().end());
}

std::optional<Bytes> CTQFile::tabLitTout()
{
    const std::int64_t nTaille = nGetTaille();
    // A negative size is a failure: it is raised to 0 for the allocation, then refused below. An
    // empty file is a success and is not read.
    Bytes tabContenu(static_cast<std::size_t>(std::max<std::int64_t>(nTaille, 0)));
    if (nTaille == 0 || (nTaille > 0 && bLitA(0, tabContenu.data(), tabContenu.size())))
        return tabContenu;
    bEchecDuFlux();
    return std::nullopt;
}

bool CTQFile::bRemplaceContenu(ByteView tabContenu)
{
    m_clErreur.Reinit();
    // A file still to be created needs no open stream. After the first success the mark is
    // cleared, and later writes need one with write access.
    if (!m_bACreer && (!bEstOuvert() || !os::includes(eGetAcces(), os::Access::Write)))
        return bEchec(eNiveauErreur::Erreur, eTexte::ElementNonOuvertEnEcriture, m_sChemin);
    if (!(m_bSurDisque ? bRemplaceSurDisque(tabContenu) : bRemplaceDansFlux(tabContenu)))
        return false;
    m_bACreer = false;
    return true;
}

bool CTQFile::bModifieAilleurs() const
{
    const CDiskFile* pclDisque = m_bSurDisque ? pclFichierDisque(piGetFlux()) : nullptr;
    // A change reported by the disk stream is then checked against the bytes: apart from the link
    // case below, a file rewritten with the same content counts as unchanged.
    if (!pclDisque || !pclDisque->bModifieAilleurs())
        return false;
    // A link put under the name since leads to another file, whatever its bytes: a write would go into that file.
    Bytes tabSurDisque;
    return !m_nEmpreinte || (!m_bOuvertParUnLien && os::isLink(sGetCheminSurDisque())) ||
           os::readFile(sGetCheminSurDisque(), tabSurDisque) || nEmpreinte(tabSurDisque) != *m_nEmpreinte;
}

// The fingerprint stays that of the earlier bytes; it is not consulted while the disk stream
// reports no change.
void CTQFile::AccepteModificationsAilleurs()
{
    if (CDiskFile* pclDisque = m_bSurDisque ? pclFichierDisque(piGetFlux()) : nullptr)
        pclDisque->AccepteModificationsAilleurs();
}

// The new file is locked before it takes the name, and the old one stays locked until then: no other writer gets in.
bool CTQFile::bRemplaceSurDisque(ByteView tabContenu)
{
    if (!m_bACreer && bModifieAilleurs())
        return bEchec(eNiveauErreur::Erreur, eTexte::FichierModifieAilleurs, m_sChemin);

    // Holds the file about to be replaced until this method returns; if it cannot be opened for
    // writing, nothing is written.
    CDiskFile clRemplace;
    if (m_bACreer && os::exists(m_sChemin) &&
        !clRemplace.bOuvre(m_sChemin, os::Access::ReadWrite, os::Access::Read, os::Creation::OpenExisting))
    {
        m_clErreur = clRemplace.clGetErreur();
        return false;
    }

    // A new name must be free: only the file that has it, or a file that the user agreed to replace, is replaced.
    const bool bNomLibre = !m_sCheminQuitte.empty() || (m_bACreer && (m_bNomLibreExige || !os::isTaken(m_sChemin)));
    // All the bytes go into a file beside the target before it takes the name, so a failed write
    // leaves the old content under that name.
    const TRef<CDiskFile> pclNouveau = clCree<CDiskFile>();
    pclNouveau->SetNomMessage(m_sChemin);
    if (!pclNouveau->bOuvreACote(m_sChemin, os::Access::Read) ||
        !pclNouveau->bEcrit(tabContenu.data(), tabContenu.size()) ||
        !(bNomLibre ? pclNouveau->bPlaceSousNouveauNom(m_sChemin, m_sCheminQuitte) : pclNouveau->bRemplace(m_sChemin)))
    {
        m_clErreur = pclNouveau->clGetErreur();
        return false;
    }
    // Reached only on success: after a failure the former stream, the waiting move and the old
    // fingerprint are all kept for another try.
    AdopteFlux(pclNouveau);
    m_sCheminQuitte.clear();
    m_nEmpreinte = nEmpreinte(tabContenu);
    return true;
}

// A stream that is not ours cannot be swapped for another: after a failure its former bytes are written back.
bool CTQFile::bRemplaceDansFlux(ByteView tabContenu)
{
    const bool bLisible = bEstOuvert() && os::includes(eGetAcces(), os::Access::Read);
    // Without a readable stream this is an empty array, not nothing, so the write goes on. Nothing
    // means that the old bytes could not be read.
    const std::optional<Bytes> tabAncien = bLisible ? tabLitTout() : Bytes();
    if (!tabAncien)
        return false;

    if (m_bACreer)
    {
        // The old bytes are already in memory: CreateAlways empties what it opens.
        piGetFlux()->Ferme();
        if (!CXFile::bOuvre(m_sChemin, os::Access::ReadWrite, os::Access::Read, os::Creation::CreateAlways))
            return bEchecDuFlux();
    }
    if (bEcritTout(tabContenu))
        return true;

    // The error is taken before the old bytes are written back, since that write may fail in its
    // turn.
    m_clErreur = CXFile::clGetErreur();
    bEcritTout(*tabAncien);
    return bEchec(eNiveauErreur::Erreur, eTexte::FluxElementNonEcrit, m_sChemin);
}

bool CTQFile::bEcritTout(ByteView tabContenu)
{
    // The end is set after the write to cut off a longer former content: 200 bytes written over
    // 300 would otherwise keep the last 100.
    return bEcritA(0, tabContenu.data(), tabContenu.size()) && bSetFin(std::ssize(tabContenu)) && bVideCaches();
}

// Takes over the stream's error, or raises one if there is none, so that a failure never goes
// without a message.
bool CTQFile::bEchecDuFlux()
{
    m_clErreur = CXFile::clGetErreur();

    // A stream in memory fails without a word.
    return !m_clErreur.bEstLevee() && bEchec(eNiveauErreur::Erreur, eTexte::EnteteFichierInvalide, m_sChemin);
}

// Answers 0 for a failed read, a short file or another signature alike.
std::uint32_t CTQFile::nLitTypeFichier(IXStream& iFlux)
{
    const std::optional<stEnteteLue> stLue = stLitEnteteBrute(iFlux);
    return stLue && stLue->dwSignature == SIGNATURE ? stLue->stEntete.dwType : 0;
}

// Nothing means that the file could not be opened; 0, that it opened but no valid header was read.
std::optional<std::uint32_t> CTQFile::nGetTypeFichier(TextView sChemin)
{
    CDiskFile clFlux;
    if (!bOuvrePourRegarder(clFlux, sChemin))
        return std::nullopt;
    return nLitTypeFichier(clFlux);
}

std::uint8_t CTQFile::nGetProduitFichier(TextView sChemin)
{
    CDiskFile clFlux;
    if (!bOuvrePourRegarder(clFlux, sChemin))
        return 0;
    return stLitEnteteBrute(clFlux).value_or(stEnteteLue()).stEntete.nProduit;
}

TextView CTQFile::pszGetNomProduit(std::uint8_t nProduit)
{
    switch (static_cast<eProduit>(nProduit))
    {
    case eProduit::Bureau:
        return u"Korvan";
    case eProduit::Mobile:
        return u"Korvan Mobile";
    case eProduit::Rapports:
        return u"Rapportine";
    case eProduit::Web:
        return u"Nareth";
    }
    // An unknown product has an empty name, on which bOuvreVersion leaves out its message about
    // the format.
    return {};
}
