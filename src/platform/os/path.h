#pragma once

#include "platform/os/text.h"

// Paths use '/' and keep their case. The examples are for "/a/b/c.tqr".
namespace os
{

constexpr char16_t pathSeparator = u'/';

Text directoryOf(TextView path);  // "/a/b"; "/" for "/a"; empty for a bare name
Text fileNameOf(TextView path);   // "c.tqr"
Text stemOf(TextView path);       // "c"
Text extensionOf(TextView path);  // ".tqr"; empty when there is none

// The extension may come with or without its dot; an empty one removes the extension.
Text withExtension(TextView path, TextView extension);

// An empty directory gives the name alone.
Text joinPath(TextView directory, TextView name);

bool isAbsolute(TextView path);

// From the current directory, without "." and ".." steps or a trailing '/'. The file need not exist.
Text absolutePath(TextView path);

// The same with symbolic links followed, as far as the path exists, and as long as they lead to names that are UTF-8:
// a link into a folder whose name is not stays as it is written.
Text canonicalPath(TextView path);

// Whether both lead to the same place. An empty path is the same only as another empty path.
bool samePath(TextView a, TextView b);

// The way from the folder to the path, both absolute: "../b/c.tqr" from "/a/z".
Text relativePath(TextView path, TextView directory);

Text currentDirectory();

// False when the current directory's name is not UTF-8: no text names it, and the paths made from it with a character
// put in place of its bad bytes would lead elsewhere.
bool currentDirectoryHasTextName();

}  // namespace os
