#include "eds/EDSClientConnection.h"

#include "codecs/EDSCodec.h"
#include "eds/EDSGrabberHost.h"
#include "eds/EDSImageHelpers.h"
#include "eds/EDSScreenGrabberElement.h"
#include "eds/EDSServerP.h"
#include "eds/EDSServerSideAdminConnection.h"
#include "eds/EDSServerSideConnectionHandler.h"
#include "eds/EDSServerSideDataConnection.h"
#include "streamcrypto/StreamCrypto.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QTimer>

#include <lol/QtStream.h>
#include <lol/lol.h>

namespace {

constexpr int kStatisticsMs = 5000;
constexpr int kCheckMs = 3000;
constexpr qint64 kUnacknowledgedMs = 3000;

QString boolText(bool aValue) { return aValue ? QStringLiteral("true") : QStringLiteral("false"); }

QString blankingPolicyText(int aPolicy)
{
    switch (aPolicy) {
    case 0: return QStringLiteral("alwaysBlank");
    case 1: return QStringLiteral("alwaysBlankWhenScraping");
    case 2: return QStringLiteral("blankOnClientRequest");
    case 3: return QStringLiteral("neverBlank");
    default: return QString();
    }
}

// Base64 of the image saved as PNG; empty for a null image or one that cannot be saved.
QString pngBase64(const QImage& aImage)
{
    if (aImage.isNull())
        return QString();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!aImage.save(&buffer, "PNG"))
        return QString();
    return QString::fromLatin1(bytes.toBase64());
}

EDSClientConnection::Clock defaultClock()
{
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    return [timer] { return timer->elapsed(); };
}

// Attribute text as XML needs it inside single quotes.
QString escapeAttribute(const QString& aText)
{
    QString out = aText.toHtmlEscaped();
    out.replace(QLatin1Char('\''), QLatin1String("&apos;"));
    return out;
}

} // namespace

const char* edsConnectionStateName(int aState)
{
    switch (aState) {
    case EDSConnectionStateUnconnected: return "Unconnected";
    case EDSConnectionStateTryingToConnect: return "TryingToConnect";
    case EDSConnectionStateHandshaking: return "Handshaking";
    case EDSConnectionStateConnected: return "Connected";
    default: return "UnknownState";
    }
}

EDSClientConnection::EDSClientConnection(EDSServerSideConnectionHandler* apHandler, const QString& aSessionID,
                                         const QString& aPassword)
    : mvSessionID(aSessionID), mvHandler(apHandler), mvPassword(aPassword)
{
    LOL_DEBUG << "[EDSClientConnection::EDSClientConnection]";
    LOL_DEBUG << QStringLiteral("New connection with client established. Session ID is %1.").arg(aSessionID);
    mvClock = apHandler && apHandler->mpGetClock() ? apHandler->mpGetClock() : defaultClock();
    if (!apHandler)
        return; // a scripted session of the server core's tests: no keys, no timers
    EDSServerP* server = mpGetServer();
    mvEncrypted = server && server->mpIsDataConnectionEncrypted();
    if (mvEncrypted)
        gfSymmetricEncryption_CreateKey(mvSymmetricKey, 16);
    gfAsymmetricEncryption_CreateKeyPair(mvPrivateKey, mvPublicKey);
    mvFrameRate = 1000.0f;

    mvStatisticsTimer = new QTimer(this);
    mvStatisticsTimer->setInterval(kStatisticsMs);
    connect(mvStatisticsTimer, &QTimer::timeout, this, &EDSClientConnection::mpOnStatisticsTimeout);
    mvStatisticsTimer->start();
    mvCheckTimer = new QTimer(this);
    mvCheckTimer->setInterval(kCheckMs);
    connect(mvCheckTimer, &QTimer::timeout, this, &EDSClientConnection::mpOnCheckScreenGrabberData);
    mvCheckTimer->start();
}

EDSClientConnection::~EDSClientConnection()
{
    LOL_DEBUG << "[EDSClientConnection::~EDSClientConnection]";
    // The extended desktop's admin and data connections have no goodbye message: a session ends
    // by its removal, and the receiver notices the closed connections (unlike the session's
    // "protocol.disconnect", UPServer::sayGoodbye).
    mvHandler = nullptr;
    if (mvAdminConnection) {
        mvAdminConnection->mpStop();
        delete mvAdminConnection;
        mvAdminConnection = nullptr;
    }
    if (mvDataConnection) {
        mvDataConnection->mpStop();
        delete mvDataConnection;
        mvDataConnection = nullptr;
    }
    mvScreenGrabberData.clear();
    mvPrivateKey.fill(QLatin1Char('\0'));
    mvSymmetricKey.fill(QLatin1Char('\0'));
}

EDSServerP* EDSClientConnection::mpGetServer() const { return mvHandler ? mvHandler->mpGetServer() : nullptr; }

void EDSClientConnection::mpRequestRemoval()
{
    if (mvHandler)
        mvHandler->mpRemoveConnection(this);
}

// ---- connections ----

void EDSClientConnection::mpCreateAdminConnection(const QString& aAddress, const QString& aSecond)
{
    LOL_DEBUG << "[EDSClientConnection::mpCreateAdminConnection] Creating admin connection";
    mvOutgoing = true;
    mvClientAddress = aAddress;
    EDSConnectionClient* client = mvHandler ? mvHandler->mfGetConnectionClient() : nullptr;
    if (!client) {
        LOL_WARNING << "[EDSClientConnection::mpCreateAdminConnection] No connection client available.";
        return;
    }
    mvAdminConnection = new EDSServerSideAdminConnection(this, aAddress, aSecond, client);
    mpSetState(EDSConnectionStateTryingToConnect);
}

void EDSClientConnection::mpAcceptAdminConnection(EDSAbstractConnection* apConnection)
{
    mvOutgoing = false;
    mvClientAddress = apConnection->mpGetPeerAddress();
    mvAdminConnection = new EDSServerSideAdminConnection(this, apConnection);
    mpSetState(EDSConnectionStateTryingToConnect);
}

void EDSClientConnection::mpCreateDataConnection(const QString& aAddress, const QString& aSecond)
{
    LOL_DEBUG << "[EDSClientConnection::mpCreateDataConnection]";
    if (!mvHandler)
        return;
    mvScreenGrabberData.clear();
    if (mvDataConnection) {
        // A receiver asking again gets a fresh connection; the old one goes first.
        mvDataConnection->mpStop();
        delete mvDataConnection;
    }
    mvDataConnection =
        new EDSServerSideDataConnection(this, aAddress, aSecond, edscommon::isVersionAtLeast(mvRemoteVersion, "1.1.0"),
                                        mvHandler->mfGetConnectionClient(), mvEncrypted);
    connect(mvDataConnection, &EDSServerSideDataConnection::sgBandwidthMeasurementDone, this,
            &EDSClientConnection::mpOnBandwidthMeasurementDone);
    LOL_DEBUG << "Creating data connection to connect to client";
}

void EDSClientConnection::mpCreateDataConnection(EDSAbstractConnection* apConnection)
{
    LOL_DEBUG << "[EDSClientConnection::mpCreateDataConnection]";
    if (!mvHandler)
        return;
    mvScreenGrabberData.clear();
    if (mvDataConnection) {
        mvDataConnection->mpStop();
        delete mvDataConnection;
    }
    mvDataConnection = new EDSServerSideDataConnection(
        this, apConnection, edscommon::isVersionAtLeast(mvRemoteVersion, "1.1.0"), mvEncrypted);
    connect(mvDataConnection, &EDSServerSideDataConnection::sgBandwidthMeasurementDone, this,
            &EDSClientConnection::mpOnBandwidthMeasurementDone);
    if (EDSServerP* server = mpGetServer())
        mpSendEncoderType(server->mpGetEncoderType());
    LOL_DEBUG << "Creating data connection for client. Sending 'DataConnectionActive' message.";
    if (mvAdminConnection)
        mvAdminConnection->mpSendMessage(QStringLiteral("<Velto><DataConnectionActive/></Velto>"));
    mpSetState(EDSConnectionStateConnected);
}

void EDSClientConnection::mpSetState(EDSConnectionState aState)
{
    if (!mvHandler || aState == mvState)
        return;
    const EDSConnectionState old = mvState;
    mvState = aState;
    LOL_DEBUG << QStringLiteral("Connection state of connection %1 has changed: %2")
                     .arg(mvSessionID, QLatin1String(edsConnectionStateName(aState)));
    if (old != EDSConnectionStateConnected && aState == EDSConnectionStateConnected)
        mvHandler->mpRequestEncoderRestart();
    emit sgConnectionStateChanged(old, aState);
    if (aState != EDSConnectionStateConnected || !mvHandler)
        return;
    mpSendVideoMetaData();
    EDSServerP* server = mpGetServer();
    if (server && mvHandler) {
        mvHandler->mpSendEncoderTypeToAllClients(server->mpGetEncoderType());
        const EDSCodec* codec = server->mfGetCodec();
        const bool statistics = codec && (codec->encoderFlags() & 0xFF) != 0;
        const bool openCL = codec && (codec->encoderFlags() & 0xFF00) != 0;
        mvHandler->mpSendShowStatisticsToAllClients(statistics, openCL);
    }
    mpSendSettings();
    emit sgConnectionEstablished();
}

void EDSClientConnection::mpSetRemoteSessionID(const QString& aID)
{
    mvRemoteSessionID = aID;
    LOL_DEBUG << QStringLiteral("The connection with session ID %1 has been associated with the remote session ID %2.")
                     .arg(mvSessionID, aID);
    emit sgRemoteSessionIDChanged();
}

void EDSClientConnection::mpSetRequestsVideo(bool aOn)
{
    if (!mvHandler || aOn == mvRequestsVideo)
        return;
    mvRequestsVideo = aOn;
    LOL_DEBUG << QString::fromLatin1(aOn ? "Client with session ID %1 requests video data."
                                         : "Client with session ID %1 does not want video data.")
                     .arg(mvSessionID);
    EDSServerP* server = mpGetServer();
    if (server) {
        if (aOn)
            server->mpRefreshClients();
        server->mpUpdateState();
    }
    mvScreenGrabberData.clear();
    mvNumberOfUnprocessedFrames = 0;
}

void EDSClientConnection::mpSetRequestsAudio(bool aOn)
{
    if (!mvHandler || aOn == mvRequestsAudio)
        return;
    mvRequestsAudio = aOn;
    LOL_DEBUG << QString::fromLatin1(aOn ? "Client with session ID %1 requests audio data."
                                         : "Client with session ID %1 does not want audio data.")
                     .arg(mvSessionID);
    EDSServerP* server = mpGetServer();
    if (server) {
        if (aOn)
            QCoreApplication::postEvent(server, new EDSCommandEvent(QStringLiteral("sendAudioHeaders")));
        server->mpUpdateState();
    }
}

void EDSClientConnection::mpSetTargetResolution(int aWidth, int aHeight)
{
    if (QSize(aWidth, aHeight) == mvTargetResolution)
        return;
    mvTargetResolution = QSize(aWidth, aHeight);
    emit sgTargetResolutionChanged();
}

void EDSClientConnection::mpSetNativeResolution(int aWidth, int aHeight)
{
    if (QSize(aWidth, aHeight) == mvNativeResolution)
        return;
    mvNativeResolution = QSize(aWidth, aHeight);
    emit sgNativeResolutionChanged();
}

void EDSClientConnection::mpSetPermissions(bool aRemoteControlAllowed, bool aContentChangeAllowed)
{
    if (aRemoteControlAllowed == mvRemoteControlAllowed && aContentChangeAllowed == mvContentChangeAllowed)
        return;
    mvRemoteControlAllowed = aRemoteControlAllowed;
    mvContentChangeAllowed = aContentChangeAllowed;
    mpSendSettings();
}

// ---- acknowledgements ----

bool EDSClientConnection::event(QEvent* apEvent)
{
    if (apEvent->type() == EDSFrameProcessedEvent::kType)
        mpFrameProcessedMessageReceived(static_cast<EDSFrameProcessedEvent*>(apEvent)->mvFrameRate);
    return QObject::event(apEvent);
}

void EDSClientConnection::mpFrameProcessedMessageReceived(float aFrameRate)
{
    mvFrameRate = aFrameRate;
    if (mvNumberOfUnprocessedFrames == 0) {
        LOL_ERROR << "[EDSClientConnection::mpFrameProcessedMessageReceived] mvNumberOfUnprocessedFrames is 0.";
        return;
    }
    if (mvScreenGrabberData.isEmpty())
        LOL_ERROR << "[EDSClientConnection::mpFrameProcessedMessageReceived] mvScreenGrabberData is empty.";
    else
        mvScreenGrabberData.removeFirst();
    --mvNumberOfUnprocessedFrames;
}

void EDSClientConnection::mpOnCheckScreenGrabberData()
{
    const qint64 t = mvClock();
    while (!mvScreenGrabberData.isEmpty() && t - mvScreenGrabberData.first().mvSentAt > kUnacknowledgedMs) {
        LOL_WARNING << "[EDSClientConnection::mpOnCheckScreenGrabberData] Removing unacknowledged frame.";
        mvScreenGrabberData.removeFirst();
    }
}

void EDSClientConnection::mpOnStatisticsTimeout()
{
    LOL_DEBUG << QStringLiteral("[ClientConnection::mpOnStatisticsTimeout] mvScreenGrabberData.size=%1, "
                                "mvNumberOfUnprocessedFrames=%2")
                     .arg(mvScreenGrabberData.size())
                     .arg(mvNumberOfUnprocessedFrames);
}

void EDSClientConnection::mpOnBandwidthMeasurementDone(float aUp, float aDown)
{
    mvUpstream = aUp;
    mvDownstream = aDown;
    emit sgBandwidthMeasurementDone(aUp, aDown);
}

// ---- senders ----

bool EDSClientConnection::mpSendDataBlock(const QByteArray& aBlock, quint8 aType)
{
    return mvDataConnection && mvDataConnection->mpSendVideo(aBlock, aType);
}

bool EDSClientConnection::mpSendAdminMessage(const QString& aMessage)
{
    if (!mvAdminConnection || !mpIsConnected())
        return false;
    mvAdminConnection->mpSendMessage(aMessage);
    return true;
}

void EDSClientConnection::mpSendResetMouseCursors()
{
    mpSendMessage(QStringLiteral("<Velto><Action command='resetMouseCursors'/></Velto>"));
    mvCursorsSent.clear();
}

bool EDSClientConnection::mpSendUserMessage(const QString& aMessage)
{
    QString text = aMessage;
    if (mvEncrypted) {
        QByteArray cipher;
        if (!gfSymmetricEncryption_EncryptData(aMessage.toUtf8(), mvSymmetricKey, cipher, 16))
            return false;
        text = QString::fromLatin1(cipher.toBase64());
    }
    mpSendMessage(QStringLiteral("<Velto><Action command='sendMessage' message='%1'/></Velto>").arg(escapeAttribute(text)));
    return true;
}

void EDSClientConnection::mpSendMouse(int aX, int aY, const EDSCursor& acCursor)
{
    if (!mvDataConnection || !mpIsConnected())
        return;
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("Velto"));
    doc.appendChild(root);
    QDomElement mouse = doc.createElement(QStringLiteral("Mouse"));
    root.appendChild(mouse);
    mouse.setAttribute(QStringLiteral("x"), aX);
    mouse.setAttribute(QStringLiteral("y"), aY);
    mouse.setAttribute(QStringLiteral("visible"), boolText(acCursor.mvVisible));
    mouse.setAttribute(QStringLiteral("hideShadow"), boolText(acCursor.mvHideShadow));
    if (acCursor.mvVisible) {
        if (!mvCursorsSent.contains(acCursor.mvHandle)) {
            mouse.setAttribute(QStringLiteral("hotSpotX"), acCursor.mvHotSpotX);
            mouse.setAttribute(QStringLiteral("hotSpotY"), acCursor.mvHotSpotY);
            const std::pair<const char*, const QImage*> images[] = {{"colorComponent", &acCursor.mvColorImage},
                                                                    {"ANDComponent", &acCursor.mvAndMask},
                                                                    {"XORComponent", &acCursor.mvXorImage}};
            for (const auto& image : images) {
                const QString png = pngBase64(*image.second);
                if (!png.isEmpty())
                    mouse.setAttribute(QLatin1String(image.first), png);
            }
            mvCursorsSent.append(acCursor.mvHandle);
        }
        mouse.setAttribute(QStringLiteral("handle"), QString::number(static_cast<quint32>(acCursor.mvHandle)));
    }
    mpSendMessage(doc.toString(1));
}

QString EDSClientConnection::mpBuildSettingsMessage() const
{
    EDSServerP* server = mpGetServer();
    if (!server)
        return QString();
    const bool overridden = server->mpIsCaptureContentsOverridden();
    const bool secure = server->mpIsCtrlAltDeleteAvailable() && !overridden;
    const bool control = server->mpIsKeyboardMouseControlAllowed() && mvRemoteControlAllowed && !overridden;
    // The receivers read this template as it stands, blanks included.
    return QStringLiteral("<Velto><Notify><Action command='settingsChanged'/><Result frameRate='%1' imageQuality='%2'"
                          "                        blanking='%3' blankingPolicy='%4' ctrlAltDeleteAvailable='%5' "
                          "lockDesktopAvailable='%6'                         keyboardMouseControlAllowed='%7' "
                          "contentChangeAllowed='%8' offersVideo='%9' offersAudio='%10'/></Notify></Velto>")
        .arg(double(server->mpGetFrameRate()), 0, 'g', -1)
        .arg(server->mpGetImageQuality())
        .arg(boolText(server->mpIsBlanking()), blankingPolicyText(server->mpGetBlankingPolicy()), boolText(secure),
             boolText(secure), boolText(control), boolText(mvContentChangeAllowed), boolText(server->mpOffersVideo()))
        .arg(boolText(server->mpOffersAudio()));
}

void EDSClientConnection::mpSendSettings()
{
    const QString message = mpBuildSettingsMessage();
    if (!message.isEmpty())
        mpSendMessage(message);
}

void EDSClientConnection::mpSendVideoMetaData()
{
    if (!mvDataConnection)
        return;
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("Velto"));
    doc.appendChild(root);
    QDomElement meta = doc.createElement(QStringLiteral("VideoMetaData"));
    root.appendChild(meta);
    meta.setAttribute(QStringLiteral("horizontalPadding"), mvHorizontalPadding);
    meta.setAttribute(QStringLiteral("verticalPadding"), mvVerticalPadding);
    mpSendDataBlock(doc.toString(1).toUtf8(), 4);
}

void EDSClientConnection::mpSendEncoderType(int aType)
{
    if (!mvDataConnection)
        return;
    LOL_DEBUG << QStringLiteral("Encoder type change request is sent. Status = %1").arg(aType);
    mpSendDataBlock(QByteArray(1, char(aType)), 3);
}

void EDSClientConnection::mpSendShowStatistics(bool aStatistics, bool)
{
    if (!mvDataConnection || !mvRequestsAudio || !mpIsConnected())
        return;
    const int value = aStatistics ? 1 : 0;
    LOL_DEBUG << QStringLiteral("Show statistics message is sent. Status= %1").arg(value);
    mpSendDataBlock(QByteArray(1, char(value)), 5);
}

void EDSClientConnection::mpSendAudioData(const QByteArray& aData)
{
    if (!mvDataConnection || !mvRequestsAudio || !mpIsConnected())
        return;
    mpSendDataBlock(aData, 2);
}

void EDSClientConnection::mpSendVideoData(const EDSScreenGrabberDataWrapper& aData)
{
    if (!mvDataConnection || !mvRequestsVideo || !mpIsConnected())
        return;
    auto* frame = dynamic_cast<EDSScreenGrabberData*>(aData.data());
    if (!frame)
        return;
    if (frame->mvRightPadding != mvHorizontalPadding || frame->mvBottomPadding != mvVerticalPadding) {
        mvHorizontalPadding = frame->mvRightPadding;
        mvVerticalPadding = frame->mvBottomPadding;
        mpSendVideoMetaData();
    }
    if (!mpSendDataBlock(frame->mvEncodedOutput, 1))
        return;
    mvScreenGrabberData.append(FrameRecord{mvClock(), aData});
    ++mvNumberOfUnprocessedFrames;
}
