/*
 * Refreshes the list model in up to three steps: a thread lists the rows, rebuild() applies them
 * on the context's thread, and a second thread makes the pictures if any are needed. m_running
 * stays set across all steps.
 */
#include "content_source/picker/ContentSourceListPass.h"

#include <QMetaObject>
#include <QObject>

ContentSourceListPass::ContentSourceListPass(QObject* context, std::shared_ptr<ContentSourceListModel> model)
    : m_context(context)
    , m_model(std::move(model))
{
}

ContentSourceListPass::~ContentSourceListPass()
{
    std::thread last;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Taken out under the mutex but joined without it: a picture thread locks the mutex to
        // clear m_running, so joining under the lock would deadlock.
        last.swap(m_worker);
    }
    if (last.joinable())
        last.join();
}

bool ContentSourceListPass::isRunning() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_running;
}

bool ContentSourceListPass::start(std::function<Rows()> list, Apply apply)
{
    // Never waits: a mutex held elsewhere is answered like a running pass.
    std::unique_lock<std::mutex> lock(m_mutex, std::try_to_lock);
    if (!lock.owns_lock() || m_running)
        return false;
    m_running = true;
    if (m_worker.joinable())
        m_worker.join(); // the last pass's thread has finished its work
    m_worker = std::thread([this, list = std::move(list), apply = std::move(apply)] {
        Rows rows = list();
        // Queued to the context's thread; dropped with the context (whose owner joins this thread
        // before it goes).
        QMetaObject::invokeMethod(
            m_context, [this, rows = std::move(rows), apply] { rebuild(rows, apply); }, Qt::QueuedConnection);
    });
    return true;
}

void ContentSourceListPass::rebuild(const Rows& rows, const Apply& apply)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_worker.joinable())
        m_worker.join(); // the listing thread has queued this call and is ending
    // Runs with m_mutex held, so `apply` must not call back into this pass.
    const Pictures pictures = apply(*m_model, rows);
    if (!pictures.all && pictures.sourceIds.isEmpty()) {
        m_running = false;
        return;
    }
    m_worker = std::thread([this, pictures] {
        if (pictures.all)
            m_model->makeThumbnails();
        else
            m_model->makeThumbnails(pictures.sourceIds);
        std::lock_guard<std::mutex> done(m_mutex);
        m_running = false;
    });
}
