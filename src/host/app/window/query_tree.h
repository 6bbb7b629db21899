#pragma once

#include "contract/arbre_projet.h"

#include <QTreeWidget>

#include <functional>
#include <set>

namespace host
{

class EditorClient;

// The queries of the project. The module fills a query's row with its items when the user unfolds it.
class QueryTree final : public QTreeWidget, private IControleArbre
{
public:
    // What the user asks for is done through `act`, which gives it the standing of a command.
    using Actor = std::function<void(const std::function<void()>&)>;
    QueryTree(EditorClient& editor, Actor act);
    ~QueryTree() override;

    // Null empties it. The rows that stay keep their state.
    void showProject(IProjet* project);
    void setActiveQuery(TextView name);
    void setFilter(const QString& filter);
    // Fills again the unfolded queries that have changed.
    void refresh();

private:
    HNoeudArbre ajouteNoeud(HNoeudArbre parent, TextView text, TextView picture,
                            std::unique_ptr<CTVItemData> data) override;
    void supprimeEnfants(HNoeudArbre parent) override;
    void rafraichitElement(TextView name) override;

    void contextMenuEvent(QContextMenuEvent* event) override;
    void startDrag(Qt::DropActions actions) override;

    QTreeWidgetItem* rowOf(TextView name) const;
    void followProject(IProjet* project);
    void fill(QTreeWidgetItem* item);
    void activate(QTreeWidgetItem* item);
    void showQueryMenu(TextView name, gui::Point where);

    EditorClient& m_editor;
    Actor m_act;
    IProjet* m_project = nullptr;
    IEditeurTreeView* m_moduleSide = nullptr;  // not null while there is a project
    std::set<Text> m_staleQueries;
    QString m_filter;
    Text m_activeQuery;
};

}  // namespace host
