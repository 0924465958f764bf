#pragma once

#include "connection/Protocol.h" // unifiedprotocol::ErrorCodes as a Qt meta-type
#include "connection/StreamTypes.h"
#include "upserver/AudioFormats.h"
#include "eds/EDSCursor.h" // mouse changes arrive by value, queued
#include "roomdock/RoomDockSession.h" // the room-dock reply slot carries its peripheral record
#include "upserver/TouchNotificationList.h"

#include <QByteArray>
#include <QtGlobal>
#include <QObject>
#include <QString>

#include <unifiedprotocol/ProtocolConfig.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class EDSAbstractConnectionChannel;
class EDSConnectionClient;
class UPStateMonitor;
class UPAuthenticationProtocolHandler;
class UPBaseProtocolHandler;
class UPCompositorProtocolHandler;
class UPCryptoProvider;
class UPPlatform;
class UPProtocolHandler;
class UPModerationProtocolHandler;
namespace upserver {
class UPSessionMedia;
}
class UPResourceProtocolHandler;
class UPResourceServerProtocolHandler;
class UPWhiteBoardProtocolHandler;
class UPHostFlowProtocolHandler;
class UPPointerProtocolHandler;
class UPRemoteControlProtocolHandler;
class RemoteControlAvailability;
namespace upserver {
class ContentViewControl;
class UPContentViewHandler;
class HostRoleControl;
class ChainCertificateFile;
class UPRoomDockProtocolHandler;
}

namespace upserver {
class AudioGrabber;
}
namespace donglecontroller {
class CryptoProvider;
}
namespace SSLogger {
class SSUnit;
}
namespace lpconference {
class RoomDockSession;
}
namespace audio {
class AudioDevices;
}

namespace unifiedprotocol {
class DefaultPacketChannel;
class Module;
class Protocol;
}
namespace client {
class OneShotTimer;
class TimerSource;
}

// One sharing session with a Base Unit, up to "ready to share": opens the control connection (TLS,
// or plain TCP on port 6541), authenticates ("null" or passcode), connects, sets up the modules and
// reports the Base Unit's facts. Lives in the connection thread; every slot and handler runs there.
// connectionState() may be read from any thread.
//
// Attempts: a fresh connection is set up until the Base Unit's facts arrive ("ready to share").
// Whatever ends it before that (no listener, a refused or broken TLS handshake, a dropped link, an
// unusable message, an authentication the client cannot complete, a refused or unusable connect
// reply, a failed module set-up) fails the attempt: the next one follows kAttemptIntervalMs later,
// at most kMaximumConnectionAttempts in all, and only the last failure is reported (sgDisconnected
// with its code). Two failures end the session at once, since another attempt would meet them
// again: a refused certificate and a name that does not resolve. The Base Unit's own verdict on
// the authentication, an unanswered passcode (the watchdog) and the user's disconnect end it at
// once too.
//
// Resumes: a connected session that loses its connection is resumed under the same session id
// (the engine's resume, kMaximumResumeAttempts per loss) for as long as the room keeps it,
// client::kResumeWindowMs from the first sign of the loss, measured on the session's clock that
// runs while the machine sleeps; where the machine slept since the room was last heard, the window
// starts when the room would have noticed the silence (a room answering after it ends the session
// as the room's end, without a prompt). What is taken back meanwhile waits for the session. A
// room with a passcode asks for it again on the resuming connection; a wrong one is told
// (sgAuthenticationFailed) and asked again on a new resuming connection to the same address. When
// the window is over, or the room refuses the resume, the room has ended the session: it ends
// with client::kSessionEndedByRoom where the room answered during the resume (the network works),
// else with 0 (the room could not be reached).
class UPServer : public QObject {
    Q_OBJECT
public:
    enum ConnectionState { Idle = 0, Connecting = 1, Connected = 2, Disconnected = 3, Resuming = 4 };
    static constexpr int kPlainPort = 6541;
    static constexpr unsigned kMaximumConnectionAttempts = 6;
    static constexpr int kAttemptIntervalMs = 1000;
    static constexpr int kWatchdogTickMs = 1000; // the watchdog's coarse tick
    static constexpr qint64 kDefaultConnectTimeoutMs = 60000;
    static constexpr unsigned kMaximumResumeAttempts = 3;
    // The soonest the room's keep-alive notices a silent side (two misses of more than the engine's
    // threshold; 10 to 14 s): its resume window has started by then. Taken early, a wake near the
    // window's end connects as a new session rather than promising a resume the room refuses.
    static constexpr qint64 kSilenceNoticedMs = 10000;
    // The latest a room that could not be reached ends the session, from when it was last heard:
    // its last word from this client may be a keep-alive interval older than this client's last
    // from it (2 s), it notices the silence 11 to 13 s after that word, and keeps the session its
    // resume window (15 s) after. Until then the share's last picture may show there: the session
    // is given up (and its share told ended) no sooner.
    static constexpr qint64 kSilentRoomEndsByMs = 30000;
    // A watchdog tick later than this after the one before: the machine or the process stood still
    // (the engine's keep-alive threshold: the room may have started to count its silence). The
    // packets read in the next kTicksAfterStandStill ticks were sent before it.
    static constexpr qint64 kStandStillMs = 5000;
    static constexpr int kTicksAfterStandStill = 3;
    // How long a closing session waits for the room's answers to its share and unshare requests.
    static constexpr int kCloseAnswersWaitMs = 2000;
    // How long a session ended on purpose waits, after its "protocol.disconnect", for the room to
    // read it and close its side before the connection is aborted.
    static constexpr int kGoodbyeWaitMs = 2000;
    // The failure text of an attempt whose TLS handshake refused the Base Unit's certificate.
    static constexpr const char* kCertificateNotTrusted = "The Base Unit's certificate is not trusted";

    // caCertificatePem: the trusted CA for TLS, in memory; empty means TrustAnchors::baseUnitCaCertificate().
    // timers: where the attempts and the watchdog take their time from (real time unless given).
    UPServer(QString baseUnitAddress, QString applicationVersion, bool isButtonConnection,
             std::shared_ptr<EDSConnectionClient> connectionClient, QByteArray caCertificatePem = QByteArray(),
             QObject* parent = nullptr, std::shared_ptr<client::TimerSource> timers = nullptr);
    ~UPServer() override;

    void setIdentity(const QString& vendor, const QString& guid, const QString& correlationID);
    // The Button's crypto provider (a network session keeps the null one); set before connecting.
    // It signs the "dca" exchange and supplies the device and the pinned certificate.
    void setButtonCryptoProvider(std::shared_ptr<donglecontroller::CryptoProvider> buttonProvider);
    std::shared_ptr<UPCryptoProvider> cryptoProvider() const { return m_cryptoProvider; }
    void setUserName(const QString& userName) { m_userName = userName; }
    // The Button that carries the session, as the Base Unit is told in the client notification;
    // all empty on a network session. Set and read on the session's thread.
    struct DongleProperties {
        QString model;
        QString firmwareVersion;
        QString serialNumber;
        QString macAddress;
    };
    void setDongleProperties(const DongleProperties& properties) { m_dongleProperties = properties; }
    const DongleProperties& dongleProperties() const { return m_dongleProperties; }
    void setPasscodeAuthenticationEnabled(bool enabled) { m_passcodeAuthenticationEnabled = enabled; }
    void setNullAuthenticationAllowed(bool allowed) { m_nullAuthenticationAllowed = allowed; }
    // Pause between connection attempts (kAttemptIntervalMs).
    void setAttemptInterval(int ms) { m_attemptIntervalMs = ms; }
    // How long a closing session waits for the room's answers (kCloseAnswersWaitMs).
    void setCloseAnswersWait(int ms) { m_closeAnswersWaitMs = ms; }
    // How long the goodbye waits for the room to close (kGoodbyeWaitMs).
    void setGoodbyeWait(int ms) { m_goodbyeWaitMs = ms; }
    // The session's audio grabber (the factory's choice of the connection variant; the Null grabber
    // until one is given; UPServerAudio.cpp). Off the Button it is wrapped in a lazy grabber that
    // holds audio back while the Base Unit takes none or the room speakerphone plays the room
    // dock's audio. Its connect time-out is the watchdog's limit for one connect or resume
    // attempt; 0 (the Null grabber's answer) means the default of 60000 ms, never "at once".
    // A grabber that can deliver audio (the network's) also starts the connection monitor.
    void setAudioGrabber(std::unique_ptr<upserver::AudioGrabber> grabber);
    upserver::AudioGrabber* audioGrabber() const { return m_audioGrabber.get(); }
    qint64 connectTimeoutMs() const;
    // Where the default playback device's name comes from (the platform's audio endpoints unless set).
    void setAudioDevices(std::shared_ptr<audio::AudioDevices> devices) { m_audioDevices = std::move(devices); }
    // The lazy audio grabber's test: the default playback device is the room's speakerphone.
    bool isRoomSpeakerphoneThePlaybackDevice() const;
    static bool isRoomSpeakerphone(const QString& playbackDeviceName);
    lpconference::RoomDockSession* roomDockSession() const { return m_roomDockSession.get(); }
    // Replaces the factory's room-dock session (before connecting; UPServerRoomDock.cpp).
    void setRoomDockSession(std::unique_ptr<lpconference::RoomDockSession> session);

    // Starts the session once: false when it was already started.
    bool connectToBaseUnit();
    // Ends the session (back to Idle); nothing when it was not started.
    void disconnectFromBaseUnit();
    void replyForPasscode(const QString& passcode);

    int connectionState() const { return m_connectionState.load(); }
    // What interrupts the established session now (a client::SessionInterruption); reported by
    // sgSessionInterruptionChanged as it changes.
    int sessionInterruption() const { return m_interruption; }
    QString sessionID() const { return m_sessionID; }
    unsigned numberOfConnectionAttempts() const { return m_numberOfConnectionAttempts; }
    // A failed attempt's successor is waiting for its time.
    bool isAttemptScheduled() const;
    unsigned numberOfResumeAttempts() const { return m_numberOfResumeAttempts; }
    bool isCompositorModuleAvailable() const { return m_compositorAvailable; }
    bool isOnDisplay(upserver::StreamType type) const;
    std::shared_ptr<UPCompositorProtocolHandler> compositorProtocolHandler() const { return m_compositorHandler; }
    // The content view of this session: owned by the session, lives in its thread (ContentViewControlImpl.h).
    class ContentViewControlImpl;
    upserver::ContentViewControl* getContentViewControl() const;
    // The handler of the current moderation module; null before the module is available.
    std::shared_ptr<UPModerationProtocolHandler> getModerationProtocolHandler() const { return m_moderationHandler; }
    // The session's media (stream settings, captured screen, stream strategy); lives as long as the session.
    upserver::UPSessionMedia* media() const { return m_media.get(); }
    // Host role, pointer and remote control (UPServerHostFeatures.cpp).
    // The host-role control of the current connection, a new one per connect reply; empty before the
    // first. Any thread.
    std::shared_ptr<upserver::HostRoleControl> getHostRoleControl() const;
    // The user's pause switch: no new picture reaches the room until it is cleared (the room keeps
    // the last one, a resume sends the current one), the pointer is hidden and its grabber stopped,
    // audio pauses, and the room's slide and touch commands are dropped while it is set. It holds
    // through a drop and a resume of the session and through a switch of source; a fresh connection
    // and the end of the share clear it. Connection thread; the flag may be read from any.
    void setGrabbingPaused(bool paused);
    bool isGrabbingPaused() const { return m_grabbingPaused.load(); }

    // The process-wide connection monitor (UPServerConnectionMonitor.cpp): started for this
    // session's Base Unit and captured screen, its quality relayed as sgConnectionQualityChanged;
    // stopped when the session that started it goes.
    void startConnectionMonitor();
    void stopConnectionMonitor();
    bool isConnectionMonitorStarted() const { return m_connectionMonitorStarted; }

    // Writes the session's state (UPServerState.cpp): with a plain unit nothing yet (no connection
    // monitor), with a debug unit the identity, the life cycle and the counters. Never a secret.
    bool dumpState(SSLogger::SSUnit* unit) const;

    // What a fresh attempt configures the engine with (the connect request's identity).
    unifiedprotocol::ProtocolConfig protocolConfiguration() const;
    // The control port rule: plain TCP on 6541 only; any other port, or none readable, is TLS.
    static bool usesTls(const QString& baseUnitAddress);
    static QString getOperatingSystemName() { return QStringLiteral("Windows"); }

public slots:
    // The mouse grabber's changes (connection thread); sent only while connected.
    void onMouseChanged(int aPosX, int aPosY, EDSCursor acCursor);
    void onResetMouseCursors();

signals:
    // 1..4 good to poor, -2 lost, 0 no judgement (any other class of the monitor).
    void sgConnectionQualityChanged(int quality);
    void sgConnectionStateChanged(UPStateMonitor* sender);
    void sgConnected();
    void sgDisconnected(unifiedprotocol::ErrorCodes errorCode);
    // What interrupts the established session changed (a client::SessionInterruption): resuming
    // from the first sign of the loss (the engine begins a resume) until the session is resumed
    // (its connect reply) or given up; awaiting the passcode while a resuming connection waits for
    // the room's passcode, until it is answered. Emitted before the passcode request it comes with.
    void sgSessionInterruptionChanged(int interruption);
    void sgConnectionError(QString error);
    void sgAuthenticationAskForPasscode(int pinType, int pinLength);
    void sgAuthenticationSucceeded();
    void sgAuthenticationFailed(unifiedprotocol::ErrorCodes errorCode);
    void sgAuthenticationPasscodeExpired();
    void sgSessionIDChanged(QString sessionID);
    void sgBaseUnitProductNameChanged(QString aProductName);
    void sgModerationModuleNegotiated();
    void sgBaseUnitVersionNumberChanged(QString aVersionNumber);
    void sgVersionOfClientSoftwareOnBaseUnitChanged(QString aVersionNumber);
    void sgVersionOfButtonFirmwareOnBaseUnitChanged(QString aVersionNumber);
    void sgMeetingRoomNameChanged(QString aMeetingRoomName);
    void sgBaseUnitNumberOfStreamsChanged(int NumberOfStreams);
    void sgBaseUnitSerialNumberChanged(QString aBaseUnitSerialNumber);
    void sgBaseUnitIPAddressesChanged(QString aWiredIPAddress, QString aAccessPointIPAddress,
                                      QString aClientModeIPAddress);
    void sgSonicHandoffSupportChanged(bool sonicHandoffSupported);
    void sgVersionOfHardwareChanged(QString hardwareVersion);
    void sgReadyToShare();
    void sgIsNotOnDisplay(upserver::StreamType streamType, unifiedprotocol::ErrorCodes errorCode);
    void sgIsOnDisplay(upserver::StreamType streamType);
    // The Base Unit took the content off its display on its own, with its reason (the text of the
    // code sgIsNotOnDisplay then carries; may be empty). Comes before that report.
    void sgContentTakenOffByRoom(QString reason);
    // The Base Unit answered the content's take-back while a later share goes on (no not-on-display
    // report follows for the take-back).
    void sgContentTakeBackAnswered();
    // The picture of the content on display no longer reaches the Base Unit: the share is taken
    // back and has ended once the Base Unit answers (sgIsNotOnDisplay) or the session ends.
    void sgContentPictureLost();
    void numberOfDisplaysChanged(uint count);
    void displayInfoReceived(QString displayID, uint width, uint height);
    // A new compositor handler (connection thread, emitted before any of its events): for the stream
    // strategy and for tests that follow the compositor exchange.
    void sgCompositorProtocolHandlerCreated(UPCompositorProtocolHandler* handler);
    void sgFileAvailable(QSharedPointer<BaseUnitFileInfo> fileInfo);
    // The room's remote-control commands (dropped while grabbing is paused). The touch worker of the
    // session listens to sgTouchUpdated.
    void sgShowNextSlide();
    void sgShowPreviousSlide();
    void sgTouchUpdated(QSharedPointer<std::vector<unifiedprotocol::TouchNotificationParams> > touchInfo);
    // Room-dock relays, only from Base Units of protocol 1.7 on (UPServerRoomDock.cpp).
    void sgRoomDockStatusUpdate(bool roomDockInUse);
    // The audio of an app-based room-dock session started (true) or stopped (false): with the
    // room speakerphone as the playback device the lazy audio grabber holds the audio back.
    void sgAppRoomDockAudioStateChanged(bool started);
    void peripheralInfoUpdated(unifiedprotocol::roomdock::PeripheralInfo info);
    void roomDockStatusUpdated(unifiedprotocol::roomdock::RoomDockStatus status);

private slots:
    void onConnectionQualityChanged();
    void onChannelOpened();
    void onAuthenticationSucceeded();
    // The Base Unit's verdict on the authentication (or the user's cancel): the session ends, but
    // for a passcode refused on a resuming connection, which is asked again.
    void onAuthenticationFailed(unifiedprotocol::ErrorCodes errorCode);
    // An authentication the client could not complete with what the Base Unit sent: the attempt fails.
    void onAuthenticationAborted(unifiedprotocol::ErrorCodes errorCode);
    void onAskForPasscode(int pinType, int pinLength);
    void onConnected(QString sessionID, QString productName, QString remoteTime);
    void onConnectRefused(int errorCode);
    void onDisconnected();
    // The engine dropped a message it could not use; fails the attempt while the connection is set up.
    void onUnusableMessage(QString reason);
    // The Base Unit refused or garbled the module set-up; fails the attempt.
    void onModuleSetupFailed();
    void onConnectionAttemptTimeout();
    void onWatchdogTick();
    // The engine lost the connected session and begins a resume: the next attempt reconnects under
    // the same session id. The engine allows kMaximumResumeAttempts per loss.
    void onBaseUnitNotResponding();
    // The room keeps a lost session no longer: the resume ends (kSessionEndedByRoom, or 0).
    void onResumeWindowOver();
    // The watchdog's notes of the room: when it was last heard (on the clock that runs while the
    // machine sleeps), and a resume window the sleep outlasted.
    void noteRoomHeard();
    // Starts the window of a loss noticed now: from this first sign, or, where the machine slept
    // since the room was last heard, from when the room would have noticed the silence.
    void startResumeWindow();
    bool resumeWindowOver() const;
    // From the crypto provider: pins the Base Unit's certificate on the TLS channel (not on 6541).
    void onPinnedCertificateReceived(std::string certificate);

    // Module set-up (UPServerModules.cpp): the base handler reports each configured optional module
    // to the slot of the same stem, which creates that module's handler (replacing an earlier one).
    void onBaseModuleAdded();
    void onCompositorModuleAvailable();
    void onModerationModuleAvailable();
    void onResourceModuleAvailable();
    void onPointerModuleAvailable();
    void onWhiteBoardModuleAvailable();
    void onRemoteControlModuleAvailable();
    void onRoomDockModuleAvailable();
    // The room-dock handler's answers (UPServerRoomDock.cpp).
    void onRoomDockReplyReceived(std::string rootCaCertificate, std::string certificate,
                                 lpconference::RoomDockSession::PeripheralInfo info);
    void onStopRoomDockNotificationReceived(std::string reason);
    // The signing request is made on m_csrWorker (a new key takes seconds on a busy machine) and
    // handed back here; it goes to the handler it was made for while that handler is current.
    void makeRoomDockRequest();
    void onRoomDockRequestMade(std::string csrRequest, std::weak_ptr<upserver::UPRoomDockProtocolHandler> madeFor);
    // The request made while the session was resumed, sent now that it is back (connection thread).
    void sendHeldRoomDockRequest();
    void onHostFlowModuleAvailable();
    void onBaseUnitNotificationReceived(QString baseUnitVersion, QString clientVersion, QString buttonFirmwareVersion,
                                        QString roomName, QString baseUnitSerialNumber, QString wiredIPAddress,
                                        QString accessPointIPAddress, QString clientModeIPAddress,
                                        bool sonicHandoffSupported, QString hardwareVersion);
    // Compositor events (UPServerModules.cpp).
    void onIsOnDisplay(upserver::StreamType type);
    void onIsNotOnDisplay(upserver::StreamType type, unifiedprotocol::ErrorCodes errorCode);
    void onKeysReceived(QString encryptionKey, QString authenticationKey);
    void onAudioFormatsReceived(std::vector<EDSCommon::AudioFormat> formats);

private:
    void createBaseUnitConnection(bool resume);
    // Before a connected session closes: every source the room was told of is taken back, and the
    // room's answers are awaited (at most m_closeAnswersWaitMs), so that it keeps none shown.
    // False when the room left some unanswered. Ends early when the connection is lost meanwhile.
    bool takeBackSharesBeforeClosing();
    // The last words of a session ended on purpose, after the take-back: "protocol.disconnect",
    // sealed and sent with the TLS close-notify, and the room given m_goodbyeWaitMs to read it
    // and close (none when it left the take-back unanswered: it is not reading). A connection
    // lost by then is closed at once, without them.
    void sayGoodbye(bool roomAnswers);
    // Why the connection of a session that ends on purpose is gone (the loss its channel kept
    // while the session ended, or a socket already down); empty while it is up.
    std::string lossWhileEnding() const;
    // Every change of the connection state goes through here, so that the interruption follows it.
    void setConnectionState(ConnectionState state);
    void updateInterruption();
    // The session is over (given up, or its authentication failed): the connection state is
    // Disconnected from here on, but an interruption ends only after sgDisconnected(errorCode), so
    // that no receiver takes the moment between for a session back and live.
    void endSession(unifiedprotocol::ErrorCodes errorCode);
    void clearBaseUnitConnection(bool resume);
    // One attempt of a fresh connection failed (why, in words for sgConnectionError): the next in
    // kAttemptIntervalMs, or the give-up.
    void failAttempt(unifiedprotocol::ErrorCodes errorCode, const QString& failure);
    void giveUp(unifiedprotocol::ErrorCodes errorCode);
    // Connecting, or connected without the Base Unit's facts yet.
    bool isSettingUp() const;
    // Runs `slot` from the event loop, unless the engine it came from is gone by then (a failure
    // of an earlier attempt never ends a later one).
    void postForThisEngine(std::function<void()> slot);
    void startWatchdogTick();
    // The negotiated optional module of a type in a role (0 client, 1 server), or null.
    unifiedprotocol::Module* optionalModule(int moduleType, int role) const;
    // Lets go of every module handler (the engine that owns their modules is going).
    void clearModuleHandlers();
    // The session's media and its ties to the module handlers (UPServerMedia.cpp).
    void createSessionMedia();
    void attachCompositorToMedia();
    void attachModerationToMedia();
    // The content view's data connection, started with the keys (UPServerContentView.cpp).
    void startContentViewConnection(const QString& encryptionKey, const QString& authenticationKey);
    // Host role, pointer and remote control (UPServerHostFeatures.cpp).
    // The lazy audio grabber listens to the base handler's audio availability (UPServerAudio.cpp).
    void attachAudioGrabberToBaseHandler();
    // The media lets go of the grabber, then the grabber goes (its capture ends first).
    void releaseAudioGrabber();
    void createHostRoleControl();
    void releaseHostFeatureHandlers();
    bool requestRoomDockOwnership();
    // Control from the room through the desktop's portal, where capture goes through it (UPServerModules.cpp).
    void watchRemoteControlAvailability();

    QString m_baseUnitAddress;
    QString m_applicationVersion;
    QString m_userName;
    DongleProperties m_dongleProperties;
    bool m_isButtonConnection;
    QString m_vendor;
    QString m_guid;
    QString m_correlationID;
    std::shared_ptr<EDSConnectionClient> m_connectionClient;
    QByteArray m_caCertificatePem;
    bool m_passcodeAuthenticationEnabled = true;
    bool m_nullAuthenticationAllowed = true;
    int m_attemptIntervalMs = 1000;
    int m_closeAnswersWaitMs = kCloseAnswersWaitMs;
    int m_goodbyeWaitMs = kGoodbyeWaitMs;

    std::shared_ptr<donglecontroller::CryptoProvider> m_buttonCryptoProvider;
    std::shared_ptr<UPCryptoProvider> m_cryptoProvider;
    std::shared_ptr<UPPlatform> m_platform;
    std::unique_ptr<unifiedprotocol::Protocol> m_protocol;
    std::unique_ptr<UPProtocolHandler> m_protocolHandler;
    std::unique_ptr<UPAuthenticationProtocolHandler> m_authenticationHandler;
    std::unique_ptr<UPBaseProtocolHandler> m_baseHandler;
    // Module handlers (UPServerModules.cpp), one per optional module.
    std::shared_ptr<UPCompositorProtocolHandler> m_compositorHandler;
    std::shared_ptr<UPModerationProtocolHandler> m_moderationHandler;
    std::unique_ptr<upserver::UPSessionMedia> m_media;
    std::unique_ptr<UPResourceProtocolHandler> m_resourceHandler;             // made once per engine
    std::unique_ptr<UPResourceServerProtocolHandler> m_resourceServerHandler; // made once per engine
    std::unique_ptr<UPWhiteBoardProtocolHandler> m_whiteBoardHandler;
    std::shared_ptr<UPPointerProtocolHandler> m_pointerHandler; // sole owner
    std::shared_ptr<UPRemoteControlProtocolHandler> m_remoteControlHandler; // sole owner
    // With a remote-control module on a desktop captured through its portal: whether the desktop
    // grants control (released with the handler).
    std::unique_ptr<RemoteControlAvailability> m_remoteControlAvailability;
    std::shared_ptr<UPHostFlowProtocolHandler> m_hostFlowHandler;
    std::shared_ptr<upserver::HostRoleControl> m_hostRoleControl; // atomic access: the GUI thread reads it
    std::atomic<bool> m_grabbingPaused{false};
    std::shared_ptr<upserver::UPRoomDockProtocolHandler> m_roomDockHandler;
    std::shared_ptr<upserver::ChainCertificateFile> m_chainCertificateFile; // sole owner; made on first use
    std::unique_ptr<unifiedprotocol::DefaultPacketChannel> m_packetChannel; // owns m_channel
    EDSAbstractConnectionChannel* m_channel = nullptr;
    std::vector<std::unique_ptr<unifiedprotocol::DefaultPacketChannel>> m_lostPacketChannels;
    std::shared_ptr<client::TimerSource> m_timers;
    std::unique_ptr<client::OneShotTimer> m_attemptTimer;
    std::unique_ptr<client::OneShotTimer> m_watchdogTimer;
    // Runs from the first sign of a loss for client::kResumeWindowMs, until resumed or given up.
    std::unique_ptr<client::OneShotTimer> m_resumeWindowTimer;
    qint64 m_attemptStartMs = -1; // set while an attempt runs (-1: none); the watchdog reads it
    quint64 m_engineGeneration = 0; // counts the engines; queued failures of a gone one are dropped
    std::unique_ptr<upserver::AudioGrabber> m_audioGrabber;
    std::shared_ptr<audio::AudioDevices> m_audioDevices;
    std::unique_ptr<lpconference::RoomDockSession> m_roomDockSession;
    std::thread m_csrWorker; // joinable while a signing request is being made or not yet collected
    std::weak_ptr<upserver::UPRoomDockProtocolHandler> m_csrWantedBy; // the handler awaiting one
    std::string m_heldRoomDockRequest; // made while the session was resumed; sent once it is back

    bool m_started = false;
    bool m_setupComplete = false; // the Base Unit's facts arrived on the current connection
    bool m_attemptErrorReported = false; // the current attempt has had its sgConnectionError
    QString m_attemptSocketError;        // the socket's error text of the current attempt
    bool m_setupSpoiled = false; // an unusable message came while setting up: its failure is on its way
    bool m_connectionMonitorStarted = false;
    std::atomic<int> m_connectionState{Idle};
    std::atomic<bool> m_waitingForPasscode{false};
    bool m_passcodeGiven = false;      // the person answered the current connection's passcode request
    bool m_roomAnsweredResume = false; // the room spoke on a resuming connection of this loss
    // The room's resume window on the timers' sinceBootMs clock: when the room was last heard
    // (-1: not yet), the engine's mark of it then, and the start of the current loss's window.
    qint64 m_roomHeardBootMs = -1;
    qint64 m_roomHeardPacketMs = 0;
    qint64 m_resumeWindowStartBootMs = -1;
    bool m_lossFoundInSilence = false; // the current loss was found as the room's silence
    qint64 m_lastTickBootMs = -1;   // the watchdog's last tick on that clock
    int m_ticksAfterStandStill = 0; // ticks left in which packets read do not count as the room heard
    int m_interruption = 0; // a client::SessionInterruption
    unsigned m_numberOfConnectionAttempts = 0;
    unsigned m_numberOfResumeAttempts = 0;
    QString m_sessionID;
    QString m_productName;
    bool m_compositorAvailable = false;
    std::unique_ptr<ContentViewControlImpl> m_contentViewControl;
    std::unique_ptr<upserver::UPContentViewHandler> m_contentViewHandler; // one per connection
    bool m_multistreamAvailable = false;
    std::map<upserver::StreamType, bool> m_isOnDisplay; // a missing entry reads as false
};
