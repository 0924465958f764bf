#pragma once

#include "connection/EDSTypes.h"
#include "connection/StreamTypes.h"
#include "sslogger/SSLoggable.h"
#include "upserver/BaseUnitFileInfo.h"

#include <QByteArray>
#include <QObject>
#include <QSharedPointer>
#include <QSize>
#include <QString>

#include <unifiedprotocol/ErrorCodes.h>
#include <unifiedprotocol/ModerationTypes.h>
#include <unifiedprotocol/RoomDockTypes.h>

#include <memory>
#include <vector>

namespace upserver {
class HostRoleControl;
}
namespace client {
class ContentView;
class RoomDockSessionManager;
class SecondContentControl;
} // namespace client

// The application-side protocol adapter as the Base Unit connection sees it: commands for the
// Base Unit and the capture, and its events as Qt signals. Adapters live in the connection thread
// (kind 3 on a thread of its own) and are owned through a shared pointer by their variant.
// The file offer (sgFileAvailable) joins once the session's file record exists. An adapter may describe itself through SSLoggable::dumpState; its variant's
// dump carries it as the child "_protocol".
class TimestampProvider;

class Protocol : public QObject, public SSLogger::SSLoggable {
    Q_OBJECT
public:
    // Refusals carried by sgIsNotOnDisplay.
    enum ErrorCodes : int {
        NoError = 0,
        Refused = 1000,
        LayoutOptionNotSupported = 3001,
        ScreenIsFull = 3002,
        SharingNotAllowed = 3003,
        UpdateInProgress = 3004,
        NoScreenAttached = 3005,
        WiredFallbackInUse = 3006,
        OtherRefusal = 10000,
        // The share could not be carried: no data connection to the Base Unit, or no usable keys.
        MediaConnectionFailed = 10001
    };
    Q_ENUM(ErrorCodes)

    using QObject::QObject;

    // 1 classic, 2 UnifiedProtocol, 3 the older mirroring protocol.
    virtual int protocolType() = 0;
    virtual void mpShowMessageOnDisplay(QString title, QString message) = 0;
    virtual void mpAddToDisplay(bool meOnly) = 0;
    virtual void mpRemoveFromDisplay() = 0;
    // A repeated start or stop counts as no change.
    virtual void startScreenCapturing(float maximumFrameRate, bool buttonAudio) = 0;
    virtual void stopScreenCapturing() = 0;
    virtual void startAudio() = 0;
    virtual void stopAudio() = 0;
    virtual void mpSetTimestampProvider(TimestampProvider* provider) = 0;
    virtual bool mpIsConnected() = 0;
    virtual void mpPauseSharingRequest(bool pause) = 0;
    virtual void mpSetDongleProperties(QString macAddress, QString serialNumber, QString firmwareVersion) = 0;
    virtual void mpSetUserName(QString name) = 0;
    virtual void mpSetMaximumFrameRate(unsigned rate) = 0;
    virtual void mpSetMaximumCPULoad(unsigned percent) = 0;
    virtual void mpSetVideoJPEGQuality(unsigned quality) = 0;
    virtual void mpSetMaximumResolution(QSize resolution) = 0;
    virtual void mpSetFrameRateControlEnabled(bool enabled) = 0;
    virtual void mpSetAVSyncTestEnabled(bool enabled) = 0;
    virtual void mpSetCodecType(EDSCodecType codec) = 0;
    virtual void mpSetCapturingEngineType(EDSCapturingEngineType engine) = 0;
    virtual void mpSetSenderSideScalingEnabled(bool enabled) = 0;
    virtual void mpSetEncodingStatisticsLog(EDSEncoderSettings settings) = 0;
    virtual void mpBackupComposition() = 0;
    virtual void mpOnDesktopConfigChanged() = 0;
    virtual void mpBitrateChangeRequest(float target) = 0;
    virtual void mpStartModeration() = 0;
    virtual void mpStopModeration() = 0;
    // The moderation records are taken by value; adapters that ignore them only let them go.
    virtual void mpRegisterSourcesForThumbnails(unifiedprotocol::RegisterSourcesForThumbnailsParams params) = 0;
    virtual void mpUnRegisterSourcesForThumbnails(unifiedprotocol::UnregisterSourcesForThumbnailsParams params) = 0;
    virtual void mpAddSourceToModerationDisplay(unifiedprotocol::AddSourceToDisplayParams params) = 0;
    virtual void mpDesktopConfigurationChanged() = 0;
    virtual void mpRemoveSourceFromModerationDisplay(unifiedprotocol::RemoveSourceFromDisplayParams params) = 0;
    // True in every implementation; a liveness probe nothing relies on.
    virtual bool mpIsOperational() = 0;
    // The user's answer to sgAuthenticationAskForPasscode; adapters without passcode
    // authentication ignore it. Implementations never log the passcode.
    virtual void replyForAuthenticationPasscode(QString passcode) { Q_UNUSED(passcode) }

    // The established session's services; adapters without a sharing session have none. Asked in
    // the connection thread; what they hand out may be used from any thread and may outlive the
    // adapter (it then does nothing).
    virtual std::shared_ptr<upserver::HostRoleControl> getHostRoleControl() const { return {}; }
    virtual std::shared_ptr<client::RoomDockSessionManager> getRoomDockSessionManager() const { return {}; }
    virtual std::shared_ptr<client::SecondContentControl> getSecondContentControl() const { return {}; }
    virtual std::shared_ptr<client::ContentView> getContentViewControl() const { return {}; }
    // The JSON description of the content to share ({"sourceType": ..., "sourceID": ...}).
    virtual void setContentSourceRequest(QString sourceInfo) { Q_UNUSED(sourceInfo) }
    // The code the session ended with (sgGivingUpOnConnection's), set before sgBaseUnitDisconnected:
    // what ended a share with it; 0 while the session lasts, or for an end without a code.
    int sessionEndCode() const { return m_sessionEndCode; }

public slots:
    virtual void mpConnect() = 0;
    virtual void mpDisconnect() = 0;

protected:
    int m_sessionEndCode = 0;

signals:
    void sgBaseUnitConnected();
    void sgBaseUnitDisconnected();
    void sgGivingUpOnConnection(int errorCode);
    void sgConnectionError(QString error);
    void sgAuthenticationAskForPasscode(int pinType, int pinLength);
    void sgAuthenticationSucceeded();
    void sgAuthenticationFailed(unifiedprotocol::ErrorCodes errorCode);
    void sgAuthenticationPasscodeExpired();
    // What interrupts the established session changed (a client::SessionInterruption); adapters
    // that do not resume a session never emit it.
    void sgSessionInterruptionChanged(int interruption);
    // The room took the content off its display on its own, with its reason (may be empty); the
    // content's not-on-display report follows.
    void sgContentTakenOffByRoom(QString reason);
    // The room answered the content's take-back while a share asked for since goes on: the take-back
    // is over (no not-on-display report follows for it).
    void sgContentTakeBackAnswered();
    // The picture of the content on display no longer reaches the room: the session took the share
    // back; the room's answer (sgIsNotOnDisplay) or the session's end ends it.
    void sgContentPictureLost();
    void sgReadyToShare();
    void sgUpdateState();
    void sgIsOnDisplay(upserver::StreamType streamType);
    void sgIsNotOnDisplay(upserver::StreamType streamType, Protocol::ErrorCodes errorCode);
    void sgConnectionIDChanged(QString aConnectionID);
    void sgUserMessage(QString aMessage, QString aID, int aDuration);
    void sgMeetingRoomNameChanged(QString name);
    void sgNativeResolutionChanged(QSize resolution);
    void sgCapturedScreenLost(EDSExtendedDesktopMode mode);
    void sgBaseUnitVersionNumberChanged(QString version);
    void sgBaseUnitProductNameChanged(QString name);
    void sgVersionOfButtonFirmwareOnBaseUnitChanged(QString version);
    void sgVersionOfClientSoftwareOnBaseUnitChanged(QString version);
    void sgBaseUnitNumberOfStreamsChanged(int streams);
    void sgBaseUnitSerialNumberChanged(QString serial);
    void sgBaseUnitIPAddressesChanged(QString wired, QString accessPoint, QString clientMode);
    void sgSonicHandoffSupportChanged(bool supported);
    void sgVersionOfHardwareChanged(QString version);
    void sgProjectorStatusChanged(QString aStatus);
    void sgStartModerationAccepted();
    void sgStartModerationDeclined(int reason);
    void sgStopModerationReply();
    void sgDisplayNotificationEvent(unifiedprotocol::DisplayNotificationsParams params);
    void sgSourceNotificationsEvent(std::vector<unifiedprotocol::SourcesNotificationParams> sources);
    void sgNewThumbnailReceived(unifiedprotocol::ModerationSendThumbnailParams params, int value, QByteArray data);
    void sgModerationWallpaperNotification(unifiedprotocol::WallpaperNotificationParams params, int value,
                                           QByteArray data);
    void sgModerationModuleNegotiated();
    void sgIsModeratorExist(bool exists);
    void sgFileAvailable(QSharedPointer<BaseUnitFileInfo> fileInfo);
    void sgShowNextSlide();
    void sgShowPreviousSlide();
    void sgContentSourceEventNotify(QString event);
    void sgRoomDockStatusUpdate(bool inUse);
    void numberOfDisplaysChanged(uint count);
    void displayInfoReceived(QString displayID, uint width, uint height);
    void peripheralInfoUpdated(unifiedprotocol::roomdock::PeripheralInfo info);
    void roomDockStatusUpdated(unifiedprotocol::roomdock::RoomDockStatus status);
    void sgTargetResolutionChanged(QSize resolution);
};

Q_DECLARE_METATYPE(Protocol::ErrorCodes)
Q_DECLARE_METATYPE(unifiedprotocol::ErrorCodes)
Q_DECLARE_METATYPE(unifiedprotocol::RegisterSourcesForThumbnailsParams)
Q_DECLARE_METATYPE(unifiedprotocol::UnregisterSourcesForThumbnailsParams)
Q_DECLARE_METATYPE(unifiedprotocol::AddSourceToDisplayParams)
Q_DECLARE_METATYPE(unifiedprotocol::RemoveSourceFromDisplayParams)
Q_DECLARE_METATYPE(unifiedprotocol::DisplayNotificationsParams)
Q_DECLARE_METATYPE(std::vector<unifiedprotocol::SourcesNotificationParams>)
Q_DECLARE_METATYPE(unifiedprotocol::ModerationSendThumbnailParams)
Q_DECLARE_METATYPE(unifiedprotocol::WallpaperNotificationParams)
Q_DECLARE_METATYPE(unifiedprotocol::roomdock::PeripheralInfo)
Q_DECLARE_METATYPE(unifiedprotocol::roomdock::RoomDockStatus)
