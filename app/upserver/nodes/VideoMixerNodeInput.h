#pragma once

#include "upserver/nodes/VideoMixerNode.h"

namespace upserver {

// One of the mixer's two inputs: keeps the newest picture of its source until it is replaced (the
// mixer draws it again when the other source changes). A disabled input takes nothing, so its
// source keeps its picture.
class VideoMixerNode::Input : public PipelineNode {
public:
    Input(std::weak_ptr<VideoMixerNode> mixer, int id);

    void setListener(std::weak_ptr<PipelineNodeListener> listener) override;
    bool processInput(std::shared_ptr<PipelineData> data) override;
    std::shared_ptr<PipelineData> processOutput() override { return {}; }
    bool isReadyForInput() override { return enabled.load(); }
    bool hasOutput() override { return false; }

    // Stream's thread: stops the mixer thread and starts it again when both inputs are enabled.
    void setEnabled(bool on);
    bool isEnabled() const { return enabled.load(); }
    int getId() const { return id; }

    bool hasNewFrame();
    // The newest picture (it stays stored); clears the new-frame flag.
    std::shared_ptr<VideoFrame> takeFrame();
    // Pictures received since the last call.
    int takeReceivedCount();

private:
    std::mutex inputMutex;
    std::shared_ptr<VideoFrame> latestFrame;
    std::weak_ptr<VideoMixerNode> mixer;
    const int id;
    std::atomic<bool> enabled{false};
    bool newFrame = false;
    std::weak_ptr<PipelineNodeListener> pipelineListener;
    int receivedCount = 0;
};

} // namespace upserver
