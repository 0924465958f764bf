#include "connection/button/QtScheduler.h"

#include <QMetaObject>

namespace DatapumpComm {

void QtScheduler::post(std::function<void()> job)
{
    if (!job)
        return; // an empty job would throw on the scheduler's thread
    QMetaObject::invokeMethod(this, std::move(job), Qt::QueuedConnection);
}

} // namespace DatapumpComm
