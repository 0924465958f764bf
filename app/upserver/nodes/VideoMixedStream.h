#pragma once

#include "upserver/nodes/VideoMixerNode.h"
#include "upserver/nodes/VideoStreamBase.h"

namespace upserver {

struct ContentLayout;

// A primary and a second content combined by the mixer node: primary -> mixer input 1, second ->
// mixer input 2, mixer -> H.264 encode -> output. An input is enabled while its content names a
// source; with both enabled each source delivers pictures of its rectangle's size, with one the
// stream's size. A larger pool rebuilds the nodes with the contents, listeners, enabled inputs and
// layouts they had.
class VideoMixedStream : public VideoStreamBase {
public:
    VideoMixedStream(const std::string& host, EDSConnectionClient* connectionClient,
                     EDSTimestampProxy* timestampProxy, NodeFactories factories = {});
    ~VideoMixedStream() override;

    void setStreamingDescription(const UPStreamDescription& description) override;
    void setSharingContent(int type, qint64 sourceId) override;
    void setSecondSharingContent(int type, qint64 sourceId);
    void setSecondVideoSourceNodeListener(std::shared_ptr<VideoSourceNodeListener> listener);
    void setSecondSourceCrop(const QRect& cropRect);
    std::pair<int, int> getSecondNativeSize();
    // A layout with a fraction outside [0, 1] is refused (nothing changes).
    void setLayouts(const ContentLayout& first, const ContentLayout& second);

    std::shared_ptr<VideoMixerNode> getMixerNode();

protected:
    void setupMemoryPool(int sizeInBytes) override;
    void setupPipeline() override;
    void startPipeline() override;
    void stopPipeline() override;

private:
    void setContent(bool second, int type, qint64 sourceId);
    void updateSourceResolutions();

    std::pair<int, qint64> primaryContent{4, 0};
    std::pair<int, qint64> secondContent{4, 0};
    std::shared_ptr<VideoSourceNode> secondSourceNode;
    UPStreamDescription streamingDescription{-1, -1, 0, 0};
    std::shared_ptr<VideoMixerNode> mixerNode;
    std::weak_ptr<VideoSourceNodeListener> secondSourceListener;
    bool layoutsSet = false;
    VideoMixerNode::Layout layout1;
    VideoMixerNode::Layout layout2;
};

} // namespace upserver
