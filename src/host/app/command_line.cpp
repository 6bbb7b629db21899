/*
 * Turns the program's arguments into a CommandLine: it first refuses any that are not UTF-8, then
 * reads options and names from left to right, then checks that they go together. An error met
 * while reading ends it at once, and a later one is put beside the values already read, so a
 * caller tests the error field before the rest.
 */
#include "host/app/command_line.h"

#include "platform/os/path.h"

#include <cstdio>
#include <vector>

namespace host
{

namespace
{

Text checkCombination(const CommandLine& line, std::size_t nameCount)
{
    // Without a script there may be a project and a query; with one, only a project. So "a.tqp q"
    // passes, and "a.tqp q --script f" has one name too many.
    if (nameCount > (line.script.empty() ? 2 : 1))
        return u"Trop d'arguments.";
    if (line.json && line.script.empty())
        return u"L'option --json ne sert qu'avec --script.";
    if (!line.script.empty() && line.project.empty())
        return u"Un script s'exécute sur un projet ou une base de données : nommez-en un.";
    return {};
}

}  // namespace

CommandLine parseCommandLine(std::span<const char* const> arguments)
{
    CommandLine line;
    std::vector<Text> names;
    bool optionsEnded = false;
    // Read with a character in place of its bad bytes, a path would lead to another file.
    for (const char* argument : arguments)
    {
        if (!os::isValidUtf8(argument))
            return {.error = os::formatMessage(u"L'argument %1 n'est pas écrit en UTF-8 : il désignerait un autre "
                                               u"fichier que le vôtre.",
                                               os::fromUtf8(argument))};
    }
    for (std::size_t index = 0; index < arguments.size(); ++index)
    {
        const Text argument = os::fromUtf8(arguments[index]);
        // A query may be named "-rf": after "--" every argument is a name.
        if (optionsEnded)
            names.push_back(argument);
        else if (argument == u"--")
            optionsEnded = true;
        else if (argument == u"--help" || argument == u"-h")
            line.help = true;
        else if (argument == u"--version")
            line.version = true;
        else if (argument == u"--json")
            line.json = true;
        else if (argument == u"--script")
        {
            // The index moves to the file before the bound is tested, and the bound is tested
            // before the argument is read. The file is taken whatever its first character, so "-"
            // is not refused as an unknown option. An empty one is refused because an empty script
            // field means that there is no script.
            if (++index == arguments.size() || !line.script.empty() || *arguments[index] == '\0')
                return {.error = u"L'option --script attend un fichier, et un seul."};
            line.script = os::fromUtf8(arguments[index]);
        }
        else if (argument.starts_with(u'-'))
            return {.error = u"Option inconnue : " + argument};
        else
            names.push_back(argument);
    }

    line.project = names.empty() ? Text() : names[0];
    line.query = names.size() < 2 ? Text() : names[1];
    line.error = checkCombination(line, names.size());
    // Only a relative project path depends on the current directory. An error already found is
    // kept rather than replaced.
    if (line.error.empty() && !line.project.empty() && !os::isAbsolute(line.project) &&
        !os::currentDirectoryHasTextName())
        line.error = u"Le nom du dossier courant n'est pas écrit en UTF-8 : donnez le chemin complet du projet.";
    return line;
}

TextView usage()
{
    return u"Usage : tqreq [--] [PROJET.tqp | BASE] [REQUÊTE]\n"
           u"        tqreq PROJET.tqp|BASE --script FICHIER|- [--json]\n"
           u"        tqreq --help | --version";
}

void complain(TextView message)
{
    // The message is an argument and not the format, so a percent sign in it is printed as it is.
    std::fprintf(stderr, "%s\n", os::toUtf8(message).c_str());
}

}  // namespace host
