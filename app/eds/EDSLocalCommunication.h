#pragma once

#include <QList>
#include <QLocalSocket>
#include <QObject>
#include <QString>

class QLocalServer;
class EDSLocalCommunicationConnection;

// A named local-socket channel between processes of this user: one side serves, others connect,
// and each side sends text messages (2-byte big-endian length + UTF-8) to all the others.
// A relative server name is a socket in the per-user runtime folder; the server accepts only this
// user. Lives in the thread that made it; the only blocking step is a client's 500 ms wait.
class EDSLocalCommunication : public QObject {
    Q_OBJECT
public:
    enum State : int { Client = 1, Server = 2, None = 3 };

    explicit EDSLocalCommunication(const QString& serverName);
    ~EDSLocalCommunication() override;

    // mode 0: connect, else serve; 1: connect only (one attempt); 2: serve; other: false.
    // error receives the socket error of the last failed connect attempt.
    bool mpStartCommunication(int mode, QLocalSocket::LocalSocketError* error);
    bool mpStartCommunication(int mode) { return mpStartCommunication(mode, nullptr); }
    void mpStopCommunication();
    void mpSendMessage(const QString& text);

    int mpGetState() const { return m_state; }
    uint mpGetNumberOfConnections() const { return uint(m_connections.size()); }
    // The absolute socket path the channel uses (empty without a runtime folder).
    QString serverPath() const { return m_serverPath; }

signals:
    void sgMessageReceivedFromOtherInstance(QString acMessage);
    void sgNumberOfConnectionsChanged(uint aOldNumberOfConnections, uint aNewNumberOfConnections);

public slots:
    void mpOnNewLocalSocketConnection();
    void mpOnConnectionDisconnected();
    void mpAddConnection(QLocalSocket* apConnection);
    void mpRemoveConnection(EDSLocalCommunicationConnection* apConnection);

private:
    bool mpTryToConnect(QLocalSocket::LocalSocketError* error);
    bool mpTryToCreateServer();
    void deleteServer();

    QString m_serverName;
    QString m_serverPath;
    QLocalServer* m_server = nullptr;
    QList<EDSLocalCommunicationConnection*> m_connections;
    int m_state = None;
};
