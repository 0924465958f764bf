#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

class VideoEncoder;
namespace content_source {
class IContentSource;
}

namespace upserver {

class NodeClock;

// What the nodes of a stream take from outside; an empty member means the system's own: the
// capture factories (a window through the PrintWindow path), the windows layer's foreground test,
// a mode-0 H.264 encoder and the steady clock.
struct NodeFactories {
    // May answer null: no such source.
    std::function<std::unique_ptr<content_source::IContentSource>(int32_t type, int64_t sourceId)> contentSource;
    std::function<bool(int64_t windowId)> isForegroundWindow;
    std::function<std::unique_ptr<VideoEncoder>()> encoder;
    std::shared_ptr<NodeClock> clock;
    // How long the stream's thread waits for an engine's open before leaving it to the engine lane
    // (0: the source node's own, kEngineWaitOnOwner). Tests of what a finished open configures
    // wait longer, so that a busy machine does not turn them into tests of a late open.
    std::chrono::milliseconds engineOpenWait{0};
};

} // namespace upserver
