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

// ActionsChoisies goes down through the active children, for what must be run. Tout takes the
// children of every category, for finding each document involved whatever was chosen.
enum class eParcours
{
    ActionsChoisies,
    Tout,
};

// Takes iNoeud itself if it is a place, then goes on below it, so places may be nested.
void CollecteEmplacements(ISynModification& iNoeud, eParcours eJusquOu, Emplacements& tabEmplacements)
{
    if (auto* pclEmplacement = dynamic_cast<CSynRequete*>(&iNoeud))
        tabEmplacements.push_back(TRef(pclEmplacement));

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
        // A place may have no document. Several places in one query give its document once.
        if (IDocumentRequete* piDocument = pclEmplacement->pclGetDocument())
            tabDocuments.bAjouteUnique(piDocument);
    }
    return tabDocuments;
}

// A query that the user has on screen stays there.
void FermeSiInvisible(CDocumentObjetTQ& clDocument)
{
    // SaveModified is reached only for an open document with no frame shown, and a false answer
    // from it leaves the document open.
    if (!clDocument.isClosed() && std::ranges::none_of(clDocument.frames(), &docview::Frame::isShown) &&
        clDocument.SaveModified())
        clDocument.OnCloseDocument();
}

bool bPrepare(IDocumentRequete& iDocument)
{
    CDocumentObjetTQ& clDocument = iDocument.clGetDocument();
    if (!iDocument.clGetRequete().bEstIntegre() && clDocument.bEtatLectureSeule())
        clDocument.PasseEnEcriture(false);
    // Tested again after the switch to writing, which may not have made the document modifiable.
    if (clDocument.isClosed() || !clDocument.bEstModifiable())
        return false;

    // Must come before the commands are made, so that bCorrige builds them on the reloaded
    // analysis.
    iDocument.RechargeAnalyse();
    return true;
}

// Each command is made just before it runs: an earlier one may have taken its place away. A query whose places the
// user all left as they are is saved all the same, against the analysis as it is now.
bool bCorrige(IDocumentRequete& iDocument, const Emplacements& tabEmplacements)
{
    CDocumentObjetTQ& clDocument = iDocument.clGetDocument();
    if (!bPrepare(iDocument))
        return false;

    for (const CSynRequete* pclEmplacement : tabEmplacements)
    {
        // The list holds the places of all the queries; only those of this one are run here.
        if (pclEmplacement->pclGetDocument() != &iDocument)
            continue;
        // No command means nothing to do at this place, and the loop goes on. A command that fails
        // stops the query before it is saved, with the earlier commands already run.
        if (PFoncUtil pclFonc = pclEmplacement->pclGetFonc();
            pclFonc && !clDocument.bExecuteFoncSimple(std::move(pclFonc)))
            return false;
    }
    iDocument.NettoieEtRafraichit();
    return clDocument.DoFileSave();
}

// A change of the analysis may reach any query; one of some queries, only those that use them, as the project's
// cross references tell. A query is named before the point of what changed in it, under its former and new names.
std::vector<Text> tabRequetesConcernees(IProjet& iProjet, IListeSynModification& iModifications)
{
    const ISuiviElements* piSuivi = iProjet.suivi();
    std::vector<Text> tabNoms;
    for (int nIndice = 0; nIndice < iModifications.nGetNbElements(); ++nIndice)
    {
        const TRef<ISynModification> piNoeud = iModifications.pclGetElement(nIndice);
        // One root that is not a query, or a project without cross references, is enough: the
        // names found so far are dropped and all queries are returned.
        if (!piSuivi || piNoeud->nGetTypeElement() != eElementSyn::Requete)
            return iProjet.elements(eTypeElement::Requete);
        for (const Text& sObjet : {piNoeud->GetLibelleObjet(), piNoeud->GetLibelleObjet2()})
        {
            // "Ventes.Total" is looked up as "Ventes". Without a point, find gives npos and substr
            // keeps the whole name.
            for (Text& sUtilisateur : piSuivi->elementsUtilisant(TextView(sObjet).substr(0, sObjet.find(u'.'))))
            {
                // A query that uses both the former and the new name is listed once.
                if (std::ranges::find(tabNoms, sUtilisateur) == tabNoms.end())
                    tabNoms.push_back(std::move(sUtilisateur));
            }
        }
    }
    return tabNoms;
}

}  // namespace

void SynchroniseRequetes(CDocTQTemplate& clModele, IProjet& iProjet, IListeSynModification& iModifications)
{
    const std::vector<Text> tabNoms = tabRequetesConcernees(iProjet, iModifications);
    if (tabNoms.empty())
        return;

    CJaugeProgression clJauge(eTexte::SynchronisationRequetes, static_cast<int>(tabNoms.size()));
    for (const Text& sNom : tabNoms)
    {
        const CEtapeJauge clEtape(clJauge, sNom);
        CDocumentObjetTQ* pclDocument = clModele.pclChercheDocument(sNom);
        const bool bDejaOuvert = pclDocument != nullptr;
        // Exclusion only prevents opening: an excluded query that is already open is still
        // synchronised.
        if (!bDejaOuvert && !iProjet.estExclu(sNom))
            pclDocument = clModele.OpenDocumentFile(iProjet.cheminDe(sNom), false);

        // The order of the tests matters. bSynchroniseAnalyse must run for documents that were
        // already open too, so bDejaOuvert comes after it. A query opened here and not touched is
        // closed at once; a touched one stays open, because the places now in the tree refer to
        // it.
        if (pclDocument && !bSynchroniseAnalyse(iGetDocumentRequete(*pclDocument), iModifications) && !bDejaOuvert)
            FermeSiInvisible(*pclDocument);
    }
}

bool AppliqueSynchronisation(IListeSynModification& iModifications)
{
    // Declared first, so it is released last, after the loop that closes documents.
    const docview::Application::DeletionGuard clGarde;
    // Commands come from the chosen actions only, but the loop below takes the documents of all
    // actions. A query whose places are all under actions not chosen is therefore saved without a
    // command.
    const Emplacements tabEmplacements = tabGetEmplacements(iModifications, eParcours::ActionsChoisies);

    bool bToutFait = true;
    for (IDocumentRequete* piDocument : tabGetDocuments(iModifications))
    {
        CDocumentObjetTQ& clDocument = piDocument->clGetDocument();
        const bool bCorrigee = bCorrige(*piDocument, tabEmplacements);
        // After a failure, a document with changes stays open so that they are not lost; one
        // without changes can close.
        if (bCorrigee || !clDocument.IsModified())
            FermeSiInvisible(clDocument);
        // bCorrige is called beforehand, outside the &&, so a first failure does not keep the
        // remaining queries from being handled.
        bToutFait = bToutFait && bCorrigee;
    }
    return bToutFait;
}

void FermeSynchronisation(IListeSynModification& iModifications)
{
    const docview::Application::DeletionGuard clGarde;
    // Goes through every category, so queries touched only under an action not chosen are closed
    // too.
    for (IDocumentRequete* piDocument : tabGetDocuments(iModifications))
        FermeSiInvisible(piDocument->clGetDocument());
}
