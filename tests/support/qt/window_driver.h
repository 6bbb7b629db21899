#pragma once

// Plays the user of the engine's windows, with real mouse and key events:
//
//     test::WindowDriver user;
//     user.expect("ReqSelectTop", [](test::Window& window) {
//         window.choose("SEL_TYPE", 2);
//         window.type("SAI_NOMBRE", "5");
//         window.click("OK");
//     });
//     EXPECT_TRUE(dialog.bOuvre());
//
// A window that opens from inside another is expected before the gesture that opens it. Names are those of the .ui
// file; rows, columns (hidden ones included), options and tabs count from 1; texts are UTF-8.
// A gesture on a control that the user could not reach, because it is hidden or greyed, fails the test.

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace test
{

using Names = std::vector<std::string>;

class Window
{
public:
    explicit Window(QWidget& widget) : m_widget(widget) {}

    void click(const std::string& control);
    // Replaces the text of an edit or of an editable combo; or of the editor that a place holds.
    void type(const std::string& control, const std::string& text);
    // "Return", "Escape", "Alt+F1": to the control that has the focus.
    void press(const std::string& keys);
    // An option of a radio group, an entry of a combo or of a list, a tab.
    void choose(const std::string& control, int number);
    void choose(const std::string& control, const std::string& entry);

    // Column 0 is the first that shows. A check box is toggled by a click on its cell.
    void clickCell(const std::string& table, int row, int column = 0, bool withControlKey = false);
    void doubleClickCell(const std::string& table, int row, int column = 0);
    void typeInCell(const std::string& table, int row, int column, const std::string& text);

    // The texts from the root to the node; each may be cut short after its first words. Ancestors are expanded.
    void clickNode(const std::string& tree, const Names& path);
    void doubleClickNode(const std::string& tree, const Names& path);

    // The option is "NAME" or "PARENT.NAME": in the menu that a button drops, or in the context menu of a cell.
    void pickFromButton(const std::string& button, const std::string& option);
    void pickFromCell(const std::string& table, int row, int column, const std::string& option);
    void drop(const std::string& control, const std::string& text);

    // What the user sees.
    bool isOpen() const;
    bool isVisible(const std::string& control) const;
    bool isEnabled(const std::string& control) const;
    bool hasFocus(const std::string& control) const;
    std::string text(const std::string& control) const;
    // The entries of a combo or of a list; the rows of a table, their visible cells joined by " | ", where a check box
    // is "[x]" or "[ ]"; the nodes of a tree that show, indented by two blanks a level.
    Names entries(const std::string& control) const;
    // The first row that has a cell with this text; 0 when there is none.
    int findRow(const std::string& table, const std::string& text) const;

    // Saves NAME.png in the folder that the variable TQ_SCREENSHOTS names, if it is set.
    // The driver takes one of each window as it opens.
    void screenshot(const std::string& name) const;

    void activate() const;
    QWidget& widget() const { return m_widget; }
    QWidget& widget(const std::string& control) const;

private:
    QWidget& reach(const std::string& control) const;

    QWidget& m_widget;
};

// While it lives, each modal window must be the next one expected, and be closed by its script; and any error of the
// engine fails the test.
class WindowDriver
{
public:
    WindowDriver();
    WindowDriver(const WindowDriver&) = delete;
    WindowDriver& operator=(const WindowDriver&) = delete;
    // Fails the test if an expected window never opened.
    ~WindowDriver();

    // Expectations are met in order; those made by a running script come before those that were waiting.
    void expect(const std::string& window, std::function<void(Window&)> script);
    // A question with buttons of its own, answered with that one.
    void expectQuestion(int button);

    // The engine's errors so far, which are then no longer failures.
    Names takeEngineErrors();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace test
