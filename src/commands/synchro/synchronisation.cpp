// The three walks over a project's queries.

#include "commands/synchro/synchronisation.h"

#include "commands/synchro/emplacements.h"
#include "contract/projet/projet.h"
#include "framework/document/doc_tq_template.h"
#include "lib/jauge.h"
#include "platform/docview/application.h"
#include "platform/docview/frame.h"
#include "textes/synchronisation.h"

namespace
{

using Emplacements = std::vector<TRef<CSynRequete>>;

enum class eParcours
{
    ActionsChoisies,
    Tout,
};

void CollecteEmplacements(ISynModification& iNoeud, eParcours eJusquOu, Emplacements& tabEmplacements)
{
    if (auto* pclEmplacement = dynamic_cast<CSynRequete*>(&iNoeud))
        tabEmplacements.push_back(pclEmplacement);

    const auto* pclNoeud = dynamic_cast<const CSynModification*>(&iNoeud);
    for (ISynModification* piFils :
         pclNoeud&& eJusquOu == eParcours::Tout ? pclNoeud->tabGetTousLesFils() : iNoeud.tabGetFils())
        CollecteEmplacements(*piFils, eJusquOu, tabEmplacements);
}

Emplacements tabGetEmplacements(const IListeSynModification& iModifications, eParcours eJusquOu)
{
    Emplacements tabEmplacements;
    for (int i = 0; i < iModifications.nGetNbElements(); ++i)
        CollecteEmplacements(*iModifications.pclGetElement(i), eJusquOu, tabEmplacements);
    return tabEmplacements;
}

CTTableauPtr<IDocumentRequete> tabGetDocuments(const IListeSynModification& iModifications)
{
    CTTableauPtr<IDocumentRequete> tabDocuments;
    for (const CSynRequete* pclEmplacement : tabGetEmplacements(iModifications, eParcours::Tout))
    {
        if (IDocumentRequete* piDocument = pclEmplacement->pclGetDocument())
            tabDocuments.bAjouteUnique(piDocument);
    }
    return tabDocuments;
}

// A query that the user has on screen stays there.
void FermeSiInvisible(CDocumentObjetTQ& clDocument)
{
    if (!clDocument.isClosed() && std::ranges::none_of(clDocument.frames(), &docview::Frame::isShown) &&
        clDocument.SaveModified())
        clDocument.OnCloseDocument();
}

bool bPrepare(IDocumentRequete& iDocument)
{
    CDocumentObjetTQ& clDocument = iDocument.clGetDocument();
    if (!iDocument.clGetRequete().bEstIntegre() && clDocument.bEtatLectureSeule())
        clDocument.PasseEnEcriture(false);
    if (clDocument.isClosed() || !clDocument.bEstModifiable())
        return false;

    iDocument.RechargeAnalyse();
    return true;
}

// Each command is made just before it runs: an earlier one may have taken its place away.
bool bCorrige(IDocumentRequete& iDocument, const Emplacements& tabEmplacements)
{
    CDocumentObjetTQ& clDocument = iDocument.clGetDocument();
    Emplacements tabSiens = tabEmplacements;
    std::erase_if(tabSiens,
                  [&](const CSynRequete* pclEmplacement)
                  {
                      return pclEmplacement->pclGetDocument() != &iDocument ||
                             pclEmplacement->nGetActionChoisie() == eActionSyn::Aucune;
                  });
    if (tabSiens.empty())
        return true;
    if (!bPrepare(iDocument))
        return false;

    for (const CSynRequete* pclEmplacement : tabSiens)
    {
        if (PFoncUtil pclFonc = pclEmplacement->pclGetFonc();
            pclFonc && !clDocument.bExecuteFoncSimple(std::move(pclFonc)))
            return false;
    }
    iDocument.NettoieEtRafraichit();
    return clDocument.DoFileSave();
}

}  // namespace

void SynchroniseRequetes(CDocTQTemplate& clModele, IProjet& iProjet, IListeSynModification& iModifications)
{
    const std::vector<Text> tabNoms = iProjet.elements(eTypeElement::Requete);
    if (tabNoms.empty())
        return;

    CJaugeProgression clJauge(eTexte::SynchronisationRequetes, static_cast<int>(tabNoms.size()));
    for (const Text& sNom : tabNoms)
    {
        const CEtapeJauge clEtape(clJauge, sNom);
        CDocumentObjetTQ* pclDocument = clModele.pclChercheDocument(sNom);
        const bool bDejaOuvert = pclDocument != nullptr;
        if (!bDejaOuvert && !iProjet.estExclu(sNom))
            pclDocument = clModele.OpenDocumentFile(iProjet.cheminDe(sNom), false);

        if (pclDocument && !bSynchroniseAnalyse(iGetDocumentRequete(*pclDocument), iModifications) && !bDejaOuvert)
            FermeSiInvisible(*pclDocument);
    }
}

bool AppliqueSynchronisation(IListeSynModification& iModifications)
{
    const docview::Application::DeletionGuard clGarde;
    const Emplacements tabEmplacements = tabGetEmplacements(iModifications, eParcours::ActionsChoisies);

    bool bToutFait = true;
    for (IDocumentRequete* piDocument : tabGetDocuments(iModifications))
    {
        CDocumentObjetTQ& clDocument = piDocument->clGetDocument();
        const bool bCorrigee = bCorrige(*piDocument, tabEmplacements);
        if (bCorrigee || !clDocument.IsModified())
            FermeSiInvisible(clDocument);
        bToutFait = bToutFait && bCorrigee;
    }
    return bToutFait;
}

void FermeSynchronisation(IListeSynModification& iModifications)
{
    const docview::Application::DeletionGuard clGarde;
    for (IDocumentRequete* piDocument : tabGetDocuments(iModifications))
        FermeSiInvisible(piDocument->clGetDocument());
}
