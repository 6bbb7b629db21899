#pragma once

#include "platform/gui/menu.h"

#include <vector>

// What the test mode tells the main window, and then each document window from the front one back, until one
// answers non-zero.
enum class eMessageModeTest
{
    TestEnCours = 0,  // asked before a test starts: non-zero when one is under way, and none may start
    FinDeTest = 1     // a test has been stopped, or has ended
};

// The module's share of the host's main window. Documents, their frames and the routing of commands go through
// platform/docview. All of this may be called when the host shows no window.
class ICadreHote
{
public:
    virtual ~ICadreHote() = default;

    // The items are the buttons (command, text, picture, tip) and the separators between them.
    virtual void enregistreBarreOutils(int nIdBarre, const gui::Menu& barre) = 0;
    // A menu, known by its text, of the main things to do in a view.
    virtual void enregistreMenuEdition(const gui::Menu& menu) = 0;
    // The panes of the status bar: commands whose update handlers give the text. 0 is the message pane.
    virtual void enregistreIndicateurs(const std::vector<int>& tabCommandes) = 0;
    // The entry that opens the module's options.
    virtual void enregistreCommandeOptions(int nCommande, TextView sLibelle) = 0;

    // A pane beside the documents. The window stays the module's.
    virtual void enregistreVolet(TextView sTitre, gui::WindowHandle fenetre) = 0;

    // Adds the host's own entries to the menu bar of a document.
    virtual void completeMenu(gui::Menu& menu) = 0;
    // A view has become the active one: the toolbar and the editing menu that go with it, and its name.
    virtual void vueActivee(int nIdBarre, TextView sMenuEdition, TextView sNomVue) = 0;

    virtual int nMessageModeTest(eMessageModeTest eMessage) = 0;
};
