#include "connection/button/QtScheduler.h"

#include <QMetaObject>
#include <QThread>

namespace DatapumpComm {

QtScheduler::QtScheduler() : m_receiver(new QObject) {}

QtScheduler::~QtScheduler()
{
    *m_alive = false;
    if (m_receiver->thread() == QThread::currentThread())
        delete m_receiver;
    else
        m_receiver->deleteLater();
}

void QtScheduler::post(std::function<void()> job)
{
    if (!job)
        return; // an empty job would throw on the scheduler's thread
    std::shared_ptr<std::atomic<bool>> alive = m_alive;
    QMetaObject::invokeMethod(
        m_receiver,
        [alive, job = std::move(job)] {
            if (*alive)
                job();
        },
        Qt::QueuedConnection);
}

} // namespace DatapumpComm
