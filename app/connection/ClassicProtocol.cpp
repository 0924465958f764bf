/*
 * Runs the classic XML control protocol over a core connection and steers the screen grabber
 * server to match. A connect attempt builds the core connection, a message stream on it and a
 * checker on the stream; the handshake follows once the core is up, but the link counts as
 * established only when the first status notification arrives. Breaks lead to a timed retry or to
 * giving up. Requests about capture, audio, codec and pause are stored as wishes, and
 * mpUpdateScreenGrabberState turns them into server settings, so it has to run after such a field
 * changes.
 */
#include "connection/ClassicProtocol.h"

#include "button/EDSUSBDongleConnection.h"
#include "connection/ClassicMessages.h"
#include "connection/EDSAbstractConnection.h"
#include "connection/EDSConnectionChecker.h"
#include "connection/EDSPrefixedConnectionClient.h"
#include "connection/TimestampProvider.h"
#include "eds/EDSMessageStream.h"
#include "eds/EDSServer.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QTimer>

#include <cmath>

ClassicProtocol::ClassicProtocol(EDSConnectionClient* connectionClient, EDSUSBDongleConnection* dongleConnection,
                                 QString userName, QString address, ServerFactory serverFactory)
    : m_connectionClient(connectionClient),
      m_dongle(dongleConnection),
      m_address(std::move(address)),
      m_connectTimer(new QTimer(this)),
      m_userName(std::move(userName))
{
    LOL_DEBUG << "[ClassicProtocol::ClassicProtocol] Begin";
    m_connectTimer->setSingleShot(true);
    m_connectTimer->setInterval(1000);
    // A coarse timer may fire up to 5% early; retries are at least a second apart.
    m_connectTimer->setTimerType(Qt::PreciseTimer);
    connect(m_connectTimer, &QTimer::timeout, this, &ClassicProtocol::mpCreateBaseUnitConnection);
    // Registers the type by name so that it can travel as an argument of queued signals.
    qRegisterMetaType<EDSExtendedDesktopMode>("EDSExtendedDesktopMode");

    LOL_DEBUG << "[ClassicProtocol::ClassicProtocol] Creating screen grabber.";
    // The server is owned here even when the factory made it, and the destructor deletes it. A
    // factory may also return null: the control messages still work then, and calls meant for the
    // server are skipped.
    m_server = serverFactory ? serverFactory(m_address) : new ScreenGrabber(m_address);
    if (m_server) {
        connect(m_server, &EDSServer::sgRemoteSessionIDChanged, this, &ClassicProtocol::mpOnRemoteSessionIDChanged);
        connect(m_server, &EDSServer::sgNumberOfConnectionsChanged, this,
                &ClassicProtocol::mpOnNumberOfConnectionsChanged);
        connect(m_server, &EDSServer::sgNativeResolutionChanged, this, &Protocol::sgNativeResolutionChanged);
        connect(m_server, &EDSServer::sgCapturedScreenLost, this, &Protocol::sgCapturedScreenLost);
    }
    LOL_DEBUG << "[ClassicProtocol::ClassicProtocol] Updating screen grabber state.";
    mpUpdateScreenGrabberState();
    LOL_DEBUG << "[ClassicProtocol::ClassicProtocol] End";
}

ClassicProtocol::~ClassicProtocol()
{
    LOL_DEBUG << "[ClassicProtocol::~ClassicProtocol] Begin";
    mpClearBaseUnitConnection(true);
    delete m_prefixedClient;
    m_prefixedClient = nullptr;
    disconnect(m_connectTimer, nullptr, this, nullptr);
    m_connectTimer->stop();
    if (m_server) {
        disconnect(m_server, nullptr, this, nullptr);
        m_server->mpStopServer();
        m_server->mpSetConnectionClient(nullptr);
        delete m_server;
        m_server = nullptr;
    }
    LOL_DEBUG << "[ClassicProtocol::~ClassicProtocol] End";
}

void ClassicProtocol::mpConnect()
{
    mpCreateBaseUnitConnection();
}

// A pending retry has to be cancelled before the teardown, or the timer would open a new core
// connection afterwards. The full clear also stops the server and drops the prefixed client.
void ClassicProtocol::mpDisconnect()
{
    // The classic XML protocol has no goodbye message of its own: the Base Unit learns of the end
    // from the closed core connection (unlike the session's "protocol.disconnect", UPServer::sayGoodbye).
    m_connectTimer->stop();
    mpClearBaseUnitConnection(true);
}

void ClassicProtocol::mpCreateBaseUnitConnection()
{
    LOL_DEBUG << "[ClassicProtocol::mpCreateBaseUnitConnection]";
    // Only a partial clear, so a running server, the prefixed client and the established flag
    // survive from one attempt to the next when the previous break kept them.
    mpClearBaseUnitConnection(false);
    ++mvNumberOfAttemptsToEstablishCoreConnection;
    if (!m_prefixedClient) {
        LOL_DEBUG << "[ClassicProtocol::mpCreateBaseUnitConnection] Creating prefixed connection client.";
        m_prefixedClient = new EDSPrefixedConnectionClient(m_connectionClient);
    }
    LOL_DEBUG << "[ClassicProtocol::mpCreateBaseUnitConnection] Creating core connection at " << m_address << ".";
    m_core = m_prefixedClient->mpAddConnection(QStringLiteral("coreconnection"), m_address);
    if (!m_core) {
        // No connection could be made for the address: a failed attempt like any other.
        LOL_WARNING << "[ClassicProtocol::mpCreateBaseUnitConnection] No connection for address " << m_address << ".";
        // Queued, so the failure is handled from the event loop after this method has returned, as
        // it is for a core connection that breaks later.
        QMetaObject::invokeMethod(this, &ClassicProtocol::mpHandleCoreConnectionBroken, Qt::QueuedConnection);
        return;
    }
    m_core->mpSetName(QStringLiteral("baseunitconnection"));
    // The core's three signals are delivered through the event loop, after its own emission has
    // ended. Their handling can delete the core, which must not happen while it is still emitting.
    connect(m_core, &EDSAbstractConnection::sgConnected, this, &ClassicProtocol::mpOnBaseUnitConnected,
            Qt::QueuedConnection);
    connect(m_core, &EDSAbstractConnection::sgDisconnected, this, &ClassicProtocol::mpOnBaseUnitDisconnected,
            Qt::QueuedConnection);
    connect(m_core, &EDSAbstractConnection::sgError, this, &ClassicProtocol::mpOnBaseUnitError, Qt::QueuedConnection);

    LOL_DEBUG << "[ClassicProtocol::mpCreateBaseUnitConnection] Creating message stream.";
    m_stream = new EDSMessageStream(m_core);
    connect(m_stream, &EDSMessageStream::sgMessageReceived, this, &ClassicProtocol::mpOnMessageReceived);
    m_stream->mpStartListening(false);

    LOL_DEBUG << "[ClassicProtocol::mpCreateBaseUnitConnection] Creating connection checker.";
    m_checker = new EDSConnectionChecker(m_stream);
    m_checker->init(1000, 1000, 8000);
    connect(m_checker, &EDSConnectionChecker::sgConnectionLost, this,
            &ClassicProtocol::mpOnConnectionCheckerConnectionLost);

    LOL_DEBUG << "[ClassicProtocol::mpCreateBaseUnitConnection] Connecting with base unit...";
    // Comes last, so that the stream is listening and the handlers are attached before the core
    // can report anything.
    m_core->mpConnect();
}

void ClassicProtocol::mpOnBaseUnitConnected()
{
    // disconnect() does not withdraw a queued call that is already posted, so this slot can still
    // run after the core has been deleted.
    if (!m_core) {
        LOL_DEBUG << "[ClassicProtocol::mpOnBaseUnitConnected] Base unit connection has been torn down in the meanwhile...";
        return;
    }
    LOL_DEBUG << "[ClassicProtocol::mpOnBaseUnitConnected]";
    m_checker->mpStart();
    // Has to be set before mpSendStatus(), which sends nothing while the core is down. The
    // handshake is written straight to the stream and goes out ahead of that first status.
    m_coreUp = true;
    mvNumberOfAttemptsToEstablishCoreConnection = 0;
    LOL_DEBUG << "Sending handshake command to the base unit.";
    if (m_stream)
        m_stream->mpSendMessage(classic::handshakeMessage(m_userName, QString::fromLatin1(kClientVersion)));
    // The status fields parsed here hold no product name, so a fixed one is reported on each
    // connect.
    emit sgBaseUnitProductNameChanged(QStringLiteral("LPC-7"));
    mpSendStatus();
}

void ClassicProtocol::mpOnBaseUnitDisconnected()
{
    if (mvBaseunitConnectionEstablished)
        LOL_DEBUG << "Connection with base unit broken.";
    else
        LOL_WARNING << "Connection with base unit could not be established.";
    mpHandleCoreConnectionBroken();
}

void ClassicProtocol::mpOnBaseUnitError(QString aError)
{
    LOL_DEBUG << "An error was encountered on the connection with the base unit: " << aError;
    mpHandleCoreConnectionBroken();
}

void ClassicProtocol::mpOnConnectionCheckerConnectionLost(uint aMsSinceLastAliveMessage)
{
    LOL_WARNING << "No 'Alive' message received from base unit for " << aMsSinceLastAliveMessage
                << " ms. Closing the connection.";
    if (m_checker)
        m_checker->mpStop();
    mpHandleCoreConnectionBroken();
}

// Common end of a failed attempt, a broken core and a silent peer. It either schedules another
// attempt through the timer or gives up and tells the listeners.
void ClassicProtocol::mpHandleCoreConnectionBroken()
{
    LOL_INFO << "[ClassicProtocol::mpHandleCoreConnectionBroken] mvBaseunitConnectionEstablished: "
             << int(mvBaseunitConnectionEstablished)
             << ". mvNumberOfAttemptsToEstablishCoreConnection: " << mvNumberOfAttemptsToEstablishCoreConnection
             << ". mvBaseUnitSupportsGracefulReconnection: " << int(mvBaseUnitSupportsGracefulReconnection) << ".";
    // An established link without graceful reconnection is given up at the first break. Otherwise
    // the attempt counter decides: it rises with each attempt and returns to 0 once the core
    // connects, so failures one to five start the timer and the sixth in a row gives up.
    if ((mvBaseunitConnectionEstablished && !mvBaseUnitSupportsGracefulReconnection) ||
        mvNumberOfAttemptsToEstablishCoreConnection >= 6) {
        LOL_INFO << "[ClassicProtocol::mpHandleCoreConnectionBroken] Connection with base unit failed.";
        mvBaseunitConnectionEstablished = false;
        emit sgGivingUpOnConnection(0);
    } else {
        // With graceful reconnection the clear is partial: the server keeps running and the
        // established flag stays set, so listeners are not told of a disconnect while the retries
        // go on. Without it everything is torn down before the next attempt.
        mpClearBaseUnitConnection(!mvBaseUnitSupportsGracefulReconnection);
        m_connectTimer->start();
    }
    // After giving up, this is the call that reports the disconnect, as the flag has just been
    // reset.
    mpUpdateConnectionState();
}

// Takes the connection apart; the next attempt builds it anew. A full clear also ends the
// streaming side and forgets that the link was established, while a partial one keeps both for a
// reconnect.
void ClassicProtocol::mpClearBaseUnitConnection(bool full)
{
    LOL_DEBUG << "[ClassicProtocol::mpClearBaseUnitConnection] Begin";
    if (full) {
        LOL_DEBUG << "[ClassicProtocol::mpClearBaseUnitConnection] Performing full clean.";
        if (m_server) {
            // The server may hold the prefixed client it was given with the prefix, so it is
            // stopped and detached before that client is deleted. In the other order it would keep
            // a dangling pointer.
            m_server->mpStopServer();
            m_server->mpSetConnectionClient(nullptr);
        }
        delete m_prefixedClient;
        m_prefixedClient = nullptr;
    }
    if (m_core) {
        // Dismantled in the reverse order of creation: the checker works on the stream and the
        // stream on the core, so each goes before the object it uses.
        if (m_checker) {
            disconnect(m_checker, nullptr, this, nullptr);
            m_checker->mpStop();
            delete m_checker;
            m_checker = nullptr;
        }
        if (m_stream) {
            disconnect(m_stream, nullptr, this, nullptr);
            m_stream->mpStopListening();
            delete m_stream;
            m_stream = nullptr;
        }
        disconnect(m_core, nullptr, this, nullptr);
        delete m_core;
        m_core = nullptr;
        m_coreUp = false;
        if (full) {
            mvBaseunitConnectionEstablished = false;
            m_receiversPresent = false;
        }
        // Reports a disconnect after a full clear of an established link. After a partial clear
        // the flag is unchanged and nothing is emitted.
        mpUpdateConnectionState();
    }
    LOL_DEBUG << "[ClassicProtocol::mpClearBaseUnitConnection] End";
}

void ClassicProtocol::mpUpdateConnectionState()
{
    // Compares with the state last reported, so calling this repeatedly is harmless: listeners
    // hear one signal per change, not one per call.
    if (mvBaseunitConnectionEstablished == m_reportedConnected)
        return;
    LOL_DEBUG << "[ClassicProtocol::mpUpdateConnectionState] new connected state: "
              << int(mvBaseunitConnectionEstablished) << ".";
    m_reportedConnected = mvBaseunitConnectionEstablished;
    if (m_reportedConnected) {
        emit sgBaseUnitConnected();
        emit sgReadyToShare();
    } else {
        emit sgBaseUnitDisconnected();
    }
}

// Works out the server's settings afresh from the stored wishes, so callers change a field and
// call this instead of setting the server piecemeal. There are three states: sharing runs at the
// share's rate and pause, idle in low memory mode is paused, and idle otherwise streams on at a
// rate of 1.
void ClassicProtocol::mpUpdateScreenGrabberState()
{
    if (!m_server)
        return;
    // The preferred codec is used only once a status notification has announced H264 support;
    // until then the hybrid type applies.
    m_server->mpSetEncoderType(m_supportsH264 ? m_preferredCodec : EDSCodecTypeHybrid);
    // The stream itself carries no sound; audio goes through the dongle's own audio connection.
    m_server->mpSetOffersAudio(false);
    m_server->mpSetEncodingStatisticsLog(m_encoderSettings);
    if (m_backupPending) {
        // Cleared before the call, so one request leads to one backup however often this method
        // runs. Without a server the early return above leaves the request pending.
        m_backupPending = false;
        m_server->mpBackupComposition();
    }
    if (m_capturing) {
        m_server->mpSetMaximumFrameRate(m_captureRate);
        m_server->mpSetPaused(m_pauseRequested);
        // Without a receiver there is no remote session for the audio to belong to, so the audio
        // connection is left as it is.
        if (m_receiversPresent) {
            if (m_audioWanted)
                mpOpenAudioConnection();
            else
                mpCloseAudioConnection();
        }
    } else if (m_lowMemoryMode) {
        m_server->mpSetPaused(true);
    } else {
        m_server->mpSetMaximumFrameRate(1.0f);
        m_server->mpSetPaused(false);
    }
}

// Nothing is queued for later: a text given before the core is up is logged as an error and
// dropped, and without a stream it is dropped silently.
void ClassicProtocol::mpSendMessage(const QString& text)
{
    if (!m_stream)
        return;
    LOL_DEBUG << "Sending message to base unit:\n" << text;
    if (m_coreUp)
        m_stream->mpSendMessage(text);
    else
        LOL_ERROR << "Following message is not sent to base unit because connection is not yet fully established: <<"
                  << text << ">>.";
}

// The setters call this at any time, also before a connection exists. Checking here keeps that
// from being logged as an error; the stored values go out with the status sent on connect.
void ClassicProtocol::mpSendStatus()
{
    if (!m_coreUp)
        return;
    LOL_DEBUG << "Sending state update command to the base unit.";
    mpSendMessage(classic::statusNotificationMessage(m_serialNumber, m_macAddress, m_firmwareVersion, m_userName));
}

// Handles one message from the stream. Prefix, status request, display answer and projector status
// are finished inside the switch; only a status notification goes on to the code below it.
void ClassicProtocol::mpOnMessageReceived(QString aMessage)
{
    if (classic::shouldLogMessage(aMessage))
        LOL_DEBUG << "[ClassicProtocol::mpOnMessageReceived] Message received from base unit:\n" << aMessage << ".";
    const classic::ReceivedMessage message = classic::parseMessage(aMessage);
    switch (message.kind) {
    case classic::ReceivedMessage::Ignored:
        return;
    case classic::ReceivedMessage::SetPrefix: {
        // The prefix goes unescaped into connection descriptors and the audio text: refuse one that
        // could change their structure, keeping the prefix in use.
        if (!classic::isAcceptablePrefix(message.prefix)) {
            LOL_WARNING << "[ClassicProtocol::mpOnMessageReceived] Refusing prefix with reserved characters.";
            mpSendMessage(classic::executedResultMessage(message.action, false));
            return;
        }
        // The prefix is put into effect on the client first, then the server receives that client,
        // and the positive answer is sent last, when the new prefix is already in use.
        m_prefix = message.prefix;
        if (!m_prefixedClient)
            m_prefixedClient = new EDSPrefixedConnectionClient(m_connectionClient);
        m_prefixedClient->mpSetPrefix(m_prefix);
        if (m_server) {
            LOL_DEBUG << "[ClassicProtocol::mpOnMessageReceived] Setting connection client for screen grabber!";
            m_server->mpSetConnectionClient(m_prefixedClient);
        }
        emit sgConnectionIDChanged(m_prefix);
        emit sgUpdateState();
        mpSendMessage(classic::executedResultMessage(message.action, true));
        return;
    }
    case classic::ReceivedMessage::GetStatus:
        mpSendStatus();
        return;
    case classic::ReceivedMessage::AddToDisplayAnswer: {
        // For example, a refusal with error "3" reaches the listeners as code 3004.
        const classic::DisplayOutcome outcome = classic::addToDisplayOutcome(message.executed, message.error);
        if (outcome.onDisplay)
            emit sgIsOnDisplay(upserver::Content);
        else
            emit sgIsNotOnDisplay(upserver::Content, Protocol::ErrorCodes(outcome.reason));
        return;
    }
    case classic::ReceivedMessage::ProjectorStatus:
        if (!message.projectorStatus.isEmpty())
            emit sgProjectorStatusChanged(message.projectorStatus);
        return;
    case classic::ReceivedMessage::StatusNotification:
        break;
    }

    // Values are compared with the last ones so that a repeated status emits no change signals. An
    // attribute missing from the message reads as empty, so a value known earlier then changes to
    // empty and is reported as such.
    const classic::StatusFields& s = message.status;
    if (s.baseUnitVersionNumber != m_baseUnitVersion) {
        m_baseUnitVersion = s.baseUnitVersionNumber;
        emit sgBaseUnitVersionNumberChanged(m_baseUnitVersion);
        LOL_DEBUG << "[ClassicProtocol::mpOnMessageReceived] Received version number of base unit: " << m_baseUnitVersion << ".";
    }
    if (s.versionOfClientSoftwareOnBaseUnit != m_clientVersionOnBaseUnit) {
        m_clientVersionOnBaseUnit = s.versionOfClientSoftwareOnBaseUnit;
        emit sgVersionOfClientSoftwareOnBaseUnitChanged(m_clientVersionOnBaseUnit);
        LOL_DEBUG << "[ClassicProtocol::mpOnMessageReceived] Received version number of client software on base unit: "
                  << m_clientVersionOnBaseUnit << ".";
    }
    if (s.versionOfButtonFirmwareOnBaseUnit != m_buttonVersionOnBaseUnit) {
        m_buttonVersionOnBaseUnit = s.versionOfButtonFirmwareOnBaseUnit;
        emit sgVersionOfButtonFirmwareOnBaseUnitChanged(m_buttonVersionOnBaseUnit);
        LOL_DEBUG << "[ClassicProtocol::mpOnMessageReceived] Received version number of button firmware on base unit: "
                  << m_buttonVersionOnBaseUnit << ".";
    }
    // The encoder type depends on this flag, so the server's settings are worked out again at
    // once.
    if (s.supportsH264 != m_supportsH264) {
        m_supportsH264 = s.supportsH264;
        LOL_DEBUG << "[ClassicProtocol::mpOnMessageReceived] Base unit supports H264: " << (m_supportsH264 ? "yes" : "no") << ".";
        mpUpdateScreenGrabberState();
    }
    if (s.supportsGracefulReconnection != mvBaseUnitSupportsGracefulReconnection) {
        mvBaseUnitSupportsGracefulReconnection = s.supportsGracefulReconnection;
        LOL_DEBUG << (mvBaseUnitSupportsGracefulReconnection
                          ? "[ClassicProtocol::mpOnMessageReceived] Base unit supports graceful reconnection."
                          : "[ClassicProtocol::mpOnMessageReceived] Base unit does not support graceful reconnection.");
    }
    m_lowMemoryMode = s.lowMemoryMode;
    if (s.meetingRoomName != m_meetingRoomName) {
        m_meetingRoomName = s.meetingRoomName;
        emit sgMeetingRoomNameChanged(m_meetingRoomName);
    }
    // Unlike the fields above, the display state is reported with each status notification,
    // changed or not.
    if (s.onDisplay)
        emit sgIsOnDisplay(upserver::Content);
    else
        emit sgIsNotOnDisplay(upserver::Content, Protocol::NoError);

    // Later notifications only refresh the state. That includes the first one after a graceful
    // reconnect, where the flag was kept, so the server is not started a second time.
    if (mvBaseunitConnectionEstablished) {
        emit sgUpdateState();
        return;
    }
    LOL_DEBUG << "[ClassicProtocol::mpOnMessageReceived] Received first status notification from base unit.";
    // The flag is what mpUpdateConnectionState() reports, so it is set before that call. The
    // server is started first, so it has been told to run by the time listeners hear that sharing
    // is ready.
    mvBaseunitConnectionEstablished = true;
    if (m_server)
        m_server->mpStartServer();
    mpSendStatus();
    mpUpdateConnectionState();
}

void ClassicProtocol::mpShowMessageOnDisplay(QString title, QString message)
{
    if (!m_coreUp)
        return;
    LOL_DEBUG << "Sending message to be shown on the display: <<" << message << ">>.";
    mpSendMessage(classic::showMessageMessage(title, message));
}

void ClassicProtocol::mpAddToDisplay(bool meOnly)
{
    mpSendMessage(classic::addToDisplayMessage(meOnly));
}

void ClassicProtocol::mpRemoveFromDisplay()
{
    mpSendMessage(classic::removeFromDisplayMessage());
}

void ClassicProtocol::startScreenCapturing(float maximumFrameRate, bool buttonAudio)
{
    // A repeated call with the same values changes nothing. During a share, a different rate or
    // flag is stored and the server settings are applied again.
    if (m_capturing && maximumFrameRate == m_captureRate && buttonAudio == m_captureFlag)
        return;
    m_captureRate = maximumFrameRate;
    m_captureFlag = buttonAudio;
    m_capturing = true;
    mpUpdateScreenGrabberState();
}

void ClassicProtocol::stopScreenCapturing()
{
    if (!m_capturing)
        return;
    m_capturing = false;
    // The share ends, and its pause with it: the desktop streams again between shares.
    m_pauseRequested = false;
    mpUpdateScreenGrabberState();
}

// Only records the wish. The audio connection opens once a share is running, a receiver is present
// and a remote session ID is known, so this may be called before the share starts.
void ClassicProtocol::startAudio()
{
    if (m_audioWanted)
        return;
    m_audioWanted = true;
    mpUpdateScreenGrabberState();
}

void ClassicProtocol::stopAudio()
{
    if (!m_audioWanted)
        return;
    m_audioWanted = false;
    mpUpdateScreenGrabberState();
}

// The audio connection is closed on each change and reopened by the update if it is still wanted.
// Going from 1 receiver to 2 during a share with audio closes and reopens it; going to 0 leaves it
// closed.
void ClassicProtocol::mpOnNumberOfConnectionsChanged(int aNumberOfConnections)
{
    LOL_DEBUG << "Number of connections for screen grabber has changed to " << aNumberOfConnections << ".";
    m_receiversPresent = aNumberOfConnections > 0;
    mpCloseAudioConnection();
    mpUpdateScreenGrabberState();
    mpUpdateConnectionState();
    emit sgUpdateState();
}

// The open audio connection names the old session, so it is closed here. A later
// mpUpdateScreenGrabberState() opens it again with the new ID if a share, a receiver and the wish
// for audio are all there.
void ClassicProtocol::mpOnRemoteSessionIDChanged()
{
    mpCloseAudioConnection();
    LOL_DEBUG << "Remote session ID has changed to <<" << mpGetRemoteSessionID() << ">>.";
    emit sgUpdateState();
}

// With several remote sessions the first one listed is used; the result is empty without a server
// or a session.
QString ClassicProtocol::mpGetRemoteSessionID() const
{
    if (!m_server)
        return QString();
    const QStringList ids = m_server->mpGetRemoteSessionIDs();
    return ids.isEmpty() ? QString() : ids.first();
}

void ClassicProtocol::mpOpenAudioConnection()
{
    if (m_audioOpen || !m_dongle)
        return;
    LOL_DEBUG << "[ClassicProtocol::mpOpenAudioConnection] Opening audio connection.";
    const QString id = mpGetRemoteSessionID();
    if (id.isEmpty()) {
        mpCloseAudioConnection();
        return;
    }
    // With prefix "abc" and session "42" the text is abc/<AudioConnection sessionID="42">. The
    // prefix goes in as received, which is why mpOnMessageReceived checks it first.
    m_dongle->mpOpenAudioConnection(QStringLiteral("%1/<AudioConnection sessionID=\"%2\">").arg(m_prefix, id));
    m_audioOpen = true;
}

void ClassicProtocol::mpCloseAudioConnection()
{
    if (!m_audioOpen)
        return;
    LOL_DEBUG << "[ClassicProtocol::mpCloseAudioConnection] Closing audio connection.";
    if (m_dongle)
        m_dongle->mpCloseAudioConnection();
    m_audioOpen = false;
}

// The values are kept even while the core is down, and the status sent after connecting then
// carries them.
void ClassicProtocol::mpSetDongleProperties(QString macAddress, QString serialNumber, QString firmwareVersion)
{
    m_macAddress = macAddress;
    m_serialNumber = serialNumber;
    m_firmwareVersion = firmwareVersion;
    mpSendStatus();
}

// A connected Base Unit learns the new name from the status; the next handshake uses it too.
void ClassicProtocol::mpSetUserName(QString name)
{
    m_userName = name;
    mpSendStatus();
}

void ClassicProtocol::mpSetCodecType(EDSCodecType codec)
{
    if (codec == m_preferredCodec)
        return;
    m_preferredCodec = codec;
    mpUpdateScreenGrabberState();
}

// The request is held as a flag, so one made without a server is not carried out but stays
// pending.
void ClassicProtocol::mpBackupComposition()
{
    m_backupPending = true;
    mpUpdateScreenGrabberState();
}

void ClassicProtocol::mpSetEncodingStatisticsLog(EDSEncoderSettings settings)
{
    m_encoderSettings = settings;
    // Passed on at once, and also stored because mpUpdateScreenGrabberState() sends these settings
    // again each time.
    if (m_server)
        m_server->mpSetEncodingStatisticsLog(settings);
}

void ClassicProtocol::mpPauseSharingRequest(bool pause)
{
    if (pause == m_pauseRequested)
        return;
    LOL_DEBUG << "[ClassicProtocol::mpPauseSharingRequest] " << (pause ? "Pausing" : "Resuming") << " the share.";
    // A pause requested between shares is only remembered: the next startScreenCapturing() applies
    // it through the update. During a share it goes straight to the server, without working out
    // the other settings again.
    m_pauseRequested = pause;
    if (!m_capturing) {
        // Between shares the desktop keeps its own state; a pause asked for then waits for the share.
        return;
    }
    if (m_server)
        m_server->mpSetPaused(pause);
}

// This setter and those below hand their value straight to the server and keep no copy, so without
// a server the value is dropped.
void ClassicProtocol::mpSetTimestampProvider(TimestampProvider* provider)
{
    if (m_server)
        m_server->mpSetTimestampProvider(provider);
}

void ClassicProtocol::mpSetMaximumFrameRate(unsigned rate)
{
    if (m_server)
        m_server->mpSetMaximumFrameRate(float(rate));
}

void ClassicProtocol::mpSetMaximumCPULoad(unsigned percent)
{
    if (m_server)
        m_server->mpSetMaximumCPULoad(percent);
}

void ClassicProtocol::mpSetVideoJPEGQuality(unsigned quality)
{
    if (m_server)
        m_server->mpSetVideoJPEGQuality(int(quality));
}

void ClassicProtocol::mpSetMaximumResolution(QSize resolution)
{
    if (m_server)
        m_server->mpSetMaximumResolution(resolution.width(), resolution.height());
}

void ClassicProtocol::mpSetFrameRateControlEnabled(bool enabled)
{
    if (m_server)
        m_server->mpSetFrameRateControlEnabled(enabled);
}

void ClassicProtocol::mpSetAVSyncTestEnabled(bool enabled)
{
    if (m_server)
        m_server->mpSetAVSyncTestEnabled(enabled);
}

void ClassicProtocol::mpSetCapturingEngineType(EDSCapturingEngineType engine)
{
    if (m_server)
        m_server->mpSetCapturingEngineType(engine);
}

void ClassicProtocol::mpSetSenderSideScalingEnabled(bool enabled)
{
    if (m_server)
        m_server->mpSetSenderSideScalingEnabled(enabled);
}

void ClassicProtocol::mpBitrateChangeRequest(float target)
{
    if (m_server)
        m_server->mpBitrateChangeRequest(target);
}
