// Built only under ThreadSanitizer, to show that it sees the runner's worker thread through the suppressions: the
// race below is there on purpose, and the test passes when the checker reports it.

#include "host/runner/worker.h"

#include <cstdio>

int main()
{
    int shared = 0;
    {
        host::Worker worker;
        worker.start([&] { ++shared; });
        ++shared;  // neither locked nor waited for
        worker.waitForDone();
    }
    std::printf("%d\n", shared);
    return 0;
}
