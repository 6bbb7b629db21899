#pragma once

#include "host/project/code_service.h"

#include <QTimer>
#include <QWidget>

class QLabel;
class QListWidget;
class QMenu;
class QToolButton;

namespace host
{

class CodeEditor;
class EditorClient;

// The SQL text of the active query: what its diagram generates, or what the user types in its place.
class CodePane final : public QWidget, private CodeViewer
{
public:
    CodePane(CodeService& service, EditorClient& editor);
    ~CodePane() override;

    // The strip to show above it.
    QWidget* header() const { return m_header; }

    // Shows that query, as it is now; an empty name for none.
    void follow(TextView query);

    // The module asks for the pane to be seen.
    std::function<void()> onShowRequested;
    // The module has taken in what was typed.
    std::function<void()> onCompiled;

private:
    void showCode(TextView name) override;
    void codeChanged(TextView name) override;

    void createHeader();
    QMenu* createCopyMenu(QWidget* parent);
    void copyShown();
    // As SQLite runs it: what a person can paste into another program.
    void copyForSqlite();
    void refresh();
    void showMessages();
    void startEditing();
    void textTyped();

    CodeService& m_service;
    EditorClient& m_editor;
    Text m_name;
    std::vector<stMessageCompilation> m_messages;
    CodeEditor* m_text;
    QListWidget* m_messageList;
    QWidget* m_header = nullptr;
    QLabel* m_origin = nullptr;
    QToolButton* m_editButton = nullptr;
    QTimer m_typingPause;
};

}  // namespace host
