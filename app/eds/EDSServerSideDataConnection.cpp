#include "eds/EDSServerSideDataConnection.h"

#include "connection/EDSAbstractConnection.h"
#include "connection/EDSConnectionClient.h"
#include "eds/EDSClientConnection.h"
#include "eds/EDSServerP.h"
#include "eds/EDSThreadStop.h"
#include "eds/EncryptedConnection.h"

#include <QCoreApplication>

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <cstdio>

EDSServerSideDataConnection::EDSServerSideDataConnection(EDSClientConnection* apSession, const QString& aAddress,
                                                         const QString& aSecond, bool aWithBlockType,
                                                         EDSConnectionClient* apClient, bool aEncrypted)
    : mvAddress(aAddress), mvSecond(aSecond), mvSession(apSession), mvWithBlockType(aWithBlockType),
      mvEncrypted(aEncrypted)
{
    const QString descriptor = QStringLiteral("<DataConnection sessionID=\"%1\"/>").arg(apSession->mpGetRemoteSessionID());
    mvTransport = apClient ? apClient->mpAddConnection(descriptor, aAddress) : nullptr;
    if (mvTransport)
        mvTransport->setObjectName(QStringLiteral("dataconnection"));
    mpStartThread();
}

EDSServerSideDataConnection::EDSServerSideDataConnection(EDSClientConnection* apSession,
                                                         EDSAbstractConnection* apTransport, bool aWithBlockType,
                                                         bool aEncrypted)
    : mvTransport(apTransport), mvSession(apSession), mvWithBlockType(aWithBlockType), mvEncrypted(aEncrypted)
{
    mpStartThread();
}

void EDSServerSideDataConnection::mpStartThread()
{
    mvSessionID = mvSession->mpGetSessionID();
    mvRemoteSessionID = mvSession->mpGetRemoteSessionID();
    mvSymmetricKey = mvSession->mpGetSymmetricKey();
    if (!mvTransport) {
        // No transport could be made: a failed attempt, the session goes and is dialled again.
        LOL_WARNING << "[EDSServerSideDataConnection] No connection could be made for the data connection.";
        QCoreApplication::postEvent(this, new DataCloseConnectionEvent());
        return;
    }
    mvTransport->setParent(nullptr);
    mvTransport->moveToThread(this);
    start(QThread::InheritPriority);
    mvStarted.acquire();
}

EDSServerSideDataConnection::~EDSServerSideDataConnection() { mpStop(); }

void EDSServerSideDataConnection::run()
{
    if (mvEncrypted)
        mvBlockConnection =
            new EncryptedConnection(mvTransport, this, QStringLiteral("DataConnection"), mvWithBlockType, mvSymmetricKey);
    else
        mvBlockConnection = new EDSConnection(mvTransport, this, QStringLiteral("DataConnection"), mvWithBlockType);
    mvTransport->mpConnect();
    mvBlockConnection->mpSetBandwidthMeasurementInterval(2000);
    mvBlockConnection->mpSetBandwidthMeasurementEnabled(true);
    mvBlockConnection->mpSetAliveBufferSize(0);
    connect(mvBlockConnection, &EDSConnection::sgBandwidthMeasurementDone, this,
            &EDSServerSideDataConnection::sgBandwidthMeasurementDone, Qt::DirectConnection);
    mvStarted.release();
    exec();
    delete mvBlockConnection;
    mvBlockConnection = nullptr;
    delete mvTransport;
    mvTransport = nullptr;
}

void EDSServerSideDataConnection::mpStop()
{
    edsStopConnectionThread(*this, "[EDSServerSideDataConnection::mpStop]");
}

bool EDSServerSideDataConnection::mpSendVideo(const QByteArray& aBlock, quint8 aType)
{
    if (!mvBlockConnection)
        return false;
    if (aBlock.isNull()) {
        std::printf("mpSendVideo: aDataBlock.isNull() returned true\n");
        return false;
    }
    QCoreApplication::postEvent(mvBlockConnection, new EDSConnectionDataBlockEvent(aBlock, aType));
    return true;
}

bool EDSServerSideDataConnection::event(QEvent* apEvent)
{
    if (apEvent->type() == DataCloseConnectionEvent::kType) {
        if (mvSession)
            mvSession->mpRequestRemoval();
        return true;
    }
    return QThread::event(apEvent);
}

// ---- data thread ----

void EDSServerSideDataConnection::mpConnectionEstablished(EDSConnection*)
{
    LOL_DEBUG << QStringLiteral("Data connection is connected with client (ID: %1). Sending remote session ID %2.")
                     .arg(mvSessionID, mvRemoteSessionID);
    // The session lives in the server thread.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (mvSession && mvSession->mpGetServer()) {
                mvSession->mpSendEncoderType(mvSession->mpGetServer()->mpGetEncoderType());
                mvSession->mpSendVideoMetaData();
            }
        },
        Qt::QueuedConnection);
}

void EDSServerSideDataConnection::mpConnectionLost(EDSConnection*)
{
    LOL_DEBUG << QStringLiteral("Data connection with client (ID: %1) is disconnected.").arg(mvSessionID);
    QCoreApplication::postEvent(this, new DataCloseConnectionEvent());
}

void EDSServerSideDataConnection::mpConnectionError(EDSConnection*, QString aError)
{
    LOL_DEBUG << QStringLiteral("Data connection with client (ID: %1) has error %2.").arg(mvSessionID, aError);
    QCoreApplication::postEvent(this, new DataCloseConnectionEvent());
}

void EDSServerSideDataConnection::mpDataBlockReceived(EDSConnection*, const QByteArray&, quint8) {}
