// Saving again, in the current form, the queries whose outer joins were stored in the older one.

#include "dialogs/joins/conversion_jointures.h"

#include "contract/projet/projet.h"
#include "editor/document/options_ouverture.h"
#include "editor/interface/document_emprunte.h"
#include "editor/interface/editeur_interface.h"
#include "lib/hote.h"
#include "model/chargement.h"

namespace
{

CTStringArray tabRequetesAConvertir(IProjet& iProjet)
{
    CTStringArray tabNoms;
    for (const Text& sNom : iProjet.elements(eTypeElement::Requete))
    {
        const TRef<CRequete> pclRequete = pclChargeRequete(&iProjet, sNom, {}, {.bSansVerification = true});
        if (pclRequete && pclRequete->bJointuresConverties())
            tabNoms.push_back(sNom);
    }
    return tabNoms;
}

// A query that the user has open is left for the user to save.
void Convertit(TextView sNom)
{
    const COptionsOuverture clOptions({.bSansAjustement = true, .bSansMessage = true, .bAnalyseFacultative = true});
    CDocumentEmprunte clDocument(sNom);
    if (!clDocument)
        return;
    clDocument->clGetRequete().SetJointuresConverties(false);
    clDocument.bValideModification();
}

}  // namespace

bool CEditeurRequeteInterface::ConvertitJointures(gui::WindowHandle hParent)
{
    IProjet* piProjet = piGetProjetCourant();
    const CTStringArray tabNoms = piProjet ? tabRequetesAConvertir(*piProjet) : CTStringArray();
    if (tabNoms.empty())
        return false;

    CFenConvertionJointure16En17 clFenetre(tabNoms, hParent);
    if (clFenetre.bOuvre())
    {
        for (const CTString& sNom : clFenetre.tabGetCochees())
            Convertit(sNom);
    }
    return true;
}
