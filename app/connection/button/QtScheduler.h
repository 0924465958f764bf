#pragma once

#include <commsstack/Scheduler.h>

#include <QObject>

namespace DatapumpComm {

// The job queue of the thread that made it (the connection thread): the dongle controller hands
// its work back through it. post may be called from any thread; each job runs later, once, in
// posting order, on that thread's event loop, never inside post. Jobs still queued when the
// scheduler goes are dropped.
class QtScheduler : public QObject, public commsstack::Scheduler {
public:
    QtScheduler() = default;
    void post(std::function<void()> job) override;
};

} // namespace DatapumpComm
