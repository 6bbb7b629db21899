/*
 * Registers window libraries as Qt resources and builds the widgets of a window from its
 * description. The place of a file in m_files is also the number of its mount point, so opening,
 * searching and unregistering all depend on that list keeping its order. Loading finds the
 * description, lets the loader build the tree while it records every widget, then sets margins,
 * spacing and stretches on the finished tree.
 */
#include "host/engine/library.h"

#include "host/engine/value.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QResource>
#include <QStackedWidget>
#include <QTabWidget>
#include <QUiLoader>

namespace host::engine
{
namespace
{

QString mountPoint(qsizetype library)
{
    return QString("/tql/%1").arg(library);
}

// QTabWidget keeps its pages in a QStackedWidget of its own, so a page is a grandchild of the tab
// widget, not a child.
bool isTabPage(const QWidget& widget)
{
    const QWidget* stack = widget.parentWidget();
    return stack && qobject_cast<const QTabWidget*>(stack->parentWidget()) &&
           qobject_cast<const QStackedWidget*>(stack);
}

// A spacer that the file says nothing about is a stretch along its layout.
void dress(QLayout& layout)
{
    constexpr int spacing = 8;
    layout.setSpacing(spacing);
    // Everything but a horizontal box counts as vertical here, grids included.
    const bool isVertical = qobject_cast<QHBoxLayout*>(&layout) == nullptr;
    for (int i = 0; i < layout.count(); ++i)
    {
        QSpacerItem* spacer = layout.itemAt(i)->spacerItem();
        if (spacer && isVertical && spacer->sizeHint().isNull())
            spacer->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding);
        // A nested layout is the layout() of no widget, so the pass over the widgets would miss it
        // without this recursion.
        if (QLayout* nested = layout.itemAt(i)->layout())
            dress(*nested);
    }
}

// Only what draws a border keeps its contents away from the edge.
void dress(QWidget& widget)
{
    constexpr int margin = 10;
    // A stacked widget manages its pages through its own layout, which stays untouched.
    if (!widget.layout() || qobject_cast<QStackedWidget*>(&widget))
        return;
    const auto* frame = qobject_cast<QFrame*>(&widget);
    const bool hasBorder = qobject_cast<QGroupBox*>(&widget) || isTabPage(widget) || (frame && frame->frameWidth() > 0);
    // Adding 10 to empty margins gives 10 on all four sides; without a border they become 0, so
    // nested containers do not add up indents.
    widget.layout()->setContentsMargins(hasBorder ? QMargins() + margin : QMargins());
    dress(*widget.layout());
}

}  // namespace

class Library::Loader : public QUiLoader
{
public:
    QWidgetList created;

    QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override
    {
        QWidget* widget = QUiLoader::createWidget(className, parent, name);
        if (widget)
            created.append(widget);
        return widget;
    }
};

Library::Library() = default;

Library::~Library()
{
    // Qt needs the same file and root as at registration, hence the same numbering.
    for (qsizetype library = 0; library < m_files.size(); ++library)
        QResource::unregisterResource(m_files[library], mountPoint(library));
}

void Library::open(const QString& path)
{
    // The size before the append is the number that the new file will have: 0 for the first.
    // Appending only after success keeps a refused file from leaving a gap.
    if (!QResource::registerResource(path, mountPoint(m_files.size())))
        throw Failure{eCodeRV::BibliothequeIllisible,
                      QString("La bibliothèque de fenêtres %1 est illisible.").arg(path)};
    m_files.append(path);
}

QString Library::findDescription(const QString& window) const
{
    // Backwards, so that the library opened last wins.
    for (qsizetype library = m_files.size() - 1; library >= 0; --library)
        for (const QFileInfo& file : QDir(':' + mountPoint(library) + "/windows").entryInfoList())
            if (file.completeBaseName().compare(window, Qt::CaseInsensitive) == 0)
                return file.filePath();
    return {};
}

QString Library::descriptionPath(const QString& window) const
{
    QString path = findDescription(window);
    if (path.isEmpty())
        throw Failure{eCodeRV::FenetreInconnue, QString("La fenêtre %1 n'existe pas.").arg(window)};
    return path;
}

bool Library::has(const QString& window) const
{
    return !findDescription(window).isEmpty();
}

LoadedWidgets Library::load(const QString& window)
{
    if (!m_loader)
    {
        // A new loader loads every Designer plug-in that it can find, which is slow; no window uses one.
        const QStringList pluginFolders = QCoreApplication::libraryPaths();
        // The library paths belong to the whole application, so they are put back as soon as the
        // loader exists.
        QCoreApplication::setLibraryPaths({});
        m_loader = std::make_unique<Loader>();
        QCoreApplication::setLibraryPaths(pluginFolders);
        m_loader->setTranslationEnabled(false);
    }

    QFile description(descriptionPath(window));
    QWidget* root = m_loader->load(&description);
    // Taken before the check on root, so that a failed load leaves nothing in the list for the
    // next one.
    QWidgetList widgets = std::exchange(m_loader->created, {});
    if (!root)
        throw Failure{eCodeRV::FenetreInconnue,
                      QString("La fenêtre %1 est illisible : %2").arg(window, m_loader->errorString())};

    // Waits for the complete tree, because isTabPage looks at the parents.
    for (QWidget* widget : widgets)
        dress(*widget);
    widgets.removeOne(root);
    return {root, widgets};
}

}  // namespace host::engine
