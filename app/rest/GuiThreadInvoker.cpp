/*
 * Passes work to the context's thread and checks for shut-down twice, when posting and again just
 * before running. Queued closures hold the shared gate instead of the invoker, so they can still
 * check it after the invoker is destroyed.
 */
#include "rest/GuiThreadInvoker.h"

#include <lol/lol.h>

#include <QMetaObject>
#include <QObject>
#include <QThread>

namespace client {

GuiThreadInvoker::GuiThreadInvoker(ContextProvider context, std::chrono::milliseconds timeout)
    : m_context(std::move(context)), m_timeout(timeout), m_gate(std::make_shared<Gate>())
{
}

GuiThreadInvoker::~GuiThreadInvoker() { shutDown(); }

void GuiThreadInvoker::shutDown()
{
    std::lock_guard<std::mutex> lock(m_gate->mutex);
    // Set under the mutex so that a waiter in call() cannot miss the wake-up between testing its
    // condition and going to sleep.
    m_gate->shuttingDown = true;
    m_gate->changed.notify_all();
}

bool GuiThreadInvoker::post(std::function<void()> work)
{
    {
        std::lock_guard<std::mutex> lock(m_gate->mutex);
        if (m_gate->shuttingDown)
            return false;
    }
    QObject* context = m_context ? m_context() : nullptr;
    if (!context)
        return false;
    auto gate = m_gate;
    auto guarded = [gate, work = std::move(work)] {
        {
            std::lock_guard<std::mutex> lock(gate->mutex);
            if (gate->shuttingDown)
                return; // the owner is gone or going: its work must not run any more
        }
        // Runs after the lock is released: the closure from call() locks the same mutex to store
        // its result and would deadlock otherwise.
        work();
    };
    if (QThread::currentThread() == context->thread()) {
        guarded(); // waiting for our own thread would only time out
        return true;
    }
    return QMetaObject::invokeMethod(context, std::move(guarded), Qt::QueuedConnection);
}

void GuiThreadInvoker::reportTimeout() const
{
    LOL_WARNING << "[GuiThreadInvoker::call] The GUI thread did not answer within " << m_timeout.count()
                << " ms; the request gets its time-out answer.";
}

} // namespace client
