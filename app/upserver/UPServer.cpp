#include "upserver/UPServer.h"

#include "connection/ConnectionMetaTypes.h"
#include "connection/EDSAbstractConnection.h"
#include "connection/EDSAbstractConnectionTLSChannel.h"
#include "connection/EDSConnectionClient.h"
#include "connection/SessionInterruption.h"
#include "connection/TrustAnchors.h"
#include "clock/OneShotTimer.h"
#include "clock/QtTimerSource.h"
#include "roomdock/RoomDockSession.h"
#include "upserver/AudioGrabber.h"
#include "upserver/DongleCryptoProviderNull.h"
#include "upserver/RemoteControlAvailability.h"
#include "upserver/UPAuthenticationProtocolHandler.h"
#include "upserver/UPBaseProtocolHandler.h"
#include "upserver/UPCompositorProtocolHandler.h"
#include "upserver/ContentViewControlImpl.h"
#include "upserver/pipeline/UPContentViewHandler.h"
#include "upserver/UPModerationProtocolHandler.h"
#include "upserver/streaming/UPSessionMedia.h"
#include "upserver/UPResourceProtocolHandler.h"
#include "upserver/UPResourceServerProtocolHandler.h"
#include "upserver/UPWhiteBoardProtocolHandler.h"
#include "upserver/UPCryptoProvider.h"
#include "upserver/UPPlatform.h"
#include "upserver/UPProtocolHandler.h"

#include <audio/audio.h>
#include <lol/QtStream.h>
#include <platform_utils/SystemQueries.h>
#include <lol/lol.h>
#include <unifiedprotocol/DefaultPacketChannel.h>
#include <unifiedprotocol/Protocol.h>
#include <unifiedprotocol/Version.h>

#include <QPointer>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <exception>

using namespace unifiedprotocol;

namespace {

std::string utf8(const QString& text) { return text.toUtf8().toStdString(); }

static_assert(UPServer::kSilenceNoticedMs == 2 * unifiedprotocol::Protocol::KEEPALIVE_TIMEOUT_TRESHOLD,
              "the room notices a silence after two keep-alive misses at the soonest");
static_assert(client::kResumeWindowMs == unifiedprotocol::Protocol::RESUME_SESSION_TIMEOUT_MS,
              "the client measures the room's own resume window");
constexpr qint64 kLatestSilenceNoticedMs = 13000; // the keep-alive's second miss, at the latest
static_assert(UPServer::kSilentRoomEndsByMs ==
                  unifiedprotocol::Protocol::KEEPALIVE_INTERVAL_MS + kLatestSilenceNoticedMs + client::kResumeWindowMs,
              "one keep-alive interval, the latest notice of a silence and the resume window");

} // namespace

UPServer::UPServer(QString baseUnitAddress, QString applicationVersion, bool isButtonConnection,
                   std::shared_ptr<EDSConnectionClient> connectionClient, QByteArray caCertificatePem, QObject* parent,
                   std::shared_ptr<client::TimerSource> timers)
    : QObject(parent),
      m_baseUnitAddress(std::move(baseUnitAddress)),
      m_applicationVersion(std::move(applicationVersion)),
      m_isButtonConnection(isButtonConnection),
      m_connectionClient(std::move(connectionClient)),
      m_caCertificatePem(caCertificatePem.isEmpty() ? TrustAnchors::baseUnitCaCertificate() : std::move(caCertificatePem)),
      m_timers(std::move(timers))
{
    registerConnectionMetaTypes();
    setButtonCryptoProvider(std::make_shared<upserver::DongleCryptoProviderNull>());
    if (!m_timers)
        m_timers = std::make_shared<client::QtTimerSource>();
    m_attemptTimer = m_timers->createTimer();
    m_attemptTimer->setCallback([this] { onConnectionAttemptTimeout(); });
    m_watchdogTimer = m_timers->createTimer();
    m_watchdogTimer->setCallback([this] {
        startWatchdogTick();
        onWatchdogTick();
    });
    m_resumeWindowTimer = m_timers->createTimer();
    m_resumeWindowTimer->setCallback([this] { onResumeWindowOver(); });
    m_audioGrabber = std::make_unique<upserver::NullAudioGrabber>();
    m_audioDevices = audio::make_audio();
    // The room-dock session gets bus devices only on the network; a Button session has the null one.
    m_roomDockSession = lpconference::createRoomDockSession(
        m_isButtonConnection ? lpconference::NoDevices : lpconference::BusDevices);
    if (platform_utils::isVirtualAudioDriverEnabled() && !m_isButtonConnection &&
        !m_roomDockSession->loadAudioDevice())
        LOL_WARNING << "[UPServer::UPServer] Failed to load roomdock audio device";
    m_contentViewControl = std::make_unique<ContentViewControlImpl>(this);
    createSessionMedia();
}

qint64 UPServer::connectTimeoutMs() const
{
    const qint64 timeout = m_audioGrabber ? m_audioGrabber->getConnectTimeout() : 0;
    return timeout > 0 ? timeout : kDefaultConnectTimeoutMs;
}

void UPServer::setButtonCryptoProvider(std::shared_ptr<donglecontroller::CryptoProvider> buttonProvider)
{
    m_buttonCryptoProvider = buttonProvider ? std::move(buttonProvider)
                                            : std::make_shared<upserver::DongleCryptoProviderNull>();
    m_cryptoProvider = std::make_shared<UPCryptoProvider>(m_caCertificatePem.toStdString(), m_buttonCryptoProvider);
    connect(m_cryptoProvider.get(), &UPCryptoProvider::sgPinnedCertificateReceived, this,
            &UPServer::onPinnedCertificateReceived);
}

void UPServer::onPinnedCertificateReceived(std::string certificate)
{
    const QStringList parts = m_baseUnitAddress.split(QLatin1Char(':'));
    const int port = parts.size() > 1 ? parts.at(1).toInt() : 0;
    if (port == kPlainPort || !m_channel)
        return;
    if (auto* tls = dynamic_cast<EDSAbstractConnectionTLSChannel*>(m_channel))
        tls->setPinnedCertificate(certificate);
}

void UPServer::startWatchdogTick()
{
    m_watchdogTimer->start(kWatchdogTickMs);
}

// The watchdog also covers a connection whose set-up (after the connect reply) does not finish.
void UPServer::onWatchdogTick()
{
    noteRoomHeard();
    const int state = m_connectionState.load();
    if ((!isSettingUp() && state != Resuming) || m_attemptStartMs < 0 ||
        m_timers->nowMs() - m_attemptStartMs <= connectTimeoutMs())
        return;
    LOL_ERROR << "[UPServer::timerEvent] A connect or resume attempt has timed out. A (complete) connection could "
                 "not be established!";
    m_attemptStartMs = -1;
    if (m_waitingForPasscode.exchange(false)) {
        LOL_ERROR << "[UPServer::timerEvent] Authentication passcode is expired";
        emit sgAuthenticationPasscodeExpired();
    }
    giveUp(ErrorCodes(0));
}

UPServer::~UPServer()
{
    LOL_DEBUG << "[UPServer::~UPServer]";
    if (m_csrWorker.joinable())
        m_csrWorker.join();
    releaseAudioGrabber();
    stopConnectionMonitor();
    if (m_roomDockSession)
        m_roomDockSession->stopSession();
    disconnectFromBaseUnit();
    m_attemptTimer->stop();
    m_watchdogTimer->stop();
    m_resumeWindowTimer->stop();
    clearModuleHandlers();
    m_authenticationHandler.reset();
    clearBaseUnitConnection(false);
    m_protocolHandler.reset();
}

void UPServer::setIdentity(const QString& vendor, const QString& guid, const QString& correlationID)
{
    m_vendor = vendor;
    m_guid = guid;
    m_correlationID = correlationID;
}

bool UPServer::usesTls(const QString& baseUnitAddress)
{
    const QStringList parts = baseUnitAddress.split(QLatin1Char(':'));
    const int port = parts.size() > 1 ? parts.at(1).toInt() : 0; // unreadable: 0
    return port != kPlainPort;
}

ProtocolConfig UPServer::protocolConfiguration() const
{
    ProtocolConfig config;
    config.vendor = utf8(m_vendor);
    config.productRange = "Lumaportal";
    config.productName = m_isButtonConnection ? "Lumaportal Button" : "Lumaportal App";
    config.productVersion = utf8(m_applicationVersion);
    config.guid = utf8(m_guid);
    config.os = utf8(getOperatingSystemName());
    config.userName = utf8(m_userName);
    for (uint16_t minor = 0; minor <= HIGHEST_PROTOCOL_VERSION.minor; ++minor)
        config.versions.insert(Version(1, minor));
    return config;
}

bool UPServer::connectToBaseUnit()
{
    if (m_started)
        return false;
    LOL_INFO << "[UPServer::connectToBaseUnit] " << m_baseUnitAddress;
    m_started = true;
    m_numberOfConnectionAttempts = 0;
    m_numberOfResumeAttempts = 0;
    m_roomHeardBootMs = -1;
    m_resumeWindowStartBootMs = -1;
    m_lastTickBootMs = m_timers->sinceBootMs(); // a stand-still before the first tick is one too
    m_ticksAfterStandStill = 0;
    startWatchdogTick();
    createBaseUnitConnection(false);
    setGrabbingPaused(false); // a fresh connection starts live
    return true;
}

void UPServer::disconnectFromBaseUnit()
{
    if (!m_started)
        return;
    LOL_INFO << "[UPServer::disconnectFromBaseUnit]";
    m_started = false;
    m_media->suspendGrabbingThreads(); // before the connection goes
    m_attemptTimer->stop();
    m_watchdogTimer->stop();
    m_resumeWindowTimer->stop();
    m_attemptStartMs = -1;
    // Only a connected session has a room to say goodbye to: a lost one (resuming, or its
    // connection down) is closed without a wait.
    if (m_protocol && m_connectionState == Connected) {
        // A loss from here on is kept by the channel and handled once, after the waits in place:
        // told to the engine inside them, it would tear the session down under this call.
        if (m_channel)
            m_channel->beginEnding();
        sayGoodbye(takeBackSharesBeforeClosing());
    }
    m_waitingForPasscode = false;
    clearBaseUnitConnection(false);
    setConnectionState(Idle);
}

std::string UPServer::lossWhileEnding() const
{
    if (!m_channel)
        return "no connection";
    if (!m_channel->lossWhileEnding().empty())
        return m_channel->lossWhileEnding();
    EDSAbstractConnection* connection = m_channel->connection();
    return connection && connection->mpIsConnected() ? std::string() : std::string("the socket is closed");
}

void UPServer::sayGoodbye(bool roomAnswers)
{
    std::string lost = lossWhileEnding();
    if (lost.empty()) {
        try {
            m_protocol->disconnect();
        } catch (const std::exception& e) {
            LOL_WARNING << "[UPServer::disconnectFromBaseUnit] " << e.what();
        }
        lost = lossWhileEnding();
    }
    if (!lost.empty()) {
        LOL_WARNING << "[UPServer::disconnectFromBaseUnit] the connection was lost while the session was ending ("
                    << lost << "); it is closed at once, with no goodbye to wait for";
        if (m_channel)
            m_channel->closeGracefully(0);
        return;
    }
    // The room answers "protocol.disconnect" with its own and closes: the wait ends as it does.
    QElapsedTimer clock;
    clock.start();
    const bool closed = m_channel->closeGracefully(roomAnswers ? m_goodbyeWaitMs : 0);
    LOL_INFO << "[UPServer::disconnectFromBaseUnit] goodbye sent; the room " << (closed ? "closed" : "did not close")
             << " after " << clock.elapsed() << " ms";
}

bool UPServer::takeBackSharesBeforeClosing()
{
    if (!m_compositorHandler)
        return true;
    m_compositorHandler->takeBackEverything();
    if (!m_compositorHandler->awaitsAnswers())
        return true;
    // The answers are read here, in this call: the session closes right after it returns.
    QElapsedTimer clock;
    clock.start();
    const auto awaited = [this] { return m_compositorHandler && m_compositorHandler->awaitsAnswers(); };
    for (;;) {
        // The packet channel hands on one message per notice (the rest from the event loop, which
        // does not run here): every message already read is handed on now.
        for (int guard = 0; awaited() && m_packetChannel && m_channel && m_channel->bytesAvailable() > 0 && guard < 1000;
             ++guard)
            m_packetChannel->dataAvailableEvent();
        EDSAbstractConnection* connection = m_channel ? m_channel->connection() : nullptr;
        const qint64 left = m_closeAnswersWaitMs - clock.elapsed();
        if (!awaited() || !connection || left <= 0 || !lossWhileEnding().empty())
            break;
        m_channel->flushWritten(); // the requests leave now: the event loop does not run here
        if (!connection->mpWaitForReadyRead(int(left)))
            break;
    }
    if (!lossWhileEnding().empty())
        return false; // told once, by the goodbye that is not said
    if (m_compositorHandler && m_compositorHandler->awaitsAnswers()) {
        LOL_WARNING << "[UPServer::disconnectFromBaseUnit] the Base Unit did not answer every share and unshare "
                       "request within "
                    << m_closeAnswersWaitMs << " ms; the session closes";
        return false;
    }
    LOL_INFO << "[UPServer::disconnectFromBaseUnit] every source the Base Unit was told of is taken back";
    return true;
}

void UPServer::replyForPasscode(const QString& passcode)
{
    m_waitingForPasscode = false;
    m_passcodeGiven = !passcode.isEmpty();
    // An empty answer cancels: the authentication fails and the session ends with it.
    if (!passcode.isEmpty())
        updateInterruption();
    if (m_authenticationHandler)
        m_authenticationHandler->replyForPasscode(passcode);
}

void UPServer::setConnectionState(ConnectionState state)
{
    m_connectionState = state;
    updateInterruption();
}

void UPServer::updateInterruption()
{
    int interruption = client::NotInterrupted;
    if (m_connectionState.load() == Resuming)
        interruption = m_waitingForPasscode.load() ? client::ResumeAwaitsPasscode : client::SessionResuming;
    if (interruption == m_interruption)
        return;
    m_interruption = interruption;
    LOL_INFO << "[UPServer::updateInterruption] the session is " << client::sessionInterruptionName(interruption);
    emit sgSessionInterruptionChanged(interruption);
}

void UPServer::createBaseUnitConnection(bool resume)
{
    LOL_DEBUG << "[UPServer::createBaseUnitConnection]";
    m_waitingForPasscode = false;
    m_passcodeGiven = false;
    updateInterruption(); // a resume attempt starts without a passcode asked
    m_attemptErrorReported = false;
    m_attemptSocketError.clear();
    ++m_numberOfConnectionAttempts;
    LOL_INFO << "[UPServer::createBaseUnitConnection] Attempt " << m_numberOfConnectionAttempts << "/"
             << kMaximumConnectionAttempts << " addr: " << m_baseUnitAddress;
    if (!resume) {
        setConnectionState(Connecting);
        m_setupComplete = false;
        m_attemptStartMs = m_timers->nowMs();
        clearBaseUnitConnection(false);
        m_platform = std::make_shared<UPPlatform>();
        m_protocol = std::make_unique<unifiedprotocol::Protocol>(m_platform.get(), true);
        m_protocolHandler = std::make_unique<UPProtocolHandler>(m_protocol.get());
        UPProtocolHandler* handler = m_protocolHandler.get();
        connect(handler, &UPProtocolHandler::sgBaseModuleAdded, this, &UPServer::onBaseModuleAdded);
        connect(handler, &UPProtocolHandler::sgConnected, this, &UPServer::onConnected);
        connect(handler, &UPProtocolHandler::sgChannelOpened, this, &UPServer::onChannelOpened);
        // Failures and losses come from inside the engine's calls: each is handled from the event
        // loop, and only while this engine is still the session's.
        connect(handler, &UPProtocolHandler::sgConnectRefused, this,
                [this](int code) { postForThisEngine([this, code] { onConnectRefused(code); }); });
        connect(handler, &UPProtocolHandler::sgDisconnected, this,
                [this] { postForThisEngine([this] { onDisconnected(); }); });
        connect(handler, &UPProtocolHandler::sgChannelClosed, this,
                [this] { postForThisEngine([this] { onDisconnected(); }); });
        connect(handler, &UPProtocolHandler::sgBaseUnitNotResponding, this,
                [this] { postForThisEngine([this] { onBaseUnitNotResponding(); }); });
        connect(handler, &UPProtocolHandler::sgResumeClosed, this,
                [this] { postForThisEngine([this] { onDisconnected(); }); });
        connect(handler, &UPProtocolHandler::sgUnusableMessage, this, [this](QString reason) {
            // Known at once: the Base Unit's facts that may follow in the same breath do not make
            // this set-up complete.
            if (isSettingUp())
                m_setupSpoiled = true;
            postForThisEngine([this, reason] { onUnusableMessage(reason); });
        });
        try {
            m_protocol->configure(protocolConfiguration(), utf8(m_correlationID));
            m_protocol->setResumeAttemptsPerLoss(kMaximumResumeAttempts);
        } catch (const std::exception& e) {
            LOL_WARNING << "[UPServer::createBaseUnitConnection] Emitting sgDisconnected";
            postForThisEngine([this] { onDisconnected(); });
            return;
        }
    }
    // The engine still points at the lost packet channel until resumeSession hands it the new one.
    // Kept until the engine goes (clearBaseUnitConnection(false)).
    if (m_packetChannel) {
        if (m_authenticationHandler)
            m_authenticationHandler->setChannel(nullptr);
        m_lostPacketChannels.push_back(std::move(m_packetChannel));
    }
    m_channel = nullptr;
    const bool tls = usesTls(m_baseUnitAddress);
    if (tls && m_caCertificatePem.isEmpty()) {
        // Never a handshake without a trusted CA: the attempt fails like an unreachable Base Unit.
        LOL_ERROR << "[UPServer::createBaseUnitConnection] No CA certificate; the attempt fails.";
        postForThisEngine([this] { onDisconnected(); });
        return;
    }
    EDSAbstractConnection* connection = m_connectionClient->mpAddConnection(QString(), m_baseUnitAddress);
    if (!connection) {
        LOL_ERROR << "[UPServer::createBaseUnitConnection] No connection for " << m_baseUnitAddress;
        postForThisEngine([this] { onDisconnected(); });
        return;
    }
    const quint64 generation = m_engineGeneration;
    connect(
        connection, &EDSAbstractConnection::sgError, this,
        [this, generation](QString error) {
            if (generation != m_engineGeneration)
                return; // the error of a connection this session closed already

            // Queued before the channel's own report of the error, so failAttempt knows it.
            m_attemptErrorReported = true;
            m_attemptSocketError = error;
            emit sgConnectionError(error);
        },
        Qt::QueuedConnection);
    if (tls) {
        auto* channel = new EDSAbstractConnectionTLSChannel(connection, true);
        channel->addCaCertificatePem(m_caCertificatePem);
        channel->addCipher(QStringLiteral("ECDHE-ECDSA-AES256-GCM-SHA384"));
        channel->setPinningRequired(m_cryptoProvider->isButtonProvider());
        if (m_cryptoProvider->hasPinnedCertificate())
            channel->setPinnedCertificate(m_cryptoProvider->pinnedCertificate());
        m_channel = channel;
    } else {
        m_channel = new EDSAbstractConnectionChannel(connection, true);
    }
    m_channel->startRecordingReceived();
    m_channel->startRecordingSent();
    try {
        m_packetChannel = std::make_unique<DefaultPacketChannel>(m_platform.get(), m_channel);
        if (resume)
            m_protocol->resumeSession(m_packetChannel.get(), JsonRpcID());
        else
            m_protocol->setPacketChannel(m_packetChannel.get());
    } catch (const std::exception& e) {
        LOL_WARNING << "[UPServer::createBaseUnitConnection] Emitting sgDisconnected (after start).";
        postForThisEngine([this] { onDisconnected(); });
    }
}

void UPServer::postForThisEngine(std::function<void()> slot)
{
    const quint64 generation = m_engineGeneration;
    QMetaObject::invokeMethod(
        this,
        [this, generation, slot = std::move(slot)] {
            if (generation == m_engineGeneration)
                slot();
            else
                LOL_DEBUG << "[UPServer::postForThisEngine] dropped a report of an earlier connection";
        },
        Qt::QueuedConnection);
}

bool UPServer::isAttemptScheduled() const { return m_attemptTimer->isActive(); }

bool UPServer::isSettingUp() const
{
    const int state = m_connectionState.load();
    return state == Connecting || (state == Connected && !m_setupComplete);
}

void UPServer::clearBaseUnitConnection(bool resume)
{
    LOL_INFO << "[UPServer::clearBaseUnitConnection] Resume: " << (resume ? 1 : 0);
    if (!resume) {
        ++m_engineGeneration; // what the old engine still has queued is no longer this session's
        m_heldRoomDockRequest.clear();
        m_setupSpoiled = false;
        m_compositorAvailable = false;
        m_contentViewHandler.reset(); // ends its thread and its data connection
        clearModuleHandlers();
        if (m_protocol) {
            m_protocol->setProtocolEventListener(nullptr);
            // The handler keeps a pointer to the engine and reads it when it goes: it goes first.
            m_protocolHandler.reset();
            m_protocol.reset();
        }
        m_lostPacketChannels.clear();
    }
    if (m_packetChannel) {
        if (m_authenticationHandler)
            m_authenticationHandler->setChannel(nullptr);
        m_packetChannel.reset();
        m_channel = nullptr;
    }
    if (!resume)
        m_lostPacketChannels.clear(); // the engine that pointed at them is gone
}

void UPServer::onChannelOpened()
{
    LOL_DEBUG << "[UPServer::onChannelOpened]";
    AuthenticationModule* module = m_protocol ? m_protocol->getAuthenticationModule() : nullptr;
    if (!m_authenticationHandler) {
        m_authenticationHandler = std::make_unique<UPAuthenticationProtocolHandler>(this, m_cryptoProvider, module);
        m_authenticationHandler->enablePasscodeAuthentication(m_passcodeAuthenticationEnabled);
        m_authenticationHandler->setNullAuthenticationAllowed(m_nullAuthenticationAllowed);
        UPAuthenticationProtocolHandler* handler = m_authenticationHandler.get();
        connect(handler, &UPAuthenticationProtocolHandler::sgAuthenticationSucceeded, this,
                &UPServer::onAuthenticationSucceeded);
        connect(handler, &UPAuthenticationProtocolHandler::sgAuthenticationFailed, this,
                [this](ErrorCodes code) { postForThisEngine([this, code] { onAuthenticationFailed(code); }); });
        connect(handler, &UPAuthenticationProtocolHandler::sgAuthenticationAborted, this,
                [this](ErrorCodes code) { postForThisEngine([this, code] { onAuthenticationAborted(code); }); });
        connect(handler, &UPAuthenticationProtocolHandler::sgAskForPasscode, this, &UPServer::onAskForPasscode);
    } else {
        // The engine makes a fresh authentication module for every channel.
        m_authenticationHandler->setAuthenticationModule(module);
    }
    if (m_channel)
        m_authenticationHandler->setChannel(m_channel);
    m_authenticationHandler->startAuthentication();
}

void UPServer::onAskForPasscode(int pinType, int pinLength)
{
    m_waitingForPasscode = pinLength > 0;
    if (m_connectionState.load() == Resuming)
        m_roomAnsweredResume = true; // the room is there; whether it still keeps the session, its answer tells
    if (m_connectionState.load() == Resuming && resumeWindowOver()) {
        // The room answers after its window: a passcode given now would resume nothing.
        LOL_WARNING << "[UPServer::onAskForPasscode] the Base Unit answered after its resume window; the session ended "
                       "there";
        m_waitingForPasscode = false;
        // Once the engine has handled the request: the connection it reads from goes with the session.
        postForThisEngine([this] {
            if (m_connectionState.load() == Resuming)
                giveUp(ErrorCodes(client::kSessionEndedByRoom));
        });
        return;
    }
    if (m_connectionState.load() == Resuming && pinLength <= 0) {
        // The null box's report: a resuming connection that needs no passcode asks nobody.
        LOL_DEBUG << "[UPServer::onAskForPasscode] the resuming connection needs no passcode";
        return;
    }
    updateInterruption(); // the resume waits for the passcode: said before it is asked
    emit sgAuthenticationAskForPasscode(pinType, pinLength);
}

void UPServer::onAuthenticationSucceeded()
{
    LOL_INFO << "[UPServer::onAuthenticationSucceeded]";
    m_waitingForPasscode = false;
    updateInterruption();
    emit sgAuthenticationSucceeded();
    try {
        m_protocol->connect();
    } catch (const std::exception& e) {
        LOL_ERROR << "[UPServer::onAuthenticationSucceeded] connect failed: " << e.what();
    }
}

void UPServer::onAuthenticationFailed(ErrorCodes errorCode)
{
    LOL_WARNING << "[UPServer::onAuthenticationFailed]";
    if (m_connectionState == Disconnected)
        return; // already reported (one failure per attempt)
    if (m_connectionState == Resuming && m_passcodeGiven && errorCode == EC_UNDEFINED_AUTHENTICATION_ERROR) {
        // The room refused the passcode typed at a resumed session's prompt; it keeps the session
        // (its resume window goes on): told, and asked again on a new resuming connection to the
        // same address. That connection follows the engine's loss of this one, with the resumes of
        // this loss counted afresh (the room was reached); the window bounds the retries.
        LOL_WARNING << "[UPServer::onAuthenticationFailed] the Base Unit refused the passcode given to resume the "
                       "session; it is asked again";
        m_passcodeGiven = false;
        m_waitingForPasscode = false;
        m_roomAnsweredResume = true;
        updateInterruption(); // resuming, no passcode asked: said before the failure
        emit sgAuthenticationFailed(errorCode);
        m_numberOfResumeAttempts = 0;
        if (m_protocol) {
            m_protocol->resetResumeCounter();
            m_protocol->disconnectChannel();
        }
        return;
    }
    m_waitingForPasscode = false;
    m_connectionState = Disconnected;
    m_attemptStartMs = -1;
    m_attemptTimer->stop();
    emit sgAuthenticationFailed(errorCode);
    LOL_WARNING << "[UPServer::onAuthenticationFailed] Emitting sgDisconnected";
    endSession(errorCode);
    // The engine closes the channel after its failed notification; the socket still has to write
    // it out, so the connection is cleared on the next attempt or with the session, not here.
}

void UPServer::onAuthenticationAborted(ErrorCodes errorCode)
{
    LOL_WARNING << "[UPServer::onAuthenticationAborted] the Base Unit's authentication could not be completed, code "
                << int(errorCode);
    if (isSettingUp())
        failAttempt(errorCode, QStringLiteral("The Base Unit's authentication could not be completed"));
}

void UPServer::onUnusableMessage(QString reason)
{
    if (!isSettingUp() && !m_setupSpoiled)
        return; // an established session only drops it (the engine has logged it)
    LOL_WARNING << "[UPServer::onUnusableMessage] the Base Unit sent " << reason
                << " while the connection was set up; the attempt fails";
    failAttempt(ErrorCodes(0), QStringLiteral("The Base Unit sent %1").arg(reason));
}

void UPServer::onModuleSetupFailed()
{
    if (!isSettingUp())
        return;
    LOL_WARNING << "[UPServer::onModuleSetupFailed] the module set-up failed; the attempt fails";
    failAttempt(ErrorCodes(0), QStringLiteral("The Base Unit refused the module set-up"));
}

void UPServer::onConnected(QString sessionID, QString productName, QString remoteTime)
{
    m_sessionID = sessionID;
    if (m_compositorHandler)
        m_compositorHandler->setSessionUp(true); // before anything the session's news set going
    setConnectionState(Connected); // a resumed session is no longer interrupted
    // A fresh connection counts as made once its set-up is complete (the Base Unit's facts); a
    // resumed one, whose set-up survived, now.
    if (m_setupComplete) {
        m_attemptStartMs = -1;
        m_numberOfConnectionAttempts = 0;
    }
    m_numberOfResumeAttempts = 0; // three resumes per loss, counted afresh after each success
    m_resumeWindowTimer->stop();
    m_resumeWindowStartBootMs = -1;
    m_roomHeardBootMs = m_timers->sinceBootMs();
    if (m_protocol)
        m_roomHeardPacketMs = m_protocol->lastPacketReceivedMs();
    m_productName = productName;
    m_media->setSessionID(m_sessionID);
    m_media->updateGrabbingThreads(); // a resumed session picks up grabbing where it was
    // What was taken back while the session was resumed reaches the room now (once this reply's
    // handling is over).
    postForThisEngine([this] {
        if (m_compositorHandler && m_connectionState == Connected)
            m_compositorHandler->sendHeldBackUnshares();
        if (m_connectionState == Connected)
            sendHeldRoomDockRequest();
    });
    createHostRoleControl();
    emit sgConnected();
    emit sgSessionIDChanged(m_sessionID);
    emit sgBaseUnitProductNameChanged(m_productName);
    LOL_DEBUG << "[UPServer::onConnected] session (" << m_sessionID << ") connected, remote time: " << remoteTime;
}

void UPServer::onConnectRefused(int errorCode)
{
    LOL_WARNING << "[UPServer::onConnectRefused] " << errorCode;
    // A refused resumption: the room has ended the session (it keeps it no more), and said so; a
    // refused (or unusable) reply to a fresh connect fails that attempt.
    if (m_connectionState == Resuming)
        giveUp(ErrorCodes(client::kSessionEndedByRoom));
    else if (isSettingUp())
        failAttempt(ErrorCodes(errorCode), QStringLiteral("The Base Unit refused the connection (code %1)").arg(errorCode));
}

void UPServer::onBaseUnitNotResponding()
{
    const int state = m_connectionState.load();
    if (state != Connected && state != Resuming)
        return;
    if (isSettingUp()) {
        // Lost before its set-up was complete: not a session to resume, a failed attempt.
        failAttempt(ErrorCodes(0), QStringLiteral("The connection to the Base Unit was lost while it was set up"));
        return;
    }
    m_media->suspendGrabbingThreads(); // nothing is captured for a Base Unit that does not answer
    if (m_compositorHandler)
        m_compositorHandler->setSessionUp(false); // what is taken back now waits for the session
    if (state == Connected) {
        // The first sign of this loss: the room keeps the session resumable from about now.
        m_roomAnsweredResume = false;
        startResumeWindow();
    }
    ++m_numberOfResumeAttempts;
    if (m_numberOfResumeAttempts > kMaximumResumeAttempts) {
        LOL_DEBUG << "***** [UPServer::onDisconnected]***** Emitting sgDisconnected, attempt " << m_numberOfResumeAttempts;
        m_numberOfResumeAttempts = 0;
        giveUp(ErrorCodes(0));
        return;
    }
    LOL_WARNING << "***** [UPServer::onDisconnected] ***** Trying to resume, attempt " << m_numberOfResumeAttempts;
    // Reported upward from this first sign on: the session is interrupted until it is resumed or
    // given up.
    m_waitingForPasscode = false; // a passcode asked by an earlier resume attempt is asked again
    setConnectionState(Resuming);
    m_attemptStartMs = m_timers->nowMs();
    m_attemptTimer->start(m_attemptIntervalMs);
}

void UPServer::noteRoomHeard()
{
    const qint64 now = m_timers->sinceBootMs();
    // A tick this late: the machine (or this process) stood still. What the engine reads right
    // after it waited in the socket meanwhile, sent before the room could notice the silence: the
    // room was last heard before the stand-still, until a packet comes after these ticks.
    if (m_lastTickBootMs >= 0 && now - m_lastTickBootMs > kStandStillMs) {
        LOL_INFO << "[UPServer::noteRoomHeard] " << (now - m_lastTickBootMs)
                 << " ms since the last tick: the room was last heard before that";
        m_ticksAfterStandStill = kTicksAfterStandStill;
    }
    m_lastTickBootMs = now;
    const int state = m_connectionState.load();
    if (state == Connected && m_protocol) {
        const qint64 packet = m_protocol->lastPacketReceivedMs();
        if (packet != m_roomHeardPacketMs || m_roomHeardBootMs < 0) {
            m_roomHeardPacketMs = packet;
            if (m_ticksAfterStandStill == 0 || m_roomHeardBootMs < 0)
                m_roomHeardBootMs = now;
        }
    }
    if (m_ticksAfterStandStill > 0)
        --m_ticksAfterStandStill;
    // A window running while the machine slept: its timer stood still with the machine.
    if (state == Resuming && m_resumeWindowTimer->isActive() && resumeWindowOver()) {
        m_resumeWindowTimer->stop();
        onResumeWindowOver();
    }
}

void UPServer::startResumeWindow()
{
    const qint64 now = m_timers->sinceBootMs();
    m_resumeWindowStartBootMs = now;
    // Found by the keep-alive (the room silent that long), not by a closed connection the room saw
    // close as well: the room notices it in its own time.
    m_lossFoundInSilence = m_roomHeardBootMs >= 0 && now - m_roomHeardBootMs >= kSilenceNoticedMs;
    if (m_roomHeardBootMs >= 0)
        m_resumeWindowStartBootMs = std::min(now, m_roomHeardBootMs + kSilenceNoticedMs);
    const qint64 left = client::kResumeWindowMs - (now - m_resumeWindowStartBootMs);
    if (left > 0) {
        LOL_INFO << "[UPServer::startResumeWindow] the room was last heard "
                 << (m_roomHeardBootMs >= 0 ? now - m_roomHeardBootMs : -1) << " ms ago; it keeps the session " << left
                 << " ms";
        m_resumeWindowTimer->start(int(left));
        return;
    }
    // The room ended the session while this machine slept; its first answer says so.
    m_resumeWindowTimer->stop();
    LOL_WARNING << "[UPServer::startResumeWindow] the room was last heard " << (now - m_roomHeardBootMs)
                << " ms ago (the computer slept): its resume window of " << client::kResumeWindowMs
                << " ms is over, so it ended the session";
}

bool UPServer::resumeWindowOver() const
{
    return m_resumeWindowStartBootMs >= 0 &&
           m_timers->sinceBootMs() - m_resumeWindowStartBootMs >= client::kResumeWindowMs;
}

void UPServer::onResumeWindowOver()
{
    if (m_connectionState.load() != Resuming)
        return;
    // The room ends a lost session at the end of the same window: a resume can only be refused
    // now, and a passcode asked for by a resuming connection resumes nothing.
    const bool answered = m_roomAnsweredResume || m_waitingForPasscode.load();
    // A room not reached after a silence may have noticed it later than the window's start: the
    // session, and the share's last picture with it, may last there until kSilentRoomEndsByMs.
    if (!answered && m_lossFoundInSilence && m_roomHeardBootMs >= 0) {
        const qint64 left = m_roomHeardBootMs + kSilentRoomEndsByMs - m_timers->sinceBootMs();
        if (left > 0) {
            LOL_INFO << "[UPServer::onResumeWindowOver] the Base Unit was not reached: it may keep the session " << left
                     << " ms more, until " << kSilentRoomEndsByMs << " ms after it was last heard";
            m_resumeWindowTimer->start(int(left));
            return;
        }
    }
    LOL_WARNING << "[UPServer::onResumeWindowOver] the Base Unit keeps a lost session " << client::kResumeWindowMs
                << " ms; that time is over and the session ended there"
                << (answered ? " (the Base Unit answered meanwhile)" : " (the Base Unit was not reached)");
    giveUp(ErrorCodes(answered ? client::kSessionEndedByRoom : 0));
}

// The engine ended the session: a loss it does not resume (resumes of this loss used up, resume
// time over, or the peer's disconnect), or a fresh attempt that failed.
void UPServer::onDisconnected()
{
    if (isSettingUp()) {
        failAttempt(ErrorCodes(0), QStringLiteral("The connection to the Base Unit was closed while it was set up"));
        return;
    }
    switch (m_connectionState.load()) {
    case Connected:
    case Resuming:
        LOL_DEBUG << "***** [UPServer::onDisconnected]***** Emitting sgDisconnected, attempt "
                  << m_numberOfResumeAttempts + 1;
        m_numberOfResumeAttempts = 0;
        giveUp(ErrorCodes(0));
        break;
    default: break; // already reported, or never started
    }
}

void UPServer::failAttempt(ErrorCodes errorCode, const QString& failure)
{
    // Every failed attempt is reported as a connection error (the connection's own text when it
    // had one): whoever waits on the session sees it alive, and the last text says why it ended.
    const bool certificateRefused = m_channel && m_channel->certificateRejected();
    if (certificateRefused) {
        // Whatever the socket said before or the engine says now, the cause is the certificate;
        // told even after another error of this attempt, so that it is the last word.
        LOL_WARNING << "[UPServer::failAttempt] the Base Unit's certificate was refused";
        m_attemptErrorReported = true;
        emit sgConnectionError(QString::fromLatin1(kCertificateNotTrusted));
    } else if (!m_attemptErrorReported) {
        m_attemptErrorReported = true;
        emit sgConnectionError(failure);
    }
    // The same certificate and the same name are met again a second later: only an unreachable or
    // refusing Base Unit, a dropped link or a misbehaving set-up may go better on the next attempt.
    const bool hopeless = certificateRefused || m_attemptSocketError == QLatin1String("HostNotFoundError");
    if (hopeless) {
        LOL_WARNING << "[UPServer::failAttempt] attempt " << m_numberOfConnectionAttempts << "/"
                    << kMaximumConnectionAttempts << " failed in a way no retry mends; giving up";
        giveUp(errorCode);
        return;
    }
    if (m_numberOfConnectionAttempts >= kMaximumConnectionAttempts) {
        LOL_WARNING << "[UPServer::failAttempt] attempt " << m_numberOfConnectionAttempts << "/"
                    << kMaximumConnectionAttempts << " failed; giving up";
        giveUp(errorCode);
        return;
    }
    clearBaseUnitConnection(false);
    m_waitingForPasscode = false;
    setConnectionState(Connecting);
    m_setupComplete = false;
    LOL_INFO << "[UPServer::scheduleConnectionAttempt] next attempt in " << m_attemptIntervalMs << " ms";
    m_attemptTimer->start(m_attemptIntervalMs);
}

void UPServer::onConnectionAttemptTimeout()
{
    LOL_DEBUG << "[UPServer::onConnectionAttemptTimeout]";
    if (m_connectionState != Connecting && m_connectionState != Resuming)
        return;
    createBaseUnitConnection(m_connectionState == Resuming);
}

void UPServer::giveUp(ErrorCodes errorCode)
{
    m_attemptTimer->stop();
    m_resumeWindowTimer->stop();
    m_resumeWindowStartBootMs = -1;
    m_roomHeardBootMs = -1;
    m_numberOfResumeAttempts = 0;
    m_attemptStartMs = -1;
    m_setupComplete = false;
    m_waitingForPasscode = false;
    m_connectionState = Disconnected;
    clearBaseUnitConnection(false);
    LOL_WARNING << "[UPServer::giveUp] Emitting sgDisconnected";
    endSession(errorCode);
}

void UPServer::endSession(ErrorCodes errorCode)
{
    const QPointer<UPServer> self(this); // a receiver may end the server with the session
    emit sgDisconnected(errorCode);
    if (self)
        updateInterruption();
}
