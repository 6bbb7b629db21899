/*
 * Reads the whole file into m_tabContenu and serves versions and parts as views into it. After the
 * header and a save counter, each version starts with the distance to the next, zero for the last.
 * bAnalyse walks that chain, then bOuvreVersion loads the directory of one version, through which
 * tabLitPartie finds a part's bytes. A change lays out the next content in a buffer and ends in
 * bValide, which parses it again, so views and offsets taken earlier no longer hold.
 */
#include "framework/element/fichier/elt_projet_file.h"

#include "lib/buffer/buffer.h"
#include "lib/buffer/controle.h"
#include "textes/element.h"

#include <algorithm>

namespace
{

void EcritDistance(CTQBuffer& clContenu, std::size_t nDebutVersion, std::uint64_t nDistance)
{
    clContenu.SeekEcriture(static_cast<std::int64_t>(nDebutVersion));
    clContenu.EcritQWord(nDistance);
}

Bytes tabCopie(ByteView tabOctets)
{
    return Bytes(tabOctets.begin(), tabOctets.end());
}

}  // namespace

// Designe marks the file as still to be created, and the content parsed here already has one open
// version, which is what bEcritParties asks for.
void CEltProjetFile::PrepareCreation(TextView sChemin)
{
    Designe(sChemin);
    bAnalyse(tabFichierNeuf(), VERSION_DE_TRAVAIL);
}

bool CEltProjetFile::bCreeFichier()
{
    return bValide(CTQBuffer(ByteView(tabFichierNeuf())), VERSION_DE_TRAVAIL);
}

Bytes CEltProjetFile::tabFichierNeuf()
{
    CTQBuffer clContenu;
    clContenu.Ecrit(tabActualiseEntete());
    clContenu.SeekEcriture(stGetEntete().dwTaille);
    clContenu.EcritDWord(1);
    EcritVersion(clContenu, std::vector<stPartie>(std::max(nGetNombreParties(), 1)));
    return tabCopie(clContenu.tabGetDonnees());
}

void CEltProjetFile::Ferme()
{
    AbandonneDeplacement();
    CXFile::Ferme();
    m_tabContenu = Bytes();
    m_tabDebutVersions.clear();
    m_stVersion = {};
}

// Reading

bool CEltProjetFile::bLitEntete()
{
    if (!CTQFile::bLitEntete())
        return false;
    std::optional<Bytes> tabContenu = tabLitTout();
    return tabContenu && bAnalyse(std::move(*tabContenu), m_nVersionDemandee);
}

bool CEltProjetFile::bAnalyse(Bytes tabContenu, int nVersion)
{
    m_tabContenu = std::move(tabContenu);
    m_stVersion = {};

    // The header size comes from the file and may go past its end. With 40 bytes and a size of
    // 500, capping it leaves an empty rest, which the next test refuses.
    const std::size_t nDebutCompteur = std::min<std::size_t>(stGetEntete().dwTaille, m_tabContenu.size());
    const ByteView tabSuite = ByteView(m_tabContenu).subspan(nDebutCompteur);
    if (tabSuite.size() < sizeof m_dwCompteur)
        return bEchec(eNiveauErreur::Avertissement, eTexte::EnteteFichierInvalide, sGetChemin());
    m_dwCompteur = CTQBuffer(tabSuite.first(sizeof m_dwCompteur)).dwLitDWord();

    return bParcourtVersions(nDebutCompteur + sizeof m_dwCompteur) && bOuvreVersion(nVersion);
}

// Follows the distances and notes where each version starts. With a first version at 24, a
// distance of 100 and then a zero at 124, the list is 24, 124. A chain without a final zero is
// refused whole.
bool CEltProjetFile::bParcourtVersions(std::size_t nDebut)
{
    constexpr std::size_t TAILLE_DISTANCE = sizeof(std::uint64_t);
    m_tabDebutVersions.clear();
    ByteView tabReste = ByteView(m_tabContenu).subspan(nDebut);
    while (tabReste.size() >= TAILLE_DISTANCE)
    {
        m_tabDebutVersions.push_back(m_tabContenu.size() - tabReste.size());
        const std::uint64_t nDistance = CTQBuffer(tabReste.first(TAILLE_DISTANCE)).qwLitQWord();
        if (nDistance == 0)
            return true;
        // A distance covers its own eight bytes, so a smaller one is damaged, and refusing it
        // keeps the loop moving forward. One equal to the rest leaves nothing to read: the loop
        // ends without a zero and the chain fails.
        if (nDistance < TAILLE_DISTANCE || nDistance > tabReste.size())
            break;
        tabReste = tabReste.subspan(nDistance);
    }

    m_tabDebutVersions.clear();
    clGetErreur().AjouteTrace(u"##(CEltProjetFile)-Octet attendu=<%u>, octet lu=<%u>##", TAILLE_DISTANCE,
                              tabReste.size());
    return bEchec(eNiveauErreur::Avertissement, eTexte::ChainageVersionsInvalide, sGetChemin());
}

bool CEltProjetFile::bOuvreVersion(int nVersion)
{
    if (nVersion == VERSION_SOUS_LA_DERNIERE)
        nVersion = nGetNombreVersions() - 1;
    // The last test matters for 0, which passes the range check even when no version was found.
    if (nVersion < 0 || nVersion > nGetNombreVersions() || m_tabDebutVersions.empty())
    {
        clGetErreur().AjouteTrace(u"##(CEltProjetFile)-Version demandee=<%u>, version max=<%u>##", nVersion,
                                  nGetNombreVersions());
        return bEchec(eNiveauErreur::Avertissement, eTexte::VersionDemandeeAbsente, nVersion);
    }

    const int nNumero = nVersion == VERSION_DE_TRAVAIL ? nGetNombreVersions() : nVersion;
    if (auto stVersion = stLitEnteteVersion(tabGetVersion(nNumero), clGetErreur()))
    {
        // Number and directory change together, and only after a successful read: tabLitPartie
        // applies the directory to the bytes of that version.
        m_nVersionOuverte = nNumero;
        m_stVersion = std::move(*stVersion);
        return true;
    }

    const stEnteteFichier& stEntete = stGetEntete();
    if (const TextView sProduit = pszGetNomProduit(stEntete.nProduit); !sProduit.empty())
    {
        const IdTexte eFormat =
            stEntete.wSousVersion == 0 ? eTexte::FichierAuFormat : eTexte::FichierAuFormatSousVersion;
        clGetErreur().AjouteMessageRessource(eFormat, sProduit, stEntete.nVersion, stEntete.wSousVersion);
    }
    return bEchec(eNiveauErreur::Avertissement, eTexte::VersionObjetIncompatible);
}

// A version runs up to the start of the next, or to the end of the content: with starts 24 and
// 124, version 1 is bytes 24 to 123. The number must be valid. Offsets in a directory count from
// the start of this view.
ByteView CEltProjetFile::tabGetVersion(int nVersion) const
{
    const std::size_t nFin = nVersion < nGetNombreVersions() ? GetOffsetVersion(nVersion + 1) : m_tabContenu.size();
    return ByteView(m_tabContenu).first(nFin).subspan(GetOffsetVersion(nVersion));
}

void CEltProjetFile::SetNombreParties(int nNombre)
{
    m_stVersion.tabRepertoire.resize(nNombre);
}

std::uint8_t CEltProjetFile::nGetFlagPartie(int nPartie) const
{
    const bool bExiste = nPartie >= 0 && nPartie < nGetNombreParties();
    return bExiste ? m_stVersion.tabRepertoire[nPartie].nFlag : eFlagPartie::Absente;
}

bool CEltProjetFile::bEstSousIndexee(int nPartie) const
{
    // 0xFF has the sub-index bit too, so an absent part must be ruled out first; this also keeps
    // the directory access in range.
    const std::uint8_t nFlag = nGetFlagPartie(nPartie);
    return nFlag != eFlagPartie::Absente && (nFlag & eFlagPartie::SousIndexee) != 0 &&
           m_stVersion.tabRepertoire[nPartie].dwTaille > 0;
}

std::optional<int> CEltProjetFile::nChercheTypePartie(std::uint8_t nType) const
{
    for (int nPartie = 0; nPartie < nGetNombreParties(); ++nPartie)
    {
        // The low four bits hold the type: 0x13 is a sub-indexed part of type 3.
        if ((nGetFlagPartie(nPartie) & eFlagPartie::MasqueType) == nType)
            return nPartie;
    }
    return std::nullopt;
}

std::optional<ByteView> CEltProjetFile::tabLitPartie(int nPartie, int nSelecteur)
{
    // Without an index the selector is ignored and the whole part is answered. tabListeSousParties
    // calls back with selector 0, so this branch is not entered twice.
    if (nSelecteur != 0 && bEstSousIndexee(nPartie))
    {
        const auto tabSousParties = tabListeSousParties(nPartie);
        if (!tabSousParties)
            return std::nullopt;
        // stChoisitSousPartie needs at least one entry. The answer outlives the local list, since
        // the view points into m_tabContenu.
        return tabSousParties->empty() ? ByteView() : stChoisitSousPartie(*tabSousParties, nSelecteur).tabOctets;
    }

    if (nPartie >= 0 && nPartie < nGetNombreParties() && !m_tabDebutVersions.empty())
    {
        const stEntreeRepertoire& stEntree = m_stVersion.tabRepertoire[nPartie];
        const ByteView tabVersion = tabGetVersion(m_nVersionOuverte);
        const bool bEntiere = stEntree.nDebut + stEntree.dwTaille <= tabVersion.size();
        const ByteView tabPartie = bEntiere ? tabVersion.subspan(stEntree.nDebut, stEntree.dwTaille) : ByteView();
        // A damaged byte inside a text would otherwise read as another text.
        if (bEntiere && (!stEntree.dwControle || *stEntree.dwControle == dwCRC32(tabPartie)))
            return tabPartie;
        if (bEntiere)
            clGetErreur().AjouteTrace(u"##(CEltProjetFile)-Partie <%d>, valeur de controle differente##", nPartie);
        else
            clGetErreur().AjouteTrace(u"##(CEltProjetFile)-Octet attendu=<%u>, octet lu=<%u>##",
                                      stEntree.nDebut + stEntree.dwTaille, tabVersion.size());
    }
    bEchecPartie(nPartie);
    return std::nullopt;
}

// A part without an index gives nothing and raises no error; a damaged part or index raises one.
std::optional<std::vector<stSousPartie>> CEltProjetFile::tabListeSousParties(int nPartie)
{
    const std::optional<ByteView> tabPartie = bEstSousIndexee(nPartie) ? tabLitPartie(nPartie) : std::nullopt;
    if (!tabPartie)
        return std::nullopt;
    auto tabSousParties = tabLitSousParties(*tabPartie);
    if (!tabSousParties)
        bEchecPartie(nPartie);
    return tabSousParties;
}

bool CEltProjetFile::bLitPartie(int nPartie, CTQBuffer& clBuffer, int nSelecteur)
{
    const std::optional<ByteView> tabOctets = tabLitPartie(nPartie, nSelecteur);
    if (tabOctets)
        clBuffer.SetDonneesEncodees(*tabOctets);
    return tabOctets.has_value();
}

std::optional<std::vector<stPartie>> CEltProjetFile::tabCopieParties(int nPremiere)
{
    std::vector<stPartie> tabParties;
    for (int nPartie = nPremiere; nPartie < nGetNombreParties(); ++nPartie)
    {
        // An absent part still takes a place, so entry 0 is part nPremiere, entry 1 the next, and
        // so on.
        stPartie& stCopie = tabParties.emplace_back();
        if (nGetFlagPartie(nPartie) == eFlagPartie::Absente)
            continue;
        const std::optional<ByteView> tabOctets = tabLitPartie(nPartie);
        if (!tabOctets)
            return std::nullopt;
        stCopie = {.nFlag = nGetFlagPartie(nPartie), .tabOctets = tabCopie(*tabOctets)};
    }
    return tabParties;
}

bool CEltProjetFile::bEchecPartie(int nPartie)
{
    // The trace is taken before the reset wipes it: earlier messages go, but the details of this
    // failure stay.
    const CTString sTrace = clGetErreur().sGetTrace();
    clGetErreur().Reinit();
    clGetErreur().AjouteLigneTrace(sTrace);
    return bEchec(eNiveauErreur::Avertissement, eTexte::LecturePartieImpossible, nPartie);
}

// Changes

bool CEltProjetFile::bEcritParties(const std::vector<stPartie>& tabParties)
{
    // The content is cut at the start of the open version, so a version above it would be lost.
    if (m_tabDebutVersions.empty() || m_nVersionOuverte != nGetNombreVersions())
        return bEchec(eNiveauErreur::Erreur, eTexte::ElementNonOuvertEnEcriture, sGetChemin());

    // The new version starts where the replaced one did, so the distance that leads to it stays
    // right.
    CTQBuffer clContenu(ByteView(m_tabContenu).first(GetOffsetVersion(m_nVersionOuverte)));
    if (m_stVersion.wMajeure != stEnteteVersion::MAJEURE_COURANTE)
        clContenu.Ecrit(tabActualiseEntete());
    CompteSauvegarde(clContenu);
    // CompteSauvegarde leaves the write position just after the counter.
    clContenu.SeekEcriture(0, eOrigine::Fin);
    EcritVersion(clContenu, tabParties);
    return bValide(clContenu, VERSION_DE_TRAVAIL);
}

bool CEltProjetFile::bRetouchePartie(int nPartie, ByteView tabOctets)
{
    // Reading the part also checks its old control value, so a damaged part is left alone. A
    // different size is refused without an error.
    const std::optional<ByteView> tabActuels = tabLitPartie(nPartie);
    if (!tabActuels || tabActuels->size() != tabOctets.size())
        return false;

    CTQBuffer clContenu{ByteView(m_tabContenu)};
    // The view points into m_tabContenu, so the difference is the part's offset in the file.
    clContenu.SeekEcriture(tabActuels->data() - m_tabContenu.data());
    clContenu.Ecrit(tabOctets);
    if (const stEntreeRepertoire& stEntree = m_stVersion.tabRepertoire[nPartie]; stEntree.dwControle)
    {
        // The place counts from the start of the version. With the old value there, tabLitPartie
        // would reject the part.
        clContenu.SeekEcriture(
            static_cast<std::int64_t>(GetOffsetVersion(m_nVersionOuverte) + stEntree.nPlaceControle));
        clContenu.EcritDWord(dwCRC32(tabOctets));
    }
    return bValide(clContenu, m_nVersionOuverte);
}

bool CEltProjetFile::bAjouteVersion()
{
    return bAjouteVersion(true);
}

bool CEltProjetFile::bAjouteVersion(bool bEcrit)
{
    if (m_tabDebutVersions.empty())
        return bEchec(eNiveauErreur::Erreur, eTexte::ElementNonOuvertEnEcriture, sGetChemin());
    const std::optional<std::vector<stPartie>> tabParties = tabCopieParties();
    if (!tabParties)
        return false;

    CTQBuffer clContenu{ByteView(m_tabContenu)};
    CompteSauvegarde(clContenu);
    // The last version had distance 0 and now leads to the copy: from 124 to an end at 300, it
    // becomes 176.
    EcritDistance(clContenu, m_tabDebutVersions.back(), m_tabContenu.size() - m_tabDebutVersions.back());
    clContenu.SeekEcriture(0, eOrigine::Fin);
    EcritVersion(clContenu, *tabParties);
    if (!bValide(clContenu, VERSION_DE_TRAVAIL, bEcrit))
        return false;
    // A later reading of the file must open the copy, not the version first asked for.
    m_nVersionDemandee = VERSION_DE_TRAVAIL;
    return true;
}

bool CEltProjetFile::bRemonteVersion(int nVersion)
{
    if (nVersion < 1 || nVersion >= nGetNombreVersions())
        return bEchec(eNiveauErreur::Avertissement, eTexte::VersionDemandeeAbsente, nVersion);
    // With three versions and nVersion 1, the copy becomes 4, then deleting 1 shifts the numbers
    // and the copy ends as 3, open. If a step fails, parsing the saved content brings back
    // versions and counter.
    const Bytes tabAvant = m_tabContenu;
    const int nOuverteAvant = m_nVersionOuverte;
    if (bOuvreVersion(nVersion) && bAjouteVersion(false) && bSupprimeVersion(nVersion, false, false))
        return true;
    bAnalyse(tabAvant, nOuverteAvant);
    return false;
}

bool CEltProjetFile::bEcritVersions()
{
    return !m_tabDebutVersions.empty() && bRemplaceContenu(m_tabContenu);
}

bool CEltProjetFile::bSupprimeVersion(int nVersion, bool bAvecLaSauvegarde)
{
    return bSupprimeVersion(nVersion, bAvecLaSauvegarde, true);
}

bool CEltProjetFile::bSupprimeVersion(int nVersion, bool bAvecLaSauvegarde, bool bEcrit)
{
    const int nNombre = nGetNombreVersions();
    // The working version goes by 0 only: of three versions, 1, 2 and 0 are accepted and 3 is
    // refused.
    if (nNombre < 2 || nVersion < 0 || nVersion >= nNombre)
        return bEchec(eNiveauErreur::Avertissement, eTexte::SuppressionVersionImpossible, nVersion);

    const int nSupprimee = nVersion == VERSION_DE_TRAVAIL ? nNombre : nVersion;
    CTQBuffer clContenu(ByteView(m_tabContenu).first(GetOffsetVersion(nSupprimee)));
    if (nSupprimee == nNombre)
    {
        // It is about to become the working version: never trade a readable one for a damaged one.
        if (!stLitEnteteVersion(tabGetVersion(nNombre - 1), clGetErreur()))
            return bEchec(eNiveauErreur::Avertissement, eTexte::VersionObjetIncompatible);
        EcritDistance(clContenu, GetOffsetVersion(nNombre - 1), 0);
    }
    else
    {
        // The later versions slide down to the offset of the deleted one. Distances are relative,
        // so none needs a change.
        clContenu.SeekEcriture(0, eOrigine::Fin);
        clContenu.Ecrit(ByteView(m_tabContenu).subspan(GetOffsetVersion(nSupprimee + 1)));
    }

    // With bAvecLaSauvegarde the write is put off for the working version alone, not for a frozen
    // one.
    bEcrit = bEcrit && (!bAvecLaSauvegarde || nSupprimee != nNombre);
    if (m_nVersionOuverte == nSupprimee)
        return bValide(clContenu, VERSION_DE_TRAVAIL, bEcrit);
    // Numbers above the deleted one drop by one: with 3 open, deleting 1 reopens it as 2.
    return bValide(clContenu, m_nVersionOuverte > nSupprimee ? m_nVersionOuverte - 1 : m_nVersionOuverte, bEcrit);
}

// Writes into the buffer only. m_dwCompteur follows when bAnalyse reads the new content, so a
// failed write uses up no number.
void CEltProjetFile::CompteSauvegarde(CTQBuffer& clContenu) const
{
    clContenu.SeekEcriture(stGetEntete().dwTaille);
    clContenu.EcritDWord(m_dwCompteur + 1);
}

// The write comes first: if it fails, the content in memory is untouched. With bEcrit false only
// memory changes.
bool CEltProjetFile::bValide(const CTQBuffer& clContenu, int nVersion, bool bEcrit)
{
    return (!bEcrit || bRemplaceContenu(clContenu.tabGetDonnees())) &&
           bAnalyse(tabCopie(clContenu.tabGetDonnees()), nVersion);
}
