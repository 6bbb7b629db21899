/*
 * Connects a query's document to the advice bar. The constructor starts a task that examines the
 * SQL text and posts or withdraws a single piece of advice through the factory; MajTexteSQL feeds
 * it new text. The bar then calls back for the wording, the colour and the effect of a click.
 */
#include "editor/advice/bar_help_ctrl.h"

#include "analysis/optimiseur/optimise_requete.h"
#include "editor/advice/bar_help_factory.h"
#include "editor/document/commandes_requete.h"
#include "editor/document/doc_requete.h"
#include "lib/hote.h"
#include "lib/ressources.h"
#include "platform/docview/application.h"
#include "platform/docview/frame.h"
#include "textes/conseils.h"

namespace
{

constexpr int nTYPE_OPTIMISATION = 1;

constexpr stBarHelpDesc gtabGenres[] = {
    {nTYPE_OPTIMISATION, eTexte::ConseilOptimisationTitre, u"conseil_optimisation"}};

}  // namespace

CBarHelpCtrl::CBarHelpCtrl(CDocRequete& clDocument) : m_clDocument(clDocument)
{
    CBarHelpFactory* pclFabrique = CBarHelpFactory::pclGetInstance();
    std::unique_ptr<IOptimSQL> piOptimiseur = COptimiseRequete::piCreeComposant();
    // m_pclTache then stays null, which turns MajTexteSQL into a call without effect.
    if (!pclFabrique || !piOptimiseur || bEstProduitRapports())
        return;

    // The key is the address of the docview::Document base. A void pointer taken from CDocRequete
    // itself could differ if that class has several bases, and a key that differs finds no
    // manager.
    const CleAide pCle = static_cast<const docview::Document*>(&clDocument);
    const stBarHelpInfo stAide{.nIdType = nTYPE_OPTIMISATION,
                               .pElement = pCle,
                               .eAide = eTexte::ConseilOptimisationDetail,
                               .nDelai = 1,
                               .bVisibleAutreFamille = true};
    // Everything is captured by value, so the callback never reaches into this controller.
    // Withdrawal passes the same description as posting, so that both speak of the same advice.
    const auto Annonce = [pclFabrique, pCle, stAide](bool bAPropositions)
    {
        if (bAPropositions)
            pclFabrique->bPosteAide(pCle, stAide);
        else
            pclFabrique->bRetireAide(pCle, stAide);
    };
    m_pclTache = std::make_unique<CThreadNUXReq>(std::move(piOptimiseur), Annonce);
    MajTexteSQL(false);
}

// The request is built from the query here, on the caller's thread, before the task receives it.
void CBarHelpCtrl::MajTexteSQL(bool bForce, CTString sSQL)
{
    if (m_pclTache)
        m_pclTache->SetDemande(COptimiseRequete::stDemandePour(m_clDocument.clGetRequete(), std::move(sSQL)), bForce);
}

std::span<const stBarHelpDesc> CBarHelpCtrl::GetDescripteurs() const
{
    return gtabGenres;
}

gui::Color CBarHelpCtrl::crGetCouleur() const
{
    return pclGetApplicationHote()->couleur(eCouleurHote::Requetes);
}

stTextesAide CBarHelpCtrl::GetTextes(const stBarHelpInfo&) const
{
    return {clFormateMessageRes(eTexte::ConseilOptimisationTexte, m_clDocument.clGetRequete().GetNom()),
            sChargeChaine(eTexte::ConseilOptimisationDetail)};
}

bool CBarHelpCtrl::bActive(const stBarHelpInfo&, docview::Frame* pclCadre)
{
    // False keeps the advice in the bar, since nothing could be run.
    if (!pclCadre || m_clDocument.isClosed())
        return false;
    // The command is given no target, so the query's frame has to be made active first. The advice
    // then goes without waiting for the command's outcome.
    pclCadre->ActivateFrame();
    docview::Application::instance().runCommand(eCommandeRequete::Optimiser);
    return true;
}
