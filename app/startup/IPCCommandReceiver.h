#pragma once

#include <QByteArray>
#include <QObject>
#include <QTimer>

class QLocalSocket;

// One accepted connection of the command server. A sender writes one message and closes, so the
// message is everything read until the peer closes (at most 4096 bytes). A connection that closes
// without data, sends too much or stays open and silent for 10 s is dropped, so it never holds back
// the connections queued behind it.
class IPCCommandReceiver : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxMessage = 4096;
    static constexpr int kSilenceLimitMs = 10000;

    explicit IPCCommandReceiver(QLocalSocket* socket, int silenceLimitMs = kSilenceLimitMs);
    ~IPCCommandReceiver() override;

    // Finished: the peer closed (message complete) or the connection was dropped.
    bool isFinished() const { return m_finished; }
    const QByteArray& message() const { return m_message; }

signals:
    void sgOnCommand(QByteArray recvData);     // a finished message not beginning with "{"
    void sgOnJSONCommand(QByteArray recvData); // a finished message beginning with "{"
    void sgDropped();                          // finished without a message

public slots:
    void onRecvData();

private:
    void finish();
    void drop();

    QLocalSocket* m_socket;
    QByteArray m_message;
    QTimer m_silence;
    bool m_finished = false;
};
