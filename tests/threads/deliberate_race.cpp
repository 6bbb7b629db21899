// Built only under ThreadSanitizer, to show that it sees the runner's worker thread through the suppressions: the
// race below is there on purpose, and the test passes when the checker reports it.

#include "host/runner/worker.h"

#include <atomic>
#include <cstdio>
#include <thread>

int main()
{
    int shared = 0;
    std::atomic<bool> written = false;
    {
        host::Worker worker;
        worker.start(
            [&]
            {
                ++shared;
                written.store(true, std::memory_order_relaxed);
            });
        // A relaxed load orders nothing: the job's write and this one stay unordered, however they fall in time.
        while (!written.load(std::memory_order_relaxed))
            std::this_thread::yield();
        ++shared;
        worker.waitForDone();
    }
    std::printf("%d\n", shared);
    return 0;
}
