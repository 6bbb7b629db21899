#pragma once

#include "host/app/script/host_commands.h"
#include "host/app/script/script_source.h"
#include "host/project/application.h"
#include "platform/gui/message_box.h"

namespace host
{

// Plays a script, standing in for the user all along: see docs/scripts.md.
class ScriptRunner final : private IAutomate, private WindowDriver
{
public:
    ScriptRunner(Application& application, Module& module, ScriptSource& source, bool json);
    ~ScriptRunner() override;

    // False when a command failed.
    bool run();

private:
    Answer execute(ParsedLine& line);
    Answer explain(Answer answer, bool isVague) const;
    void printReports();
    gui::Answer answerBox(const gui::Message& message);

    int repond(TextView question, int defaultButton) override;
    void signaleErreur(TextView message) override;

    bool hasWindowSteps() override;
    Text takeWindowStep() override;
    void failWindowStep(TextView reason) override { m_reports.back().answer = Answer::failure(Text(reason)); }
    bool hasFailedWindowStep() const { return m_reports.size() > 1 && !m_reports.back().answer.ok; }

    Application& m_application;
    ScriptSource& m_source;
    bool m_json;
    std::unique_ptr<IPiloteEditeur> m_pilot;
    HostCommands m_hostCommands;
    gui::MessageBoxReplacement m_messageBoxes;

    std::vector<Report> m_reports;  // of the line being run, then of the lines that drove its windows
    std::optional<Text> m_errorShown;
    bool m_failed = false;
};

}  // namespace host
