// The new queries that the user describes: the creation wizard, then the window that suits his choice.

#include "editor/document/template_requete.h"

#include "dialogs/select/select_edit.h"
#include "dialogs/wizards/assistant_requete.h"
#include "dialogs/wizards/assistant_simple.h"
#include "editor/document/commandes_requete.h"
#include "editor/document/options_ouverture.h"
#include "editor/document/projet_rapports.h"
#include "framework/dialog/questions.h"
#include "lib/hote.h"
#include "lib/messages.h"
#include "model/global_analyse.h"
#include "platform/docview/application.h"
#include "platform/docview/frame.h"
#include "textes/assistants.h"

namespace
{

using eChoix = CTQAssistantRequete::eChoix;

// Two answers decide the result: bDecrit tells whether the description was accepted, and
// eGetSuite, read only after that, tells a request to go back from a finished query.
eResultatCreation eDecritEnDetail(CDocRequete& clDocument)
{
    CTQReqSelectEdit clFenetre(clDocument, gui::mainWindow());
    clFenetre.SetAssistant();
    if (!clDocument.clGetCommandes().bDecrit(clFenetre))
        return eResultatCreation::Annulee;
    return clFenetre.eGetSuite() == eSuiteDescription::Precedent ? eResultatCreation::Precedent
                                                                 : eResultatCreation::Terminee;
}

eResultatCreation eDecritPasAPas(CDocRequete& clDocument)
{
    CTQAssistantSimple clAssistant(clDocument, gui::mainWindow());
    clAssistant.SetApresCreation();
    // Unlike in eDecritEnDetail, going back is looked for among the refusals: a dialog that does
    // not end with nVALIDE is a cancellation unless bPrecedent says otherwise.
    if (clDocument.nExecuteDialogueRequete(clAssistant, clAssistant.pclGetContremaitre()) != CTQDialog::nVALIDE)
        return clAssistant.bPrecedent() ? eResultatCreation::Precedent : eResultatCreation::Annulee;
    clDocument.MiseAJour();

    // The query is made by now: cancelling its description only drops what was done there.
    if (!bEstProduitRapports() &&
        nMessageBoxRes(gui::Buttons::YesNo, eTexte::VoirDescriptionApresAssistant) == gui::Answer::Yes)
        clDocument.clGetCommandes().OnDescription();
    return eResultatCreation::Terminee;
}

// The user cannot choose for an embedded query: end users are guided, developers are not.
eChoix eChoixImpose()
{
    return bEstProduitRapports() ? eChoix::SelectionSimple : eChoix::Selection;
}

// Shared by the first creation and by bRouvreDerniereCreation, so it works from the document alone
// and must not count on a wizard having just run.
eResultatCreation eDecrit(CDocRequete& clDocument, eChoix eSuite)
{
    switch (eSuite)
    {
    case eChoix::Selection:
        return eDecritEnDetail(clDocument);
    case eChoix::SelectionSimple:
        return eDecritPasAPas(clDocument);
    case eChoix::Union:
        // The type comes first because bEditeRequete takes no argument: the query itself has to
        // say that it is a union.
        clDocument.clGetRequete().SetType(eTypeRequete::Union);
        return clDocument.clGetCommandes().bEditeRequete() ? eResultatCreation::Terminee : eResultatCreation::Annulee;
    // Another choice needs no window here, and the creation counts as finished with the query as
    // the wizard left it.
    default:
        return eResultatCreation::Terminee;
    }
}

eResultatCreation eDerouleAssistants(CDocRequete& clDocument, bool bIntegree, bool bVisible)
{
    CTQAssistantRequete clAssistant(clDocument.clGetRequete(), gui::mainWindow(), bIntegree);
    if (!clAssistant.bOuvre())
        return eResultatCreation::Annulee;
    // The wizard can be accepted and still have no analysis. Stopping here keeps a null one out of
    // the document and the query below; the cancellation then makes pclCreeAvecAssistant close the
    // document.
    if (!clAssistant.piGetAnalyse())
    {
        MessageBoxRes(eTexte::RequeteIntegreeSansAnalyse);
        return eResultatCreation::Annulee;
    }

    // The document and its query get the same analysis, before eDecrit opens windows that are
    // built on that document.
    clDocument.SetAnalyse(clAssistant.piGetAnalyse());
    clDocument.clGetRequete().VerifieAnalyse(clAssistant.piGetAnalyse());

    // The diagram takes shape behind the window.
    const eChoix eSuite = bIntegree ? eChoixImpose() : clAssistant.eGetChoix();
    // front() counts on a frame being there: pclDebuteCreation creates the document with one.
    if (bVisible && (eSuite == eChoix::Selection || eSuite == eChoix::SelectionSimple))
        clDocument.frames().front()->ActivateFrame();
    return eDecrit(clDocument, eSuite);
}

}  // namespace

CDocRequete* CDocTQTemplateRequete::pclCreeAvecAssistant(TextView sTitre, bool bIntegree, bool bVisible)
{
    // Reset before anything can fail. If pclDebuteCreation answered null while an earlier turn had
    // left Precedent here, the loop of pclNouvelleRequete would start again on that old answer.
    m_eResultatCreation = eResultatCreation::Annulee;
    CDocRequete* pclDocument =
        pclDebuteCreation(sTitre, false, bIntegree ? eModeOuverture::Integre : eModeOuverture::Normal);
    if (!pclDocument)
        return nullptr;

    m_eResultatCreation = eDerouleAssistants(*pclDocument, bIntegree, bVisible);
    // The document may have been closed while the windows ran. This test precedes both ways out,
    // so that neither pclTermineCreation nor FermeSansSauver works on a closed document.
    if (pclDocument->isClosed())
        return nullptr;
    if (m_eResultatCreation == eResultatCreation::Terminee)
        return pclTermineCreation(*pclDocument, bVisible);
    // Going back discards the document just as cancelling does; the next turn of the loop begins
    // with a new one.
    pclDocument->FermeSansSauver();
    return nullptr;
}

CDocRequete* CDocTQTemplateRequete::pclNouvelleRequete(eGenreCreation eGenre, TextView sTitre, bool bVisible)
{
    // Held until the return, because isClosed is still asked of a document that may have closed in
    // the meantime.
    const docview::Application::DeletionGuard clGarde;
    const bool bIntegree = eGenre == eGenreCreation::Integree;
    const bool bPourUtilisateurFinal = bEstProduitRapports() && !bIntegree;
    if (bPourUtilisateurFinal && !piGetProjetCourant() && !bOuvreProjetChoisi())
        return nullptr;

    // Going back leads to the choice of a kind of query. Before an embedded query came a window of the caller's.
    CDocRequete* pclDocument = nullptr;
    // After Precedent, an independent query goes round again with a new document. An embedded one
    // leaves after a single turn with null, and its caller can read Precedent from
    // eGetResultatCreation.
    do
        pclDocument = pclCreeAvecAssistant(sTitre, bIntegree, bVisible);
    while (m_eResultatCreation == eResultatCreation::Precedent && !bIntegree);

    if (pclDocument && bPourUtilisateurFinal && pclDocument->clGetRequete().bEstGraphique() &&
        nQuestionResSimple(2, eTexte::TesterApresCreation) == 1)
        pclDocument->clGetCommandes().OnTeste();
    // Asked again here because the test that has just run may have ended with the document closed.
    return pclDocument && !pclDocument->isClosed() ? pclDocument : nullptr;
}

CDocRequete* CDocTQTemplateRequete::pclNouvelleRequeteIntegree(IProjet* piProjet, TextView sTitre, bool bVisible)
{
    stOptionsOuverture stOptions = COptionsOuverture::stEnCours();
    stOptions.piProjet = piProjet;
    // This local has to live through the call: with an empty title, SetDefaultTitle takes the
    // project from the options in force. The others are carried over unchanged from the copy made
    // above.
    const COptionsOuverture clOptions(stOptions);
    return pclNouvelleRequete(eGenreCreation::Integree, sTitre, bVisible);
}

bool CDocTQTemplateRequete::bRouvreDerniereCreation()
{
    CDocRequete* pclDocument = m_clDernierDocument.get();
    // A union or a query that is not graphical is turned down, since eChoixImpose leads only to
    // the two selection windows.
    if (!pclDocument || !pclDocument->clGetRequete().bEstGraphique() ||
        pclDocument->clGetRequete().eGetType() != eTypeRequete::Select)
        return false;

    const docview::Application::DeletionGuard clGarde;
    // The window follows the product, not the choice first made in the wizard. Going back counts
    // as false, as there is no wizard to return to, and the document stays open either way.
    m_eResultatCreation = eDecrit(*pclDocument, eChoixImpose());
    return m_eResultatCreation == eResultatCreation::Terminee;
}
