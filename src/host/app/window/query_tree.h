#pragma once

#include "platform/os/text.h"

#include <QTreeWidget>

#include <functional>

class IProjet;

namespace host
{

class EditorClient;

// The queries of the project.
class QueryTree final : public QTreeWidget
{
public:
    // What the user asks for is done through `act`, which gives it the standing of a command.
    using Actor = std::function<void(const std::function<void()>&)>;
    QueryTree(EditorClient& editor, Actor act);

    // Null empties it. The rows that stay keep their state.
    void showProject(IProjet* project);
    void setActiveQuery(TextView name);
    void setFilter(const QString& filter);

private:
    void contextMenuEvent(QContextMenuEvent* event) override;

    QTreeWidgetItem* rowOf(TextView name) const;
    void activate(QTreeWidgetItem* item);

    EditorClient& m_editor;
    Actor m_act;
    IProjet* m_project = nullptr;
    QString m_filter;
    Text m_activeQuery;
};

}  // namespace host
