#include "eds/EDSServerSideAdminConnection.h"

#include "connection/EDSAbstractConnection.h"
#include "connection/EDSConnectionClient.h"
#include "eds/EDSAdminMessages.h"
#include "eds/EDSClientConnection.h"
#include "eds/EDSGrabberHost.h"
#include "eds/EDSServerP.h"
#include "eds/EDSThreadStop.h"
#include "streamcrypto/StreamCrypto.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDomDocument>
#include <QTimer>

#include <lol/QtStream.h>
#include <lol/lol.h>

namespace {

constexpr int kSendAliveMs = 2000;
constexpr int kCheckAliveMs = 10000;
constexpr int kSilenceMs = 5000;

QString trueOrFalse(bool aValue) { return aValue ? QStringLiteral("true") : QStringLiteral("false"); }

// Equal texts, compared in time that depends on neither text (digests of both, every byte).
bool sameSecret(const QString& aA, const QString& aB)
{
    const QByteArray a = QCryptographicHash::hash(aA.toUtf8(), QCryptographicHash::Sha256);
    const QByteArray b = QCryptographicHash::hash(aB.toUtf8(), QCryptographicHash::Sha256);
    unsigned char diff = 0;
    for (int i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

// A block's text: UTF-8 up to the first zero byte or the end.
QString blockText(const QByteArray& aData)
{
    const int zero = aData.indexOf('\0');
    return QString::fromUtf8(zero < 0 ? aData : aData.left(zero));
}

} // namespace

EDSServerSideAdminConnection::EDSServerSideAdminConnection(EDSClientConnection* apSession, const QString& aAddress,
                                                           const QString& aSecond, EDSConnectionClient* apClient)
    : mvSession(apSession), mvAddress(aAddress), mvSecond(aSecond), mvOutgoing(true)
{
    mvTransport = apClient ? apClient->mpAddConnection(QStringLiteral("<AdminConnection/>"), aAddress) : nullptr;
    if (mvTransport)
        mvTransport->setObjectName(QStringLiteral("adminconnection"));
    mpSetUp();
}

EDSServerSideAdminConnection::EDSServerSideAdminConnection(EDSClientConnection* apSession,
                                                           EDSAbstractConnection* apTransport)
    : mvSession(apSession), mvTransport(apTransport), mvOutgoing(false)
{
    mpSetUp();
}

void EDSServerSideAdminConnection::mpSetUp()
{
    mvSessionID = mvSession->mpGetSessionID();
    mvRoundTripStart = now();
    mvSendAliveTimer = new QTimer(this);
    mvSendAliveTimer->setInterval(kSendAliveMs);
    connect(mvSendAliveTimer, &QTimer::timeout, this, &EDSServerSideAdminConnection::mpOnSendAliveMessageTimeout);
    mvSendAliveTimer->start();
    mvCheckAliveTimer = new QTimer(this);
    mvCheckAliveTimer->setInterval(kCheckAliveMs);
    connect(mvCheckAliveTimer, &QTimer::timeout, this, &EDSServerSideAdminConnection::mpOnCheckAliveMessageTimeout);
    mvCheckAliveTimer->start();
    mvLastMessage = now();

    if (!mvTransport) {
        // No transport for this address (the client could not make one): a failed attempt, which
        // the handler retries like any other loss.
        LOL_WARNING << "[EDSServerSideAdminConnection] No connection could be made for the admin connection.";
        mpPostClose();
        return;
    }
    mvTransport->setParent(nullptr);
    mvTransport->moveToThread(this);
    start(QThread::InheritPriority);
    mvStarted.acquire();
}

EDSServerSideAdminConnection::~EDSServerSideAdminConnection() { mpStop(); }

qint64 EDSServerSideAdminConnection::now() const
{
    const auto clock = mvSession ? mvSession->mpGetClock() : EDSClientConnection::Clock();
    return clock ? clock() : 0;
}

void EDSServerSideAdminConnection::run()
{
    mvBlockConnection = new EDSConnection(mvTransport, this, QStringLiteral("AdminConnection"), false);
    if (mvOutgoing) {
        mvTransport->mpConnect();
        LOL_DEBUG << "Trying to establish admin connection with client.";
    } else {
        mpConnectionEstablished(mvBlockConnection);
    }
    mvStarted.release();
    exec();
    delete mvBlockConnection;
    mvBlockConnection = nullptr;
    delete mvTransport;
    mvTransport = nullptr;
}

void EDSServerSideAdminConnection::mpStop()
{
    edsStopConnectionThread(*this, "[EDSServerSideAdminConnection::mpStop]");
}

void EDSServerSideAdminConnection::mpSendMessage(const QString& aMessage)
{
    if (mvBlockConnection)
        QCoreApplication::postEvent(mvBlockConnection, new EDSConnectionMessageEvent(aMessage));
}

void EDSServerSideAdminConnection::mpPostClose()
{
    QCoreApplication::postEvent(this, new EDSServerSideAdminCloseConnectionEvent());
}

// ---- admin thread ----

void EDSServerSideAdminConnection::mpConnectionEstablished(EDSConnection* apConnection)
{
    // The session lives in the server thread: its address is set there.
    const QString peer = apConnection ? apConnection->mpGetPeerAddress() : QString();
    QMetaObject::invokeMethod(
        this,
        [this, peer] {
            if (mvSession)
                mvSession->mpSetClientAddress(peer);
        },
        Qt::QueuedConnection);
    LOL_DEBUG << QStringLiteral("In mpHandleConnected %1.").arg(mvSessionID);
    if (!mvOutgoing) {
        if (apConnection)
            apConnection->mpSendMessage(QStringLiteral("<Velto><AdminConnectionActive/></Velto>"), 0);
        LOL_DEBUG << QStringLiteral("Admin connection sent 'AdminConnectionActive' message to client (%1).")
                         .arg(mvSessionID);
    }
    LOL_DEBUG << QStringLiteral("Admin connection established with client (%1).").arg(mvSessionID);
    QMetaObject::invokeMethod(this, [this] { mvRoundTripStart = now(); }, Qt::QueuedConnection);
}

void EDSServerSideAdminConnection::mpConnectionLost(EDSConnection*)
{
    LOL_DEBUG << QStringLiteral("Admin connection with client (%1) is disconnected.").arg(mvSessionID);
    mpPostClose();
}

void EDSServerSideAdminConnection::mpConnectionError(EDSConnection*, QString aError)
{
    LOL_DEBUG << QStringLiteral("Admin connection with client (%1) has error %2.").arg(mvSessionID, aError);
    mpPostClose();
}

void EDSServerSideAdminConnection::mpDataBlockReceived(EDSConnection*, const QByteArray& aData, quint8)
{
    QCoreApplication::postEvent(this, new EDSServerSideAdminConnectionMessageEvent(blockText(aData)));
}

// ---- server thread ----

bool EDSServerSideAdminConnection::event(QEvent* apEvent)
{
    if (apEvent->type() == EDSServerSideAdminCloseConnectionEvent::kType) {
        // The handler removes the session, which stops and deletes this object later.
        if (mvSession)
            mvSession->mpRequestRemoval();
        return true;
    }
    if (apEvent->type() == EDSServerSideAdminConnectionMessageEvent::kType)
        return mpHandleMessage(static_cast<EDSServerSideAdminConnectionMessageEvent*>(apEvent)->mvMessage);
    return QThread::event(apEvent);
}

void EDSServerSideAdminConnection::mpOnSendAliveMessageTimeout()
{
    mpSendMessage(QStringLiteral("<Velto><Alive/></Velto>"));
}

void EDSServerSideAdminConnection::mpOnCheckAliveMessageTimeout()
{
    const qint64 silent = now() - mvLastMessage;
    if (silent > kSilenceMs) {
        LOL_WARNING << QStringLiteral("No 'Alive' message received on admin connection for %1ms.").arg(silent);
        mpPostClose();
    }
    mvLastMessage = now();
}

bool EDSServerSideAdminConnection::mpHandleMessage(const QString& aMessage)
{
    const edsadmin::AdminMessage m = edsadmin::parseAdminMessage(aMessage);
    if (m.kind == edsadmin::AdminMessage::Unparsable)
        return false;
    mvLastMessage = now();
    if (m.kind == edsadmin::AdminMessage::Ignored || !mvSession)
        return true;
    mpHandleAction(m);
    return true;
}

void EDSServerSideAdminConnection::mpHandleAction(const edsadmin::AdminMessage& m)
{
    using M = edsadmin::AdminMessage;
    EDSServerP* server = mvSession->mpGetServer();
    // Remote input and user messages count only from an authenticated receiver.
    const bool input = m.kind == M::MouseEvent || m.kind == M::KeyEvent || m.kind == M::KeyCombinationEvent ||
                       m.kind == M::SendMessage;
    if (input && !mvAuthenticated)
        return;

    switch (m.kind) {
    case M::DataConnectionActive:
        mvSession->mpSetState(EDSConnectionStateConnected);
        break;
    case M::FrameProcessed:
        QCoreApplication::postEvent(mvSession, new EDSFrameProcessedEvent(1, m.frameRate));
        break;
    case M::MouseEvent: {
        if (!mvSession->mpIsRemoteControlAllowed() || !server)
            return;
        int left = 0, top = 0;
        server->mpGetCaptureOffset(left, top);
        server->mpHandleMouseEvent(m.leftDown, m.middleDown, m.rightDown, m.x + left, m.y + top, m.wheelDelta);
        break;
    }
    case M::KeyEvent:
    case M::KeyCombinationEvent: {
        if (!mvSession->mpIsRemoteControlAllowed() || !server)
            return;
        QString plain;
        edsadmin::KeyData key;
        if (!gfAsymmetricEncryption_DecryptMessageWithPrivateKey(m.text, mvSession->mpGetPrivateKey(), plain) ||
            !edsadmin::parseKeyData(plain, key))
            return;
        if (m.kind == M::KeyEvent)
            server->mpHandleKeyEvent(key.k.toInt(), key.m, key.t, key.pressed);
        else
            server->mpHandleKeyCombination(key.k);
        break;
    }
    case M::SendMessage: {
        QString text = m.text;
        if (mvSession->mpIsDataConnectionEncrypted()) {
            QByteArray plain;
            if (!gfSymmetricEncryption_DecryptData(QByteArray::fromBase64(text.toLatin1()), mvSession->mpGetSymmetricKey(),
                                                   plain, 16))
                return;
            text = blockText(plain);
        }
        if (server)
            QCoreApplication::postEvent(server, new EDSServerSideMessageEvent(mvSession->mpGetSessionID(), text));
        break;
    }
    case M::ExchangePublicKeys:
        mpHandleExchangePublicKeys(m);
        break;
    case M::SetRequestsVideo:
        mvSession->mpSetRequestsVideo(m.value);
        break;
    case M::SetRequestsAudio:
        mvSession->mpSetRequestsAudio(m.value);
        break;
    case M::RequestAudioHeaders:
        if (server)
            QCoreApplication::postEvent(server, new EDSCommandEvent(QStringLiteral("sendAudioHeaders")));
        break;
    case M::Authenticate:
        mpHandleAuthenticate(m);
        break;
    case M::RequestDataConnection:
        if (!mvOutgoing)
            return;
        mvSession->mpSetRemoteSessionID(m.text);
        mvSession->mpCreateDataConnection(mvAddress, mvSecond);
        break;
    case M::StatusUpdate:
        if (m.hasTarget) {
            mvSession->mpSetTargetResolution(m.targetWidth, m.targetHeight);
            LOL_DEBUG << "Target resolution has changed to " << m.targetWidth << "x" << m.targetHeight << ".";
        }
        if (m.hasNative) {
            mvSession->mpSetNativeResolution(m.nativeWidth, m.nativeHeight);
            LOL_DEBUG << "Native resolution has changed to" << m.nativeWidth << "x" << m.nativeHeight << ".";
        }
        break;
    default:
        break;
    }
}

QString EDSServerSideAdminConnection::mpBuildReply(const QDomElement& aAction,
                                                   const std::function<void(QDomDocument&, QDomElement&)>& aFill)
{
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("Velto"));
    doc.appendChild(root);
    QDomElement notify = doc.createElement(QStringLiteral("Notify"));
    root.appendChild(notify);
    notify.appendChild(doc.importNode(aAction, true));
    QDomElement result = doc.createElement(QStringLiteral("Result"));
    notify.appendChild(result);
    aFill(doc, result);
    return doc.toString(1);
}

void EDSServerSideAdminConnection::mpHandleExchangePublicKeys(const edsadmin::AdminMessage& m)
{
    const qint64 t = now();
    mvFirstRoundTrip = static_cast<int>(t - mvRoundTripStart);
    mvRoundTripStart = t;
    LOL_DEBUG << "The 1st round-trip delay on the network is " << mvFirstRoundTrip << " ms.";
    LOL_DEBUG << QStringLiteral("Encryption keys received from client (%1).").arg(mvSession->mpGetSessionID());
    mvSession->mpSetRemotePublicKey(m.text);
    const QString publicKey = mvSession->mpGetPublicKey();
    mpSendMessage(mpBuildReply(m.action, [&](QDomDocument&, QDomElement& result) {
        result.setAttribute(QStringLiteral("publicKey"), publicKey);
    }));
}

void EDSServerSideAdminConnection::mpHandleAuthenticate(const edsadmin::AdminMessage& m)
{
    const QString id = mvSession->mpGetSessionID();
    const qint64 t = now();
    const int second = static_cast<int>(t - mvRoundTripStart);
    mvRoundTripStart = t;
    LOL_DEBUG << "The 2nd round-trip delay on the network is " << second << " ms.";
    const int average = (mvFirstRoundTrip + second) / 2;
    mvFirstRoundTrip = average;
    mvSession->mpSetRoundTripDelay(average);
    LOL_DEBUG << "The average round-trip delay on the network is " << average << " ms.";

    const QString version = m.version;
    mvSession->mpSetRemoteVersion(version);
    mvSession->mpSetRequestsVideo(m.requestsVideo);
    mvSession->mpSetRequestsAudio(m.requestsAudio);
    LOL_DEBUG << QStringLiteral("Admin connection received 'authenticate' message from client (%1) that uses version %2.")
                     .arg(id, version);

    // We dialled an outgoing receiver ourselves: it is not asked for a password (input stays gated
    // by the session's and the server's permissions).
    bool decrypted = true;
    bool matched = true;
    if (!mvOutgoing) {
        QString password;
        decrypted = gfAsymmetricEncryption_DecryptMessageWithPrivateKey(m.text, mvSession->mpGetPrivateKey(), password);
        matched = sameSecret(password, mvSession->mpGetPassword());
        password.fill(QLatin1Char('\0'));
        LOL_DEBUG << QString::fromLatin1(matched ? "Password received from client (%1) is correct."
                                                 : "Password received from client (%1) is incorrect.")
                         .arg(id);
    }
    LOL_DEBUG << QStringLiteral("Version received from client (%1) is compatible with this server.").arg(id);

    EDSServerP* server = mvSession->mpGetServer();
    QString reply;
    if (decrypted && matched) {
        mvAuthenticated = true;
        QString encryptedID, encryptedKey;
        const QString remoteKey = mvSession->mpGetRemotePublicKey();
        gfAsymmetricEncryption_EncryptMessageWithPublicKey(id, remoteKey, encryptedID);
        const bool encrypted = mvSession->mpIsDataConnectionEncrypted();
        if (encrypted)
            gfAsymmetricEncryption_EncryptMessageWithPublicKey(mvSession->mpGetSymmetricKey(), remoteKey, encryptedKey);
        reply = mpBuildReply(m.action, [&](QDomDocument&, QDomElement& result) {
            result.setAttribute(QStringLiteral("actionExecuted"), QStringLiteral("true"));
            result.setAttribute(QStringLiteral("encryptedSessionID"), encryptedID);
            result.setAttribute(QStringLiteral("dataConnectionEncrypted"), trueOrFalse(encrypted));
            if (encrypted)
                result.setAttribute(QStringLiteral("encryptedSymmetricKey"), encryptedKey);
            if (server) {
                result.setAttribute(QStringLiteral("dataConnectionCompressed"),
                                    trueOrFalse(server->mpIsDataConnectionCompressed()));
                result.setAttribute(QStringLiteral("version"), server->mpGetVersion());
                result.setAttribute(QStringLiteral("maximumFrameRate"),
                                    QString::number(double(server->mpGetFrameRate()), 'g', 6));
                result.setAttribute(QStringLiteral("imageQuality"), server->mpGetImageQuality());
                const QSize size = server->mpGetStreamResolution();
                result.setAttribute(QStringLiteral("width"), size.width());
                result.setAttribute(QStringLiteral("height"), size.height());
            }
        });
        if (server)
            server->mpSendSettingsToAllClients();
    } else {
        reply = mpBuildReply(m.action, [&](QDomDocument& doc, QDomElement& result) {
            // The copied Action carries the receiver's ciphertext only; no plain password is echoed.
            result.setAttribute(QStringLiteral("actionExecuted"), QStringLiteral("false"));
            QDomElement error = doc.createElement(QStringLiteral("Error"));
            error.setAttribute(QStringLiteral("errorReason"),
                               matched ? QStringLiteral("UNKNOWN_ERROR") : QStringLiteral("INCORRECT_PASSWORD_ERROR"));
            error.setAttribute(QStringLiteral("errorDescription"), matched
                                                                       ? QStringLiteral("An unknown error has occured.")
                                                                       : QStringLiteral("The password is not correct."));
            result.appendChild(error);
        });
    }
    mpSendMessage(reply);
}
