/*
 * Runs the current query in the test program, either for the user, with dialogs on the way, or for
 * a script, without any. Teste checks the project, takes in the typed code, then chooses by
 * editing mode and query type whether to execute or only read. LanceTest and
 * LanceTestSansCorrection gather the parameters, the first as prepared sources and the second as a
 * final SQL text, and both end in Lance. sTesteSansQuestion goes straight to the manager and waits
 * for the answer.
 */
#include "editor/test/commande.h"

#include "analysis/valeurs/preparation.h"
#include "contract/projet/projet.h"
#include "dialogs/parametres/choix_connexion.h"
#include "dialogs/parametres/param_edit.h"
#include "dialogs/parametres/param_edit_sans_correction.h"
#include "editor/document/commandes_requete.h"
#include "editor/document/doc_requete.h"
#include "framework/dialog/message_3_boutons.h"
#include "lib/hote.h"
#include "lib/messages.h"
#include "model/global_analyse.h"
#include "textes/mode_test.h"

void CCommandeTest::Teste()
{
    if (bEstProduitRapports() && !bPrepareTest())
        return;
    if (!piGetProjetCourant() || !m_clDocument.piGetAnalyse())
        return MessageBoxRes(eTexte::TestSansProjet);

    // Must come before the editing mode and the type are read, since both are to reflect what the
    // user has just typed.
    m_clDocument.PrendCodeSaisi();
    if (m_clDocument.clGetRequete().eGetModeEdition() == eModeEdition::CodeSQL)
        LanceTestSansCorrection(true);
    else
        TesteSelonType();
}

// The end-user reports product only tests a query that belongs to its project, or to a report.
bool CCommandeTest::bPrepareTest()
{
    const CRequete& clRequete = m_clDocument.clGetRequete();
    const IProjet* piProjet = piGetProjetCourant();
    // Without a project this lets the test go on, and Teste then reports the lack of one.
    if (!piProjet || clRequete.bEstIntegre() || m_clDocument.bDansProjet())
        return true;
    if (!piProjet->estModifiable())
    {
        MessageBoxRes(eTexte::TestSansDroitAjout, clRequete.GetNom());
        return false;
    }
    // A new or modified query is saved, an unchanged one is only added to the project; the test
    // goes on if that succeeds.
    if (m_clDocument.bModifieIciOuChezHote() || clRequete.bEstNouveau())
        return m_clDocument.DoFileSave();
    return m_clDocument.bAjouteAuProjet();
}

// A modification is confirmed once, by the test program: it shows the statement as it read it from its request,
// and No is its default.
void CCommandeTest::TesteSelonType()
{
    const CRequete& clRequete = m_clDocument.clGetRequete();
    const CTString sFichier = clRequete.pszGetNomFicSrc(0, false);
    switch (clRequete.eGetType())
    {
    case eTypeRequete::Insert:
        LanceTest(true);
        break;
    case eTypeRequete::Update:
    case eTypeRequete::Delete:
        // Only a graphical update or delete offers to show the rows first; one written as code
        // goes straight to execution.
        if (clRequete.bEstGraphique())
            TesteModificationGraphique(sFichier);
        else
            LanceTest(true);
        break;
    default:
        LanceTest(false);
    }
}

void CCommandeTest::TesteModificationGraphique(TextView sFichier)
{
    CTQWMessage3Bouton clQuestion;
    clQuestion.m_sTitre = sChargeChaine(eTexte::TestModificationTitre);
    clQuestion.m_sTexte = clFormateMessageRes(eTexte::TestModificationTexte, sFichier);
    clQuestion.m_stChoix1.sBouton = sChargeChaine(eTexte::TestVisualiser);
    clQuestion.m_stChoix1.sExplication = clFormateMessageRes(eTexte::TestVisualiserDetail, sFichier);
    clQuestion.m_stChoix2.sBouton = sChargeChaine(eTexte::TestExecuter);
    clQuestion.m_stChoix2.sExplication = clFormateMessageRes(eTexte::TestExecuterDetail, sFichier);
    clQuestion.m_stChoix3.sBouton = sChargeChaine(eTexte::TestAnnuler);

    const int nReponse = clQuestion.nOuvre();
    // The first choice starts the test without executing the modification, the second executes it,
    // and another answer starts nothing.
    if (nReponse == clQuestion.m_stChoix1.nReponse || nReponse == clQuestion.m_stChoix2.nReponse)
        LanceTest(nReponse == clQuestion.m_stChoix2.nReponse);
}

void CCommandeTest::LanceTest(bool bExecuter)
{
    const CRequete& clRequete = m_clDocument.clGetRequete();
    // A query written as code has no diagram to check.
    if (clRequete.bEstGraphique() && !m_clDocument.clGetCommandes().bVerifieCoherence())
        return;
    // A query with a connection of its own is sent as SQL text instead of as sources.
    if (!clRequete.stGetOptions().sConnexion.empty())
        return LanceTestSansCorrection(bExecuter);

    CTQParamEdit clParametres(m_clDocument, CTQParamEdit::eMode::Test, gui::mainWindow());
    if (bValide(clParametres))
        Lance({.bExecuter = bExecuter, .tabSources = clParametres.tabGetSources()});
}

void CCommandeTest::LanceTestSansCorrection(bool bExecuter)
{
    // The connection dialog is gone before the SQL is generated, and giving it up ends the test
    // here.
    if (CTQWQBReqSansCorrection clConnexion(m_clDocument, gui::mainWindow()); !bValide(clConnexion))
        return;

    // When the modification is not to be executed, the statement is generated in its reading form.
    const stTexteSQL stTexte =
        m_clDocument.clGetRequete().stGenereSQL({.bFormeLecture = !bExecuter, .bSansCommentaire = true});
    // Only the first missing query is named, even when there are several.
    if (!stTexte.tabRequetesManquantes.empty())
        return MessageBoxRes(eTexte::TestRequeteManquante, stTexte.tabRequetesManquantes.front());

    CTQParamEditSansCorrection clParametres(stTexte.sSQL, m_clDocument, gui::mainWindow());
    if (bValide(clParametres))
        Lance({.bExecuter = bExecuter, .sSQL = clParametres.sGetTexteFinal()});
}

bool CCommandeTest::bValide(CTQDialog& clFenetre)
{
    // The document is asked again after the dialog closes, because callers go on to use its
    // request, which may have gone meanwhile.
    return m_clDocument.nExecuteDialogueRequete(clFenetre) == CTQDialog::nVALIDE && m_clDocument.bARequete();
}

void CCommandeTest::Lance(const CTQTstReqManager::stLancement& stOptions)
{
    const auto sErreur =
        m_clGestionnaire.bLanceTest(m_clDocument.clGetRequete(), *m_clDocument.piGetAnalyse(), stOptions);
    // No value means that the test has started. An empty text means that another one is under way,
    // which the user can see, so nothing is shown.
    if (sErreur && !sErreur->empty())
        pclGetApplicationHote()->afficheErreur(*sErreur);
}

// Returns the error text, or no value on success. tabReponse is written only on success, once the
// test has ended.
std::optional<CTString> CCommandeTest::sTesteSansQuestion(Bytes& tabReponse)
{
    IGlobalAnalyse* piAnalyse = m_clDocument.piGetAnalyse();
    if (!piAnalyse)
        return sChargeChaine(eTexte::TestSansProjet);

    m_clDocument.PrendCodeSaisi();
    CRequete& clRequete = m_clDocument.clGetRequete();
    CTQTstReqManager::stLancement stOptions{.bAvecReponse = true};
    // The sources are prepared with their test values, which stand in for the parameter dialog.
    for (const TRef<CRequete>& pclSource : tabCollecteRequetesSources(clRequete, *piAnalyse))
        stOptions.tabSources.push_back(stPrepareSource(*pclSource, *piAnalyse, tabGetValeursTest(*pclSource)));

    std::optional<CTString> sErreur = m_clGestionnaire.bLanceTest(clRequete, *piAnalyse, stOptions);
    if (!sErreur)
        tabReponse = m_clGestionnaire.tabAttendFin();
    else if (sErreur->empty())  // a script sees nothing of the test under way
        sErreur = sChargeChaine(eTexte::TestDejaEnCours);
    return sErreur;
}
