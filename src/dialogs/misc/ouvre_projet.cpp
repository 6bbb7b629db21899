/*
 * Lets the user choose a project from a table of recent ones or from a file chooser. Every path
 * goes through nLigneDuProjet, which gives its row, and then Choisit, which selects that row and
 * copies the path into the field that RET reads.
 */
#include "dialogs/misc/ouvre_projet.h"

#include "contract/projet/projet.h"
#include "contract/projet/service_projet.h"
#include "lib/hote.h"
#include "lib/ressources.h"
#include "platform/gui/file_chooser.h"
#include "platform/os/path.h"
#include "textes/fenetres_diverses.h"

namespace
{

constexpr TextView sTABLE = u"TABLEPRJ";
constexpr TextView sCOLONNE_CHEMIN = u"TABLEPRJ.chemin";
constexpr TextView sPROJET = u"PRJ";

// Returns the row, counted from 1, of this exact path, and adds it only if it is absent, so a
// project listed twice takes one row.
int nLigneDuProjet(TextView sChemin)
{
    for (int nLigne = 1; nLigne <= nGetNbLignesTable(sTABLE); ++nLigne)
    {
        if (pszLitChampTexteInd(sCOLONNE_CHEMIN, nLigne) == sChemin)
            return nLigne;
    }
    return nAjouteLigneTable(sTABLE, {os::stemOf(sChemin), sChemin});
}

void Choisit(int nLigne)
{
    // With an empty table there is no row to select, and the yes button is disabled.
    const bool bAUnProjet = nGetNbLignesTable(sTABLE) > 0;
    ActiveChamp(u"OUI", bAUnProjet);
    if (!bAUnProjet)
        return;
    SelectionneLigneTable(sTABLE, nLigne);
    EcritChampTexte(sPROJET, pszLitChampTexteInd(sCOLONNE_CHEMIN, nLigne));
}

}  // namespace

COuvrePRJ::COuvrePRJ(gui::WindowHandle hParent, bool bQuestion)
    : CTQDialogPilot(u"OuvrePRJ", hParent), m_bQuestion(bQuestion)
{
    Associe(u"NON", &COuvrePRJ::NON);
    Associe(u"PARC", &COuvrePRJ::PARC);
}

void COuvrePRJ::vInit()
{
    AfficheChamp(u"GR_QUESTION", m_bQuestion);
    AfficheChamp(u"BTN_OK", !m_bQuestion);
    if (const IServiceProjet* piService = piGetServiceProjet())
    {
        for (const Text& sChemin : piService->projetsRecents())
            nLigneDuProjet(sChemin);
    }
    const IProjet* piCourant = piGetProjetCourant();
    // The current project is selected, and added after the recent ones if it is not among them;
    // without one, the first row is.
    Choisit(piCourant ? nLigneDuProjet(piCourant->chemin()) : 1);
    CTQDialogPilot::vInit();
}

void COuvrePRJ::RET()
{
    m_sChemin = pszLitChampTexte(sPROJET);
    // An empty path leaves the window open.
    if (!m_sChemin.empty())
        CTQDialogPilot::RET();
}

void COuvrePRJ::NON()
{
    // The window closes with the same code as a cancel; this flag is what lets the caller tell
    // them apart.
    m_bNon = true;
    Termine(nANNULE);
}

// The host lists it among the recent ones once it has opened it.
void COuvrePRJ::PARC()
{
    const auto sChemin = gui::chooseFile({.filter = sChargeChaine(eTexte::FiltreProjets),
                                          .initialPath = pszLitChampTexte(sPROJET),
                                          .parent = hGetHWnd()});
    // Cancelling the chooser leaves the selection unchanged.
    if (sChemin)
        Choisit(nLigneDuProjet(*sChemin));
}
