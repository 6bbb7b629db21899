/*
 * Declares the windows through which the project code, by way of Presenter, asks the user
 * something; the about box stands outside that interface.
 */
#pragma once

#include "host/project/application.h"

class QWidget;

namespace host
{

// The host's own small windows.
class Dialogs final : public Presenter
{
public:
    explicit Dialogs(QWidget& parent) : m_parent(parent) {}

    eChoixRecuperation chooseRecovery(TextView name, const stVersionProposee& recovered,
                                      const stVersionProposee& saved) override;
    std::unique_ptr<IJauge> createGauge(TextView title, int maximum) override;
    bool showHelp(TextView key) override;
    void showAbout();

private:
    // Not owned: the widget must outlive this object.
    QWidget& m_parent;
};

}  // namespace host
