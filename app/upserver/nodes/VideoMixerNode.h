#pragma once

#include "upserver/nodes/PipelineNode.h"
#include "upserver/streaming/UPStreamDescription.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

namespace upserver {

class FixedSizeMemoryPool;
class NodeClock;
class VideoFrame;

// Combines the pictures of two source nodes into one picture of the stream's size, each in its own
// rectangle (fractions of the content area; smaller z on top, source 1 on top at equal z). With both
// inputs enabled a mixer thread composes whenever a source delivers, at most once per 33 ms, and
// re-composes the last pictures about every 133 ms while both are idle; with one input enabled the
// node passes that input's pictures of the full output size through.
// Threads: the pipeline worker (node calls), the mixer thread, the stream's thread (inputs enabled,
// layouts, description). `mutex` guards layouts, rectangles, description, output and the mixer's
// wait; an input's mutex is taken under `mutex`, never the other way round.
class VideoMixerNode : public PipelineNode {
public:
    // Fractions of the content area's width (x, w) and height (y, h); a rectangle outside [0, 1] is
    // refused.
    struct Layout {
        int z = 0;
        double x = 0.0;
        double y = 0.0;
        double w = 0.0;
        double h = 0.0;
    };
    struct Rect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool operator==(const Rect& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
    };
    class Input;

    static constexpr int kFramePeriodMs = 33;
    static constexpr int kIdleWaitMs = 100;

    // The mixer with its two inputs (ids 0 and 1, disabled). `clock` null: the steady clock.
    static std::shared_ptr<VideoMixerNode> create(std::shared_ptr<FixedSizeMemoryPool> pool,
                                                  std::shared_ptr<NodeClock> clock = nullptr);
    ~VideoMixerNode() override;
    VideoMixerNode(const VideoMixerNode&) = delete;
    VideoMixerNode& operator=(const VideoMixerNode&) = delete;

    void setListener(std::weak_ptr<PipelineNodeListener> listener) override;
    bool processInput(std::shared_ptr<PipelineData> data) override;
    std::shared_ptr<PipelineData> processOutput() override;
    bool isReadyForInput() override { return false; }
    bool hasOutput() override;

    std::shared_ptr<Input> getInput1() const { return input1; }
    std::shared_ptr<Input> getInput2() const { return input2; }
    // False (old layouts kept, logged) when a fraction lies outside [0, 1].
    bool setLayouts(const Layout& layout1, const Layout& layout2);
    void setStreamDescription(const UPStreamDescription& description);
    Layout getLayout1();
    Layout getLayout2();
    Rect getContentLayoutRect1();
    Rect getContentLayoutRect2();

private:
    friend class Input;
    VideoMixerNode(std::shared_ptr<FixedSizeMemoryPool> pool, std::shared_ptr<NodeClock> clock);

    // From the inputs.
    void onInputFrame();
    void restartMixing();

    void stopMixerThread();
    void mix();
    std::shared_ptr<VideoFrame> mergeTwoSource();
    void calculateLayouts(); // under mutex
    void printStatistics();
    bool bothEnabled() const;
    Input* firstEnabled() const;

    std::shared_ptr<NodeClock> clock;
    std::thread mixerThread;
    std::condition_variable mixCondition;
    bool stopMixing = false;
    std::atomic<int> mixedCount{0};
    std::atomic<int> outgoingCount{0};
    int64_t statisticsStartMs = 0; // pipeline worker only
    Layout layout1{1, 0.0, 0.0, 2.0 / 3.0, 1.0};
    Layout layout2{0, 2.0 / 3.0, 0.0, 1.0 / 3.0, 1.0};
    Rect _contentLayoutRect1{0, 0, 1280, 1080};
    Rect _contentLayoutRect2{1280, 0, 640, 1080};
    std::shared_ptr<FixedSizeMemoryPool> pool;
    std::shared_ptr<Input> input1;
    std::shared_ptr<Input> input2;
    std::weak_ptr<PipelineNodeListener> pipelineListener; // under mutex
    UPStreamDescription streamDescription{-1, -1, 0, 0};
    int outputWidth = 0;
    int outputHeight = 0;
    std::mutex mutex;
    std::shared_ptr<VideoFrame> output;
    bool outputReady = false;
};

} // namespace upserver
