/*
 * Decides whether a query file may open, and whether it may be written, from the project folder in
 * its header and the product that made it. The opening check goes from the cheapest answer to the
 * most intrusive: what the project service knows, then the disk and the header, and last a
 * question or a window for the user. The writing check asks nothing.
 */
#include "editor/document/projet_rapports.h"

#include "contract/projet/projet.h"
#include "contract/projet/service_projet.h"
#include "dialogs/misc/ouvre_projet.h"
#include "framework/element/fichier/tq_file.h"
#include "framework/element/lecture_fichier.h"
#include "lib/flux/fichiers.h"
#include "lib/hote.h"
#include "lib/ressources.h"
#include "platform/gui/message_box.h"
#include "textes/document_requete.h"

namespace
{

bool bFaitParRapports(TextView sChemin)
{
    return CTQFile::nGetProduitFichier(sChemin) == static_cast<std::uint8_t>(eProduit::Rapports);
}

// An element remembers the folder of its project. Empty when no project is there any more.
Text sFichierProjetDans(TextView sDossier)
{
    for (const Text& sNom : os::listDirectory(sDossier))
    {
        // The first match wins, in the order the folder is listed.
        if (os::equal(os::extensionOf(sNom), u".tqp", os::Ignore::Case))
            return os::joinPath(sDossier, sNom);
    }
    return {};
}

gui::Answer eDemande(const CTString& sQuestion)
{
    return gui::messageBox({sQuestion, gui::Buttons::YesNoCancel, gui::Severity::Question});
}

bool bProposeProjetDeplace(TextView sProjet)
{
    const gui::Answer eReponse = eDemande(clFormateMessageRes(eTexte::ProjetDeplace, sProjet));
    // No lets the query open without changing project; Cancel refuses it. After Yes, the result is
    // that of the project's own opening.
    return eReponse == gui::Answer::Yes ? bOuvreProjetChoisi() : eReponse == gui::Answer::No;
}

bool bProposeAutreProjet(TextView sProjet, const IProjet* piCourant)
{
    const Text sCourant = piCourant ? os::fileNameOf(piCourant->chemin()) : Text();
    const gui::Answer eReponse =
        eDemande(clFormateMessageRes(eTexte::ProjetDifferent, os::fileNameOf(sProjet), sCourant));
    return eReponse == gui::Answer::Yes ? piGetServiceProjet()->ouvreProjet(sProjet) : eReponse == gui::Answer::No;
}

}  // namespace

bool bOuvreProjetChoisi()
{
    COuvrePRJ clFenetre(gui::mainWindow());
    return clFenetre.bOuvre() && piGetServiceProjet()->ouvreProjet(clFenetre.sGetChemin());
}

bool bVerifieProjetRapports(TextView sChemin)
{
    IServiceProjet* piService = piGetServiceProjet();
    if (!piService || piService->projetDuFichier(sChemin))
        return true;

    if (!bFichierExiste(sChemin))
    {
        if (piService->litElementEnMemoire({}, sChemin))
            return true;
        gui::messageBox({.text = clFormateMessageRes(eTexte::RequeteHorsProjet, sChemin)});
        return false;
    }

    // The open itself reports a file that cannot be read.
    const std::optional<stResumeFichier> stResume = stLitEnteteFichier(sChemin);
    const IProjet* piCourant = piService->projetCourant();
    // Without a current project there is no folder to compare, so the checks below go on.
    if (!stResume || (piCourant && bMemeRepertoire(stResume->stEntete.sDossierProjet, piCourant->repertoire())))
        return true;

    // Here the window comes without a question, and cancelling it still lets the query open if a
    // project is already open.
    if (!bFaitParRapports(sChemin))
        return bOuvreProjetChoisi() || piService->projetOuvert();

    const CTString& sDossier = stResume->stEntete.sDossierProjet;
    const Text sProjet = sFichierProjetDans(sDossier);
    return sProjet.empty() ? bProposeProjetDeplace(sDossier) : bProposeAutreProjet(sProjet, piCourant);
}

bool bEcriturePermiseRapports(TextView sChemin, bool bDemandee)
{
    IServiceProjet* piService = piGetServiceProjet();
    // An element held in memory is refused first, whatever bDemandee says.
    if (piService && piService->litElementEnMemoire({}, sChemin))
        return false;
    // bDemandee counts only for a file that does not exist yet: an existing one made by another
    // product is refused even when it is true.
    return bFichierExiste(sChemin) ? bFaitParRapports(sChemin) : bDemandee;
}
