#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace host
{

// A thread of ours that runs the jobs it is given one at a time, in order. Being ours, and not the toolkit's, what
// runs on it is seen by the thread checker like the rest of our code.
class Worker
{
public:
    Worker();
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void start(std::function<void()> job);
    // Until every job given so far has ended.
    void waitForDone();

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::function<void()>> m_jobs;
    bool m_busy = false;
    bool m_closing = false;
    std::thread m_thread;  // last: it starts once the rest is there
};

}  // namespace host
