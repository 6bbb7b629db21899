#pragma once

#include "contract/hote/pilotage.h"

#include <functional>
#include <vector>

namespace host
{

class ScriptCommand;

// What a script has to say to the windows that its commands open.
class WindowDriver
{
public:
    virtual ~WindowDriver() = default;

    virtual bool hasWindowSteps() = 0;
    // Takes one step. The event to fire, or an empty text when the step is done by itself.
    virtual Text takeWindowStep() = 0;
    // The window knows no such event as the last one.
    virtual void failWindowStep(TextView reason) = 0;
};

// Collects what the editor's pilot reports during one command.
class MessageLog final : public IJournalMessages
{
public:
    struct Outcome
    {
        bool ok = false;
        Text text;             // the answer, or the reason of the failure
        bool isVague = false;  // the reason only says that it failed
    };

    // Runs a command, and makes one answer of all that was reported meanwhile.
    Outcome run(IPiloteEditeur& pilot, ScriptCommand& command);
    // The same for any other call into the module. A failure of which nothing was reported has no text.
    Outcome watch(const std::function<bool()>& call);

    // Borrowed; null for none.
    void setWindowDriver(WindowDriver* driver) { m_driver = driver; }

    void ecritErreur(TextView text) override { m_errors.emplace_back(text); }
    void ecritEchec(TextView text) override { m_failures.emplace_back(text); }
    void ecritInformation(TextView text) override
    {
        m_information += (m_information.empty() ? u"" : u"\n") + Text(text);
    }
    void ecritTrace(TextView text) override;

    bool piloteFenetre() override;
    std::optional<Text> prochainEvenement() override;
    void evenementInconnu(TextView event) override;
    void finFenetre() override;

private:
    std::vector<Text> m_errors;
    std::vector<Text> m_failures;
    Text m_information;
    WindowDriver* m_driver = nullptr;
    bool m_validationTried = false;
    bool m_validationRefused = false;
};

}  // namespace host
