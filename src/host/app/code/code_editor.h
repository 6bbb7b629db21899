#pragma once

#include "contract/langage.h"

#include <QPlainTextEdit>

#include <functional>

class QCompleter;
class QMenu;
class QStandardItemModel;

namespace host
{

class CodeService;
class Highlighter;

// Edits SQL with the module's colouring and completion, and shows errors where they are.
class CodeEditor final : public QPlainTextEdit
{
public:
    explicit CodeEditor(CodeService& service, QWidget* parent = nullptr);

    // The query whose analysis gives the names.
    void setElement(TextView name);
    void setLineNumbersVisible(bool visible);

    // Lines end with CR LF, as they do in the module.
    Text code() const;
    // Does not count as typing.
    void setCode(TextView code);
    // Where that offset of code() is.
    stPositionCode positionOf(int offset) const;

    // Underlined until the text changes.
    void setMessages(const std::vector<stMessageCompilation>& messages);
    void goTo(stPositionCode position);

    std::function<void()> onTyped;
    // The user tries to type while it is read-only. The key goes through if this makes it writable.
    std::function<void()> onTypingRefused;
    // Adds to the menu of its right button.
    std::function<void(QMenu&)> extendMenu;

    // Ctrl+Z and Ctrl+Y go to the window's Annuler and Rétablir, whose steps hold the typing too: there is one
    // history, not one for the text beside the query's.
    void leaveUndoToTheWindow();

private:
    class Gutter;
    struct Mark
    {
        QTextCursor range;
        QString text;
        bool isError;
    };

    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // The key once the text may be written.
    void type(QKeyEvent* event);
    void textEdited();
    void insertIndentedLine();
    void respellWordBefore(int end, char16_t separator = u'\0');
    void offerCompletions(bool evenIfComplete);
    void insertCompletion(const QModelIndex& choice);
    void updateSelections();
    void layOutGutter();
    void paintGutter();
    int offsetOf(stPositionCode position) const;

    CodeService& m_service;
    Text m_element;
    Highlighter* m_highlighter;
    Gutter* m_gutter;
    QStandardItemModel* m_proposals;
    QCompleter* m_completer;
    stCompletion m_completion;
    std::vector<Mark> m_marks;
    Text m_knownCode;  // colouring also counts as a change for Qt
    bool m_windowUndoes = false;
};

}  // namespace host
