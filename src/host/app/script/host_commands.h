#pragma once

#include "host/app/script/report.h"
#include "host/project/piloting/script_command.h"

#include <memory>

namespace host
{

class Application;
class MainWindow;
class Module;

// The commands of a script whose names start with "Hote.".
class HostCommands
{
public:
    HostCommands(Application& application, Module& module, IPiloteEditeur& pilot);
    ~HostCommands();

    static bool isOwn(const ScriptCommand& command);
    Answer run(const ScriptCommand& command);

    // Those that speak to the window that the previous command has opened.
    struct WindowStep
    {
        Answer answer = {};
        Text event = {};  // to fire in the window
    };
    static bool isWindowStep(const ScriptCommand& command);
    WindowStep runWindowStep(const ScriptCommand& command);

private:
    struct Definition;
    static const Definition* find(const ScriptCommand& command);

    Answer importSql(const ScriptCommand& command);
    Answer sql(const ScriptCommand& command);
    Answer listCommands(const ScriptCommand& command);
    Answer activate(const ScriptCommand& command);
    Answer writeControl(const ScriptCommand& command);
    Answer fireEvent(const ScriptCommand& command);
    Answer rows(const ScriptCommand& command);
    Answer synchronise(const ScriptCommand& command);
    Answer menuCommand(const ScriptCommand& command);
    Answer capture(const ScriptCommand& command);

    Application& m_application;
    Module& m_module;
    IPiloteEditeur& m_pilot;
    std::unique_ptr<MainWindow> m_window;  // made for the first picture of it
    std::optional<Text> m_pendingEvent;    // set only during a window step
};

}  // namespace host
