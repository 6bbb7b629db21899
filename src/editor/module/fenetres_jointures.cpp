/*
 * Lets the analysis of joins show its gauge and its choice window without knowing the dialogs. The
 * choice is offered only for a query open in a document, whose diagram supplies the picture
 * through a callback.
 */
#include "editor/module/fenetres_jointures.h"

#include "analysis/jointures/determine_jointure_requete.h"
#include "dialogs/joins/choix_jointure.h"
#include "dialogs/joins/jauge_jointure.h"
#include "editor/diagram/diagramme_requete.h"
#include "editor/document/template_requete.h"
#include "lib/buffer/buffer.h"

namespace
{

// Tells two failures apart: nullopt when the document has no view, and an empty drawing when the
// picture could not be made.
std::optional<CTQChoixJointure::stDessin> stDessine(CDocRequete& clDocument, const CTStringArray& tabFichiers)
{
    CTQBuffer clImage;
    if (!clDocument.bAVues())
        return std::nullopt;
    // The diagram is brought up to date before it is drawn. The picture and the places of the
    // files are then read from the same state and match.
    clDocument.MiseAJour({.bNotifie = false, .bRubriqueARubrique = true});
    const CDiagrammeRequete& clDiagramme = clDocument.clGetDiagramme();
    if (!clDiagramme.bDessinePlanBMP(clImage))
        return CTQChoixJointure::stDessin{};
    return CTQChoixJointure::stDessin{.tabImage = {clImage.tabGetDonnees().begin(), clImage.tabGetDonnees().end()},
                                      .tabPlaces = clDiagramme.tabGetPlacesFichiers(tabFichiers)};
}

}  // namespace

std::unique_ptr<IJaugeJointure> CFenetresJointures::piOuvreJauge()
{
    return std::make_unique<CTQJaugeJointure>(gui::WindowHandle());
}

std::optional<int> CFenetresJointures::nChoisitProposition(CDetermineJointureRequete& clDetermination)
{
    CDocRequete* pclDocument = clGetTemplateRequete().pclChercheRequete(clDetermination.clGetRequete().GetNom());
    // Finding the name is not enough: the open document may hold another query object of the same
    // name, and its diagram would not be the one analysed. Without a match no window opens.
    if (!pclDocument || &pclDocument->clGetRequete() != &clDetermination.clGetRequete())
        return std::nullopt;

    // The callback keeps a bare pointer, so the document must stay open for as long as the window
    // exists.
    CTQChoixJointure clFenetre(
        clDetermination,
        [pclDocument](const CTStringArray& tabFichiers) { return stDessine(*pclDocument, tabFichiers); }, {});
    clFenetre.nOuvre();
    return clFenetre.nGetProposition();
}
