#include "upserver/nodes/VideoSourceNode.h"

#include "upserver/nodes/ContentSourceEventListener.h"
#include "upserver/nodes/FixedSizeMemoryPool.h"
#include "upserver/nodes/PipelineNodeListener.h"
#include "upserver/nodes/VideoFrame.h"
#include "upserver/nodes/VideoSourceNodeListener.h"

#include "content_source/ContentSourceFactory.h"
#include "content_source/Frame.h"
#include "content_source/IContentSource.h"
#include "content_source/WindowQueries.h"

#include <lol/lol.h>

#include <chrono>
#include <cstring>

namespace upserver {

namespace {

using content_source::IContentSource;

const char* colorFormatName(int format)
{
    switch (format) {
    case 0: return "Unknown";
    case 1: return "Unsupported";
    case 2: return "ARGB_32BPP_0888";
    case 3: return "ARGB_32BPP_8888";
    case 4: return "ARGB_32BPP_X888";
    case 5: return "ABGR_32BPP_8888";
    case 6: return "RGB_24BPP_888";
    case 7: return "NV12_12BPP";
    case 8: return "YUV420J_12BPP";
    case 9: return "GRAY_8BPP";
    default: return "";
    }
}

int bytesPerPixel(int format)
{
    if (format >= 2 && format <= 5)
        return 4;
    if (format == 6 || format == 7)
        return 3;
    if (format == 9)
        return 1;
    return 0;
}

} // namespace

VideoSourceNode::VideoSourceNode(std::shared_ptr<FixedSizeMemoryPool> pool, NodeFactories factories)
    : factories(std::move(factories)), eventListener(std::make_shared<ContentSourceEventListener>(this)),
      pool(std::move(pool))
{
}

VideoSourceNode::~VideoSourceNode()
{
    // The engine's thread ends with the engine; only then may its listener go.
    contentSource.reset();
    eventListener.reset();
}

void VideoSourceNode::setListener(std::weak_ptr<PipelineNodeListener> listener)
{
    std::lock_guard<std::mutex> lock(listenerMutex);
    pipelineListener = std::move(listener);
}

void VideoSourceNode::setSourceListener(std::weak_ptr<VideoSourceNodeListener> listener)
{
    std::lock_guard<std::mutex> lock(listenerMutex);
    sourceListener = std::move(listener);
}

std::shared_ptr<VideoSourceNodeListener> VideoSourceNode::lockSourceListener()
{
    std::lock_guard<std::mutex> lock(listenerMutex);
    return sourceListener.lock();
}

bool VideoSourceNode::processInput(std::shared_ptr<PipelineData>)
{
    return false;
}

int VideoSourceNode::getSourceType()
{
    return contentSource ? contentSource->getSourceType() : int(content_source::SourceTypeNone);
}

VideoSourceNode::Size VideoSourceNode::getNativeSize()
{
    if (!contentSource)
        return {};
    const content_source::Size size = contentSource->getNativeResolution();
    return {size.width, size.height};
}

std::unique_ptr<IContentSource> VideoSourceNode::createContentSource(int type, int64_t id)
{
    if (factories.contentSource)
        return factories.contentSource(type, id);
    // A window always takes the PrintWindow path in the media pipeline.
    if (type == content_source::SourceTypeWindow)
        return content_source::createCaptureSource(type, id);
    return content_source::createContentSource(type, id);
}

bool VideoSourceNode::setContentSource(int type, int64_t id)
{
    // The engine before stays until the new one opened, so that a window that cannot be captured
    // changes nothing.
    std::unique_ptr<IContentSource> previous = std::move(contentSource);
    const int previousType = sourceType;
    const int64_t previousId = sourceId;
    frameUpdated = false;
    sourceType = int(content_source::SourceTypeNone);
    sourceId = 0;
    std::unique_ptr<IContentSource> engine = createContentSource(type, id);
    if (!engine) {
        LOL_WARNING << "[upserver::VideoSourceNode::setContentSource] source not exist ID:" << id;
        return false;
    }
    sourceType = engine->getSourceType();
    sourceId = engine->getSourceId();
    engine->setEventListener(eventListener);
    engine->setFrameInterval(33, 1000);
    contentSource = std::move(engine);
    const bool set = setup();
    if (type != content_source::SourceTypeWindow || opened)
        return set;
    LOL_WARNING << "[upserver::VideoSourceNode::setContentSource] window " << id
                << " cannot be captured; the source before goes on";
    contentSource = std::move(previous);
    sourceType = previousType;
    sourceId = previousId;
    if (auto listener = lockSourceListener())
        listener->onSourceNotCapturable(type, id);
    return false;
}

bool VideoSourceNode::setStreamDescription(const UPStreamDescription& description)
{
    LOL_INFO << "[upserver::VideoSourceNode::setStreamDescription]";
    {
        std::lock_guard<std::mutex> lock(descriptionMutex);
        streamDescription_ = description;
    }
    return setup();
}

UPStreamDescription VideoSourceNode::streamDescription()
{
    std::lock_guard<std::mutex> lock(descriptionMutex);
    return streamDescription_;
}

bool VideoSourceNode::setup()
{
    opened = false;
    if (!contentSource) {
        LOL_ERROR << "[upserver::VideoSourceNode::setup] content source is not created.";
        return false;
    }
    if (contentSource->getSourceType() == content_source::SourceTypeNone) {
        LOL_WARNING << "[upserver::VideoSourceNode::setup] Source is null";
        return false;
    }
    contentSource->close();
    frameUpdated = false;
    const UPStreamDescription d = streamDescription();
    int width = d.contentWidth(), height = d.contentHeight();
    if (d.width < 1 || d.height < 1) {
        const content_source::Size native = contentSource->getNativeResolution();
        width = native.width;
        height = native.height;
    }
    LOL_INFO << "[upserver::VideoSourceNode::setup] setOutputResolution w:" << width << " h:" << height;
    if (contentSource->setOutputResolution(width, height) != IContentSource::Success)
        LOL_WARNING << "[upserver::VideoSourceNode::setup] setOutputResolution failed";
    contentSource->setAspectRatioMode(content_source::KeepAspectRatio);
    if (contentSource->setOutputColorFormat(content_source::ARGB_32BPP_X888) != IContentSource::Success)
        LOL_WARNING << "[upserver::VideoSourceNode::setup] setOutputColorFormat failed";
    opened = contentSource->open() == IContentSource::Success;
    if (!opened)
        LOL_WARNING << "[upserver::VideoSourceNode::setup] open failed";
    return true;
}

bool VideoSourceNode::captureRectValid() const
{
    return captureRect.x >= 0 && captureRect.y >= 0 && captureRect.width > 0 && captureRect.height > 0;
}

void VideoSourceNode::setCaptureRect(int x, int y, int width, int height)
{
    captureRect = {x, y, width, height};
    if (contentSource && captureRectValid())
        contentSource->setCropRect(x, y, width, height);
}

bool VideoSourceNode::start()
{
    if (!contentSource) {
        LOL_DEBUG << "[upserver::VideoSourceNode::start] SourceNotExist.";
        return false;
    }
    if (captureRectValid())
        contentSource->setCropRect(captureRect.x, captureRect.y, captureRect.width, captureRect.height);
    contentSource->start();
    return contentSource->getState() == IContentSource::Started;
}

void VideoSourceNode::stop()
{
    if (contentSource)
        contentSource->stop();
    captureRect = {};
}

void VideoSourceNode::onEngineFrameUpdated()
{
    frameUpdated = true;
    std::shared_ptr<PipelineNodeListener> listener;
    {
        std::lock_guard<std::mutex> lock(listenerMutex);
        listener = pipelineListener.lock();
    }
    if (listener)
        listener->onHasOutput();
}

void VideoSourceNode::onEngineSourceLost()
{
    if (auto listener = lockSourceListener())
        listener->onSourceLost(sourceType.load(), sourceId.load());
}

void VideoSourceNode::onEngineSourceMinimized()
{
    if (auto listener = lockSourceListener())
        listener->onSourceMinimized(sourceType.load(), sourceId.load());
}

void VideoSourceNode::onEngineNativeResolutionChanged(int width, int height)
{
    if (auto listener = lockSourceListener())
        listener->onNativeResolutionChanged(width, height, sourceType.load(), sourceId.load());
}

std::shared_ptr<PipelineData> VideoSourceNode::processOutput()
{
    if (!contentSource) {
        LOL_ERROR << "[upserver::VideoSourceNode::processOutput] content source is null";
        return {};
    }
    if (!frameUpdated.load())
        return {};
    const int type = sourceType.load();
    const int64_t id = sourceId.load();
    std::shared_ptr<content_source::Frame> frame = contentSource->getFrame();
    if (!frame) {
        LOL_WARNING << "[upserver::VideoSourceNode::processOutput] Frame is null." << " Type : " << type
                    << " ID : " << id;
        return {};
    }
    const content_source::Size size = frame->getSize();
    std::unique_lock<std::mutex> lock(descriptionMutex);
    const UPStreamDescription d = streamDescription_;
    if (size.width != d.contentWidth() || size.height != d.contentHeight()) {
        LOL_WARNING << "[upserver::VideoSourceNode::processOutput] Incorrect size." << " Type : " << type
                    << " ID : " << id;
        LOL_WARNING << "[upserver::VideoSourceNode::processOutput] Target size: " << d.contentWidth() << "x"
                    << d.contentHeight();
        LOL_WARNING << "[upserver::VideoSourceNode::processOutput] Real size:" << size.width << "x" << size.height;
        return {};
    }
    const int format = frame->getColorFormat();
    const int bytes = bytesPerPixel(format);
    if (bytes != 4) {
        LOL_ERROR << "[upserver::VideoSourceNode::processOutput] Unsupported pixel size: " << bytes
                  << ", Color format: " << colorFormatName(format);
        return {};
    }
    const size_t sourceRow = size_t(size.width) * 4;
    if (!frame->getData() || int64_t(frame->getDataSize()) < int64_t(sourceRow) * size.height) {
        LOL_ERROR << "[upserver::VideoSourceNode::processOutput] Frame holds " << frame->getDataSize()
                  << " bytes, less than its size needs.";
        return {};
    }
    frameUpdated = false;
    auto out = std::make_shared<VideoFrame>(d.width, d.height, 4, pool);
    if (!out->data) {
        LOL_ERROR << "[upserver::VideoSourceNode::processOutput] The memory pool failed to allocate the memory.";
        return {};
    }
    out->captureNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                         std::chrono::steady_clock::now().time_since_epoch())
                         .count();
    // The picture in the top-left corner; the padding (right columns, bottom rows) black, since a
    // reused chunk still holds an older picture.
    const size_t targetRow = out->rowBytes();
    const uint8_t* src = frame->getData();
    uint8_t* dst = out->data.get();
    for (int y = 0; y < size.height; ++y) {
        std::memcpy(dst + size_t(y) * targetRow, src + size_t(y) * sourceRow, sourceRow);
        if (targetRow > sourceRow)
            std::memset(dst + size_t(y) * targetRow + sourceRow, 0, targetRow - sourceRow);
    }
    if (d.height > size.height)
        std::memset(dst + size_t(size.height) * targetRow, 0, size_t(d.height - size.height) * targetRow);
    lock.unlock();

    bool foreground = true;
    if (type == content_source::SourceTypeWindow)
        foreground = factories.isForegroundWindow ? factories.isForegroundWindow(id)
                                                  : content_source::helper::isForegroundWindow(id);
    const int state = !foreground ? 2 : (frame->getCursorFlag() ? 2 : 1);
    reportCursor(state, frame->getFrameRect(), frame->getContentRect());
    return out;
}

void VideoSourceNode::reportCursor(int state, const content_source::Rect& coordinate,
                                   const content_source::Rect& content)
{
    std::shared_ptr<VideoSourceNodeListener> listener = lockSourceListener();
    if (!listener)
        return;
    if (state == 1)
        listener->onFrameUpdated(coordinate, content, sourceType.load());
    if (state != cursorState) {
        cursorState = state;
        listener->onDataContainsCursor(state == 2);
    }
}

} // namespace upserver
