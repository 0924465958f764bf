#pragma once

#include <memory>

namespace upserver {

class PipelineData;
class PipelineNodeListener;

// One step of a node pipeline. The pipeline's worker thread calls hasOutput, isReadyForInput,
// processOutput and processInput; a node with threads of its own guards its state itself and
// wakes the worker through the listener, which it holds weakly.
class PipelineNode {
public:
    virtual ~PipelineNode() = default;
    virtual void setListener(std::weak_ptr<PipelineNodeListener> listener) = 0;
    // True when the node took the item.
    virtual bool processInput(std::shared_ptr<PipelineData> data) = 0;
    // The next output item; empty when there is none.
    virtual std::shared_ptr<PipelineData> processOutput() = 0;
    // Pure sources answer false.
    virtual bool isReadyForInput() = 0;
    // Pure sinks answer false.
    virtual bool hasOutput() = 0;
};

} // namespace upserver
