#pragma once

#include "connection/EDSAbstractConnection.h"

#include <QAbstractSocket>

class QTcpSocket;
class QTimer;
class EDSMessageStream;

// EDSAbstractConnection over one TCP socket. An outgoing connection sends its descriptor as the
// first message before it reports sgConnected; an incoming one (around an accepted socket) starts
// connected and awaits the peer's descriptor for 2000 ms after mpWaitForDescriptor.
// Lives in one thread with its socket; the stream's and the timer's signals arrive queued.
class EDSNetworkConnection : public EDSAbstractConnection {
    Q_OBJECT
public:
    EDSNetworkConnection(const QString& host, quint16 port, const QString& descriptor);
    explicit EDSNetworkConnection(QTcpSocket* acceptedSocket);
    ~EDSNetworkConnection() override;

    qint64 mpWriteData(const char* data, qint64 length) override;
    qint64 mpWrite(const QByteArray& data) override;
    qint64 mpBytesAvailable() override;
    qint64 mpBytesToWrite() override { return 0; }
    QByteArray mpRead(qint64 max) override;
    qint64 mpRead(char* data, qint64 max) override;
    qint64 mpPeek(char* data, qint64 max) override;
    QByteArray mpReadAll() override;
    bool mpFlush() override;

    bool mpIsConnected() override;
    bool mpWaitForReadyRead(int ms) override;
    // Writes out what is queued, half-closes (FIN) and reads until the peer's end, at most `ms`;
    // a peer that did not close by then is aborted with one log line.
    bool mpCloseGracefully(int ms) override;
    void mpConnect() override;
    void mpDisconnect() override;
    QString mpGetPeerAddress() override;

    void mpWaitForDescriptor();
    QString mpGetDescriptor() const { return m_descriptor; }
    QString mpGetHost() const { return m_host; }
    quint16 mpGetPort() const { return m_port; }

    static QString socketErrorName(int error);

signals:
    void sgDescriptorReceived(QString aDescriptor);

private slots:
    void mpOnSocketConnectionEstablished();
    void mpOnSocketConnectionLost();
    void mpOnSocketConnectionDataAvailable();
    void mpOnSocketConnectionError(QAbstractSocket::SocketError error);
    void mpOnMessageReceived(QString message);
    void mpOnDescriptorTimeout();
    void mpOnMessageStreamError(QString text);

private:
    void connectSocket();
    void deleteStream();

    bool m_connected = false;
    QTcpSocket* m_socket;
    QString m_descriptor;
    QTimer* m_descriptorTimer = nullptr;
    bool m_outgoing = false;
    QString m_host;
    quint16 m_port = 0;
    EDSMessageStream* m_stream = nullptr;
};
