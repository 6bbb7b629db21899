#pragma once

#include "contract/hote/pilotage.h"

namespace host
{

// Writes down the user's commands as a script that --script can play.
class ScriptRecorder final : public IJournalPilotage
{
public:
    void start();
    // The script recorded.
    Text stop();
    bool isStarted() const { return m_script.has_value(); }

    bool enregistre() const override { return isStarted() && m_eventsUnderWay == 0; }
    void ecritCommande(TextView module, TextView command, TextView arguments) override;
    void etapeNonEnregistree(TextView label) override;

    void fenetreOuverte(gui::WindowHandle) override;
    void fenetreFermee(gui::WindowHandle) override {}
    void debutEvenement(gui::WindowHandle) override { ++m_eventsUnderWay; }
    void finEvenement(gui::WindowHandle) override { --m_eventsUnderWay; }

private:
    std::optional<Text> m_script;
    int m_eventsUnderWay = 0;
};

}  // namespace host
