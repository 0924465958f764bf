/*
 * Runs a worker on a thread of its own and passes calls to it as queued events. m_mutex guards
 * m_worker and the pending source: callers hold it while they post, and run() clears m_worker
 * under it before the worker is deleted, so no call is posted to a deleted object.
 */
#include "upserver/touch/UPTouchHandlerThread.h"

#include "upserver/touch/UPTouchHandlerWorker.h"

#include <QMetaObject>

#include <chrono>

UPTouchHandlerThread::UPTouchHandlerThread()
{
    setObjectName(QStringLiteral("UPTouchHandlerThread"));
    start(QThread::InheritPriority);
}

UPTouchHandlerThread::~UPTouchHandlerThread()
{
    // run() still takes m_mutex and clears m_worker after its event loop has ended, so the wait
    // must be over before the members are destroyed.
    exit(0);
    wait();
}

void UPTouchHandlerThread::run()
{
    auto* worker = new UPTouchHandlerWorker();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_worker = worker;
        // Applied under the lock that also publishes m_worker, so a later setContentSource() is
        // queued and cannot be overtaken by this older source.
        if (m_hasPendingSource)
            worker->setContentSource(m_pendingId, m_pendingIsDesktop);
        m_hasPendingSource = false;
    }
    m_workerReady.notify_all();
    exec();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_worker = nullptr;
    }
    delete worker; // on its own thread, timer included
}

bool UPTouchHandlerThread::sendTouchParams(
    QSharedPointer<std::vector<unifiedprotocol::TouchNotificationParams> > touchInfo)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_worker)
        return false;
    // The slot is looked up by name at run time, so renaming it breaks this call without a compile
    // error. The queued event holds the shared pointer, not a copy of the batch: the sender must
    // leave the vector alone afterwards.
    return QMetaObject::invokeMethod(m_worker, "sendTouchParams", Qt::QueuedConnection,
                                     Q_ARG(QSharedPointer<std::vector<unifiedprotocol::TouchNotificationParams> >,
                                           touchInfo));
}

void UPTouchHandlerThread::setContentSource(int64_t id, bool isDesktop)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_worker) {
        m_hasPendingSource = true;
        m_pendingId = id;
        m_pendingIsDesktop = isDesktop;
        return;
    }
    UPTouchHandlerWorker* worker = m_worker;
    // The worker's setContentSource() is not a slot, hence the lambda; with the worker as its
    // context it runs on the worker's thread.
    QMetaObject::invokeMethod(worker, [worker, id, isDesktop] { worker->setContentSource(id, isDesktop); },
                              Qt::QueuedConnection);
}

bool UPTouchHandlerThread::desktopConfigChanged()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_worker && QMetaObject::invokeMethod(m_worker, "desktopConfigChanged", Qt::QueuedConnection);
}

bool UPTouchHandlerThread::waitForWorker(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // The predicate is checked before the wait, so a worker that was ready earlier is not missed.
    return m_workerReady.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_worker != nullptr; });
}
