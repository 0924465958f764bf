#pragma once

#include "upserver/nodes/NodeFactories.h"
#include "upserver/nodes/PipelineNode.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class EDSTimestampProvider;

namespace upserver {

class FixedSizeMemoryPool;
class VideoFrame;
class VideoFrameH264;

// Encodes pictures on its own thread: keeps only the newest picture waiting (older ones are
// dropped, the producer never blocks) and at most one encoded frame waiting to be taken, and stamps
// each frame with the video frame header (numbers from 1 without gaps, never reset). The encoded
// bytes go into a chunk of the stream's pool; a frame that does not fit it (or one data-plane
// message) comes out with length 0 and type 0, and the next picture goes to a reset encoder.
// Like the screen chain of the element pipeline (frame-rate control), it sends no frame for a
// picture equal to the last one encoded, except while the encoder still refines that picture
// (after a frame above 30,000 bytes until one below 200) or after a restart, and keeps the frames
// within the frame rate (setFramesPerSecond) by a frame budget that never holds back pictures
// arriving at that rate; a picture arriving sooner waits, and a newer one replaces it meanwhile.
// Threads: the pipeline worker (node calls), the encoder thread (owns the encoder), the stream's
// thread (restartEncoder, setFramesPerSecond, construction, destruction). The encoder thread never
// holds both mutexes.
class VideoEncodeH264Node : public PipelineNode {
public:
    static constexpr int kBitrateKbps = 6000;
    static constexpr int kIdleWaitMs = 100;
    // The largest frame one data-plane message carries.
    static constexpr int kMaxEncodedSize = 1048534;

    // `timestampProvider` may be null (time stamp 0) and must outlive the node.
    VideoEncodeH264Node(std::shared_ptr<FixedSizeMemoryPool> pool, EDSTimestampProvider* timestampProvider,
                        NodeFactories factories = {});
    ~VideoEncodeH264Node() override;
    VideoEncodeH264Node(const VideoEncodeH264Node&) = delete;
    VideoEncodeH264Node& operator=(const VideoEncodeH264Node&) = delete;

    void setListener(std::weak_ptr<PipelineNodeListener> listener) override;
    bool processInput(std::shared_ptr<PipelineData> data) override;
    std::shared_ptr<PipelineData> processOutput() override;
    bool isReadyForInput() override { return true; }
    bool hasOutput() override;
    // The next frame is encoded by a freshly opened encoder and so is a key frame.
    virtual void restartEncoder();
    // The frame-rate limit (values below 1 count as 1); 30 until set.
    void setFramesPerSecond(int fps) { framesPerSecond.store(fps < 1 ? 1 : fps); }
    int getFramesPerSecond() const { return framesPerSecond.load(); }

    static constexpr int kRefineStartBytes = 30000; // a larger frame starts refinement
    static constexpr int kRefineEndBytes = 200;     // a smaller frame ends it

    // Pictures replaced while waiting for the encoder (statistics).
    int droppedCount() const { return dropped.load(); }

private:
    void run();
    std::shared_ptr<PipelineNodeListener> listener();

    std::shared_ptr<VideoFrame> pendingInput;
    std::condition_variable inputCondition;
    std::mutex inputMutex;
    std::unique_ptr<VideoFrameH264> pendingOutput;
    std::mutex outputMutex;
    std::atomic<bool> outputPending{false}; // written under outputMutex, read under inputMutex
    std::atomic<bool> restartRequested{false};
    std::atomic<bool> stopRequested{false};
    std::mutex listenerMutex;
    std::weak_ptr<PipelineNodeListener> pipelineListener;
    std::shared_ptr<FixedSizeMemoryPool> pool;
    NodeFactories factories;
    uint32_t frameCounter = 0; // encoder thread only
    EDSTimestampProvider* timestampProvider;
    std::atomic<int> dropped{0};
    std::atomic<int> framesPerSecond{30};
    // Encoder thread: the last picture encoded (kept to tell an unchanged one) and whether the
    // encoder still refines it.
    std::vector<uint8_t> lastPicture;
    int lastWidth = 0, lastHeight = 0;
    bool refining = false;
    bool pictureChanged(const VideoFrame& picture);
    std::thread worker; // last: starts once everything above exists
};

} // namespace upserver
