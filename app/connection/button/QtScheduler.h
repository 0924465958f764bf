#pragma once

#include <commsstack/Scheduler.h>

#include <QObject>

#include <atomic>
#include <memory>

namespace DatapumpComm {

// The job queue of the thread that made it (the connection thread): the dongle controller hands
// its work back through it. post may be called from any thread; each job runs later, once, in
// posting order, on that thread's event loop, never inside post. Jobs still queued when the
// scheduler goes are dropped.
//
// The last reference may be dropped on another thread (the Button stack's receive thread keeps
// one while it posts): the jobs are therefore delivered to an inner receiver of the owning thread,
// which the destructor hands back to that thread's event loop instead of deleting it elsewhere.
class QtScheduler : public QObject, public commsstack::Scheduler {
public:
    QtScheduler();
    ~QtScheduler() override;
    void post(std::function<void()> job) override;

private:
    std::shared_ptr<std::atomic<bool>> m_alive = std::make_shared<std::atomic<bool>>(true);
    QObject* m_receiver; // lives in the owning thread; deleted there
};

} // namespace DatapumpComm
