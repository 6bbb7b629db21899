// The files of the open queries, watched: another program that saves one, or changes who may write it, is followed
// as soon as the window is idle.

#include "host/app/window/main_window.h"
#include "host/project/module_commands.h"
#include "platform/docview/application.h"
#include "platform/docview/document.h"
#include "platform/gui/qt/bridge.h"

#include <QFileInfo>

namespace host
{
namespace
{

// A holder that ends without closing its query, killed or cut off, changes nothing that a watcher sees.
constexpr int holderCheckMilliseconds = 2000;

}  // namespace

void MainWindow::watchQueryFiles()
{
    connect(&m_fileWatcher, &QFileSystemWatcher::fileChanged, this,
            [this]
            {
                m_filesChanged = true;
                refreshSoon();
            });
    // So each query only viewed asks now and then whether its file is free; one that is written returns at once.
    connect(&m_holderTimer, &QTimer::timeout, this,
            [this]
            {
                if (m_ended || isBusy())
                    return;
                const docview::Application::DeletionGuard guard;
                for (docview::Document* document : docview::Application::instance().documents())
                    document->OnCmdMsg({commands::ReloadIfChanged});
            });
    m_holderTimer.start(holderCheckMilliseconds);
}

// A file replaced by a save elsewhere is no longer watched: each file of an open query is watched again.
void MainWindow::followQueryFiles()
{
    std::map<QString, QFile::Permissions> watched;
    for (const docview::Document* document : docview::Application::instance().documents())
    {
        const QString path = gui::toQt(document->pathName());
        if (path.isEmpty() || !QFileInfo::exists(path))
            continue;
        const auto known = m_filePermissions.find(path);
        watched[path] = known != m_filePermissions.end() ? known->second : QFileInfo(path).permissions();
    }
    const QStringList former = m_fileWatcher.files();
    for (const QString& path : former)
    {
        if (!watched.contains(path))
            m_fileWatcher.removePath(path);
    }
    for (const auto& [path, permissions] : watched)
    {
        if (!former.contains(path))
            m_fileWatcher.addPath(path);
    }
    m_filePermissions = std::move(watched);
}

// Each query takes up what changed on disk: a new save when it only views the file, new rights whatever it does. New
// rights do not reach a query with changes that are not saved, which their reload would drop.
void MainWindow::followChangedFiles()
{
    if (!std::exchange(m_filesChanged, false))
        return;
    const docview::Application::DeletionGuard guard;
    for (docview::Document* document : docview::Application::instance().documents())
    {
        const QString path = gui::toQt(document->pathName());
        const auto known = m_filePermissions.find(path);
        const QFile::Permissions now = QFileInfo(path).permissions();
        if (known != m_filePermissions.end() && known->second != now && !document->IsModified())
        {
            known->second = now;
            document->OnCmdMsg({commands::RightsChanged});
        }
        else
            document->OnCmdMsg({commands::ReloadIfChanged});
    }
}

}  // namespace host
