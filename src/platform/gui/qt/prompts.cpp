// Message boxes and file choosers.

#include "platform/gui/file_chooser.h"
#include "platform/gui/message_box.h"
#include "platform/gui/qt/bridge.h"
#include "platform/gui/qt/chooser_model.h"
#include "platform/gui/qt/type_ahead.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontDatabase>
#include <QMessageBox>

#include <cstdio>

namespace gui
{
namespace
{

// Read in both directions: askUser adds buttons from it and turns the pressed one back into an
// answer.
constexpr std::pair<Answer, QMessageBox::StandardButton> nativeButtons[] = {{Answer::Ok, QMessageBox::Ok},
                                                                            {Answer::Cancel, QMessageBox::Cancel},
                                                                            {Answer::Retry, QMessageBox::Retry},
                                                                            {Answer::Yes, QMessageBox::Yes},
                                                                            {Answer::No, QMessageBox::No}};

bool offers(Buttons buttons, Answer answer)
{
    // Retry exists in one set only, and that set holds nothing but Retry and Cancel, so both are
    // settled before the rules for the others.
    if (buttons == Buttons::RetryCancel || answer == Answer::Retry)
        return buttons == Buttons::RetryCancel && (answer == Answer::Retry || answer == Answer::Cancel);

    const bool asksYesOrNo = buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel;
    if (answer == Answer::Cancel)
        return buttons == Buttons::OkCancel || buttons == Buttons::YesNoCancel;
    // Only Ok, Yes and No get here. For YesNo, Ok gives true == false and is refused, while Yes
    // gives true == true; for OkCancel it is the other way round.
    return asksYesOrNo == (answer != Answer::Ok);
}

QMessageBox::Icon nativeIcon(Severity severity)
{
    // In the order of Severity.
    constexpr QMessageBox::Icon icons[] = {QMessageBox::Information, QMessageBox::Question, QMessageBox::Warning,
                                           QMessageBox::Critical};
    // A new Severity needs an entry at the same place in the table, or the index runs past its
    // end.
    return icons[static_cast<int>(severity)];
}

// A tab goes to the next column of four, as the code editor shows it.
QString expandTabs(const QString& line)
{
    constexpr int tabWidth = 4;
    QString expanded;
    for (const QChar character : line)
    {
        if (character == '\t')
            expanded += QString(tabWidth - expanded.size() % tabWidth, ' ');
        else
            expanded += character;
    }
    return expanded;
}

// The code keeps its lines and its indentation: a label would set what follows a tab in a column of its own. A line
// may end in CR-LF, whose CR the box would show as one more line break.
QString withCode(const Message& message)
{
    QStringList lines = toQt(message.code).remove('\r').split('\n');
    // Tabs go first, since escaping turns one character such as "<" into several and would shift
    // the columns.
    for (QString& line : lines)
        line = expandTabs(line).toHtmlEscaped();
    // Escaped before the breaks are inserted, or the "<br>" tags would show as text.
    const QString text = toQt(message.text).toHtmlEscaped().replace('\n', "<br>");
    // One arg() call with all three values fills the places in a single pass, so a "%2" inside the
    // message or the code stays as it is.
    return QString("<p>%1</p><pre style=\"white-space: pre-wrap; font-family: '%2'\">%3</pre>")
        .arg(text, QFontDatabase::systemFont(QFontDatabase::FixedFont).family().toHtmlEscaped(), lines.join('\n'));
}

// A box asked for during a long task must not show the wait cursor.
int runWithArrowCursor(QDialog& dialog)
{
    // Override cursors form a stack: the arrow lies on top while the dialog runs, and restoring
    // brings back the one below.
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    const int result = dialog.exec();
    QGuiApplication::restoreOverrideCursor();
    return result;
}

Answer askUser(const Message& message)
{
    const QString title = message.title.empty() ? QGuiApplication::applicationDisplayName() : toQt(message.title);
    const bool hasCode = !message.code.empty();
    QMessageBox box(nativeIcon(message.severity), title, hasCode ? withCode(message) : toQt(message.text),
                    QMessageBox::NoButton, dialogParent(message.parent));
    // Plain text is set explicitly, so that a message containing "<b>" is not taken for markup.
    box.setTextFormat(hasCode ? Qt::RichText : Qt::PlainText);
    for (const auto& [answer, button] : nativeButtons)
    {
        if (offers(message.buttons, answer))
            box.addButton(button);
        // The default and the escape answer are among those offered, so their button is already in
        // the box when it is named here.
        if (answer == message.defaultAnswer())
            box.setDefaultButton(button);
        if (answer == message.escapeAnswer())
            box.setEscapeButton(button);
    }

    const TypeAheadGuard typing;
    // For standard buttons, exec() answers the button's own value, which the table maps back.
    const int pressed = runWithArrowCursor(box);
    for (const auto& [answer, button] : nativeButtons)
        if (button == pressed)
            return answer;
    return message.escapeAnswer();
}

}  // namespace

Answer Message::defaultAnswer() const
{
    // A preselected answer that the box does not offer is ignored, and the usual order Retry, Yes,
    // Ok applies.
    if (preselected && offers(buttons, *preselected))
        return *preselected;
    if (offers(buttons, Answer::Retry))
        return Answer::Retry;
    return offers(buttons, Answer::Yes) ? Answer::Yes : Answer::Ok;
}

Answer Message::escapeAnswer() const
{
    // The least committing answer offered: Cancel for YesNoCancel, No for YesNo, and Ok where
    // there is nothing else. It also stands in when nobody can be asked.
    return offers(buttons, Answer::Cancel) ? Answer::Cancel : offers(buttons, Answer::No) ? Answer::No : Answer::Ok;
}

MessageBoxHandler& messageBoxHandler()
{
    // Returned by reference, so a handler is installed by assigning to the result.
    static MessageBoxHandler handler;
    return handler;
}

Answer messageBox(const Message& message)
{
    // An installed handler comes before the display check, so it also answers where there is no
    // screen. The local copy lets it replace the installed one while it runs.
    if (const MessageBoxHandler handler = messageBoxHandler())
        return handler(message);
    if (hasDisplay())
        return askUser(message);
    std::fprintf(stderr, "%s\n", os::toUtf8(message.text).c_str());
    if (!message.code.empty())
        std::fprintf(stderr, "%s\n", os::toUtf8(message.code).c_str());
    return message.escapeAnswer();
}

FileChooserHandler& fileChooserHandler()
{
    static FileChooserHandler handler;
    return handler;
}

std::optional<Text> chooseFile(const FileRequest& request)
{
    if (const FileChooserHandler handler = fileChooserHandler())
        return handler(request);
    if (!hasDisplay())
        return std::nullopt;

    const bool saves = request.purpose == FileRequest::Purpose::Save;
    QFileDialog dialog(dialogParent(request.parent), toQt(request.title), toQt(request.initialPath),
                       toQt(request.filter));
    dialog.setAcceptMode(saves ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A file to save may not exist yet; one to open must.
    dialog.setFileMode(saves ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    dialog.setDefaultSuffix(toQt(request.defaultExtension));
    prepareFileDialog(dialog);
    // Cancelling gives the same empty result as having no display.
    if (runWithArrowCursor(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return fromQt(dialog.selectedFiles().first());
}

}  // namespace gui
