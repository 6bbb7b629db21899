// Closing and reloading an element document.

#include "contract/projet/evenements.h"
#include "contract/projet/projet.h"
#include "contract/projet/service_code.h"
#include "framework/document/doc_tq_template.h"
#include "framework/element/manip_objet_tq.h"
#include "lib/hote.h"
#include "lib/messages.h"
#include "platform/docview/application.h"
#include "platform/docview/frame.h"
#include "platform/os/file.h"
#include "textes/document.h"

bool CDocumentObjetTQ::CanCloseFrame(docview::Frame& clCadre)
{
    m_bFermetureInteractive = true;
    const bool bPeutFermer = CDocUndoRedo::CanCloseFrame(clCadre);
    m_bFermetureInteractive = bPeutFermer;
    return bPeutFermer;
}

void CDocumentObjetTQ::PreCloseFrame(docview::Frame&)
{
    m_bFermetureInteractive = false;
}

bool CDocumentObjetTQ::bFermeObjet(std::optional<gui::Answer> eReponseImposee)
{
    if (!pclGetObjetTQ())
        return true;
    if (!eReponseImposee && !bModifieIciOuChezHote())
        return bFermeSansModification();

    gui::Answer eReponse = eReponseImposee.value_or(gui::Answer::No);
    if (!eReponseImposee && hasViews())
    {
        // The user answers for what they see: the tab, the title and the code of this one.
        frames().front()->ActivateFrame();
        eReponse = clGetManipObjet().nDemandeSauvegarde(clObjet());
    }
    if (isClosed())
        return true;

    if (eReponse == gui::Answer::No)
        AbandonneModifications();
    else if (eReponse != gui::Answer::Yes || !DoFileSave())
        return false;

    if (IServiceCode* piCode = piGetCodeHote())
    {
        const bool bGardeLeTexte =
            eReponse == gui::Answer::Yes ? bDansProjet() : m_eEtatOuverture == eEtatOuverture::Rechargement;
        if (!bGardeLeTexte)
            piCode->libere(clObjet().pszGetNomLogique());
        piCode->elementFerme(clObjet().pszGetNomLogique());
    }
    return true;
}

bool CDocumentObjetTQ::askBeforeClosing()
{
    m_eReponseFermeture.reset();
    if (!pclGetObjetTQ() || !hasViews() || !bModifieIciOuChezHote())
        return true;

    frames().front()->ActivateFrame();
    const gui::Answer eReponse = clGetManipObjet().nDemandeSauvegarde(clObjet());
    if (isClosed())
        return true;
    if (eReponse == gui::Answer::No)
        m_eReponseFermeture = eReponse;
    return eReponse == gui::Answer::No || (eReponse == gui::Answer::Yes && DoFileSave());
}

void CDocumentObjetTQ::closeAsAnswered()
{
    if (bFermeObjet(std::exchange(m_eReponseFermeture, std::nullopt)) && !isClosed())
        OnCloseDocument();
}

bool CDocumentObjetTQ::bFermeSansModification() const
{
    IServiceCode* piCode = piGetCodeHote();
    if (!piCode)
        return true;
    if (!bDansProjet() || clObjet().bEstNouveau() || m_bExtraitAOuverture)
        piCode->libere(clObjet().pszGetNomLogique());
    return piCode->peutFermer(clObjet().pszGetNomLogique());
}

void CDocumentObjetTQ::AbandonneModifications()
{
    IProjet* piProjet = piGetProjetDetenteur();
    if (!piProjet || bEstAncienneVersion())
        return;

    const CTString sNom = clObjet().pszGetNomLogique();
    if (bModifieIciOuChezHote())
    {
        clObjet().SetNomAbandonne(m_sNomAvantRenommage.empty() ? sNom : m_sNomAvantRenommage);
        AppelleServiceElement(eEvenement::ModificationsAbandonnees);
    }
    if (!clObjet().bEstNouveau())
        RetablitNomDansProjet(*piProjet, sNom);
}

void CDocumentObjetTQ::FermeDocumentObjet()
{
    // A second document on an element gives way to the first, and must leave its business alone.
    if (!pclGetObjetTQ() || pclChercheDocumentJumeau())
        return;

    // Recovered work that the user took up is his to drop: a script's close leaves it for the next open to offer. So
    // does a program that ends without its user.
    IApplicationHote* pclHote = pclGetApplicationHote();
    const bool bParScript = pclHote && pclHote->estPilote();
    const bool bSansUtilisateur = pclHote && pclHote->finSansUtilisateur();
    if (clObjet().bRecuperationEnCours() && !(m_bRecuperationReprise && bParScript) && !bSansUtilisateur)
        clObjet().bSupprimeVersionCourante();
    // Going back to his last save is the user's choice too, made once: closed without a save, the file becomes that
    // save, over the recovery kept as an older version. Nothing was written for it at the open.
    else if (m_bSauvegardeReprise && !bParScript && !bSansUtilisateur)
        clObjet().bGardeVersionLue();
    // A script drops the work it has not saved, but not work that it found put aside.
    OublieSecours(bSansUtilisateur && clObjet().bEstNouveau() && (!m_bSecoursDuScript || m_bSecoursRepris));
    const CTString sNom = clObjet().pszGetNomLogique();
    if (IServiceCode* piCode = piGetCodeHote())
        piCode->elementFerme(sNom);

    IProjet* piProjet = piGetProjetDetenteur();
    if (!piProjet || !piProjet->estOuvert())
        return;
    if (clObjet().bEstNouveau())
    {
        piProjet->retire(sNom);
        return;
    }
    if (m_bFermetureInteractive && m_bExtraitAOuverture && clObjet().eGetMode() == eModeOuverture::Redirige)
        ProposeReintegration();

    // Closed with no question asked: a rename that was never saved is dropped with the other changes.
    RetablitNomDansProjet(*piProjet, sNom);
}

CDocumentObjetTQ* CDocumentObjetTQ::pclChercheDocumentJumeau() const
{
    if (!pclGetTemplate() || !pclGetObjetTQ())
        return nullptr;
    for (CDocumentObjetTQ* pclAutre : pclGetTemplate()->tabGetDocuments())
    {
        if (pclAutre != this && pclAutre->pclGetObjetTQ() == pclGetObjetTQ())
            return pclAutre;
    }
    return nullptr;
}

void CDocumentObjetTQ::ProposeReintegration()
{
    const CTString sNom = clObjet().pszGetNomLogique();
    const bool bChange = m_bContenuChange || bModifieIciOuChezHote();
    if (!piGetPartage() ||
        (hasViews() && bChange &&
         nMessageBoxRes(gui::Buttons::YesNo, eTexte::ReintegrerALaFermeture, sNom) != gui::Answer::Yes))
        return;

    if (IServiceCode* piCode = piGetCodeHote())
        piCode->libere(sNom);
    if (!clObjet().bRendFichier(*piGetPartage()))
        AfficheErreurHote(clObjet().clGetErreur());
}

// Reloading

CDocumentObjetTQ* CDocumentObjetTQ::RechargeDocument()
{
    if (!bElementExiste() || !pclGetTemplate())
        return nullptr;
    bFermeObjet(gui::Answer::No);
    return pclRouvreDepuisDisque();
}

CDocumentObjetTQ* CDocumentObjetTQ::pclRouvreDepuisDisque(std::optional<CTString> sChemin)
{
    const docview::Application::DeletionGuard clGarde;
    CDocTQTemplate* pclTemplate = pclGetTemplate();
    if (!pclTemplate)
        return nullptr;

    if (!sChemin)
        sChemin = clObjet().pszGetCheminSauvegarde();
    const bool bVisible = hasViews();
    if (IServiceCode* piCode = piGetCodeHote())
        piCode->libere(clObjet().pszGetNomLogique());
    if (!clObjet().bEstEnEcriture())
        pclTemplate->RetientVerrouSignale(clObjet().pszGetNomPhysique(), m_stVerrou);
    // Read again behind its tab, the document must not take the user away from the one he is working on.
    docview::Frame* pclActif = docview::Application::instance().activeFrame();
    if (pclActif && &pclActif->document() == this)
        pclActif = nullptr;

    m_bFermetureInteractive = false;
    OnCloseDocument();
    storePathName({});
    m_eEtatOuverture = eEtatOuverture::FermePourRechargement;
    CDocumentObjetTQ* pclNouveau = pclTemplate->OpenDocumentFile(*sChemin, bVisible);
    pclTemplate->OublieVerrouSignale();
    if (pclActif && !pclActif->document().isClosed())
        pclActif->ActivateFrame();
    return pclNouveau;
}

// Whoever asks for the reload, the user's changes go only with his Yes, which is never taken for granted.
bool CDocumentObjetTQ::bRechargementAccepte() const
{
    if (!bModifieIciOuChezHote())
        return true;
    const gui::Message stQuestion{sChargeChaine(eTexte::ModificationsPerduesAuRechargement), gui::Buttons::YesNo,
                                  gui::Severity::Question, gui::Answer::No};
    return gui::messageBox(stQuestion) == gui::Answer::Yes;
}

void CDocumentObjetTQ::Reouvre()
{
    if (bElementExiste() && clObjet().bAFichierPropre() && bRechargementAccepte())
        RechargeDocument();
}

void CDocumentObjetTQ::RechargeSiModifie()
{
    if (!bElementExisteEnMode(eModeOuverture::Normal) || clObjet().bEstEnEcriture() || bEstAncienneVersion())
        return;
    if (bReprendFichierLibere())
        return;
    if (!clObjet().bFichierInchange() && bRechargementAccepte())
        RechargeDocument();
}

// Opened for writing, the document was only viewed while another program held its file. Once that program lets it go,
// by closing the element or by ending however it ends, the document writes it as the user asked. A file saved in the
// meantime is read again whole, and so is one that holds the work its holder put aside: that work is offered as at any
// open that may write. A file that somebody else took first leaves the document as it was, without a word.
bool CDocumentObjetTQ::bReprendFichierLibere()
{
    const CTString sFichier = clObjet().pszGetNomPhysique();
    if (!m_stVerrou.bBloque || m_bLectureDemandee || os::isOpenForWriting(sFichier) || os::isReadOnly(sFichier))
        return false;

    bool bRelire = bFichierEnRecuperation();
    if (!bRelire)
    {
        const stPassageEnEcriture stPassage = clObjet().stPasseEnEcriture(false);
        bRelire = stPassage.bFichierChange && stPassage.bFichierLibre;
    }
    if (bRelire)
    {
        if (bRechargementAccepte())
            pclRouvreDepuisDisque();
        return true;
    }
    ModeChange();
    return clObjet().bEstEnEcriture();
}

void CDocumentObjetTQ::RechargeApresChangement()
{
    if (!bElementExiste() || !clObjet().bAFichierPropre() || bEstAncienneVersion())
        return;

    const CTString sChemin = clObjet().pszGetNomPhysique();
    if (!clObjet().bEstEnEcriture() && bSousControleDeSource() && os::isFile(sChemin) && !os::isReadOnly(sChemin))
    {
        PasseEnEcriture();
        return;
    }

    if (!bRechargementAccepte())
        return;

    // The reload must not take the user away from the document he is working on.
    const docview::Application::DeletionGuard clGarde;
    docview::Frame* pclActif = docview::Application::instance().activeFrame();
    m_eEtatOuverture = eEtatOuverture::Rechargement;
    RechargeDocument();
    if (pclActif)
        pclActif->ActivateFrame();
}
