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

// How long the stream's thread waits for an engine's open on the lane. That thread also serves the
// stream's data connection, whose alives leave every 1000 ms and whose Base Unit drops a client
// silent for 4000 ms: a usual open ends within this and the node answers as a plain call would
// (a window that cannot be opened is refused at once); a slower one finishes on the lane, the
// engine starts when it is open, and a window's refusal is heard then.
constexpr std::chrono::milliseconds kEngineWaitOnOwner{250};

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
    {
        std::lock_guard<std::mutex> lock(engineMutex);
        ++openGeneration; // an open at work closes its engine when it ends
    }
    lane.finish();
    // The engine's thread ends with the engine; only then may its listener go.
    contentSource.reset();
    openingEngine.reset();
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

std::shared_ptr<IContentSource> VideoSourceNode::engine()
{
    std::lock_guard<std::mutex> lock(engineMutex);
    return contentSource;
}

int VideoSourceNode::getSourceType()
{
    const std::shared_ptr<IContentSource> current = engine();
    return current ? current->getSourceType() : int(content_source::SourceTypeNone);
}

VideoSourceNode::Size VideoSourceNode::getNativeSize()
{
    const std::shared_ptr<IContentSource> current = engine();
    if (!current)
        return {};
    const content_source::Size size = current->getNativeResolution();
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
    frameUpdated = false;
    std::shared_ptr<IContentSource> engine = createContentSource(type, id);
    std::shared_ptr<IContentSource> replaced;
    if (!engine) {
        LOL_WARNING << "[upserver::VideoSourceNode::setContentSource] source not exist ID:" << id;
        std::lock_guard<std::mutex> lock(engineMutex);
        replaced = std::move(contentSource);
        openingEngine.reset();
        ++openGeneration; // an open at work is abandoned
        sourceType = int(content_source::SourceTypeNone);
        sourceId = 0;
        return false;
    }
    engine->setEventListener(eventListener);
    engine->setFrameInterval(33, 1000);
    // A window's engine replaces the engine before only once it opened, so that a window that
    // cannot be captured changes nothing; any other engine replaces it at once.
    const bool window = type == content_source::SourceTypeWindow;
    if (!window) {
        std::lock_guard<std::mutex> lock(engineMutex);
        replaced = std::move(contentSource);
        contentSource = engine;
        sourceType = engine->getSourceType();
        sourceId = engine->getSourceId();
    }
    replaced.reset(); // closed and deleted here, outside the lock
    return setup(engine, window);
}

bool VideoSourceNode::setStreamDescription(const UPStreamDescription& description)
{
    LOL_INFO << "[upserver::VideoSourceNode::setStreamDescription]";
    {
        std::lock_guard<std::mutex> lock(descriptionMutex);
        streamDescription_ = description;
    }
    std::shared_ptr<IContentSource> engine;
    bool swapsIn = false;
    content_source::Size opening;
    {
        std::lock_guard<std::mutex> lock(engineMutex);
        // A window's engine still opening is set up again for the new size: it is the one to come.
        swapsIn = openingEngine && openingEngine != contentSource;
        engine = openingEngine ? openingEngine : contentSource;
        opening = openingEngine ? openingSize : content_source::Size{};
    }
    // An engine still opening for the size asked goes on opening: the description that follows a
    // new content usually names the size it was opened for.
    if (engine && opening.width > 0) {
        const content_source::Size wanted = pictureSize(*engine, description);
        if (wanted.width == opening.width && wanted.height == opening.height) {
            LOL_INFO << "[upserver::VideoSourceNode::setStreamDescription] the opening engine keeps its size "
                     << wanted.width << "x" << wanted.height;
            return true;
        }
    }
    // An open engine that already gives the picture size this description asks for is kept: the
    // description the Base Unit answers usually holds the size the engine was opened with, and
    // opening an engine again costs a second or more (several on a busy machine).
    if (engine && !swapsIn && engine->getState() == content_source::IContentSource::Opened &&
        engine->getSourceType() != content_source::SourceTypeNone) {
        const content_source::Size wanted = pictureSize(*engine, description);
        const content_source::Size current = engine->getOutputResolution();
        if (wanted.width == current.width && wanted.height == current.height) {
            LOL_INFO << "[upserver::VideoSourceNode::setStreamDescription] the open engine keeps its size "
                     << wanted.width << "x" << wanted.height;
            return true;
        }
    }
    return setup(engine, swapsIn);
}

content_source::Size VideoSourceNode::pictureSize(const IContentSource& engine, const UPStreamDescription& d) const
{
    if (d.width < 1 || d.height < 1)
        return engine.getNativeResolution();
    return {d.contentWidth(), d.contentHeight()};
}

UPStreamDescription VideoSourceNode::streamDescription()
{
    std::lock_guard<std::mutex> lock(descriptionMutex);
    return streamDescription_;
}

bool VideoSourceNode::setup(const std::shared_ptr<IContentSource>& engine, bool swapsIn)
{
    if (!engine) {
        LOL_ERROR << "[upserver::VideoSourceNode::setup] content source is not created.";
        return false;
    }
    if (engine->getSourceType() == content_source::SourceTypeNone) {
        LOL_WARNING << "[upserver::VideoSourceNode::setup] Source is null";
        return false;
    }
    const content_source::Size size = pictureSize(*engine, streamDescription());
    uint64_t generation = 0;
    {
        std::lock_guard<std::mutex> lock(engineMutex);
        generation = ++openGeneration; // an open at work before this one is abandoned
        openingEngine = engine;
        openingSize = size;
    }
    // The open runs on the lane: this thread also serves the stream's data connection.
    const std::chrono::milliseconds wait =
        factories.engineOpenWait.count() > 0 ? factories.engineOpenWait : kEngineWaitOnOwner;
    if (!lane.run([this, engine, size, generation, swapsIn] { openOnLane(engine, size, generation, swapsIn); },
                  wait)) {
        LOL_INFO << "[upserver::VideoSourceNode::setup] the capture engine still opens; it starts when it is open";
        return true;
    }
    // The lane ran dry: this open, the last one queued, has ended.
    std::lock_guard<std::mutex> lock(engineMutex);
    return !swapsIn || lastOpenSucceeded;
}

void VideoSourceNode::openOnLane(const std::shared_ptr<IContentSource>& engine, content_source::Size size,
                                 uint64_t generation, bool swapsIn)
{
    {
        std::lock_guard<std::mutex> lock(engineMutex);
        if (generation != openGeneration)
            return; // replaced before its turn came
    }
    engine->close();
    LOL_INFO << "[upserver::VideoSourceNode::setup] setOutputResolution w:" << size.width << " h:" << size.height;
    if (engine->setOutputResolution(size.width, size.height) != IContentSource::Success)
        LOL_WARNING << "[upserver::VideoSourceNode::setup] setOutputResolution failed";
    engine->setAspectRatioMode(content_source::KeepAspectRatio);
    if (engine->setOutputColorFormat(content_source::ARGB_32BPP_X888) != IContentSource::Success)
        LOL_WARNING << "[upserver::VideoSourceNode::setup] setOutputColorFormat failed";
    const bool opened = engine->open() == IContentSource::Success;
    if (!opened)
        LOL_WARNING << "[upserver::VideoSourceNode::setup] open failed";

    std::shared_ptr<IContentSource> replaced;
    bool notCapturable = false;
    {
        std::lock_guard<std::mutex> lock(engineMutex);
        if (generation != openGeneration) {
            // Replaced, or the node goes, while it opened: nothing of it stays open.
            if (opened) {
                LOL_INFO << "[upserver::VideoSourceNode::setup] the engine was replaced while it opened; closed";
                engine->close();
            }
            return;
        }
        openingEngine.reset();
        lastOpenSucceeded = opened;
        if (swapsIn && opened) {
            replaced = std::move(contentSource);
            contentSource = engine;
            sourceType = engine->getSourceType();
            sourceId = engine->getSourceId();
            frameUpdated = false;
        }
        notCapturable = swapsIn && !opened;
        // The stream asked for a start while it opened: it starts now, under the lock, so that a
        // stop cannot come between.
        if (opened && startWanted && contentSource == engine)
            startEngine(*engine);
    }
    if (replaced) {
        replaced->stop();
        replaced.reset();
    }
    if (notCapturable) {
        LOL_WARNING << "[upserver::VideoSourceNode::setContentSource] window " << engine->getSourceId()
                    << " cannot be captured; the source before goes on";
        if (auto listener = lockSourceListener())
            listener->onSourceNotCapturable(engine->getSourceType(), engine->getSourceId());
    }
}

bool VideoSourceNode::captureRectValid() const
{
    return captureRect.x >= 0 && captureRect.y >= 0 && captureRect.width > 0 && captureRect.height > 0;
}

void VideoSourceNode::setCaptureRect(int x, int y, int width, int height)
{
    std::lock_guard<std::mutex> lock(engineMutex);
    captureRect = {x, y, width, height};
    if (contentSource && captureRectValid())
        contentSource->setCropRect(x, y, width, height);
}

bool VideoSourceNode::startEngine(IContentSource& engine)
{
    if (captureRectValid())
        engine.setCropRect(captureRect.x, captureRect.y, captureRect.width, captureRect.height);
    engine.start();
    return engine.getState() == IContentSource::Started;
}

bool VideoSourceNode::start()
{
    std::lock_guard<std::mutex> lock(engineMutex);
    // The engine at work on the lane starts once it is open: the current one, or a window's that
    // has no engine before it.
    if (openingEngine && (openingEngine == contentSource || !contentSource)) {
        startWanted = true;
        return true;
    }
    if (!contentSource) {
        LOL_DEBUG << "[upserver::VideoSourceNode::start] SourceNotExist.";
        return false;
    }
    startWanted = true;
    return startEngine(*contentSource);
}

void VideoSourceNode::stop()
{
    std::lock_guard<std::mutex> lock(engineMutex);
    startWanted = false;
    if (contentSource)
        contentSource->stop();
    captureRect = {};
}

bool VideoSourceNode::waitForEngine(std::chrono::milliseconds limit)
{
    return lane.waitIdle(limit);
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
    const std::shared_ptr<IContentSource> current = engine();
    if (!current) {
        LOL_ERROR << "[upserver::VideoSourceNode::processOutput] content source is null";
        return {};
    }
    if (!frameUpdated.load())
        return {};
    const int type = sourceType.load();
    const int64_t id = sourceId.load();
    std::shared_ptr<content_source::Frame> frame = current->getFrame();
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
