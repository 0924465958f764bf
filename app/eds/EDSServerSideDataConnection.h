#pragma once

#include "eds/EDSConnection.h"

#include <QEvent>
#include <QSemaphore>
#include <QString>
#include <QThread>

class EDSAbstractConnection;
class EDSClientConnection;
class EDSConnectionClient;

// The data connection is lost: the session goes.
class DataCloseConnectionEvent : public QEvent {
public:
    static constexpr QEvent::Type kType = QEvent::Type(1000);
    DataCloseConnectionEvent() : QEvent(kType) {}
};

// A receiver session's media channel: a thread running a block connection named "DataConnection"
// (an EncryptedConnection when the session encrypts), with the block-type byte for receivers of
// version 1.1.0 and later. Blocks: 1 video, 2 audio, 3 encoder type, 4 VideoMetaData, 5 show
// statistics. Blocks from the receiver are ignored.
//
// Threads: the object and event() live in the server's thread; the block connection and the
// delegate callbacks run in the data thread. mpSendVideo posts each block (a deep copy) to the
// block connection, so the sender never waits for the socket and no lock is needed.
class EDSServerSideDataConnection : public QThread, public EDSConnectionDelegate {
    Q_OBJECT
public:
    EDSServerSideDataConnection(EDSClientConnection* apSession, const QString& aAddress, const QString& aSecond,
                                bool aWithBlockType, EDSConnectionClient* apClient, bool aEncrypted);
    EDSServerSideDataConnection(EDSClientConnection* apSession, EDSAbstractConnection* apTransport,
                                bool aWithBlockType, bool aEncrypted);
    ~EDSServerSideDataConnection() override;

    // Callable from any thread. False without a block connection or for a null block.
    bool mpSendVideo(const QByteArray& aBlock, quint8 aType);
    void mpStop();
    bool mpHasBlockType() const { return mvWithBlockType; }

    bool event(QEvent* apEvent) override;

    void mpConnectionEstablished(EDSConnection* apConnection) override;
    void mpConnectionLost(EDSConnection* apConnection) override;
    void mpConnectionError(EDSConnection* apConnection, QString aError) override;
    void mpDataBlockReceived(EDSConnection* apConnection, const QByteArray& aData, quint8 aType) override;

signals:
    void sgBandwidthMeasurementDone(float aBandwidthUpstreamMbps, float aBandwidthDownstreamMbps);

protected:
    void run() override;

private:
    void mpStartThread();

    EDSAbstractConnection* mvTransport = nullptr;
    QString mvAddress;
    QString mvSecond;
    QSemaphore mvStarted{0};
    EDSClientConnection* mvSession;
    EDSConnection* mvBlockConnection = nullptr;
    bool mvWithBlockType;
    bool mvEncrypted;
    QString mvSymmetricKey;
    QString mvSessionID;
    QString mvRemoteSessionID;
};
