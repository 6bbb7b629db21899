/*
 * Carries out the script commands whose names start with "Hote.", by looking each up in one table
 * that gives its arguments and the method to run. run() checks the arguments against that table
 * before the method reads them. Commands meant for an open window go through runWindowStep()
 * instead, which sets m_pendingEvent for the length of the step: it tells the methods that a
 * window is there, and carries back the event to fire in it. Failures come back as an Answer with
 * its reason.
 */
#include "host/app/script/host_commands.h"

#include "contract/moteur.h"
#include "contract/programme_test.h"
#include "host/app/script/interruption.h"
#include "host/app/window/main_window.h"
#include "host/project/module.h"
#include "platform/docview/application.h"
#include "platform/gui/qt/bridge.h"
#include "platform/os/file.h"
#include "platform/os/path.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTemporaryDir>

namespace host
{

namespace
{

constexpr TextView prefix = u"Hote.";
constexpr TextView noActiveQuery = u"Pas de requête en cours d'édition.";
constexpr TextView noWindow = u"Aucune fenêtre n'est ouverte : cette commande suit celle qui en ouvre une.";

// A letter an argument: "t" a text, "i" an integer, "?" either.
bool hasArguments(const ScriptCommand& command, std::string_view kinds)
{
    if (command.nombreArguments() != std::ssize(kinds))
        return false;
    for (int index = 0; const char kind : kinds)
    {
        // A text is refused by 'i' alone and an integer by 't' alone, so '?' lets both through.
        // With "t?", ("a", 3) and ("a", "b") pass, while (3, "a") stops at its first argument.
        if (command.estTexte(index++) ? kind == 'i' : kind == 't')
            return false;
    }
    return true;
}

// The newest dialog: the one that no other has for its parent. Null when none shows.
QWidget* topmostDialog()
{
    // Starts from the visible dialogs and strikes out those that are the parent of another. If A
    // has opened B, B's parent leads to A, A is removed and B remains.
    QWidgetList dialogs = QApplication::topLevelWidgets();
    dialogs.removeIf([](QWidget* window) { return !window->isVisible() || window->windowType() != Qt::Dialog; });
    // The loop goes over a copy, as its body removes entries from the list.
    for (const QWidget* dialog : QWidgetList(dialogs))
    {
        // The parent may be a widget inside the other dialog; window() climbs to the dialog
        // itself.
        if (dialog->parentWidget())
            dialogs.removeAll(dialog->parentWidget()->window());
    }
    // value() gives a null pointer when the list is empty, where an index would be out of range.
    return dialogs.value(0);
}

// A capture may replace an earlier one, never a database, a query or a script named by mistake.
bool replacesOtherThanAPicture(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    // Only a regular file holds a picture; opening a pipe or a device to read its first bytes could wait for ever.
    if (!info.isFile())
        return true;
    QFile file(path);
    const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    // In doubt the file is kept: one that cannot be opened, or that is shorter than the signature,
    // counts as something other than a picture.
    return !file.open(QIODevice::ReadOnly) || file.read(signature.size()) != signature;
}

}  // namespace

// One row of the command table. The kinds are what hasArguments() checks, one letter for each
// argument, while the parameters are the wording shown to the user when that check fails; the two
// must be changed together.
struct HostCommands::Definition
{
    TextView name;
    TextView parameters;
    std::string_view kinds;
    Answer (HostCommands::*run)(const ScriptCommand&);
    // Marks a command that may run while a window opened by the previous command is waiting. Left
    // out of a row, it is false.
    bool isWindowStep = false;
};

const HostCommands::Definition* HostCommands::find(const ScriptCommand& command)
{
    // Static, since the pointer returned leads into this table and is used after the function has
    // ended. A new command needs a row here and a method of the same signature.
    static constexpr Definition definitions[] = {
        {u"Hote.ImporteSQL", u"\"nom\", \"texte\"", "tt", &HostCommands::importSql},
        {u"Hote.SQL", u"", "", &HostCommands::sql},
        {u"Hote.Lignes", u"", "", &HostCommands::rows},
        {u"Hote.Commande", u"numéro", "i", &HostCommands::menuCommand},
        {u"Hote.Synchronise", u"", "", &HostCommands::synchronise},
        {u"Hote.Commandes", u"", "", &HostCommands::listCommands},
        {u"Hote.Active", u"\"titre\"", "t", &HostCommands::activate},
        {u"Hote.Champ", u"\"champ\", valeur", "t?", &HostCommands::writeControl, true},
        {u"Hote.Evenement", u"\"nom\"", "t", &HostCommands::fireEvent, true},
        {u"Hote.Capture", u"\"fichier.png\"", "t", &HostCommands::capture, true},
    };
    // Case does not count: "hote.sql" finds Hote.SQL.
    const auto* found = std::ranges::find_if(definitions, [&](const Definition& each)
                                             { return os::equal(each.name, command.nom(), os::Ignore::Case); });
    return found == std::end(definitions) ? nullptr : found;
}

HostCommands::HostCommands(Application& application, Module& module, IPiloteEditeur& pilot)
    : m_application(application), m_module(module), m_pilot(pilot)
{
}

// Defined here, where MainWindow is a complete type: the header only declares it, and the
// unique_ptr needs the whole type to delete it.
HostCommands::~HostCommands() = default;

bool HostCommands::isOwn(const ScriptCommand& command)
{
    // A name shorter than the prefix is compared whole and does not match. A name such as
    // "Hote.Xyz" does match though no row has it: run() then answers that it is unknown.
    return os::equal(command.nom().substr(0, prefix.size()), prefix, os::Ignore::Case);
}

bool HostCommands::isWindowStep(const ScriptCommand& command)
{
    // Any command is accepted here; one that is not in the table gives null, hence false.
    const Definition* definition = find(command);
    return definition && definition->isWindowStep;
}

Answer HostCommands::run(const ScriptCommand& command)
{
    const Definition* definition = find(command);
    if (!definition)
        return Answer::failure(os::format(u"Commande inconnue '%s'", command.nom()));
    // The methods read their arguments by index without looking at their number or type, so
    // nothing may reach them before this check.
    if (!hasArguments(command, definition->kinds))
        return Answer::failure(os::format(u"Cette commande s'écrit %s(%s).", definition->name, definition->parameters));
    return (this->*definition->run)(command);
}

HostCommands::WindowStep HostCommands::runWindowStep(const ScriptCommand& command)
{
    // An empty text, not an empty optional: the window methods take its presence as the sign that
    // a window is open.
    m_pendingEvent = Text();
    Answer answer = run(command);
    // Takes the event and clears the member in one go, so that a later run() outside a window is
    // refused again. The event stays empty unless fireEvent() has set it.
    return {std::move(answer), *std::exchange(m_pendingEvent, std::nullopt)};
}

Answer HostCommands::importSql(const ScriptCommand& command)
{
    stResultatImport result = EditorClient(m_application, m_module).importSql(command.texte(0), command.texte(1));
    if (!result.bSauvee)
        return Answer::failure(std::move(result.sMessage));
    // As the commands that create a query: the name it took when it is not the one given, then any warning.
    Text answer = result.sNomPris == command.texte(0) ? Text() : result.sNomPris;
    // If "A" was asked for, "A2" taken and a warning "w" given, the answer is "A2", a line break,
    // then "w"; with the name kept, it is "w" alone.
    if (!result.sMessage.empty())
        answer += (answer.empty() ? u"" : u"\n") + result.sMessage;
    return {.text = std::move(answer)};
}

Answer HostCommands::sql(const ScriptCommand&)
{
    // An empty name means that no query is being edited.
    if (EditorClient::activeQuery().empty())
        return Answer::failure(Text(noActiveQuery));
    return {.text = EditorClient(m_application, m_module).activeSql()};
}

Answer HostCommands::rows(const ScriptCommand&)
{
    Bytes answer;
    // A text returned here is the reason why the query was not tested; otherwise the bytes hold
    // the reply, read below.
    if (std::optional<Text> refusal = m_module.editor().sTesteRequeteActive(answer))
        return Answer::failure(std::move(*refusal));

    const stReponseLignes read = stLitReponseLignes(answer);
    // Rows are given out only if the reply is whole and reports no failure; rows cut short are
    // dropped, not passed off as a result.
    if (read.bEntiere && read.sEchec.empty())
    {
        // The answer is written as it is: a line that would not be it is never written.
        Text rows = os::fromUtf8(read.sLignes);
        if (rows.empty())
            return Answer::failure(u"Le programme de test a donné une réponse illisible.");
        return {.text = std::move(rows), .isJson = true};
    }
    // Stopped before it could say so.
    if (interruption::asked() && !read.bEntiere)
        return Answer::failure(u"La requête a été interrompue.");
    // This array points at the bytes of the reply without copying them, so the reply must stay
    // alive until the message has been taken out.
    const QByteArray failure = QByteArray::fromRawData(read.sEchec.data(), static_cast<qsizetype>(read.sEchec.size()));
    // The failure is expected as JSON with an "error" text. If it is empty, is not JSON or has no
    // such text, the default sentence is used.
    return Answer::failure(gui::fromQt(
        QJsonDocument::fromJson(failure)["error"].toString("Le programme de test s'est arrêté sans répondre.")));
}

Answer HostCommands::synchronise(const ScriptCommand&)
{
    Project* project = m_application.projects().current();
    if (!project)
        return Answer::failure(u"Aucun projet n'est ouvert.");
    const Synchroniser::Outcome outcome = m_module.synchroniser().followSchema(*project, true);
    return outcome.error.empty() ? Answer{.text = outcome.report} : Answer::failure(outcome.error);
}

Answer HostCommands::menuCommand(const ScriptCommand& command)
{
    // The log gathers what the menu command says while it runs, and that becomes the answer.
    const auto outcome = m_application.messageLog().watch(
        [&] { return docview::Application::instance().runCommand(command.entier(0)); });
    if (outcome.ok || !outcome.text.empty())
        return {outcome.ok, outcome.text};
    // Reached when the command failed without a word: the script still gets a reason, with the
    // number it gave.
    return Answer::failure(os::format(u"La commande %d n'est pas disponible.", command.entier(0)));
}

Answer HostCommands::listCommands(const ScriptCommand&)
{
    const auto outcome = m_application.messageLog().watch(
        [this]
        {
            // The pilot returns no list: what it says goes through the message log, where watch()
            // collects it. Hence the plain true, as there is no outcome to pass on.
            m_pilot.ListeCommandes();
            return true;
        });
    return {.text = outcome.text};
}

Answer HostCommands::activate(const ScriptCommand& command)
{
    // The pilot wants a request it can change, and the reason of a refusal is read back from it;
    // the caller's command stays as it was.
    ScriptCommand request = command;
    return m_pilot.bActiveDocument(request) ? Answer{} : Answer::failure(request.erreur());
}

Answer HostCommands::writeControl(const ScriptCommand& command)
{
    if (!m_pendingEvent)
        return Answer::failure(Text(noWindow));

    // The module has loaded it already: this is the same library.
    os::Library engine;
    engine.load(os::joinPath(programFolder(), u"libTQMoteur.so"));
    // The second argument is of either kind, so the value is built from the type the script wrote.
    const CValeurRV value = command.estTexte(1) ? CValeurRV(command.texte(1)) : CValeurRV(command.entier(1));
    Text error;
    if (!engine.function<decltype(bRVESaisit)>("bRVESaisit")(command.texte(0), value, error))
        return Answer::failure(error);
    return {};
}

Answer HostCommands::fireEvent(const ScriptCommand& command)
{
    if (!m_pendingEvent)
        return Answer::failure(Text(noWindow));
    // Nothing is fired yet: runWindowStep() returns this name, and the window's driver passes it
    // on.
    m_pendingEvent = command.texte(0);
    return {};
}

Answer HostCommands::capture(const ScriptCommand& command)
{
    // An open dialog is pictured first. Otherwise it is the main window, made at the first need,
    // kept for later captures and refreshed each time.
    QWidget* window = topmostDialog();
    if (!window)
    {
        if (!m_window)
            m_window = std::make_unique<MainWindow>(m_application, m_module);
        m_window->show();
        m_window->refresh();
        window = m_window.get();
    }
    // Lets the window deal with its waiting events, such as its layout, before it is drawn into
    // the picture.
    QApplication::processEvents();
    if (replacesOtherThanAPicture(gui::toQt(command.texte(0))))
        return Answer::failure(os::formatMessage(
            u"Le fichier %1 existe et n'est pas une image : il n'est pas remplacé.", command.texte(0)));
    // Encoded in memory first: a write that fails then has the system's reason, and leaves no half image.
    QByteArray image;
    QBuffer buffer(&image);
    buffer.open(QIODevice::WriteOnly);
    window->grab().save(&buffer, "PNG");
    const ByteView bytes(reinterpret_cast<const std::uint8_t*>(image.constData()), image.size());
    if (const os::Error error = os::writeFile(command.texte(0), bytes))
        return Answer::failure(os::formatMessage(u"Impossible d'écrire le fichier %1 : %2", command.texte(0),
                                                 os::errorText(error.value())));
    return {};
}

}  // namespace host
