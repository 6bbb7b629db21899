#pragma once

#include "host/runner/execution.h"
#include "host/runner/worker.h"

#include <QObject>

#include <atomic>
#include <chrono>

namespace host
{

// Drives an Execution on a thread of its own, so that the window answers whatever the query does.
// One step runs at a time. Its outcome is reported on the thread that owns this object.
class BackgroundRun : private QObject
{
public:
    enum class State
    {
        Working,
        NeedsAgreement,  // the statement modifies data, and the user has not agreed yet
        MoreRows,
        AllRows,
        Modified,
        Stopped,
        Failed,
    };

    struct Step
    {
        State state = State::Working;
        std::vector<Text> columns = {};
        std::vector<Row> rows = {};  // the new ones
        std::size_t bytes = 0;       // what their texts and blobs hold
        std::int64_t changed = 0;
        Text error = {};
        Text statement = {};        // what the user is asked to agree to
        bool replacedText = false;  // by this step or an earlier one: see Execution::replacedText
    };

    static constexpr std::size_t rowsPerStep = 256;
    // Rows of large blobs or texts come fewer at a time: a step holds no more than this, past its first row.
    static constexpr std::size_t bytesPerStep = 32 * 1024 * 1024;

    // Starts at once.
    BackgroundRun(stDemandeTest request, Text databasePath, std::function<void(Step)> onStep);
    ~BackgroundRun() override;

    State state() const { return m_state; }
    // Spent working, not waiting for the user.
    std::chrono::milliseconds time() const;

    // Each does nothing unless the state calls for it.
    void fetchMore();
    void modify();
    // In the middle of a step, or between two: the database is let go of.
    void stop();

private:
    using Clock = std::chrono::steady_clock;

    void start(std::function<Step()> work);
    Step open(const stDemandeTest& request, const Text& databasePath);
    Step readRows();
    Step applyModification();

    std::function<void(Step)> m_onStep;
    State m_state = State::Working;
    Clock::time_point m_stepStart;
    Clock::duration m_time{};
    std::atomic<bool> m_stopping = false;
    std::optional<Execution> m_execution;  // the worker's alone
    Worker m_worker;
};

}  // namespace host
