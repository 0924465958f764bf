/*
 * Holds what a stream needs whatever its node layout: the output node and its connection, the pool
 * and node creation, and the connected and paused flags. The derived class supplies the setup,
 * start and stop steps, which are called here with the mutex held. A connect request leads to
 * onConnected, which starts the pipeline unless the stream is paused; resume covers the case where
 * the connection came first.
 */
#include "upserver/nodes/VideoStreamBase.h"

#include "upserver/nodes/FixedSizeMemoryPoolImp.h"
#include "upserver/nodes/OutputLisenterImp.h"
#include "upserver/nodes/Pipeline.h"
#include "upserver/nodes/VideoEncodeH264Node.h"
#include "upserver/nodes/VideoSourceNode.h"

#include "codecs/EDSTimestampProxy.h"
#include "connection/MyPlatform.h"

#include <lol/lol.h>

#include <climits>

namespace upserver {

VideoStreamBase::VideoStreamBase(const std::string& host, EDSConnectionClient* connectionClient,
                                 EDSTimestampProxy* timestampProxy, NodeFactories factories)
    : factories(std::move(factories)), platform(std::make_unique<MyPlatform>()), host(host),
      outputListener(std::make_shared<OutputLisenterImp>(this)), timestampProxy(timestampProxy),
      connectionClient(connectionClient)
{
    // Made in the body because outputNode is declared before platform and outputListener: in the
    // initializer list it would be built before them.
    outputNode = std::make_shared<VideoOutputNode>(outputListener, platform.get(), connectionClient, host);
}

VideoStreamBase::~VideoStreamBase()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        // The pipeline goes first, then the output node, and only then the listener and the
        // platform, to which the output node was given a raw pointer.
        pipeline.reset();
        outputNode.reset();
    }
    outputListener.reset();
    platform.reset();
    // The remaining nodes and the pool go with the members.
}

// Leaves the pipeline untouched, so the caller must stop it before and link the new nodes after.
// The listener and the frame rate are handed over again because new nodes know neither.
void VideoStreamBase::createPoolAndNodes(int sizeInBytes)
{
    pool = std::make_shared<FixedSizeMemoryPoolImp>(sizeInBytes);
    sourceNode = std::make_shared<VideoSourceNode>(pool, factories);
    sourceNode->setSourceListener(sourceListener);
    encoderNode = std::make_shared<VideoEncodeH264Node>(pool, timestampProxy, factories);
    encoderNode->setFramesPerSecond(fpsLimit.load());
}

void VideoStreamBase::setFramesPerSecond(int fps)
{
    // Values below 1 become 1. The limit is read again under the lock, so when two calls overlap
    // the encoder ends with the value stored last.
    fpsLimit.store(fps < 1 ? 1 : fps);
    std::lock_guard<std::mutex> lock(mutex);
    if (encoderNode)
        encoderNode->setFramesPerSecond(fpsLimit.load());
}

bool VideoStreamBase::needsLargerPool(const UPStreamDescription& description, int* sizeInBytes)
{
    // Widened to 64 bits before multiplying: 30000 x 20000 x 4 is 2,400,000,000, more than an int
    // holds. In that case *sizeInBytes is left as it was, and the caller's 0 tells it of the
    // refusal.
    const int64_t bytes = int64_t(description.width) * description.height * 4;
    if (bytes > INT_MAX) {
        LOL_ERROR << "[upserver::VideoStreamBase::setStreamingDescription] " << description.width << "x"
                  << description.height << " is too large for a frame pool";
        return false;
    }
    *sizeInBytes = int(bytes);
    // With the first chunk size of 8,355,840, a 1920 x 1080 picture (8,294,400 bytes) fits, while
    // 3840 x 2160 (33,177,600 bytes) needs a new pool.
    return pool && pool->getChunkSize() < bytes;
}

void VideoStreamBase::connect(const std::string& d, const std::string& e, const std::string& a)
{
    std::lock_guard<std::mutex> lock(mutex);
    stopPipeline();
    descriptor = d;
    encryptionKey = e;
    authenticationKey = a;
    outputNode->startConnect(descriptor, encryptionKey, authenticationKey);
}

void VideoStreamBase::onConnected()
{
    std::lock_guard<std::mutex> lock(mutex);
    LOL_INFO << "[upserver::VideoStreamBase::onConnected] sessionID:" << descriptor;
    connected = true;
    stopPipeline();
    if (!paused.load())
        startPipeline();
    // Armed anew for each connection, so that onFrameSent reports one frame per connection.
    frameReportArmed = true;
    // The handler runs with the mutex held, so it must not call a method of this stream that locks
    // it, such as pause or isPipelineRunning.
    if (linkEvents)
        linkEvents(0);
}

void VideoStreamBase::onFrameSent()
{
    // The exchange lets just one call through after each arming, without taking the mutex for
    // every frame sent.
    if (frameReportArmed.exchange(false) && linkEvents)
        linkEvents(1);
}

void VideoStreamBase::pause()
{
    std::lock_guard<std::mutex> lock(mutex);
    if (paused.load())
        return;
    stopPipeline();
    paused = true;
}

void VideoStreamBase::resume()
{
    std::lock_guard<std::mutex> lock(mutex);
    if (!paused.load())
        return;
    // Without a connection only the flag changes, and onConnected starts the pipeline later.
    if (connected.load())
        startPipeline();
    paused = false;
}

void VideoStreamBase::setVideoSourceNodeListener(std::shared_ptr<VideoSourceNodeListener> listener)
{
    std::lock_guard<std::mutex> lock(mutex);
    sourceListener = listener;
    if (sourceNode)
        sourceNode->setSourceListener(listener);
}

void VideoStreamBase::setSourceCrop(const QRect& cropRect)
{
    std::lock_guard<std::mutex> lock(mutex);
    // QRect's right and bottom edges lie inside the rectangle, hence the + 1: left 10 and right
    // 109 give a width of 100.
    if (sourceNode)
        sourceNode->setCaptureRect(cropRect.left(), cropRect.top(), cropRect.right() - cropRect.left() + 1,
                                   cropRect.bottom() - cropRect.top() + 1);
}

std::pair<int, int> VideoStreamBase::getPrimaryNativeSize()
{
    std::lock_guard<std::mutex> lock(mutex);
    if (!sourceNode)
        return {0, 0};
    const VideoSourceNode::Size size = sourceNode->getNativeSize();
    return {size.width, size.height};
}

bool VideoStreamBase::isPipelineRunning()
{
    std::lock_guard<std::mutex> lock(mutex);
    return pipeline && pipeline->getState() == Pipeline::Running;
}

std::shared_ptr<FixedSizeMemoryPool> VideoStreamBase::getPool()
{
    std::lock_guard<std::mutex> lock(mutex);
    return pool;
}

std::shared_ptr<VideoEncodeH264Node> VideoStreamBase::getEncoderNode()
{
    std::lock_guard<std::mutex> lock(mutex);
    return encoderNode;
}

} // namespace upserver
