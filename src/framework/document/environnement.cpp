/*
 * Writes the open documents of one template into a section of the project's environment file, and
 * later reads that section to reopen them and put their windows back. Saving numbers the documents
 * from 0 and files the path, access mode and window placements under keys built from each title.
 * Restoring walks the same numbers until one is absent, so both directions must build their keys
 * with the same helpers. Views can add entries of their own through the two virtual hooks, which
 * receive the frame's key as a prefix.
 */
#include "framework/document/environnement.h"

#include "contract/projet/gestion_sources.h"
#include "contract/projet/projet.h"
#include "framework/document/doc_tq_template.h"
#include "lib/flux/fichiers.h"
#include "lib/hote.h"
#include "platform/docview/application.h"
#include "platform/docview/frame.h"

#include <algorithm>
#include <array>

namespace
{

using docview::Placement;

// A placement is written as the show state on two characters, then these on six each.
constexpr std::array COORDONNEES = {&Placement::minimizedX, &Placement::minimizedY, &Placement::maximizedX,
                                    &Placement::maximizedY, &Placement::left,       &Placement::top,
                                    &Placement::right,      &Placement::bottom};
constexpr std::size_t LARGEUR_ETAT = 2;
constexpr std::size_t LARGEUR_COORDONNEE = 6;
// Five digits are the most that fit beside the sign in a six-character field; a larger value would
// shift the fields after it.
constexpr int COORDONNEE_MAX = 99999;

// Gives 50 characters: 2 for the state and 8 times 6 for the coordinates. A left of -8 becomes
// "-00008" and a top of 120 becomes "+00120".
Text sEcritPlacement(const Placement& stPlacement)
{
    Text sValeur = os::format(u"%02d", stPlacement.show);
    for (const auto pnCoordonnee : COORDONNEES)
        sValeur += os::format(u"%+06d", std::clamp(stPlacement.*pnCoordonnee, -COORDONNEE_MAX, COORDONNEE_MAX));
    return sValeur;
}

// Reverses sEcritPlacement by cutting at fixed widths, so the order of COORDONNEES is part of the
// file format.
std::optional<Placement> stLitPlacement(TextView sValeur)
{
    // Also covers an absent key, which reads as an empty text. The exact length guarantees that
    // the cuts below stay inside the value.
    if (sValeur.size() != LARGEUR_ETAT + COORDONNEES.size() * LARGEUR_COORDONNEE)
        return std::nullopt;

    Placement stPlacement;
    stPlacement.show = static_cast<docview::ShowState>(os::leadingInteger(sValeur.substr(0, LARGEUR_ETAT)));
    sValeur.remove_prefix(LARGEUR_ETAT);
    for (const auto pnCoordonnee : COORDONNEES)
    {
        stPlacement.*pnCoordonnee = os::leadingInteger(sValeur.substr(0, LARGEUR_COORDONNEE));
        sValeur.remove_prefix(LARGEUR_COORDONNEE);
    }
    return stPlacement;
}

Text sCleEcriture(TextView sTitre)
{
    return os::format(u"%s_LE", sTitre);
}

Text sCleCadre(TextView sTitre, int nCadre)
{
    return os::format(u"%s_%d", sTitre, nCadre);
}

}  // namespace

// The user's name becomes the section suffix, empty without a host. The braces build the result in
// place, since CFileEnv cannot be copied.
CFileEnv CEnvDoc::clOuvreFichier() const
{
    const IApplicationHote* pclHote = pclGetApplicationHote();
    return {m_iProjet.nom(), m_iProjet.repertoire(), pclHote ? pclHote->nomUtilisateur() : Text()};
}

CTString CEnvDoc::CalculeSection() const
{
    return u"TQReq_" + m_clTemplate.kind().newFileName;
}

// A document that holds no object has no project to compare, and is counted as belonging to this
// one.
bool CEnvDoc::bDocumentDuProjet(const CDocumentObjetTQ& clDocument) const
{
    return !clDocument.pclGetObjetTQ() || clDocument.piGetProjetObjet() == &m_iProjet;
}

void CEnvDoc::SauvePlacement()
{
    CFileEnv clFichier = clOuvreFichier();
    const CTString sSection = CalculeSection();
    // Clearing first drops the entries of documents closed since the last save, which would
    // otherwise be reopened.
    clFichier.SupprimeSection(sSection);

    int nDocument = 0;
    for (CDocumentObjetTQ* pclDocument : m_clTemplate.tabGetDocuments())
    {
        // An older version has the title of the working one, and would take its keys.
        if (!bDocumentDuProjet(*pclDocument) || pclDocument->bEstAncienneVersion())
            continue;

        const Text& sTitre = pclDocument->title();
        // The number advances only for a document that is written. A gap would end the reading
        // loop early and lose the documents after it.
        clFichier.EcritChaine(sSection, os::toText(nDocument++), sTitre);
        clFichier.EcritChaine(sSection, sTitre, pclDocument->pathName());
        clFichier.EcritEntier(sSection, sCleEcriture(sTitre), pclDocument->bLectureDemandee() ? 0 : 1);

        int nCadre = 0;
        for (docview::Frame* pclCadre : pclDocument->frames())
        {
            // For a document titled "Ventes", the first frame is filed under "Ventes_0" and the
            // second under "Ventes_1".
            const Text sCle = sCleCadre(sTitre, nCadre++);
            clFichier.EcritChaine(sSection, sCle, sEcritPlacement(pclCadre->placement()));
            SauveVue(pclCadre->view(), clFichier, sCle);
        }
    }
}

// Reopens each listed document, then places its first frame; placements saved for further frames
// are not applied. A document that cannot be opened is skipped, and still counts in the result.
bool CEnvDoc::RestaurePlacement()
{
    // Read before the loop, because opening documents can change which frame is active.
    const docview::Frame* pclActif = docview::Application::instance().activeFrame();
    const bool bAgrandi = pclActif && pclActif->placement().show == docview::ShowState::Maximized;
    CFileEnv clFichier = clOuvreFichier();

    for (int nDocument = 0;; ++nDocument)
    {
        const CTString sTitre = clFichier.LitChaine(CalculeSection(), os::toText(nDocument));
        if (sTitre.empty())
            return nDocument > 0;

        // Opened before the placement is checked, so a document whose placement is unreadable
        // still opens, without being moved.
        const CDocumentObjetTQ* pclDocument = pclRouvreDocument(clFichier, sTitre);
        const Text sCle = sCleCadre(sTitre, 0);
        std::optional<Placement> stPlacement = stLitPlacement(clFichier.LitChaine(CalculeSection(), sCle));
        if (!pclDocument || !pclDocument->hasViews() || !stPlacement)
            continue;

        // Keeps a maximized workspace maximized: a frame saved as normal follows the active one,
        // while other saved states are left as they are.
        if (bAgrandi && stPlacement->show == docview::ShowState::Normal)
            stPlacement->show = docview::ShowState::Maximized;
        docview::Frame& clCadre = *pclDocument->frames().front();
        clCadre.setPlacement(*stPlacement);
        RestaureVue(clCadre.view(), clFichier, sCle);
    }
}

CDocumentObjetTQ* CEnvDoc::pclRouvreDocument(const CFileEnv& clFichier, TextView sTitre)
{
    // The project's own answer comes first: the folder may have been moved or copied, environment file included.
    CTString sChemin = m_iProjet.cheminDe(sTitre);
    if (sChemin.empty())
        sChemin = clFichier.LitChaine(CalculeSection(), sTitre);
    if (!bFichierExiste(sChemin))
        return nullptr;
    // A document already open at this path is reused, and keeps its current access mode.
    if (CDocumentObjetTQ* pclOuvert = m_clTemplate.pclChercheDocumentChemin(sChemin))
        return pclOuvert;

    const IGestionSources* piSources = m_iProjet.gestionSources();
    // An absent key reads as 1, hence read-write. A file handled by the project's source
    // management is opened read-write whatever was saved.
    const bool bLectureEcriture =
        clFichier.LitEntier(CalculeSection(), sCleEcriture(sTitre), 1) != 0 || (piSources && piSources->gere(sChemin));
    return m_clTemplate.pclOuvreFichierObjet(sChemin, 0, true, bLectureEcriture);
}
