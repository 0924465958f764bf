#pragma once

#include "upserver/nodes/Pipeline.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace upserver {

class PipelineNode;
class PipelineNodeListener;

// Moves items along fixed producer -> consumer links on one worker thread: one pass over the links
// in their order, at most one item per link per pass; a pass that moved nothing waits until a node
// wakes it or 100 ms have passed, so every link is re-checked at least that often.
// start and stop may come from any thread (serialised by stateMutex), never from the worker.
class PipelineImp : public Pipeline {
public:
    struct Link {
        std::shared_ptr<PipelineNode> producer;
        std::shared_ptr<PipelineNode> consumer;
    };
    static constexpr int kIdleWaitMs = 100;

    // Gives every producer and consumer the pipeline's listener (producer first, link by link).
    explicit PipelineImp(const std::vector<Link>& links);
    ~PipelineImp() override;
    PipelineImp(const PipelineImp&) = delete;
    PipelineImp& operator=(const PipelineImp&) = delete;

    bool start() override;
    void stop() override;
    int getState() override { return state.load(); }

private:
    // What the listener and the worker share; the listener keeps it alive, so a node that still
    // holds the listener after the pipeline died wakes nobody instead of a freed pipeline.
    struct Wake;
    class PipelineNodeListenerImp;

    void run();
    bool pass();

    std::vector<Link> links;
    std::atomic<int> state{Stopped};
    std::mutex stateMutex;
    std::shared_ptr<Wake> wake;
    std::thread worker;
    std::atomic<bool> stopRequested{false};
    std::shared_ptr<PipelineNodeListener> nodeListener;
};

} // namespace upserver
