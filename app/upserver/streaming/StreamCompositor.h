#pragma once

#include "connection/StreamTypes.h"
#include "upserver/streaming/UPStreamDescription.h"

#include <QObject>
#include <QSize>

#include <cstdint>
#include <vector>

namespace upserver {

// The compositor handler as the stream strategies use it: share and unshare a stream's source,
// negotiate its description, send sender thumbnails, and the Base Unit's thumbnail requests.
// The session's compositor handler implements it.
class StreamCompositor : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void addToDisplay(upserver::StreamType type, bool only) = 0;
    virtual void startNegotiation(upserver::StreamType type) = 0;
    virtual void removeFromDisplay(upserver::StreamType type) = 0;
    // A take-back of the stream waits for the Base Unit's answer (or for the session, to be sent).
    virtual bool takeBackPending(upserver::StreamType) const { return false; }
    virtual void setStreamDescription(upserver::StreamType type, const UPStreamDescription& description) = 0;
    // thumbnailType 0 and 1: JPEG, 2: PNG.
    virtual void sendThumbnail(int width, int height, int thumbnailType, const std::vector<uint8_t>& bytes) = 0;
    // The receiver displays' sizes in the Base Unit's order (empty while unknown).
    virtual std::vector<QSize> getDisplays() const { return {}; }
    // A strategy's own choice of the target resolution, told to the session as the compositor's.
    virtual void requestTargetResolution(const QSize&) {}

signals:
    void sgStartThumbnails(uint width, uint height, uint timeInterval, uint mimeType);
    void sgStopThumbnails();
};

} // namespace upserver
