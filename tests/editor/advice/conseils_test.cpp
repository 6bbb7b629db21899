/*
 * Drives the advice badge of a query's diagram as a user would, then the service and the
 * background task behind it. Most tests start from a saved and reopened query whose filter a key
 * would speed up, wait for the advice to arrive, and check the badge's place, its menus, its
 * windows or what is stored about forbidden advice. The manager's periods pass on a manual clock
 * while the search needs real time, so waiting means both sleeping and advancing that clock. The
 * last tests post advice through a fake controller or run the task with a fake optimiser, which
 * lets them decide what is proposed and when the search ends.
 */
#include "canvas/plan.h"
#include "commandes/contexte.h"
#include "commandes/editeur.h"
#include "editor/advice/bar_help_factory.h"
#include "editor/advice/bar_help_wnd.h"
#include "editor/advice/frame_bar_help.h"
#include "editor/advice/thread_nux.h"
#include "editor/document/doc_requete.h"
#include "lib/verrou_base.h"
#include "platform/gui/menu.h"
#include "platform/gui/qt/bridge.h"
#include "platform/os/clock.h"
#include "platform/os/event.h"
#include "support/editor/test_editor.h"
#include "support/qt/window_driver.h"
#include "textes/conseils.h"

#include <QWidget>
#include <gmock/gmock.h>

#include <QTest>

namespace
{

// Upper bound for waits on work done by another thread. It is spent in full only when a test
// fails, so a large value does not slow a passing run.
constexpr int nPATIENCE = 60'000;
// The point lies inside the first cell of a strip, which is 38 pixels on each side, so the same
// click serves the query's own badge and the shared strip.
constexpr gui::MouseEvent stCLIC{{20, 15}, gui::MouseButton::Left};

// A query that a key would speed up, shown to a user.
class Conseils : public testing::Test
{
protected:
    // The condition on Client.Ville is what gives the optimiser a key to propose. The script
    // closes the query once it is saved, and opening its file afterwards gives the tests an active
    // frame with a badge.
    Conseils()
    {
        editor.run(R"(CreeRequeteSimple("Essai", "Client.Nom", "Nom")
                      AjouteCondition(0, 1, 0, "Client.Ville", 0, 0, "Lyon")
                      SauveRequete()
                      FermeRequete())");
        docview::Application::instance().openDocumentFile(editor.queryPath(u"Essai"));
    }

    // The active frame is looked up again at each call, and the cast is unchecked: call this only
    // while the query's own frame is the active one.
    CBarHelpWnd& clBarre()
    {
        return *static_cast<CFrameBarHelp*>(docview::Application::instance().activeFrame())->pclGetBarre();
    }
    // Counts groups and not items: a group that holds six pieces of advice still counts for one.
    std::size_t nNbGroupes() { return clBarre().clGetManager().tabGetGroupes(eFamilleAide::Propre).size(); }
    // The clock makes a single jump of the whole duration: Passe(3) is one advance of three
    // periods.
    void Passe(int nNombre = 1) { clHorloge.advance(nNombre * CBarHelpManager::PERIODE); }

    // Each round sleeps 10 ms of real time so that the background search can progress, then
    // advances one period so that the manager takes in what was posted. With nPATIENCE at 60,000
    // that is at most 6,000 rounds.
    bool bAttendGroupes(std::size_t nAttendus)
    {
        for (int nAttente = 0; nAttente < nPATIENCE && nNbGroupes() != nAttendus; nAttente += 10)
        {
            os::sleepFor(10);
            Passe();
        }
        // One more pass before the verdict: a count that was reached only for an instant does not
        // pass for a stable one.
        Passe();
        return nNbGroupes() == nAttendus;
    }

    // The first advice of the strip forbidden by the first entry of its menu, then offered again: it stays away.
    void InterditLePremierConseilParSonMenu()
    {
        // A copy, because the item in the strip goes away once it is forbidden, and it is needed
        // afterwards to offer the same advice again.
        const CHelpItem clConseil = clBarre().clGetManager().tabGetGroupes(eFamilleAide::Propre)[0].tabItems[0];
        // Answers in place of a user with the command of the first entry. It must exist while
        // onContextMenu runs.
        const gui::PopupMenuReplacement clMenu([](const gui::Menu& menu) { return menu.items.front().command; });
        clBarre().onContextMenu(stCLIC.position);
        clBarre().clGetManager().MetEnFile(clConseil, false);
        Passe(3);
    }

    // The widget behind the handle is dereferenced without a test, so the window must already have
    // one.
    void Photographie(gui::Window& clFenetre, const std::string& sNom)
    {
        test::Window(*gui::widgetOf(clFenetre.handle())).screenshot(sNom);
    }

    // Declared before the editor, so it exists when the editor is built and still exists while the
    // editor is destroyed.
    gui::ManualClock clHorloge;
    test::Editor editor;
    test::WindowDriver user;
};

// Follows one piece of advice through its whole life: it appears, a click leads through the
// confirmation to the optimiser, it returns because nothing was changed, and it goes for good once
// the key exists.
TEST_F(Conseils, ApparaitMeneALOptimiseurEtPartAvecLaCle)
{
    gui::Window& clVue = *clBarre().clGetCadre().window();
    clVue.setGeometry({0, 0, 700, 300});
    clVue.show();
    ASSERT_TRUE(bAttendGroupes(1));
    Photographie(clVue, "barre_conseils");
    // The badge sits in the top right corner of the client area: for a width of 700 it spans x
    // from 662 to 700 and y from 0 to 38.
    EXPECT_EQ(clBarre().geometry(), gui::Rect::at({clVue.clientSize().width - 38, 0}, {38, 38}));

    // Both answers must be in place before the click, since the windows open while it is handled.
    user.expect("ConfirmeNUX",
                [](test::Window& fenetre)
                {
                    fenetre.click("INT_CONFIRME");
                    fenetre.click("OK");
                });
    user.expect("OptimRequete", [](test::Window& fenetre) { fenetre.press("Escape"); });
    clBarre().onMouseUp(stCLIC);
    EXPECT_EQ(nNbGroupes(), 0u);
    // The click on INT_CONFIRME, validated by OK, is what turns this setting off.
    EXPECT_FALSE(CBarHelpFactory::pclGetInstance()->stGetReglages().bConfirmation);

    // The optimiser was left with Escape, so the key still does not exist and the next search must
    // propose it again.
    ASSERT_TRUE(bAttendGroupes(1)) << "no key was added";
    editor.sqlite("CREATE INDEX Cle ON Client (Ville)");
    // The index was created directly in the database. Without this reload the project would go on
    // with the list of keys it had read before.
    editor.project().reloadCatalog();
    EXPECT_TRUE(bAttendGroupes(0));
}

// Each group's cell ends with a line in the colour of its family, under its picture.
TEST_F(Conseils, UneLigneSepareChaqueGroupe)
{
    ASSERT_TRUE(bAttendGroupes(1));
    const QImage clImage = gui::widgetOf(clBarre().handle())->grab().toImage();
    const gui::Color crBase = clBarre().stGetPalette().crBase;
    // Three points across the cell, so that one pixel of the right colour by chance is not taken
    // for a line.
    for (const int nX : {8, 19, 29})
        EXPECT_EQ(clImage.pixelColor(nX, 28), QColor(crBase.red, crBase.green, crBase.blue)) << nX;
    // The pixel just above must differ, else a cell filled entirely with the colour would pass as
    // well.
    EXPECT_NE(clImage.pixelColor(19, 27), QColor(crBase.red, crBase.green, crBase.blue));
}

// The menu of an entry: a group cannot forbid one type, an item not its category, and an item that has no type to be
// forbidden by offers the command greyed.
TEST_F(Conseils, LeMenuDUneEntreeOffreCeQuElleSaitInterdire)
{
    ASSERT_TRUE(bAttendGroupes(1));
    const CHelpItem clAvecType = clBarre().clGetManager().tabGetGroupes(eFamilleAide::Propre)[0].tabItems[0];
    CHelpItem clSansType = clAvecType;
    clSansType.stAide.eAide = IdTexte{};
    // Guards the comparison: if the real item had no type either, the last two cases below would
    // be the same one.
    ASSERT_NE(clAvecType.stAide.eAide, IdTexte{});

    // The item is held by reference, which is enough because both items are locals that outlive
    // the loop.
    struct stCas
    {
        const char* pszNom;
        const CHelpItem& clItem;
        bool bPourLeGroupe;
        bool bCategorie;
        std::optional<bool> bTypeActif;  // none: not offered
    };
    for (const stCas& stUn :
         {stCas{"group", clAvecType, true, true, std::nullopt}, stCas{"item", clAvecType, false, false, true},
          stCas{"item without type", clSansType, false, false, false}})
    {
        std::optional<gui::Menu> clMontre;
        const gui::PopupMenuReplacement clMenu(
            [&](const gui::Menu& menu)
            {
                clMontre = menu;
                // An empty answer means that nothing was chosen, so the advice must still be there
                // after the three menus.
                return std::optional<int>();
            });
        clBarre().OuvreMenu(stUn.clItem, stUn.bPourLeGroupe, {});
        ASSERT_TRUE(clMontre) << stUn.pszNom;
        EXPECT_EQ(clMontre->find(eCommandeContexte::MasquerCategorieConseils) != nullptr, stUn.bCategorie)
            << stUn.pszNom;
        const gui::Menu* pclType = clMontre->find(eCommandeContexte::MasquerTypeConseils);
        // Three outcomes are told apart: an absent entry gives nullopt, a greyed one false, an
        // active one true. An item without type must give false, which differs from the nullopt of
        // the group.
        EXPECT_EQ(pclType ? std::optional(pclType->enabled) : std::nullopt, stUn.bTypeActif) << stUn.pszNom;
        EXPECT_TRUE(clMontre->find(eCommandeEditeur::ConfigurerConseils)) << stUn.pszNom;
    }
    EXPECT_EQ(nNbGroupes(), 1U) << "no choice forbids nothing";
}

// A scroll bar that comes with a zoom takes the edge of the view: the badge moves off it, and back when it goes.
TEST_F(Conseils, LaBarreSEcarteDeLAscenseur)
{
    // Casting to a reference throws if the view is of another class, so the test stops here
    // instead of using a wrong object.
    auto& clVue = dynamic_cast<clGPlan&>(clBarre().clGetCadre().view());
    clVue.setGeometry({0, 0, 900, 700});
    clVue.show();
    ASSERT_TRUE(bAttendGroupes(1));
    std::vector<int> tabLargeurs;
    for (const int nZoom : {100, 400, 100})
    {
        clVue.SetZoom(nZoom);
        // Lets the event loop run, so that the layout caused by the zoom is done before the width
        // is read.
        QTest::qWait(1);
        tabLargeurs.push_back(clVue.clientSize().width);
        EXPECT_EQ(clBarre().geometry().right, tabLargeurs.back()) << nZoom;
    }
    // Without a narrower client area at 400 the equalities above would hold trivially, with no
    // scroll bar to move away from.
    EXPECT_LT(tabLargeurs[1], tabLargeurs[0]) << "no scroll bar came";
}

// Scrolled as far right as it goes, the diagram ends where the badge begins: no end of the sentence stays under it.
TEST_F(Conseils, LeDiagrammeSeDefileHorsDeSousLaBarre)
{
    auto& clVue = dynamic_cast<clGPlan&>(clBarre().clGetCadre().view());
    clVue.setGeometry({0, 0, 300, 300});
    clVue.show();
    ASSERT_TRUE(bAttendGroupes(1));
    clVue.SetScrollPosition({clVue.scrollRange(gui::Orientation::Horizontal).maximum, 0});
    // The corner of the diagram is converted to client coordinates, those in which the badge's
    // geometry is given.
    EXPECT_LE(clVue.PointToClient(clVue.clGetGlobalRect().bottomRight()).x, clBarre().geometry().left);
}

// A ban made from the menu must be stored, be found again by a fresh reader, show in the settings
// window, and be lifted there.
TEST_F(Conseils, ResteInterditJusquAuPardon)
{
    ASSERT_TRUE(bAttendGroupes(1));
    InterditLePremierConseilParSonMenu();
    EXPECT_EQ(nNbGroupes(), 0u);

    // The stored form itself is pinned. A change made to writing and reading alike would still
    // satisfy the reload below, but not these two checks.
    EXPECT_EQ(editor.environnement().litEntier(u"ADDFORBIDTOOL_Shema", {}), 0x00020001);
    EXPECT_EQ(editor.environnement().litOctets(u"ADDFORBIDTOOL", {}),
              (std::vector<std::uint8_t>{0x41, 0x2C, 0x43, 0x2C}));
    // Plays a restarted program: it knows only what Charge reads from storage, nothing of the
    // manager in memory.
    CBarHelpInterdit clAuRedemarrage;
    clAuRedemarrage.Charge();
    EXPECT_TRUE(clAuRedemarrage.bEstInterdit(eTexte::ConseilOptimisationDetail, eTexte::ConseilOptimisationTitre));

    user.expect("ConfigurationNUX",
                [](test::Window& fenetre)
                {
                    EXPECT_THAT(
                        fenetre.entries("TABLE_NUXDESACTIVE"),
                        testing::ElementsAre("[x] | Optimisation de la requête", testing::StartsWith("[ ] |   Une")));
                    // A ticked row is permitted advice, so ticking them all lifts the ban.
                    fenetre.click("BTN_TOUS");
                    fenetre.choose("SEL_POSNUX", 2);
                    fenetre.click("OK");
                });
    editor.command(eCommandeEditeur::ConfigurerConseils);
    // Asks for a new search now that the advice is permitted again.
    editor.active<CDocRequete>().MajConseils(true);
    ASSERT_TRUE(bAttendGroupes(1));
    // Choice 2 of SEL_POSNUX has brought the strip to the bottom edge of the view.
    EXPECT_EQ(clBarre().geometry().bottom, clBarre().clGetCadre().window()->clientSize().height);
}

// The group row of a forbidden advice starts ticked: unticking it with "Aucun" forbids the whole group.
TEST_F(Conseils, AucunInterditAussiLeGroupeQuiRestaitPermis)
{
    ASSERT_TRUE(bAttendGroupes(1));
    InterditLePremierConseilParSonMenu();

    user.expect("ConfigurationNUX",
                [](test::Window& fenetre)
                {
                    fenetre.click("BTN_AUCUN");
                    fenetre.click("OK");
                });
    editor.command(eCommandeEditeur::ConfigurerConseils);

    CBarHelpInterdit clAuRedemarrage;
    clAuRedemarrage.Charge();
    // Groups and types are kept in two sets: the group has to be added without losing the type
    // that was already forbidden.
    EXPECT_TRUE(clAuRedemarrage.clGetGroupes().contains(eTexte::ConseilOptimisationTitre));
    EXPECT_TRUE(clAuRedemarrage.clGetTypes().contains(eTexte::ConseilOptimisationDetail));
}

// A pass that changes nothing of what shows lays no strip out again; one that does, does.
TEST_F(Conseils, UnePasseSansChangementLaisseLaBarre)
{
    ASSERT_TRUE(bAttendGroupes(1));
    CBarHelpManager& clManager = clBarre().clGetManager();
    const CHelpItem clConseil = clManager.tabGetGroupes(eFamilleAide::Propre)[0].tabItems[0];
    const gui::Rect rcPlace = clBarre().geometry();
    const gui::Rect rcAilleurs = rcPlace.translated({-50, 20});
    // Moves the strip by hand to a place that no layout would choose. Any new layout puts it back
    // at rcPlace, so its position tells whether one took place.
    clBarre().setGeometry(rcAilleurs);

    clManager.MetEnFile(clConseil, false);  // the same again
    Passe(3);
    EXPECT_EQ(clBarre().geometry(), rcAilleurs);

    // The same advice is in the strip after these two calls, but it has changed in between, so the
    // strip is laid out and the move undone.
    clManager.MetEnFile(clConseil, true);
    clManager.MetEnFile(clConseil, false);
    Passe(3);
    EXPECT_EQ(clBarre().geometry(), rcPlace);
}

// Closing stops the task that a new text has just woken, and leaves the database context free.
TEST_F(Conseils, LeDocumentSeFermeEnArretantSaTache)
{
    ASSERT_TRUE(bAttendGroupes(1));
    CDocRequete& clDocument = editor.active<CDocRequete>();
    clDocument.MajConseils(true);
    clDocument.FermeSansSauver();
    // The lock is a temporary: it is taken, tested and released within this line. It could not be
    // taken if the stopped task still held the context.
    EXPECT_TRUE(CVerrouContexteBase(false));
}

// Plays another editor, whose advice is shared with the query's frames.
class CAutreEditeur final : public IBarHelpCtrl
{
public:
    // The type number separates two controllers that serve one manager. They share the same group
    // title.
    explicit CAutreEditeur(int nType = 7)
        : m_stGenre{nType, eTexte::ConseilOptimisationTitre, u"formule", true, true, true}
    {
    }

    std::span<const stBarHelpDesc> GetDescripteurs() const override { return {&m_stGenre, 1}; }
    gui::Color crGetCouleur() const override { return gui::red; }
    stTextesAide GetTextes(const stBarHelpInfo& stAide) const override
    {
        return {u"", os::format(u"Conseil %d", nNumero(stAide))};
    }
    // The number alone is the identity: posting the same number twice is posting the same advice.
    bool bMemeAide(const stBarHelpInfo& stA, const stBarHelpInfo& stB) const override
    {
        return nNumero(stA) == nNumero(stB);
    }
    // May be called again on advice already posted, which is how setting nRefuse later makes an
    // item disappear.
    bool bAccepte(stBarHelpInfo& stAide) override { return nNumero(stAide) != nRefuse; }
    // The assignment is intended: it records which advice was followed, and the result is true for
    // any number but 0.
    bool bActive(const stBarHelpInfo& stAide, docview::Frame*) override { return (nSuivi = nNumero(stAide)) != 0; }

    static stBarHelpInfo stAide(int nNumero, int nType = 7)
    {
        // Only number 2 is persistent, which makes it the one that is left when the others have
        // expired.
        return {.nIdType = nType, .bPersistante = nNumero == 2, .bVisibleAutreFamille = true, .donnees = nNumero};
    }

    int nRefuse = 0;
    int nSuivi = 0;

private:
    // Throws std::bad_any_cast if the advice carries anything but an int, so this controller must
    // be given only advice made by stAide.
    static int nNumero(const stBarHelpInfo& stAide) { return std::any_cast<int>(stAide.donnees); }

    stBarHelpDesc m_stGenre;
};

TEST_F(Conseils, SeGroupentSeRevalidentEtExpirent)
{
    CAutreEditeur clAutre;
    CBarHelpFactory& clFabrique = *CBarHelpFactory::pclGetInstance();
    const std::shared_ptr<CBarHelpManager> pclManager = clFabrique.piGetBarHelp(this, &clAutre);
    // Both owners name the same second argument and so receive one manager. Each has to be
    // detached by its own address at the end.
    ASSERT_EQ(clFabrique.piGetBarHelp(&clAutre, &clAutre), pclManager);
    pclManager->EnregistreCtrl(clAutre, eFamilleAide::Partagee);
    CBarHelpWnd clBarrePartagee(*pclManager, clBarre().clGetCadre(), eFamilleAide::Propre);
    // at(0) throws when there is no group, so this is called only while some advice remains.
    const auto nNbConseils = [&] { return pclManager->tabGetGroupes(eFamilleAide::Propre).at(0).tabItems.size(); };

    // Eight posts but seven different numbers, as 1 comes twice. Taking back 7 then leaves six.
    for (const int nNumero : {1, 2, 3, 4, 5, 6, 7, 1})
        EXPECT_TRUE(clFabrique.bPosteAide(&clAutre, CAutreEditeur::stAide(nNumero)));
    EXPECT_TRUE(clFabrique.bRetireAide(&clAutre, CAutreEditeur::stAide(7)));
    // The address of a member serves as an owner that the factory has never met: its advice must
    // be turned down.
    EXPECT_FALSE(clFabrique.bPosteAide(&clAutre.nRefuse, CAutreEditeur::stAide(8)));
    Passe(2);
    EXPECT_EQ(nNbConseils(), 6u);

    clBarrePartagee.onMouseUp(stCLIC);
    CBarHelpGrpWnd& clListe = clBarrePartagee.clGetListe();
    clListe.onWheel({{}, -9 * gui::wheelNotch});
    // Nine equal whole steps could not give 37: the scrolling stopped at the end of the list. The
    // point at y = 180 is then at 217 in the list, on the item numbered 6.
    EXPECT_EQ(clListe.scrollPosition().y, 37);
    clListe.onMouseMove({{20, 180}});
    Photographie(clListe, "liste_conseils");
    clListe.onMouseUp({{20, 180}, gui::MouseButton::Left});
    EXPECT_EQ(clAutre.nSuivi, 6);

    clAutre.nRefuse = 1;
    Passe(60);
    // Of the six, 6 went when it was followed and 1 is now refused, which leaves 2, 3, 4 and 5.
    EXPECT_EQ(nNbConseils(), 4u);
    Passe(600);
    EXPECT_EQ(nNbConseils(), 1u);

    clFabrique.Detache(&clAutre);
    EXPECT_TRUE(pclManager->tabGetGroupes(eFamilleAide::Propre).empty());
    // Once both owners are detached, only the local pointer is left, and the factory no longer
    // knows the address of a test about to be destroyed.
    clFabrique.Detache(this);
    EXPECT_EQ(pclManager.use_count(), 1);
}

// A cell stays where it appeared for as long as its group has advice: the strip does not reorder under the user.
TEST_F(Conseils, UnGroupeGardeSaPlaceTantQuIlADesConseils)
{
    CAutreEditeur clAutre;
    CAutreEditeur clPropre(8);
    CBarHelpFactory& clFabrique = *CBarHelpFactory::pclGetInstance();
    const std::shared_ptr<CBarHelpManager> pclManager = clFabrique.piGetBarHelp(this, &clAutre);
    ASSERT_EQ(clFabrique.piGetBarHelp(&clAutre, &clAutre), pclManager);
    pclManager->EnregistreCtrl(clAutre, eFamilleAide::Partagee);
    pclManager->EnregistreCtrl(clPropre, eFamilleAide::Propre);
    const auto tabTypes = [&]
    {
        std::vector<int> tabVus;
        for (const CHelpGroupe& clGroupe : pclManager->tabGetGroupes(eFamilleAide::Propre))
            tabVus.push_back(clGroupe.stGenre.nIdType);
        return tabVus;
    };

    clFabrique.bPosteAide(&clAutre, CAutreEditeur::stAide(1));
    Passe();
    clFabrique.bPosteAide(this, CAutreEditeur::stAide(1, 8));
    clFabrique.bPosteAide(&clAutre, CAutreEditeur::stAide(3));
    Passe();
    EXPECT_EQ(tabTypes(), (std::vector<int>{7, 8}));

    // Advice 3 still holds the group of type 7, so its cell keeps the first place.
    clFabrique.bRetireAide(&clAutre, CAutreEditeur::stAide(1));
    Passe();
    EXPECT_EQ(tabTypes(), (std::vector<int>{7, 8}));
    // The group is emptied and filled again before any pass, yet it counts as gone: it takes its
    // place after type 8.
    clFabrique.bRetireAide(&clAutre, CAutreEditeur::stAide(3));
    clFabrique.bPosteAide(&clAutre, CAutreEditeur::stAide(4));
    Passe();
    EXPECT_EQ(tabTypes(), (std::vector<int>{8, 7})) << "a group that went comes back after the others";

    clFabrique.Detache(&clAutre);
    clFabrique.Detache(this);
}

// An optimiser that answers only when it is told to, or perhaps when asked to stop.
class COptimiseurLent final : public IOptimSQL
{
public:
    // Shared by the test and the optimiser, so the events stay valid whichever of the two ends
    // first.
    struct stEtat
    {
        bool bEcouteArret;
        os::Event clCommence{}, clPermission{}, clDetruit{};
    };

    explicit COptimiseurLent(std::shared_ptr<stEtat> pstEtat) : m_pstEtat(std::move(pstEtat)) {}
    // Signals that the task has released its optimiser, which is how the tests see the end of the
    // thread's work.
    ~COptimiseurLent() override { m_pstEtat->clDetruit.set(); }

    std::optional<std::vector<stCleProposee>> proposeCles(const stDemandeOptimisation&,
                                                          const std::function<bool()>& bDoitArreter) override
    {
        m_pstEtat->clCommence.set();
        // Wakes at short intervals to look at both ways out. When bEcouteArret is false, only the
        // permission ends the loop, however often a stop is asked for.
        while (!m_pstEtat->clPermission.wait(1) && !(m_pstEtat->bEcouteArret && bDoitArreter()))
            continue;
        // Returns a proposal even after a stop, so that a task which still announced it would be
        // caught by the test's callback.
        return std::vector<stCleProposee>(1);
    }

private:
    std::shared_ptr<stEtat> m_pstEtat;
};

TEST(TacheConseils, SArreteSansRienAnnoncerNiGarderLeVerrou)
{
    for (const bool bEcouteArret : {true, false})
    {
        const std::shared_ptr<COptimiseurLent::stEtat> pstEtat(new COptimiseurLent::stEtat{bEcouteArret});
        {
            // The optimiser that listens gets a long time to stop, the deaf one a time-out of 1,
            // after which the destructor must return without it.
            CThreadNUXReq clTache(std::make_unique<COptimiseurLent>(pstEtat),
                                  [](bool bPropose) { EXPECT_FALSE(bPropose); },
                                  {.nCourte = 1, .nArret = bEcouteArret ? nPATIENCE : 1});
            clTache.SetDemande(stDemandeOptimisation(), false);
            // The search must be under way before the block ends, else the stop would come before
            // there was anything to interrupt.
            ASSERT_TRUE(pstEtat->clCommence.wait(nPATIENCE));
        }
        // Read at once, without waiting: the listening optimiser is already destroyed, the deaf
        // one is still in its loop.
        EXPECT_EQ(pstEtat->clDetruit.isSet(), bEcouteArret);
        // Lets the abandoned search finish. Waiting for its destruction keeps it from running on
        // into the next test.
        pstEtat->clPermission.set();
        ASSERT_TRUE(pstEtat->clDetruit.wait(nPATIENCE));
        EXPECT_TRUE(CVerrouContexteBase(false));
    }
}

// The stop ends a wait of any length: were it not heard, the task would be given up at the time-out, alive.
TEST(TacheConseils, SArreteAuMilieuDUneAttente)
{
    constexpr int nHeure = 3'600'000;
    const std::shared_ptr<COptimiseurLent::stEtat> pstEtat(new COptimiseurLent::stEtat{true});
    {
        // Both delays are an hour, so whichever applies, the optimiser cannot begin during the
        // test.
        CThreadNUXReq clTache(std::make_unique<COptimiseurLent>(pstEtat), [](bool) { ADD_FAILURE(); },
                              {.nNormale = nHeure, .nCourte = nHeure, .nArret = nPATIENCE});
        clTache.SetDemande(stDemandeOptimisation(), true);
    }
    EXPECT_TRUE(pstEtat->clDetruit.isSet());
    // The stop came during the delay itself, before any search.
    EXPECT_FALSE(pstEtat->clCommence.isSet());
}

}  // namespace
