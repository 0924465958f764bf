#pragma once

#include "connection/Protocol.h"
#include "connection/StreamTypes.h"

#include <QObject>
#include <QSize>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <memory>
#include <string>

class BaseunitListModel;
class QRect;
namespace client {
class AboutInfo;
class ContentView;
class FeatureSettings;
}
namespace upserver {
class HostRoleControl;
struct ContentLayout;
}

// The client core as other subsystems see it: the application state and its queries, and what the
// user interface reads, asks and listens to (its controller and its documents, through the context
// property "clientCore"). The client core implements it and emits the signals; a member without
// "= 0" answers as a core without a connection would and does nothing, so that a stand-in only
// writes what its test reads.
class IClientCore : public QObject {
    Q_OBJECT
    Q_PROPERTY(IClientCore::ApplicationState appState READ mfGetAppState NOTIFY sgStateChanged)
    Q_PROPERTY(QString nameConnection READ mfGetNameConnection NOTIFY sgMRNameChanged)
    // The room shows the extended desktop (the virtual screen this client made), not the screen.
    Q_PROPERTY(bool extendedDesktopShared READ mfIsExtendedDesktopShared NOTIFY extendedDesktopSharedChanged)
    // What interrupts the established session now (a SessionInterruption).
    Q_PROPERTY(int sessionInterruption READ mfGetSessionInterruption NOTIFY sessionInterruptionChanged)
    // The person's pause of the share, as the session holds it: set by mpPauseSharing(true), ended by
    // mpPauseSharing(false), by the end of its share (however it ends) and by a fresh connection; it
    // holds through a resumed session.
    Q_PROPERTY(bool sharingPaused READ mfIsSharingPaused NOTIFY sharingPausedChanged)
public:
    enum ApplicationState : int {
        INACTIVE = 0,
        CONNECTINGWITHBASEUNIT = 1,
        READYTOSHARE = 2,
        SHARING = 3,
        AUTHENTICATIONFAILED = 4,
    };
    Q_ENUM(ApplicationState)

    // Values of mfGetConnectionMethod.
    enum ConnectionMethod : int { NONE = 0, BUTTON = 1, NETWORK = 2, HYBRID = 3 };

    // What hostFlowEventNotified reports.
    enum HostFlowEvent { ClaimHostRequest = 0, ClaimHostResult = 1, HostRoleHasBeenClaimed = 2 };
    Q_ENUM(HostFlowEvent)

    // What extendedDesktopNotice tells: the extension could not be made as a share started (the
    // screen is shared), or while sharing (the share goes on unchanged); switched off while sharing
    // (the room shows the screen again); none can be had here (this X server cannot grow, this
    // Wayland desktop offers none, or no driver for another reason).
    enum ExtendedDesktopNotice { ExtendedDesktopRefusedAtStart = 0, ExtendedDesktopRefusedWhileSharing = 1,
                                 ExtendedDesktopSwitchedOff = 2, ExtendedDesktopUnavailable = 3,
                                 ExtendedDesktopUnavailableOnWayland = 4, ExtendedDesktopUnavailableHere = 5 };
    Q_ENUM(ExtendedDesktopNotice)

    // What interrupts an established session: nothing; the connection broke and is being resumed
    // (from the first sign of the loss until the session is resumed or given up); the resuming
    // connection waits for the room's passcode again (until it is answered or the person cancels).
    // The application state stays what it was (READYTOSHARE or SHARING) while interrupted.
    enum SessionInterruption : int { NotInterrupted = 0, SessionResuming = 1, ResumeAwaitsPasscode = 2 };
    Q_ENUM(SessionInterruption)

    // Why a share ended that the person did not end (shareEnded): the room took it off its display
    // (with the room's own reason), the connection to the room was lost for good, the screen was
    // locked, the network connection that carries the picture broke, the desktop switched away (a
    // secure desktop, another session), the room ended the session while it was resumed (its resume
    // window over, or it refused the resume: the room is there, the session is not), the computer went
    // to sleep (taken back before it slept).
    enum ShareEnd : int { ShareTakenOffByRoom = 0, ShareEndedConnectionLost = 1, ShareEndedScreenLocked = 2,
                          ShareEndedNetworkLost = 3, ShareEndedDesktopSwitched = 4, ShareEndedWithRoomSession = 5,
                          ShareEndedComputerSlept = 6 };
    Q_ENUM(ShareEnd)

    using QObject::QObject;
    ~IClientCore() override;

    virtual QString mfGetMeetingRoomName() = 0;
    virtual QString mfGetClientVersion() = 0;
    virtual bool mfIsConnected() = 0;
    // "inactive", "connecting", "ready to share", "sharing", "authentication failed".
    virtual QString mfGetApplicationState() = 0;
    virtual std::shared_ptr<BaseunitListModel> mfGetBaseUnitList() = 0;
    virtual ApplicationState mfGetAppState() = 0;
    virtual int mfGetConnectionMethod() = 0;
    virtual void mfGetBaseUnitAddress(QString& address, quint16& port) = 0;

    // The text of mfGetApplicationState for a state; empty outside 0..4.
    static QString applicationStateText(int state);

    // Identification of the current connection (the About page).
    virtual client::AboutInfo& mfGetAboutInfo() = 0;

    // Queries of the user interface.
    virtual QString mfGetNameConnection() const { return QString(); }
    virtual QString mfGetClientSessionName() const { return QString(); }
    virtual QString mfGetDeviceId() const { return QString(); }
    virtual QString mfGetComputerInfo() const { return QString(); }
    virtual QString mfGetCurrentSsid() const { return QString(); }
    virtual QSize mfGetDisplayResolution(unsigned index) const
    {
        (void)index;
        return QSize();
    }
    virtual int mfGetLedState() const { return 0; }
    virtual int mfGetSessionInterruption() const { return NotInterrupted; }
    virtual bool mfIsSharingPaused() const { return false; }
    // The content's state on the Base Unit's display: 0 not on it, 1 on it, 2 asked for (no answer
    // yet, or not shown before the first picture), 3 being taken off.
    // The connection's on-display state: 0 not on display, 1 on display, 2 asked for, 3 taken back
    // and not answered yet (kRemovingFromDisplay).
    static constexpr int kRemovingFromDisplay = 3;
    virtual int mfGetOnDisplayState() const { return 0; }
    // Taken back (kRemovingFromDisplay) because the share's picture no longer reached the room, not
    // at anyone's asking: the room may show its last picture until it answers or ends the session.
    virtual bool mfShareLostItsPicture() const { return false; }
    virtual bool mfCanConnect() const { return false; }
    virtual bool mfIsExtendedDesktopEnabled() const { return false; }
    virtual bool mfIsExtendedDesktopShared() const { return false; }
    virtual bool mfIsModerationSupported() const { return false; }
    virtual bool mfIsModerationEnabled() const { return false; }
    virtual bool moderationStarted() const { return false; }
    virtual int mfGetDisplayCount() const { return 0; }
    virtual bool mfIsUltrawideDisplayDetected() const { return false; }
    virtual int mfGetBaseUnitNumberOfStreams() const { return 0; }
    virtual bool mfIsAppConferencingSupported() const { return false; }
    // The session's host-role control; empty unless the connection speaks UnifiedProtocol.
    virtual std::shared_ptr<upserver::HostRoleControl> mfGetHostRoleControl() const { return nullptr; }
    virtual std::shared_ptr<client::ContentView> mfGetContentView() const { return nullptr; }

    // Settings the user interface hands over.
    virtual void mpSetBaseUnitAddress(const QString& address, quint16 port)
    {
        (void)address;
        (void)port;
    }
    virtual void mpSetExtendedDesktopEnabled(bool enabled) { (void)enabled; }
    virtual void mpSetHostFlowEnabled(bool enabled) { (void)enabled; }
    // The user interface's feature settings (owned by it).
    virtual void mpSetFeatureSettings(client::FeatureSettings* settings) { (void)settings; }

    // Connection and sharing commands.
    virtual void mpConnectToBaseUnitOverNetwork(const QString& name) { (void)name; }
    virtual void mpSetPasscodeForConnection(const QString& passcode) { (void)passcode; }
    virtual void mpSafeDisconnectFromBaseUnit() {}
    virtual void mpAddToDisplay(bool meOnly) { (void)meOnly; }
    virtual void mpRemoveFromDisplay() {}
    virtual void mpPauseSharing(bool pause) { (void)pause; }
    virtual void mpStartModeration() {}
    virtual void mpStopModeration() {}

    // Wi-Fi and discovery commands (the passphrase stays in memory only).
    virtual void mpDirectConnectToBaseunitWiFi(const QString& ssid, const QString& passphrase)
    {
        (void)ssid;
        (void)passphrase;
    }
    virtual void mpConnectBackToOriginalWiFi(const QString& ssid, const QString& key)
    {
        (void)ssid;
        (void)key;
    }
    virtual void mpStartScan() {}
    virtual void mpSuspendDiscovery() {}
    virtual void mpResumeDiscovery() {}

    // Host flow, second content and content view.
    // The two layers of the host-flow picture, sent to the second content while host flow is on.
    virtual void mpSetHostFlowLayout(const upserver::ContentLayout& first, const upserver::ContentLayout& second)
    {
        (void)first;
        (void)second;
    }
    // Host flow is on (the setting and the large view), and the room mixes a second content (the
    // meeting window) beside the share in its picture (TK-4, TK-6, TK-9): elsewhere the meeting
    // window is shared as any other share.
    virtual bool mfIsHostFlowEnabled() const { return false; }
    virtual bool mfMixesSecondContent() const { return false; }
    virtual void onUcStartMeeting(const QString& sourceInfo) { (void)sourceInfo; }
    virtual void onUcStopMeeting(const QString& sourceInfo) { (void)sourceInfo; }
    virtual void mpOnUcMeetingAreaChanged(const QRect& rect) { (void)rect; }
    virtual void mpSetContentSource(const QString& source) { (void)source; }

public slots:
    // The user asked to leave the application.
    virtual void mpOnExitFromApplication() {}

signals:
    // Application state, connection and passcode.
    void sgStateChanged();
    void sgMRNameChanged();
    void connectionTimeout();
    void connectionError(QString error);
    void baseUnitConnectionLost();
    void dongleConnectionBroken();
    void sgBaseUnitDisconnected();
    void eventNotified(int eventCode);
    void showUserMessage(QString msgContent, int duration);
    void passcodeError();
    void passcodeExpired();
    void passcodeCorrect();
    void userLocked();
    void sgAuthenticationAskForPasscode(int pinType, int pinLength);
    void sessionInterruptionChanged();
    void sharingPausedChanged();
    // mfGetOnDisplayState changed (a take-back asked for, answered).
    void onDisplayStateChanged();
    // A share that was shown (or asked for and on its way) ended without the person ending it
    // (a ShareEnd): told once per share. roomReason: the room's own words for
    // ShareTakenOffByRoom ("Sharing not allowed"), else empty. wasPaused: the share was paused then.
    // A share the room refused before showing it is no end: shareRefused tells it.
    void shareEnded(int reason, QString roomReason, bool wasPaused);
    // A share asked for was never shown: the room refused it (its error code, 1000 a general
    // refusal) or its picture could not reach the room (10001). Not emitted for a share the person
    // took back before it was shown. Told once per request, whatever the application state.
    void shareRefused(int code);
    // The room's own words for the refusal told next (its take-off of a share it had not shown yet,
    // as while the desktop's dialog waits); emitted just before shareRefused, only where it gave some.
    void shareRefusalWords(QString roomReason);
    // The room ended the session it kept for a resume (kSessionEndedByRoom), shared or not; the core
    // connects again at once as a new session.
    void sessionEndedByRoom();
    // A share was asked for (`request` numbers the requests of this run from 1), whatever road asked
    // (the window, REST, a command, the host flow, the Button): told on the GUI thread before the
    // request goes to the connection (for the Button's own, as the core hears of it), so before any
    // answer to it. Not told for a request that asks for no new share (a paused share resumed, one
    // starting or shown already) or that cannot be sent (no session, the screen locked).
    void shareAsked(int request);
    void powerStatusChanged(int status);

    // Button.
    void needRepairButton();
    void sgButtonInserted(QString type);
    void sgButtonRemoved();
    void sgButtonErrorReportReceived(QVariantMap properties);
    void sgOnButtonErrorOccured(QString roomName, QString message);

    // Wi-Fi and presence.
    void sgBaseunitWiFiRequirePasscode(QString ssid);
    void sgNonBaseunitWiFiRequirePasscode(QString ssid);
    void sgWiFiPasscodeVerified(QString bssid, QString passcode);
    void sgAskForWiFiSwitch(QString baseunitSSID);
    void sgIncorrectWiFiPassword();
    void sgWiFiConnectFailed();
    void sgOnSSIDNotFound(QString roomName);
    void sgUserEnterMotionDetected();
    void sgUserExitMotionDetected();

    // Displays and the shared content.
    void sgDesktopConfigChanged();
    void sgIsNotOnDisplay(client::StreamType streamType, Protocol::ErrorCodes errorCode);
    void sgIsOnDisplay(client::StreamType streamType);
    void singleDisplayDetected();
    void dualDisplayDetected();
    void ultrawideDisplayDetected();
    void annotationFileDownloaded(QUrl fileUrl);
    // A file the room offered could not be written into this folder.
    void annotationFileNotSaved(QString folder);
    void sgContentSourceEventNotify(QString event);
    void sgCapturedScreenLost();
    void extendedDesktopSharedChanged();
    void extendedDesktopNotice(int notice); // an ExtendedDesktopNotice
    void contentViewStopped(QString reason);

    // Host role, conference devices and room dock.
    void conferenceViewAvailable(bool available);
    void hostFlowEventNotified(IClientCore::HostFlowEvent event, QVariantMap param);
    void conferenceDeviceCreated(QString type, QString device);
    void conferenceDeviceRemoved(QString type, QString device);
    void conferenceStreamStart(QString type, QString device);
    void conferenceStreamStop(QString type, QString device);
    void peripheralInfoUpdated(bool cameraConnected, bool speakerConnected, bool microphoneConnected,
                               std::string cameraName, std::string speakerName, std::string microphoneName);
    void roomDockStatusUpdated(bool roomDockInUse, bool cameraInUse, bool speakerInUse, bool microphoneInUse,
                               bool speakerMuted, bool microphoneMuted);
};
