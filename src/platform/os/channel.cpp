/*
 * Carries bytes one way over a pair of connected Unix stream sockets. The starting process opens
 * the pair, passes one end to the child and reads until the stream ends; the child adopts the
 * descriptor it inherited and writes to it. A channel owns up to two descriptors, with -1 for
 * none, and closes what it holds before it takes others.
 */
#include "platform/os/channel.h"

#include "platform/os/native.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <utility>

namespace os
{

Channel::Channel(Channel&& other) noexcept
{
    *this = std::move(other);
}

Channel& Channel::operator=(Channel&& other) noexcept
{
    if (this != &other)
    {
        close();
        m_descriptor = std::exchange(other.m_descriptor, -1);
        m_childEnd = std::exchange(other.m_childEnd, -1);
    }
    return *this;
}

Channel::~Channel()
{
    close();
}

Error Channel::open()
{
    close();
    std::array<int, 2> ends{};
    // Both ends close on exec, so a program started meanwhile gets no copy of them; a stray copy
    // of the child's end would keep readToEnd waiting.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends.data()) != 0)
        return lastError();
    m_descriptor = ends[0];
    m_childEnd = ends[1];
    // The child only writes: what this end would send is refused at once.
    return resultOf(shutdown(m_descriptor, SHUT_WR));
}

void Channel::releaseChildEnd()
{
    if (m_childEnd >= 0)
        ::close(m_childEnd);
    m_childEnd = -1;
}

Error Channel::readToEnd(Bytes& bytes)
{
    releaseChildEnd();                            // else the end would never come
    constexpr std::size_t pieceSize = 64 * 1024;  // a socket buffer's worth a read
    std::array<std::uint8_t, pieceSize> piece{};
    for (;;)
    {
        const ssize_t count = recv(m_descriptor, piece.data(), piece.size(), 0);
        if (count == 0)
            return {};
        // An interrupted read passes both tests and is tried again. What arrived before another
        // error stays in the caller's bytes.
        if (count < 0 && errno != EINTR)
            return lastError();
        if (count > 0)
            bytes.insert(bytes.end(), piece.begin(), piece.begin() + count);
    }
}

Error Channel::adopt(int descriptor)
{
    // Comes before the checks, so a refusal leaves the channel empty. The refused descriptor stays
    // the caller's to close; an accepted one is closed here.
    close();
    struct stat info;
    int type = 0;
    socklen_t size = sizeof type;
    if (fstat(descriptor, &info) != 0 || !S_ISSOCK(info.st_mode) ||
        getsockopt(descriptor, SOL_SOCKET, SO_TYPE, &type, &size) != 0 || type != SOCK_STREAM)
        return errorOf(EBADF);
    m_descriptor = descriptor;
    return {};
}

Error Channel::write(ByteView bytes)
{
    for (std::size_t written = 0; written < bytes.size();)
    {
        // With MSG_NOSIGNAL a reader that has gone gives EPIPE, where SIGPIPE would by default end
        // the process.
        const ssize_t count = send(m_descriptor, bytes.data() + written, bytes.size() - written, MSG_NOSIGNAL);
        if (count < 0 && errno != EINTR)
            return lastError();
        // A send may take only a part: if 60 of 100 bytes go, the next turn offers the other 40.
        written += count < 0 ? 0 : static_cast<std::size_t>(count);
    }
    return {};
}

void Channel::close()
{
    releaseChildEnd();
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = -1;
}

}  // namespace os
