#include "connection/ConnectionMetaTypes.h"

#include "connection/BaseUnitConnection.h"
#include "connection/BaseUnitConnectionSettings.h"
#include "connection/EDSTypes.h"
#include "connection/Protocol.h"
#include "connection/ShareOff.h"
#include "connection/StreamTypes.h"
#include "upserver/BaseUnitFileInfo.h"

#include <QMetaType>
#include <QRect>
#include <QSize>

#include <mutex>

void registerConnectionMetaTypes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // The moderation records the thread's queued calls carry, first and in this order.
        qRegisterMetaType<unifiedprotocol::RegisterSourcesForThumbnailsParams>(
            "unifiedprotocol::RegisterSourcesForThumbnailsParams");
        qRegisterMetaType<unifiedprotocol::UnregisterSourcesForThumbnailsParams>(
            "unifiedprotocol::UnregisterSourcesForThumbnailsParams");
        qRegisterMetaType<unifiedprotocol::AddSourceToDisplayParams>("unifiedprotocol::AddSourceToDisplayParams");
        qRegisterMetaType<unifiedprotocol::RemoveSourceFromDisplayParams>(
            "unifiedprotocol::RemoveSourceFromDisplayParams");
        qRegisterMetaType<std::chrono::milliseconds>("std::chrono::milliseconds");
        qRegisterMetaType<client::StreamType>("client::StreamType");
        qRegisterMetaType<upserver::StreamType>("upserver::StreamType");
        qRegisterMetaType<Protocol::ErrorCodes>("Protocol::ErrorCodes");
        qRegisterMetaType<unifiedprotocol::ErrorCodes>("unifiedprotocol::ErrorCodes");
        qRegisterMetaType<EDSCodecType>("EDSCodecType");
        qRegisterMetaType<EDSCapturingEngineType>("EDSCapturingEngineType");
        qRegisterMetaType<EDSEncoderSettings>("EDSEncoderSettings");
        qRegisterMetaType<EDSExtendedDesktopMode>("EDSExtendedDesktopMode");
        qRegisterMetaType<BaseUnitConnection::OnDisplayState>("BaseUnitConnection::OnDisplayState");
        qRegisterMetaType<BaseUnitConnection::ProtocolType>("BaseUnitConnection::ProtocolType");
        qRegisterMetaType<BaseUnitConnection*>("BaseUnitConnection*");
        qRegisterMetaType<BaseUnitConnectionSettings>("BaseUnitConnectionSettings");
        qRegisterMetaType<client::ShareOff>("client::ShareOff");
        // The moderation and room-dock events the relays carry.
        qRegisterMetaType<unifiedprotocol::DisplayNotificationsParams>("unifiedprotocol::DisplayNotificationsParams");
        qRegisterMetaType<std::vector<unifiedprotocol::SourcesNotificationParams>>(
            "std::vector<unifiedprotocol::SourcesNotificationParams>");
        qRegisterMetaType<unifiedprotocol::ModerationSendThumbnailParams>(
            "unifiedprotocol::ModerationSendThumbnailParams");
        qRegisterMetaType<unifiedprotocol::WallpaperNotificationParams>("unifiedprotocol::WallpaperNotificationParams");
        qRegisterMetaType<unifiedprotocol::roomdock::PeripheralInfo>("unifiedprotocol::roomdock::PeripheralInfo");
        qRegisterMetaType<unifiedprotocol::roomdock::RoomDockStatus>("unifiedprotocol::roomdock::RoomDockStatus");
        // The file offer; Qt registers its conversion to QObject* with it.
        qRegisterMetaType<QSharedPointer<BaseUnitFileInfo>>("QSharedPointer<BaseUnitFileInfo>");
    });
}

