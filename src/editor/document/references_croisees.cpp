#include "editor/document/references_croisees.h"

#include "contract/projet/projet.h"
#include "contract/projet/service_code.h"
#include "contract/projet/service_projet.h"
#include "editor/document/options_ouverture.h"
#include "editor/document/template_requete.h"
#include "lib/erreur.h"
#include "lib/hote.h"
#include "lib/messages.h"
#include "textes/document_requete.h"
#include "textes/flux.h"

namespace
{

CXError clRaisonDuRefus(const CDocRequete& clDocument, TextView sChemin)
{
    const stEtatVerrou& stVerrou = clDocument.stGetEtatVerrou();
    if (stVerrou.bExtrait)
        return CXError(eErreurDefinie::FichierExtrait, sChemin, stVerrou.sDetenteur);
    if (stVerrou.bBloque)
        return CXError(eErreurDefinie::FichierBloque, sChemin, stVerrou.sDetenteur);
    return CXError(eErreurDefinie::FichierProtege, sChemin);
}

bool bSynchroniseEtSauve(CDocRequete& clDocument, TextView sChemin, CXError& clErreur)
{
    if (!clDocument.bEstModifiable())
    {
        clErreur.AjouteMessage(clRaisonDuRefus(clDocument, sChemin).sGetMessage());
        return false;
    }
    // A query that could not follow the parts it uses would be saved out of step with them: it stays as it was.
    CIssue clSynchro = CIssue::Faite();
    if (clDocument.nSynchroniseRequetesUtilisees(&clSynchro) != eExecution::Faite)
    {
        clErreur.AjouteMessage(clSynchro.sGetRaison());
        return false;
    }
    // What its save would show, such as a disk too full for its file, is the reason it stays behind.
    const CErreursRetenues clRetenues;
    const bool bSauve = !clDocument.isClosed() && clDocument.DoFileSave();
    if (!clRetenues.sGetMessages().empty())
        clErreur.AjouteMessage(clRetenues.sGetMessages());
    return bSauve;
}

}  // namespace

void CRefCroiseeRequete::AjouteRequete(CRequete& clRequete)
{
    CListeRefRequete& clEntree = m_clEntrees[clRequete.GetNom()];
    if (!clEntree.sSQL)
        clEntree.sSQL = clRequete.GenereSQL();
}

void CRefCroiseeRequete::Renomme(TextView sAncienNom, TextView sNouveauNom)
{
    if (auto clNoeud = m_clEntrees.extract(sAncienNom))
        m_clEntrees[sNouveauNom] = std::move(clNoeud.mapped());
}

void CRefCroiseeRequete::AjouteReferencesRequete(CRequete& clRequete, IPuitsReferences& iPuits)
{
    AjouteRequete(clRequete);
    if (!clRequete.bEstGraphique())
        return;

    if (clRequete.eGetType() == eTypeRequete::Union)
    {
        for (const CFicSrc* pclPartie : clRequete.tabGetFichiersSource())
            iPuits.declareReference(pclPartie->sGetNom());
    }
    else if (clRequete.eGetType() == eTypeRequete::Select)
    {
        for (const CTString& sSousRequete : clRequete.CollecteNomsSousRequetes())
            iPuits.declareReference(sSousRequete);
        // A query read as a table is used as much as a sub-query.
        for (const CFicSrc* pclSource : clRequete.tabGetFichiersSource())
        {
            if (m_iProjet.contient(pclSource->sGetNom()))
                iPuits.declareReference(pclSource->sGetNom());
        }
    }
}

bool CRefCroiseeRequete::bPropage(CRequete& clRequete, CXError& clErreur)
{
    const CTString sNom = clRequete.GetNom();
    const auto itEntree = m_clEntrees.find(sNom);
    const ISuiviElements* piSuivi = m_iProjet.suivi();
    if (itEntree == m_clEntrees.end() || !piSuivi)
        return true;

    // Queries that use each other would otherwise update each other for ever.
    const CTString sSQL = clRequete.GenereSQL();
    CListeRefRequete& clEntree = itEntree->second;
    if (clEntree.bEnPropagation || (clEntree.sSQL == sSQL && !clEntree.bUtiliseeChangee))
        return true;

    clEntree.bEnPropagation = true;
    bool bReussi = true;
    for (const Text& sUtilisateur : piSuivi->elementsUtilisant(sNom))
    {
        // Each one that stays behind is named, with its own reason; one that followed says what its own users could
        // not.
        CXError clRaison;
        const bool bAJour = bMetAJour(sUtilisateur, clRaison);
        if (bAJour && clRaison.sGetMessage().empty())
            continue;
        bReussi = false;
        if (!bAJour)
            clErreur.AjouteMessageRessource(eTexte::UtilisateurNonMisAJour, sUtilisateur);
        clErreur.AjouteMessage(clRaison.sGetMessage());
    }
    m_clEntrees[sNom] = {.sSQL = sSQL};
    return bReussi;
}

bool CRefCroiseeRequete::bMetAJour(TextView sNom, CXError& clErreur)
{
    CListeRefRequete& clEntree = m_clEntrees[sNom];
    if (clEntree.bEnPropagation)
        return true;
    clEntree.bUtiliseeChangee = true;

    const Text sChemin = m_iProjet.cheminDe(sNom);
    if (CDocRequete* pclOuvert = clGetTemplateRequete().pclChercheRequete(sNom))
    {
        // Saving it would write the user's own changes too, which only the user may decide to keep: it follows on
        // screen, as one more step, and its file follows when it is saved, or when it is next opened.
        if (pclOuvert->IsModified() && pclOuvert->bEstModifiable())
            return pclOuvert->nSynchroniseRequetesUtilisees() == eExecution::Faite && !pclOuvert->isClosed();
        if (!bSynchroniseEtSauve(*pclOuvert, sChemin, clErreur))
            return false;
        // Its older steps were made for the former parts.
        pclOuvert->clGetContremaitre().VideTout();
        return true;
    }
    if (sChemin.empty() || m_iProjet.estExclu(sNom))
        return false;

    const COptionsOuverture clOptions({.bSansAjustement = true, .bSansMessage = true, .piProjet = &m_iProjet});
    CDocRequete* pclDocument = clGetTemplateRequete().pclOuvreFichierObjet(sChemin, 0, false, true);
    if (!pclDocument)
    {
        clErreur.AjouteMessageRessource(eTexte::EchecOuvertureFichier, sChemin);
        return false;
    }
    const bool bSauve = bSynchroniseEtSauve(*pclDocument, sChemin, clErreur);
    pclDocument->FermeSansSauver();
    return bSauve;
}

CRefCroiseeRequete& CRefsCroisees::clGetRefCroiseeProjet(IProjet& iProjet)
{
    return m_clTables.try_emplace(&iProjet, iProjet).first->second;
}

CRefCroiseeRequete* CRefsCroisees::pclTableDuNom(TextView sNom)
{
    IServiceProjet* piService = piGetServiceProjet();
    IProjet* piProjet = piService ? piService->projetDuNom(sNom) : nullptr;
    return piProjet ? &clGetRefCroiseeProjet(*piProjet) : nullptr;
}

CRefsCroisees& clGetRefsCroisees()
{
    static CRefsCroisees clTables;
    return clTables;
}
