#pragma once

#include <IOChannel.h>

#include <QByteArray>
#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>

class EDSAbstractConnection;
class EDSConnectionClient;
class USBSetupThread;

// An IOChannel through a Gen2/Gen3 Button: asks the Button link's connection client for an EDS
// connection to the Base Unit (made, and run, in a USBSetupThread of its own), waits until it is
// up, exchanges the greeting (the first 12 bytes of the greeting go out; of the 12-byte reply the
// first 5 bytes must equal the expected reply's) and then offers blocking read, peek, write and
// wait with a write backlog limit.
// Threads: the mirroring client calls from its own threads, possibly a reader and a writer at
// once. Reads, peeks, waits and the set-up thread's release of the connection take the read lock;
// writes and sync the write lock. The connection flags are written by the set-up thread's worker.
class USBChannel : public QObject, public IOChannel {
    Q_OBJECT
public:
    // Above this many bytes still to be written by the connection, writes are refused.
    static constexpr qint64 kMaxBacklog = 4194304;
    static constexpr int kHandshakeTimeoutMs = 30000;
    static constexpr int kPollIntervalMs = 15;
    static constexpr int kWaitForDataMs = 30;

    USBChannel(EDSConnectionClient* connectionClient, QString descriptor, int readTimeoutMs);
    ~USBChannel() override;

    int open() override;
    int close() override;
    void setLabels(const char* greeting, const char* expectedReply) override;
    bool isOpen() override;
    int waitForData() override;
    int write(const char* data, int length) override;
    int read(char* buffer, int length) override;
    int peek(char* buffer, int length) override;
    int sync() override;

    QString descriptor() const { return m_descriptor; }

signals:
    void sgConnected();
    void sgDisconnected();

public slots:
    void mpOnDisconnected();

private:
    friend class USBSetupThread;
    friend class USBSetupThreadWorker;

    void connectToButton();
    void stopSetupThread();
    void sendGreeting();
    int checkReply();
    int receive(char* buffer, int length, bool keep, int timeoutMs);
    QString connectionName() const;

    USBSetupThread* m_setupThread = nullptr;
    std::mutex m_readLock;
    std::mutex m_writeLock;
    std::atomic<EDSAbstractConnection*> m_connection{nullptr};
    EDSConnectionClient* m_connectionClient;
    QString m_descriptor;
    QByteArray m_pending;
    QByteArray m_expectedReply;
    QByteArray m_greeting;
    bool m_greetingSent = false;
    bool m_handshakeValid = false;
    int m_readTimeoutMs;
    std::atomic<bool> m_connected{false};
    std::atomic<bool> m_connectFailed{false};
};
