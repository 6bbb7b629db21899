/*
 * Draws each graph on a pool thread, then posts the result back to the worker's own thread, where
 * the caller's function runs.
 */
#include "host/project/graph/graph_worker.h"

#include "host/catalog/schema.h"
#include "host/project/graph/schema_graph.h"

namespace host
{

GraphWorker::GraphWorker()
{
    m_thread.setMaxThreadCount(1);
}

GraphWorker::~GraphWorker()
{
    // Requests not started are dropped first; the one being drawn must then finish, because its
    // task still uses this object.
    m_thread.clear();
    m_thread.waitForDone();
}

void GraphWorker::request(TRef<Schema> schema, std::vector<Text> focus, Ready ready)
{
    ++m_requested;
    m_thread.start(
        [this, schema = std::move(schema), focus = std::move(focus), ready = std::move(ready)]() mutable
        {
            PGrapheAnalyse graph = schema ? drawSchemaGraph(*schema, focus) : nullptr;
            QMetaObject::invokeMethod(
                this,
                [this, ready = std::move(ready), graph = std::move(graph)]
                {
                    // Counted before the call, so ready already sees its own graph in handed().
                    ++m_handed;
                    ready(graph);
                },
                Qt::QueuedConnection);
        });
}

void GraphWorker::waitForDone()
{
    m_thread.waitForDone();
}

}  // namespace host
