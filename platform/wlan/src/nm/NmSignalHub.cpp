/*
 * Runs an object on a thread of its own and feeds that thread from two sides: D-Bus signals, whose
 * slots hand the device path and values to the two handlers, and a locked queue of tasks. start()
 * comes first, since it makes the thread, and stop() takes the object off it again. Posting pushes
 * under the mutex and then queues a drain() call, so a task runs from the thread's event loop.
 */
#include "nm/NmSignalHub.h"

#include "nm/NmBus.h"

#include <QMetaObject>
#include <QThread>
#include <QTimer>

namespace wlanservice::nm {

NmSignalHub::NmSignalHub(StateHandler onState, ScanHandler onScan)
    : m_onState(std::move(onState)), m_onScan(std::move(onScan))
{
}

bool NmSignalHub::start(NmBus& bus)
{
    m_thread = new QThread();
    m_thread->setObjectName(QStringLiteral("nm-wifi"));
    // Moved before the subscriptions are made: Qt delivers to a receiver on the thread it lives
    // on, so the slots run on nm-wifi from the first signal.
    moveToThread(m_thread);
    m_thread->start();
    QDBusConnection& c = bus.connection();
    const bool state = c.connect(QLatin1String(kNmService), QString(), QLatin1String(kNmDeviceInterface),
                                 QStringLiteral("StateChanged"), this,
                                 SLOT(onStateChanged(uint, uint, uint, QDBusMessage)));
    const bool properties = c.connect(QLatin1String(kNmService), QString(),
                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                      QStringLiteral("PropertiesChanged"), this,
                                      SLOT(onPropertiesChanged(QString, QVariantMap, QStringList, QDBusMessage)));
    // The thread keeps running when this is false; stop() is what ends it.
    return state && properties;
}

// Call it from another thread: the blocking call to detach() waits for the hub's loop, and from
// that loop it would wait for itself.
void NmSignalHub::stop(NmBus& bus)
{
    QDBusConnection& c = bus.connection();
    c.disconnect(QLatin1String(kNmService), QString(), QLatin1String(kNmDeviceInterface), QStringLiteral("StateChanged"),
                 this, SLOT(onStateChanged(uint, uint, uint, QDBusMessage)));
    c.disconnect(QLatin1String(kNmService), QString(), QStringLiteral("org.freedesktop.DBus.Properties"),
                 QStringLiteral("PropertiesChanged"), this,
                 SLOT(onPropertiesChanged(QString, QVariantMap, QStringList, QDBusMessage)));
    if (!m_thread)
        return;
    // Timers and queued tasks belong to the thread: the object goes back to no thread once the
    // thread's loop has ended, so the owner can delete it from its own.
    QMetaObject::invokeMethod(this, "detach", Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
}

void NmSignalHub::post(std::function<void()> task)
{
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_queue.push_back(std::move(task));
    }
    QMetaObject::invokeMethod(this, "drain", Qt::QueuedConnection);
}

void NmSignalHub::postDelayed(int delayMs, std::function<void()> task)
{
    // The timer is made, run and dropped on the hub's thread alone.
    post([this, delayMs, task = std::move(task)] { QTimer::singleShot(delayMs, this, task); });
}

// Each post() queues one call, but one call empties the queue, so a later one may find nothing and
// return.
void NmSignalHub::drain()
{
    for (;;) {
        std::function<void()> task;
        {
            std::lock_guard<std::mutex> lock(m_queueMutex);
            if (m_queue.empty())
                return;
            task = std::move(m_queue.front());
            m_queue.pop_front();
        }
        // Run outside the lock, so that a task may itself call post(); the mutex is not recursive.
        task();
    }
}

// Qt lets an object be pushed off a thread only from that thread, so stop() calls this through the
// loop.
void NmSignalHub::detach() { moveToThread(nullptr); }

bool NmSignalHub::onHubThread() const { return QThread::currentThread() == m_thread; }

void NmSignalHub::onPropertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList&,
                                      const QDBusMessage& message)
{
    if (interface != QLatin1String(kNmWirelessInterface))
        return;
    const auto lastScan = changed.find(QStringLiteral("LastScan"));
    if (lastScan != changed.end() && m_onScan)
        m_onScan(message.path(), lastScan.value().toLongLong());
}

void NmSignalHub::onStateChanged(uint newState, uint oldState, uint reason, const QDBusMessage& message)
{
    if (m_onState)
        m_onState(message.path(), newState, oldState, reason);
}

} // namespace wlanservice::nm
