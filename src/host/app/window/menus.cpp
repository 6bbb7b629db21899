/*
 * Builds the menu bar and the main buttons as plain Menu values, and fits them to the state of the
 * commands. menuBarFor begins with the host's own entries, merges the popups of the document's bar
 * into them and adds the closing entries. applyCommandStates puts in the texts, ticks and choices
 * that commandState reports, so it belongs after the menu is put together. In these steps a
 * command of 0 marks a submenu or a separator.
 */
#include "host/app/window/menus.h"

#include "contract/hote/application.h"
#include "host/app/window/command_ids.h"
#include "host/project/chrome.h"
#include "platform/docview/application.h"

namespace host
{

namespace
{

using gui::Menu;
namespace standard = docview::commands;

Menu subMenu(TextView title, std::vector<Menu> items)
{
    return {.text = Text(title), .items = std::move(items)};
}

// Affichage and Outils are empty but must be there: addClosingEntries uses the submenus it looks
// up without a test, and merge places new popups before Affichage.
Menu ownMenuBar()
{
    const Menu file = subMenu(
        u"&Fichier",
        {{standard::FileNew, u"&Nouvelle requête…", u"Ctrl+N", u"document-new", u"Crée une requête"},
         {standard::FileOpen, u"&Ouvrir…", u"Ctrl+O", u"document-open", u"Ouvre une base de données ou un projet"},
         subMenu(u"Projets &récents", {{commands::FirstRecentProject}}),
         {commands::ImportQueries,
          u"Im&porter des requêtes…",
          {},
          u"document-import",
          u"Ajoute au projet des fichiers de requêtes"},
         Menu::separator(),
         {standard::FileSave, u"&Enregistrer", u"Ctrl+S", u"document-save", u"Enregistre la requête"},
         {standard::FileSaveAs, u"Enregistrer &sous…", u"Ctrl+Shift+S", u"document-save-as"},
         {standard::FileClose, u"&Fermer la requête", u"Ctrl+W", u"document-close"},
         Menu::separator()});
    const Menu edit = subMenu(u"&Édition", {{standard::EditUndo, u"&Annuler", u"Ctrl+Z", u"edit-undo"},
                                            {standard::EditRedo, u"&Rétablir", u"Ctrl+Y", u"edit-redo"},
                                            Menu::separator(),
                                            {standard::EditCopy, u"&Copier", u"Ctrl+C", u"edit-copy"},
                                            {standard::EditPaste, u"C&oller", u"Ctrl+V", u"edit-paste"},
                                            Menu::separator()});
    return subMenu({}, {file, edit, subMenu(u"&Affichage", {}), subMenu(u"&Outils", {}),
                        subMenu(u"A&ide", {{commands::HelpGuide, u"&Guide de l'utilisateur", {}, u"help-contents"},
                                           {commands::HelpKeys, u"&Raccourcis clavier"},
                                           {commands::HelpParameters, u"&Paramètres des requêtes : {nom}"},
                                           {commands::HelpScripts, u"&Scripts"},
                                           Menu::separator(),
                                           {commands::About, u"À &propos de TQReq", {}, u"help-about"}})});
}

// Those that come after the module's.
void addClosingEntries(Menu& bar, const Chrome& chrome, bool hasDocument)
{
    // Starts a group with a separator, then adds what the bar does not offer yet. The whole bar is
    // searched and not just this menu, so a command the document's menus put elsewhere is not
    // repeated.
    const auto append = [&bar](TextView title, const std::vector<Menu>& entries)
    {
        Menu& menu = *bar.findSubMenu(title);
        menu.items.push_back(Menu::separator());
        for (const Menu& entry : entries)
        {
            if (entry.command == 0 || !bar.find(entry.command))
                menu.items.push_back(entry);
        }
    };
    if (const IVoletsRubanEditeur* ribbon = hasDocument ? chrome.ribbon() : nullptr)
    {
        Menu exports = subMenu(u"E&xporter", {});
        Menu code;
        // The count is tested first: above 0, there is an item for front() to read. That first
        // export stands for the group: if the bar has it already, the submenu is left out.
        if (ribbon->nCopiePopup(exports, u"FUSION_EXPORTER", -1) > 0 && !bar.find(exports.items.front().command))
            bar.findSubMenu(u"Fichier")->items.push_back(exports);
        ribbon->nCopiePopup(code, u"FUSION_CODE", -1);
        append(u"Affichage", code.items);
    }
    if (const Menu* editing = hasDocument ? chrome.editingMenu() : nullptr)
        append(u"Édition", {*editing});
    append(u"Fichier", {{commands::Quit, u"&Quitter", u"Ctrl+Q", u"application-exit"}});
    append(u"Édition", {{commands::SearchProject, u"Rec&hercher dans les requêtes…", u"Ctrl+Shift+F", u"edit-find"}});
    // Has no text of its own: applyCommandStates replaces it with a line for each pane, ticked
    // when the pane is not hidden.
    append(u"Affichage", {{commands::FirstPane}});
    append(u"Outils", {{commands::FollowSchema, u"Act&ualiser le schéma de la base", u"F5", u"view-refresh"}});
    append(u"Outils", {{commands::OptimiseProject, u"Optimiser les &requêtes du projet…", {}, u"conseil_optimisation"},
                       {commands::AuditProject, u"&Audit statique du projet…"},
                       {commands::ConvertJoins, u"Convertir les anciennes &jointures…"},
                       {commands::ConfigureAdvice, u"Configurer les &conseils…"}});
    append(u"Outils", {{commands::RecordScript, u"Enregistrer un &script", {}, u"media-record"}});
    append(u"Outils", chrome.optionEntries());
}

// Makes titles comparable however they are written: « &Édition » and « Edition » both give
// EDITION. The result is in capitals, hence the AFFICHAGE that merge looks for.
Text plainTitle(const Menu& menu)
{
    Text title = os::fold(menu.text, os::Ignore::CaseAndAccents);
    std::erase(title, u'&');
    return title;
}

void merge(Menu& bar, const Menu& popup)
{
    const auto same = std::ranges::find(bar.items, plainTitle(popup), plainTitle);
    if (same == bar.items.end())
    {
        // A menu the host does not have goes just before Affichage; were that missing, find would
        // give the end and the popup would come last.
        bar.items.insert(std::ranges::find(bar.items, u"AFFICHAGE", plainTitle), popup);
        return;
    }
    for (const Menu& entry : popup.items)
    {
        // Only this menu is searched. When both have a command, the host's entry stays, with its
        // text and shortcut.
        if (entry.command == 0 || !same->find(entry.command))
            same->items.push_back(entry);
    }
}

// Gives the lines shown for one entry: a single one without choices, otherwise one for each
// choice, and so none when the list is empty.
std::vector<Menu> entriesFor(const Menu& entry, const docview::CommandState& state)
{
    std::vector<Menu> entries;
    if (state.choices)
    {
        for (const docview::CommandChoice& choice : *state.choices)
            entries.push_back({.command = choice.id, .text = choice.text, .checked = choice.selected});
        return entries;
    }
    Menu& shown = entries.emplace_back(entry);
    shown.shortcut = shortcutOf(entry);
    shown.text = state.text.value_or(entry.text);
    shown.text = shown.text.substr(0, shown.text.find(u'\t'));
    shown.enabled = state.enabled;
    shown.checked = state.checked.value_or(entry.checked);
    return entries;
}

}  // namespace

// documentMenuBar may be null, and then only the host's entries are used. The merge comes first so
// that the search for duplicates in addClosingEntries sees the document's commands.
Menu menuBarFor(const Menu* documentMenuBar, const Chrome& chrome)
{
    Menu bar = ownMenuBar();
    if (documentMenuBar)
    {
        for (const Menu& popup : documentMenuBar->items)
            merge(bar, popup);
    }
    addClosingEntries(bar, chrome, documentMenuBar != nullptr);
    return bar;
}

// Undo and redo have both a command and items, the list of their steps. applyCommandStates does
// not go into the items below a command.
Menu mainButtons()
{
    return subMenu(
        {}, {{standard::FileNew, u"Nouvelle", u"Ctrl+N", u"document-new", u"Créer une requête"},
             {standard::FileOpen, u"Ouvrir", u"Ctrl+O", u"document-open", u"Ouvrir une base de données ou un projet"},
             {standard::FileSave, u"Enregistrer", u"Ctrl+S", u"document-save", u"Enregistrer la requête"},
             Menu::separator(),
             {.command = standard::EditUndo,
              .text = u"Annuler",
              .shortcut = u"Ctrl+Z",
              .picture = u"edit-undo",
              .items = {{commands::ListUndoSteps}}},
             {.command = standard::EditRedo,
              .text = u"Rétablir",
              .shortcut = u"Ctrl+Shift+Z",
              .picture = u"edit-redo",
              .items = {{commands::ListRedoSteps}}},
             Menu::separator(),
             {commands::TestQuery, u"Tester", u"F9", u"executer", u"Exécuter la requête et voir son résultat"}});
}

// Builds a new list, because an entry may become several or none. It expects a freshly built menu:
// the first line of the panes bears the id of the entry it came from, so a second pass would
// expand it again.
void applyCommandStates(Menu& menu)
{
    std::vector<Menu> shown;
    for (Menu& entry : menu.items)
    {
        if (entry.command == 0)
        {
            applyCommandStates(entry);
            shown.push_back(entry);
            continue;
        }
        for (Menu& each : entriesFor(entry, docview::Application::instance().commandState(entry.command)))
            shown.push_back(std::move(each));
    }
    menu.items = std::move(shown);
}

void removeUnoffered(Menu& menu, IApplicationHote& host)
{
    // A report is made by the host's report service; the module would only ever grey the entry.
    if (!host.serviceEtats())
        menu.remove(commands::CreateReport);
}

// A shortcut given apart wins over one in the text. With none apart, « Tester\tF9 » gives F9;
// without a tab either, the result is empty.
Text shortcutOf(const Menu& entry)
{
    const std::size_t tab = entry.text.find(u'\t');
    return entry.shortcut.empty() && tab != Text::npos ? entry.text.substr(tab + 1) : entry.shortcut;
}

}  // namespace host
