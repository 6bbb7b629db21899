#pragma once

#include <QWidget>

#include <functional>

class IProjet;
class QLabel;
class QPushButton;

namespace host
{

// What the window shows while no query is open.
class WelcomePage final : public QWidget
{
public:
    explicit WelcomePage(const std::function<void(int command)>& run);

    // Null for none.
    void showProject(const IProjet* project);

private:
    QLabel* m_title;
    QLabel* m_hint;
    QPushButton* m_newQuery;
    QPushButton* m_open;
};

}  // namespace host
