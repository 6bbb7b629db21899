#include "editor/module/fenetres_jointures.h"

#include "analysis/jointures/determine_jointure_requete.h"
#include "dialogs/joins/choix_jointure.h"
#include "dialogs/joins/jauge_jointure.h"
#include "editor/diagram/diagramme_requete.h"
#include "editor/document/template_requete.h"
#include "lib/buffer/buffer.h"

namespace
{

std::optional<std::vector<std::uint8_t>> tabDessine(CDocRequete& clDocument)
{
    CTQBuffer clImage;
    if (!clDocument.bAVues())
        return std::nullopt;
    clDocument.MiseAJour({.bNotifie = false, .bRubriqueARubrique = true});
    if (!clDocument.clGetDiagramme().bDessinePlanBMP(clImage))
        return std::vector<std::uint8_t>();
    return std::vector<std::uint8_t>(clImage.tabGetDonnees().begin(), clImage.tabGetDonnees().end());
}

}  // namespace

std::unique_ptr<IJaugeJointure> CFenetresJointures::piOuvreJauge()
{
    return std::make_unique<CTQJaugeJointure>(gui::WindowHandle());
}

std::optional<int> CFenetresJointures::nChoisitProposition(CDetermineJointureRequete& clDetermination)
{
    CDocRequete* pclDocument = clGetTemplateRequete().pclChercheRequete(clDetermination.clGetRequete().GetNom());
    if (!pclDocument || &pclDocument->clGetRequete() != &clDetermination.clGetRequete())
        return std::nullopt;

    CTQChoixJointure clFenetre(clDetermination, [pclDocument] { return tabDessine(*pclDocument); }, {});
    clFenetre.nOuvre();
    return clFenetre.nGetProposition();
}
