/*
 * Exercises the life of windows: modal, modeless, panel, wizard, question, message and help
 * bubble. In the first tests, user.expect queues the steps for a window before the call that opens
 * it, because that call returns once the window has closed. Values tied to a control with Lie are
 * compared after closing, to see whether the answer saved them. The last tests have no user:
 * DialoguePilote answers through the host, either with default events or from a script.
 * SansFenetreQuestion loads its own engine and library in order to see which question procedure is
 * asked for.
 */
#include "essai.h"
#include "framework/dialog/aide_transparente.h"
#include "framework/dialog/assistant.h"
#include "framework/dialog/dialogue_standard.h"
#include "framework/dialog/message_3_boutons.h"
#include "framework/dialog/questions.h"
#include "support/host/test_host.h"
#include "textes/dialogues.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QToolTip>
#include <QWidget>

namespace
{

using namespace std::chrono_literals;
using test::Names;
using Dialogue = AvecMoteur;

// Pages 1, 5 and 20; the first needs a text.
class CAssistantEssai : public CTQAssist
{
public:
    explicit CAssistantEssai(TextView sSaisie) : CTQAssist(u"EssaiAssistant", {}), m_sSaisie(sSaisie)
    {
        // The control is tied to the member itself, which is constructed by the time this body
        // runs. The member supplies the starting text and receives what was typed once the wizard
        // is validated.
        Lie(u"SAI_PAGE1", m_sSaisie);
    }

    // Page 0 is recorded first, ahead of page 1, when the wizard opens.
    std::vector<int> m_tabEntrees;  // negative when entered backwards
    CTString m_sSaisie;

private:
    // Page 1 is the one page that can refuse, when its field is empty; the others let the user
    // through.
    bool vbVerifiePage(int nPage) override { return nPage != 1 || !pszLitChampTexte(u"SAI_PAGE1").empty(); }
    // Gives 1, 5, 20. Page 20 names itself as its successor, and the wizard test finds no SUIVANT
    // button there.
    int vnGetPageSuivante(int nPage) override { return nPage == 1 ? 5 : 20; }
    void vOnEntreePage(int nPage, bool bEnAvant) override { m_tabEntrees.push_back(bEnAvant ? nPage : -nPage); }
};

class CRefuseTout : public CTQDialogPilot
{
public:
    CRefuseTout() : CTQDialogPilot(u"Essai") {}

private:
    // The empty override swallows validation, so the window does not close on RET. The tests at
    // the end rely on it to see a window that will not end by itself being cancelled.
    void RET() override {}
};

TEST_F(Dialogue, ModalWindowsNestAndEachHasItsOwnNames)
{
    CTString sExterne = u"externe";
    CTString sInterne;
    CEssai clExterne;
    clExterne.Lie(u"SAI_NOM", sExterne);
    clExterne.Associe(u"onaction",
                      [&]
                      {
                          CEssai clInterne;
                          clInterne.Lie(u"SAI_NOM", sInterne);
                          EXPECT_TRUE(clInterne.bOuvre());
                          // By now the inner window has closed and SAI_NOM means the outer control
                          // again. sInterne is filled when the inner window is validated, so it
                          // cannot be read before bOuvre returns: "externe" + '+' + "interne".
                          EcritChampTexte(u"SAI_NOM", pszLitChampTexte(u"SAI_NOM") + u'+' + sInterne);
                      });
    user.expect("Essai",
                [&](test::Window& outer)
                {
                    // The inner window must be announced before the click, because the click does
                    // not return until that window has been opened and closed.
                    user.expect("Essai",
                                [&](test::Window& inner)
                                {
                                    EXPECT_FALSE(clExterne.hGetHWnd().isEnabled());
                                    inner.type("SAI_NOM", "interne");
                                    inner.press("Return");
                                });
                    outer.click("BTN_ACTION");
                    outer.click("OK");
                });

    EXPECT_TRUE(clExterne.bOuvre());
    EXPECT_EQ(sExterne, u"externe+interne");
}

TEST_F(Dialogue, AWindowThatEndsDuringItsCreationNeverShows)
{
    // Declared outside the callback so that it outlives the window and can still be asked whether
    // the window is alive.
    gui::WindowHandle hFenetre;
    CEssai clEssai(
        [&]
        {
            hFenetre = clEssai.hGetHWnd();
            // The callback runs when the window exists but has not been shown, the one moment at
            // which both conditions hold.
            EXPECT_TRUE(hFenetre.isAlive() && !hFenetre.isVisible());
            clEssai.Termine(3);
        });
    EXPECT_EQ(clEssai.nOuvre(), 3);
    EXPECT_FALSE(hFenetre.isAlive());
}

TEST_F(Dialogue, TheCloseBoxCancelsWithoutSavingTheControls)
{
    CTString sNom = u"avant";
    CEssai clEssai;
    clEssai.Lie(u"SAI_NOM", sNom);
    user.expect("Essai",
                [](test::Window& window)
                {
                    window.type("SAI_NOM", "après");
                    // Closing the widget stands for the close box. It counts as a cancel, so the
                    // typed text is dropped and sNom keeps "avant".
                    window.widget().close();
                });
    EXPECT_EQ(clEssai.nOuvre(), CTQDialog::nANNULE);
    EXPECT_EQ(sNom, u"avant");
}

TEST_F(Dialogue, AModelessWindowIsReachedByItsNameAndGoesWithItsObject)
{
    gui::WindowHandle hFenetre;
    {
        // The window is then known as Jauge, not Essai: that is the name its controls are reached
        // under and the one looked up after the closing brace.
        CTQDialog clFenetre(u"Essai", {}, u"Jauge", u"Prefixe");
        clFenetre.OuvreNonModal();
        hFenetre = clFenetre.hGetHWnd();
        EcritChampTexte(u"Jauge.SAI_NOM", u"50");
        EXPECT_EQ(nLitChampEntier(u"Jauge.SAI_NOM"), 50);
        EXPECT_TRUE(hFenetre.isVisible());
    }
    // The end of the scope destroyed clFenetre, and that alone took the window away; nothing
    // closed it explicitly.
    EXPECT_FALSE(hFenetre.isVisible());
    EXPECT_FALSE(hGetHWndFenetre(u"Jauge"));
}

TEST_F(Dialogue, APanelHasItsOwnObjectAndItsOwnNames)
{
    CEssai clPanneau([] { EcritChampTexte(u"SAI_NOM", u"panneau"); });
    CEssai clEssai(
        [&]
        {
            // The object is attached before PLACE receives its window, and that window then works
            // with clPanneau: its callback has written "panneau" by the time the field is read.
            clPanneau.AttacheCommeModule();
            ChangeFenetreInterne(u"PLACE", u"Essai");
            // Both windows have a SAI_NOM. Outside the panel's context the name means the host's
            // field, which is still empty.
            EXPECT_EQ(pszLitChampTexte(u"SAI_NOM"), u"");

            // Switches the names over to the panel and hands back the context to return to.
            // Without the matching RestaureContexte, the RET below would still be addressed to the
            // panel instead of the host window.
            const HContexteElement hPrecedent = clPanneau.ReactiveContexte();
            EXPECT_EQ(pszLitChampTexte(u"SAI_NOM"), u"panneau");
            nExecuteTraitementRV(u"BTN_ACTION", u"onClick");
            CTQDialog::RestaureContexte(hPrecedent);
            nExecuteRV(u"RET");
        });
    EXPECT_TRUE(clEssai.bOuvre());
    EXPECT_EQ(clPanneau.tabPrendEvenements(), Names{"OnAction"});
}

TEST_F(Dialogue, AWizardChecksItsPagesAndGoesBackTheWayItCame)
{
    CAssistantEssai clAssistant(u"");
    user.expect("EssaiAssistant",
                [](test::Window& window)
                {
                    EXPECT_FALSE(window.isEnabled("PRECEDENT") || window.isEnabled("TERMINER"));
                    // The empty field makes vbVerifiePage refuse, so this click enters no page and
                    // leaves no trace in m_tabEntrees.
                    window.click("SUIVANT");
                    window.type("SAI_PAGE1", "x");
                    // Return goes on to the next page here, while on page 20, the last one, it
                    // finishes the wizard.
                    window.press("Return");
                    EXPECT_TRUE(window.isVisible("SAI_PAGE5"));
                    window.click("SUIVANT");
                    EXPECT_FALSE(window.isVisible("SUIVANT"));
                    window.click("PRECEDENT");
                    window.click("SUIVANT");
                    window.press("Return");
                });
    EXPECT_TRUE(clAssistant.bOuvre());
    // 0 and 1 come from the opening, 5 from Return and 20 from SUIVANT. PRECEDENT goes back to 5,
    // the page the user came from and not the number below 20, and is noted as -5; SUIVANT then
    // enters 20 again.
    EXPECT_EQ(clAssistant.m_tabEntrees, (std::vector{0, 1, 5, 20, -5, 20}));
    EXPECT_EQ(clAssistant.m_sSaisie, u"x");
}

// The help of a window is asked under the name it is known by, followed by the control that has the focus.
TEST_F(Dialogue, HelpIsAskedUnderTheProductTheModuleAndTheWindow)
{
    struct CHoteAide : test::Host
    {
        // Keeps the key instead of showing help, and returns true to report the request as
        // handled.
        bool afficheAide(TextView sCle) override
        {
            tabCles.push_back(os::toUtf8(sCle));
            return true;
        }
        Names tabCles;
    } clHote;

    // An empty name falls back on the window's own, Essai, while Jauge takes its place in the key.
    // The first pair spells out its type so that the second can be a plain braced list.
    for (const auto& [pszSousFenetre, pszCle] :
         {std::pair{"", "Korvan_TQReq_Essai_SAI_NOM"}, {"Jauge", "Korvan_TQReq_Jauge_SAI_NOM"}})
    {
        user.expect("Essai",
                    [](test::Window& window)
                    {
                        window.press("F1");
                        window.press("Escape");
                    });
        CTQDialog(u"Essai", {}, os::fromUtf8(pszSousFenetre)).nOuvre();
        EXPECT_EQ(clHote.tabCles, Names{pszCle});
        // The host serves both rounds, so the key of the first would otherwise be found again in
        // the second.
        clHote.tabCles.clear();
    }
}

TEST_F(Dialogue, AQuestionShowsItsTextsAsTheyAreAndAnswersItsButton)
{
    const CTStringArray tabBoutons{u"Garder \"A\"", u" Supprimer ", u"Annuler"};
    user.expect("Question",
                [](test::Window& window)
                {
                    // Quotes, & and < have to arrive as plain characters: the text is neither read
                    // as markup nor stripped of its ampersand.
                    EXPECT_EQ(window.text("LIB_QUESTION"), "Que faire de \"A\" & <B> ?");
                    EXPECT_EQ(window.text("BTN_1"), "Garder \"A\"");
                    EXPECT_FALSE(window.isVisible("BTN_4"));
                    window.press("Return");
                });
    // Queued second, so it goes with the second call below: Escape gives 0, where Return in the
    // first gave the default button, 2.
    user.expect("Question", [](test::Window& window) { window.press("Escape"); });

    EXPECT_EQ(nQuestionBoutons(u"Fichier inutilisé", u"Que faire de \"A\" & <B> ?", tabBoutons, 2), 2);
    EXPECT_EQ(nQuestionBoutons(u"Titre", u"?", tabBoutons), 0);
    // With a single button there is nothing to choose: the answer is 1, and the two windows
    // expected above are already used up.
    EXPECT_EQ(nQuestionBoutons(u"Titre", u"?", {u"Seul"}), 1);
}

TEST_F(Dialogue, ALineBreakInAnInsertShiftsNoFieldOfAQuestion)
{
    user.expect("Question",
                [](test::Window& window)
                {
                    // The insert becomes the label of button 2 with its line break intact. Had the
                    // break been taken for a separator, the pieces would have moved into the
                    // neighbouring fields, which the check of the question's text would show.
                    EXPECT_EQ(window.text("BTN_2"), "a\r\nb");
                    EXPECT_THAT(window.text("LIB_QUESTION"), testing::StartsWith("Etes-vous sûr"));
                    window.click("BTN_2");
                });
    EXPECT_EQ(nQuestionResSimple(2, eTexte::QuitterExpressionIncorrecte, u"a\r\nb"), 2);
}

// A window library without the question window: its engine knows no question procedure.
class SansFenetreQuestion : public testing::Test
{
protected:
    SansFenetreQuestion()
    {
        // EXPECT is used because the fatal ASSERT macros of GoogleTest cannot be used in a
        // constructor.
        EXPECT_EQ(ChargeMoteurRV(os::fromUtf8(test::programPath("libTQMoteur.so"))), eCodeRV::Succes);
        EXPECT_EQ(nOuvreTQLRV(os::fromUtf8(test::programPath("Essais.TQL"))), eCodeRV::Succes);
    }
    ~SansFenetreQuestion() override
    {
        // Any error still pending is cleared before the engine is released, so that neither
        // reaches the next test.
        RepriseRV();
        LibereMoteurRV();
    }
};

TEST_F(SansFenetreQuestion, OnlyATwoButtonQuestionTurnsToTheToolsLibrary)
{
    // The procedure named in the pending error tells which one was asked for: two buttons end at
    // the tools library, three at the three-button procedure.
    for (const auto& [tabBoutons, pszProcedure] :
         {std::pair{CTStringArray{u"Oui", u"Non"}, "TQ180Outil.CollDialogue.Question2Btn"},
          {CTStringArray{u"Oui", u"Non", u"Annuler"}, "PZQuestion3Btn"}})
    {
        EXPECT_EQ(nQuestionBoutons(u"Titre", u"?", tabBoutons), 0);
        EXPECT_EQ(nGetErreurRV(), eCodeRV::ProcedureInconnue);
        EXPECT_THAT(os::toUtf8(pszGetErreurRV()), testing::HasSubstr(pszProcedure));
        // An error stays pending until it is cleared, so without this the second round would read
        // the procedure name of the first.
        RepriseRV();
    }
}

TEST_F(Dialogue, TheThreeButtonMessageAnswersTheCodeOfEachButton)
{
    CTQWMessage3Bouton clMessage;
    clMessage.m_sTitre = u"Requête modifiée";
    clMessage.m_sTexte = u"Cette requête a été modifiée par une autre fenêtre. Que voulez-vous faire ?";
    clMessage.m_stChoix1 = {u"Recharger", u"Les modifications faites ici seront perdues, celles du fichier reprises.",
                            6};
    clMessage.m_stChoix2 = {u"Conserver", u"Le fichier sera remplacé.", 42};
    // The third choice has a label and no code of its own. Escape answers with nREPONSE_ABANDON,
    // and the same object can be opened a second time for it.
    clMessage.m_stChoix3.sBouton = u"Annuler";
    user.expect("Message3Boutons", [](test::Window& window) { window.click("BTN_BOUTON2"); });
    user.expect("Message3Boutons", [](test::Window& window) { window.press("Escape"); });

    EXPECT_EQ(clMessage.nOuvre(), 42);
    EXPECT_EQ(clMessage.nOuvre(), CTQWMessage3Bouton::nREPONSE_ABANDON);
}

TEST_F(Dialogue, TheStandardDialogReadsItsFieldsBackOnlyForAPositiveAnswer)
{
    // The field is read back for YES alone; NO and hlp leave "avant" although the user typed the
    // same text. Event names are accepted in either case.
    for (const auto& [sEvenement, nResultat, sAttendu] : {std::tuple{u"YES", CFDialogStd::nOUI, u"après"},
                                                          {u"NO", CFDialogStd::nNON, u"avant"},
                                                          {u"hlp", CFDialogStd::nAIDE, u"avant"}})
    {
        CFDialogStd clDialogue(u"Essai", {}, 2);
        clDialogue.AjouteChampTexte(u"SAI_NOM", u"avant", true);
        user.expect("Essai",
                    [sFin = sEvenement](test::Window& window)
                    {
                        // The 2 given to the constructor opens the dialog on the plane where this
                        // label stands.
                        EXPECT_TRUE(window.isVisible("LIB_PLAN2"));
                        window.type("SAI_NOM", "après");
                        // Two events in one string, for example "sel12;YES": the first sets the
                        // selection to 12, the second ends the dialog. The selection is kept
                        // whatever the answer, unlike the field.
                        nExecuteRV(Text(u"sel12;") + sFin);
                    });
        EXPECT_EQ(clDialogue.nOuvre(), nResultat);
        EXPECT_EQ(std::get<CTString>(clDialogue.ValeurChamp(u"sai_nom")), sAttendu);
        EXPECT_EQ(clDialogue.nGetSelection(), 12);
    }
}

TEST_F(Dialogue, TheHelpBubbleWaitsForTheMouseToRest)
{
    CEssai clEssai;
    user.expect(
        "Essai",
        [&](test::Window& window)
        {
            // Time moves on by the calls to advance alone, so the delays are exact and the test
            // does not really wait.
            gui::ManualClock clock;
            CAideTrans clBulle;
            const IdTexte eTexteBulle = eTexte::NomResultatRefuse;
            clBulle.SetTextes(eTexteBulle, eTexteBulle, eTexteBulle, eTexteBulle);
            clBulle.SetCibles({{{10, 70, 60, 90}, {900, 180, 950, 200}, {60, 300, 90, 320}, {10, 900, 40, 920}}});
            QCursor::setPos(100, 100);
            clBulle.Cree(clEssai.hGetHWnd(), false);
            // Together with the next advance this frames the delay: nothing at 1999 ms, the bubble
            // at 2000 ms.
            clock.advance(1999ms);
            EXPECT_FALSE(clBulle.isVisible());
            clock.advance(1ms);
            window.screenshot("Essai_bulle");
            // Four moves of one pixel, from 101 to 104, over two seconds: a slight tremble of the
            // mouse must not hide the bubble.
            for (int x = 101; x < 105; ++x)
            {
                QCursor::setPos(x, 100);
                clock.advance(500ms);
            }
            EXPECT_TRUE(clBulle.isVisible());

            // From 104 to 110 is six pixels at once, which counts as a real move and hides the
            // bubble.
            QCursor::setPos(110, 100);
            clock.advance(600ms);
            EXPECT_FALSE(clBulle.isVisible());
            window.widget().setEnabled(false);
            // Eight seconds are far beyond the delay, so what keeps the bubble away is the
            // disabled window and not a lack of time.
            clock.advance(8s);
            EXPECT_FALSE(clBulle.isVisible());
            window.widget().setEnabled(true);
            clock.advance(4s);
            EXPECT_TRUE(clBulle.isVisible());

            // A tooltip brought up by the rest of the mouse is left to be read.
            QCursor::setPos(120, 100);
            clock.advance(600ms);
            gui::showTooltip({120, 120}, u"Un nom provisoire", clEssai.hGetHWnd());
            clock.advance(8s);
            EXPECT_FALSE(clBulle.isVisible());
            EXPECT_TRUE(QToolTip::isVisible());
            // Taken down before the click, so that the tooltip does not outlive this window.
            gui::hideTooltip();
            window.click("OK");
        });
    EXPECT_TRUE(clEssai.bOuvre());
}

TEST_F(Dialogue, TheHelpNotesStandBesideWhatTheySpeakOf)
{
    CEssai clEssai;
    user.expect(
        "Essai",
        [&](test::Window& window)
        {
            // The new size has to be processed before the notes are created, since rZone and the
            // targets are computed from the client size.
            window.widget().window()->resize(900, 640);
            QApplication::processEvents();
            CAideTrans clBulle;
            // The variable has the same name as the type it is set from. That works because a name
            // in front of :: is looked up without regard to variables.
            const IdTexte eTexte = eTexte::NomResultatRefuse;
            clBulle.SetTextes(eTexte, eTexte, eTexte, eTexte);
            clBulle.Cree(clEssai.hGetHWnd(), true);
            const gui::Rect rZone = gui::Rect::of(clBulle.clientSize());
            // A tall list on the left, a table in the middle, a column of buttons, a text across the foot;
            // the window's own fields and buttons stand around them.
            const std::array<gui::Rect, CAideTrans::nNB_ZONES> tabCibles{
                {{10, 40, 220, rZone.bottom - 170},
                 {300, 40, 560, 200},
                 {760, 40, rZone.right - 10, 300},
                 {10, rZone.bottom - 110, rZone.right - 10, rZone.bottom - 10}}};
            clBulle.SetCibles(tabCibles);

            // Nor any text that the user reads, nor any button or field.
            const auto bDansUneListe = [](const QWidget* pclControle)
            {
                // Climbs from the parent to the top, so that controls lying inside a list or table
                // at any depth are recognised.
                for (const QObject* pclHaut = pclControle->parent(); pclHaut; pclHaut = pclHaut->parent())
                    if (pclHaut->inherits("QAbstractItemView"))
                        return true;
                return false;
            };
            std::vector<QRect> tabLisibles;
            for (const QWidget* pclControle : window.widget().findChildren<QWidget*>())
            {
                const auto* pclLibelle = qobject_cast<const QLabel*>(pclControle);
                // Keeps what is visible and outside lists: labels that have a text, buttons, text
                // fields and combo boxes. The rectangles are brought to the window's coordinates,
                // because a control's own position is relative to its parent.
                if (pclControle->isVisible() && !bDansUneListe(pclControle) &&
                    ((pclLibelle && !pclLibelle->text().isEmpty()) || pclControle->inherits("QAbstractButton") ||
                     pclControle->inherits("QLineEdit") || pclControle->inherits("QComboBox")))
                    tabLisibles.push_back(QRect(pclControle->mapTo(&window.widget(), QPoint()), pclControle->size()));
            }
            // With few or no controls found, the intersection checks below would pass without
            // having tested anything.
            ASSERT_GT(tabLisibles.size(), 5U);

            const std::array<gui::Rect, CAideTrans::nNB_ZONES> tabNotes = clBulle.tabPlaceNotes();
            for (int nNote = 0; nNote < CAideTrans::nNB_ZONES; ++nNote)
            {
                const gui::Rect& rNote = tabNotes[nNote];
                // QRect takes a position and a size, whereas gui::Rect is built from its four
                // edges.
                const QRect rNoteQt(rNote.left, rNote.top, rNote.width(), rNote.height());
                for (const QRect& rLisible : tabLisibles)
                    EXPECT_FALSE(rNoteQt.intersects(rLisible)) << nNote;
                EXPECT_TRUE(rZone.contains(rNote)) << nNote;
                for (int nAutre = 0; nAutre < CAideTrans::nNB_ZONES; ++nAutre)
                {
                    EXPECT_FALSE(rNote.intersects(tabCibles[nAutre])) << nNote << " on " << nAutre;
                    // A note intersects itself, hence the exception for equal indices.
                    EXPECT_TRUE(nAutre == nNote || !rNote.intersects(tabNotes[nAutre])) << nNote;
                }
            }
            window.screenshot("Essai_notes");
            window.click("OK");
        });
    EXPECT_TRUE(clEssai.bOuvre());
}

// No window is expected: each is closed before it has to wait for a user.
class DialoguePilote : public AvecMoteur, IAutomate, host::WindowDriver
{
protected:
    // The object plays both roles for its own host: it answers questions as the automation and
    // supplies events as the window driver. As a member, hote is already constructed when it
    // receives the pointer, and is destroyed before the bases it points to.
    DialoguePilote()
    {
        hote.setAutomation(this);
        hote.messageLog().setWindowDriver(this);
    }

    // A question is answered with its default button, so asking with 2 as the default returns 2.
    int repond(TextView, int nBoutonParDefaut) override { return nBoutonParDefaut; }
    // Any error reported fails the test, whereas a window step that could not be played is merely
    // counted below.
    void signaleErreur(TextView) override { ADD_FAILURE(); }
    bool hasWindowSteps() override { return !tabScript.empty(); }
    void failWindowStep(TextView) override { ++nEvenementsInconnus; }
    // Must be called when hasWindowSteps has answered true, as front and pop_front need a
    // non-empty queue. The text is copied first because pop_front destroys it.
    Text takeWindowStep() override
    {
        const Text sEvenement = tabScript.front();
        tabScript.pop_front();
        return sEvenement;
    }

    test::Host hote;
    std::deque<Text> tabScript;
    int nEvenementsInconnus = 0;
};

TEST_F(DialoguePilote, DefaultEventsWalkAWizardToItsEndAndARefusalCancels)
{
    CAssistantEssai clAssistant(u"x");
    EXPECT_TRUE(clAssistant.bOuvre());
    // Without a script each page is simply validated: the "x" satisfies page 1, and the pages
    // follow one another up to 20 with no step back.
    EXPECT_EQ(clAssistant.m_tabEntrees, (std::vector{0, 1, 5, 20}));

    // The empty text makes page 1 refuse, and CRefuseTout ignores RET. In both cases the window is
    // cancelled, where it would otherwise wait for a user who does not exist.
    EXPECT_EQ(CAssistantEssai(u"").nOuvre(), CTQDialog::nANNULE);
    EXPECT_EQ(CRefuseTout().nOuvre(), CTQDialog::nANNULE);
    EXPECT_EQ(nQuestionBoutons(u"Titre", u"?", {u"Oui", u"Non"}, 2), 2);
}

TEST_F(DialoguePilote, AScriptGivesTheEventsThenTheWindowIsValidated)
{
    tabScript = {u"OnAction", u"", u"OnAutre"};
    CEssai clEssai;
    EXPECT_TRUE(clEssai.bOuvre());
    // RET is not in the script: it follows by itself once the steps are used up. The empty step
    // leaves no event behind, and two of the three steps are counted as failed.
    EXPECT_EQ(clEssai.tabPrendEvenements(), (Names{"OnAction", "OnAutre", "RET"}));
    EXPECT_EQ(nEvenementsInconnus, 2);

    tabScript = {u"OnAction"};
    // After OnAction the closing RET is ignored by this class, so a script too ends in a cancel.
    EXPECT_EQ(CRefuseTout().nOuvre(), CTQDialog::nANNULE);
}

}  // namespace
