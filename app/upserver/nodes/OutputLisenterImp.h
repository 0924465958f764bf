#pragma once

#include "upserver/nodes/VideoOutputNode.h"

namespace upserver {

class VideoStreamBase;

// Forwards the output node's connection to its stream, which owns this object and outlives every
// call (it destroys its output node first; the node holds this object weakly).
class OutputLisenterImp : public VideoOutputNode::OutputListener {
public:
    explicit OutputLisenterImp(VideoStreamBase* stream) : stream(stream) {}
    void onConnected() override;

private:
    VideoStreamBase* stream;
};

} // namespace upserver
