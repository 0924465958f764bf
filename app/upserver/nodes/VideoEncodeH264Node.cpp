#include "upserver/nodes/VideoEncodeH264Node.h"

#include "upserver/pipeline/UPFrameBudget.h"

#include "upserver/nodes/FixedSizeMemoryPool.h"
#include "upserver/nodes/PipelineNodeListener.h"
#include "upserver/nodes/VideoFrame.h"
#include "upserver/nodes/VideoFrameH264.h"

#include "codecs/EDSTimestampProvider.h"
#include "codecs/H264VideoEncoder.h"

#include <lol/lol.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace upserver {

VideoEncodeH264Node::VideoEncodeH264Node(std::shared_ptr<FixedSizeMemoryPool> pool,
                                         EDSTimestampProvider* timestampProvider, NodeFactories factories)
    : pool(std::move(pool)), factories(std::move(factories)), timestampProvider(timestampProvider)
{
    worker = std::thread([this] { run(); });
}

VideoEncodeH264Node::~VideoEncodeH264Node()
{
    {
        std::lock_guard<std::mutex> lock(inputMutex);
        stopRequested = true;
    }
    inputCondition.notify_all();
    if (worker.joinable())
        worker.join();
}

void VideoEncodeH264Node::setListener(std::weak_ptr<PipelineNodeListener> l)
{
    std::lock_guard<std::mutex> lock(listenerMutex);
    pipelineListener = std::move(l);
}

std::shared_ptr<PipelineNodeListener> VideoEncodeH264Node::listener()
{
    std::lock_guard<std::mutex> lock(listenerMutex);
    return pipelineListener.lock();
}

bool VideoEncodeH264Node::processInput(std::shared_ptr<PipelineData> data)
{
    bool holds = false;
    {
        std::lock_guard<std::mutex> lock(inputMutex);
        if (pendingInput)
            ++dropped;
        pendingInput = std::dynamic_pointer_cast<VideoFrame>(data);
        holds = pendingInput != nullptr;
    }
    inputCondition.notify_all();
    return holds;
}

bool VideoEncodeH264Node::hasOutput()
{
    std::unique_lock<std::mutex> lock(outputMutex, std::try_to_lock);
    return lock.owns_lock() && pendingOutput != nullptr;
}

std::shared_ptr<PipelineData> VideoEncodeH264Node::processOutput()
{
    std::shared_ptr<PipelineData> frame;
    {
        std::lock_guard<std::mutex> lock(outputMutex);
        frame = std::shared_ptr<PipelineData>(std::move(pendingOutput));
        outputPending = false;
    }
    if (frame) {
        // A picture that waited for this frame to leave is encoded at once.
        { std::lock_guard<std::mutex> lock(inputMutex); }
        inputCondition.notify_all();
    }
    return frame;
}

void VideoEncodeH264Node::restartEncoder()
{
    restartRequested = true;
}

void VideoEncodeH264Node::run()
{
    if (!pool)
        return;
    std::unique_ptr<VideoEncoder> encoder =
        factories.encoder ? factories.encoder() : std::make_unique<H264VideoEncoder>(0);
    if (!encoder)
        return;
    encoder->setBitrate(kBitrateKbps);
    // One data-plane message carries at most kMaxEncodedSize bytes: a larger frame is dropped by the
    // encoder (length 0), which then starts again with a key frame.
    const int capacity = std::min(pool->getChunkSize(), kMaxEncodedSize);
    UPFrameBudget budget;
    while (!stopRequested.load()) {
        std::shared_ptr<VideoFrame> picture;
        {
            // Waits also while the last frame is still to be taken: the picture stays (and may be
            // replaced by a newer one) until the frame has left.
            std::unique_lock<std::mutex> lock(inputMutex);
            inputCondition.wait_for(lock, std::chrono::milliseconds(kIdleWaitMs), [this] {
                return stopRequested.load() || (pendingInput != nullptr && !outputPending.load());
            });
            if (stopRequested.load())
                break;
            if (outputPending.load() || !pendingInput)
                continue;
            // The frame rate: a picture sooner than the budget allows waits (and may be replaced).
            budget.setInterval(std::chrono::milliseconds(1000 / framesPerSecond.load()));
            const auto due = budget.availableAt(1);
            if (due > std::chrono::steady_clock::now()) {
                inputCondition.wait_until(lock, due, [this] { return stopRequested.load(); });
                if (stopRequested.load())
                    break;
                if (!pendingInput)
                    continue;
            }
            picture = std::move(pendingInput);
        }
        if (auto l = listener())
            l->onReadyForInput();
        if (!picture->data)
            continue;
        // An unchanged picture is sent again only while the encoder refines it or a restart asks
        // for a key frame; otherwise the Base Unit has it already.
        const bool changed = pictureChanged(*picture);
        if (!changed && !refining && !restartRequested.load())
            continue;
        budget.spend(std::chrono::steady_clock::now());

        FixedSizeMemoryPool::Buffer chunk = pool->allocate();
        if (!chunk || !picture->data) {
            LOL_ERROR << "[upserver::VideoEncodeH264Node::encode] The _memory pool is failed to allocate the memory.";
            continue;
        }
        // Checked right before encoding: a restart asked while this thread waited still reaches the
        // picture that ended the wait.
        if (restartRequested.exchange(false))
            encoder->reset();
        int length = 0;
        int kind = 0;
        encoder->encode(picture->data.get(), chunk.get(), capacity, &length, picture->width, picture->height, &kind);
        // A frame came out but did not fit: the receiver misses a reference, so the next frame is
        // made by a fresh encoder (a key frame).
        if (length <= 0 && kind != 0)
            restartRequested = true;
        if (length > kRefineStartBytes)
            refining = true;
        else if (length < kRefineEndBytes)
            refining = false;
        VideoFrameHeader header;
        header.version = 1;
        header.frameType = length > 0 && (kind == 1 || kind == 2 || kind == 3) ? uint16_t(kind) : uint16_t(0);
        header.width = uint16_t(picture->width);
        header.height = uint16_t(picture->height);
        header.timestamp = timestampProvider ? timestampProvider->getTimestamp() : 0;
        header.frameNumber = ++frameCounter;
        const int64_t captureNs = picture->captureNs;
        picture.reset(); // its chunk back to the pool before the frame waits
        {
            std::lock_guard<std::mutex> outputLock(outputMutex);
            pendingOutput = std::make_unique<VideoFrameH264>(std::move(chunk), header, length);
            pendingOutput->captureNs = captureNs;
            outputPending = true;
        }
        if (auto l = listener())
            l->onHasOutput();
    }
}

bool VideoEncodeH264Node::pictureChanged(const VideoFrame& picture)
{
    // Compared and kept row by row: an unchanged picture costs a read, a change its changed rows.
    const size_t row = size_t(picture.rowBytes());
    const size_t bytes = row * size_t(picture.height);
    bool changed = picture.width != lastWidth || picture.height != lastHeight || lastPicture.size() != bytes;
    if (lastPicture.size() != bytes)
        lastPicture.assign(bytes, 0);
    for (int y = 0; y < picture.height; ++y) {
        uint8_t* kept = lastPicture.data() + size_t(y) * row;
        const uint8_t* now = picture.data.get() + size_t(y) * row;
        if (std::memcmp(kept, now, row) != 0) {
            std::memcpy(kept, now, row);
            changed = true;
        }
    }
    lastWidth = picture.width;
    lastHeight = picture.height;
    return changed;
}

} // namespace upserver
