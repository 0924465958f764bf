/*
 * Runs two sources through a mixer into one encoder and output, and reconfigures that chain when a
 * content, a layout or the stream size changes. Those changes share one pattern under `mutex`:
 * stop the pipeline, give the sources picture sizes to match, then start again only if the stream
 * is connected and not paused. Contents, layouts and the second listener are also kept in members,
 * because a larger pool replaces the nodes and the new ones are filled from there.
 */
#include "upserver/nodes/VideoMixedStream.h"

#include "upserver/nodes/FixedSizeMemoryPool.h"
#include "upserver/nodes/PipelineImp.h"
#include "upserver/nodes/VideoEncodeH264Node.h"
#include "upserver/nodes/VideoMixerNodeInput.h"
#include "upserver/nodes/VideoSourceNode.h"
#include "upserver/streaming/ContentLayout.h"

#include <lol/lol.h>

namespace upserver {

namespace {

VideoMixerNode::Layout toMixerLayout(const ContentLayout& l)
{
    return {l.zOrder, l.x, l.y, l.width, l.height};
}

} // namespace

// The pool comes first because the pipeline links the nodes made with it.
VideoMixedStream::VideoMixedStream(const std::string& host, EDSConnectionClient* connectionClient,
                                   EDSTimestampProxy* timestampProxy, NodeFactories factories)
    : VideoStreamBase(host, connectionClient, timestampProxy, std::move(factories))
{
    std::lock_guard<std::mutex> lock(mutex);
    setupMemoryPool(kInitialPoolChunkSize);
    setupPipeline();
}

// Stopped here because a base destructor would no longer reach this class's stopPipeline.
VideoMixedStream::~VideoMixedStream()
{
    std::lock_guard<std::mutex> lock(mutex);
    stopPipeline();
}

// Replaces the mixer and the second source, so setupPipeline must follow to link the new nodes.
// Until setLayouts has succeeded once, the mixer keeps its own default layouts.
void VideoMixedStream::setupMemoryPool(int sizeInBytes)
{
    LOL_DEBUG << "[upserver::VideoMixedStream::setupMemoryPool] size in byte:" << sizeInBytes;
    createPoolAndNodes(sizeInBytes);
    secondSourceNode = std::make_shared<VideoSourceNode>(pool, factories);
    secondSourceNode->setSourceListener(secondSourceListener);
    mixerNode = VideoMixerNode::create(pool, factories.clock);
    if (layoutsSet)
        mixerNode->setLayouts(layout1, layout2);
}

void VideoMixedStream::setupPipeline()
{
    pipeline = std::make_unique<PipelineImp>(std::vector<PipelineImp::Link>{
        {sourceNode, mixerNode->getInput1()},
        {secondSourceNode, mixerNode->getInput2()},
        {mixerNode, encoderNode},
        {encoderNode, outputNode},
    });
}

void VideoMixedStream::startPipeline()
{
    if (encoderNode) {
        LOL_DEBUG << "[upserver::VideoMixedStream::startPipeline] restart encoder sessionID:" << descriptor;
        encoderNode->restartEncoder();
    } else {
        LOL_WARNING << "[upserver::VideoMixedStream::startPipeline] encoder node doesn't exist sessionID:"
                    << descriptor;
    }
    // A source that fails to start is only logged; the other source and the pipeline are still
    // started.
    if (!sourceNode->start())
        LOL_ERROR << "[upserver::VideoMixedStream::startPipeline] source start failed sessionID:" << descriptor;
    if (!secondSourceNode->start())
        LOL_ERROR << "[upserver::VideoMixedStream::startPipeline] second source start failed sessionID:"
                  << descriptor;
    pipeline->start();
    LOL_DEBUG << "[upserver::VideoMixedStream::startPipeline] pipeline started sessionID:" << descriptor;
}

void VideoMixedStream::stopPipeline()
{
    if (sourceNode)
        sourceNode->stop();
    if (secondSourceNode)
        secondSourceNode->stop();
    if (pipeline)
        pipeline->stop();
}

// Sizes must match exactly: the mixer leaves out a picture that differs from its rectangle, and
// with one input it passes on only pictures of the output size. The enabled flags and rectangles
// must therefore be up to date before this call. In a content area 1920 wide, two layouts of width
// 0.5 ask each source for pictures 960 wide. With no input enabled nothing changes.
void VideoMixedStream::updateSourceResolutions()
{
    const bool first = mixerNode->getInput1()->isEnabled();
    const bool second = mixerNode->getInput2()->isEnabled();
    if (first && second) {
        const VideoMixerNode::Rect r1 = mixerNode->getContentLayoutRect1();
        const VideoMixerNode::Rect r2 = mixerNode->getContentLayoutRect2();
        sourceNode->setStreamDescription(UPStreamDescription(r1.width, r1.height, 0, 0));
        secondSourceNode->setStreamDescription(UPStreamDescription(r2.width, r2.height, 0, 0));
    } else if (first) {
        sourceNode->setStreamDescription(streamingDescription);
    } else if (second) {
        secondSourceNode->setStreamDescription(streamingDescription);
    }
}

void VideoMixedStream::setSharingContent(int type, qint64 sourceId)
{
    LOL_DEBUG << "[upserver::VideoMixedStream::setSharingContent] type:" << type << " sourceID:" << sourceId;
    setContent(false, type, sourceId);
}

void VideoMixedStream::setSecondSharingContent(int type, qint64 sourceId)
{
    LOL_DEBUG << "[upserver::VideoMixedStream::setSecondSharingContent] type:" << type << " sourceID:" << sourceId;
    setContent(true, type, sourceId);
}

void VideoMixedStream::setContent(bool second, int type, qint64 sourceId)
{
    std::lock_guard<std::mutex> lock(mutex);
    std::pair<int, qint64>& stored = second ? secondContent : primaryContent;
    // An unchanged content returns before the running pipeline is interrupted.
    if (stored == std::make_pair(type, sourceId))
        return;
    stored = {type, sourceId};
    // The input's flag is set before the sizes, since updateSourceResolutions picks its case by
    // it. When one content goes away, the other source thereby changes from its rectangle's size
    // to the full stream size.
    stopPipeline();
    (second ? secondSourceNode : sourceNode)->setContentSource(type, sourceId);
    (second ? mixerNode->getInput2() : mixerNode->getInput1())->setEnabled(contentEnabled(stored));
    updateSourceResolutions();
    if (!paused.load() && connected.load())
        startPipeline();
}

void VideoMixedStream::setStreamingDescription(const UPStreamDescription& description)
{
    LOL_INFO << "[upserver::VideoMixedStream::setStreamingDescription] w:" << description.width
             << " h:" << description.height;
    std::lock_guard<std::mutex> lock(mutex);
    if (description.width <= 0 || description.height <= 0 || description == streamingDescription)
        return;
    int bytes = 0;
    const bool larger = needsLargerPool(description, &bytes);
    // Leaves before any state changes, so the pipeline keeps running with the old description.
    if (bytes <= 0)
        return;
    streamingDescription = description;
    stopPipeline();
    if (larger) {
        // New nodes on a larger pool, brought back to what the old ones had: contents, listeners
        // (setupMemoryPool), layouts and enabled inputs. The output node stays.
        setupMemoryPool(bytes);
        setupPipeline();
        sourceNode->setContentSource(primaryContent.first, primaryContent.second);
        secondSourceNode->setContentSource(secondContent.first, secondContent.second);
        mixerNode->getInput1()->setEnabled(contentEnabled(primaryContent));
        mixerNode->getInput2()->setEnabled(contentEnabled(secondContent));
    }
    // Computes the rectangles that updateSourceResolutions reads next, so it has to come first;
    // after a rebuild the new mixer has not been given a stream size yet.
    mixerNode->setStreamDescription(description);
    updateSourceResolutions();
    if (!paused.load() && connected.load())
        startPipeline();
}

void VideoMixedStream::setLayouts(const ContentLayout& first, const ContentLayout& second)
{
    std::lock_guard<std::mutex> lock(mutex);
    const VideoMixerNode::Layout l1 = toMixerLayout(first), l2 = toMixerLayout(second);
    // The mixer checks the fractions, so refused layouts are neither stored for a rebuild nor do
    // they stop the pipeline.
    if (!mixerNode->setLayouts(l1, l2))
        return;
    layoutsSet = true;
    layout1 = l1;
    layout2 = l2;
    stopPipeline();
    updateSourceResolutions();
    if (!paused.load() && connected.load())
        startPipeline();
}

void VideoMixedStream::setSecondVideoSourceNodeListener(std::shared_ptr<VideoSourceNodeListener> listener)
{
    std::lock_guard<std::mutex> lock(mutex);
    secondSourceListener = listener;
    if (secondSourceNode)
        secondSourceNode->setSourceListener(listener);
}

void VideoMixedStream::setSecondSourceCrop(const QRect& cropRect)
{
    std::lock_guard<std::mutex> lock(mutex);
    // QRect::right() is left + width - 1, hence the + 1: left 10 and width 100 give right 109, and
    // 109 - 10 + 1 = 100. The same holds for bottom().
    if (secondSourceNode)
        secondSourceNode->setCaptureRect(cropRect.left(), cropRect.top(), cropRect.right() - cropRect.left() + 1,
                                         cropRect.bottom() - cropRect.top() + 1);
}

std::pair<int, int> VideoMixedStream::getSecondNativeSize()
{
    std::lock_guard<std::mutex> lock(mutex);
    if (!secondSourceNode)
        return {0, 0};
    const VideoSourceNode::Size size = secondSourceNode->getNativeSize();
    return {size.width, size.height};
}

// A later rebuild on a larger pool creates another mixer, so a pointer kept from here can refer to
// one that is no longer in the pipeline.
std::shared_ptr<VideoMixerNode> VideoMixedStream::getMixerNode()
{
    std::lock_guard<std::mutex> lock(mutex);
    return mixerNode;
}

} // namespace upserver
