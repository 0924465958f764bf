#pragma once

namespace upserver {

// What a node calls when it produced output or has room for input again. Called from any thread;
// implementations only wake the pipeline's worker.
class PipelineNodeListener {
public:
    virtual ~PipelineNodeListener() = default;
    virtual void onHasOutput() = 0;
    virtual void onReadyForInput() = 0;
};

} // namespace upserver
