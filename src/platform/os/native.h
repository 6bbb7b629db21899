#pragma once

// Inside platform/os only: the way to and from the C library.

#include "platform/os/file.h"

#include <cerrno>

namespace os
{

inline Error errorOf(int code)
{
    return {code, std::generic_category()};
}

inline Error lastError()
{
    return errorOf(errno);
}

// For the calls that answer -1 on failure.
inline Error resultOf(int answer)
{
    return answer < 0 ? lastError() : Error();
}

// A NUL would silently cut the path short and name another file, so such a path names nothing.
inline std::string nativePath(TextView path)
{
    return path.find(u'\0') == TextView::npos ? toUtf8(path) : std::string();
}

}  // namespace os
