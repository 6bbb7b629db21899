/*
 * Turns a path given by the user into a project file and its database, and makes the project file
 * when there is none yet. A path with the project extension is read for its database entry, while
 * another regular file is taken as a database and its project's place is derived from its name.
 * Lookup and creation are separate steps: locateProject reports what it found, and createProject
 * acts on a location that has no error. Failures come back as text ready to show.
 */
#include "host/project/project_file.h"

#include "host/project/ini_file.h"
#include "platform/os/file.h"
#include "platform/os/path.h"

namespace host
{

namespace
{

ProjectLocation failure(TextView pattern, TextView path, TextView other = {})
{
    return {.error = os::formatMessage(pattern, path, other)};
}

ProjectLocation readProjectFile(const Text& path)
{
    if (!os::isFile(path))
        return failure(u"Le projet %1 ne peut pas être lu : ce nom est celui d'un dossier, d'un tube, ou d'un lien qui "
                       u"ne mène à aucun fichier.",
                       path);
    // A missing key and an empty value are handled alike.
    const Text entry = IniFile(path).value(databaseKey).value_or(Text());
    if (entry.empty())
        return failure(u"Le fichier %1 n'est pas un projet : il ne nomme aucune base de données.", path);

    // A relative entry starts from the project file's folder, not from the current directory:
    // base=../ventes.db in /data/ventes-requetes/ventes.tqp gives /data/ventes.db.
    const Text database = os::canonicalPath(os::isAbsolute(entry) ? entry : os::joinPath(os::directoryOf(path), entry));
    if (!os::isFile(database))
        return failure(os::exists(database) ? u"La base de données %1 du projet %2 n'est pas un fichier ordinaire."
                                            : u"La base de données %1 du projet %2 est introuvable.",
                       database, path);
    return {path, database, true};
}

ProjectLocation locateProjectOfDatabase(const Text& database)
{
    const Text name = os::stemOf(database);
    const Text folder = os::joinPath(os::directoryOf(database), name + u"-requetes");
    const Text file = os::canonicalPath(os::joinPath(folder, name + Text(projectExtension)));
    // Nothing bears that name yet, so createProject can take it. A folder of that name counts as
    // taken and falls through to readProjectFile, which reports it.
    if (!os::isTaken(file))
        return {file, os::canonicalPath(database), false};

    // A project file that lost its content is not made again over the names and uses it may still hold.
    if (os::isFile(file) && IniFile(file).value(databaseKey).value_or(Text()).empty())
        return {.error = os::formatMessage(u"Le fichier %1 ne nomme plus la base de données %2. Rendez-lui, dans sa "
                                           u"section [Projet], la ligne « base=%3 », ou retirez-le : un nouveau "
                                           u"projet sera fait.",
                                           file, database, os::relativePath(os::canonicalPath(database), folder))};

    // ventes.db and ventes.sqlite would share a folder: never run the queries of one on the other.
    const ProjectLocation found = readProjectFile(file);
    // The error is tested first, since a failed reading leaves no database to compare. The paths
    // may be spelled differently: one is canonical, the other only absolute.
    if (found.error.empty() && !os::samePath(found.database, database))
        return failure(u"Le projet %1 est celui d'une autre base de données, %2.", file, found.database);
    return found;
}

}  // namespace

ProjectLocation locateProject(TextView path)
{
    if (!os::exists(path))
        return failure(u"Le fichier %1 est introuvable.", path);
    if (!os::isFile(path))
        return failure(u"%1 n'est ni un projet ni une base de données.", path);
    if (os::equal(os::extensionOf(path), projectExtension, os::Ignore::Case))
        return readProjectFile(os::canonicalPath(path));
    return locateProjectOfDatabase(os::absolutePath(path));
}

// A project that cannot be made leaves no folder of its own behind, which would later look like one.
Text createProject(const ProjectLocation& location)
{
    // Whether the folder was there has to be known before createDirectories runs, as the cleanup
    // below depends on it.
    const Text folder = os::directoryOf(location.projectFile);
    const bool folderExisted = os::isDirectory(folder);
    if (const os::Error error = os::createDirectories(folder))
        return os::formatMessage(u"Impossible de créer le dossier %1 du projet : %2", folder,
                                 os::errorText(error.value()));
    IniFile project(location.projectFile);
    // Stored relative to the folder, in the form that readProjectFile resolves.
    if (project.set(databaseKey, os::relativePath(location.database, folder)))
        return {};
    // Only a folder made by this call, and still empty, is removed.
    if (!folderExisted && os::listDirectory(folder).empty())
        os::removeTree(folder);
    return os::formatMessage(u"Impossible de créer le projet %1 : %2", location.projectFile,
                             os::errorText(project.lastError().value()));
}

}  // namespace host
