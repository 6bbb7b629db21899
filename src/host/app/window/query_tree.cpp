/*
 * Shows the project's queries as top-level rows and lets the module fill and act on the rows
 * beneath them. Rows made here are plain items, while a row that the module adds carries its
 * behaviour object, and that difference decides how activation, drags and context menus are
 * handled. Unfolding a query calls the module's side, which answers through the private control
 * interface by adding or deleting rows. A query reported as changed is only noted, and refresh()
 * fills it again later.
 */
#include "host/app/window/query_tree.h"

#include "contract/projet/projet.h"
#include "host/app/editor_client.h"
#include "host/app/window/style.h"
#include "host/project/module_commands.h"
#include "platform/docview/application.h"
#include "platform/docview/menu_state.h"
#include "platform/gui/qt/bridge.h"

#include <QContextMenuEvent>

namespace host
{

namespace
{

// A row that the module has added.
class ModuleRow final : public QTreeWidgetItem
{
public:
    ModuleRow(QTreeWidgetItem* parent, std::unique_ptr<CTVItemData> given)
        : QTreeWidgetItem(parent), behaviour(std::move(given))
    {
    }

    // Shared with whoever is calling it: the call may delete the row.
    const std::shared_ptr<CTVItemData> behaviour;
};

// Null for a query's own row and for no row at all, since the cast lets null through: callers pass
// currentItem() or itemAt() unchecked.
std::shared_ptr<CTVItemData> behaviourOf(const QTreeWidgetItem* item)
{
    const auto* row = dynamic_cast<const ModuleRow*>(item);
    return row ? row->behaviour : nullptr;
}

// The handle is the row's address, so it means something only while that row exists. itemOf()
// turns it back.
HNoeudArbre handleOf(QTreeWidgetItem* item)
{
    return static_cast<HNoeudArbre>(reinterpret_cast<std::uintptr_t>(item));
}

QTreeWidgetItem* itemOf(HNoeudArbre handle)
{
    return reinterpret_cast<QTreeWidgetItem*>(static_cast<std::uintptr_t>(handle));
}

}  // namespace

QueryTree::QueryTree(EditorClient& editor, Actor act) : m_editor(editor), m_act(std::move(act))
{
    setObjectName("queries");
    setExpandsOnDoubleClick(false);
    setDragDropMode(DragOnly);
    connect(this, &QTreeWidget::itemActivated, this, &QueryTree::activate);
    connect(this, &QTreeWidget::itemExpanded, this, &QueryTree::fill);
}

QueryTree::~QueryTree()
{
    followProject(nullptr);
}

void QueryTree::followProject(IProjet* project)
{
    // The old module side must let go of this tree before its pointer is overwritten, as nothing
    // here could reach it afterwards.
    clear();
    if (m_moduleSide)
        m_moduleSide->SetControle(nullptr);
    m_project = project;
    m_moduleSide = project ? m_editor.treeOf(*project) : nullptr;
    if (m_moduleSide)
        m_moduleSide->SetControle(this);
}

void QueryTree::showProject(IProjet* project)
{
    if (m_project != project)
        followProject(project);
    const std::vector<Text> names = project ? project->elements(eTypeElement::Requete) : std::vector<Text>();
    const QIcon icon = gui::icon("reqtvreq");

    // Both lists are in the same order.
    int row = 0;
    // Merges the names into the rows in one pass, so that rows that stay keep their unfolding.
    // With rows A, B, D and names A, C, D: A is kept, B is deleted because it sorts before C, C is
    // inserted at 1, and D is kept.
    for (const Text& name : names)
    {
        const auto shownName = [&] { return gui::fromQt(topLevelItem(row)->text(0)); };
        // Equality counts here too: when "client" becomes "Client" the two compare as 0, so the
        // old row goes and a new one takes its place.
        while (row < topLevelItemCount() && shownName() != name &&
               os::compare(shownName(), name, os::Ignore::CaseAndAccents) <= 0)
            delete topLevelItem(row);
        if (row == topLevelItemCount() || shownName() != name)
        {
            insertTopLevelItem(row, new QTreeWidgetItem({gui::toQt(name)}));
            topLevelItem(row)->setIcon(0, icon);
            // A new query has no children yet. Without the forced arrow the user could not unfold
            // it, and fill() would not run.
            topLevelItem(row)->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        }
        ++row;
    }
    while (topLevelItemCount() > row)
        delete topLevelItem(row);

    setFilter(m_filter);
    // Emptying the field first makes setActiveQuery() see a change, so the row is made current
    // again even if it has just been recreated.
    setActiveQuery(std::exchange(m_activeQuery, {}));
}

QTreeWidgetItem* QueryTree::rowOf(TextView name) const
{
    return findItems(gui::toQt(name), Qt::MatchFixedString).value(0);
}

void QueryTree::setActiveQuery(TextView name)
{
    // The same name twice does nothing, which leaves the user's own choice of row alone.
    if (std::exchange(m_activeQuery, Text(name)) != name)
        setCurrentItem(rowOf(name));
}

void QueryTree::setFilter(const QString& filter)
{
    m_filter = filter;
    for (int row = 0; row < topLevelItemCount(); ++row)
        topLevelItem(row)->setHidden(!matchesFilter(topLevelItem(row)->text(0), filter));
}

void QueryTree::fill(QTreeWidgetItem* item)
{
    // The module's rows unfold too, as ajouteNoeud() does to each, but the module is asked to fill
    // queries only.
    if (!item->parent())
        m_moduleSide->RemplitNoeud(gui::fromQt(item->text(0)), handleOf(item));
}

void QueryTree::refresh()
{
    // The set is emptied before the loop, so a name reported during a fill waits for the next
    // refresh. Folded rows are skipped, for unfolding fills them anyway.
    for (const Text& name : std::exchange(m_staleQueries, {}))
    {
        if (QTreeWidgetItem* row = rowOf(name); row && row->isExpanded())
            fill(row);
    }
}

HNoeudArbre QueryTree::ajouteNoeud(HNoeudArbre parent, TextView text, TextView picture,
                                   std::unique_ptr<CTVItemData> data)
{
    auto* row = new ModuleRow(itemOf(parent), std::move(data));
    row->setText(0, gui::toQt(text));
    row->setIcon(0, gui::icon(gui::toQt(picture)));
    row->setExpanded(true);
    return handleOf(row);
}

void QueryTree::supprimeEnfants(HNoeudArbre parent)
{
    qDeleteAll(itemOf(parent)->takeChildren());
}

// Not now: the module is in the middle of changing that query.
void QueryTree::rafraichitElement(TextView name)
{
    m_staleQueries.emplace(name);
}

void QueryTree::activate(QTreeWidgetItem* item)
{
    // The lambda holds its own share of the behaviour, which outlives the row if the call deletes
    // it.
    if (const auto behaviour = behaviourOf(item))
        m_act([behaviour] { behaviour->OnDoubleClic(); });
    else
        m_act([this, name = gui::fromQt(item->text(0))] { m_editor.open(name); });
}

void QueryTree::startDrag(Qt::DropActions)
{
    if (const auto behaviour = behaviourOf(currentItem()))
        behaviour->OnGlisser(gui::handleOf(this));
}

void QueryTree::contextMenuEvent(QContextMenuEvent* event)
{
    // A menu asked for from the keyboard is about the current row, wherever the pointer is.
    const QTreeWidgetItem* item = event->reason() == QContextMenuEvent::Mouse ? itemAt(event->pos()) : currentItem();
    const gui::Point where = gui::fromQt(event->globalPos());
    if (const auto behaviour = behaviourOf(item))
        return m_act([&] { behaviour->OnMenuContextuel(where, gui::handleOf(this)); });
    if (item)
        return m_act([&, name = gui::fromQt(item->text(0))] { showQueryMenu(name, where); });
    if (!m_moduleSide)
        return;

    gui::Menu menu{
        .items = {{commands::NewQuery, u"&Nouvelle requête"}, {commands::ImportQueries, u"&Importer une requête"}}};
    docview::updateMenu(menu);
    if (const auto command = m_moduleSide->nMenuArbre(menu, where, gui::handleOf(this)))
        m_act([&] { docview::Application::instance().runCommand(*command); });
}

void QueryTree::showQueryMenu(TextView name, gui::Point where)
{
    constexpr int open = docview::commands::FileOpen;
    const gui::Menu menu{.items = {{.command = open, .text = u"&Ouvrir", .isDefault = true},
                                   {commands::ShowCode, u"Code &SQL"},
                                   {commands::TestQuery, u"&Tester"}}};
    const auto command = m_moduleSide->nMenuElement(menu, where, gui::handleOf(this));
    // The query must open before the command runs. If Open itself was chosen, that was all there
    // was to do.
    if (command && m_editor.open(name) && *command != open)
        docview::Application::instance().runCommand(*command);
}

}  // namespace host
