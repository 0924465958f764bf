#pragma once

#include "core/ClientCoreDisplayInfo.h"
#include "core/ClientCoreEnvironment.h"
#include "core/ClientCoreLifeGuard.h"
#include "core/ClientCoreSessionServices.h"
#include "connection/Protocol.h"
#include "connection/ShareOff.h"
#include "roomdock/RoomDockSession.h"
#include "upserver/HostRoleControl.h"
#include "core/IClientCore.h"

#include <power/power.h>

#include <QElapsedTimer>
#include <QPointer>
#include <QQuickWindow>
#include <QRect>
#include <QUrl>
#include <QHash>
#include <QSize>
#include <QStringList>
#include <QVariantMap>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

class BatteryMonitor;
class ColorImageProvider;
class ModerationAppManager;
class QPixmap;
class QQmlApplicationEngine;
class BaseUnitConnectionThread;
class EDSLocalCommunication;
class QTimer;
class UsbDeviceDetector;
class UserPositionMonitor;
class WindowsSessionInfo;
struct USBDeviceMetaData;
struct BaseUnitConnectionSettings;
namespace upserver {
struct ContentLayout;
}
namespace client {
class AboutInfo;
class BaseUnitNetworkConnectionManager;
class FeatureSettings;
class IDeviceFinder;
class PowerEventListener;
class WlanManagerProxy;
}
namespace wlan {
struct Network;
}
namespace SSLogger {
class SSUnit;
}

// The client's hub (GUI thread, whole run): owns the network connection manager, the device
// finder, the Wi-Fi proxy, the power, battery, session and Button observers; keeps the five-state
// application state; opens, watches and clears the connection over the network or the Button;
// answers the local peer and runs the exit procedure. Every member is touched on the GUI thread
// only; the connection thread's signals arrive queued. The operations of one concern live in
// ClientCoreConnection.cpp, ClientCoreSystemEvents.cpp, ClientCoreWiFi.cpp, ClientCoreExit.cpp and
// ClientCoreQueries.cpp.
class ClientCore : public IClientCore {
    Q_OBJECT
public:
    ClientCore(bool autoShow, bool usbAudio, std::shared_ptr<EDSLocalCommunication> localCommunication,
               bool batteryMonitor, int batteryThreshold, bool unused);
    ClientCore(bool autoShow, bool usbAudio, std::shared_ptr<EDSLocalCommunication> localCommunication,
               bool batteryMonitor, int batteryThreshold, ClientCoreEnvironment environment);
    ~ClientCore() override;

    // IClientCore
    QString mfGetMeetingRoomName() override { return mvMeetingRoomName; }
    QString mfGetClientVersion() override;
    bool mfIsConnected() override { return mvIsConnectedWithBaseUnit; }
    QString mfGetApplicationState() override;
    std::shared_ptr<BaseunitListModel> mfGetBaseUnitList() override;
    ApplicationState mfGetAppState() override { return mvApplicationState; }
    int mfGetConnectionMethod() override { return mvConnectionMethod; }
    void mfGetBaseUnitAddress(QString& address, quint16& port) override;

    static QString applicationStateName(int state);
    QString mfGetConnectionMethodName() const;
    QString mfGetConnectionMethodText() const;
    QString mfGetNameConnection() const override;
    static QString mfGetButtonGenerationName(int generation);

    // Setters of start-up and the user interface.
    void mpSetConnectionMethod(int method);
    void mpSetUserName(const QString& name);
    void mpSetGStreamerSource(const QString& source);
    void mpSetAVSyncTestEnabled(bool enabled);
    void mpSetCodecStatisticsEnabled(bool enabled);
    void mpSetBaseUnitAddress(const QString& address, quint16 port) override;
    void mpSetExtendedDesktopEnabled(bool enabled) override;
    bool mfIsExtendedDesktopEnabled() const override { return mvExtendedDesktopEnabled; }
    bool mfIsExtendedDesktopShared() const override { return mvExtendedDesktopShared; }
    void mpSetHostFlowEnabled(bool enabled) override { mvHostFlowEnabled = enabled; }
    bool mfIsHostFlowEnabled() const override { return mvHostFlowEnabled; }
    bool mfMixesSecondContent() const override { return mvHostFlowEnabled && mvRoomMixesSecondContent; }
    // The user interface's feature settings (owned by it; null until it exists).
    void mpSetFeatureSettings(client::FeatureSettings* settings) override { mvFeatureSettings = settings; }
    client::FeatureSettings* mfGetFeatureSettings() const { return mvFeatureSettings; }
    Q_INVOKABLE void mpSetPasscode(const QString& passcode);

    // Connection life cycle (ClientCoreConnection.cpp).
    bool mfCanConnect() const override;
    void mpConnectToBaseUnitOverDongle();
    void mpCreateBaseunitConnectionOverDongle();
    void mpConnectToBaseUnitOverNetwork(const QString& name) override;
    void mpSetPasscodeForConnection(const QString& passcode) override;
    void mpClearBaseUnitConnection();
    void mpSafeDisconnectFromBaseUnit() override;
    void mpStopConnecting();
    void mpAddToDisplay(bool meOnly) override;
    void mpRemoveFromDisplay() override;
    void mpStartGlobalConnectionTracking();
    void mpStopGlobalConnectionTracking();
    void mpUpdateNetworkProtocolSettings();

    // Wi-Fi and discovery (ClientCoreWiFi.cpp). The passphrase stays in memory only.
    void mpDirectConnectToBaseunitWiFi(const QString& ssid, const QString& passphrase) override;
    void mpConnectBackToOriginalWiFi(const QString& ssid, const QString& key) override;
    void mpStartScan() override;
    void mpStopScan();
    void mpSuspendDiscovery() override;
    void mpResumeDiscovery() override;

    // Local peer and exit (ClientCoreExit.cpp).
    void mpConnectLocalPeer();
    void mpExitFromCommand();

    // Queries and automation helpers (ClientCoreQueries.cpp).
    QString mfGetUserName() const { return mvUserName; }
    QString mfGetSSID() const { return mvSSID; }
    QString mfGetClientSessionName() const override { return mvClientSessionName; }
    QString mfGetDeviceId() const override;
    QString mfGetComputerInfo() const override;
    client::AboutInfo& mfGetAboutInfo() override { return *info; }
    QString mfGetCurrentBssid() const;
    QString mfGetCurrentSsid() const override;
    QSize mfGetDisplayResolution(unsigned index) const override;
    int mfGetLedState() const override;
    bool mfIsCapturingEngineAdvanced() const { return mvCapturingEngineType == 3; }
    bool mfIsCaptureMoreEnabled() const { return true; }
    // What the desktop layer reports: a second screen, or a virtual display driver installed here.
    bool mfIsVirtualDesktopSupported() const;
    static std::string mfGetUtcTimeString();
    std::shared_ptr<bool> mfIsClientUpToDate() const;
    std::shared_ptr<bool> mfIsButtonFirmwareUpToDate() const;
    QVariant mfGetBaseUnitListModel();
    int mfGetMaximumCPULoad() const { return mvMaximumCPULoad; }
    bool mfIsAVSyncTestEnabled() const { return mvAVSyncTestEnabled; }
    // Share state as the session holds it (ClientCoreShareState.cpp).
    void mpPauseSharing(bool pause) override;
    int mfGetSessionInterruption() const override { return mvSessionInterruption; }
    bool mfIsSharingPaused() const override { return mvSharingPaused; }
    bool mpDoPerformanceTest(const QString& fileName);
    bool startAutoTestLeaveRoom();
    void stopAutoTestLeaveRoom();
    // The leave-room auto test's scans (false while the monitor does not monitor).
    bool updateNetworkInAutoTest(const std::vector<wlan::Network>& networks);
    bool dumpState(SSLogger::SSUnit* unit);

    // --- Local REST API stand-ins: minimal versions until the moderation and
    // capturing issues grow them; the REST handler calls them on the GUI thread. ---
    int mfGetButtonErrorStatus() const { return mvButtonErrorStatus; }
    bool mfIsModerationSupported() const override { return mpModerationSupport; }
    bool mfIsModerationEnabled() const override { return mvModerationState; }
    // mpStartModeration / mpStopModeration: see the established-session block.
    // Grid or tile position and display number (1 or 2) as the REST API passes them; the view
    // model ignores positions and displays it does not hold.
    void mpAddSourceToScreen(int source, int screen);
    void mpRemoveSourceFromScreen(int source, int screen);
    void mpSetCapturingEngineAdvanced(bool advanced) { mvCapturingEngineType = advanced ? 3 : 2; }
    // Reads the display list and applies nothing (what a selection changes is still open).
    void mpSelectDesktopForSharing(int id, bool selected)
    {
        record(QStringLiteral("mpSelectDesktopForSharing %1 %2").arg(id).arg(selected));
    }
    // --- end of the REST API stand-ins ---

    // The operations the shell, the interpreter and the REST API called, in order (automation
    // trace; secrets are never written into it).
    const QStringList& calls() const { return m_calls; }
    // For the shell's tests: sets the state without the side effects of a transition.
    void setAppState(ApplicationState state) { mvApplicationState = state; }
    // For tests: the owned services.
    client::BaseUnitNetworkConnectionManager* networkConnectionManager() const { return mpNetworkConnectionManager; }
    UsbDeviceDetector* usbDeviceDetector() const { return mpUsbDeviceDetector.get(); }
    BatteryMonitor* batteryMonitor() const { return mpBatteryMonitor.get(); }
    std::shared_ptr<BaseUnitConnectionThread> connectionThread() const { return mpConnectionThread; }
    bool isWaitingForConnectionThread() const { return mvWaitingForBaseUnitConnectionThreadToFinish; }
    bool isExiting() const { return mvIsExiting; }
    bool authenticationFailed() const { return mvAuthenticationFailed; }
    bool shouldConnect() const { return mvShouldConnect; }
    bool isSuspendedByPowerEvent() const { return mvSuspendedByPowerEvent; }
    bool isHoldingSleepDelay() const { return mpSleepDelay && mpSleepDelay->isHeld(); }
    bool isConnectedWithDongle() const { return mvIsConnectedWithDongle; }
    int onDisplayState() const { return mvOnDisplayState; }
    int mfGetOnDisplayState() const override { return mvOnDisplayState; }
    bool mfShareLostItsPicture() const override;
    bool hasLocalPeer() const { return mpLocalCommunication != nullptr; }
    int scaled(int milliseconds) const;

signals:
    void sgCompositionChanged(bool enabled);
    void exiting();

public slots:
    void mpExit();
    void mpOnExitFromApplication() override;
    void mpOnWiFiRequirePasscodeInputed(const QString& ssid, bool bOK);
    void mpOnMessageReceivedFromAnotherInstance(const QString& acMessage);
    void mpOnBaseUnitConnectionLost(int errorCode);
    void mpOnBaseUnitConnectionEstablished();
    void mpOnReadyToShare();
    void mpOnDisplayStateChanged(int aOnDisplayState);
    void mpOnMeetingRoomNameChanged(const QString& aMeetingRoomName);
    void mpOnSSIDChanged(const QString& aSSID);
    void mpOnDongleConnectionBroken(bool aWasInitialized);
    void mpOnDongleConnectionEstablished();
    void mpOnSystemLocked();
    void mpOnSystemUnlocked();
    void mpOnUserLoggedIn();
    void mpOnUserLoggedOut();
    void mpOnConsoleConnected();
    void mpOnConsoleDisconnected();
    void mpOnNoLongerOnOriginalDesktop();
    void mpOnBackToOriginalDeskop();
    void mpAddInfoToLogging();
    void mpOnCheckGlobalConnection();
    void mpOnBatteryMonitorAlarm(int aPercentage, int aLifeTimeSecs);
    void mpOnBatteryMonitorChanged();
    void mpOnButtonRemoved();
    void mpOnButtonInserted(const USBDeviceMetaData& deviceMetadata);
    void mpOnConnectionError(const QString& error);
    void mpOnConnectionThreadFinished();
    void mpOnCompositionChanged(bool aEnabled);
    void mpOnDesktopConfigChanged();
    void mpOnDeviceChanged();
    void mpOnButtonErrorStatusUpdate(int aButtonErrorStatus);
    void mpOnNetworkConnectionEstablished(const QString& baseunitName, const QString& baseunitIP);
    void mpOnWiFiConnectionChanged(int aInterfaceId, const std::string& aConnectedSsid);
    void mpOnBaseunitWlanIpFailed(const QString& ssid);

public:
    // The power handler (the callback of the power listener; ClientCorePower.cpp).
    void mpOnPowerEvent(system_event::PowerEventObserver::PowerEvent event);

private:
    void construct(ClientCoreEnvironment environment);
    void record(const QString& call);
    void mpUpdateApplicationState(ApplicationState newState);
    void mpInitBaseUnitNetworkConnectionManager(std::shared_ptr<client::TimerSource> timers,
                                                std::function<bool(const QString&)> isWired);
    void mpInitSoftButton();
    void mpSoftButtonAutoConnect();
    void mpConnectDeviceDetector();
    void mpConnectSessionInfo();
    void mpCreateBatteryMonitor(std::unique_ptr<battery::PowerStatusSource> source);
    void mpCheckCompositionEnabled();
    void mpOnButtonPathAuthenticationFailed(int errorCode);
    void mpOnNetworkAuthenticationFailed(int errorCode);
    // The network request made again to the Base Unit it reached (mvReconnectTarget), the room
    // keeping the name it is known by (`room`) while it connects.
    void mpConnectAgainToBaseUnit(QString room);
    void mpPushParametersToConnection();
    // The user's settings a new connection starts with (all but the correlation count).
    void mfFillConnectionSettings(BaseUnitConnectionSettings& settings) const;
    void mpClearDisplayData();
    // Before this client ends the connection (disconnect, exit): every share the connection has
    // starting or shown is taken back.
    void mpTakeBackShare();
    // Share state (ClientCoreShareState.cpp).
    void mpSetSessionInterruption(int interruption);
    void mpSetSharingPaused(bool paused, const char* why);
    // The on-display state moved from `before` to mvOnDisplayState: a pause ends with its share, and
    // the delay of sleep follows the share.
    void mpFollowShareOfDisplayState(int before);
    // Sleep and wake (ClientCorePower.cpp): the delay of sleep is held from a share's start until
    // it is over, or, when the computer goes to sleep, until the room has its take-back.
    void mpFollowShareForSleepDelay(bool wasGoing);
    void mpTakeBackShareForSleep();
    void mpReleaseSleepDelay(const char* why);
    // A fresh connection, or the end of one: nothing paused, nothing interrupted.
    void mpResetShareState();
    // The connection's report of a share gone off the display: told as refused or ended, or not.
    void mpOnShareOff(const client::ShareOff& off);
    // The session is lost while a share is going that no report ended: told before the loss.
    void mpTellShareEndedByLoss();
    void mpTellShareEnded(int reason, const QString& roomReason, bool wasPaused);
    // Tells shareAsked for a request about to go to the connection (road: who asked, for the log),
    // when it asks for a new share that can be sent.
    void mpTellShareAsked(const char* road);
    // The connection's display state moved from `before`: a share it asked for on its own is told.
    void mpFollowShareAsked(int before);
    bool mfIsShareGoing() const { return mvOnDisplayState == 1 || mvOnDisplayState == 2; }
    bool isButtonApp() const;
    bool isDesktopApp() const;

    // Owned services.
    std::unique_ptr<client::AboutInfo> info;
    client::BaseUnitNetworkConnectionManager* mpNetworkConnectionManager = nullptr; // child of the core
    std::shared_ptr<BaseUnitConnectionThread> mpConnectionThread;
    std::shared_ptr<client::PowerEventListener> mpPowerEventListener;
    std::unique_ptr<system_event::PowerEventObserver> mpPowerEventObserver;
    std::unique_ptr<standby::SleepInhibitor> mpSleepDelay;
    std::shared_ptr<client::IDeviceFinder> mpDeviceFinder;
    std::shared_ptr<client::WlanManagerProxy> mpWlanManagerProxy;
    WindowsSessionInfo* mpSessionInfo = nullptr;
    std::shared_ptr<UserPositionMonitor> mpUserPositionMonitor;
    QTimer* mpExitTimer = nullptr;
    bool mvExitForRemovedButton = false; // the exit comes from mpExitTimer
    QTimer* mpConnectionCheckTimer = nullptr;
    QTimer* mpLoggingTimer = nullptr;
    std::unique_ptr<UsbDeviceDetector> mpUsbDeviceDetector;
    std::shared_ptr<EDSLocalCommunication> mpLocalCommunication;
    std::unique_ptr<BatteryMonitor> mpBatteryMonitor;
    std::function<bool()> m_isButtonApp;
    std::function<bool()> m_isDesktopApp;
    double m_timeScale = 1.0;
    QString m_localPeerName;
    bool m_exitingEmitted = false;

    // State.
    ApplicationState mvApplicationState = INACTIVE;
    int mvConnectionMethod = NONE;
    bool mvShouldConnect = false;
    bool mvIsExiting = false;
    bool mvAuthenticationFailed = false;
    // The user typed a passcode for the current network request: only then is a passcode error
    // the Base Unit's verdict on it, answered by asking again (a new connection, by name).
    bool mvPasscodeSubmitted = false;
    // What reached the Base Unit of the current network request: the name or address asked for,
    // then the address its session was established on. A request made again goes there, never to
    // the room's own name, which no resolver may know. Cleared with the connection.
    QString mvReconnectTarget;
    bool mvWaitingForBaseUnitConnectionThreadToFinish = false;
    bool mvDongleDetected = false;
    bool mvIsConnectedWithDongle = false;
    bool mvIsConnectedWithBaseUnit = false;
    int mvOnDisplayState = 0;
    int mvTakeBackCause = -1; // the client::ShareOff::Cause of the take-back told last
    int mvSessionInterruption = NotInterrupted;
    bool mvSharingPaused = false;
    bool mvPausedAtShareEnd = false; // the pause of the share that went off last, until it is told
    int mvShareRequests = 0;         // shareAsked's numbering
    bool mvShareAskedUnseen = false; // told, and the connection's display state has not moved since
    int mvProtocolType = 1;
    QString mvBaseUnitAddress = QStringLiteral("192.168.2.1");
    quint16 mvBaseUnitPort = 9876;
    QString mvMeetingRoomName;
    QString mvSSID;
    QString mvClientSessionName;
    // Wi-Fi name -> passphrase typed in this run; memory only, never logged, dumped or stored.
    QHash<QByteArray, QByteArray> mvWiFiPassphrases;
    QString mvPasscode;
    int mvPasscodeSetCount = 0;
    int mvButtonErrorStatus = 0;
    bool mvGlobalConnectionTrackingActive = false;
    float mvConnectionSliderProgressEstimated = 0;
    float mvConnectionSliderProgressTheoric = 0;
    int mvMillisecondsSinceLastConnectionCheck = 0;
    QElapsedTimer mvConnectionAttemptTimer;
    QElapsedTimer mvConnectionStageTimer;
    bool mvSystemIsLocked = false;
    bool mvCurrentDesktopIsOriginalDesktop = true;
    bool mvConsoleIsConnected = true;
    bool mvCompositionEnabled = false;
    bool mvIgnoreNextCompositionSwitch = false;
    bool mvSuspendedByPowerEvent = false;
    // The computer goes to sleep and the share's take-back waits for the room's answer (the delay
    // of sleep is held until it comes, the connection ends or the computer wakes).
    bool mvTakingBackForSleep = false;
    QString mvUserName;
    bool mvAutoShow = false;
    bool mvEnableUSBAudio = true;
    bool mvShowBatteryMonitor = false;
    int mvBatteryThreshold = 10;
    int mvInitialBatteryPercentage = -1;
    int mvTimeToReachBatteryThreshold = -1;
    QElapsedTimer mvBatteryTimer;
    int mvMaximumFrameRate = 30;
    int mvMaximumCPULoad = 30;
    QSize mvMaximumResolution{1920, 1200};
    int mvVideoJPEGQuality = 50;
    bool mvFrameRateControlEnabled = true;
    bool mvAVSyncTestEnabled = false;
    bool mvExtDesktopInTransistion = false;
    QString mvGStreamerSource;
    QSize mvTargetResolution;
    QSize mvNativeResolution{-1, -1};
    int mvCodecType = 2;
    int mvCapturingEngineType = 3;
    float mvTargetBitrate = 10.0f;
    bool mvSenderSideScalingEnabled = true;
    bool mvEncoderStatistics = false;
    bool mvEncoderSecondFlag = false;
    float mvMicrophoneMinimalDelay = -1.0f;
    bool mvExtendedDesktopEnabled = false;
    bool mvExtendedDesktopWasEnabled = false;
    bool mvExtendedDesktopShared = false; // the connection reported its extension shown
    bool mvHostFlowEnabled = false;
    // The room's product mixes a second content (set where its name is reported, on the
    // connection's thread; read on the GUI thread).
    std::atomic<bool> mvRoomMixesSecondContent{false};
    client::FeatureSettings* mvFeatureSettings = nullptr;
    bool mvModerationState = false;
    bool mpModerationSupport = false;
    bool mvModerationStartReply = false;
    bool mpModerationStarted = false;
    int _numberOfDisplays = 0;
    bool mvUltrawideDisplayDetected = false;
    QList<ClientCoreDisplayInfo> mvDisplayInfoList;

    QStringList m_calls;
    // Established session (displays, moderation, host role): ClientCoreSession.cpp,
    // ClientCoreDisplays.cpp, ClientCoreModeration.cpp, ClientCoreHostRole.cpp. GUI thread unless
    // a function says otherwise.
public:
    enum NotifyEventCode {
        POOR_SHARING_QUALITY = -101,
        COMPOSITION_FULL = -102,
        NO_SCREEN_ATTACHED = -103,
        MODERATION_STARTED = -104,
        MODERATION_ACTIVE = -105,
        MODERATION_STOPPED = -106,
        SCREEN_RECORDING_PERMISSION = -107,
        WIRED_FALLBACK_IN_USE = -108,
        WiFiEvent = -201,
        WiFiConnectFailed = -202,
        WiFiPasswordError = -203
    };
    Q_ENUM(NotifyEventCode)
    using DisplayInfo = ClientCoreDisplayInfo;
    using DisplaySourceLayout = ClientCoreDisplaySourceLayout;
    using DisplayListEntry = ClientCoreDisplayListEntry;

    // Where the core finds a connection thread's services (host role, room dock, second content,
    // content view); without a lookup a connection has none of them.
    void mpSetSessionServiceLookup(ClientCoreSessionLookup lookup) { mvSessionLookup = std::move(lookup); }
    // Joins the current connection thread to the core, the about data and the core's signals; on the
    // first establishment of a connection also the one-time steps. Run by
    // mpOnBaseUnitConnectionEstablished before it marks the connection established. Safe to repeat:
    // the previous connections are dropped first, so every handler runs once per event.
    void mpJoinEstablishedSession();
    void mpSetCapturingEngineType(int type);
    void mpOnProtocolTypeChanged(int protocolType);
    void mpOnNativeResolutionChanged(QSize nativeResolution);
    void mpOnModerationModuleNegotiated() { mpModerationSupport = true; }
    void mpOnProductNameChanged(const QString& productName);
    int mfGetBaseUnitNumberOfStreams() const override { return mvBaseUnitNumberOfStreams; }
    bool mfIgnoresNextCompositionSwitch() const { return mvIgnoreNextCompositionSwitch; }

    // Displays and notifications (ClientCoreDisplays.cpp).
    void mpIsNotOnDisplay(client::StreamType streamType, Protocol::ErrorCodes errorCode);
    void mpOnScreenRecordingPermissionDenied();
    // The extended desktop could not be made (as a share started, or while sharing): the log says
    // why, the user reads one sentence, and the flag is off again (the connection's too).
    void mpOnExtendedDesktopRefused(bool whileSharing);
    // The connection's extension is shown, or gone; gone while sharing is told to the user.
    void mpOnExtendedDesktopSharedChanged(bool shared);
    void numberOfDisplaysChanged(uint count);
    void displayInfoReceived(const QString& displayID, uint width, uint height);
    void mpOnDisplayNotificationEvent(const unifiedprotocol::DisplayNotificationsParams& params);
    void mpOnUserMessage(const QString& aMessage, const QString& aID, int aDuration);
    void mpOnFileAvailable(QSharedPointer<BaseUnitFileInfo> fileInfo);
    QList<DisplayInfo> mpGetDisplayInfo() const;
    int mfGetDisplayCount() const override { return mvDisplayInfoList.size(); }
    bool mfIsUltrawideDisplayDetected() const override { return mvUltrawideDisplayDetected; }
    QList<DisplayListEntry> mfGetDisplayList() const;

    // Moderation and thumbnails (ClientCoreModeration.cpp).
    void mpStartModeration() override;
    void mpStopModeration() override;
    void mpOnStartModeration();
    void mpOnStartModerationDeclined(int code);
    void mpOnStopModeration();
    void mpOnModeratorExist(bool moderatorExists);
    void mpOnSourceNotificationsEvent(const std::vector<unifiedprotocol::SourcesNotificationParams>& sources);
    void mpOnNewThumbnailReceived(const unifiedprotocol::ModerationSendThumbnailParams& params, int, const QByteArray& image);
    void mpOnModerationWallpaperNotification(const unifiedprotocol::WallpaperNotificationParams& params, int,
                                             const QByteArray& image);
    void mpAddSourceToModerationDisplay(const unifiedprotocol::AddSourceToDisplayParams& params);
    void mpRemoveSourceFromModerationDisplay(const unifiedprotocol::RemoveSourceFromDisplayParams& params);
    void mpRegisterSourcesForThumbnails(const unifiedprotocol::RegisterSourcesForThumbnailsParams& params);
    void mpUnRegisterSourcesForThumbnails(const unifiedprotocol::UnregisterSourcesForThumbnailsParams& params);
    std::vector<unsigned char> mfGetThumbnailByIndex(int index);
    std::vector<unsigned char> mfGetThumbnail(int unused);
    static std::vector<unsigned char> encodePng(const QPixmap& pixmap, const char* format);
    QString mfGetShortMeetingRoomName() const;
    ModerationAppManager* moderationAppManager() const { return mpModerationAppManager; }
    QQuickWindow* moderationWindow() const { return mpModerationWindow; }
    bool moderationStarted() const override { return mpModerationStarted; }
    bool moderationStartReply() const { return mvModerationStartReply; }

    // Host role, conference devices and room dock (ClientCoreHostRole.cpp).
    void setHostRoleStateCallbacks();
    void setAppConferenceStatisticCallbacks();
    static bool conferenceDeviceTypeName(int deviceType, QString& name);
    void mpOnPeripheralInfoUpdated(const unifiedprotocol::roomdock::PeripheralInfo& info);
    void mpOnRoomDockStatusUpdated(const unifiedprotocol::roomdock::RoomDockStatus& status);
    lpconference::RoomDockSession::PeripheralInfo mfGetRoomDockStatus() const;
    bool mfIsHostRoleClaimed() const { return mvHostRoleClaimed; }
    // The session's host-role control; empty unless the connection speaks UnifiedProtocol.
    std::shared_ptr<upserver::HostRoleControl> mfGetHostRoleControl() const override;
    bool mfIsAppConferencingSupported() const override;
    // The two layers of the host-flow picture, sent to the second content while host flow is on.
    void mpSetHostFlowLayout(const upserver::ContentLayout& first, const upserver::ContentLayout& second) override;

    // Second content, content view and slides (ClientCoreHostRole.cpp).
    void onUcStartMeeting(const QString& sourceInfo) override;
    void addSecondContentToDisplay(const QString& sourceInfo);
    void onUcStopMeeting(const QString& sourceInfo) override;
    void removeSecondContentFromDisplay();
    void mpOnUcMeetingAreaChanged(const QRect& rect) override;
    std::shared_ptr<client::ContentView> mfGetContentView() const override;
    void mpStopContentView(const QString& reason);
    void mpSetContentSource(const QString& source) override;
    void mpOnShowNextSlide();
    void mpOnShowPreviousSlide();

signals:
    void sonicHandoffSupportChanged(bool sonicHandoffSupported);

private:
    ClientCoreSessionServices mfSessionServices() const;
    void mpCreateModeration();
    ClientCoreSessionLookup mvSessionLookup;
    QList<QMetaObject::Connection> mvSessionConnections;
    int mvBaseUnitNumberOfStreams = 0;
    QQmlApplicationEngine* mpModerationEngine = nullptr; // child of the core
    ColorImageProvider* mpColorImageProvider = nullptr;   // owned by the engine
    ModerationAppManager* mpModerationAppManager = nullptr; // child of the core
    QPointer<QQuickWindow> mpModerationWindow;
    std::atomic<bool> mvHostRoleClaimed{false};
    std::shared_ptr<upserver::HostRoleControl::StateChangeEvents> mvHostRoleStateChangeEvents;
    // Callback records hold this guard's token, never the core: declared last, so it is destroyed
    // first and a late callback (any thread) finds no core and does nothing.
    ClientCoreLifeGuard mvLifeGuard{this};
    // End of the established-session block.
};
