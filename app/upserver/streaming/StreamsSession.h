#pragma once

#include "connection/Protocol.h" // the meta-types of the signals below

#include <QObject>
#include <QString>

#include <vector>

class EDSConnectionClient;
class EDSTimestampProxy;

namespace upserver {

// What a stream strategy needs of its session: the Base Unit address and connection factory, the
// media clock, and the session's signals that the strategies emit on it. The session implements it
// (UPSessionMedia) and forwards the signals upward. Lives in the session's thread.
class StreamsSession : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual const QString& getAddress() const = 0;                // "host:port"
    virtual EDSConnectionClient* getConnectionClient() const = 0; // not owned by callers
    virtual EDSTimestampProxy* getTimestampProxy() const = 0;
    virtual bool isButtonConnection() const = 0;
    virtual bool isConnected() const = 0;

public slots:
    // A capture source's event (compact JSON with "type" and "param").
    virtual void onContentSourceEventNotifed(QString event) = 0;
    // The content stream's data connection (UPOutputElement::LinkEvent).
    virtual void onDataLinkEvent(int event) = 0;

signals:
    void sgIsOnDisplay(upserver::StreamType streamType);
    void sgIsNotOnDisplay(upserver::StreamType streamType, unifiedprotocol::ErrorCodes errorCode);
    void sgStartModerationAccepted();
    void sgStartModerationDeclined(int reason);
    void sgStopModerationReply();
    void sgSourceNotificationsEvent(std::vector<unifiedprotocol::SourcesNotificationParams> params);
    void sgDisplayNotificationEvent(unifiedprotocol::DisplayNotificationsParams params);
    void sgNewThumbnailReceived(unifiedprotocol::ModerationSendThumbnailParams params, int byteCount, QByteArray bytes);
    void sgModerationWallpaperNotification(unifiedprotocol::WallpaperNotificationParams params, int byteCount,
                                           QByteArray bytes);
    void sgIsModeratorExist(bool exists);
};

} // namespace upserver
