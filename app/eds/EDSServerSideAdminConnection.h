#pragma once

#include "eds/EDSConnection.h"

#include <QDomElement>
#include <QEvent>
#include <QSemaphore>
#include <QString>
#include <QThread>

#include <functional>

class QTimer;
class EDSAbstractConnection;
class EDSClientConnection;
class EDSConnectionClient;
namespace edsadmin {
struct AdminMessage;
}

// A received admin message, posted from the admin thread to the object (server thread).
class EDSServerSideAdminConnectionMessageEvent : public QEvent {
public:
    static constexpr QEvent::Type kType = QEvent::Type(1000);
    explicit EDSServerSideAdminConnectionMessageEvent(const QString& aMessage) : QEvent(kType), mvMessage(aMessage) {}
    QString mvMessage;
};

// The admin connection is lost: the session goes.
class EDSServerSideAdminCloseConnectionEvent : public QEvent {
public:
    static constexpr QEvent::Type kType = QEvent::Type(1001);
    EDSServerSideAdminCloseConnectionEvent() : QEvent(kType) {}
};

// The control channel of one receiver session: a thread running a block connection (no type byte)
// whose blocks are XML texts. Key exchange, authentication, the receiver's actions and the
// keep-alive (an Alive every 2000 ms; closed when a 10000 ms check finds more than 5000 ms without
// a parsed message).
//
// Threads: the object, its timers and event() live in the server's thread with the session; the
// block connection and the delegate callbacks run in the admin thread, which only posts events to
// this object. mpSendMessage posts to the block connection, so no lock is needed.
class EDSServerSideAdminConnection : public QThread, public EDSConnectionDelegate {
    Q_OBJECT
public:
    // Outgoing: the connection client makes the transport for "<AdminConnection/>" at the address.
    EDSServerSideAdminConnection(EDSClientConnection* apSession, const QString& aAddress, const QString& aSecond,
                                 EDSConnectionClient* apClient);
    // Accepted: the transport is already connected.
    EDSServerSideAdminConnection(EDSClientConnection* apSession, EDSAbstractConnection* apTransport);
    ~EDSServerSideAdminConnection() override;

    // Callable from any thread.
    void mpSendMessage(const QString& aMessage);
    void mpStop();
    bool mpIsAuthenticated() const { return mvAuthenticated; }
    bool mpHasTransport() const { return mvTransport != nullptr; }

    // Handles one received text as the server thread does (tests call it directly). False when the
    // text does not parse.
    bool mpHandleMessage(const QString& aMessage);

    bool event(QEvent* apEvent) override;

    void mpConnectionEstablished(EDSConnection* apConnection) override;
    void mpConnectionLost(EDSConnection* apConnection) override;
    void mpConnectionError(EDSConnection* apConnection, QString aError) override;
    void mpDataBlockReceived(EDSConnection* apConnection, const QByteArray& aData, quint8 aType) override;

public slots:
    void mpOnSendAliveMessageTimeout();
    void mpOnCheckAliveMessageTimeout();

protected:
    void run() override;

private:
    void mpSetUp();
    void mpPostClose();
    void mpHandleAction(const edsadmin::AdminMessage& aMessage);
    void mpHandleExchangePublicKeys(const edsadmin::AdminMessage& aMessage);
    void mpHandleAuthenticate(const edsadmin::AdminMessage& aMessage);
    QString mpBuildReply(const QDomElement& aAction, const std::function<void(QDomDocument&, QDomElement&)>& aFill);
    qint64 now() const;

    EDSClientConnection* mvSession;
    QString mvAddress;
    QString mvSecond;
    EDSAbstractConnection* mvTransport = nullptr;
    bool mvOutgoing;
    QSemaphore mvStarted{0};
    EDSConnection* mvBlockConnection = nullptr;
    qint64 mvRoundTripStart = 0;
    int mvFirstRoundTrip = 0;
    qint64 mvLastMessage = 0;
    QTimer* mvSendAliveTimer = nullptr;
    QTimer* mvCheckAliveTimer = nullptr;
    bool mvAuthenticated = false;
    QString mvSessionID; // for the log lines of the admin thread
};
