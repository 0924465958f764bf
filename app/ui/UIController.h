#pragma once

#include "connection/StreamTypes.h"
#include "connection/Protocol.h"
#include "ui/SharingHistory.h"
#include "ui/UIControllerEnvironment.h"
#include "hostflow/HostFlowHandler.h"

#include <QGenericArgument>
#include <QMutex>
#include <QObject>
#include <QPointF>
#include <QRect>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <map>
#include <memory>
#include <string>

class BaseunitListModel;
class IClientCore;
class ContentSourceController;
class QImage;
class QJsonDocument;
class QJsonObject;
class QMenu;
class QNetworkAccessManager;
class QNetworkReply;
class QQmlApplicationEngine;
class QQuickWindow;
namespace client {
class CalendarFetcher;
class ContentViewImageProvider;
class FeatureSettings;
class PPTMonitor;
class UIPeripheralInfoViewHandler;
class UltrasoundHandler;
}
namespace SSLogger {
class SSUnit;
}
namespace meetingia {
class UCMonitor;
}
namespace system_event {
class WindowEventObserver;
}
class WindowTitleWatch;
class ShareStatus;
class DoublePressGuard;
class InputEventClock;

// The one object the QML user interface talks to ("ctrl"): it registers the QML types, builds the
// engine with its context properties, image provider and fonts, loads the main document and turns
// the client core's signals into its own. Commands check for the core, log and forward to it; the
// core answers with signals. Lives on the GUI thread; the content-view callbacks (any thread) reach
// it only through a liveness guard. The operations of one concern live in UIController*.cpp.
class UIController : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isDefaultInvisible READ isDefaultInvisible CONSTANT)
    Q_PROPERTY(bool isAppFromButton READ isAppFromButton CONSTANT)
    Q_PROPERTY(bool isAppFromStore READ isAppFromStore CONSTANT)
    Q_PROPERTY(bool isInUCMeeting READ isInUCMeeting NOTIFY isInUCMeetingChanged)
    Q_PROPERTY(bool isAppLaunchedFromDriver READ isAppLaunchedFromDriver CONSTANT)
    Q_PROPERTY(bool isButtonClient READ isButtonClient CONSTANT)
    Q_PROPERTY(bool isButtonlessClient READ isButtonlessClient CONSTANT)
    // A longer moment than the window's own in which a prompt that came by itself takes no key, or 0
    // (KeyHold.qml; UIControllerEnvironment::keyHoldMs).
    Q_PROPERTY(int keyHoldMs READ keyHoldMs CONSTANT)
    // What the content source is: 0 none chosen yet, 1 a screen, 2 a window (with its title).
    Q_PROPERTY(int sharedSourceKind READ currentSourceKind NOTIFY sharedSourceChanged)
    Q_PROPERTY(QString sharedWindowName READ sharedWindowName NOTIFY sharedSourceChanged)
    Q_PROPERTY(bool sharingAWindow READ sharingAWindow NOTIFY sharedSourceChanged)
    // What the room is shown while sharing (SharedThing): every text that names the share reads it.
    Q_PROPERTY(int sharedThing READ sharedThing NOTIFY sharedSourceChanged)
    // The desktop's own dialog (Wayland) waits for the person's choice.
    Q_PROPERTY(bool desktopDialogWaiting READ desktopDialogWaiting NOTIFY desktopDialogWaitingChanged)
    // The desktop shares whole screens only (its dialog offers no windows; known from the first
    // share of the run on, before its dialog).
    Q_PROPERTY(bool desktopSharesScreensOnly READ desktopSharesScreensOnly NOTIFY desktopSharesScreensOnlyChanged)
    // The screen's or window's id as chosen (empty when none was chosen).
    Q_PROPERTY(QString sharedSourceId READ sharedSourceId NOTIFY sharedSourceChanged)
    // Why the room did not show the last share asked for, in one sentence (ShareRefusalText); empty
    // once another share is asked for, the room shows one, or the session ends.
    Q_PROPERTY(QString shareRefusal READ shareRefusal NOTIFY shareRefusalChanged)
    // The share as the person reads it: every text and control of the share reads it.
    Q_PROPERTY(ShareStatus* shareStatus READ shareStatus CONSTANT)
    // The second press of a quick double press on a view that changed does nothing: the documents
    // tell it what the window shows.
    Q_PROPERTY(DoublePressGuard* pressGuard READ pressGuard CONSTANT)
public:
    // Values of the driver table's keys.
    enum MediaDriverKind { Bus = 1, RoomSpeaker = 2, RoomCamera = 3, Button = 4 };
    // A window chosen (here or in the desktop's dialog) is what is shown; else the extended desktop
    // when the share shows it; else the screen.
    enum SharedThing { SharedScreen = 0, SharedExtendedDesktop = 1, SharedWindow = 2 };
    Q_ENUM(SharedThing)

    UIController(IClientCore* clientCore, bool renderByHardware, QObject* parent = nullptr,
                 UIControllerEnvironment environment = {});
    ~UIController() override;

    static QString mediaDriverKindName(int kind);
    // Registers the documents, pictures, fonts and translations carried in the resources; start-up
    // calls it before it loads the translations. Safe to repeat.
    static void initResources();

    // Properties.
    bool isDefaultInvisible() const;
    bool isAppFromButton() const;
    bool isAppFromStore() const;
    bool isInUCMeeting() const { return m_inUCMeeting; }
    bool isAppLaunchedFromDriver() const;
    bool isButtonClient() const;
    bool isButtonlessClient() const { return !isButtonClient(); }
    int keyHoldMs() const { return m_environment.keyHoldMs; }

    // --- Sharing commands (UIControllerSharing.cpp) ---
    Q_INVOKABLE void connectByName(const QString& nameBaseunit);
    // The sentence for a connection failure (a connectionError text, "ConnectionLost" or
    // "WrongPasscode"): what happened and what to do, in the user's language.
    Q_INVOKABLE QString connectionErrorText(const QString& error) const;
    Q_INVOKABLE void disconnect();
    Q_INVOKABLE void startToShare(bool bShowMeOnly);
    Q_INVOKABLE void startContentShare(bool bShowMeOnly, const QString& sourceType, const QString& sourceID);
    // The source a share shows from now on (the share going switches to it). A window that no
    // longer exists, or a screen no longer there, changes nothing (one log line, sourceClosed): no
    // share is asked for it, and the share going keeps its source. True when the source is set.
    Q_INVOKABLE bool switchContentShare(const QString& sourceType, const QString& sourceID);
    Q_INVOKABLE void stopSharing();
    // "Choose a screen or window" on a Wayland desktop: the desktop's own dialog chooses (screen or
    // window), asked anew; from ready the share starts with it, while sharing it replaces the source.
    // False on X11, where the picker chooses.
    Q_INVOKABLE bool chooseThroughDesktop();
    // The new choice asked for while sharing is no longer wanted (the window closed while the
    // desktop's dialog waits for a switch): the dialog closes, the share goes on with its source.
    Q_INVOKABLE void withdrawChoice();
    Q_INVOKABLE void pauseSharing();
    Q_INVOKABLE void resumeSharing();
    // The passcode crosses to the core only; it is never logged.
    Q_INVOKABLE void replyForAuthenticationPasscode(const QString& passcode);
    Q_INVOKABLE void replyForWiFiSwitch(const QString& baseunitSSID, bool isAcceptSwitch);
    Q_INVOKABLE void connectBackToOrginalWifi(const QString& ssid, const QString& password);
    Q_INVOKABLE void setUCLinked(bool enable) { m_ucLinked = enable; }
    Q_INVOKABLE void startUpdatingBaseunitList();
    Q_INVOKABLE void stopUpdatingBaseunitList();
    Q_INVOKABLE void updateContentSourceList(bool updateDesktopOnly = false);
    // While the picker is open: the lists follow screens and windows that come, go or change their
    // titles, in place. With holdRows (the picker open) no tile moves: gone sources keep their
    // tiles, marked gone, and new ones are added at the end.
    Q_INVOKABLE void refreshContentSourceList(bool holdRows = false);
    // A tile marked gone was chosen: nothing is asked, and the window says why (sourceHidden for a
    // window that still exists, hidden; else sourceClosed), one log line.
    Q_INVOKABLE void tellGoneChoice(const QString& sourceType, const QString& sourceID);
    Q_INVOKABLE void clearAllThumbnails();
    Q_INVOKABLE QString getBaseUnitProductName();
    Q_INVOKABLE QVariantMap getAboutInfo();
    // The core's passcode question: numeric entries (length 0 or 4) reach QML, on the network only.
    void showPasscodeUI(int pinType, int pinLength);
    int currentSourceKind() const { return m_currentSourceKind; }
    // The chosen window's title as it is now (X11 tells of its changes); on a desktop whose own
    // dialog chooses (Wayland), the name the desktop gives what it shares, as it gave it.
    QString sharedWindowName() const { return m_currentSourceKind == 2 ? m_currentWindowName : m_castSourceName; }
    bool sharingAWindow() const { return m_currentSourceKind == 2 || m_castSourceKind == QLatin1String("window"); }
    int sharedThing() const;
    bool desktopDialogWaiting() const { return m_desktopDialogWaiting; }
    // Whether a share is captured through the desktop's portal (its dialog may ask the person).
    Q_INVOKABLE bool capturesThroughDesktop() const;
    QString shareRefusal() const { return m_shareRefusal; }
    ShareStatus* shareStatus() const { return m_shareStatus; }
    DoublePressGuard* pressGuard() const { return m_pressGuard; }
    bool desktopSharesScreensOnly() const { return m_desktopSharesScreensOnly; }
    // The shared window's or screen's id; a share without a chosen screen shows the default one.
    QString sharedSourceId() const;
    // A content-source event of the capture (compact JSON, the relay's text): a window that cannot
    // be captured brings the source before it back (or takes back a share that had none), a lost
    // source ends the share, a minimized window is told once; frame reports are not for the view.
    void onContentSourceEvent(const QString& event);
    bool isUCLinked() const { return m_ucLinked; }

    // --- Content view (UIControllerContentView.cpp) ---
    Q_INVOKABLE bool canProvideContentView();
    Q_INVOKABLE void startContentView();
    Q_INVOKABLE void stopContentView();
    Q_INVOKABLE void resetContentViewImage();
    bool isContentViewStarted();
    QImage getContentViewImage();
    // {"width":"<w>","height":"<h>"} of the root property "roomDisplayWindow" while a view runs; "" else.
    QString getRoomDisplayWindowInfo();
    void enableContentViewFpsLogging();

    // --- What's New and address checks (UIControllerWhatsNew.cpp) ---
    Q_INVOKABLE void checkForWhatsNewUpdate();
    Q_INVOKABLE QString getJSONStringOfWhatsNew();
    Q_INVOKABLE bool checkIfPopUpWhatsNew();
    Q_INVOKABLE void checkInternetConnection(const QUrl& url, bool headerOnly = true);
    Q_INVOKABLE QString getLanguageCode() const { return m_languageCode; }
    Q_INVOKABLE QString getGeoInfo();
    void setLanguageCode();
    QString whatsNewAddress() const { return m_whatsNewAddress; }
    // The address of the What's New file for a client version, channel and language; empty (with a
    // log line) when the host setting is missing or not allowed (https, or http to loopback only).
    static QUrl whatsNewUrl(const QString& clientVersion, bool preRelease, const QString& languageCode,
                            const QString& hostA, const QString& hostB);
    // "04.32" of "04.32.00.0013"; the whole text with fewer than two dots.
    static QString majorMinor(const QString& clientVersion);

    // --- Installer hand-over (UIControllerInstaller.cpp) ---
    // Fetches an installer over https with its detached signature ("<url>.p7s"); a file signed by
    // the pinned publisher becomes the restart command and the client exits. Anything else is
    // refused with a log line and the client runs on.
    Q_INVOKABLE void downloadAndExecute(const QUrl& fileUrl);

    // --- Rating and history (UIControllerRating.cpp) ---
    Q_INVOKABLE bool checkIfAskUserRating();
    Q_INVOKABLE void setUserRating(int stars);
    void updateRatingEligibility();
    bool isRatingDue(int days);
    bool isRatingEligible() const { return m_ratingEligible; }
    const client::SharingHistory& sharingHistory() const { return m_sharingHistory; }

    // --- Queries, switches and the REST API's needs (UIControllerQueries.cpp) ---
    Q_INVOKABLE bool isTestMode() const { return m_testMode; }
    Q_INVOKABLE bool isRenderByHardware() const { return m_renderByHardware; }
    Q_INVOKABLE bool shouldSendTrackEvent() const;
    // (UIControllerUsageEvents.cpp) Posts one usage event when shouldSendTrackEvent() holds and the
    // deployment names an endpoint ("UsageEventsEndpoint"); true when it was sent off.
    Q_INVOKABLE bool sendTrackEvent(const QString& eventName, const QVariantMap& properties = QVariantMap());
    Q_INVOKABLE void applyCalendarSettings();
    Q_INVOKABLE bool setHostFlowEnabled(bool enabled);
    Q_INVOKABLE bool isHostFlowUser() const { return m_hostFlowHandler.isHostFlowUser(); }
    Q_INVOKABLE void setHostFlowUser(bool enable) { m_hostFlowHandler.setHostFlowUser(enable); }
    Q_INVOKABLE bool isAppBasedConfStreamed() const { return m_appBasedConfStreamed; }
    Q_INVOKABLE void resetAppBasedConfStatus() { m_appBasedConfStreamed = false; }
    Q_INVOKABLE bool isConferenceViewAvailable() const { return m_conferenceViewAvailable; }
    Q_INVOKABLE QString getAppBasedConfBusDriverVersion() const { return driverVersion(Bus); }
    Q_INVOKABLE QString getAppBasedConfSpeakerDriverVersion() const { return driverVersion(RoomSpeaker); }
    Q_INVOKABLE QString getAppBasedConfCameraDriverVersion() const { return driverVersion(RoomCamera); }
    Q_INVOKABLE QString getButtonDriverVersion() const { return driverVersion(Button); }
    Q_INVOKABLE bool startUltrasoundSonicHandoff();
    Q_INVOKABLE void stopUltrasoundSonicHandoff();
    Q_INVOKABLE void restartApp(bool showUI = true);
    // A balloon of the tray icon (the window may be hidden); the last one is kept for the dumps.
    Q_INVOKABLE void showTrayNotice(const QString& title, const QString& text);
    // Whether the desktop shows tray icons now (GNOME does not by default): without one, a hidden
    // window could not be brought back, so closing the window quits instead (as Quit does).
    Q_INVOKABLE bool systemTrayAvailable() const;
    // Start-up options the client keeps when it starts itself again (logging, REST, ...).
    void setRestartOptions(const QStringList& options) { m_restartOptions = options; }
    void requestRestart(bool showWindow) { restartApp(showWindow); }
    void setTestMode(bool testMode) { m_testMode = testMode; }
    void showLogStorage(const QString& logMessage, const QString& logFilePath);
    void quitCalendarService();
    void shutdownUltrasoundSonicHandoff();
    void onUcStartMeeting(const QString& sourceInfo);
    void onUcStopMeeting(const QString& sourceInfo);
    void unShareUCMeetingIfPossible();
    // The room shows what the meeting asked for: the share going shows the meeting's window (whoever's
    // share it took the place of), or the window goes beside the share in a room that mixes.
    bool meetingShown() const;
    // Why the meeting's stop (REST's hostFlow/stopPeople) would stop nothing now (ShareStatus's
    // sentence); empty when it ends what the meeting asked for.
    QString meetingStopRefusal() const;
    QJsonDocument getShareableAppListModel();
    QJsonDocument getStreamsOnDisplay();
    QString getDisplayMode();
    Q_INVOKABLE QString getUIVersion();
    Q_INVOKABLE void setUIVersion(const QString& version);
    void setUltrasoundIntegration(bool enable);
    // Host role of the current UnifiedProtocol session (UIControllerHostRole.cpp): false without one.
    Q_INVOKABLE bool isHostRoleSupported();
    Q_INVOKABLE void requestToClaimHostRole(bool allowedTakeover);
    Q_INVOKABLE bool isHost();
    Q_INVOKABLE bool hasOtherHost();
    Q_INVOKABLE void setHostFlowLayout(const QVariantMap& layouts);
    Q_INVOKABLE QString getLastUsedHostFlowLayout();
    Q_INVOKABLE void setLastUsedHostFlowLayout(const QString& layoutName);
    Q_INVOKABLE bool isSingleDisplay();
    Q_INVOKABLE bool isUltrawideDisplayDetected();
    Q_INVOKABLE QString getUCToolVersion() const { return m_ucToolVersion; }
    int claimCount() const { return m_claimCount; }
    Q_INVOKABLE void setSelectedUCLink(const QString& ucLink) { m_hostFlowHandler.setSelectedUCLink(ucLink); }
    Q_INVOKABLE QString getSelectedUCLink() const { return m_hostFlowHandler.getSelectedUCLink(); }
    Q_INVOKABLE void shareUCMeetingIfPossible();
    Q_INVOKABLE void restartUCMonitor();

    // --- Meeting-application detections (UIControllerMeetings.cpp) ---
    // Detection types: 1 Webex, 2 Teams, 3 Teams pop-up, 4 Teams meeting room, 5 Zoom, 6 Zoom room.
    static QString ucAppName(int type);
    static QString officialUCAppName(int type);
    // Whether a window belongs to this process (the meeting application shares our own window).
    using OwnWindowCheck = std::function<bool(qlonglong window)>;
    void setOwnWindowCheck(OwnWindowCheck check) { m_isOwnWindow = std::move(check); }
    bool isRoomViewShared() const { return m_roomViewShared; }
    void onUCFocusDetected(int type, qlonglong sourceId);
    void onUCSharingDetected(int type, qlonglong sourceId, const std::string& sourceType, bool isUserTriggered);
    void onUCSwitchSharingDetected(int type, qlonglong sourceId, const std::string& sourceType, bool isUserTriggered);
    void onUCUnsharingDetected(int type, qlonglong sourceId, const std::string& sourceType);
    void onUCUnsupportedSharingDetected(int type, const std::string& sourceType);
    void onUCStartMeetingDetected(int type, qlonglong sourceId, const std::string& detectToolType,
                                  const std::string& ucApp, int locale, const std::string& winOS);
    void onUCStopMeetingDetected(int type, qlonglong sourceId);
    void onUCMeetingStatusUpdated(int type, qlonglong sourceId, bool isMinimized);
    void onUCMeetingRoomLayoutChanged(int type, qlonglong sourceId);

    // --- Information queries (UIControllerInformation.cpp) ---
    Q_INVOKABLE QVariantMap getOSInfos();
    Q_INVOKABLE QString getComputerInfo();
    Q_INVOKABLE QString getOpenGLVersion();
    Q_INVOKABLE QString getCPUInfo();
    Q_INVOKABLE QString getOutlookArchitecture();
    Q_INVOKABLE QString getHashedBaseUnitSerialNumber();
    Q_INVOKABLE bool isConferencingSupported();
    Q_INVOKABLE bool isAppConferencingSupported();
    Q_INVOKABLE QString getLedState();
    Q_INVOKABLE QString getConnectionMode();
    Q_INVOKABLE QString getCorrelationId();
    Q_INVOKABLE QString getDeviceID();
    Q_INVOKABLE QString getNumberOfDisplays();
    Q_INVOKABLE QString getDisplaySize(uint index);
    Q_INVOKABLE int getDesktopAmount();
    Q_INVOKABLE bool isPrimaryDesktop(const QString& desktopId);
    Q_INVOKABLE bool isVirtualDisplayDevice(const QString& desktopId);
    Q_INVOKABLE QRect getScreenAvailableGeometry();
    Q_INVOKABLE QRect getActiveWindowGeometry();
    Q_INVOKABLE QString getProcessName(const QString& sourceId);
    Q_INVOKABLE bool isMSWhiteboardInstalled();
    Q_INVOKABLE bool isAudioInputMuted();
    Q_INVOKABLE void unmuteAudioInput();
    Q_INVOKABLE bool isScreenRecordingPermissionGranted();
    Q_INVOKABLE bool isPeripheralOccupied() { return false; }
    Q_INVOKABLE bool isAppFromInstalled() { return isAppFromStore(); }
    Q_INVOKABLE bool isAppAlreadyInstalled();
    // The text of an LED state number ("Unknown" for an unlisted one).
    static QString ledStateText(int ledState);
    // "" when not connected, "Button" off the network, "AP" when the laptop is on a Base Unit's own
    // Wi-Fi, else "CNI".
    static QString connectionModeText(bool connected, int connectionMethod, bool onBaseUnitWiFi);

    // --- User settings, analytics switch and test mode (UIControllerSettings.cpp) ---
    Q_INVOKABLE QString getConsentPopUpHistory();
    Q_INVOKABLE void setConsentPopUpHistory(const QString& history);
    Q_INVOKABLE int incrementGuidanceDisplayTimes(const QString& name);
    Q_INVOKABLE bool isDialogReachMaximumCount(const QString& name);
    Q_INVOKABLE bool isFeatureNotified(const QString& featureName);
    Q_INVOKABLE void setFeatureNotified(const QString& featureName, bool notified);
    Q_INVOKABLE bool isAutoConnectionAllowed();
    Q_INVOKABLE void setResponseForAutoConnection(bool response);
    Q_INVOKABLE QVariantMap getWindowPositionInfo();
    Q_INVOKABLE void setWindowPositionInfo(const QVariantMap& info);
    Q_INVOKABLE bool isMsiInstalled();
    Q_INVOKABLE QString getMsiInstallMode();
    Q_INVOKABLE QString getMsiInstallVersion();
    Q_INVOKABLE bool checkIsFirewallAllowed();
    Q_INVOKABLE bool isMultiEmailsCalendarEnabled();
    Q_INVOKABLE void setVisualDebugging(bool enable);
    Q_INVOKABLE void setDockIconVisible(bool visible);
    Q_INVOKABLE bool moderationSupported();
    Q_INVOKABLE bool moderationEnabled();
    Q_INVOKABLE void setModerationEnabled(bool enabled);
    Q_INVOKABLE bool extendedDesktopEnabled();
    Q_INVOKABLE bool setExtendedDesktopEnabled(bool enabled);
    Q_INVOKABLE void leaveRoom(bool bLeaved);

    // --- QML objects (UIControllerQml.cpp) ---
    // Breadth first over the root objects and the windows they hold, every level down.
    bool invokeQMLFunction(const QString& objectName, const QString& functionName,
                           QGenericArgument argument = QGenericArgument(nullptr));
    bool mfSnapshot(SSLogger::SSUnit* unit);
    // Where a visible item of that name is on the screen (global coordinates), as placed for the
    // next frame also right after a change that moves it; empty when no such item shows.
    // Automation clicks there.
    QRect uiObjectScreenRect(const QString& objectName);
    void forEachQuickWindow(const std::function<void(QQuickWindow*)>& callback);
    QQmlApplicationEngine* engine() const { return m_engine; }
    // For tests and the REST API: the owned helpers.
    client::FeatureSettings* featureSettings() const { return m_featureSettings; }
    client::HostFlowHandler& hostFlowHandler() { return m_hostFlowHandler; }
    const std::map<int, std::pair<QString, QString>>& driverTable() const { return m_driverTable; }
    client::UltrasoundHandler* ultrasoundHandler() const { return m_ultrasoundHandler; }
    client::CalendarFetcher* calendarFetcher() const { return m_calendarFetcher; }
    meetingia::UCMonitor* ucMonitor() const { return m_ucMonitor.get(); }
    client::UIPeripheralInfoViewHandler* peripheralInfoViewHandler() const { return m_peripheralInfoViewHandler.get(); }
    client::PPTMonitor* pptMonitor() const { return m_pptMonitor.get(); }
    QSystemTrayIcon* trayIcon() const { return m_trayIcon; }
    QMenu* trayMenu() const { return m_trayMenu; }
    const QString& trayNotice() const { return m_trayNotice; }
    bool documentLoaded() const;

public slots:
    void mpOnSysTrayIconActivated(QSystemTrayIcon::ActivationReason reason);
    void onStopSharingFromButton() { m_ucLinked = false; }
    void onPowerStatusChanged(int status);
    void onIsNotOnDisplay(client::StreamType streamType, Protocol::ErrorCodes errorCode);
    void onIsOnDisplay(client::StreamType streamType);
    void onUCRetryContentSharing(bool bShowMeOnly, const QString& sourceType, const QString& sourceID);
    void onUCMeetingAreaChanged(qlonglong sourceId, const QRect& rect);
    void onUCToolVersionDetected(const std::string& ucToolVersion);
    void mpOnWiFiPasscodeVerified(const QString& bssid, const QString& passcode);
    void onAppStateChanged();
    void onUrlChecked(QNetworkReply* reply);

signals:
    void trayIconClicked();
    void trayIconQuitClicked();
    void trayIconMenuOpened();
    void appExit();
    void userEnterMotionDetected();
    void userExitMotionDetected();
    void sgShowNumPasscodeUI(int pinLength);
    // The Base Unit asks for a passcode of a length the entry does not take: the connection ends.
    void sgPasscodeNotSupported();
    void showAbout();
    void askForWiFiSwitch(QString baseunitSSID);
    void passcodeExpired();
    void versionUpdateDetected();
    void contentSourceEventNotify(QString event);
    void sharedSourceChanged();
    // The chosen window cannot be captured; what was shared before goes on (or nothing is shared).
    void sourceNotCapturable(QString sourceType, QString sourceID);
    // The shared window (kind 2) or screen (1) is gone and the share ended.
    void sharedSourceLost(int kind);
    // The window ("Window") or screen ("Desktop") chosen is gone: nothing was asked for it.
    void sourceClosed(QString sourceType);
    // The window chosen was hidden after the picker showed it: nothing was asked for it.
    void sourceHidden(QString sourceType);
    // A window closed or was hidden: an open picker looks at the lists now.
    void sourceWindowGone();
    // The share could not capture its source: 1 its pixels cannot be read on this desktop, 2 the
    // desktop's dialog was cancelled, 3 the desktop ended the share.
    void shareCaptureFailed(int reason);
    void sharedWindowMinimized();
    // The room cannot control this computer: the person did not allow keyboard and pointer in the
    // desktop's dialog (notAllowed), or the desktop offers no control (no remote-desktop portal, or
    // one that cannot keep the choice); the share goes on. Once per connection.
    void remoteControlUnavailable(bool notAllowed);
    void desktopDialogWaitingChanged();
    void shareRefusalChanged();
    void desktopSharesScreensOnlyChanged();
    void askForExtendedDesktop();
    void contentViewUpdated();
    void contentViewStarted(uint horReso, uint verReso, uint framerate);
    void contentViewStopped(QString reason);
    void showContentViewWindow();
    void hideContentViewWindow();
    void contentViewMaximumAmountReached(QString reason);
    void showPresenterViewGuidance();
    void checkUrlExisted(QUrl checkedUrl);
    void showLogStorageDialog(QString logMessage, QString logFilePath);
    void mousePositionChanged(QPointF mouse);
    void ucTriggeredShare(QString apptype, QString ucTool, qlonglong sourceId);
    void ucTriggeredUnshare(QString apptype, QString ucTool, qlonglong sourceId);
    void ultraSoundReceived(QString baseunitSN, QString passCode, QString audioInput);
    void powerStateChangedNotify(QString triggerType);
    void conferenceDeviceCreated(QString type, QString device);
    void conferenceDeviceRemoved(QString type, QString device);
    void conferenceStreamStart(QString type, QString device);
    void conferenceStreamStop(QString type, QString device);
    void buttonErrorReportReceived(QVariantMap properties);
    // The installed client's command line; main starts it at tear-down.
    void setRestartCommand(QString program, QStringList arguments);
    void localDBCountReady(int localDBCount);
    void isInUCMeetingChanged(QString officialUCAppName, QString detectToolType, QString ucApp, int locale,
                              QString winOS);
    void conferenceViewAvailable(bool available);
    void ucMeetingSourceIdChanged(qlonglong sourceId);
    void desktopConfigChanged();
    void usageStatisticsChanged();
    void capturedScreenLost();
    void showRatingView();
    void roomDockCameraStatus(QString color);
    void roomDockSpeakerStatus(QString color);
    void roomDockMicrophoneStatus(QString color);
    void peripheralModelName(QString modelName);
    void showPeripheralInfoView(bool isCameraVisible, bool isSpeakerVisible, bool isMicrophoneVisible);
    void ucMeetingRoomInfoUpdated(QString type, QString ucApp, int locale, QString winOS);
    void sendHostflowUCInstalledEvent(QString ucApp);
    void unsupportedSharingDetected(QString ucApp);
    void helperShutdown(QString helper); // "calendar", "sonichandoff": for the shell's checks

private:
    struct ContentViewGuard;

    void fillEnvironmentDefaults();
    void initFeatureSettings();
    void mpCreateSysTrayIcon();
    void mpUpdateSysTrayMenu();
    void updateTrayToolTip();
    // A share ended unasked, or the connection was lost: while the window is hidden (closed to the
    // tray) a tray notice tells it.
    void onShareEndedTold(int reason, const QString& sentence);
    void onConnectionLost();
    // The tray's notice that a share goes on, still showing when it no longer does, is taken back.
    void withdrawStaleShareNotice();
    bool windowShown() const;
    void connectShareStatus();
    // The shared window's title changed (X11): the texts that name it follow.
    void onWindowRetitled(qint64 window);
    void initCalendarFetcher();
    void initHostFlow();
    void loadSharingHistory();
    void loadDriverTable();
    void initUltrasoundHandler();
    void initMeetingMonitor();
    void registerFonts();
    void registerTypes();
    void createEngine();
    void loadMainDocument();
    void connectClientCore();
    void connectHelpers();
    void connectScreenCast(); // what the desktop's dialog chose, for the window
    void tellDesktopOurWindow(); // the parent of the desktop's dialog
    void setContentSource(int kind, const QString& id);
    // The chosen window (kind 2, `id`) cannot be shown: back to the source before it (or none, and
    // then the share asked for it ends), and the view says so (sourceNotCapturable).
    void takeBackWindow(const QString& sourceType, QString id); // by value: often the current id itself
    // The window exists, or the screen (an empty id: the primary one) is there (one log line when not).
    bool sourceStillThere(const QString& sourceType, const QString& sourceID) const;
    // The core told that a share was asked for (by any road): the desktop knows the dialog's parent,
    // the chosen window's first picture is awaited.
    void onShareAsked();
    // While sharing a window that has not delivered a picture yet, the first-frame watch runs.
    void watchFirstWindowFrame();
    void updateSharingHistory();
    QString driverVersion(int kind) const;
    ApplicationSettings* settings() const;
    std::shared_ptr<client::ContentView> contentView() const;
    // Installs empty callbacks on the current view and empties the guard (destructor).
    void stopContentViewCallbacks();
    void onContentViewStarted(uint width, uint height, uint rate);
    void onContentViewStopped(const QString& reason);
    void onContentMaximumAmountReached(const QString& reason);
    QJsonObject getJSONObjectOfWhatsNew(bool fromDownload, bool inLanguage);
    QString getWhatsNewVersionRelease();
    bool saveDownloadedFile(QNetworkReply* reply, const QString& path);
    void executeDownloadedFile(QNetworkReply* reply, const QUrl& fileUrl, const QString& path);
    void onSignatureDownloaded(QNetworkReply* reply, const QString& path);
    QNetworkReply* getInstallerFile(const QUrl& url);

    IClientCore* m_clientCore;
    bool m_renderByHardware;
    UIControllerEnvironment m_environment;
    std::shared_ptr<BaseunitListModel> m_baseunitListModel;
    QMutex m_invokeMutex;
    std::unique_ptr<ContentSourceController> m_contentSourceController;
    client::SharingHistory m_sharingHistory;
    client::HostFlowHandler m_hostFlowHandler;
    client::FeatureSettings* m_featureSettings = nullptr; // child
    QSystemTrayIcon* m_trayIcon = nullptr;                // child
    QMenu* m_trayMenu = nullptr;                          // owned
    QString m_trayNotice;                                 // the last balloon's text
    QStringList m_restartOptions;
    client::CalendarFetcher* m_calendarFetcher = nullptr; // child
    client::UltrasoundHandler* m_ultrasoundHandler = nullptr; // child; none when started from the Button
    std::unique_ptr<client::PPTMonitor> m_pptMonitor;
    // The observer holds the monitor weakly and the monitor the handler's listener and delegate
    // weakly: the destructor drops them in this order, observer first.
    std::shared_ptr<meetingia::UCMonitor> m_ucMonitor;
    std::unique_ptr<system_event::WindowEventObserver> m_windowEventObserver;
    std::shared_ptr<WindowTitleWatch> m_windowTitleWatch; // between the observer and the monitor
    std::unique_ptr<client::UIPeripheralInfoViewHandler> m_peripheralInfoViewHandler;
    QQmlApplicationEngine* m_engine = nullptr;                      // child
    client::ContentViewImageProvider* m_imageProvider = nullptr;    // owned by the engine
    QNetworkAccessManager* m_network = nullptr;                     // child, one for every check
    QNetworkAccessManager* m_installerNetwork = nullptr;            // child, installer and usage events
    std::shared_ptr<ContentViewGuard> m_contentViewGuard;
    std::map<int, std::pair<QString, QString>> m_driverTable;
    QString m_appDataFolder;
    QString m_whatsNewAddress;
    QString m_languageCode = QStringLiteral("en");
    QString m_geoInfo;
    QString m_ucToolVersion;
    int m_claimCount = 0;
    QString m_ucTool;            // the meeting tool of the current share (Teams: its version text)
    bool m_roomViewShared = false; // the meeting application shares a window of ours
    OwnWindowCheck m_isOwnWindow;
    qint64 m_ratingTimerStart = -1; // invalid
    bool m_ratingEligible = false;
    bool m_testMode = false;
    bool m_ucLinked = false;
    bool m_hostFlowAsking = false; // the host flow's request is being handed to the core
    bool m_hostFlowShare = false;  // the share going shows the host flow's window (its stop ends it)
    bool m_hostFlowSecondContent = false; // the meeting's window beside the share (Stop ends it too)
    bool m_inUCMeeting = false;
    bool m_conferenceViewAvailable = false;
    bool m_appBasedConfStreamed = false;
    int m_currentSourceKind = 0;
    QString m_currentSourceId;    // as handed to setContentSource
    QString m_currentWindowName;  // the title of the chosen window, as it is now
    QString m_castSourceKind;     // what the desktop's screen cast shares ("screen", "window"; Wayland)
    QString m_castSourceName;     // and its name from the desktop's description
    bool m_desktopDialogWaiting = false;
    QString m_dialogParent; // told to the desktop last (its name of this window)
    bool m_desktopSharesScreensOnly = false;
    int m_previousSourceKind = 0; // the source before the current one: back to it when the
    QString m_previousSourceId;   // current one cannot be captured
    bool m_minimizedTold = false; // the view heard of the minimized window since its last frame
    // A window that opened but never delivers a picture (not drawn, unmapped, a capture that hangs)
    // would leave the room showing nothing with no end: after this long without its first frame
    // the window is given up like one that cannot be opened. A window's first picture comes within
    // a few frame intervals (100 ms at most each) once the share runs; 5 s leaves room for a busy
    // machine and is still short enough that the user has not given up on the click.
    static constexpr int kFirstWindowFrameMs = 5000;
    QTimer m_firstFrameTimer;       // single shot, armed by watchFirstWindowFrame
    bool m_windowFrameSeen = false; // the current window delivered a picture
    ShareStatus* m_shareStatus = nullptr; // child
    InputEventClock* m_inputClock = nullptr; // child
    DoublePressGuard* m_pressGuard = nullptr; // child
    QString m_shareRefusal;               // as ShareStatus told it last (shareRefusalChanged)
    bool m_lossToldInTray = false;        // a tray notice told the connection's loss with its share
    static constexpr int kTrayNoticeMs = 10000;
    qint64 m_shareNoticeUntilMs = -1; // the tray's notice about a going share shows until then
};
