#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>
#include <QTcpServer>

class EDSNetworkConnection;

// Takes over an accepted connection whose descriptor it recognises.
class EDSConnectionServerHandler {
public:
    virtual ~EDSConnectionServerHandler();
    virtual bool mpHandleConnection(EDSNetworkConnection* connection, QString descriptor) = 0;
};

// Accepts EDS connections, waits for each one's descriptor and offers it to the registered
// handlers in registration order; the first that accepts owns the connection.
class EDSConnectionServer : public QTcpServer {
    Q_OBJECT
public:
    explicit EDSConnectionServer(quint16 port, QObject* parent = nullptr);
    ~EDSConnectionServer() override;

    // Listens on the given address (any address unless told otherwise) at the constructor's port.
    bool mpStartListening(const QHostAddress& address = QHostAddress::Any);
    void mpAddHandler(EDSConnectionServerHandler* handler);
    void mpRemoveHandler(EDSConnectionServerHandler* handler);

protected:
    void incomingConnection(qintptr aSocketDescriptor) override;

private slots:
    void mpOnNewConnection();
    void mpOnDescriptorReceived(QString descriptor);
    void mpOnConnectionError(QString error);
    void mpOnConnectionDisconnected();

private:
    void mpDropAwaiting(EDSNetworkConnection* connection, const QString& reason);

    quint16 m_port;
    QList<EDSNetworkConnection*> m_awaiting;
    QList<EDSConnectionServerHandler*> m_handlers;
};
