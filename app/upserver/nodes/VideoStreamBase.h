#pragma once

#include "upserver/nodes/NodeFactories.h"
#include "upserver/nodes/VideoOutputNode.h"
#include "upserver/streaming/UPStreamDescription.h"

#include <QRect>
#include <QtGlobal>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

class EDSConnectionClient;
class EDSTimestampProxy;
class MyPlatform;

namespace upserver {

class FixedSizeMemoryPool;
class OutputLisenterImp;
class Pipeline;
class VideoEncodeH264Node;
class VideoSourceNode;
class VideoSourceNodeListener;

// One H.264 stream to one stream descriptor of the Base Unit over the node pipeline: owns the nodes
// and their pool, links them, connects the output node and starts, stops, pauses and resumes the
// pipeline as its owner (a stream strategy) says. A stream starts unconnected and paused; the
// pipeline runs only while it is connected and not paused, and every change of content, size or
// layout stops it first, so it always restarts with a key frame.
// Threads: the owner calls from its thread, which made the stream and whose event loop runs the
// output node (and so onConnected); `mutex` serialises every state change.
class VideoStreamBase : public VideoOutputNode::OutputListener {
public:
    // The first chunk size: one 1920 x 1088 picture at 4 bytes per pixel.
    static constexpr int kInitialPoolChunkSize = 8355840;

    // `host`: the Base Unit's address without port. Connection client and clock are not owned.
    VideoStreamBase(const std::string& host, EDSConnectionClient* connectionClient, EDSTimestampProxy* timestampProxy,
                    NodeFactories factories);
    ~VideoStreamBase() override;
    VideoStreamBase(const VideoStreamBase&) = delete;
    VideoStreamBase& operator=(const VideoStreamBase&) = delete;

    void onConnected() override;
    void onFrameSent() override;
    // The data connection's reports as UPOutputElement::LinkEvent values (0 the link is up, 1 the
    // first frame after it went out), on the output node's thread. Set before `connect`.
    void setLinkEventHandler(std::function<void(int)> handler) { linkEvents = std::move(handler); }
    virtual void setStreamingDescription(const UPStreamDescription& description) = 0;
    virtual void setSharingContent(int type, qint64 sourceId) = 0;

    // Connects the output node (only the first call in its life; its keys stay in force).
    void connect(const std::string& descriptor, const std::string& encryptionKey, const std::string& authenticationKey);
    void pause();
    void resume();
    // The owner keeps the listener alive; the stream hands it on to every source node it makes.
    void setVideoSourceNodeListener(std::shared_ptr<VideoSourceNodeListener> listener);
    // Inclusive rectangle; reaches the running capture (a restart clears it).
    void setSourceCrop(const QRect& cropRect);
    // The stream's frame-rate limit (the session's, capped by the Base Unit's); kept across node
    // replacements.
    void setFramesPerSecond(int fps);
    int framesPerSecond() const { return fpsLimit.load(); }
    std::pair<int, int> getPrimaryNativeSize();

    bool isConnected() const { return connected.load(); }
    bool isPaused() const { return paused.load(); }
    bool isPipelineRunning();
    std::shared_ptr<FixedSizeMemoryPool> getPool();
    std::shared_ptr<VideoOutputNode> getOutputNode() const { return outputNode; }
    std::shared_ptr<VideoEncodeH264Node> getEncoderNode();

protected:
    virtual void setupMemoryPool(int sizeInBytes) = 0;
    virtual void setupPipeline() = 0;
    virtual void startPipeline() = 0;
    virtual void stopPipeline() = 0;

    // Under `mutex`: a new pool of sizeInBytes chunks and the source and encode nodes on it.
    void createPoolAndNodes(int sizeInBytes);
    // Whether a description needs a larger pool than the current one (logged when it cannot have one).
    bool needsLargerPool(const UPStreamDescription& description, int* sizeInBytes);
    bool contentEnabled(const std::pair<int, qint64>& content) const
    {
        return content.first != 4 && content.second != 0;
    }

    NodeFactories factories;
    std::shared_ptr<FixedSizeMemoryPool> pool;
    std::shared_ptr<VideoSourceNode> sourceNode;
    std::shared_ptr<VideoEncodeH264Node> encoderNode;
    std::atomic<int> fpsLimit{30};
    std::shared_ptr<VideoOutputNode> outputNode;
    std::unique_ptr<Pipeline> pipeline;
    std::mutex mutex;
    std::unique_ptr<MyPlatform> platform;
    std::string descriptor;
    std::string encryptionKey;
    std::string authenticationKey;
    std::string host;
    std::shared_ptr<OutputLisenterImp> outputListener;
    std::atomic<bool> connected{false};
    std::function<void(int)> linkEvents;
    std::atomic<bool> frameReportArmed{false};
    std::atomic<bool> paused{true};
    EDSTimestampProxy* timestampProxy;
    EDSConnectionClient* connectionClient;
    // Given again to the source node that a larger pool brings.
    std::weak_ptr<VideoSourceNodeListener> sourceListener;
};

} // namespace upserver
