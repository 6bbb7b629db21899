/*
 * Turns SIGINT and SIGTERM into a flag that a script looks at between its steps, and passes the
 * signal on to child processes.
 */
#include "host/app/script/interruption.h"

#include "platform/os/process.h"

#include <csignal>

namespace host::interruption
{
namespace
{

volatile std::sig_atomic_t stopAsked = 0;

void stop(int signal)
{
    stopAsked = 1;
    os::stopChildren(signal);
}

}  // namespace

void watch()
{
    struct sigaction action = {};
    action.sa_handler = stop;
    // Entering the handler restores the signal's default action.
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM})
        sigaction(signal, &action, nullptr);
}

bool asked()
{
    return stopAsked != 0;
}

TextView reason()
{
    return u"Le script a été interrompu : les commandes suivantes n'ont pas été exécutées, et ce qui n'était pas "
           u"enregistré est abandonné.";
}

}  // namespace host::interruption
