#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// A video stream from a PipeWire node, read into pictures that callers may keep: the consumer of a
// screen-cast portal's stream, and of any other node whose remote and number the caller holds.
namespace platform::screencast {

// One picture: 32-bit B, G, R, x rows of `stride` bytes. The pixels stay as they are while any copy
// of `pixels` lives; later pictures never write into a picture still held.
struct StreamFrame {
    std::shared_ptr<const std::vector<uint8_t>> pixels;
    int width = 0;
    int height = 0;
    int stride = 0;
    uint64_t sequence = 0; // 1 for the first picture, one more for each later one; 0: none yet
    const uint8_t* data() const { return pixels ? pixels->data() : nullptr; }
};

// What the producer says of its node in PipeWire's registry (empty fields: not said).
struct NodeDescription {
    bool announced = false; // the registry has shown the node
    QString mediaTitle;     // media.title: e.g. a window's title
    QString description;    // node.description: a name meant for people
    QString mediaName;      // media.name: often a name for people, sometimes the producer's own id
};

// Threads: PipeWire's own loop thread (made here) fills the pictures; any other thread reads them.
class PipeWireStream {
public:
    // Connects to node `nodeId` over the PipeWire remote `fd` (taken over: closed with the stream;
    // -1: the user's PipeWire server). Null with `*error` set when PipeWire cannot be reached.
    // Only memory the process can map is accepted (shared memory, and DMA-BUF of the linear layout;
    // a producer offering tiled layouts only fails to agree, and the stream ends), and only 32-bit
    // RGB orders; every picture arrives as B, G, R, x. `width` x `height`
    // (both > 0) is the only size accepted: a producer that sizes itself by its consumer (a
    // compositor's virtual monitor) takes it, one that cannot fails to agree; 0: any size, the
    // producer picks.
    static std::unique_ptr<PipeWireStream> connect(int fd, uint32_t nodeId, QString* error, int width = 0,
                                                   int height = 0);
    virtual ~PipeWireStream() = default;

    // The newest picture (sequence 0 when none came yet).
    virtual StreamFrame latest() const = 0;
    // Waits up to timeoutMs for a picture newer than `after`; false on time-out or when the stream
    // ended (`latest` still holds the last picture).
    virtual bool waitNewer(uint64_t after, int timeoutMs, StreamFrame* frame) = 0;
    // The stream has ended for good (the node went, the remote closed, the format failed); the
    // reason in one sentence for the log.
    virtual bool ended() const = 0;
    virtual QString endReason() const = 0;
    // It ended because its pictures cannot be read here (no format agreed, a buffer that does not
    // map), not because the producer or the remote went.
    virtual bool unreadable() const { return false; }
    // The node's description, waiting up to timeoutMs for the registry to show the node (a stream
    // that cannot tell answers at once, unannounced).
    virtual NodeDescription nodeDescription(int timeoutMs)
    {
        (void)timeoutMs;
        return {};
    }
};

} // namespace platform::screencast
