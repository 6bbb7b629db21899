#pragma once

#include "contract/hote/pilotage.h"

#include <functional>
#include <variant>
#include <vector>

namespace host
{

// One line of a script: NAME("text", 12), and what the editor answers to it.
class ScriptCommand final : public ICommandePilotage
{
public:
    using Argument = std::variant<Text, int>;
    using Runner = std::function<bool(ScriptCommand&)>;

    ScriptCommand(Text name, std::vector<Argument> arguments);

    // Who runs the commands that this one spells in its arguments.
    void setRunner(Runner runner) { m_runner = std::move(runner); }
    const std::vector<Argument>& arguments() const { return m_arguments; }
    const std::optional<Text>& answer() const { return m_answer; }

    Text nom() const override { return m_name; }
    Text description() const override;

    int nombreArguments() const override { return static_cast<int>(m_arguments.size()); }
    bool estTexte(int index) const override;
    Text texte(int index) const override;
    int entier(int index) const override;

    void setReponse(TextView answer) override { m_answer = answer; }
    void setErreur(TextView error) override { m_error = error; }
    bool aErreur() const override { return m_error.has_value(); }
    Text erreur() const override { return m_error.value_or(Text()); }

    bool executeSousCommande(int firstArgument) override;

private:
    const Argument* argument(int index) const;

    Text m_name;
    std::vector<Argument> m_arguments;
    Runner m_runner;
    std::optional<Text> m_answer;
    std::optional<Text> m_error;
};

// A blank line or a comment has neither a command nor an error.
struct ParsedLine
{
    std::optional<ScriptCommand> command = {};
    Text error = {};
};

ParsedLine parseScriptLine(std::string_view utf8);

// The text as a JSON string, with its quotes.
Text quoted(TextView text);

}  // namespace host
