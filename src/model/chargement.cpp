/*
 * Opens the queries of a project through one registry, created at its first use. A load by name
 * alone may settle for a query already open; otherwise it tries the project's own memory, then the
 * file. Unless the options say otherwise, the model is then loaded if needed and checked against
 * the analysis.
 */
#include "model/chargement.h"

#include "contract/projet/projet.h"
#include "contract/projet/service_projet.h"
#include "lib/hote.h"
#include "model/requete.h"
#include "textes/modele_messages.h"

namespace
{
TRef<CRequete> pclEnRequete(CObjetTQ* pclObjet)
{
    // The static cast relies on pclCreeObjet, which makes nothing but CRequete objects for this
    // registry.
    return TRef(static_cast<CRequete*>(pclObjet));
}

CTString sCheminDansProjet(IProjet* piProjet, TextView sNom)
{
    // A project that is missing or closed gives way to the current one; with none at all, the path
    // stays empty.
    if (!piProjet || !piProjet->estOuvert())
        piProjet = piGetProjetCourant();
    return piProjet ? piProjet->cheminDe(sNom) : CTString();
}

// The reports product keeps some elements inside the project itself.
TRef<CObjetTQ> pclOuvreDepuisProjet(stDemandeOuverture stDemande)
{
    IServiceProjet* piService = bEstProduitRapports() ? piGetServiceProjet() : nullptr;
    if (!piService)
        return nullptr;

    const auto tabOctets = piService->litElementEnMemoire(stDemande.sNomLogique, stDemande.sChemin);
    if (!tabOctets)
        return nullptr;

    // stDemande is this function's own copy, so a failure here leaves the caller's access mode
    // intact for the file.
    stDemande.stAcces.bLectureEcriture = false;
    stDemande.tabMemoire = *tabOctets;
    return clGetManipRequete().pclOuvreObjet(stDemande);
}

TRef<CObjetTQ> pclOuvreElement(IProjet* piProjet, TextView sNom, TextView sChemin, const stOptionsChargement& stOptions)
{
    CManipRequete& clManip = clGetManipRequete();
    stDemandeOuverture stDemande{sNom, sChemin, {stOptions.bLectureEcriture}, piProjet};
    if (!sNom.empty() && sChemin.empty())
    {
        // Once the name is found, this result is final: a null from the second call does not lead
        // on to the file.
        if (stOptions.bOuverteDabord && clManip.pclChercheObjet(sNom))
            return TRef(clManip.pclChercheObjetOuvert(sNom, {}, stOptions.bLectureEcriture, 0));
        stDemande.sChemin = sCheminDansProjet(piProjet, sNom);
    }

    if (TRef<CObjetTQ> pclEnMemoire = pclOuvreDepuisProjet(stDemande))
        return pclEnMemoire;
    if (stOptions.bSansFichier)
        return nullptr;

    const TRef<CObjetTQ> pclObjet = clManip.pclOuvreObjet(stDemande);
    // Without a project of its own, the object takes its element's, which piGetProjetRequete then
    // returns in preference to the current one.
    if (pclObjet && !pclObjet->piGetProjet())
        pclObjet->SetProjet(pclObjet->piGetProjetElement());
    return pclObjet;
}
}  // namespace

std::uint32_t CManipRequete::nGetTypeObjet() const
{
    return static_cast<std::uint32_t>(eTypeElement::Requete);
}

TRef<CObjetTQ> CManipRequete::pclCreeObjet(IProjet* piProjet)
{
    return clCree<CRequete>(this, piProjet);
}

IdTexte CManipRequete::nGetMessageSauvegarde() const
{
    return eTexte::QuestionEnregistrerRequete;
}

CManipRequete& clGetManipRequete()
{
    static CManipRequete s_clManip;
    return s_clManip;
}

TRef<CRequete> pclChargeRequete(IProjet* piProjet, TextView sNom, TextView sChemin,
                                const stOptionsChargement& stOptions)
{
    const TRef<CRequete> pclRequete = pclEnRequete(pclOuvreElement(piProjet, sNom, sChemin, stOptions));
    if (!pclRequete || stOptions.bSansModele)
        return pclRequete;

    // A query that was already open may have its model, which is kept as it is; a failed read
    // gives null rather than a query without its model.
    if (!pclRequete->bModeleCharge() && !pclRequete->bChargeElement())
        return nullptr;
    if (!stOptions.bSansVerification)
        pclRequete->VerifieAnalyse();
    return pclRequete;
}

TRef<CRequete> pclNouvelleRequete(TextView sNom, IProjet* piProjet)
{
    return pclEnRequete(clGetManipRequete().pclNouvelObjet(sNom, piProjet));
}

IProjet* piGetProjetRequete(const CRequete* pclRequete)
{
    IProjet* piProjet = pclRequete ? pclRequete->piGetProjet() : nullptr;
    return piProjet ? piProjet : piGetProjetCourant();
}
