#include "connection/reflexia/ReflexiaProtocol.h"

#include "button/EDSUSBDongleConnection.h"
#include "connection/TimestampProvider.h"

#include <ErrorCodes.h>
#include <IOChannel.h>
#include <ReflexiaClient.h>
#include <ReflexiaJson.h>

#include <eds/DesktopInterface.h>
#include <lol/QtStream.h>
#include <lol/lol.h>
#include <registry/RegistryKey.h>

#include <QElapsedTimer>
#include <QMetaObject>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <QVariantMap>

namespace {

// The code for receivers that ask for the built-in login: the installer's machine-scope value
// when it holds four decimal digits, else the code receivers are delivered with.
QString builtInLoginCode()
{
    const registry::RegistryKey installer(registry::Hive::LocalMachine,
                                          QStringLiteral("Software\\Velto\\Lumaportal Installer"));
    const QString configured = installer.value(QLatin1String(ReflexiaProtocol::kBuiltInLoginCodeValue)).toString();
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    if (configured.isEmpty())
        return QString::fromLatin1(ReflexiaClient::kDefaultBuiltInLoginCode);
    if (!fourDigits.match(configured).hasMatch()) {
        LOL_WARNING << ">>> RFX <<< The configured built-in login code is not four digits; using the default";
        return QString::fromLatin1(ReflexiaClient::kDefaultBuiltInLoginCode);
    }
    return configured;
}

// Connects a channel's sgConnected()/sgDisconnected() when it has them.
void connectChannelSignals(IOChannel* channel, QObject* receiver, const char* connectedSlot,
                           const char* disconnectedSlot, bool connectThem)
{
    auto* object = dynamic_cast<QObject*>(channel);
    if (!object)
        return;
    const QMetaObject* meta = object->metaObject();
    if (meta->indexOfSignal("sgConnected()") < 0 || meta->indexOfSignal("sgDisconnected()") < 0)
        return;
    if (connectThem) {
        QObject::connect(object, SIGNAL(sgConnected()), receiver, connectedSlot);
        QObject::connect(object, SIGNAL(sgDisconnected()), receiver, disconnectedSlot);
    } else {
        QObject::disconnect(object, nullptr, receiver, nullptr);
    }
}

} // namespace

template <typename Call>
bool ReflexiaProtocol::queuedFromElsewhere(Call call)
{
    if (QThread::currentThread() == thread())
        return false;
    QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
    return true;
}

ReflexiaProtocol::ReflexiaProtocol(EDSConnectionClient* buttonLink, EDSUSBDongleConnection* dongleConnection,
                                   QString userName, QString address, ChannelFactory channels,
                                   const ClientFactory& client)
    : m_client(client ? client() : std::make_unique<ReflexiaClient>()), m_userName(std::move(userName)),
      m_buttonLink(buttonLink), m_dongleConnection(dongleConnection), m_channelFactory(std::move(channels))
{
    m_client->setBuiltInLoginCode(builtInLoginCode());
    connect(m_client.get(), &ReflexiaClient::sgReceiverPlaybackStarted, this, &ReflexiaProtocol::mpHandleGoneOnScreen);
    connect(m_client.get(), &ReflexiaClient::sgReceiverPlaybackStopped, this,
            &ReflexiaProtocol::mpHandleGoneOffScreen);
    connect(m_client.get(), &ReflexiaClient::sgLayoutConfigChanged, this,
            &ReflexiaProtocol::mpHandleLayoutConfigChanged);
    connect(m_client.get(), &ReflexiaClient::sgSoftwareVersionsChanged, this,
            &ReflexiaProtocol::mpHandleSoftwareVersionsChanged);
    connect(m_client.get(), &ReflexiaClient::sgProjectorStatusChanged, this, &Protocol::sgProjectorStatusChanged);

    const int colon = address.lastIndexOf(QLatin1Char(':'));
    m_host = colon < 0 ? address : address.left(colon);
    m_port = colon < 0 ? 0 : address.mid(colon + 1).toInt();

    // Children, so they follow the adapter into its thread.
    m_reconnectTimer = new QTimer(this);
    m_reconnectTimer->setSingleShot(true);
    m_reconnectTimer->setInterval(kReconnectIntervalMs);
    connect(m_reconnectTimer, &QTimer::timeout, this, &ReflexiaProtocol::mpHandleBaseunitConnectTimerTimeout);

    m_desktopConfiguration = edscommon::desktopinterface::getDesktopConfiguration();
    edscommon::desktopinterface::logDesktopConfiguration();
    qRegisterMetaType<EDSExtendedDesktopMode>("EDSExtendedDesktopMode");

    m_desktopTimer = new QTimer(this);
    m_desktopTimer->setInterval(kDesktopCheckIntervalMs);
    connect(m_desktopTimer, &QTimer::timeout, this, &ReflexiaProtocol::mpOnScreenConfigurationTimerTimeout);
    m_desktopTimer->start();
}

ReflexiaProtocol::~ReflexiaProtocol()
{
    disconnect(m_desktopTimer, nullptr, this, nullptr);
    disconnect(m_reconnectTimer, nullptr, this, nullptr);
    disconnect(m_client.get(), &ReflexiaClient::sgReceiverPlaybackStarted, this, nullptr);
    disconnect(m_client.get(), &ReflexiaClient::sgReceiverPlaybackStopped, this, nullptr);
    // An attempt runs on this object's thread; only a destruction from elsewhere can meet one.
    QElapsedTimer waited;
    waited.start();
    while (m_connecting && waited.elapsed() < 120000)
        QThread::msleep(50);
    if (m_connecting)
        LOL_ERROR << ">>> RFX <<< A connection attempt is still running; closing anyway";
    m_client->mpStop();
    m_client->mpLogout();
    // The client ends its threads (which use the channels) before the channels go.
    m_client.reset();
    connectChannelSignals(m_commandChannel.get(), this, nullptr, nullptr, false);
    connectChannelSignals(m_dataChannel.get(), this, nullptr, nullptr, false);
    std::lock_guard<std::mutex> lock(m_channelLock);
    m_commandChannel.reset();
    m_dataChannel.reset();
}

std::unique_ptr<IOChannel> ReflexiaProtocol::makeChannel(const QString& host, int port, const char* greeting,
                                                         const char* expectedReply, const char* connectedSlot,
                                                         const char* disconnectedSlot)
{
    std::unique_ptr<IOChannel> channel =
        m_channelFactory ? m_channelFactory(QStringLiteral("%1:%2").arg(host).arg(port), kReadTimeoutMs) : nullptr;
    if (!channel) {
        LOL_ERROR << ">>> RFX <<< No channel to " << host << ":" << port << " could be made";
        return nullptr;
    }
    channel->setLabels(greeting, expectedReply);
    connectChannelSignals(channel.get(), this, connectedSlot, disconnectedSlot, true);
    return channel;
}

void ReflexiaProtocol::dropChannels()
{
    if (!m_commandChannel && !m_dataChannel)
        return;
    // The client may still run the previous attempt's connections (a login that failed after the
    // command connection stood): it lets them go before their channels are deleted.
    m_client->mpStop();
    m_client->mpLogout();
    m_client->releaseChannels();
    connectChannelSignals(m_commandChannel.get(), this, nullptr, nullptr, false);
    connectChannelSignals(m_dataChannel.get(), this, nullptr, nullptr, false);
    std::lock_guard<std::mutex> lock(m_channelLock);
    m_commandChannel.reset();
    m_dataChannel.reset();
}

void ReflexiaProtocol::mpConnect()
{
    LOL_DEBUG << ">>> RFX <<< Connecting ... ";
    if (m_connected || m_connecting)
        return;
    m_connecting = true;
    tryConnect();
    m_connecting = false;
}

void ReflexiaProtocol::tryConnect()
{
    dropChannels();
    LOL_DEBUG << ">>> RFX <<< Constructing command connection to " << m_host << ":" << m_port;
    {
        std::unique_ptr<IOChannel> channel =
            makeChannel(m_host, m_port, "jtdyunpmYGVW", "etocygouUYSB", SLOT(mpHandleCommandChannelConnected()),
                        SLOT(mpHandleCommandChannelDisconnected()));
        std::lock_guard<std::mutex> lock(m_channelLock);
        m_commandChannel = std::move(channel);
    }

    if (m_commandChannel && m_client->mpLogin(m_commandChannel.get(), m_userName, QString()) == 0) {
        m_client->getDeviceAnnouncement(m_deviceAnnouncement);
        const MBPDeviceAnnounce& announce = m_client->deviceAnnouncement();
        m_dataPort = announce.dataPort();
        // At most the field's 40 bytes: a receiver may leave the name unterminated.
        m_receiverName = QString::fromStdString(announce.roomName());
        LOL_DEBUG << ">>> RFX <<< Retrieved device announcement, data port is '" << m_dataPort << "' ...";

        LOL_DEBUG << ">>> RFX <<< Constructing data connection to " << m_host << ":" << m_dataPort;
        {
            std::unique_ptr<IOChannel> channel = makeChannel(m_host, m_dataPort, "", "mbpib",
                                                             SLOT(mpHandleDataChannelConnected()),
                                                             SLOT(mpHandleDataChannelDisconnected()));
            std::lock_guard<std::mutex> lock(m_channelLock);
            m_dataChannel = std::move(channel);
        }
        m_receiverName.remove(QStringLiteral("Lumaportal - "));
        m_connected = m_dataChannel && m_client->mpExtendedLogin(m_dataChannel.get()) == 0;
        if (m_connected) {
            QVariantMap request;
            request.insert(QStringLiteral("command"), QStringLiteral("getVersionNumbers"));
            m_client->queueForwardMessage(reflexiaJsonText(request));
        }
    }

    if (m_connected) {
        LOL_DEBUG << ">>> RFX <<< Logged on ...";
        emit sgBaseUnitConnected();
        emit sgMeetingRoomNameChanged(m_receiverName);
        emit sgReadyToShare();
        return;
    }
    LOL_DEBUG << ">>> RFX <<< Login attempt failed ...";
    ++m_failedAttempts;
    if (m_failedAttempts < m_maximumAttempts) {
        LOL_DEBUG << ">>> RFX Timer <<< Attempt unsuccesfull, retrying ...";
        emit sgBaseUnitDisconnected();
        LOL_DEBUG << ">>> RFX <<< Starting reconnection timer ...";
        m_reconnectTimer->start();
    } else {
        LOL_DEBUG << QStringLiteral(">>> RFX Timer <<< %1 attempt unsuccesfull, giving up ...").arg(m_maximumAttempts);
        emit sgGivingUpOnConnection(0);
    }
}

void ReflexiaProtocol::mpHandleBaseunitConnectTimerTimeout()
{
    LOL_DEBUG << ">>> RFX Timer <<< Attempting to reconnect ...";
    if (!m_connected)
        mpConnect();
}

void ReflexiaProtocol::mpDisconnect()
{
    if (queuedFromElsewhere([this] { mpDisconnect(); }))
        return;
    if (!m_connected)
        return;
    LOL_DEBUG << ">>> RFX <<< Disconnecting, logging out ... ";
    m_connected = false;
    m_onDisplay = false;
    m_client->mpStop();
    m_client->mpLogout();
    m_client->mpPauseSharing(false);
    emit sgBaseUnitDisconnected();
    LOL_DEBUG << ">>> RFX <<< Logged out ... ";
}

bool ReflexiaProtocol::mpIsConnected()
{
    std::lock_guard<std::mutex> lock(m_channelLock);
    return m_commandChannel && m_dataChannel && m_commandChannel->isOpen() && m_dataChannel->isOpen();
}

void ReflexiaProtocol::mpAddToDisplay(bool meOnly)
{
    if (queuedFromElsewhere([this, meOnly] { mpAddToDisplay(meOnly); }))
        return;
    LOL_DEBUG << ">>> RFX <<< Adding to display ... ";
    if (!m_connected) {
        LOL_ERROR << ">>> RFX <<< Not added to display ... ";
        return;
    }
    m_client->mpSetPreBufferTime(0);
    if (m_onDisplay) {
        LOL_DEBUG << ">>> RFX <<< Was already sharing ... ";
        m_client->mpStop();
    }
    if (const EDSScreenInfo* screen = m_desktopConfiguration.capturedScreen)
        LOL_DEBUG << ">>> RFX <<< Starting sharing [" << screen->geometry.width() << " x "
                  << screen->geometry.height() << "] ... ";
    m_meOnly = meOnly;
    const uint8_t layout = meOnly ? 136 : 128;
    const int result = m_client->mpStart(m_dataChannel.get(), layout);
    m_onDisplay = result >= 0;
    if (m_onDisplay) {
        LOL_DEBUG << ">>> RFX <<< Successfully added to display ... ";
        emit sgIsOnDisplay(upserver::StreamType(0));
        return;
    }
    LOL_ERROR << ">>> RFX <<< Could not add to display [" << result << "] ...";
    if (result == mbperr::DeviceOccupied) {
        LOL_DEBUG << ">>> RFX <<< Device is occupied ...";
        emit sgIsNotOnDisplay(upserver::StreamType(0), Protocol::ScreenIsFull);
    } else {
        emit sgIsNotOnDisplay(upserver::StreamType(0), Protocol::OtherRefusal);
    }
}

void ReflexiaProtocol::mpRemoveFromDisplay()
{
    if (queuedFromElsewhere([this] { mpRemoveFromDisplay(); }))
        return;
    // The share ends, and its pause with it.
    if (removeFromDisplay())
        m_client->mpPauseSharing(false);
}

bool ReflexiaProtocol::removeFromDisplay()
{
    LOL_DEBUG << ">>> RFX <<< Removing from display ... ";
    if (!m_connected || !m_onDisplay)
        return !m_onDisplay;
    if (m_client->mpStop() < 0) {
        LOL_ERROR << ">>> RFX <<< Stop might have failed ...";
        return false;
    }
    m_onDisplay = false;
    emit sgIsNotOnDisplay(upserver::StreamType(0), Protocol::NoError);
    LOL_DEBUG << ">>> RFX <<< Successfully removed from display ... ";
    return true;
}

void ReflexiaProtocol::startScreenCapturing(float, bool)
{
    if (!m_onDisplay)
        LOL_DEBUG << ">>> RFX <<< Starting screen grabber ... ";
}

void ReflexiaProtocol::mpHandleGoneOnScreen()
{
    LOL_DEBUG << ">>> RFX <<< Got on screen confirmation from baseunit ...";
    m_onDisplay = true;
    emit sgIsOnDisplay(upserver::StreamType(0));
}

void ReflexiaProtocol::mpHandleGoneOffScreen()
{
    LOL_DEBUG << ">>> RFX <<< Got off screen confirmation from baseunit ...";
    m_onDisplay = false;
    stopAudio();
    emit sgIsNotOnDisplay(upserver::StreamType(0), Protocol::NoError);
}

void ReflexiaProtocol::mpHandleLayoutConfigChanged() { startAudio(); }

void ReflexiaProtocol::mpHandleSoftwareVersionsChanged(QString aBaseUnitVersion, QString aClientVersion,
                                                       QString aButtonVersion)
{
    // The stored texts carry dots, so a receiver that repeats "1_2_3" is reported again.
    if (aBaseUnitVersion != m_baseUnitVersion) {
        m_baseUnitVersion = aBaseUnitVersion.replace(QLatin1Char('_'), QLatin1Char('.'));
        emit sgBaseUnitVersionNumberChanged(m_baseUnitVersion);
        LOL_DEBUG << "Received version number of base unit: " << m_baseUnitVersion;
    }
    if (aClientVersion != m_clientVersion) {
        m_clientVersion = aClientVersion.replace(QLatin1Char('_'), QLatin1Char('.'));
        emit sgVersionOfClientSoftwareOnBaseUnitChanged(m_clientVersion);
        LOL_DEBUG << "Received version number of client software on base unit: " << m_clientVersion;
    }
    if (aButtonVersion != m_buttonVersion) {
        m_buttonVersion = aButtonVersion.replace(QLatin1Char('_'), QLatin1Char('.'));
        emit sgVersionOfButtonFirmwareOnBaseUnitChanged(m_buttonVersion);
        LOL_DEBUG << "Received version number of button firmware on base unit: " << m_buttonVersion;
    }
}

void ReflexiaProtocol::mpHandleCommandChannelConnected()
{
    LOL_DEBUG << ">>> RFX <<< Got USB command channel connected ...";
}

void ReflexiaProtocol::mpHandleDataChannelConnected()
{
    LOL_DEBUG << ">>> RFX <<< Got USB data channel connected ...";
    emit sgBaseUnitProductNameChanged(QString::fromLatin1(kProductName));
}

void ReflexiaProtocol::mpHandleCommandChannelDisconnected()
{
    LOL_DEBUG << ">>> RFX <<< Got USB command channel disconnected ...";
    mpHandleChannelBroken();
}

void ReflexiaProtocol::mpHandleDataChannelDisconnected()
{
    LOL_DEBUG << ">>> RFX <<< Got USB data channel disconnected ...";
    mpHandleChannelBroken();
}

void ReflexiaProtocol::mpHandleChannelBroken()
{
    if (!m_connected)
        return;
    m_connected = false;
    m_onDisplay = false;
    // The session is given up and the share with it: a later share does not start paused.
    m_client->mpPauseSharing(false);
    emit sgGivingUpOnConnection(0);
    stopAudio();
}

void ReflexiaProtocol::startAudio()
{
    if (queuedFromElsewhere([this] { startAudio(); }))
        return;
    const bool layoutWithAudio = m_client->layout() > 4;
    if (!m_audioStarted && layoutWithAudio) {
        LOL_DEBUG << ">>> RFX <<< Starting audio ...";
        if (m_dongleConnection)
            m_dongleConnection->mpOpenAudioConnection(QString());
        m_audioStarted = true;
    } else if (!layoutWithAudio) {
        LOL_DEBUG << ">>> RFX <<< Omitting audio because of layout config ...";
    } else {
        LOL_DEBUG << ">>> RFX <<< Omitting audio (" << m_audioStarted << " | " << layoutWithAudio << ") ...";
    }
}

void ReflexiaProtocol::stopAudio()
{
    if (queuedFromElsewhere([this] { stopAudio(); }))
        return;
    if (!m_audioStarted)
        return;
    LOL_DEBUG << ">>> RFX <<< Stopping audio ... ";
    if (m_dongleConnection)
        m_dongleConnection->mpCloseAudioConnection();
    m_audioStarted = false;
}

void ReflexiaProtocol::mpSetTimestampProvider(TimestampProvider* provider)
{
    if (queuedFromElsewhere([this, provider] { mpSetTimestampProvider(provider); }))
        return;
    m_timestampProvider = provider;
    m_client->mpSetTimestampProvider(provider);
}

void ReflexiaProtocol::mpPauseSharingRequest(bool pause)
{
    if (queuedFromElsewhere([this, pause] { mpPauseSharingRequest(pause); }))
        return;
    m_client->mpPauseSharing(pause);
}

void ReflexiaProtocol::mpSetCapturingEngineType(EDSCapturingEngineType engine)
{
    if (queuedFromElsewhere([this, engine] { mpSetCapturingEngineType(engine); }))
        return;
    m_client->mpSetCaptureEngine(int(engine));
}

void ReflexiaProtocol::mpSetUserName(QString name)
{
    if (queuedFromElsewhere([this, name] { mpSetUserName(name); }))
        return;
    m_userName = name;
}

void ReflexiaProtocol::mpSetDongleProperties(QString macAddress, QString serialNumber, QString firmwareVersion)
{
    if (queuedFromElsewhere([=] { mpSetDongleProperties(macAddress, serialNumber, firmwareVersion); }))
        return;
    m_macAddress = macAddress;
    m_serialNumber = serialNumber;
    m_firmwareVersion = firmwareVersion;
    if (m_macAddress.isEmpty() || m_serialNumber.isEmpty() || m_firmwareVersion.isEmpty())
        return;
    QVariantMap request;
    request.insert(QStringLiteral("command"), QStringLiteral("setdongleproperties"));
    request.insert(QStringLiteral("serialnumber"), m_serialNumber);
    request.insert(QStringLiteral("macaddress"), m_macAddress);
    request.insert(QStringLiteral("firmwareversion"), m_firmwareVersion);
    m_client->queueForwardMessage(reflexiaJsonText(request));
}

void ReflexiaProtocol::mpOnScreenConfigurationTimerTimeout() { mpOnDesktopConfigChanged(); }

void ReflexiaProtocol::mpOnDesktopConfigChanged()
{
    if (queuedFromElsewhere([this] { mpOnDesktopConfigChanged(); }))
        return;
    const EDSDesktopConfiguration current = edscommon::desktopinterface::getDesktopConfiguration();
    if (current == m_desktopConfiguration)
        return;
    if (m_onDisplay) {
        // The share moves to the new screen; a pause holds.
        removeFromDisplay();
        mpAddToDisplay(m_meOnly);
    }
    m_desktopConfiguration = current;
    edscommon::desktopinterface::logDesktopConfiguration();
}
