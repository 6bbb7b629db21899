/*
 * Edits code in a plain text widget, with the language service supplying colours, spelling and
 * completions. A key passes through keyPressEvent to type, which has the base class insert
 * ordinary characters before the word is respelt or the list refreshed. Text changes, typed or
 * loaded, arrive in textEdited, which compares them with m_knownCode, drops outdated marks and
 * calls onTyped. m_marks feeds the underlines, the tooltips and the gutter colours. Offsets come
 * in two kinds: code() counts a line end as two characters, the document as one, so they must not
 * be mixed.
 */
#include "host/app/code/code_editor.h"

#include "host/app/code/highlighter.h"
#include "host/project/code_service.h"
#include "platform/gui/qt/bridge.h"
#include "platform/gui/qt/type_ahead.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTextBlock>
#include <QToolTip>

namespace host
{

namespace
{

constexpr int gutterPadding = 10;
constexpr int tabWidthInSpaces = 4;
constexpr int shortestCompletedWord = 2;
constexpr QRgb warningColor = 0xD97706;
// Each layout of a wrapped line takes time that grows faster than its length, and a resize lays it out again: a line
// of a hundred thousand characters, such as a long pasted IN list, would hold the window for many seconds.
constexpr std::size_t longestWrappedLine = 10'000;

std::size_t longestLine(TextView text)
{
    std::size_t longest = 0;
    std::size_t start = 0;
    // Either character ends a line, so \r\n adds an empty one, which cannot raise the maximum:
    // ab\r\ncde gives 2, 0 and 3. After the last line, start is size + 1 and the loop ends.
    while (start <= text.size())
    {
        const std::size_t end = std::min(text.find_first_of(u"\r\n", start), text.size());
        longest = std::max(longest, end - start);
        start = end + 1;
    }
    return longest;
}

QIcon iconOf(eGenreProposition kind)
{
    switch (kind)
    {
    case eGenreProposition::Fichier:
        return gui::icon("reqtvfic");
    case eGenreProposition::Rubrique:
    case eGenreProposition::NomAnalyse:
        return gui::icon("rubrique");
    case eGenreProposition::Fonction:
        return gui::icon("formule");
    default:
        return gui::icon("code-context");
    }
}

// Decides which keys raise the question in a read-only editor; moving the caret or copying must
// not. Paste and cut are tested as shortcuts, since they change the text without typing a
// character.
bool changesText(const QKeyEvent& key)
{
    const bool isCharacter = !key.text().isEmpty() && key.text().front().isPrint();
    const bool isEditingKey = key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete ||
                              key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    return isCharacter || isEditingKey || key.matches(QKeySequence::Paste) || key.matches(QKeySequence::Cut);
}

bool belongsToCompletionList(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.key() == Qt::Key_Tab ||
           key.key() == Qt::Key_Escape;
}

QColor markColor(bool isError)
{
    return isError ? gui::toQt(gui::systemColor(gui::SystemColor::Error)) : QColor(warningColor);
}

}  // namespace

// A child widget that leaves its painting to the editor, which has the blocks and the marks. It is
// deleted with the editor it refers to.
class CodeEditor::Gutter final : public QWidget
{
public:
    explicit Gutter(CodeEditor& editor) : QWidget(&editor), m_editor(editor) {}

private:
    void paintEvent(QPaintEvent*) override { m_editor.paintGutter(); }

    CodeEditor& m_editor;
};

CodeEditor::CodeEditor(CodeService& service, QWidget* parent)
    : QPlainTextEdit(parent), m_service(service), m_gutter(new Gutter(*this)),
      m_proposals(new QStandardItemModel(this)), m_completer(new QCompleter(m_proposals, this))
{
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSizeF(font().pointSizeF());
    setFont(fixed);
    setTabStopDistance(tabWidthInSpaces * fontMetrics().horizontalAdvance(' '));
    document()->setDocumentMargin(6);

    // The callback asks for the language and reads m_element for each line, so a change of either
    // needs a rehighlight, not a new highlighter. Without a language the line gets no tokens.
    m_highlighter = new Highlighter(document(),
                                    [this](TextView line)
                                    {
                                        ILangage* language = m_service.language();
                                        return language ? language->stColorieLigne(m_element, line).tabJetons
                                                        : std::vector<stJeton>();
                                    });
    m_completer->setWidget(this);
    // The language has already chosen the proposals, so the completer adds no filter of its own.
    // insertCompletion relies on this: a row of the popup is an index into m_completion.
    m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);

    connect(m_completer, qOverload<const QModelIndex&>(&QCompleter::activated), this, &CodeEditor::insertCompletion);
    connect(this, &QPlainTextEdit::textChanged, this, &CodeEditor::textEdited);
    connect(this, &QPlainTextEdit::blockCountChanged, this, &CodeEditor::layOutGutter);
    connect(this, &QPlainTextEdit::updateRequest, m_gutter, qOverload<>(&QWidget::update));
    layOutGutter();
}

void CodeEditor::setElement(TextView name)
{
    if (m_element == name)
        return;
    m_element = name;
    m_highlighter->rehighlight();
}

void CodeEditor::setLineNumbersVisible(bool visible)
{
    m_gutter->setHidden(!visible);
    layOutGutter();
}

// Not toPlainText: it turns no-break spaces into blanks, inside constants too.
Text CodeEditor::code() const
{
    // The raw text separates paragraphs with U+2029, so the lines a and b come out as a\r\nb.
    return gui::fromQt(document()->toRawText().replace(QChar::ParagraphSeparator, "\r\n"));
}

void CodeEditor::setCode(TextView text)
{
    if (text == m_knownCode)
        return;
    const int scrolled = verticalScrollBar()->value();
    const QString former = toPlainText();
    // setPlainText fires textChanged at once. With onTyped taken out, textEdited still updates
    // m_knownCode and clears the marks, but the load is not reported as typing.
    const auto typed = std::exchange(onTyped, nullptr);
    // Set before the text goes in, so that a very long line is not laid out wrapped even once.
    setLineWrapMode(longestLine(text) > longestWrappedLine ? NoWrap : WidgetWidth);
    setPlainText(gui::toQt(text));
    onTyped = typed;
    const QString shown = toPlainText();
    verticalScrollBar()->setValue(scrolled);

    // After an undo or a redo typed here, the caret stands at the end of what changed, as if it had just been typed.
    if (!hasFocus())
        return;
    // The change is what lies between the common start and the common end. From abc to abXc, same
    // is 2 and sameAtEnd is 1, so the caret goes to 4 - 1 = 3, just after the X.
    qsizetype same = 0;
    while (same < former.size() && same < shown.size() && former[same] == shown[same])
        ++same;
    // Bounded by what the common start left over, so that the two never overlap: from aa to aaa,
    // same is 2, sameAtEnd stays 0 and the caret goes to 3.
    qsizetype sameAtEnd = 0;
    while (sameAtEnd < former.size() - same && sameAtEnd < shown.size() - same &&
           former[former.size() - 1 - sameAtEnd] == shown[shown.size() - 1 - sameAtEnd])
        ++sameAtEnd;
    QTextCursor caret = textCursor();
    caret.setPosition(static_cast<int>(shown.size() - sameAtEnd));
    setTextCursor(caret);
}

void CodeEditor::textEdited()
{
    // The signal also fires when only formatting changes, so the text itself is compared. The
    // exchange stores the new code and yields the former one.
    if (const Text now = code(); std::exchange(m_knownCode, now) == now)
        return;
    // Cleared before onTyped, so that messages set by the callback are kept.
    setMessages({});
    if (onTyped)
        onTyped();
}

stPositionCode CodeEditor::positionOf(int offset) const
{
    const QString before = gui::toQt(code()).left(offset);
    return {static_cast<int>(before.count('\n')), static_cast<int>(before.size() - before.lastIndexOf('\n') - 1)};
}

int CodeEditor::offsetOf(stPositionCode position) const
{
    const QTextBlock line = document()->findBlockByNumber(std::clamp(position.nLigne, 0, blockCount() - 1));
    return std::min(line.position() + std::max(position.nColonne, 0), document()->characterCount() - 1);
}

void CodeEditor::goTo(stPositionCode position)
{
    QTextCursor cursor = textCursor();
    cursor.setPosition(offsetOf(position));
    setTextCursor(cursor);
    setFocus();
}

void CodeEditor::setMessages(const std::vector<stMessageCompilation>& messages)
{
    m_marks.clear();
    for (const stMessageCompilation& message : messages)
    {
        // An error at the very end has no character of its own: it takes the last one.
        const int end = std::max(offsetOf({message.stFin.nLigne, message.stFin.nColonne + 1}),
                                 offsetOf({message.stDebut.nLigne, message.stDebut.nColonne + 1}));
        QTextCursor range(document());
        // Starts at least one character before the end, so there is something to underline. In
        // abcd, an error at column 4 has its end held at 4 and its start moved to 3. In an empty
        // document both are 0.
        range.setPosition(std::max(std::min(offsetOf(message.stDebut), end - 1), 0));
        range.setPosition(end, QTextCursor::KeepAnchor);
        m_marks.push_back({range, gui::toQt(message.sTexte), message.bErreur});
    }
    updateSelections();
}

void CodeEditor::updateSelections()
{
    QList<QTextEdit::ExtraSelection> selections;
    for (const Mark& mark : m_marks)
    {
        QColor tint = markColor(mark.isError);
        QTextCharFormat format;
        format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        format.setUnderlineColor(tint);
        // The underline has already taken the full colour; only the background becomes faint.
        tint.setAlpha(30);
        format.setBackground(tint);
        selections.append({mark.range, format});
    }
    setExtraSelections(selections);
    m_gutter->update();
}

void CodeEditor::leaveUndoToTheWindow()
{
    // Turning undo off also discards the widget's own history. The flag makes event and the
    // context menu give way to the window as well.
    m_windowUndoes = true;
    setUndoRedoEnabled(false);
}

bool CodeEditor::event(QEvent* event)
{
    // Not taken here, the keys reach the window's own shortcuts.
    if (const auto* key = event->type() == QEvent::ShortcutOverride ? static_cast<QKeyEvent*>(event) : nullptr;
        key && m_windowUndoes && (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)))
        return false;
    return QPlainTextEdit::event(event);
}

bool CodeEditor::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QPlainTextEdit::viewportEvent(event);

    const auto* help = static_cast<QHelpEvent*>(event);
    const int at = cursorForPosition(help->pos()).position();
    const auto mark =
        std::ranges::find_if(m_marks, [at](const Mark& each)
                             { return each.range.selectionStart() <= at && at <= each.range.selectionEnd(); });
    // Converted so that a character such as < in a message is shown, not read as markup. An empty
    // text hides a tooltip still on screen.
    QToolTip::showText(help->globalPos(), mark == m_marks.end() ? QString() : Qt::convertFromPlainText(mark->text),
                       this);
    return true;
}

void CodeEditor::keyPressEvent(QKeyEvent* event)
{
    const bool listShown = m_completer->popup()->isVisible();
    // The completer shows the editor each key first and handles those left ignored, so this lets
    // it take or close the list. Handled here, Enter would break the line instead.
    if (listShown && belongsToCompletionList(*event))
        return event->ignore();
    if (isReadOnly() && changesText(*event) && onTypingRefused)
    {
        // The user may type on while the question is up: those keys follow this one once it is answered.
        gui::HeldKeys typedOn;
        onTypingRefused();
        // Asked again, because the callback may have made the editor writable.
        if (isReadOnly())
            return QPlainTextEdit::keyPressEvent(event);
        type(event);
        return typedOn.typeInto(*this);
    }
    if (isReadOnly())
        return QPlainTextEdit::keyPressEvent(event);
    type(event);
}

void CodeEditor::type(QKeyEvent* event)
{
    const bool listShown = m_completer->popup()->isVisible();

    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::ControlModifier)
        return offerCompletions(true);
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
    {
        // The word ends at the caret, which the new line would move to another block, so it is
        // respelt first.
        respellWordBefore(textCursor().positionInBlock());
        return insertIndentedLine();
    }

    QPlainTextEdit::keyPressEvent(event);
    const char16_t typed = event->text().isEmpty() ? u'\0' : event->text().front().unicode();
    // The separator now stands before the caret, so the word ends one place earlier. Tab is named
    // apart because it is not printable.
    if (typed == u'\t' || (QChar(typed).isPrint() && !os::isIdentifierPart(typed)))
        respellWordBefore(textCursor().positionInBlock() - 1, typed);
    // Shift alone leaves the list open, so that a capital can be typed while it shows; other keys
    // that do not refresh it close it.
    if (os::isIdentifierPart(typed) || typed == u'.' || (listShown && event->key() == Qt::Key_Backspace))
        offerCompletions(false);
    else if (event->key() != Qt::Key_Shift)
        m_completer->popup()->hide();
}

// A word that the language knows takes its own spelling once it is typed, in the same step of the undo. The word
// ends before the separator just typed, or at the caret.
void CodeEditor::respellWordBefore(int end, char16_t separator)
{
    ILangage* language = m_service.language();
    const QTextBlock block = textCursor().block();
    const Text line = gui::fromQt(block.text());
    // The separator must really stand at end, since a key can carry text that was not inserted. A
    // caret at the start of a line makes end -1.
    if (!language || textCursor().hasSelection() || end < 0 || end > std::ssize(line) ||
        (separator != u'\0' && (end == std::ssize(line) || line[end] != separator)))
        return;
    int start = end;
    while (start > 0 && os::isIdentifierPart(line[start - 1]))
        --start;
    if (start == end)
        return;

    const Text spelt = language->stColorieLigne(m_element, line).sTexte;
    const TextView word = TextView(spelt).substr(start, end - start);
    // The word is cut from the respelt line at the same offsets, which match only while both lines
    // have the same length. A word already spelt right causes no edit.
    if (spelt.size() != line.size() || word == TextView(line).substr(start, end - start))
        return;
    QTextCursor range(block);
    range.joinPreviousEditBlock();
    range.setPosition(block.position() + start);
    range.setPosition(block.position() + end, QTextCursor::KeepAnchor);
    range.insertText(gui::toQt(word));
    range.endEditBlock();
}

void CodeEditor::contextMenuEvent(QContextMenuEvent* event)
{
    const std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
    // actions() returns its own list, so deleting an action, which takes it out of the menu, does
    // not disturb the loop.
    for (QAction* action : menu->actions())
        if (m_windowUndoes && (action->objectName() == "edit-undo" || action->objectName() == "edit-redo"))
            delete action;
    if (extendMenu)
        extendMenu(*menu);
    menu->exec(event->globalPos());
}

void CodeEditor::insertIndentedLine()
{
    // Only the text before the caret counts: after four blanks and a word the new line gets four
    // blanks, but with the caret behind the second blank it gets two.
    const QString line = textCursor().block().text().left(textCursor().positionInBlock());
    const auto firstWord = std::ranges::find_if_not(line, [](QChar c) { return c.isSpace(); });
    insertPlainText('\n' + line.left(firstWord - line.begin()));
    ensureCursorVisible();
}

void CodeEditor::offerCompletions(bool evenIfComplete)
{
    if (!m_service.language())
        return;
    std::vector<Text> lines;
    for (QTextBlock line = document()->begin(); line.isValid(); line = line.next())
        lines.push_back(gui::fromQt(line.text()));
    const stPositionCode cursor{textCursor().blockNumber(), textCursor().positionInBlock()};
    m_completion = m_service.language()->stComplete(m_element, lines, cursor);

    // Unasked, the list stays away from a word that is barely begun or already whole: Enter must then be Enter.
    const TextView before = TextView(lines[cursor.nLigne]).substr(0, cursor.nColonne);
    const TextView word = before.substr(std::clamp(m_completion.nDebut, 0, cursor.nColonne));
    const bool afterDot = before.substr(0, before.size() - word.size()).ends_with(u'.');
    const bool isWhole = std::ranges::any_of(m_completion.tabPropositions, [word](const stProposition& proposal)
                                             { return os::equal(proposal.sNom, word, os::Ignore::Case); });
    // With two characters the list may open, with one it may not, unless a dot stands before the
    // word. Ctrl+Space passes over this test, but not over an empty answer.
    const bool helps = !isWhole && (afterDot || std::ssize(word) >= shortestCompletedWord);
    if (m_completion.tabPropositions.empty() || !(evenIfComplete || helps))
        return m_completer->popup()->hide();

    // Rows follow the order of tabPropositions, because insertCompletion uses the chosen row as an
    // index into it.
    m_proposals->clear();
    for (const stProposition& proposal : m_completion.tabPropositions)
        m_proposals->appendRow(new QStandardItem(iconOf(proposal.eGenre), gui::toQt(proposal.sNom)));
    QAbstractItemView* list = m_completer->popup();
    // cursorRect is relative to the viewport, while the completer places its popup relative to the
    // editor.
    QRect place = cursorRect().translated(viewport()->pos());
    place.setWidth(list->sizeHintForColumn(0) + 2 * list->verticalScrollBar()->sizeHint().width());
    m_completer->complete(place);
    list->setCurrentIndex(m_completer->completionModel()->index(0, 0));
}

void CodeEditor::insertCompletion(const QModelIndex& choice)
{
    QTextCursor cursor = textCursor();
    const int line = cursor.blockNumber();
    cursor.setPosition(offsetOf({line, m_completion.nDebut}));
    cursor.setPosition(offsetOf({line, m_completion.nFin}), QTextCursor::KeepAnchor);
    cursor.insertText(gui::toQt(m_completion.tabPropositions.at(choice.row()).sInsertion));
    setTextCursor(cursor);
}

void CodeEditor::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    layOutGutter();
}

void CodeEditor::layOutGutter()
{
    // Allows for at least two digits, so the text does not shift when the tenth line appears.
    const int digits = fontMetrics().horizontalAdvance(QString::number(std::max(blockCount(), 10)));
    // Not isVisible: before the editor is shown its gutter is not visible, though nothing has
    // hidden it, and it needs its width.
    const int width = m_gutter->isHidden() ? 0 : digits + 2 * gutterPadding;
    setViewportMargins(width, 0, 0, 0);
    m_gutter->setGeometry(contentsRect().x(), contentsRect().y(), width, contentsRect().height());
}

void CodeEditor::paintGutter()
{
    QPainter painter(m_gutter);
    painter.fillRect(m_gutter->rect(), palette().base());
    for (QTextBlock line = firstVisibleBlock(); line.isValid(); line = line.next())
    {
        const int top = qRound(blockBoundingGeometry(line).translated(contentOffset()).top());
        if (top > m_gutter->height())
            break;
        // block() is that of the cursor's position, which setMessages leaves at the end of the
        // range, so a message over several lines colours the number of the last one.
        const auto mark = std::ranges::find(m_marks, line, [](const Mark& each) { return each.range.block(); });
        painter.setPen(mark == m_marks.end() ? palette().color(QPalette::Disabled, QPalette::Text)
                                             : markColor(mark->isError));
        painter.drawText(0, top, m_gutter->width() - gutterPadding, fontMetrics().height(), Qt::AlignRight,
                         QString::number(line.blockNumber() + 1));
    }
}

}  // namespace host
