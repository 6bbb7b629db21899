#pragma once

#include "editor/diagram/diagramme_requete.h"
#include "editor/diagram/vue_requete.h"
#include "editor/document/doc_requete.h"
#include "support/editor/test_editor.h"

#include <gtest/gtest.h>

class QWidget;

namespace test
{

// Five tables, nested AND/OR, a group, a HAVING and a sort.
extern const char* const salesQuery;
// One table and three conditions in series.
extern const char* const clientsQuery;

// The diagram of the active query, under real mouse and key events. Points are those of the plan.
class DiagramFixture : public testing::Test
{
protected:
    explicit DiagramFixture(const HostOptions& options = {}) : editor(options) {}

    CDocRequete& document() { return editor.active<CDocRequete>(); }
    CRequete& query() { return document().clGetRequete(); }
    CDiagrammeRequete& diagram() { return document().clGetDiagramme(); }
    CViewRequete& view() { return static_cast<CViewRequete&>(*document().firstView()); }

    // Runs the script, and draws what it leaves in a window of that size.
    void open(std::string_view script, gui::Size size = {1340, 980});
    // Saves the active query, closes it and opens it again.
    void reopen();

    // The first box whose caption holds that text; throws when there is none.
    clGObject& box(TextView caption);
    std::vector<gui::Rect> boxRects();
    // "1 ET ( 2 OU 3 )" without its blanks.
    std::string whereShape();

    void hover(gui::Point at);
    void click(gui::Point at);
    void click(const clGObject& object) { click(object.GetMiddleRect()); }
    void doubleClick(gui::Point at);
    // With control held from the background, the query itself is dragged.
    void drag(gui::Point from, gui::Point to, bool control = false);
    void press(int qtKey);
    gui::DropEffect drop(const gui::DataPackage& data);

    // Right-clicks, and picks that entry of the menu if it is enabled. Answers the menu.
    gui::Menu pick(gui::Point at, int command);
    gui::Menu pick(const clGObject& object, int command) { return pick(object.GetMiddleRect(), command); }

    void screenshot(const std::string& name);

    Editor editor;

private:
    QWidget& surface();
};

// A block of data files, or of items, as the host's list of tables drags them: "Client" or "Client.Nom".
gui::DataPackage analysisDrag(const std::vector<std::string>& names, std::uint16_t version = 4);

}  // namespace test
