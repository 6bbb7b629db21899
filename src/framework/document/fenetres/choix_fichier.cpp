/*
 * Asks the user where to save an element and settles whether an existing file there may be
 * replaced. The chooser runs in a loop: each choice is turned into its final path, then checked,
 * and a refusal brings the chooser back on that path. Hard refusals come before the question to
 * the user, and the project is changed only after a yes.
 */
#include "framework/document/fenetres/choix_fichier.h"

#include "contract/projet/projet.h"
#include "framework/document/document_objet_tq.h"
#include "framework/element/fichier/tq_file.h"
#include "lib/flux/fichiers.h"
#include "lib/hote.h"
#include "lib/messages.h"
#include "platform/docview/document_template.h"
#include "platform/gui/file_chooser.h"
#include "textes/document.h"

// An empty result means that nothing forbids the replacement; otherwise it holds the message to
// show. The project's analysis is refused first, whatever the type sought, then any file of
// another type.
std::optional<CTString> sRefusRemplacement(TextView sChemin, std::uint32_t nTypeFichier, const IProjet* piProjet)
{
    if (!bCheminExiste(sChemin))
        return std::nullopt;
    if (piProjet && !piProjet->cheminAnalyse().empty() && bMemeChemin(sChemin, piProjet->cheminAnalyse()))
        return clFormateMessageRes(eTexte::RemplacementBaseInterdit, sChemin);
    if (CTQFile::nGetTypeFichier(sChemin) != nTypeFichier)
        return clFormateMessageRes(eTexte::RemplacementInterdit, sChemin);
    return std::nullopt;
}

std::optional<CTString> CFileDialogObjetTQ::sDemande(TextView sTitre, TextView sPropose,
                                                     const docview::DocumentKind& stGenre)
{
    const Text sExtension = os::toLower(stGenre.extension);
    gui::FileRequest stDemande;
    stDemande.purpose = gui::FileRequest::Purpose::Save;
    // bAccepte asks the question itself, on the path as completed below, which the chooser does
    // not know.
    stDemande.confirmOverwrite = false;
    stDemande.title = sTitre;
    stDemande.parent = gui::mainWindow();
    stDemande.filter = sChargeChaine(eTexte::FiltreTousLesFichiers);
    if (!sExtension.empty() && !stGenre.filterName.empty())
    {
        stDemande.filter = stGenre.filterName + u";;" + stDemande.filter;
        // Drops the leading dot: ".tqr" is passed as "tqr".
        stDemande.defaultExtension = sExtension.substr(1);
    }
    // A bare name is proposed in the project's folder; an absolute path is proposed unchanged.
    const bool bDansDossierProjet = m_piProjet && !os::isAbsolute(sPropose);
    stDemande.initialPath = bDansDossierProjet ? os::joinPath(m_piProjet->repertoire(), sPropose) : Text(sPropose);

    while (std::optional<Text> sChoisi = gui::chooseFile(stDemande))
    {
        *sChoisi = sNettoieNomDeFichier(*sChoisi);
        // The extension must be added before the check, or "Ventes" would be judged instead of the
        // file really written.
        if (os::extensionOf(*sChoisi).empty())
            *sChoisi += sExtension;
        *sChoisi = sFichierDuMemeNom(*sChoisi);
        if (bAccepte(*sChoisi))
            return *sChoisi;
        stDemande.initialPath = *sChoisi;
    }
    // Reached only when the chooser returns no file.
    return std::nullopt;
}

bool CFileDialogObjetTQ::bAccepte(TextView sChemin)
{
    if (!bFichierExiste(sChemin))
        return true;
    if (const std::optional<CTString> sRefus = sRefusRemplacement(sChemin, m_nTypeFichier, m_piProjet))
    {
        gui::messageBox({*sRefus, gui::Buttons::Ok, gui::Severity::Warning});
        return false;
    }

    const Text sOccupant = m_piProjet ? m_piProjet->nomDe(sChemin) : Text();
    // Without a project the occupant is empty, so this being true also guarantees that m_piProjet
    // can be used below.
    const bool bAutreElement = !sOccupant.empty() && !bMemeNom(sOccupant, m_sNomElement);
    // Only a report product may take over a file that belongs to another element of the project.
    if (bAutreElement && !bEstProduitRapports())
    {
        MessageBoxRes(eTexte::FichierDUnAutreElement, sOccupant, sChemin);
        return false;
    }

    // Enter, pressed once more after the file's name, must not replace a file.
    const gui::Message stQuestion{clFormateMessageRes(eTexte::RemplacerFichier, sChemin), gui::Buttons::YesNo,
                                  gui::Severity::Question, gui::Answer::No};
    if (gui::messageBox(stQuestion) != gui::Answer::Yes)
        return false;
    // The other element leaves the project because its file is about to be replaced. Done after
    // the question, so that a no leaves the project as it was.
    if (bAutreElement)
        m_piProjet->retire(sOccupant);
    return true;
}
