#pragma once

#include <QObject>
#include <QString>

class QLocalSocket;
class EDSLocalSocketConnectionIODevice;
class EDSMessageStream;

// One peer of the local channel: a local socket with a device and a message stream on top.
// Owns all three; a socket error counts as a disconnection.
class EDSLocalCommunicationConnection : public QObject {
    Q_OBJECT
public:
    explicit EDSLocalCommunicationConnection(QLocalSocket* socket);
    ~EDSLocalCommunicationConnection() override;

    bool mpSendMessage(const QString& message);

signals:
    void sgMessageReceived(QString aMessage);
    void sgDisconnected();

private:
    QLocalSocket* m_socket;
    EDSLocalSocketConnectionIODevice* m_device;
    EDSMessageStream* m_stream;
};
