#pragma once

#include "connection/Protocol.h" // the meta-types of the signals below

#include <QByteArray>
#include <QObject>

#include <unifiedprotocol/ModerationTypes.h>

#include <vector>

namespace upserver {

// The moderation handler as the simple stream strategy uses it: moderation requests down, the
// Base Unit's replies and notifications up. The session's moderation handler implements it.
class StreamModeration : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void startModeration() = 0;
    virtual void stopModeration() = 0;
    virtual void registerSourcesForThumbnails(const unifiedprotocol::RegisterSourcesForThumbnailsParams& params) = 0;
    virtual void unRegisterSourcesForThumbnails(const unifiedprotocol::UnregisterSourcesForThumbnailsParams& params) = 0;
    virtual void addSourceToDisplay(const unifiedprotocol::AddSourceToDisplayParams& params) = 0;
    virtual void removeSourceFromDisplay(const unifiedprotocol::RemoveSourceFromDisplayParams& params) = 0;

signals:
    void sgStartModerationAccepted();
    void sgStartModerationDeclined(int reason);
    void sgStopModerationReply();
    void sgSourceNotificationsEvent(std::vector<unifiedprotocol::SourcesNotificationParams> params);
    void sgDisplayNotificationEvent(unifiedprotocol::DisplayNotificationsParams params);
    void sgModerationSourceThumbnail(unifiedprotocol::ModerationSendThumbnailParams params, QByteArray bytes);
    void sgModerationWallpaperNotification(unifiedprotocol::WallpaperNotificationParams params, QByteArray bytes);
    void sgIsModeratorExist(bool exists);
};

} // namespace upserver
