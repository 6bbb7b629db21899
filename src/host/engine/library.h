#pragma once

#include <QWidget>

#include <memory>

namespace host::engine
{

// The widgets of one description, laid out and not yet driven.
struct LoadedWidgets
{
    QWidget* root;       // the caller's to own
    QWidgetList others;  // in the order of the file
};

// The window libraries that are open: files that hold Qt Designer descriptions under "windows/".
class Library
{
public:
    Library();
    ~Library();

    // A library opened later hides the windows of the same name in those before.
    void open(const QString& path);
    LoadedWidgets load(const QString& window);
    bool has(const QString& window) const;

private:
    class Loader;

    // Empty when no library has it.
    QString findDescription(const QString& window) const;
    QString descriptionPath(const QString& window) const;

    QStringList m_files;
    std::unique_ptr<Loader> m_loader;
};

}  // namespace host::engine
