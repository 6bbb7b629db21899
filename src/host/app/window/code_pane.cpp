/*
 * Keeps an SQL editor and the list of its compilation messages in step with one query, named by
 * m_name, which is empty when there is none or when an earlier version is active. follow() and
 * codeChanged() lead to refresh(), which reads text, rights and messages anew. Typing goes the
 * other way: textTyped() hands the text to the service at once, and restarts a timer whose end has
 * it compiled. The owner must set onShowRequested and onCompiled before they can be called, since
 * an empty std::function throws.
 */
#include "host/app/window/code_pane.h"

#include "host/app/code/code_editor.h"
#include "host/app/editor_client.h"
#include "host/app/window/style.h"
#include "platform/gui/message_box.h"
#include "platform/gui/qt/bridge.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QToolButton>

namespace host
{

namespace
{

// Each check of a typed text is one step of the query's history.
constexpr int typingPauseMilliseconds = 700;
constexpr int mostMessagesInView = 3;

QToolButton* headerButton(const QString& picture, const QString& text, const QString& tip)
{
    auto* button = new QToolButton;
    button->setIcon(gui::icon(picture));
    button->setText(text);
    button->setToolTip(tip);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return button;
}

// Whether the text ends inside a comment that runs to the end of its line, where a semicolon would be commented out.
bool endsInLineComment(const QString& sql)
{
    // Quotes and comments are told apart because "--" opens a comment only in code: "SELECT 1 --
    // one" ends inside one, "SELECT '--'" does not.
    enum class In
    {
        Code,
        Quote,
        LineComment,
        BlockComment
    };
    In in = In::Code;
    QChar closingQuote;
    for (qsizetype at = 0; at < sql.size(); ++at)
    {
        const QChar here = sql[at];
        const QChar next = at + 1 < sql.size() ? sql[at + 1] : QChar();
        if (in == In::LineComment && here == '\n')
            in = In::Code;
        else if (in == In::BlockComment && here == '*' && next == '/')
        {
            in = In::Code;
            ++at;
        }
        else if (in == In::Quote && here == closingQuote)
            in = In::Code;
        else if (in != In::Code)
            continue;
        else if (here == '-' && next == '-')
            in = In::LineComment;
        else if (here == '/' && next == '*')
        {
            in = In::BlockComment;
            ++at;
        }
        else if (here == '\'' || here == '"' || here == '`' || here == '[')
        {
            in = In::Quote;
            // A doubled quote, as in 'it''s', closes the text and opens it again at once, which
            // gives the right state without a case of its own.
            closingQuote = here == '[' ? QChar(']') : here;
        }
    }
    return in == In::LineComment;
}

// One statement as a shell or another program takes it: lines without blanks at their end, and a semicolon.
QString asStatement(QString sql)
{
    QStringList lines = sql.remove('\r').split('\n');
    for (QString& line : lines)
    {
        qsizetype end = line.size();
        while (end > 0 && line[end - 1].isSpace())
            --end;
        line.truncate(end);
    }
    while (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    const QString statement = lines.join('\n');
    // A text of nothing but blanks is empty by now, and gets no semicolon.
    if (statement.isEmpty() || statement.endsWith(';'))
        return statement;
    return statement + (endsInLineComment(statement) ? "\n;" : ";");
}

}  // namespace

CodePane::CodePane(CodeService& service, EditorClient& editor)
    : m_service(service), m_editor(editor), m_text(new CodeEditor(service)), m_messageList(new QListWidget)
{
    setObjectName("codePane");
    setFocusProxy(m_text);
    createHeader();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_messageList);

    m_text->setObjectName("code");
    m_text->leaveUndoToTheWindow();
    m_text->onTyped = [this] { textTyped(); };
    m_text->onTypingRefused = [this] { startEditing(); };
    m_text->extendMenu = [this](QMenu& menu)
    {
        menu.addSeparator();
        // addActions() does not take ownership: the actions belong to the copy menu, which is made
        // a child of this one so that they live as long as it does.
        menu.addActions(createCopyMenu(&menu)->actions());
    };
    m_messageList->setObjectName("codeMessages");
    m_messageList->setIconSize({16, 16});
    m_messageList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A row is an index into m_messages: showMessages() fills both in the same order, and they
    // must change together.
    const auto goToMessage = [this] { m_text->goTo(m_messages.at(m_messageList->currentRow()).stDebut); };
    connect(m_messageList, &QListWidget::itemClicked, this, goToMessage);
    connect(m_messageList, &QListWidget::itemActivated, this, goToMessage);

    m_typingPause.setSingleShot(true);
    m_typingPause.setInterval(typingPauseMilliseconds);
    m_typingPause.callOnTimeout(
        [this]
        {
            m_service.compileAllTyped();
            onCompiled();
        });
    // Comes after the widgets are set up, since from here on the service may call the pane, and a
    // call leads to refresh().
    service.setViewer(this);
    refresh();
}

CodePane::~CodePane()
{
    // The service has to outlive the pane, which withdraws here so that no call reaches it once it
    // is destroyed.
    m_service.setViewer(nullptr);
}

void CodePane::createHeader()
{
    m_header = createPaneHeader("Code SQL");
    m_origin = new QLabel;
    m_editButton = headerButton("document-edit", "Modifier", "Écrire soi-même le SQL de la requête");
    m_editButton->setObjectName("editCode");
    QToolButton* copy = headerButton("edit-copy", "Copier", "Copier tout le code, tel que SQLite l'exécute");
    copy->setObjectName("copyCode");
    copy->setPopupMode(QToolButton::MenuButtonPopup);
    copy->setMenu(createCopyMenu(copy));
    connect(m_editButton, &QToolButton::clicked, this, &CodePane::startEditing);
    connect(copy, &QToolButton::clicked, this, &CodePane::copyForSqlite);

    // Relies on createPaneHeader() giving its strip a box layout; the origin goes right after the
    // first item there.
    auto* layout = static_cast<QBoxLayout*>(m_header->layout());
    layout->insertWidget(1, m_origin);
    layout->addWidget(m_editButton);
    layout->addWidget(copy);
}

QMenu* CodePane::createCopyMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->addAction(gui::icon("edit-copy"), "Copier pour SQLite, les paramètres en :nom", this,
                    &CodePane::copyForSqlite)
        ->setToolTip("Le code tel que SQLite l'exécute, à coller dans un autre programme");
    menu->addAction("Copier le code tel qu'il est affiché", this, &CodePane::copyShown)
        ->setToolTip("Le code de l'éditeur, les paramètres entre accolades");
    return menu;
}

void CodePane::copyShown()
{
    QApplication::clipboard()->setText(gui::toQt(m_text->code()).replace("\r\n", "\n"));
}

void CodePane::copyForSqlite()
{
    const sql::Translation translation = m_editor.sqliteText(m_name, m_text->code());
    // An empty translation counts as a failure even without a diagnosis. Either way the clipboard
    // keeps what it had.
    if (translation.diagnosis || translation.sqlite.empty())
        return (void)gui::messageBox({.text = os::formatMessage(u"Ce code ne peut pas être traduit pour SQLite :\n%1",
                                                                translation.diagnosis.value_or(u"son texte est vide.")),
                                      .severity = gui::Severity::Warning});
    QApplication::clipboard()->setText(asStatement(gui::toQt(translation.sqlite)));
}

void CodePane::follow(TextView query)
{
    // An earlier version is only shown: what goes by that name is the working one.
    const TextView name = m_editor.isEarlierVersionActive() ? TextView() : query;
    const bool isAnother = m_name != name;
    m_name = name;
    m_text->setElement(name);
    // Compiled before refresh(), which reads the messages. Following the same query again does not
    // compile it again.
    if (isAnother && m_editor.isTyped(name))
        m_service.compile(name);
    refresh();
    // After refresh() has put the new text in, so that neither the former query's steps nor that
    // replacement can be undone here. The same query followed again keeps its stacks.
    if (isAnother)
        m_text->document()->clearUndoRedoStacks();
}

void CodePane::showCode(TextView name)
{
    follow(name);
    onShowRequested();
    m_text->setFocus();
}

void CodePane::codeChanged(TextView name)
{
    // The service may spell the name with other capitals or accents than follow() was given; a
    // change to another query is not shown.
    if (os::equal(name, m_name, os::Ignore::CaseAndAccents))
        refresh();
}

void CodePane::refresh()
{
    const bool isTyped = m_editor.isTyped(m_name);
    const bool isWritable = m_editor.isWritable(m_name);
    const bool isEarlier = m_name.empty() && m_editor.isEarlierVersionActive();
    // An earlier version has no name to ask the service for, so its text comes from the editor.
    m_text->setCode(isEarlier ? m_editor.activeSql() : m_service.code(m_name));
    if (const bool readOnly = !isTyped || !isWritable; readOnly != m_text->isReadOnly())
    {
        // Has to come before the flags are extended: Qt's setReadOnly() sets them anew, and would
        // drop the keyboard flag. Called only on a change, so the flags are otherwise left alone.
        m_text->setReadOnly(readOnly);
        // The caret moves all the same: it is where typing starts once the user has agreed to write the SQL.
        m_text->setTextInteractionFlags(m_text->textInteractionFlags() | Qt::TextSelectableByKeyboard);
    }
    if (m_name.empty())
        m_origin->setText(isEarlier ? "version antérieure" : "");
    else
        m_origin->setText(isTyped ? "écrit à la main" : "généré à partir du diagramme");
    m_editButton->setVisible(!isTyped && isWritable);
    showMessages();
}

void CodePane::showMessages()
{
    m_messages = m_service.messages(m_name);
    m_text->setMessages(m_messages);
    m_messageList->clear();
    for (const stMessageCompilation& message : m_messages)
    {
        // Lines are counted from 0 and shown from 1: nLigne 4 reads "Ligne 5". The message is put
        // in last, so that a "%1" within it is left as it is, and simplified() brings it down to
        // one line.
        const QString text =
            QString("Ligne %1 : %2").arg(message.stDebut.nLigne + 1).arg(gui::toQt(message.sTexte).simplified());
        new QListWidgetItem(gui::icon(message.bErreur ? "dialog-error" : "dialog-warning"), text, m_messageList);
    }
    m_messageList->setVisible(!m_messages.empty());
    const int rows = std::min(m_messageList->count(), mostMessagesInView);
    // Ten messages in rows of 20 pixels give 3 * 20 + 2 = 62, and the others are scrolled to. An
    // empty list has no row to measure, and sizeHintForRow() then gives -1.
    m_messageList->setFixedHeight(std::max(rows * m_messageList->sizeHintForRow(0), 0) + 2);
}

void CodePane::startEditing()
{
    // Reached from the button and from a key typed in the read-only text. When the switch does not
    // take place, the pane stays as it is.
    if (m_name.empty() || !m_editor.switchToTypedSql(m_name))
        return;
    refresh();
    m_text->setFocus();
}

void CodePane::textTyped()
{
    m_service.type(m_name, m_text->code());
    // Starting a running timer sets it back to its full length, so a compilation waits for 700 ms
    // without a change.
    m_typingPause.start();
}

}  // namespace host
