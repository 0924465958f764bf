#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;
class EDSLocalCommunication;
class IPCCommandReceiver;
namespace singleinstance {
class LockFile;
}

// Keeps the client to one instance per user and carries the command line of a second start to
// the running one. In the per-user runtime folder (singleinstance::chooseRuntimeFolder, chosen once
// by start-up and handed in), for the key K:
//   K#3Mutex  lock file serialising the instance check (held across the whole check);
//   K#3MeM    lock file held by the running instance for its life (the kernel drops it on a crash);
//   K#3IpC    command server: one JSON command text per connection, at most 4096 bytes;
//   K         the local channel between instances (EDSLocalCommunication).
// GUI thread only.
class IPCForCommandLine : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxMessage = 4096;

    // runtimeFolder: where the files and sockets live (empty: none, the instance check finds no
    // instance and startServer fails). sendTimeoutMs: bound of the connect and of the write of one
    // message, also of the wait for a starting instance's command server.
    IPCForCommandLine(const QString& key, const QString& runtimeFolder, int sendTimeoutMs = 10000,
                      int receiverSilenceMs = 10000);
    ~IPCForCommandLine() override;

    bool isAnotherInstanceRunning();
    bool sendArguments(int argc, const char* const* argv);
    bool hasArgument(const QByteArray& option) const;
    // The commands sent that the running instance does not run from another start (the client's
    // commands other than CommandParser::forwardedCommands: "-F", "-shareapp", ...), in their order.
    QList<QByteArray> sentCommandsNotRun() const;
    // False when the message is too long, no server answers or the write did not complete.
    bool sendMessage(const QByteArray& message);
    bool startServer();
    // Why startServer failed, for the one sentence and the log line of start-up.
    QString serverError() const { return m_serverError; }
    std::shared_ptr<EDSLocalCommunication> getLocalCommunication() const { return m_localCommunication; }

    // Closes the servers, stops the local channel and drops the instance marker, so that a new
    // instance can start while this process is still tearing down.
    void release();

    QString commandServerPath() const { return m_commandServerPath; }

signals:
    void sgOnRecvDataFromIPC(QByteArray recvData);

public slots:
    void onNewConnection();
    void onRecvJSONCommand(QByteArray data);

private:
    QString m_key;
    QString m_folder;
    QString m_markerPath;
    QString m_commandServerPath;
    QString m_mutexPath;
    QString m_serverError;
    int m_sendTimeoutMs;
    int m_receiverSilenceMs;
    QLocalServer* m_server = nullptr;
    QLocalSocket* m_sender = nullptr;
    QMutex m_receiverLock;
    QList<IPCCommandReceiver*> m_receivers;
    std::unique_ptr<singleinstance::LockFile> m_marker;
    std::shared_ptr<EDSLocalCommunication> m_localCommunication;
    QList<QByteArray> m_sentOptions;
};
