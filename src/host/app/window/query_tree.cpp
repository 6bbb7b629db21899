#include "host/app/window/query_tree.h"

#include "contract/projet/projet.h"
#include "host/app/editor_client.h"
#include "host/app/window/menus.h"
#include "host/app/window/style.h"
#include "host/project/module_commands.h"
#include "platform/docview/application.h"
#include "platform/gui/qt/bridge.h"

#include <QContextMenuEvent>

namespace host
{

QueryTree::QueryTree(EditorClient& editor, Actor act) : m_editor(editor), m_act(std::move(act))
{
    setObjectName("queries");
    setExpandsOnDoubleClick(false);
    connect(this, &QTreeWidget::itemActivated, this, &QueryTree::activate);
}

void QueryTree::showProject(IProjet* project)
{
    if (std::exchange(m_project, project) != project)
        clear();
    const std::vector<Text> names = project ? project->elements(eTypeElement::Requete) : std::vector<Text>();
    const QIcon icon = gui::icon("reqtvreq");

    // Both lists are in the same order.
    int row = 0;
    for (const Text& name : names)
    {
        const auto shownName = [&] { return gui::fromQt(topLevelItem(row)->text(0)); };
        while (row < topLevelItemCount() && shownName() != name &&
               os::compare(shownName(), name, os::Ignore::CaseAndAccents) <= 0)
            delete topLevelItem(row);
        if (row == topLevelItemCount() || shownName() != name)
        {
            insertTopLevelItem(row, new QTreeWidgetItem({gui::toQt(name)}));
            topLevelItem(row)->setIcon(0, icon);
        }
        ++row;
    }
    while (topLevelItemCount() > row)
        delete topLevelItem(row);

    setFilter(m_filter);
    setActiveQuery(std::exchange(m_activeQuery, {}));
}

QTreeWidgetItem* QueryTree::rowOf(TextView name) const
{
    return findItems(gui::toQt(name), Qt::MatchFixedString).value(0);
}

void QueryTree::setActiveQuery(TextView name)
{
    if (std::exchange(m_activeQuery, Text(name)) != name)
        setCurrentItem(rowOf(name));
}

void QueryTree::setFilter(const QString& filter)
{
    m_filter = filter;
    for (int row = 0; row < topLevelItemCount(); ++row)
        topLevelItem(row)->setHidden(!matchesFilter(topLevelItem(row)->text(0), filter));
}

void QueryTree::activate(QTreeWidgetItem* item)
{
    m_act([this, name = gui::fromQt(item->text(0))] { m_editor.open(name); });
}

void QueryTree::contextMenuEvent(QContextMenuEvent* event)
{
    gui::Menu menu{
        .items = {{commands::NewQuery, u"&Nouvelle requête…"}, {commands::ImportQueries, u"&Importer des requêtes…"}}};
    applyCommandStates(menu);
    if (const auto command = gui::trackPopupMenu(menu, gui::fromQt(event->globalPos()), gui::handleOf(this)))
        m_act([&] { docview::Application::instance().runCommand(*command); });
}

}  // namespace host
