#include "eds/EDSServerSideConnectionHandler.h"

#include "connection/EDSAbstractConnection.h"
#include "connection/EDSNetworkConnectionClient.h"
#include "eds/EDSScreenGrabberElement.h"
#include "eds/EDSServerP.h"

#include <QDomDocument>
#include <QNetworkInterface>
#include <QRandomGenerator>
#include <QTimer>

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <algorithm>

namespace {
constexpr int kRetryMs = 3000;
// Qt key codes of the modifiers released when a receiver leaves, in this order.
constexpr int kModifierKeys[] = {0x01000020, 0x01000023, 0x01000021, 0x01000022};
} // namespace

QList<QHostAddress> EDSServerSideConnectionHandler::localInterfaceAddresses()
{
    QList<QHostAddress> out;
    for (const QNetworkInterface& nic : QNetworkInterface::allInterfaces())
        if (nic.flags() & QNetworkInterface::IsUp)
            for (const QNetworkAddressEntry& entry : nic.addressEntries())
                out << entry.ip();
    return out;
}

EDSServerSideConnectionHandler::EDSServerSideConnectionHandler(EDSServerP* apServer, Clock aClock,
                                                               QList<QHostAddress> aLocalAddresses)
    : mvServer(apServer), mvClock(std::move(aClock)), mvLocalAddresses(std::move(aLocalAddresses))
{
}

EDSServerSideConnectionHandler::~EDSServerSideConnectionHandler()
{
    mvStarted = false;
    while (!mvSessions.isEmpty()) {
        EDSClientConnection* session = mvSessions.first();
        mpRemoveConnection(session);
    }
    for (OutgoingEntry& e : mvOutgoing)
        delete e.mvTimer;
    mvOutgoing.clear();
    if (mvOwnsClient)
        delete mvClient;
}

bool EDSServerSideConnectionHandler::mpStart()
{
    if (!mvStarted) {
        mvStarted = true;
        for (OutgoingEntry& e : mvOutgoing)
            mpOpenOutgoingConnection(e);
    }
    return true;
}

void EDSServerSideConnectionHandler::mpStop()
{
    if (!mvStarted)
        return;
    mvStarted = false;
    while (!mvSessions.isEmpty())
        mpRemoveConnection(mvSessions.last());
    for (OutgoingEntry& e : mvOutgoing)
        if (e.mvTimer)
            e.mvTimer->stop();
}

void EDSServerSideConnectionHandler::mpSetConnectionClient(EDSConnectionClient* apClient, bool aOwned)
{
    if (mvOwnsClient && mvClient != apClient)
        delete mvClient;
    mvClient = apClient;
    mvOwnsClient = aOwned;
}

void EDSServerSideConnectionHandler::mpCreateOwnConnectionClient()
{
    mpSetConnectionClient(new EDSNetworkConnectionClient(), true);
}

// ---- sessions ----

QString EDSServerSideConnectionHandler::mpCreateUniqueSessionID() const
{
    // Accepted data connections are matched by this number: it comes from the OS random source,
    // not from anything a peer could predict.
    for (;;) {
        const QString id = QString::number(QRandomGenerator::system()->generate());
        if (std::none_of(mvSessions.begin(), mvSessions.end(), [&](auto* s) { return s->mfGetSessionID() == id; }))
            return id;
    }
}

EDSClientConnection* EDSServerSideConnectionHandler::mpCreateSession()
{
    auto* session = new EDSClientConnection(this, mpCreateUniqueSessionID(), mvPassword);
    connect(session, &EDSClientConnection::sgBandwidthMeasurementDone, this,
            &EDSServerSideConnectionHandler::mpOnBandwidthMeasurementDone);
    connect(session, &EDSClientConnection::sgConnectionEstablished, this,
            &EDSServerSideConnectionHandler::mpOnConnectionEstablished);
    connect(session, &EDSClientConnection::sgRemoteSessionIDChanged, this,
            &EDSServerSideConnectionHandler::sgRemoteSessionIDChanged);
    connect(session, &EDSClientConnection::sgTargetResolutionChanged, this,
            &EDSServerSideConnectionHandler::sgTargetResolutionChanged);
    connect(session, &EDSClientConnection::sgNativeResolutionChanged, this,
            &EDSServerSideConnectionHandler::sgNativeResolutionChanged);
    // The receivers already there are told the encoder type in use (not a fixed H.264).
    if (mvServer)
        mpSendEncoderTypeToAllClients(mvServer->mpGetEncoderType());
    mpAddSession(session);
    LOL_DEBUG << QStringLiteral("Connection %1 has been added. New number of connections is %2.")
                     .arg(session->mfGetSessionID())
                     .arg(mvSessions.size());
    return session;
}

void EDSServerSideConnectionHandler::mpAddSession(EDSClientConnection* apSession)
{
    apSession->setParent(this);
    mvSessions.append(apSession);
}

void EDSServerSideConnectionHandler::mpOpenOutgoingConnection(OutgoingEntry& aEntry)
{
    if (aEntry.mvSession) {
        if (aEntry.mvTimer)
            aEntry.mvTimer->start();
        return;
    }
    EDSClientConnection* session = mpCreateSession();
    aEntry.mvSession = session;
    session->mpCreateAdminConnection(aEntry.mvTarget, aEntry.mvIdentifier);
    LOL_DEBUG << QStringLiteral("Creating outgoing connection for ID %1.").arg(session->mfGetSessionID());
    mpUpdateConnectionPermissions();
}

void EDSServerSideConnectionHandler::mpOnOutgoingConnectionTimerTimeout()
{
    QObject* timer = sender();
    for (OutgoingEntry& e : mvOutgoing) {
        if (e.mvTimer != timer)
            continue;
        LOL_DEBUG << QStringLiteral("Timer expired for outgoing connection (ID %1).")
                         .arg(e.mvSession ? e.mvSession->mfGetSessionID() : QString());
        mpOpenOutgoingConnection(e);
    }
}

void EDSServerSideConnectionHandler::mpRemoveConnection(EDSClientConnection* apSession)
{
    if (!apSession)
        return;
    const QString id = apSession->mfGetSessionID();
    LOL_DEBUG << QStringLiteral("Removing connection (%1).").arg(id);
    if (!mvSessions.removeOne(apSession))
        return;
    for (OutgoingEntry& e : mvOutgoing) {
        if (e.mvSession != apSession)
            continue;
        LOL_DEBUG << "Connection removed for outgoing connection.";
        e.mvSession = nullptr;
        if (mvStarted && e.mvTimer) {
            LOL_DEBUG << QStringLiteral("Re-trying outgoing connection after %1 ms.").arg(kRetryMs);
            e.mvTimer->setTimerType(Qt::PreciseTimer);
            e.mvTimer->start(kRetryMs);
        }
    }
    // No modifier stays pressed after a remote user leaves.
    if (mvServer)
        for (int key : kModifierKeys)
            mvServer->mpHandleKeyEvent(key, 0, QString(), false);
    // The removal may run inside an event handler of the session's own connections: the session
    // (which stops and deletes them) goes once that handler has returned.
    apSession->mpDetachFromHandler();
    disconnect(apSession, nullptr, this, nullptr);
    apSession->deleteLater();
    emit sgConnectionRemoved(id);
    emit sgRemoteSessionIDChanged();
    LOL_DEBUG << QStringLiteral("Connection %1 has been removed. New number of connections is %2.")
                     .arg(id)
                     .arg(mvSessions.size());
}

void EDSServerSideConnectionHandler::mpOnConnectionEstablished()
{
    auto* session = qobject_cast<EDSClientConnection*>(sender());
    mpUpdateConnectionPermissions();
    if (session && mvSessions.contains(session))
        emit sgConnectionAdded(session->mfGetSessionID());
}

void EDSServerSideConnectionHandler::mpOnBandwidthMeasurementDone(float, float)
{
    float up = 0.0f, down = 0.0f;
    for (auto* s : mvSessions) {
        float u = 0.0f, d = 0.0f;
        s->mpGetBandwidth(u, d);
        up += u;
        down += d;
    }
    emit sgBandwidthMeasurementDone(up, down);
}

// ---- accepted connections ----

void EDSServerSideConnectionHandler::mpMatchSessionID(QObject* apConnection, const QString& aDescriptor)
{
    auto* connection = qobject_cast<EDSAbstractConnection*>(apConnection);
    if (!connection) {
        if (apConnection)
            apConnection->deleteLater();
        return;
    }
    const QString peer = connection->mpGetPeerAddress();
    if (aDescriptor.contains(QLatin1String("AdminConnection"))) {
        if (mvPermissionsEnabled && !mpFindPermissions(peer)) {
            connection->deleteLater();
            return;
        }
        EDSClientConnection* session = mpCreateSession();
        session->mpAcceptAdminConnection(connection);
        mpUpdateConnectionPermissions();
        return;
    }
    if (aDescriptor.contains(QLatin1String("DataConnection"))) {
        QDomDocument doc;
        const QString id =
            doc.setContent(aDescriptor, false) ? doc.documentElement().attribute(QStringLiteral("sessionID")) : QString();
        for (auto* s : mvSessions) {
            if (!id.isEmpty() && s->mfGetSessionID() == id && s->mpGetClientAddress() == peer) {
                LOL_DEBUG << QStringLiteral("Session ID %1 received from client. Matching connection found.").arg(id);
                s->mpCreateDataConnection(connection);
                return;
            }
        }
        LOL_DEBUG << QStringLiteral("Session ID %1 received from client. No matching connection found.").arg(id);
    }
    connection->deleteLater();
}

// ---- permissions ----

bool EDSServerSideConnectionHandler::mpAddressMatches(const QString& aAddress, const QString& aKey) const
{
    const QHostAddress address(aAddress);
    const QHostAddress key(aKey);
    if (address.isNull())
        return false;
    if (key == address || (key.isEqual(address, QHostAddress::TolerantConversion)))
        return true;
    const bool local = std::any_of(mvLocalAddresses.begin(), mvLocalAddresses.end(), [&](const QHostAddress& a) {
        return a.isEqual(address, QHostAddress::TolerantConversion);
    });
    return local && key == QHostAddress(QHostAddress::LocalHost);
}

const EDSConnectionPermissions* EDSServerSideConnectionHandler::mpFindPermissions(const QString& aAddress) const
{
    for (auto it = mvPermissions.constBegin(); it != mvPermissions.constEnd(); ++it)
        if (mpAddressMatches(aAddress, it.key()))
            return &it.value();
    return nullptr;
}

void EDSServerSideConnectionHandler::mpSetConnectionPermissions(const QMap<QString, EDSConnectionPermissions>& aMap)
{
    if (aMap == mvPermissions)
        return;
    mvPermissions = aMap;
    mpUpdateConnectionPermissions();
}

void EDSServerSideConnectionHandler::mpSetPermissionsActive(bool aOn)
{
    if (aOn == mvPermissionsEnabled)
        return;
    mvPermissionsEnabled = aOn;
    mpUpdateConnectionPermissions();
}

void EDSServerSideConnectionHandler::mpUpdateConnectionPermissions()
{
    LOL_DEBUG << "Updating connection permissions.";
    if (!mvPermissionsEnabled)
        return;
    QList<EDSClientConnection*> refused;
    for (auto* s : mvSessions) {
        if (s->mpGetClientAddress().isEmpty())
            continue;
        const EDSConnectionPermissions* p = mpFindPermissions(s->mpGetClientAddress());
        if (!p) {
            refused << s;
            continue;
        }
        LOL_DEBUG << QStringLiteral("--> Setting connection permissions for connection (ID %1). Change content "
                                    "allowed: %2. Remote control allowed: %3.")
                         .arg(s->mfGetSessionID())
                         .arg(p->mvChangeContentAllowed ? 1 : 0)
                         .arg(p->mvRemoteControlAllowed ? 1 : 0);
        s->mpSetPermissions(p->mvRemoteControlAllowed, p->mvChangeContentAllowed);
    }
    for (auto* s : refused) {
        LOL_DEBUG << QStringLiteral("--> Removing connection that is not permitted (ID %1).").arg(s->mfGetSessionID());
        mpRemoveConnection(s);
    }
}

// ---- queries ----

bool EDSServerSideConnectionHandler::mpHasConnectedClient() const
{
    return std::any_of(mvSessions.begin(), mvSessions.end(), [](auto* s) { return s->mpIsConnected(); });
}

bool EDSServerSideConnectionHandler::mpHasClientRequestingVideo() const
{
    return std::any_of(mvSessions.begin(), mvSessions.end(),
                       [](auto* s) { return s->mpIsConnected() && s->mfRequestsVideo(); });
}

bool EDSServerSideConnectionHandler::mpHasClientRequestingAudio() const
{
    return std::any_of(mvSessions.begin(), mvSessions.end(),
                       [](auto* s) { return s->mpIsConnected() && s->mfRequestsAudio(); });
}

int EDSServerSideConnectionHandler::mpGetNumberOfActiveConnections() const
{
    return static_cast<int>(
        std::count_if(mvSessions.begin(), mvSessions.end(), [](auto* s) { return s->mpIsConnected(); }));
}

float EDSServerSideConnectionHandler::mpGetLowestClientFrameRate() const
{
    float rate = 1000.0f;
    for (auto* s : mvSessions)
        rate = std::min(rate, s->mfGetFrameRate());
    return rate;
}

static QSize largestOf(const QList<EDSClientConnection*>& sessions, QSize (EDSClientConnection::*get)() const)
{
    if (sessions.isEmpty())
        return QSize(-1, -1);
    int w = -1, h = -1;
    for (auto* s : sessions) {
        const QSize size = (s->*get)();
        w = std::max(w, size.width());
        h = std::max(h, size.height());
    }
    return QSize(w, h);
}

QSize EDSServerSideConnectionHandler::mpGetMaximumNativeResolution() const
{
    return largestOf(mvSessions, &EDSClientConnection::mfGetNativeResolution);
}

QSize EDSServerSideConnectionHandler::mpGetMaximumTargetResolution() const
{
    return largestOf(mvSessions, &EDSClientConnection::mfGetTargetResolution);
}

int EDSServerSideConnectionHandler::mpGetHighestRoundTripDelay() const
{
    int delay = 0;
    for (auto* s : mvSessions)
        delay = std::max(delay, s->mpGetRoundTripDelay());
    return delay;
}

int EDSServerSideConnectionHandler::mpGetHighestUnprocessedFrames() const
{
    int frames = -1;
    for (auto* s : mvSessions)
        frames = std::max(frames, static_cast<int>(s->mpGetUnprocessedFrames()));
    return frames;
}

QStringList EDSServerSideConnectionHandler::mpGetRemoteSessionIDs() const
{
    QStringList ids;
    for (auto* s : mvSessions)
        ids << s->mfGetRemoteSessionID();
    return ids;
}

// ---- fan-out ----

void EDSServerSideConnectionHandler::mpSendVideoData(const EDSScreenGrabberDataWrapper& aData)
{
    for (auto* s : mvSessions)
        if (s->mpIsConnected() && s->mfRequestsVideo())
            s->mpSendVideoData(aData);
    // Every session's data connection holds its own copy by now: the item's bytes can go.
    if (auto* frame = dynamic_cast<EDSScreenGrabberData*>(aData.data()))
        frame->mvEncodedOutput = QByteArray();
}

void EDSServerSideConnectionHandler::mpSendAudioData(const QByteArray& aData)
{
    for (auto* s : mvSessions)
        if (s->mpIsConnected() && s->mfRequestsAudio())
            s->mpSendAudioData(aData);
}

void EDSServerSideConnectionHandler::mpSendEncoderTypeToAllClients(int aType)
{
    for (auto* s : mvSessions)
        s->mpSendEncoderType(aType);
}

void EDSServerSideConnectionHandler::mpSendShowStatisticsToAllClients(bool aStatistics, bool aOpenCL)
{
    for (auto* s : mvSessions)
        s->mpSendShowStatistics(aStatistics, aOpenCL);
}

void EDSServerSideConnectionHandler::mpSendMessageToAllClients(const QString& aMessage)
{
    for (auto* s : mvSessions)
        if (s->mpIsConnected())
            s->mpSendAdminMessage(aMessage);
}

bool EDSServerSideConnectionHandler::mpSendUserMessage(const QString& aSessionID, const QString& aMessage)
{
    for (auto* s : mvSessions)
        if (s->mpIsConnected() && s->mfGetSessionID() == aSessionID)
            return s->mpSendUserMessage(aMessage);
    return false;
}

bool EDSServerSideConnectionHandler::mpSendUserMessageToAll(const QString& aMessage)
{
    bool all = true;
    for (auto* s : mvSessions)
        if (s->mpIsConnected())
            all = s->mpSendUserMessage(aMessage) && all;
    return all;
}

void EDSServerSideConnectionHandler::mpRequestEncoderRestart()
{
    if (mvServer)
        mvServer->mpRequestKeyFrame();
}
