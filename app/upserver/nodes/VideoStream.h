#pragma once

#include "upserver/nodes/VideoStreamBase.h"

namespace upserver {

// One content source: source -> H.264 encode -> output.
class VideoStream : public VideoStreamBase {
public:
    VideoStream(const std::string& host, EDSConnectionClient* connectionClient, EDSTimestampProxy* timestampProxy,
                NodeFactories factories = {});
    ~VideoStream() override;

    void setStreamingDescription(const UPStreamDescription& description) override;
    // (1, id) a screen, (2, id) a window; (4, 0) nothing.
    void setSharingContent(int type, qint64 sourceId) override;

protected:
    void setupMemoryPool(int sizeInBytes) override;
    void setupPipeline() override;
    void startPipeline() override;
    void stopPipeline() override;

private:
    std::pair<int, qint64> content{4, 0};
    UPStreamDescription streamingDescription{-1, -1, 0, 0};
};

} // namespace upserver
