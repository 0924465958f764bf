#pragma once

#include "upserver/TouchNotificationList.h"

#include <QThread>

#include <condition_variable>
#include <cstdint>
#include <mutex>

class UPTouchHandlerWorker;

// The session's touch thread: starts at construction and makes its worker inside, so the worker,
// its timer and its input connection belong to this thread. The session's thread hands batches and
// the content source over queued. Destruction ends the thread and the worker with it.
class UPTouchHandlerThread : public QThread {
public:
    UPTouchHandlerThread();
    ~UPTouchHandlerThread() override;

    // False until the worker exists (the batch is then dropped).
    bool sendTouchParams(QSharedPointer<std::vector<unifiedprotocol::TouchNotificationParams> > touchInfo);
    // Carried out on the touch thread; a source set before the worker exists is applied when it does.
    void setContentSource(int64_t id, bool isDesktop);
    // The display configuration changed; false until the worker exists.
    bool desktopConfigChanged();
    // Waits up to timeoutMs for the worker; for tests.
    bool waitForWorker(int timeoutMs);

protected:
    void run() override;

private:
    std::mutex m_mutex;
    std::condition_variable m_workerReady;
    UPTouchHandlerWorker* m_worker = nullptr; // lives and dies on this thread, guarded by m_mutex
    bool m_hasPendingSource = false;
    int64_t m_pendingId = 0;
    bool m_pendingIsDesktop = false;
};
