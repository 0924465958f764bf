#pragma once

#include "screencast/StreamCursor.h"

#include <pixels/I420Layout.h>
#include <pixels/I420Pointer.h>

#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

// A video stream from a PipeWire node, read into pictures that callers may keep: the consumer of a
// screen-cast portal's stream, and of any other node whose remote and number the caller holds.
namespace platform::screencast {

// One picture: 32-bit B, G, R, x rows of `stride` bytes, or, on a stream asked to convert for the
// encoder (convertFor), the encoder's own picture (`i420` valid). The pixels stay as they are while
// any copy of `pixels` lives; later pictures never write into a picture still held. On a stream read
// newest first they are usually the producer's own buffer, mapped once: it goes back to the producer
// when the last copy goes, so a picture is held only as long as it is needed. On a stream read in
// order they are a copy or a conversion, and the buffer went back at once (see connectInOrder).
struct StreamFrame {
    std::shared_ptr<const uint8_t> pixels;
    int width = 0;  // the producer's picture (its crop), also when converted into another frame
    int height = 0;
    int stride = 0; // 32-bit pictures only
    // Valid: the pixels are planes of this layout (the frame asked of convertFor, the producer's
    // picture fitted into it), with the pointer the producer told beside the picture drawn in.
    pixels::I420Layout i420;
    // The stream's own, for the picture of a pointer that alone moved: what lies under the pointer
    // drawn into this picture.
    std::shared_ptr<const pixels::I420Patch> underPointer;
    // The stream's own, never set on a picture handed out: the producer's buffer itself, lent until
    // a reader takes the picture, which is converted then (R, G, B, x where redFirst).
    bool lent = false;
    bool redFirst = false;
    uint64_t sequence = 0; // 1 for the first picture, one more for each later one; 0: none yet
    // The pointer as the producer told it with this picture (a cast with cursor metadata). A
    // producer that tells only that the pointer moved makes a picture of its own: the pixels of the
    // one before, with the pointer where it is now.
    StreamCursor cursor;
    const uint8_t* data() const { return pixels.get(); }
    bool forEncoder() const { return i420.valid(); }
};

// What a stream has counted since it started.
struct StreamCounts {
    uint64_t produced = 0;  // by the producer's own numbering of its buffers (else as dequeued)
    uint64_t dequeued = 0;  // buffers this stream took from PipeWire
    uint64_t pictures = 0;  // of them, pictures (not empty, not marked corrupted)
    uint64_t taken = 0;     // pictures handed to a reader (each counted once)
    uint64_t passedOver = 0; // pictures let go before any reader took one of them or a newer one
    uint64_t converted = 0;  // pictures converted for the encoder (see convertFor)
    uint64_t renewed = 0;    // links started anew for want of a picture (see connectInOrder)
    uint64_t asked = 0;      // a still window's picture asked for, its link kept (see refreshWhenStale)
    uint64_t answered = 0;   // of them, answered with a picture in time
    uint64_t askBrought = 0; // of those, with a picture that differs from the one before
    uint64_t refreshed = 0;  // links started anew for a still window's picture (see refreshWhenStale)
    uint64_t linksLost = 0;  // links it streamed on that went, each starting a wait for a link (waitsForLinkMs)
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
    // Its reader reads the newest picture alone (latest, waitNewer).
    static std::unique_ptr<PipeWireStream> connect(int fd, uint32_t nodeId, QString* error, int width = 0,
                                                   int height = 0);
    // As connect, for a reader that takes every picture in turn with next (see there). Its pictures
    // are copied out (or converted, see convertFor) and each buffer goes back to the producer at once:
    // a desktop that finds no free buffer for a change drops it (GNOME), and a still window never
    // sends it again. `lendUntilTaken`, for a desktop that keeps what changed until it has a free
    // buffer and then sends all of it (the wlr portal): a picture to convert keeps its buffer until a
    // reader takes it, so that pictures passed over go back unread. Such a stream
    // of a desktop's cast that gets only empty buffers after the format was agreed starts its link
    // anew (after 2 s, then twice as long each time, five times at most), as a still window's cast
    // sends its picture only when a link starts streaming; one that gets no buffer at all is left
    // to start (a producer may give up a link started anew).
    static std::unique_ptr<PipeWireStream> connectInOrder(int fd, uint32_t nodeId, QString* error,
                                                          bool lendUntilTaken = false);
    virtual ~PipeWireStream() = default;

    // A desktop's cast of one window, read in order: the stream asks the desktop for the window as
    // it is (it pauses for a moment and streams again, its link kept: the desktop sends the window
    // as it is whenever its cast starts streaming) half a second after each picture the desktop sent
    // of its own accord and every half second for six seconds after it, then after twice as long each
    // time (at most every 30 s), and half a second after empty buffers followed its last picture (the
    // desktop drew frames, the window's cast told no change). GNOME 43 at times sends no picture of
    // a change of a still window; the window then showed its earlier state in the room until it
    // changed again. An ask whose picture differs from the one before (a change the desktop had not
    // sent) keeps the pace of asks as a picture of the desktop's own accord does. An ask that brings
    // no picture within half a second starts the link anew. An ask for a window that did not change
    // brings the same picture.
    virtual void refreshWhenStale() {}

    // A stream read in order: from the next picture on, each is converted as it comes into the
    // encoder's own picture of frameWidth x frameHeight (I420, padded to multiples of 16; a picture
    // of another size fitted in, in the same pass), the pointer the producer tells beside the pictures
    // drawn into it over its rectangle alone; the producer's buffer is read once and goes back at
    // once. 0 x 0: 32-bit copies again. A picture of the pointer alone having moved is the picture
    // before with the pointer where it is now.
    virtual void convertFor(int frameWidth, int frameHeight)
    {
        (void)frameWidth;
        (void)frameHeight;
    }

    // The newest picture (sequence 0 when none came yet).
    virtual StreamFrame latest() const = 0;
    // Waits up to timeoutMs for a picture newer than `after`; false on time-out or when the stream
    // ended (`latest` still holds the last picture).
    virtual bool waitNewer(uint64_t after, int timeoutMs, StreamFrame* frame) = 0;
    // The oldest picture newer than `after` this stream still keeps, waiting up to timeoutMs for one;
    // false on time-out or when the stream ended. A reader that takes its pictures this way gets
    // every one the producer sends: the stream keeps those not yet taken (a few), and while it keeps
    // that many it takes no more buffers, so a producer that waits for a free buffer loses nothing.
    // `mostWaiting` >= 0 lets go of older pictures first, so that no more than that many newer ones
    // wait behind the one returned (a reader keeping pace with the desktop, not with a backlog);
    // for such a reader the stream, when it keeps enough, passes over the oldest picture not taken
    // instead of holding the producer back.
    // Only for a stream connected in order; on others it reads as waitNewer.
    virtual bool next(uint64_t after, int timeoutMs, StreamFrame* frame, int mostWaiting = -1)
    {
        (void)mostWaiting;
        return waitNewer(after, timeoutMs, frame);
    }
    // Waits up to timeoutMs for a picture newer than `after` and tells whether one came, taking
    // nothing (a reader that looks when the desktop has sent something); false also when the stream
    // ended, or when `*cancel` (if given) was set and wakeWaiters called since.
    virtual bool waitForPicture(uint64_t after, int timeoutMs, const std::atomic<bool>* cancel = nullptr)
    {
        (void)cancel;
        StreamFrame newer;
        return waitNewer(after, timeoutMs, &newer);
    }
    // Has the waits of waitForPicture look at their `cancel` again; any thread.
    virtual void wakeWaiters() {}
    virtual StreamCounts counts() const { return {}; }
    // What a watch on another thread reads of the stream: what its loop thread reported last, read
    // without taking any lock of the stream or of its loop, so that a loop that stopped (or a lock
    // held for good) never holds the watch meant to tell it.
    // The buffers taken from PipeWire so far (counts().dequeued).
    virtual uint64_t buffersTaken() const { return counts().dequeued; }
    // Whether PipeWire itself answers (any thread): a round trip on this stream's own connection,
    // which a live PipeWire answers at once (a still screen's too); its number for pipeWireAnswered.
    // The loop thread is woken to send it: the call returns at once.
    virtual uint64_t askPipeWire() { return 0; }
    virtual bool pipeWireAnswered(uint64_t ask) const
    {
        (void)ask;
        return true;
    }
    // Whether the stream's loop thread has run since that ask and sent its round trip: one that did
    // not within a second is stuck in this program (not PipeWire's silence).
    virtual bool loopTookAsk(uint64_t ask) const
    {
        (void)ask;
        return true;
    }
    // The PipeWire server's process, as its socket tells it (0: not known).
    virtual qint64 pipeWirePid() const { return 0; }
    // The process that made the producer's node, as PipeWire's registry tells it (the process of
    // the node's client, which the server read from its socket; 0: not known, or not yet). For a
    // desktop's cast: the back end that casts (sway's portal), or the compositor it handed the
    // cast to (GNOME's shell).
    virtual qint64 producerPid() const { return 0; }
    // What the stream keeps of PipeWire's registry: the links out of the producer's node it watches
    // and the clients whose process it knows, each until it left (bounded however often a session
    // manager links the stream anew).
    struct RegistryKept {
        size_t links = 0;
        size_t clients = 0;
    };
    virtual RegistryKept registryKept() const { return {}; }
    // How long the stream has waited for its link to the producer (PipeWire's session manager makes
    // the link): since it connected, or connected anew, until a format is agreed; and since a link
    // it had went (the stream paused without it, or the link left PipeWire's registry: a session
    // manager that ended takes the links it made with it) until it streams again. 0 while linked or
    // ended.
    virtual int waitsForLinkMs() const { return 0; }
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
