/*
 * Builds the three-node chain for a single content source and decides when it must be stopped,
 * rebuilt and restarted. A change of content or description takes the mutex, stops the chain,
 * applies the change and starts it again if the stream is connected and not paused. The setup,
 * start and stop overrides take no lock themselves: their callers already hold the mutex, which is
 * not recursive.
 */
#include "upserver/nodes/VideoStream.h"

#include "upserver/nodes/FixedSizeMemoryPool.h"
#include "upserver/nodes/PipelineImp.h"
#include "upserver/nodes/VideoEncodeH264Node.h"
#include "upserver/nodes/VideoSourceNode.h"

#include <lol/lol.h>

namespace upserver {

VideoStream::VideoStream(const std::string& host, EDSConnectionClient* connectionClient,
                         EDSTimestampProxy* timestampProxy, NodeFactories factories)
    : VideoStreamBase(host, connectionClient, timestampProxy, std::move(factories))
{
    // The setup methods are pure virtual in the base, so the first pool, nodes and links are made
    // here and not in the base constructor.
    std::lock_guard<std::mutex> lock(mutex);
    setupMemoryPool(kInitialPoolChunkSize);
    setupPipeline();
}

VideoStream::~VideoStream()
{
    // Stopping belongs here, since the base destructor can no longer reach this class's
    // stopPipeline.
    std::lock_guard<std::mutex> lock(mutex);
    stopPipeline();
}

void VideoStream::setupMemoryPool(int sizeInBytes)
{
    LOL_DEBUG << "[upserver::VideoStream::setupMemoryPool] size in byte:" << sizeInBytes;
    createPoolAndNodes(sizeInBytes);
}

// Has to follow each createPoolAndNodes, because the links hold the nodes they were given and
// would otherwise go on naming the replaced ones.
void VideoStream::setupPipeline()
{
    pipeline = std::make_unique<PipelineImp>(std::vector<PipelineImp::Link>{
        {sourceNode, encoderNode},
        {encoderNode, outputNode},
    });
}

void VideoStream::startPipeline()
{
    LOL_DEBUG << "[upserver::VideoStream::startPipeline] restart encoder sessionID:" << descriptor;
    encoderNode->restartEncoder();
    // The encoder is restarted before the source can deliver, so the first picture becomes a key
    // frame. If the source does not start, the pipeline stays stopped.
    if (!sourceNode->start()) {
        LOL_ERROR << "[upserver::VideoStream::startPipeline] source start failed sessionID:" << descriptor;
        return;
    }
    LOL_DEBUG << "[upserver::VideoStream::startPipeline] source started sessionID:" << descriptor;
    pipeline->start();
    LOL_DEBUG << "[upserver::VideoStream::startPipeline] pipeline started sessionID:" << descriptor;
}

void VideoStream::stopPipeline()
{
    if (sourceNode)
        sourceNode->stop();
    if (pipeline)
        pipeline->stop();
}

void VideoStream::setSharingContent(int type, qint64 sourceId)
{
    LOL_DEBUG << "[upserver::VideoStream::setSharingContent] type:" << type << " sourceID:" << sourceId;
    std::lock_guard<std::mutex> lock(mutex);
    // The pair starts as (4, 0), so choosing nothing on a new stream returns here, and choosing
    // the current source again does not interrupt it.
    if (content == std::make_pair(type, sourceId))
        return;
    content = {type, sourceId};
    stopPipeline();
    sourceNode->setContentSource(type, sourceId);
    if (!paused.load() && connected.load())
        startPipeline();
}

void VideoStream::setStreamingDescription(const UPStreamDescription& description)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (description.width <= 0 || description.height <= 0 || description == streamingDescription)
        return;
    int bytes = 0;
    const bool larger = needsLargerPool(description, &bytes);
    // Zero bytes means the size was refused. Returning before anything is stored or stopped lets
    // the stream go on with its earlier description.
    if (bytes <= 0)
        return;
    streamingDescription = description;
    stopPipeline();
    if (larger) {
        // A new pool and new nodes on it; the output node stays. The pool never shrinks.
        setupMemoryPool(bytes);
        setupPipeline();
        // The new source node has no engine yet, so it gets the current content again before the
        // description below.
        sourceNode->setContentSource(content.first, content.second);
    }
    sourceNode->setStreamDescription(description);
    if (!paused.load() && connected.load())
        startPipeline();
}

} // namespace upserver
