#pragma once

#include "contract/projet/graphe_analyse.h"
#include "contract/ref.h"

#include <QObject>
#include <QThreadPool>

#include <functional>

namespace host
{

class Schema;

// Draws the graphs of schemas on a thread of its own, one at a time, and hands each to its caller on the thread
// that owns the worker. What is not handed yet when the worker goes is dropped.
class GraphWorker final : private QObject
{
public:
    using Ready = std::function<void(PGrapheAnalyse)>;

    GraphWorker();
    GraphWorker(const GraphWorker&) = delete;
    GraphWorker& operator=(const GraphWorker&) = delete;
    ~GraphWorker() override;

    // Without a schema, the answer is null; it still comes later.
    void request(TRef<Schema> schema, std::vector<Text> focus, Ready ready);
    // Returns once every graph asked for so far is drawn. Their answers then wait in the event queue.
    void waitForDone();
    // What a window waits for, before it is whole: the graphs asked for that are not handed over yet.
    std::size_t requested() const { return m_requested; }
    std::size_t handed() const { return m_handed; }

private:
    QThreadPool m_thread;
    std::size_t m_requested = 0;
    std::size_t m_handed = 0;
};

}  // namespace host
