/*
 * Keeps one source's newest picture under a mutex of its own and tells the mixer of each arrival.
 */
#include "upserver/nodes/VideoMixerNodeInput.h"

#include "upserver/nodes/VideoFrame.h"

#include <lol/lol.h>

namespace upserver {

VideoMixerNode::Input::Input(std::weak_ptr<VideoMixerNode> mixer, int id) : mixer(std::move(mixer)), id(id) {}

void VideoMixerNode::Input::setListener(std::weak_ptr<PipelineNodeListener> listener)
{
    std::lock_guard<std::mutex> lock(inputMutex);
    pipelineListener = std::move(listener);
}

void VideoMixerNode::Input::setEnabled(bool on)
{
    LOL_INFO << "[upserver::VideoMixerNode::Input::setEnabled] id:" << id << (on ? "enabled" : "disabled");
    // The flag is set first because restartMixing reads it to decide whether the mixer thread
    // runs.
    enabled = on;
    if (std::shared_ptr<VideoMixerNode> m = mixer.lock())
        m->restartMixing();
}

bool VideoMixerNode::Input::processInput(std::shared_ptr<PipelineData> data)
{
    {
        std::lock_guard<std::mutex> lock(inputMutex);
        latestFrame = std::dynamic_pointer_cast<VideoFrame>(data);
        ++receivedCount;
        newFrame = true;
    }
    // `inputMutex` is released by now: onInputFrame takes the mixer's mutex and then this one
    // through hasNewFrame, so still holding it here could deadlock.
    if (std::shared_ptr<VideoMixerNode> m = mixer.lock())
        m->onInputFrame();
    return true;
}

bool VideoMixerNode::Input::hasNewFrame()
{
    std::lock_guard<std::mutex> lock(inputMutex);
    return newFrame;
}

std::shared_ptr<VideoFrame> VideoMixerNode::Input::takeFrame()
{
    std::lock_guard<std::mutex> lock(inputMutex);
    // The picture itself is not cleared, so the next call returns it again if nothing newer came.
    newFrame = false;
    return latestFrame;
}

int VideoMixerNode::Input::takeReceivedCount()
{
    std::lock_guard<std::mutex> lock(inputMutex);
    const int n = receivedCount;
    receivedCount = 0;
    return n;
}

} // namespace upserver
