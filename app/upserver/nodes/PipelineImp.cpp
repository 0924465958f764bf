#include "upserver/nodes/PipelineImp.h"

#include "upserver/nodes/PipelineData.h"
#include "upserver/nodes/PipelineNode.h"
#include "upserver/nodes/PipelineNodeListener.h"

#include <lol/lol.h>

#include <chrono>
#include <condition_variable>

namespace upserver {

struct PipelineImp::Wake {
    std::mutex waitMutex;
    std::condition_variable wakeCondition;
    bool requested = false; // set by a node's call, cleared by the worker: no wake-up is lost
};

class PipelineImp::PipelineNodeListenerImp : public PipelineNodeListener {
public:
    explicit PipelineNodeListenerImp(std::shared_ptr<Wake> wake) : wake(std::move(wake)) {}
    void onHasOutput() override { notify(); }
    void onReadyForInput() override { notify(); }

private:
    void notify()
    {
        {
            std::lock_guard<std::mutex> lock(wake->waitMutex);
            wake->requested = true;
        }
        wake->wakeCondition.notify_all();
    }
    std::shared_ptr<Wake> wake;
};

PipelineImp::PipelineImp(const std::vector<Link>& links)
    : links(links), wake(std::make_shared<Wake>()),
      nodeListener(std::make_shared<PipelineNodeListenerImp>(wake))
{
    for (const Link& link : this->links) {
        if (link.producer)
            link.producer->setListener(nodeListener);
        if (link.consumer)
            link.consumer->setListener(nodeListener);
    }
}

PipelineImp::~PipelineImp()
{
    stop();
    nodeListener.reset();
    links.clear();
}

bool PipelineImp::start()
{
    LOL_INFO << "[PipelineImp::start] Start the pipeline";
    std::lock_guard<std::mutex> lock(stateMutex);
    if (links.empty()) {
        LOL_ERROR << "[PipelineImp::start] Start pipeline failed, pipeline is empty";
        return false;
    }
    if (state.load() == Stopped) {
        if (worker.joinable()) {
            stopRequested = true;
            wake->wakeCondition.notify_all();
            worker.join();
        }
        stopRequested = false;
        worker = std::thread([this] { run(); });
        state = Running;
    }
    return true;
}

void PipelineImp::stop()
{
    LOL_INFO << "[PipelineImp::stop] Stop the pipeline";
    std::lock_guard<std::mutex> lock(stateMutex);
    if (state.load() != Running)
        return;
    {
        std::lock_guard<std::mutex> waitLock(wake->waitMutex);
        stopRequested = true;
    }
    wake->wakeCondition.notify_all();
    if (worker.joinable())
        worker.join();
    state = Stopped;
}

bool PipelineImp::pass()
{
    bool moved = false;
    for (const Link& link : links) {
        if (stopRequested.load())
            break;
        if (!link.producer || !link.consumer)
            continue;
        if (link.producer->hasOutput() && link.consumer->isReadyForInput()) {
            std::shared_ptr<PipelineData> item = link.producer->processOutput();
            if (item) {
                link.consumer->processInput(std::move(item)); // a refused item is dropped
                moved = true;
            }
        }
    }
    return moved;
}

void PipelineImp::run()
{
    while (!stopRequested.load()) {
        if (pass())
            continue;
        std::unique_lock<std::mutex> lock(wake->waitMutex);
        wake->wakeCondition.wait_for(lock, std::chrono::milliseconds(kIdleWaitMs),
                                     [this] { return wake->requested || stopRequested.load(); });
        wake->requested = false;
    }
}

} // namespace upserver
