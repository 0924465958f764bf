#pragma once

// The Wi-Fi service's own thread: it receives NetworkManager's signals (device state changes, and
// property changes of Wi-Fi devices for the end of a scan), runs the scan deadlines, and runs
// whatever the service posts to it, so that every notification reaches the client on this one
// thread, in order, and never inside a client's call.
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <deque>
#include <functional>
#include <mutex>

class QThread;

namespace wlanservice::nm {

class NmBus;

class NmSignalHub : public QObject {
    Q_OBJECT
public:
    using StateHandler = std::function<void(const QString& devicePath, uint newState, uint oldState, uint reason)>;
    using ScanHandler = std::function<void(const QString& devicePath, qlonglong lastScan)>;

    NmSignalHub(StateHandler onState, ScanHandler onScan);

    // Starts the thread and subscribes to the signals on the bus. False when a subscription fails.
    bool start(NmBus& bus);
    // Unsubscribes and ends the thread; returns once nothing of the hub runs any more.
    void stop(NmBus& bus);
    // Runs the task on the hub's thread after the current one (never inside the caller's call).
    void post(std::function<void()> task);
    // Runs the task on the hub's thread after delayMs.
    void postDelayed(int delayMs, std::function<void()> task);
    bool onHubThread() const;

private slots:
    // Runs the posted tasks; the queue is handed over under m_queueMutex, so that nothing of a
    // task is shared between threads but through it.
    void drain();
    void detach();
    void onPropertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated,
                             const QDBusMessage& message);
    void onStateChanged(uint newState, uint oldState, uint reason, const QDBusMessage& message);

private:
    StateHandler m_onState;
    ScanHandler m_onScan;
    QThread* m_thread = nullptr;
    std::mutex m_queueMutex;
    std::deque<std::function<void()>> m_queue;
};

} // namespace wlanservice::nm
