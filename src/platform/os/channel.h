#pragma once

#include "platform/os/file.h"

namespace os
{

// A stream from a child process to the one that started it, that no other process can open or write: it has no
// name, and a socket cannot be reached through /proc as a pipe or a file can.
class Channel
{
public:
    Channel() = default;
    Channel(Channel&& other) noexcept;
    Channel& operator=(Channel&& other) noexcept;
    ~Channel();

    // Both ends; the child's goes to Process::start, and is let go of once the child has it.
    Error open();
    int childEnd() const { return m_childEnd; }
    void releaseChildEnd();

    // Everything the child writes, up to the moment it closes its end or ends.
    Error readToEnd(Bytes& bytes);

    // On the child's side: the end it inherited. Refused unless it is a stream socket.
    Error adopt(int descriptor);
    Error write(ByteView bytes);
    void close();

private:
    int m_descriptor = -1;
    int m_childEnd = -1;
};

}  // namespace os
