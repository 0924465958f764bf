#pragma once

#include <QObject>

#include <functional>

class EDSMessageStream;
class QTimer;

// Keep-alive over one message stream: sends "<Alive/>" every send interval and, at every check,
// reports the connection lost while nothing at all has been received for more than the time-out
// (again at each check until mpStop). Lives in the stream's thread.
class EDSConnectionChecker : public QObject {
    Q_OBJECT
public:
    // Monotonic milliseconds; replaced in tests.
    using Clock = std::function<qint64()>;

    explicit EDSConnectionChecker(EDSMessageStream* stream, Clock clock = Clock());
    ~EDSConnectionChecker() override;

    void init(unsigned sendIntervalMs, unsigned checkIntervalMs, unsigned timeoutMs);
    void mpStart();
    void mpStop();
    void mpGetParameters(qint64* sendIntervalMs, qint64* checkIntervalMs, qint64* timeoutMs) const;
    bool mpIsRunning() const { return m_running; }

signals:
    void sgConnectionLost(uint aMsSinceLastAliveMessage);

public slots:
    void mpOnMessageReceived(QString message);
    void mpCheckIfConnectionIsAlive();
    void mpSendAliveMessage();

private:
    EDSMessageStream* m_stream;
    Clock m_clock;
    QTimer* m_checkTimer;
    QTimer* m_sendTimer;
    qint64 m_lastMessageAt = 0;
    bool m_running = false;
    qint64 m_sendInterval = 1000;
    qint64 m_checkInterval = 1000;
    qint64 m_timeout = 4000;
};
