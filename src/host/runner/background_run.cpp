/*
 * Runs a query as a chain of steps on a worker thread. Each step ends in a report on the owner's
 * thread, which updates the state and the time, then calls onStep. In MoreRows or NeedsAgreement
 * the run rests until fetchMore, modify or stop starts the next step. The state and the times
 * belong to the owner's thread; m_stopping is atomic because the worker polls it during a step.
 */
#include "host/runner/background_run.h"

namespace host
{

BackgroundRun::BackgroundRun(stDemandeTest request, Text databasePath, std::function<void(Step)> onStep)
    : m_onStep(std::move(onStep))
{
    start([this, request = std::move(request), path = std::move(databasePath)] { return open(request, path); });
}

BackgroundRun::~BackgroundRun()
{
    // Set before waiting, so that a running statement sees it and gives up; otherwise the wait
    // could last as long as the query.
    m_stopping = true;
    m_worker.waitForDone();
}

std::chrono::milliseconds BackgroundRun::time() const
{
    const Clock::duration current = m_state == State::Working ? Clock::now() - m_stepStart : Clock::duration();
    return std::chrono::duration_cast<std::chrono::milliseconds>(m_time + current);
}

void BackgroundRun::fetchMore()
{
    if (m_state == State::MoreRows)
        start([this] { return readRows(); });
}

void BackgroundRun::modify()
{
    if (m_state == State::NeedsAgreement)
        start([this] { return applyModification(); });
}

void BackgroundRun::stop()
{
    m_stopping = true;
    // During a step the flag is enough. Between steps nothing polls it, so an empty step is sent
    // to the worker, which then releases the execution on its own thread.
    if (m_state == State::MoreRows || m_state == State::NeedsAgreement)
        start([] { return Step{State::Stopped}; });
}

void BackgroundRun::start(std::function<Step()> work)
{
    m_state = State::Working;
    m_stepStart = Clock::now();
    const auto report = [this](Step& step)
    {
        m_time += Clock::now() - m_stepStart;
        // Must come before the call to stop, which looks at the state. A step that ended in
        // MoreRows is still delivered below, and a Stopped step follows it.
        m_state = step.state;
        // The step may have ended just before the user asked.
        if (m_stopping)
            stop();
        m_onStep(std::move(step));
    };
    m_worker.start(
        [this, report, work = std::move(work)]
        {
            Step step;
            try
            {
                step = work();
            }
            catch (const DatabaseError& error)
            {
                step = {.state = error.interrupted ? State::Stopped : State::Failed, .error = error.message};
            }
            // Only these two states need the connection again. In all others it is closed before
            // the report, so the owner hears of the end once the database is free.
            if (step.state != State::MoreRows && step.state != State::NeedsAgreement)
                m_execution.reset();
            // Posted to the owner's event loop; Qt drops the call if this object is destroyed
            // first.
            QMetaObject::invokeMethod(this, [report, step = std::move(step)]() mutable { report(step); });
        });
}

BackgroundRun::Step BackgroundRun::open(const stDemandeTest& request, const Text& databasePath)
{
    m_execution.emplace(request, databasePath, [this] { return m_stopping.load(); });
    // The user agrees here, and only here, to the very statement that this program read from its sealed request.
    if (!m_execution->modifies())
        return readRows();
    // What it would change is tried first, and undone: a statement that would fail is not put to the user.
    return {.state = State::NeedsAgreement, .changed = m_execution->countChanges(), .statement = request.sSQL};
}

namespace
{

// Text counts two bytes a UTF-16 unit, so "Nom" is 6; numbers and nulls count nothing.
std::size_t bytesOf(const Row& row)
{
    std::size_t bytes = 0;
    for (const Cell& cell : row)
    {
        if (const auto* text = std::get_if<Text>(&cell))
            bytes += text->size() * sizeof(char16_t);
        else if (const auto* blob = std::get_if<Bytes>(&cell))
            bytes += blob->size();
    }
    return bytes;
}

}  // namespace

// A slow query shows its rows as they come.
BackgroundRun::Step BackgroundRun::readRows()
{
    constexpr std::chrono::milliseconds longestWait(200);
    const Clock::time_point deadline = Clock::now() + longestWait;

    Step step{State::MoreRows, m_execution->columns()};
    // The limits are tested before a row is read, so a single row larger than bytesPerStep still
    // passes and ends the step. A result of exactly 256 rows ends in MoreRows, and the next step
    // finds no row and answers AllRows.
    while (step.state == State::MoreRows && step.rows.size() < rowsPerStep && step.bytes < bytesPerStep &&
           Clock::now() < deadline)
    {
        if (std::optional<Row> row = m_execution->nextRow())
        {
            step.bytes += bytesOf(*row);
            step.rows.push_back(std::move(*row));
        }
        else
            step.state = State::AllRows;
    }
    step.replacedText = m_execution->replacedText();
    return step;
}

BackgroundRun::Step BackgroundRun::applyModification()
{
    return {.state = State::Modified, .changed = m_execution->modify()};
}

}  // namespace host
