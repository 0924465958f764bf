#pragma once

#include "connection/BaseUnitConnectionSettings.h"
#include "connection/CapturedScreenReports.h"
#include "connection/EDSTypes.h"
#include "connection/Protocol.h"
#include "connection/ShareOff.h"
#include "connection/StreamTypes.h"
#include "sslogger/SSLoggable.h"

#include <QObject>
#include <QSize>
#include <QString>
#include <QVariantMap>

#include <chrono>
#include <memory>

#include <unifiedprotocol/ErrorCodes.h>

class ExtendedDesktopToggle;
class TestConnection;

namespace client {
class BaseUnitConnectionMediator;
class BaseUnitConnectionProtocolSettings;
class DongleListenerQtAdapter;
class OneShotTimer;
class TimerSource;
} // namespace client

// One live connection to one Base Unit. Created by the thread's worker in the connection thread
// and used only there: the GUI side reaches it through queued calls of BaseUnitConnectionThread
// and hears it through that object's relays. Owns exactly one transport variant at a time and
// never the protocol adapter: each use locks the variant's weak reference for that one call.
class BaseUnitConnection : public QObject, public SSLogger::SSLoggable {
    Q_OBJECT
public:
    enum OnDisplayState : qint32 { NOTONDISPLAY = 0, ONDISPLAY = 1, ADDINGTODISPLAY = 2, REMOVINGFROMDISPLAY = 3 };
    Q_ENUM(OnDisplayState)
    enum ProtocolType : qint32 { NoProtocol = 0, Classic = 1, Mirroring = 2, Unified = 3 };
    Q_ENUM(ProtocolType)

    // Time (the Button's press timer and press times) comes from `timers`; a QtTimerSource when null.
    explicit BaseUnitConnection(const BaseUnitConnectionSettings& settings,
                                std::shared_ptr<client::TimerSource> timers = nullptr);
    ~BaseUnitConnection() override;

    std::shared_ptr<Protocol> getProtocol() const;
    ProtocolType protocolType() const;
    // Protocol::protocolType to ProtocolType: 1 -> 1, 2 -> 3, 3 -> 2, anything else 0.
    static ProtocolType toProtocolType(int adapterKind);

    void mpCreateNetworkConnectionClient(QString address, quint16 port, QString gstreamerSource);
    void mpCreateHybridConnectionClient(QString address, quint16 port, QString gstreamerSource);
    // Chooses a plugged-in Button and makes its variant (Gen2/Gen3 or Gen4), renewing the
    // correlation id for each Button tried.
    void mpCreateDongleConnectionClient();
    bool mpCreateGen2And3ConnectionClient(QString buttonId, int kind = 1);
    bool mpCreateDatapumpConnectionClient();
    // "ButtonGen2-", "ButtonGen3-", "ButtonGen4-", else "ButtonUnknown-".
    static QString buttonKindPrefix(int kind);
    // The kind's prefix and a new braced UUID as the settings' correlation id.
    static void renewCorrelationId(const std::shared_ptr<client::BaseUnitConnectionProtocolSettings>& settings,
                                   int kind);
    // The Button listener the Button variants report to (its signals are wired to this connection).
    std::shared_ptr<client::DongleListenerQtAdapter> buttonListener() const { return m_buttonListener; }
    void onSingleClick();
    int getLedState();
    // The established session's services, from the variant's protocol adapter (empty without one).
    std::shared_ptr<upserver::HostRoleControl> getHostRoleControl() const;
    std::shared_ptr<client::RoomDockSessionManager> getRoomDockSessionManager() const;
    std::shared_ptr<client::SecondContentControl> getSecondContentControl() const;
    std::shared_ptr<client::ContentView> getContentViewControl() const;
    void setContentSourceRequest(QString sourceInfo);
    // Takes effect at once while sharing: on makes the extension and moves the share to it, off
    // moves the share back to the screen and removes the extension.
    void setExtendedDesktopEnabled(bool enabled);
    bool isExtendedDesktopEnabled() const { return m_extendedDesktopEnabled; }
    bool isExtendedDesktopShared() const { return m_extendedDesktopShared; }
    bool activateExtendedDesktop(bool enable);

    OnDisplayState onDisplayState() const { return m_onDisplayState; }
    // The person's pause of the current share, as this connection passed it on.
    bool isSharingPaused() const { return m_sharingPaused; }
    client::BaseUnitConnectionMediator* variant() const { return m_variant.get(); }
    const std::shared_ptr<client::BaseUnitConnectionProtocolSettings>& protocolSettings() const { return m_settings; }
    bool hasTestConnection() const { return m_testConnection != nullptr; }

    // Display state and protocol type, the variant's and the settings' dumps; a debug unit also
    // gets the connection's flags. Connection thread only (BaseUnitConnectionThread::dumpState
    // gets there). Always true.
    bool dumpState(SSLogger::SSUnit& unit) override;

signals:
    void sgConnected();
    void sgDisconnected(int errorCode);
    void sgConnectionError(QString error);
    void sgAuthenticationAskForPasscode(int pinType, int pinLength);
    void sgAuthenticationSucceeded();
    void sgAuthenticationFailed(unifiedprotocol::ErrorCodes errorCode);
    void sgAuthenticationPasscodeExpired();
    // The adapter's report of what interrupts the session (a client::SessionInterruption).
    void sgSessionInterruptionChanged(int interruption);
    void sgReadyToShare();
    void sgIsOnDisplay(upserver::StreamType streamType);
    void sgIsNotOnDisplay(upserver::StreamType streamType, Protocol::ErrorCodes errorCode);
    void sgDisplayStateChanged(BaseUnitConnection::OnDisplayState aOnDisplayState);
    void sgProtocolTypeChanged(BaseUnitConnection::ProtocolType aProtocolType);
    void sgMeetingRoomNameChanged(QString aMeetingRoomName);
    void sgUserMessage(QString aMessage, QString aID, int aDuration);
    void sgConnectionInitialized();
    void sgConnectionIDAvailable(QString aConnectionID);
    void sgNativeResolutionChanged(QSize aNativeResolution);
    void sgCapturedScreenLost(EDSExtendedDesktopMode aNewCaptureTarget);
    void sgBaseUnitVersionNumberChanged(QString aVersionNumber);
    void sgBaseUnitProductNameChanged(QString aProductName);
    void sgVersionOfClientSoftwareOnBaseUnitChanged(QString aVersionNumber);
    void sgVersionOfButtonFirmwareOnBaseUnitChanged(QString aVersionNumber);
    void sgBaseUnitNumberOfStreamsChanged(int NumberOfStreams);
    void sgBaseUnitSerialNumberChanged(QString aBaseUnitSerialNumber);
    void sgBaseUnitIPAddressesChanged(QString aWiredIPAddress, QString aAccessPointIPAddress,
                                      QString aClientModeIPAddress);
    void sgSonicHandoffSupportChanged(bool sonicHandoffSupported);
    void sgVersionOfHardwareChanged(QString hardwareVersion);
    void sgStartModerationAccepted();
    void sgStartModerationDeclined(int reason);
    void sgStopModerationReply();
    void sgSourceNotificationsEvent(std::vector<unifiedprotocol::SourcesNotificationParams> sources);
    void sgDisplayNotificationEvent(unifiedprotocol::DisplayNotificationsParams params);
    void sgNewThumbnailReceived(unifiedprotocol::ModerationSendThumbnailParams params, int value, QByteArray data);
    void sgModerationWallpaperNotification(unifiedprotocol::WallpaperNotificationParams params, int value,
                                           QByteArray data);
    void sgModerationModuleNegotiated();
    void sgIsModeratorExist(bool isModeratorExist);
    void sgRoomDockStatusUpdate(bool roomDockInUse);
    void sgFileAvailable(QSharedPointer<BaseUnitFileInfo> fileInfo);
    void sgShowNextSlide();
    void sgShowPreviousSlide();
    void sgContentSourceEventNotify(QString event);
    void sgScreenRecordingPermissionDenied();
    // A share request came while the share was paused (the Button's long press, or any request
    // that reached the connection paused): the share was resumed instead of asked again.
    void sgPausedShareResumedByRequest();
    // The content share went off the room's display: why, once per share (ShareOff.h).
    void sgShareOff(client::ShareOff off);
    // This client took the share back (a ShareOff::Cause): told before the on-display state becomes
    // REMOVINGFROMDISPLAY, which lasts until the room answers or the session ends.
    void sgShareTakenBack(int cause);
    // The extended desktop could not be made, as a share started (the screen is shared instead) or
    // while sharing (the share goes on unchanged); the connection's flag is off again.
    void sgExtendedDesktopRefused(bool whileSharing);
    // Whether the share shows the extended desktop this connection made (false again once it is gone).
    void sgExtendedDesktopSharedChanged(bool shared);
    void numberOfDisplaysChanged(uint count);
    void displayInfoReceived(QString displayID, uint width, uint height);
    void peripheralInfoUpdated(unifiedprotocol::roomdock::PeripheralInfo info);
    void roomDockStatusUpdated(unifiedprotocol::roomdock::RoomDockStatus status);
    // Button events.
    void correlationIdReceived(QString correlationId);
    void sgDongleConnectionEstablished();
    void sgMainButtonPressed();
    void sgMainButtonLongPressed();
    void sgStopSharingFromButton();
    void sgButtonVersionNumberChanged(QString aVersion);
    void sgMacAddressOfButtonReceived(QString aAddress);
    void sgSerialNumberOfButtonReceived(QString aSerial);
    void sgSSIDChanged(QString aSSID);
    void sgVersionOfButtonPairingDeviceChanged(QString aVersion);
    void sgButtonErrorStatusUpdate(int aErrorCode);
    void sgDongleConnectionBroken(bool aWasInitialising);
    void sgNeedRepairButton();
    void sgQuickButtonPressed();
    void sgButtonErrorReportReceived(QVariantMap aProperties);
    void sgOnSSIDNotFound(QString aRoomName);
    void sgOnButtonErrorOccured(QString aRoomName, QString aMessage);
    // Room-dock peripherals behind a Ruz4 Uzeriv ("Button", "Camera"/"Microphone"/"Speaker");
    // emitted from the peripheral controller's thread.
    void conferenceDeviceCreated(QString kind, QString device);
    void conferenceDeviceRemoved(QString kind, QString device);
    void conferenceStreamStart(QString kind, QString device);
    void conferenceStreamStop(QString kind, QString device);

public slots:
    void mpDisconnect();
    void mpAddToDisplay(bool aMeOnly);
    void mpRemoveFromDisplay();
    void mpSetUserName(QString aUserName);
    void mpSetMaximumFrameRate(uint aMaximumFrameRate);
    void mpSetMaximumCPULoad(uint aMaximumCPULoad);
    void mpSetMaximumResolution(QSize aMaximumResolution);
    void mpSetVideoJPEGQuality(uint aVideoJPEGQuality);
    void mpSetCodecType(EDSCodecType aEncoderType);
    void mpSetCapturingEngineType(EDSCapturingEngineType aCapturingEngineType);
    void mpDoPerformanceTest(QString aFileName);
    // Hands the user's passcode to the adapter; never logged.
    void mpReplyForAuthenticationPasscode(QString aPasscode);
    void mpSetSystemIsLocked(bool aIsLocked);
    // The computer goes to sleep: the share starting or shown (paused or not) is taken back.
    void mpTakeBackForSleep();
    void mpSetCurrentDesktopIsOriginalDesktop(bool aCurrentDesktopIsOriginalDesktop);
    void mpSetFrameRateControlEnabled(bool aEnabled);
    void mpShowMessageOnDisplay(QString aTitle, QString aMessage);
    void mpSetAVSyncTestEnabled(bool aEnabled);
    void mpSetSenderSideScalingEnabled(bool aEnabled);
    void mpSetEncoderSettings(EDSEncoderSettings aEnabled);
    void mpBackupComposition();
    void mpOnDesktopConfigChanged();
    void mpBitrateChangeRequest(float aTarget);
    void mpSendCloseMessageToDongle();
    void mpStartModeration();
    void mpStopModeration();
    void mpRegisterSourcesForThumbnails(unifiedprotocol::RegisterSourcesForThumbnailsParams params);
    void mpUnRegisterSourcesForThumbnails(unifiedprotocol::UnregisterSourcesForThumbnailsParams params);
    void mpAddSourceToModerationDisplay(unifiedprotocol::AddSourceToDisplayParams params);
    void mpRemoveSourceFromModerationDisplay(unifiedprotocol::RemoveSourceFromDisplayParams params);
    void mpDesktopConfigurationChanged();
    void mpPauseSharingRequest(bool enable);
    bool isLayoutAvailable();
    void mpOnBaseUnitConnected();
    void mpOnBaseUnitDisconnected();
    void mpOnAuthenticationSucceeded();
    void mpOnAuthenticationFailed(unifiedprotocol::ErrorCodes errorCode);
    void mpOnProtocolGivingUpOnConnection(int errorCode);
    void mpOnConnectionClientInitializationFailed();
    void mpOnTestConnectionDisconnected();
    void mpStartTestConnection();
    void mpOnProjectorStatusChanged(QString aStatus);
    void mpOnModeratorExist(bool isModeratorExist);
    void mpIsOnDisplay(upserver::StreamType streamType);
    void mpIsNotOnDisplay(upserver::StreamType streamType, Protocol::ErrorCodes errorCode);
    void mpOnContentTakeBackAnswered();
    // The share's picture no longer reaches the room: the session took it back, the room's answer
    // (or the session's end) ends it.
    void mpOnContentPictureLost();
    void mpUpdateState();
    void mpOnDongleButtonPressed(std::chrono::milliseconds nEventTime);
    void mpOnDongleButtonReleased(std::chrono::milliseconds nEventTime);
    void mpOnDongleButtonPressTimeout();

private:
    class MediatorListener;
    class ButtonPeripheralListener;

    void wireButtonListener();
    bool installButtonVariant(std::unique_ptr<client::BaseUnitConnectionMediator> variant);

    void installVariant(std::unique_ptr<client::BaseUnitConnectionMediator> variant);
    void mpSetOnDisplayState(OnDisplayState state);
    // Takes the share back for `cause` (a ShareOff cause of this client's own).
    void removeFromDisplay(int cause);
    // The state went back to not on display from `before`: the report of why.
    void reportShareOff(OnDisplayState before, int cause, int code);
    void onSessionInterruptionChanged(int interruption);
    // The share asked for while the session was being resumed, now that it is back.
    void sendAwaitedShare();
    bool sharing() const { return m_onDisplayState == ONDISPLAY || m_onDisplayState == ADDINGTODISPLAY; }
    // Makes the extension for a share; on refusal the flag goes off and the user is told.
    void extendForShare(bool whileSharing);
    // Undoes this connection's extension (the display layer's restore) and says so.
    void resetExtendedDesktop();
    void setExtendedDesktopShared(bool shared);
    void connectProtocolSignals();

    bool m_systemIsLocked = false;
    bool m_moderationState = false;
    bool m_currentDesktopIsOriginalDesktop = true;
    bool m_autoShow;
    bool m_enableUSBAudio;
    std::shared_ptr<client::BaseUnitConnectionProtocolSettings> m_settings;
    OnDisplayState m_onDisplayState = NOTONDISPLAY;
    bool m_sharingPaused = false; // set while a share goes on; ends with it
    int m_removalCause = client::ShareOff::AskedByPerson; // why this client took the share back
    bool m_roomTookOff = false; // the room's own take-off came for the current share
    QString m_roomReason;
    int m_interruption = 0; // the session's (client::SessionInterruption)
    bool m_shareAwaitsSession = false; // asked while the session was resumed: sent once it is back
    bool m_awaitedShareMeOnly = false;
    TestConnection* m_testConnection = nullptr;
    QString m_testConnectionFileName;
    QString m_gstreamerSource; // kept for the state dump only; nothing writes it
    bool m_dongleButtonPressed = false; // the Button is held down
    qint64 m_lastPressTime = 0;         // on m_timers' clock; starts at construction
    bool m_longPressHandled = false;
    bool m_quickRePress = false;
    std::shared_ptr<client::TimerSource> m_timers;
    std::unique_ptr<client::OneShotTimer> m_pressTimer; // restarted on each timeout while held
    std::shared_ptr<client::DongleListenerQtAdapter> m_buttonListener;
    std::shared_ptr<ButtonPeripheralListener> m_peripheralListener;
    bool m_extendedDesktopEnabled = false;
    bool m_extendedDesktopShared = false;
    bool m_switchingExtendedDesktop = false; // a report of the capture moving is the switch's own
    CapturedScreenReports m_capturedScreenReports; // which reports echo the last switch
    std::unique_ptr<ExtendedDesktopToggle> m_extendedDesktopToggle;
    std::unique_ptr<client::BaseUnitConnectionMediator> m_variant;
    std::shared_ptr<MediatorListener> m_mediatorListener;
};

Q_DECLARE_METATYPE(BaseUnitConnection::OnDisplayState)
Q_DECLARE_METATYPE(BaseUnitConnection::ProtocolType)
Q_DECLARE_METATYPE(std::chrono::milliseconds)
