/*
 * Takes paths apart and joins them as text, and leaves normalising and the following of links to
 * std::filesystem, which works on UTF-8 bytes. Splitting looks only at the characters; making a
 * path absolute or canonical may also ask for the current directory.
 */
#include "platform/os/path.h"

#include "platform/os/native.h"

#include <filesystem>

namespace os
{
namespace
{

Text textOf(const std::filesystem::path& path)
{
    Text text = fromUtf8(path.native());
    // Normalising keeps a trailing separator, so "/a/b/" loses it here; the size check spares the
    // root "/".
    if (text.size() > 1 && text.back() == pathSeparator)
        text.pop_back();
    return text;
}

}  // namespace

Text directoryOf(TextView path)
{
    const std::size_t separator = path.rfind(pathSeparator);
    if (separator == TextView::npos)
        return {};
    return Text(path.substr(0, separator == 0 ? 1 : separator));
}

Text fileNameOf(TextView path)
{
    const std::size_t separator = path.rfind(pathSeparator);
    return Text(separator == TextView::npos ? path : path.substr(separator + 1));
}

Text stemOf(TextView path)
{
    const Text name = fileNameOf(path);
    // Cut by length from the end: "c.tar.gz" has the extension ".gz" and so the stem "c.tar".
    return name.substr(0, name.size() - extensionOf(name).size());
}

Text extensionOf(TextView path)
{
    const Text name = fileNameOf(path);
    const std::size_t dot = name.rfind(u'.');
    return dot == Text::npos || name == u"." || name == u".." ? Text() : name.substr(dot);
}

Text withExtension(TextView path, TextView extension)
{
    Text result(path.substr(0, path.size() - extensionOf(path).size()));
    if (!extension.empty() && extension.front() != u'.')
        result += u'.';
    return result += extension;
}

Text joinPath(TextView directory, TextView name)
{
    Text result(directory);
    if (!result.empty() && result.back() != pathSeparator)
        result += pathSeparator;
    return result += name;
}

bool isAbsolute(TextView path)
{
    return path.starts_with(pathSeparator);
}

Text absolutePath(TextView path)
{
    const std::string native = toUtf8(isAbsolute(path) ? Text(path) : joinPath(currentDirectory(), path));
    return textOf(std::filesystem::path(native).lexically_normal());
}

Text canonicalPath(TextView path)
{
    Error error;
    const Text absolute = isAbsolute(path) ? Text(path) : joinPath(currentDirectory(), path);
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(nativePath(absolute), error);
    // Whatever cannot be resolved or held as text falls back to the purely lexical form. A path
    // with a NUL reaches weakly_canonical as an empty one.
    return error || canonical.empty() || !isValidUtf8(canonical.native()) ? absolutePath(path) : textOf(canonical);
}

bool samePath(TextView a, TextView b)
{
    // Joined to the current directory, an empty path would become that directory, so it is settled
    // before. Equal texts need no look at the disk.
    if (a.empty() || b.empty() || a == b)
        return a == b;
    return canonicalPath(a) == canonicalPath(b);
}

Text relativePath(TextView path, TextView directory)
{
    return textOf(
        std::filesystem::path(toUtf8(absolutePath(path))).lexically_relative(toUtf8(absolutePath(directory))));
}

Text currentDirectory()
{
    Error error;
    return textOf(std::filesystem::current_path(error));
}

bool currentDirectoryHasTextName()
{
    Error error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    return !error && isValidUtf8(current.native());
}

}  // namespace os
