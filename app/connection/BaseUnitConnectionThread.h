#pragma once

#include "connection/BaseUnitConnection.h"
#include "connection/BaseUnitConnectionSettings.h"

#include <QThread>

namespace SSLogger {
class SSUnit;
}

class BaseUnitConnectionThreadWorker;

// The GUI side's handle on one Base Unit connection running in a thread of its own. Every
// command is posted into the connection thread as a queued call by name (two of them wait until
// run); every signal of the connection is re-emitted here, so listeners receive it on the thread
// that owns this object. Created and used on one (the GUI) thread; never deleted directly:
// owners call mpDelete(true), and the object deletes itself once the thread has finished.
class BaseUnitConnectionThread : public QThread {
    Q_OBJECT
public:
    BaseUnitConnectionThread(int connectionMethod, const QString& address, quint16 port,
                             const BaseUnitConnectionSettings& settings);

    void mpDelete(bool aWaitUntilFinished);

    void mpAddToDisplay(bool aMeOnly);
    // Waits until the connection thread has run it.
    void mpRemoveFromDisplay();
    void mpSetUserName(QString aUserName);
    void mpSetMaximumFrameRate(uint aMaximumFrameRate);
    void mpSetMaximumCPULoad(uint aMaximumCPULoad);
    void mpSetMaximumResolution(QSize aMaximumResolution);
    void mpSetVideoJPEGQuality(uint aVideoJPEGQuality);
    void mpSetCodecType(EDSCodecType aEncoderType);
    void mpSetCapturingEngineType(EDSCapturingEngineType aCapturingEngineType);
    void mpSetEncoderSettings(EDSEncoderSettings aSettings);
    void mpSetFrameRateControlEnabled(bool aEnabled);
    void mpSetAVSyncTestEnabled(bool aEnabled);
    void mpSetSenderSideScalingEnabled(bool aEnabled);
    void mpSetSystemIsLocked(bool aIsLocked);
    // Posted without waiting: the connection's answer comes as its display state and share-off report.
    void mpTakeBackForSleep();
    void mpSetCurrentDesktopIsOriginalDesktop(bool aValue);
    void mpDoPerformanceTest(QString aFileName);
    // The passcode crosses as a queued argument only; nothing logs it.
    void mpReplyForAuthenticationPasscode(QString aPasscode);
    void mpShowMessageOnDisplay(QString aTitle, QString aMessage);
    void mpBackupComposition();
    void mpDesktopConfigurationChanged();
    void mpOnDesktopConfigChanged();
    void mpBitrateChangeRequest(float aTarget);
    void mpSendCloseMessageToDongle();
    void mpPauseSharingRequest(bool aEnable);
    void mpStartModeration();
    void mpStopModeration();
    void mpRegisterSourcesForThumbnails(unifiedprotocol::RegisterSourcesForThumbnailsParams params);
    void mpUnRegisterSourcesForThumbnails(unifiedprotocol::UnregisterSourcesForThumbnailsParams params);
    void mpAddSourceToModerationDisplay(unifiedprotocol::AddSourceToDisplayParams params);
    void mpRemoveSourceFromModerationDisplay(unifiedprotocol::RemoveSourceFromDisplayParams params);
    // Waits; false without a connection or when called from the connection thread itself.
    bool isLayoutAvailable();

    // Carried out in the connection thread; the caller waits (bounded by the connection thread's
    // own work, never by the peer).
    int getLedState();
    bool isExtendedDesktopEnabled();
    // Posted to the connection thread without waiting (later calls run after it).
    void setExtendedDesktopEnabled(bool enabled);
    // The established session's services (through the connection and its variant to the protocol
    // adapter), fetched in the connection thread while the caller waits; empty without a
    // connection or a session. What they hand out may be used from any thread.
    std::shared_ptr<upserver::HostRoleControl> getHostRoleControl();
    std::shared_ptr<client::RoomDockSessionManager> getRoomDockSessionManager();
    std::shared_ptr<client::SecondContentControl> getSecondContentControl();
    std::shared_ptr<client::ContentView> getContentViewControl();
    // Adds the connection's dump as the child "mpBaseUnitConnection", filled in the connection
    // thread (the caller waits there unless it is that thread); false without a connection.
    bool dumpState(SSLogger::SSUnit& unit);

signals:
    void sgConnectionInitialized();
    void sgConnected();
    void sgDisconnected(int errorCode);
    void sgConnectionError(QString error);
    void sgAuthenticationAskForPasscode(int pinType, int pinLength);
    void sgAuthenticationSucceeded();
    void sgAuthenticationFailed(unifiedprotocol::ErrorCodes errorCode);
    void sgAuthenticationPasscodeExpired();
    void sgSessionInterruptionChanged(int interruption);
    void sgReadyToShare();
    void sgIsOnDisplay(client::StreamType streamType);
    void sgIsNotOnDisplay(client::StreamType streamType, Protocol::ErrorCodes errorCode);
    void sgDisplayStateChanged(BaseUnitConnection::OnDisplayState aOnDisplayState);
    void sgProtocolTypeChanged(BaseUnitConnection::ProtocolType aProtocolType);
    void sgMeetingRoomNameChanged(QString aMeetingRoomName);
    void sgUserMessage(QString aMessage, QString aID, int aDuration);
    void sgConnectionIDAvailable(QString aConnectionID);
    void sgNativeResolutionChanged(QSize aNativeResolution);
    void sgCapturedScreenLost(EDSExtendedDesktopMode aNewCaptureTarget);
    void sgBaseUnitVersionNumberChanged(QString aVersionNumber);
    void sgBaseUnitProductNameChanged(QString aProductName);
    void sgVersionOfButtonFirmwareOnBaseUnitChanged(QString aVersionNumber);
    void sgBaseUnitNumberOfStreamsChanged(int NumberOfStreams);
    void sgBaseUnitSerialNumberChanged(QString aBaseUnitSerialNumber);
    void sgBaseUnitIPAddressesChanged(QString aWiredIPAddress, QString aAccessPointIPAddress,
                                      QString aClientModeIPAddress);
    void sgSonicHandoffSupportChanged(bool sonicHandoffSupported);
    void sgVersionOfHardwareChanged(QString hardwareVersion);
    void sgVersionOfClientSoftwareOnBaseUnitChanged(QString aVersionNumber);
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
    void sgFileAvailable(QSharedPointer<BaseUnitFileInfo> fileInfo);
    void sgShowNextSlide();
    void sgShowPreviousSlide();
    void sgContentSourceEventNotify(QString event);
    void sgScreenRecordingPermissionDenied();
    void sgPausedShareResumedByRequest();
    void sgShareOff(client::ShareOff off);
    void sgShareTakenBack(int cause);
    void sgExtendedDesktopRefused(bool whileSharing);
    void sgExtendedDesktopSharedChanged(bool shared);
    void sgRoomDockStatusUpdate(bool roomDockInUse);
    void numberOfDisplaysChanged(uint count);
    void displayInfoReceived(QString displayID, uint width, uint height);
    void peripheralInfoUpdated(unifiedprotocol::roomdock::PeripheralInfo info);
    void roomDockStatusUpdated(unifiedprotocol::roomdock::RoomDockStatus status);
    // The Button's events.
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
    void conferenceDeviceCreated(QString kind, QString device);
    void conferenceDeviceRemoved(QString kind, QString device);
    void conferenceStreamStart(QString kind, QString device);
    void conferenceStreamStop(QString kind, QString device);

public slots:
    void mpOnConnectionInitialized(BaseUnitConnection* apConnection);
    // The JSON description of the content to share, posted to the session.
    void setContentSourceRequest(QString sourceInfo);

private:
    ~BaseUnitConnectionThread() override;

    template <typename... Args>
    void relay(void (BaseUnitConnection::*source)(Args...), void (BaseUnitConnectionThread::*target)(Args...));
    // Posts the named slot with its arguments (by the type names given) when there is a connection.
    void post(const char* slot, QGenericArgument a0 = QGenericArgument(), QGenericArgument a1 = QGenericArgument());
    bool callingFromConnectionThread() const;
    // Runs query on the connection in the connection thread (directly when already there).
    template <typename Result>
    Result askConnection(Result (BaseUnitConnection::*query)() const);

    BaseUnitConnection* m_connection = nullptr; // the worker's; read and written on the owner's thread
    BaseUnitConnectionThreadWorker* m_worker = nullptr;
};
