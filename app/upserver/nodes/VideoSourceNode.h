#pragma once

#include "upserver/nodes/EngineLane.h"
#include "upserver/nodes/NodeFactories.h"
#include "upserver/nodes/PipelineNode.h"
#include "upserver/streaming/UPStreamDescription.h"

#include "content_source/ContentSourceTypes.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>

namespace content_source {
class IContentSource;
}

namespace upserver {

class ContentSourceEventListener;
class FixedSizeMemoryPool;
class VideoSourceNodeListener;

// The first node of a video pipeline: owns one capture engine (the desktop or a window), configures
// it for the stream's content size in 32-bit colour and turns each updated capture frame into a
// VideoFrame of the full stream size (picture top-left, padding black) from the stream's pool.
// Threads: the engine's (frame and source events), the pipeline worker (hasOutput, processOutput),
// the stream's (configuration, start, stop; the stream stops the pipeline before it changes the
// engine or the description) and the engine lane's, which closes, configures and opens an engine
// so that a slow open never holds the stream's thread (it serves the data connection): a start
// asked while the engine opens takes effect when the open ends. engineMutex guards the engine
// pointers and the start state.
class VideoSourceNode : public PipelineNode {
public:
    struct Size {
        int width = 0;
        int height = 0;
    };

    explicit VideoSourceNode(std::shared_ptr<FixedSizeMemoryPool> pool, NodeFactories factories = {});
    ~VideoSourceNode() override;
    VideoSourceNode(const VideoSourceNode&) = delete;
    VideoSourceNode& operator=(const VideoSourceNode&) = delete;

    void setListener(std::weak_ptr<PipelineNodeListener> listener) override;
    bool processInput(std::shared_ptr<PipelineData> data) override;
    std::shared_ptr<PipelineData> processOutput() override;
    bool isReadyForInput() override { return false; }
    bool hasOutput() override { return frameUpdated.load(); }

    // The engine's source type; 4 (no source) without an engine.
    virtual int getSourceType();
    // The engine's native size; 0 x 0 without an engine.
    virtual Size getNativeSize();
    // Replaces the engine; false when no engine could be made or the engine is the null source. A
    // window whose engine does not open leaves the engine before it in place (the source listener
    // hears onSourceNotCapturable) and answers false; while a window's engine still opens the one
    // before goes on, and the refusal, if any, comes when the open ends.
    virtual bool setContentSource(int sourceType, int64_t sourceId);
    virtual void setSourceListener(std::weak_ptr<VideoSourceNodeListener> listener);
    virtual bool setStreamDescription(const UPStreamDescription& description);
    virtual bool start();
    // Stops the engine and clears the capture rectangle.
    virtual void stop();
    virtual std::unique_ptr<content_source::IContentSource> createContentSource(int sourceType, int64_t sourceId);
    void setCaptureRect(int x, int y, int width, int height);

    UPStreamDescription streamDescription();
    // Waits for an engine's close and open still at work on the lane; true when none is.
    bool waitForEngine(std::chrono::milliseconds limit);

private:
    friend class ContentSourceEventListener;
    void onEngineFrameUpdated();
    void onEngineSourceLost();
    void onEngineSourceMinimized();
    void onEngineNativeResolutionChanged(int width, int height);
    std::shared_ptr<VideoSourceNodeListener> lockSourceListener();
    // Closes, configures and opens `engine` on the lane; `swapsIn`: it replaces the current engine
    // once it opened (a window). Answers false for a window whose open failed within the wait.
    bool setup(const std::shared_ptr<content_source::IContentSource>& engine, bool swapsIn);
    void openOnLane(const std::shared_ptr<content_source::IContentSource>& engine, content_source::Size size,
                    uint64_t generation, bool swapsIn);
    // Under engineMutex: the crop, then the start; whether the engine now runs.
    bool startEngine(content_source::IContentSource& engine);
    std::shared_ptr<content_source::IContentSource> engine();
    // The picture size the engine gives for a description: its content size, or the source's
    // native size when the description has none.
    content_source::Size pictureSize(const content_source::IContentSource& engine,
                                     const UPStreamDescription& description) const;
    bool captureRectValid() const;
    void reportCursor(int state, const content_source::Rect& coordinate, const content_source::Rect& content);

    NodeFactories factories;
    std::shared_ptr<ContentSourceEventListener> eventListener;
    std::mutex engineMutex; // guards the six members below and captureRect
    std::shared_ptr<content_source::IContentSource> contentSource; // the engine frames come from
    std::shared_ptr<content_source::IContentSource> openingEngine; // at work on the lane
    content_source::Size openingSize;                              // what it opens for
    uint64_t openGeneration = 0; // each setup (and the destructor) abandons the open before it
    bool startWanted = false;    // the stream started the node and has not stopped it
    bool lastOpenSucceeded = false;
    std::shared_ptr<FixedSizeMemoryPool> pool;
    std::mutex descriptionMutex;
    UPStreamDescription streamDescription_{-1, -1, 0, 0};
    std::mutex listenerMutex; // guards both weak references
    std::weak_ptr<VideoSourceNodeListener> sourceListener;
    std::weak_ptr<PipelineNodeListener> pipelineListener;
    int cursorState = 0; // pipeline worker only
    std::atomic<bool> frameUpdated{false};
    // Known apart from the engine so that engine events never read the engine pointer.
    std::atomic<int> sourceType{content_source::SourceTypeNone};
    std::atomic<int64_t> sourceId{0};
    content_source::Rect captureRect;
    EngineLane lane; // last: its work ends before the members it uses go
};

} // namespace upserver
