/*
 * Passes the saving and restoring of a view's state on to the query view itself.
 */
#include "editor/module/environnement_requetes.h"

#include "editor/diagram/vue_requete.h"
#include "editor/document/template_requete.h"

CEnvDocReq::CEnvDocReq(IProjet& iProjet) : CEnvDoc(iProjet, clGetTemplateRequete()) {}

void CEnvDocReq::SauveVue(docview::View& clVue, CFileEnv& clFichier, TextView sCle)
{
    // The cast is unchecked: it relies on the query template, given to the base, having only
    // CViewRequete views.
    static_cast<CViewRequete&>(clVue).SauveEnvironnement(clFichier, sCle);
}

void CEnvDocReq::RestaureVue(docview::View& clVue, CFileEnv& clFichier, TextView sCle)
{
    static_cast<CViewRequete&>(clVue).RestaureEnvironnement(clFichier, sCle);
}
