#include "screencast/PipeWireStream.h"
#include "screencast/PicturePool.h"

#include "PictureConverter.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <pipewire/pipewire.h>
#include <spa/param/video/format-utils.h>
#include <spa/param/video/type-info.h>
#include <spa/buffer/meta.h>
#include <spa/pod/builder.h>
#include <spa/utils/result.h>

#include <linux/dma-buf.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <list>
#include <map>
#include <mutex>
#include <set>
#include <unistd.h>

namespace platform::screencast {
namespace {

// Copies (or conversions) made where a buffer is not handed out as it is (red and blue swapped,
// memory PipeWire itself placed, a desktop's cast read in order): more than the engines keep.
constexpr size_t kPoolSize = 8;
// Buffers asked of the producer, each of a screen's size mapped once (1920x1080: 8 MB): the engine's
// picture (which the element chain borrows until it is encoded), one more in the encoder, one
// waiting, one the producer fills and one spare (sway's portal needs a free buffer as it hands one
// over: with none it drops the picture).
constexpr int kBuffers = 5;
// An in-order stream that gives each buffer back as it comes (a copy or a conversion, not lent until
// taken) holds none of them: the producer needs one to draw into, one on its way here, and a spare.
// Each buffer of a screen's size mapped is 8 MB more of the client's memory (the desktop draws into
// each in turn).
constexpr int kReturnedBuffers = 3;
// An in-order stream whose pictures to convert wait in their buffers until taken holds the untaken
// ones alone (a reader that keeps pace takes each within its 10 ms tick; at most one waits while
// the desktop outpaces it, kPaceWindow), each converted and given back as the reader takes it. The
// producer copies the output into a free one: sway's portal skips a frame it finds no free buffer
// for and copies the output as it is then into the next, so a wait loses no change, only a frame.
// Three: one waiting, one being taken, one for the producer. That one is never lent (keep): with
// no free buffer sway's portal asks for the next frame at once, thousands of times a second, until
// one comes back, and a second cast of the same screen (a new choice starting while the reader of
// the old one no longer looks) then gets no picture.
constexpr int kLentBuffers = 3;
// Pictures kept for a reader that takes them in order (see next): the one it holds and those
// waiting behind it. While the stream keeps that many it takes no more buffers from PipeWire.
constexpr size_t kKept = 3;
// A reader that keeps pace with the desktop (next's mostWaiting) absorbs a backlog with the second
// waiting picture, as when pictures come at its own pace but in pairs (GNOME's). Where the desktop
// sends faster than it takes (a 60 Hz screen, 30 looks a second), that picture would only be passed
// over later, holding a buffer the producer could draw into meanwhile and making the reader's
// picture one older: once the reader took fewer than four in five of the last kPaceWindow
// pictures, one waits at most (kept: kKept - 1), until it takes that many again.
constexpr int kPaceWindow = 15;
// The one DRM layout a CPU can read row by row: DMA-BUF in any other (tiled, compressed) is refused
// when the formats are agreed.
constexpr uint64_t kLinearModifier = 0; // DRM_FORMAT_MOD_LINEAR
// A desktop's cast of a still window sends its picture once, as the link starts streaming, and
// nothing but empty buffers until the window changes; on a busy machine GNOME's first one comes
// empty at times. An in-order stream with only empty buffers this long after the format was agreed
// starts its link anew (the desktop then sends the picture again), waiting twice as long each time.
constexpr int kRenewAfterMs = 2000;
constexpr int kMostRenewals = 5;
// The pointer's shape a producer may send with its pictures (cursor metadata), in pixels a side:
// usually 24 to 96, and room for up to 384 is what GNOME asks (the metadata is agreed only where
// both sides' sizes meet); larger shapes are not read (StreamCursor).
constexpr int kCursorSide = 64, kCursorMostSide = 1024;
// GNOME 43's cast of a still window at times sends no picture of a change the desktop shows: only
// the empty buffers it sends whenever it draws a frame while the window has none (the pointer's
// news), or nothing at all, and nothing more until the window changes again. The desktop sends the
// window as it is each time its cast starts streaming, so a window's in-order stream asks for that
// picture by pausing itself and streaming again as soon as PipeWire says it paused (at the latest
// after kAskPauseMs; its link, format and buffers stay: the producer's node pauses and resumes, no
// session manager takes part), as follows:
// - kAskAfterMs after each picture the desktop sent of its own accord, and again every kAskAfterMs
//   for kAskSteadyMs after it (a person turning pages), then after twice as long each time, at most
//   kStaleMostMs apart (a window left still costs a picture every half minute);
// - kAskAfterMs after empty buffers followed the last picture (the desktop drew, the window's cast
//   told no change), once: empty buffers that keep coming after an ask are the desktop drawing
//   something else (a clock redraws once a second; asked at each, a still window cost 1.7 asks a
//   second for the whole share), and ask again only when they come after kEmptyNewsAfterMs without
//   any buffer.
// An ask whose picture differs from the one before (a change the desktop had not sent) counts as a
// picture of the desktop's own accord: the asks keep their pace. A picture of the desktop's own
// accord that holds the same pixels as the one before, once the window was still for kAskAfterMs,
// is no change: it counts as empty buffers do and never sets the pace back (GNOME sends the window's
// picture again after an ask's answer while it draws something else: beside a clock redrawing ten
// times a second each answer set the asks back to every half second, 1.4-1.7 asks a second).
// Looked at every kStaleLookMs. An ask the desktop does not answer with a picture within
// kAskAnswerMs (a producer that sends its picture only as a link starts) starts the link anew.
constexpr int kAskAfterMs = 500;
constexpr int kAskSteadyMs = 6000;
constexpr int kAskPauseMs = 250;
constexpr int kAskAnswerMs = 500;
constexpr int kStaleMostMs = 30000;
constexpr int kStaleLookMs = 100;
constexpr int kEmptyNewsAfterMs = 2000;
// PipeWire itself standing still (stopped, or starved of a processor) runs no graph: the desktop
// finds no free buffer for what it draws meanwhile and drops it, and a still window sends nothing
// more once PipeWire runs again. A window's stream makes a round trip of its own every
// kStallLookMs; one answered kStallMs or more after it was made asks for the window as it is at once
// (the asks' pace kept). Before, such a change waited for the next of the slowed asks, up to 30 s.
constexpr int kStallLookMs = 1000;
constexpr int kStallMs = 1000;
// Only a producer that sends empty buffers is renewed; one that sends nothing yet is looked at again
// every kRenewAfterMs, this many times at most (then its first buffer, if empty, renews no more).
constexpr int kMostQuietLooks = 60;

// A buffer's memory as this stream mapped it, once for the buffer's life; pictures handed out keep
// it mapped after PipeWire removed the buffer (the stream ended, the format changed).
struct Mapping {
    Mapping() = default;
    Mapping(const Mapping&) = delete;
    Mapping& operator=(const Mapping&) = delete;
    ~Mapping()
    {
        if (base != MAP_FAILED)
            ::munmap(base, length);
    }
    void* base = MAP_FAILED;
    size_t length = 0;
    const uint8_t* start = nullptr; // the buffer's first byte (mapoffset) inside the mapping
};

// What this stream keeps of one of PipeWire's buffers (pw_buffer::user_data).
struct Slot {
    std::shared_ptr<Mapping> mapping; // null: memory PipeWire placed itself (copied out)
    bool syncs = true; // a DMA-BUF fd that takes DMA_BUF_IOCTL_SYNC (a memfd handed out as DMA-BUF does not)
};

// Gives buffers back to PipeWire from whichever thread lets go of the last copy of a picture, one
// at a time, and never after the stream disconnected or PipeWire removed the buffer. Its mutex is
// the innermost of the stream's: nothing else is locked under it.
struct BufferReturn {
    std::mutex mutex;
    pw_stream* stream = nullptr;
    std::set<pw_buffer*> live;
    // `syncFd` >= 0: a DMA-BUF whose CPU read is bracketed; ended here while its fd is still the
    // buffer's (PipeWire closes it with the buffer).
    void giveBack(pw_buffer* buffer, int syncFd = -1);
};

// A buffer handed out as a picture: back to PipeWire when the last copy of the picture goes.
struct Held {
    Held(std::shared_ptr<BufferReturn> to, pw_buffer* buffer, std::shared_ptr<Mapping> mapping, int syncFd)
        : to(std::move(to)), buffer(buffer), mapping(std::move(mapping)), syncFd(syncFd)
    {
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held();
    std::shared_ptr<BufferReturn> to;
    pw_buffer* buffer;
    std::shared_ptr<Mapping> mapping;
    int syncFd; // a DMA-BUF whose read was bracketed: ended here; -1: none
};

// Brackets a CPU read of a DMA-BUF: 0, or the errno of the refusal (ENOTTY: the fd needs no bracket,
// as a memfd handed out as DMA-BUF).
int syncDmaBuf(int fd, uint64_t flags)
{
    dma_buf_sync sync{};
    sync.flags = flags;
    int result;
    do
        result = ::ioctl(fd, DMA_BUF_IOCTL_SYNC, &sync);
    while (result < 0 && (errno == EINTR || errno == EAGAIN));
    return result == 0 ? 0 : errno;
}

void BufferReturn::giveBack(pw_buffer* buffer, int syncFd)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (!stream || !live.count(buffer))
        return;
    if (syncFd >= 0)
        syncDmaBuf(syncFd, DMA_BUF_SYNC_END | DMA_BUF_SYNC_READ);
    pw_stream_queue_buffer(stream, buffer);
}

Held::~Held()
{
    to->giveBack(buffer, syncFd);
}

class PipeWireStreamImpl : public PipeWireStream {
public:
    PipeWireStreamImpl(bool inOrder, bool lend) : m_ordered(inOrder), m_lend(inOrder && lend) {}
    ~PipeWireStreamImpl() override { disconnect(); }

    bool start(int fd, uint32_t nodeId, int width, int height, QString* error);

    StreamFrame latest() const override
    {
        StreamFrame frame;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            frame = m_latest;
        }
        // Converting a lent picture changes what the stream holds, not what it shows.
        return const_cast<PipeWireStreamImpl*>(this)->handOut(std::move(frame));
    }

    void refreshWhenStale() override;
    void convertFor(int frameWidth, int frameHeight) override;

    bool waitNewer(uint64_t after, int timeoutMs, StreamFrame* frame) override
    {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_changed.wait_for(lock, std::chrono::milliseconds(std::max(0, timeoutMs)),
                               [&] { return m_latest.sequence > after || m_ended; });
            if (m_latest.sequence <= after)
                return false;
            *frame = m_latest;
            if (!m_ordered)
                countTaken(frame->sequence);
        }
        *frame = handOut(std::move(*frame));
        return true;
    }

    bool next(uint64_t after, int timeoutMs, StreamFrame* frame, int mostWaiting) override;

    bool waitForPicture(uint64_t after, int timeoutMs, const std::atomic<bool>* cancel) override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait_for(lock, std::chrono::milliseconds(std::max(0, timeoutMs)),
                           [&] { return m_latest.sequence > after || m_ended || (cancel && cancel->load()); });
        return m_latest.sequence > after;
    }

    void wakeWaiters() override
    {
        // Taken and let go: a waiter either has not looked at its `cancel` yet or waits to be told.
        { std::lock_guard<std::mutex> lock(m_mutex); }
        m_changed.notify_all();
    }

    StreamCounts counts() const override
    {
        StreamCounts counts;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            counts = m_counts;
        }
        counts.dequeued = m_dequeued.load(std::memory_order_relaxed);
        return counts;
    }

    // Read without a lock: see PipeWireStream::buffersTaken.
    uint64_t buffersTaken() const override { return m_dequeued.load(std::memory_order_relaxed); }
    uint64_t askPipeWire() override;
    bool pipeWireAnswered(uint64_t ask) const override
    {
        return m_endedNow.load() || m_pipeWireAnswered.load() >= ask;
    }
    bool loopTookAsk(uint64_t ask) const override { return m_endedNow.load() || m_loopTookAsk.load() >= ask; }
    qint64 pipeWirePid() const override { return m_pipeWirePid; }
    qint64 producerPid() const override { return m_producerPid.load(); }
    RegistryKept registryKept() const override { return {m_keptLinks.load(), m_keptClients.load()}; }
    int waitsForLinkMs() const override
    {
        const int64_t since = m_linkWaitSinceNs.load();
        if (m_endedNow.load() || since == 0)
            return 0;
        return static_cast<int>((steadyNs() - since) / 1000000);
    }

    bool ended() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_ended;
    }

    bool unreadable() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_unreadable;
    }

    QString endReason() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_endReason;
    }

    NodeDescription nodeDescription(int timeoutMs) override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait_for(lock, std::chrono::milliseconds(std::max(0, timeoutMs)),
                           [&] { return m_description.announced || m_ended; });
        return m_description;
    }

private:
    static int64_t steadyNs()
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    // Loop thread: the stream waits for a link from now on (kept where it already waits), or has one.
    // True where it did not wait already.
    bool waitForLink()
    {
        int64_t none = 0;
        return m_linkWaitSinceNs.compare_exchange_strong(none, steadyNs());
    }
    void linked() { m_linkWaitSinceNs.store(0); }
    // Loop thread: the link it streamed on went; it waits for a link from now on.
    void loseLink(const char* how);
    void onAskEvent();
    void onGlobalRemove(uint32_t id);
    // Loop thread: the link `id` out of the producer's node left PipeWire's registry.
    void linkGone(uint32_t id);
    void disconnect();
    void end(const QString& reason, bool unreadable = false);
    // PipeWire's loop thread.
    void onParamChanged(uint32_t id, const spa_pod* param);
    void onProcess();
    void onAddBuffer(pw_buffer* buffer);
    void onRemoveBuffer(pw_buffer* buffer);
    void onState(pw_stream_state state, const char* error);
    void onCoreDone(int seq);
    // Loop thread: connects the stream to the producer's node (at the start and when renewed).
    int connectToNode();
    void onRenewTimer();
    void onStaleTimer();
    void onAskTimer();
    // Loop thread: disconnects the link and connects it again (the producer starts anew).
    void renewLink();
    void onGlobal(uint32_t id, const char* type, const spa_dict* properties);
    void watchLink(uint32_t id, const spa_dict* properties);
    struct LinkWatch;
    void onLinkInfo(LinkWatch* link, const pw_link_info* info);
    // Loop thread: PipeWire removed the link's proxy too: it is let go of now.
    void onLinkRemoved(LinkWatch* link);
    void forgetLink(LinkWatch* link);
    void countKept();
    void describe(const spa_dict* properties);
    // Under m_processMutex: the buffers PipeWire has for this stream, as pictures, while it keeps
    // fewer than kKept for an in-order reader.
    void dequeue();
    bool take(pw_buffer* buffer);
    // The newest picture again with the pointer as m_cursor holds it (none yet: nothing).
    void keepPointerMove();
    // Under m_mutex, a picture kept: a buffer that tells no change of the window (empty, or the same
    // picture again) asks for the window once (kAskAfterMs later), until the window changes or such
    // buffers come after kEmptyNewsAfterMs without any.
    void noteDrawing(std::chrono::steady_clock::time_point now);
    // Both pictures hold the same pixels (false where they cannot be compared).
    static bool samePicture(const StreamFrame& a, const StreamFrame& b);
    // Under m_processMutex: `frame` as a 32-bit copy of the picture at `source` (red and blue
    // swapped where redFirst), from the pool.
    void copyPicture(const uint8_t* source, int stride, bool redFirst, StreamFrame* frame);
    // Any reader's thread, holding no lock of the stream: a picture lent until taken, converted now
    // (once: the stream's own copies of it become the conversion, and its buffer goes back);
    // any other picture as it is.
    StreamFrame handOut(StreamFrame frame);
    // Under m_mutex.
    // Returns the picture it let go of to make room, if any (given back after m_mutex: it may be the
    // last copy).
    StreamFrame keep(StreamFrame&& frame);
    void countTaken(uint64_t sequence);
    void logCounts();

    static const pw_stream_events kStreamEvents;
    static const pw_core_events kCoreEvents;
    static const pw_registry_events kRegistryEvents;
    static const pw_node_events kNodeEvents;
    static const pw_link_events kLinkEvents;
    static const pw_proxy_events kLinkProxyEvents;

    pw_thread_loop* m_loop = nullptr;
    pw_context* m_context = nullptr;
    pw_core* m_core = nullptr;
    pw_registry* m_registry = nullptr;
    pw_stream* m_stream = nullptr;
    spa_hook m_streamListener{};
    spa_hook m_coreListener{};
    spa_hook m_registryListener{};
    pw_proxy* m_nodeProxy = nullptr; // the producer's node, for its description
    spa_hook m_nodeListener{};
    struct LinkWatch {
        PipeWireStreamImpl* stream;
        pw_proxy* proxy;
        spa_hook listener;
        spa_hook proxyListener;
        uint32_t id = 0;
        bool intoThisStream = false; // its info named this stream's node as its input
    };
    // The links out of the producer's node (one of them to this stream's), each until PipeWire
    // removed its proxy (see onLinkRemoved).
    std::list<LinkWatch> m_links;
    // As many as m_links and m_clientPids hold, for registryKept (loop thread writes).
    std::atomic<size_t> m_keptLinks{0}, m_keptClients{0};
    uint32_t m_nodeId = 0;
    bool m_connected = false; // loop thread: the stream has reached at least paused once
    bool m_formatAgreed = false; // loop thread
    std::chrono::steady_clock::time_point m_formatAt; // under m_mutex: when the format was agreed
    int m_unagreedSync = -1;     // loop thread: the sync after a disconnection without a format
    // Round trips asked of PipeWire (askPipeWire, any thread), what the loop thread reported of them
    // (the last ask it took up, the last one answered), and when the stream began to wait for its
    // link (steady nanoseconds; none: zero): atomics, which a watch reads holding no lock. The
    // round trip under way, the loop thread's own: its sequence on the core and the ask it carries.
    // The server's process, read once from its socket.
    std::atomic<uint64_t> m_pipeWireAsks{0};
    std::atomic<uint64_t> m_loopTookAsk{0};
    std::atomic<uint64_t> m_pipeWireAnswered{0};
    std::atomic<int64_t> m_linkWaitSinceNs{0};
    std::atomic<bool> m_endedNow{false}; // as m_ended, for the watch
    std::atomic<uint64_t> m_dequeued{0}; // StreamCounts::dequeued, counted where the buffer is taken
    int m_pipeWireSeq = -1;
    uint64_t m_seqAsk = 0;
    spa_source* m_askEvent = nullptr; // wakes the loop thread for askPipeWire's round trip
    bool m_streamed = false;          // loop thread: the stream has streamed on a link
    bool m_linkLossLogged = false;    // loop thread
    qint64 m_pipeWirePid = 0;
    // The producer's node's client, and each client's process, as the registry told them (loop
    // thread; a client that left is forgotten); the producer's process once both are known.
    uint32_t m_producerClient = SPA_ID_INVALID;
    std::map<uint32_t, qint64> m_clientPids;
    std::atomic<qint64> m_producerPid{0};
    int m_width = 0, m_height = 0; // the size asked (0: any)
    spa_source* m_renewTimer = nullptr; // in-order streams: see kRenewAfterMs
    spa_source* m_staleTimer = nullptr; // a window's in-order stream: see kAskAfterMs
    spa_source* m_askTimer = nullptr;   // resumes the stream paused to ask for a picture
    bool m_pausedToAsk = false;         // loop thread: paused by an ask, not yet resumed
    bool m_askPausedTold = false;       // loop thread: PipeWire said the ask's pause
    int m_lateAskPauseSeq = -1;         // loop thread: the round trip after a resume without that word (none: -1)
    bool m_askResumeLogged = false;     // loop thread: the first resume was logged
    int m_stallSeq = -1;                // loop thread: the open round trip of kStallLookMs (none: -1)
    std::chrono::steady_clock::time_point m_stallAskedAt{}; // loop thread: when it was made
    // Loop thread: when the last round trip PipeWire answered was made (it ran after that).
    std::chrono::steady_clock::time_point m_pipeWireRanAt{};
    bool m_askAfterStall = false;       // under m_mutex: PipeWire stood still, the window is asked for
    std::chrono::steady_clock::time_point m_askPausedAt{}; // loop thread
    // Under m_mutex: since when only empty buffers came after the last picture (none: zero), and
    // whether an ask was made since the last change (empty buffers then ask nothing: the desktop
    // draws something else, a clock); when the desktop is asked for the window's picture if none
    // comes of its own accord, and the step after that; the last picture of the desktop's own
    // accord; the open ask (none: zero).
    std::chrono::steady_clock::time_point m_emptySince{};
    bool m_askedSinceChange = false;
    bool m_asksForStill = false; // refreshWhenStale was called
    std::chrono::steady_clock::time_point m_lastBufferAt{}; // any buffer, empty or not

    std::chrono::steady_clock::time_point m_staleDue{};
    std::chrono::milliseconds m_staleStep{kAskAfterMs};
    std::chrono::steady_clock::time_point m_ownPictureAt{};
    std::chrono::steady_clock::time_point m_askedAt{};
    bool m_refreshPicture = false; // the next picture is the one an ask or a link started anew brings
    int m_renewals = 0;          // loop thread
    int m_quietLooks = 0;        // loop thread: renewal checks that found no buffer at all
    bool m_renewing = false;     // loop thread: disconnected by a renewal, not yet connected again

    // The picture side (onProcess, which may run on PipeWire's data thread, see disconnect, and
    // readers that let go of kept pictures): the agreed format, the pool and PipeWire's queue of
    // buffers for this stream, under m_processMutex (taken before m_mutex).
    std::mutex m_processMutex;
    spa_video_info_raw m_format{};
    bool m_swapRedBlue = false;
    bool m_relinking = false; // renewLink disconnects and connects the stream: no buffer is taken
    PicturePool m_pool{kPoolSize};
    PictureConverter m_converter{kPoolSize}; // in-order streams converting for the encoder
    std::shared_ptr<BufferReturn> m_return = std::make_shared<BufferReturn>();
    std::list<Slot> m_slots; // under m_return->mutex: what is left when the stream goes
    bool m_headerSeen = false;
    uint64_t m_firstSeq = 0, m_lastSeq = 0;
    StreamCursor m_cursor; // the pointer as the producer told it last
    bool m_cursorMetaTold = false; // logged whether the buffers carry the pointer

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    StreamFrame m_latest;
    // The newest pictures, oldest first: up to kKept for an in-order reader, else the newest alone.
    std::deque<StreamFrame> m_kept;
    const bool m_ordered;
    const bool m_lend; // in-order pictures to convert are lent until taken (see connectInOrder)
    uint64_t m_lastTaken = 0;
    int m_mostWaiting = -1; // as the in-order reader asked last
    // The desktop sends faster than the reader takes (kPaceWindow): pictures and takes counted since
    // the last judgement.
    bool m_outpaced = false;
    int m_windowPictures = 0, m_windowTaken = 0;
    StreamCounts m_counts;
    bool m_ended = false;
    bool m_unreadable = false;
    QString m_endReason;
    NodeDescription m_description;
};

const pw_stream_events PipeWireStreamImpl::kStreamEvents = [] {
    pw_stream_events events{};
    events.version = PW_VERSION_STREAM_EVENTS;
    events.state_changed = [](void* self, pw_stream_state, pw_stream_state state, const char* error) {
        static_cast<PipeWireStreamImpl*>(self)->onState(state, error);
    };
    events.param_changed = [](void* self, uint32_t id, const spa_pod* param) {
        static_cast<PipeWireStreamImpl*>(self)->onParamChanged(id, param);
    };
    events.process = [](void* self) { static_cast<PipeWireStreamImpl*>(self)->onProcess(); };
    events.add_buffer = [](void* self, pw_buffer* buffer) {
        static_cast<PipeWireStreamImpl*>(self)->onAddBuffer(buffer);
    };
    events.remove_buffer = [](void* self, pw_buffer* buffer) {
        static_cast<PipeWireStreamImpl*>(self)->onRemoveBuffer(buffer);
    };
    return events;
}();

const pw_core_events PipeWireStreamImpl::kCoreEvents = [] {
    pw_core_events events{};
    events.version = PW_VERSION_CORE_EVENTS;
    events.done = [](void* self, uint32_t, int seq) { static_cast<PipeWireStreamImpl*>(self)->onCoreDone(seq); };
    events.error = [](void* self, uint32_t id, int, int res, const char* message) {
        // Errors of the core itself mean the remote is gone; others belong to objects we do not own.
        if (id == PW_ID_CORE)
            static_cast<PipeWireStreamImpl*>(self)->end(
                QStringLiteral("the PipeWire connection failed (%1: %2)").arg(spa_strerror(res), message));
    };
    return events;
}();

const pw_registry_events PipeWireStreamImpl::kRegistryEvents = [] {
    pw_registry_events events{};
    events.version = PW_VERSION_REGISTRY_EVENTS;
    events.global = [](void* data, uint32_t id, uint32_t, const char* type, uint32_t, const spa_dict* properties) {
        static_cast<PipeWireStreamImpl*>(data)->onGlobal(id, type, properties);
    };
    events.global_remove = [](void* data, uint32_t id) { static_cast<PipeWireStreamImpl*>(data)->onGlobalRemove(id); };
    return events;
}();

const pw_link_events PipeWireStreamImpl::kLinkEvents = [] {
    pw_link_events events{};
    events.version = PW_VERSION_LINK_EVENTS;
    events.info = [](void* watch, const pw_link_info* info) {
        static_cast<LinkWatch*>(watch)->stream->onLinkInfo(static_cast<LinkWatch*>(watch), info);
    };
    return events;
}();

const pw_proxy_events PipeWireStreamImpl::kLinkProxyEvents = [] {
    pw_proxy_events events{};
    events.version = PW_VERSION_PROXY_EVENTS;
    events.removed = [](void* watch) {
        static_cast<LinkWatch*>(watch)->stream->onLinkRemoved(static_cast<LinkWatch*>(watch));
    };
    events.destroy = [](void* watch) {
        static_cast<LinkWatch*>(watch)->stream->forgetLink(static_cast<LinkWatch*>(watch));
    };
    return events;
}();

const pw_node_events PipeWireStreamImpl::kNodeEvents = [] {
    pw_node_events events{};
    events.version = PW_VERSION_NODE_EVENTS;
    events.info = [](void* self, const pw_node_info* info) {
        if (info && (info->change_mask & PW_NODE_CHANGE_MASK_PROPS))
            static_cast<PipeWireStreamImpl*>(self)->describe(info->props);
    };
    return events;
}();

void PipeWireStreamImpl::end(const QString& reason, bool unreadable)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_ended)
            return;
        m_ended = true;
        m_unreadable = unreadable;
        m_endReason = reason;
    }
    m_endedNow.store(true);
    if (unreadable)
        LOL_WARNING << "[PipeWireStream] the stream of node " << m_nodeId << " cannot be read: " << reason;
    else
        LOL_INFO << "[PipeWireStream] the stream of node " << m_nodeId << " ended: " << reason;
    m_changed.notify_all();
}

void PipeWireStreamImpl::onGlobal(uint32_t id, const char* type, const spa_dict* properties)
{
    if (type && std::strcmp(type, PW_TYPE_INTERFACE_Link) == 0)
        watchLink(id, properties);
    const auto number = [properties](const char* key) -> long long {
        const char* value = properties ? spa_dict_lookup(properties, key) : nullptr;
        return value ? std::strtoll(value, nullptr, 10) : -1;
    };
    if (type && std::strcmp(type, PW_TYPE_INTERFACE_Client) == 0 && number(PW_KEY_SEC_PID) > 0) {
        m_clientPids[id] = number(PW_KEY_SEC_PID);
        countKept();
    }
    if (id == m_nodeId && type && std::strcmp(type, PW_TYPE_INTERFACE_Node) == 0 && number(PW_KEY_CLIENT_ID) >= 0)
        m_producerClient = static_cast<uint32_t>(number(PW_KEY_CLIENT_ID));
    if (m_producerPid.load() == 0 && m_clientPids.count(m_producerClient))
        m_producerPid.store(m_clientPids[m_producerClient]);
    if (id != m_nodeId || m_nodeProxy)
        return;
    // The registry carries only some of a node's properties (no title): the node's own info has them.
    if (type && std::strcmp(type, PW_TYPE_INTERFACE_Node) == 0)
        m_nodeProxy = static_cast<pw_proxy*>(pw_registry_bind(m_registry, id, type, PW_VERSION_NODE, 0));
    if (m_nodeProxy)
        pw_proxy_add_object_listener(m_nodeProxy, &m_nodeListener, &kNodeEvents, this);
    else
        describe(properties);
}

void PipeWireStreamImpl::onGlobalRemove(uint32_t id)
{
    if (id == m_nodeId) {
        end(QStringLiteral("the node %1 was removed").arg(id));
        return;
    }
    // A client that left (its number may be given to another object later).
    if (m_clientPids.erase(id))
        countKept();
    linkGone(id);
}

void PipeWireStreamImpl::linkGone(uint32_t id)
{
    // A link of this stream that went (a session manager that ended takes the links it made with
    // it): the stream waits for a link from now on, unless another one still leads here.
    // Its proxy goes when PipeWire removes it (onLinkRemoved), not on the registry's word: destroyed
    // at once here, it made PipeWire report an error on the connection, which ended the stream.
    bool lost = false, another = false;
    for (LinkWatch& link : m_links) {
        if (link.id != id) {
            another = another || link.intoThisStream;
            continue;
        }
        lost = link.intoThisStream;
        link.id = SPA_ID_INVALID;
        link.intoThisStream = false;
    }
    if (lost && !another && !m_renewing)
        loseLink("the stream's link left PipeWire's registry (its session manager may have ended)");
}

void PipeWireStreamImpl::loseLink(const char* how)
{
    if (!waitForLink())
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_counts.linksLost;
    }
    if (!m_linkLossLogged) {
        m_linkLossLogged = true;
        LOL_WARNING << "[PipeWireStream] node " << m_nodeId << ": " << how << ": it waits for a link from now on";
    }
}

// A producer and this stream that agree on no format (DMA-BUF in tiled layouts only, another pixel
// layout) leave the stream waiting without a word: only their link, in PipeWire's registry, fails.
void PipeWireStreamImpl::watchLink(uint32_t id, const spa_dict* properties)
{
    const char* output = properties ? spa_dict_lookup(properties, PW_KEY_LINK_OUTPUT_NODE) : nullptr;
    if (!output || std::strtoul(output, nullptr, 10) != m_nodeId)
        return;
    auto* proxy = static_cast<pw_proxy*>(pw_registry_bind(m_registry, id, PW_TYPE_INTERFACE_Link, PW_VERSION_LINK, 0));
    if (!proxy)
        return;
    m_links.push_back(LinkWatch{this, proxy, {}, {}, id, false});
    pw_proxy_add_object_listener(proxy, &m_links.back().listener, &kLinkEvents, &m_links.back());
    pw_proxy_add_listener(proxy, &m_links.back().proxyListener, &kLinkProxyEvents, &m_links.back());
    countKept();
}

void PipeWireStreamImpl::onLinkRemoved(LinkWatch* link)
{
    // PipeWire 0.3.65 tells this before the registry tells the link's going: this is its going.
    if (link->id != SPA_ID_INVALID)
        linkGone(link->id);
    // Removed by the server, the proxy is let go of without a word to the server (which named it
    // gone); its destroy event forgets the watch.
    pw_proxy_destroy(link->proxy);
}

void PipeWireStreamImpl::forgetLink(LinkWatch* link)
{
    spa_hook_remove(&link->listener);
    spa_hook_remove(&link->proxyListener);
    m_links.remove_if([link](const LinkWatch& kept) { return &kept == link; });
    countKept();
}

void PipeWireStreamImpl::countKept()
{
    m_keptLinks.store(m_links.size());
    m_keptClients.store(m_clientPids.size());
}

void PipeWireStreamImpl::onLinkInfo(LinkWatch* link, const pw_link_info* info)
{
    if (info && m_stream && link->id != SPA_ID_INVALID && info->input_node_id == pw_stream_get_node_id(m_stream))
        link->intoThisStream = true;
    // Another reader's link to the same node is none of this stream's business.
    if (info && info->state == PW_LINK_STATE_ERROR && info->input_node_id == pw_stream_get_node_id(m_stream))
        end(QStringLiteral("the producer offers no picture format this client reads (%1)")
                .arg(QString::fromUtf8(info->error ? info->error : "no reason given")),
            true);
}

void PipeWireStreamImpl::describe(const spa_dict* properties)
{
    const auto text = [properties](const char* key) {
        const char* value = properties ? spa_dict_lookup(properties, key) : nullptr;
        return QString::fromUtf8(value ? value : "").trimmed();
    };
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_description.announced = true;
        m_description.mediaTitle = text(PW_KEY_MEDIA_TITLE);
        m_description.description = text(PW_KEY_NODE_DESCRIPTION);
        m_description.mediaName = text(PW_KEY_MEDIA_NAME);
    }
    m_changed.notify_all();
}

void PipeWireStreamImpl::onState(pw_stream_state state, const char* error)
{
    // Linked once a format is agreed (onParamChanged) or it streams: the stream itself is paused as
    // soon as PipeWire has its node, link or not.
    if (state == PW_STREAM_STATE_STREAMING || state == PW_STREAM_STATE_ERROR)
        linked();
    if (state == PW_STREAM_STATE_STREAMING)
        m_streamed = true;
    // Paused to ask for a picture: PipeWire has paused the graph (the producer is told to pause
    // before this stream streams again), so it resumes now.
    if (m_pausedToAsk && state == PW_STREAM_STATE_PAUSED) {
        m_askPausedTold = true;
        onAskTimer();
        return;
    }
    // Paused after it streamed, not by this stream's own ask nor renewal: its link went (the session
    // manager that made it ended, and PipeWire removed the links it made), and it waits for a link
    // from now on, as after its start; streaming again ends the wait. An ask's pause that PipeWire
    // tells only after the stream streamed again (PipeWire stood still meanwhile) is the ask's own
    // until PipeWire answers the round trip made after the resume (m_lateAskPauseSeq): taken for a
    // lost link, it started the wait, and a still window's stream may stay paused long enough for the
    // session manager to be told silent.
    if (state == PW_STREAM_STATE_PAUSED && m_streamed && !m_renewing && m_lateAskPauseSeq < 0)
        loseLink("the stream paused after it streamed (its link went)");
    // This stream's own renewal disconnects it: its states count once the link is there again (the
    // format agreed anew, or streaming); the registry still tells of a producer that went meanwhile.
    if (m_renewing && state == PW_STREAM_STATE_STREAMING)
        m_renewing = false;
    if (m_renewing && state != PW_STREAM_STATE_ERROR)
        return;
    if (state == PW_STREAM_STATE_ERROR)
        end(QStringLiteral("the stream failed (%1)").arg(QString::fromUtf8(error ? error : "no reason given")));
    else if (state == PW_STREAM_STATE_PAUSED || state == PW_STREAM_STATE_STREAMING)
        m_connected = true;
    else if (state == PW_STREAM_STATE_UNCONNECTED && m_connected && !m_formatAgreed)
        // The session manager gives up a link on which no format was agreed (this stream may not have
        // seen the link fail): unless the producer's node went, which the registry says first.
        m_unagreedSync = pw_core_sync(m_core, PW_ID_CORE, 0);
    else if (state == PW_STREAM_STATE_UNCONNECTED && m_connected)
        end(QStringLiteral("the stream was disconnected"));
}

void PipeWireStreamImpl::onCoreDone(int seq)
{
    if (seq == m_stallSeq) {
        m_stallSeq = -1;
        m_pipeWireRanAt = m_stallAskedAt;
        const auto late = std::chrono::steady_clock::now() - m_stallAskedAt;
        if (late >= std::chrono::milliseconds(kStallMs)) {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_askAfterStall = m_counts.pictures > 0;
                // An ask made before or during the stall is answered by the one asked now.
                if (m_askAfterStall)
                    m_askedAt = {};
            }
            LOL_INFO << "[PipeWireStream] node " << m_nodeId << ": PipeWire answered "
                     << std::chrono::duration_cast<std::chrono::milliseconds>(late).count()
                     << " ms late: the desktop is asked for the window as it is (what it drew meanwhile may be lost)";
        }
    }
    if (seq == m_pipeWireSeq)
        m_pipeWireAnswered.store(m_seqAsk);
    // PipeWire has taken up the ask's resume: a pause it tells from now on is not the ask's.
    if (seq == m_lateAskPauseSeq)
        m_lateAskPauseSeq = -1;
    if (seq == m_unagreedSync)
        end(QStringLiteral("the producer offers no picture format this client reads (the stream was disconnected "
                           "before a format was agreed)"),
            true);
}

void PipeWireStreamImpl::onParamChanged(uint32_t id, const spa_pod* param)
{
    if (!param || id != SPA_PARAM_Format)
        return;
    uint32_t mediaType = 0, mediaSubtype = 0;
    if (spa_format_parse(param, &mediaType, &mediaSubtype) < 0 || mediaType != SPA_MEDIA_TYPE_video ||
        mediaSubtype != SPA_MEDIA_SUBTYPE_raw)
        return;
    spa_video_info_raw info{};
    if (spa_format_video_raw_parse(param, &info) < 0)
        return;
    // Only the linear modifier is offered, so only it can be agreed; said again here for any producer
    // that announces a format of its own.
    const bool dmaBuf = info.flags & SPA_VIDEO_FLAG_MODIFIER;
    if (dmaBuf && info.modifier != kLinearModifier) {
        end(QStringLiteral("the producer chose a DMA-BUF layout this client cannot read (modifier 0x%1)")
                .arg(info.modifier, 0, 16),
            true);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_processMutex);
        m_format = info;
        m_swapRedBlue = info.format == SPA_VIDEO_FORMAT_RGBx || info.format == SPA_VIDEO_FORMAT_RGBA;
    }
    m_formatAgreed = true;
    m_renewing = false;
    linked();
    bool pictureYet;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_formatAt = std::chrono::steady_clock::now();
        pictureYet = m_counts.pictures > 0;
    }
    if (m_renewTimer && !pictureYet && m_renewals < kMostRenewals) {
        const long ms = long(kRenewAfterMs) << m_renewals;
        timespec after{ms / 1000, (ms % 1000) * 1000000L};
        pw_loop_update_timer(pw_thread_loop_get_loop(m_loop), m_renewTimer, &after, nullptr, false);
    }
    LOL_INFO << "[PipeWireStream] node " << m_nodeId << ": " << info.size.width << "x" << info.size.height
             << (m_swapRedBlue ? " RGB" : " BGR") << (dmaBuf ? ", linear DMA-BUF or shared memory" : ", shared memory");

    // Memory this process maps: shared memory, and DMA-BUF where the layout agreed is linear (without a
    // modifier its layout is the driver's own, perhaps tiled).
    const int dataTypes =
        (1 << SPA_DATA_MemPtr) | (1 << SPA_DATA_MemFd) | (dmaBuf ? (1 << SPA_DATA_DmaBuf) : 0);
    uint8_t bytes[1024];
    spa_pod_builder builder = SPA_POD_BUILDER_INIT(bytes, sizeof(bytes));
    const spa_pod* params[4];
    params[0] = static_cast<const spa_pod*>(spa_pod_builder_add_object(
        &builder, SPA_TYPE_OBJECT_ParamBuffers, SPA_PARAM_Buffers, SPA_PARAM_BUFFERS_buffers,
        SPA_POD_CHOICE_RANGE_Int(m_lend ? kLentBuffers : m_ordered ? kReturnedBuffers : kBuffers, 2, 32),
        SPA_PARAM_BUFFERS_blocks,
        SPA_POD_Int(1), SPA_PARAM_BUFFERS_dataType, SPA_POD_CHOICE_FLAGS_Int(dataTypes)));
    params[1] = static_cast<const spa_pod*>(spa_pod_builder_add_object(
        &builder, SPA_TYPE_OBJECT_ParamMeta, SPA_PARAM_Meta, SPA_PARAM_META_type, SPA_POD_Id(SPA_META_Header),
        SPA_PARAM_META_size, SPA_POD_Int(sizeof(spa_meta_header))));
    params[2] = static_cast<const spa_pod*>(spa_pod_builder_add_object(
        &builder, SPA_TYPE_OBJECT_ParamMeta, SPA_PARAM_Meta, SPA_PARAM_META_type, SPA_POD_Id(SPA_META_VideoCrop),
        SPA_PARAM_META_size, SPA_POD_Int(sizeof(spa_meta_region))));
    // The pointer beside the pictures, where the portal was asked for it so (GNOME); a producer that
    // draws it in or hides it sends none.
    params[3] = static_cast<const spa_pod*>(spa_pod_builder_add_object(
        &builder, SPA_TYPE_OBJECT_ParamMeta, SPA_PARAM_Meta, SPA_PARAM_META_type, SPA_POD_Id(SPA_META_Cursor),
        SPA_PARAM_META_size,
        SPA_POD_CHOICE_RANGE_Int(int(cursorMetaSize(kCursorSide, kCursorSide)), int(cursorMetaSize(1, 1)),
                                 int(cursorMetaSize(kCursorMostSide, kCursorMostSide)))));
    pw_stream_update_params(m_stream, params, 4);
}

void PipeWireStreamImpl::onAddBuffer(pw_buffer* buffer)
{
    // Shared memory and DMA-BUF are mapped here, once for as long as the buffer lives (and as long
    // as a picture of it is held), so that pictures are the producer's buffers themselves; memory
    // that PipeWire placed itself has no fd and is copied out.
    const spa_data& data = buffer->buffer->datas[0];
    Slot slot;
    if ((data.type == SPA_DATA_MemFd || data.type == SPA_DATA_DmaBuf) && data.fd >= 0) {
        const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
        const size_t offset = data.mapoffset - data.mapoffset % page;
        const size_t length = data.mapoffset - offset + data.maxsize;
        void* base = ::mmap(nullptr, length, PROT_READ, MAP_SHARED, static_cast<int>(data.fd), static_cast<off_t>(offset));
        if (base == MAP_FAILED) {
            end(QStringLiteral("a buffer of the stream cannot be mapped (%1)").arg(QString::fromLocal8Bit(strerror(errno))),
                true);
            return;
        }
        slot.mapping = std::make_shared<Mapping>();
        slot.mapping->base = base;
        slot.mapping->length = length;
        slot.mapping->start = static_cast<const uint8_t*>(base) + (data.mapoffset - offset);
    }
    std::lock_guard<std::mutex> lock(m_return->mutex);
    m_slots.push_back(std::move(slot));
    buffer->user_data = &m_slots.back();
    m_return->live.insert(buffer);
}

void PipeWireStreamImpl::onRemoveBuffer(pw_buffer* buffer)
{
    std::lock_guard<std::mutex> lock(m_return->mutex);
    m_return->live.erase(buffer);
    m_slots.remove_if([buffer](const Slot& slot) { return &slot == buffer->user_data; });
    buffer->user_data = nullptr;
}

// True when the buffer became a picture (it is then held by it).
bool PipeWireStreamImpl::take(pw_buffer* handed)
{
    const spa_buffer* buffer = handed->buffer;
    const spa_data& data = buffer->datas[0];
    auto* slot = static_cast<Slot*>(handed->user_data);
    const std::shared_ptr<Mapping> mapping = slot ? slot->mapping : nullptr;
    const void* mapped = mapping ? mapping->start : data.data;
    const auto* header =
        static_cast<const spa_meta_header*>(spa_buffer_find_meta_data(buffer, SPA_META_Header, sizeof(spa_meta_header)));
    if (header) {
        if (!m_headerSeen)
            m_firstSeq = header->seq;
        m_headerSeen = true;
        m_lastSeq = std::max(m_lastSeq, header->seq);
    }
    int x = 0, y = 0;
    int width = static_cast<int>(m_format.size.width), height = static_cast<int>(m_format.size.height);
    if (const auto* crop = static_cast<const spa_meta_region*>(
            spa_buffer_find_meta_data(buffer, SPA_META_VideoCrop, sizeof(spa_meta_region))))
        if (spa_meta_region_is_valid(crop) && crop->region.position.x >= 0 && crop->region.position.y >= 0 &&
            crop->region.position.x + int(crop->region.size.width) <= width &&
            crop->region.position.y + int(crop->region.size.height) <= height) {
            x = crop->region.position.x;
            y = crop->region.position.y;
            width = static_cast<int>(crop->region.size.width);
            height = static_cast<int>(crop->region.size.height);
        }
    bool pointerMoved = false, pointerMeta = false;
    for (uint32_t i = 0; i < buffer->n_metas; ++i)
        if (buffer->metas[i].type == SPA_META_Cursor) {
            pointerMeta = true;
            const uint64_t shape = m_cursor.shape;
            pointerMoved = readCursorMeta(buffer->metas[i].data, buffer->metas[i].size, x, y, &m_cursor);
            if (m_cursor.shape != shape)
                LOL_DEBUG << "[PipeWireStream] node " << m_nodeId << ": the pointer's shape " << m_cursor.width << "x"
                          << m_cursor.height << " at " << m_cursor.x << "," << m_cursor.y;
        }
    if (!m_cursorMetaTold) {
        m_cursorMetaTold = true;
        LOL_INFO << "[PipeWireStream] node " << m_nodeId << ": "
                 << (pointerMeta ? "the pointer comes beside the pictures" : "no pointer beside the pictures");
    }
    if (header && (header->flags & SPA_META_HEADER_FLAG_CORRUPTED))
        return false;
    if (!mapped || !data.chunk || data.chunk->size == 0) {
        // No picture in this buffer (a producer's pointer-only or empty update). A pointer that
        // moved over a still window is a change of what the room sees: the last picture again.
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_counts.pictures > 0)
                noteDrawing(std::chrono::steady_clock::now());
            else
                m_lastBufferAt = std::chrono::steady_clock::now();
        }
        if (pointerMoved)
            keepPointerMove();
        return false;
    }
    const int stride = data.chunk->stride > 0 ? data.chunk->stride : static_cast<int>(m_format.size.width) * 4;
    const size_t needed = static_cast<size_t>(y + height - 1) * stride + static_cast<size_t>(x + width) * 4;
    if (width < 1 || height < 1 || data.chunk->offset + needed > data.maxsize)
        return false;
    const uint8_t* source = static_cast<const uint8_t*>(mapped) + data.chunk->offset +
                            static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 4;
    // A device may still be writing a DMA-BUF: the read is bracketed where the fd takes it, from
    // here until the picture is let go of.
    const bool dmaBuf = data.type == SPA_DATA_DmaBuf && data.fd >= 0;
    const int fd = static_cast<int>(data.fd);
    bool bracketed = false;
    if (dmaBuf && (!slot || slot->syncs)) {
        const int refused = syncDmaBuf(fd, DMA_BUF_SYNC_START | DMA_BUF_SYNC_READ);
        bracketed = refused == 0;
        if (slot && refused == ENOTTY)
            slot->syncs = false;
    }
    StreamFrame frame;
    frame.width = width;
    frame.height = height;
    frame.cursor = m_cursor;
    // A desktop's cast read in order is copied out (or converted for the encoder) and its buffer goes
    // back at once, in PipeWire's own processing: GNOME drops a change it finds no free buffer for
    // (four desktops beside a full load, lent out through encoding: 5-8 drops of 160 changes; copied:
    // none), and a still window never sends it again. A desktop that keeps its changes until a buffer
    // is free (lendUntilTaken) lends its buffer until a reader takes the picture.
    if (m_lend && mapping && m_converter.layout().valid()) {
        // The buffer itself until a reader takes the picture (handOut converts it then); one passed
        // over goes back unread.
        auto held = std::make_shared<Held>(m_return, handed, mapping, bracketed ? fd : -1);
        frame.pixels = std::shared_ptr<const uint8_t>(std::move(held), source);
        frame.stride = stride;
        frame.lent = true;
        frame.redFirst = m_swapRedBlue;
    } else if (m_ordered && m_converter.layout().valid()) {
        // Read once, into the encoder's own picture with the pointer drawn in.
        const bool converted = m_converter.convert(
            source, stride, m_swapRedBlue ? pixels::PixelOrder::Rgbx : pixels::PixelOrder::Bgrx, &frame);
        if (bracketed)
            syncDmaBuf(fd, DMA_BUF_SYNC_END | DMA_BUF_SYNC_READ);
        m_return->giveBack(handed);
        if (!converted)
            return false;
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_counts.converted;
    } else if (mapping && !m_swapRedBlue && !m_ordered) {
        // The buffer itself: no copy here; it goes back to the producer with the picture's last copy.
        auto held = std::make_shared<Held>(m_return, handed, mapping, bracketed ? fd : -1);
        frame.pixels = std::shared_ptr<const uint8_t>(std::move(held), source);
        frame.stride = stride;
    } else {
        copyPicture(source, stride, m_swapRedBlue, &frame);
        if (bracketed)
            syncDmaBuf(fd, DMA_BUF_SYNC_END | DMA_BUF_SYNC_READ);
        m_return->giveBack(handed);
    }
    // A picture an ask brought that differs from the one before is a change the desktop had not sent:
    // the asks keep their pace as after a picture of the desktop's own accord. One of the desktop's
    // own accord that is the same as the one before, after a while without a change, is none.
    StreamFrame before;
    bool answers, mayRepeat;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        answers = m_refreshPicture && m_askedAt != std::chrono::steady_clock::time_point{};
        mayRepeat = !m_refreshPicture && m_asksForStill && m_latest.pixels &&
                    std::chrono::steady_clock::now() - m_ownPictureAt >= std::chrono::milliseconds(kAskAfterMs);
        if (answers || mayRepeat)
            before = m_latest;
    }
    const bool brought = answers && !frame.lent && !samePicture(before, frame);
    const bool repeated = mayRepeat && samePicture(before, frame);
    StreamFrame madeRoom;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        madeRoom = keep(std::move(frame));
        const auto now = std::chrono::steady_clock::now();
        if (repeated) {
            noteDrawing(now); // as an empty buffer: the desktop drew, the window did not change
        } else if (m_refreshPicture) {
            m_emptySince = {};
            m_lastBufferAt = now;
            m_refreshPicture = false;
            if (answers)
                ++m_counts.answered;
            if (brought) {
                ++m_counts.askBrought;
                m_askedSinceChange = false;
                m_ownPictureAt = now;
                m_staleStep = std::chrono::milliseconds(kAskAfterMs);
                m_staleDue = now + m_staleStep;
            }
            m_askedAt = {};
        } else {
            m_emptySince = {};
            m_lastBufferAt = now;
            m_askedSinceChange = false;
            m_ownPictureAt = now;
            m_staleStep = std::chrono::milliseconds(kAskAfterMs);
            m_staleDue = now + m_staleStep;
        }
    }
    m_changed.notify_all();
    return true;
}

bool PipeWireStreamImpl::samePicture(const StreamFrame& a, const StreamFrame& b)
{
    if (!a.pixels || !b.pixels || a.width != b.width || a.height != b.height || a.forEncoder() != b.forEncoder() ||
        a.lent || b.lent)
        return false;
    if (a.forEncoder())
        return a.i420 == b.i420 && std::memcmp(a.data(), b.data(), a.i420.bytes) == 0;
    if (a.stride != b.stride)
        return false;
    return std::memcmp(a.data(), b.data(), static_cast<size_t>(a.stride) * a.height) == 0;
}

void PipeWireStreamImpl::noteDrawing(std::chrono::steady_clock::time_point now)
{
    // After a while without any buffer it may be news of the window itself; while such buffers keep
    // coming they are the desktop drawing something else (a clock).
    if (m_lastBufferAt != std::chrono::steady_clock::time_point{} &&
        now - m_lastBufferAt >= std::chrono::milliseconds(kEmptyNewsAfterMs))
        m_askedSinceChange = false;
    m_lastBufferAt = now;
    if (!m_askedSinceChange && m_emptySince == std::chrono::steady_clock::time_point{})
        m_emptySince = now;
}

void PipeWireStreamImpl::keepPointerMove()
{
    StreamFrame moved;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        moved = m_latest;
    }
    if (!moved.pixels)
        return;
    moved.cursor = m_cursor;
    // The pointer is drawn into the encoder's pictures: a picture of its own, made from the one
    // before (a lent one is converted with the pointer where it is when a reader takes it).
    if (moved.forEncoder() && !m_converter.movePointer(&moved))
        return;
    StreamFrame madeRoom;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        madeRoom = keep(std::move(moved));
    }
    m_changed.notify_all();
}

void PipeWireStreamImpl::copyPicture(const uint8_t* source, int stride, bool redFirst, StreamFrame* frame)
{
    const int rowBytes = frame->width * 4;
    auto pixels = m_pool.take(static_cast<size_t>(rowBytes) * frame->height);
    uint8_t* target = pixels->data();
    for (int row = 0; row < frame->height; ++row) {
        const uint8_t* from = source + static_cast<size_t>(row) * stride;
        uint8_t* to = target + static_cast<size_t>(row) * rowBytes;
        if (!redFirst) {
            std::memcpy(to, from, rowBytes);
            continue;
        }
        for (int i = 0; i < rowBytes; i += 4) {
            to[i] = from[i + 2];
            to[i + 1] = from[i + 1];
            to[i + 2] = from[i];
            to[i + 3] = from[i + 3];
        }
    }
    frame->pixels = std::shared_ptr<const uint8_t>(std::move(pixels), target);
    frame->stride = rowBytes;
    frame->i420 = pixels::I420Layout();
}

StreamFrame PipeWireStreamImpl::handOut(StreamFrame frame)
{
    if (!frame.lent)
        return frame;
    StreamFrame out = frame;
    out.lent = out.redFirst = false;
    {
        std::lock_guard<std::mutex> process(m_processMutex);
        // Without a frame to convert for any more (the reader went back to 32-bit pictures): a copy.
        if (!m_converter.convert(frame.data(), frame.stride,
                                 frame.redFirst ? pixels::PixelOrder::Rgbx : pixels::PixelOrder::Bgrx, &out))
            copyPicture(frame.data(), frame.stride, frame.redFirst, &out);
    }
    std::vector<StreamFrame> lentOnes; // given back after the lock
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (out.forEncoder())
            ++m_counts.converted;
        for (StreamFrame& kept : m_kept)
            if (kept.lent && kept.sequence == out.sequence) {
                lentOnes.push_back(std::move(kept));
                kept = out;
            }
        if (m_latest.lent && m_latest.sequence == out.sequence) {
            lentOnes.push_back(std::move(m_latest));
            m_latest = out;
        }
    }
    return out;
}

void PipeWireStreamImpl::convertFor(int frameWidth, int frameHeight)
{
    const pixels::I420Layout layout = frameWidth > 0 && frameHeight > 0
                                          ? pixels::I420Layout::padded16(frameWidth, frameHeight)
                                          : pixels::I420Layout();
    bool changed;
    {
        std::lock_guard<std::mutex> lock(m_processMutex);
        if (!m_ordered)
            return;
        changed = layout != m_converter.layout();
        m_converter.setLayout(layout);
        if (changed && layout.valid())
            m_pool = PicturePool(kPoolSize); // the 32-bit copies are not made any more
    }
    if (changed && layout.valid())
        LOL_INFO << "[PipeWireStream] node " << m_nodeId << ": pictures are converted for the encoder as they come ("
                 << frameWidth << "x" << frameHeight << " in " << layout.paddedWidth << "x" << layout.paddedHeight
                 << ", the pointer drawn in)";
    else if (changed)
        LOL_INFO << "[PipeWireStream] node " << m_nodeId << ": pictures are copied as they come";
}

StreamFrame PipeWireStreamImpl::keep(StreamFrame&& frame)
{
    frame.sequence = m_latest.sequence + 1;
    if (++m_counts.pictures == 1)
        LOL_INFO << "[PipeWireStream] node " << m_nodeId << ": the first picture came "
                 << std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_formatAt)
                        .count()
                 << " ms after the format was agreed (" << m_dequeued.load(std::memory_order_relaxed) << " buffers dequeued)";
    StreamFrame madeRoom;
    // Without an in-order reader only the newest picture is kept.
    if (!m_ordered) {
        m_kept.clear();
    } else if (m_kept.size() >= (m_outpaced && m_mostWaiting >= 0 ? kKept - 1 : kKept) ||
               (m_lend && m_mostWaiting >= 0 &&
                std::count_if(m_kept.begin(), m_kept.end(), [](const StreamFrame& kept) { return kept.lent; }) >=
                    kLentBuffers - 1)) {
        // A reader keeping pace with the desktop (dequeue takes no buffer otherwise), and a new
        // picture has come: the oldest one it has not taken makes room (it would have let go of it
        // at its next look). Only now, not while waiting for a buffer: until a picture comes, all
        // kept ones stay for the reader. Lent, the producer keeps a free buffer (kLentBuffers) also
        // while the reader does not look: each of its pictures is the whole screen as it is then,
        // the newest has every change of the one passed over.
        const size_t oldest = m_kept.front().sequence <= m_lastTaken ? 1 : 0;
        madeRoom = std::move(m_kept[oldest]);
        m_kept.erase(m_kept.begin() + static_cast<long>(oldest));
        ++m_counts.passedOver;
    }
    m_kept.push_back(frame);
    m_latest = std::move(frame);
    if (m_ordered && ++m_windowPictures == kPaceWindow) {
        m_outpaced = m_windowTaken * 5 < m_windowPictures * 4;
        m_windowPictures = m_windowTaken = 0;
    }
    return madeRoom;
}

void PipeWireStreamImpl::countTaken(uint64_t sequence)
{
    if (sequence > m_lastTaken) {
        ++m_counts.taken;
        ++m_windowTaken;
        m_lastTaken = sequence;
    }
}

void PipeWireStreamImpl::dequeue()
{
    if (m_relinking)
        return; // the buffers of the link that goes are being removed (renewLink)
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // The rest waits in PipeWire's queue, and the producer for free buffers; a reader
            // keeping pace with the desktop has the oldest picture it has not taken make room
            // when the next one comes (keep).
            if (m_ordered && m_kept.size() >= kKept && m_mostWaiting < 0)
                return;
        }
        pw_buffer* buffer = pw_stream_dequeue_buffer(m_stream);
        if (!buffer)
            return;
        // Counted before its picture is kept (and without a lock: the watch reads it from another
        // thread): a reader woken by the picture, which takes m_mutex after keep let go of it,
        // reads counts that hold its buffer.
        const uint64_t dequeued = m_dequeued.fetch_add(1, std::memory_order_relaxed) + 1;
        const bool picture = take(buffer);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // A producer that numbers its buffers tells what it made, also what never came here.
            const uint64_t numbered = m_lastSeq > m_firstSeq ? m_lastSeq - m_firstSeq + 1 : 0;
            m_counts.produced = std::max(numbered, dequeued);
        }
        if (!picture)
            m_return->giveBack(buffer);
    }
}

bool PipeWireStreamImpl::next(uint64_t after, int timeoutMs, StreamFrame* frame, int mostWaiting)
{
    std::deque<StreamFrame> letGo; // given back after the lock, as they may be the last copies
    bool found = false;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!m_ordered) {
            lock.unlock();
            return waitNewer(after, timeoutMs, frame);
        }
        m_mostWaiting = mostWaiting;
        while (!m_kept.empty() && m_kept.front().sequence <= after) {
            letGo.push_back(std::move(m_kept.front()));
            m_kept.pop_front();
        }
    }
    // Buffers that waited while the stream kept enough become pictures now.
    if (!letGo.empty()) {
        letGo.clear();
        std::lock_guard<std::mutex> process(m_processMutex);
        if (m_stream && !ended())
            dequeue();
    }
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait_for(lock, std::chrono::milliseconds(std::max(0, timeoutMs)), [&] {
            return m_ended || std::any_of(m_kept.begin(), m_kept.end(),
                                          [after](const StreamFrame& kept) { return kept.sequence > after; });
        });
        while (!m_kept.empty() && m_kept.front().sequence <= after) {
            letGo.push_back(std::move(m_kept.front()));
            m_kept.pop_front();
        }
        if (mostWaiting >= 0)
            while (m_kept.size() > static_cast<size_t>(mostWaiting) + 1) {
                if (m_kept.front().sequence > m_lastTaken)
                    ++m_counts.passedOver;
                letGo.push_back(std::move(m_kept.front()));
                m_kept.pop_front();
            }
        if (!m_kept.empty()) {
            *frame = m_kept.front();
            countTaken(frame->sequence);
            found = true;
        }
    }
    if (!letGo.empty()) {
        letGo.clear();
        std::lock_guard<std::mutex> process(m_processMutex);
        if (m_stream && !ended())
            dequeue();
    }
    if (found)
        *frame = handOut(std::move(*frame));
    return found;
}

void PipeWireStreamImpl::onProcess()
{
    // Usually the loop thread; PipeWire's data thread while no thread is inside the loop (see
    // disconnect); a reader's thread after it let go of kept pictures: one at a time, as the pool,
    // the agreed format and PipeWire's queue are shared. Every buffer is looked at: a reader keeping
    // only the newest picture lets go of the older ones itself.
    std::lock_guard<std::mutex> lock(m_processMutex);
    dequeue();
}

void PipeWireStreamImpl::logCounts()
{
    const StreamCounts counts = this->counts(); // the buffers dequeued are counted apart
    LOL_INFO << "[PipeWireStream] node " << m_nodeId << ": " << counts.produced << " buffers produced, "
             << counts.dequeued << " dequeued, " << counts.pictures << " pictures, " << counts.taken << " taken, "
             << counts.passedOver << " passed over"
             << (counts.converted ? QStringLiteral(", %1 converted for the encoder").arg(counts.converted) : QString())
             << (counts.asked ? QStringLiteral(", %1 pictures of a still window asked for (%2 answered, %3 of them "
                                               "with a change the desktop had not sent)")
                                    .arg(counts.asked)
                                    .arg(counts.answered)
                                    .arg(counts.askBrought)
                              : QString())
             << (counts.refreshed ? QStringLiteral(", %1 links started anew for a still window's picture").arg(counts.refreshed)
                                  : QString())
             << (counts.linksLost ? QStringLiteral(", links lost: %1").arg(counts.linksLost) : QString());
}

bool PipeWireStreamImpl::start(int fd, uint32_t nodeId, int width, int height, QString* error)
{
    static std::once_flag once;
    std::call_once(once, [] { pw_init(nullptr, nullptr); });
    m_nodeId = nodeId;
    m_loop = pw_thread_loop_new("luma-cast", nullptr);
    if (!m_loop) {
        if (fd >= 0)
            ::close(fd);
        *error = QStringLiteral("PipeWire's loop could not be made");
        return false;
    }
    m_context = pw_context_new(pw_thread_loop_get_loop(m_loop), nullptr, 0);
    if (!m_context || pw_thread_loop_start(m_loop) < 0) {
        if (fd >= 0)
            ::close(fd);
        *error = QStringLiteral("PipeWire's context could not be made");
        return false;
    }
    // The server's process, for a look at whether it works when it does not answer (CastWatch).
    ucred peer{};
    socklen_t peerSize = sizeof(peer);
    if (fd >= 0 && ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &peerSize) == 0)
        m_pipeWirePid = peer.pid;
    pw_thread_loop_lock(m_loop);
    m_core = fd >= 0 ? pw_context_connect_fd(m_context, fd, nullptr, 0) : pw_context_connect(m_context, nullptr, 0);
    if (!m_core) {
        pw_thread_loop_unlock(m_loop);
        *error = QStringLiteral("the PipeWire remote does not answer (%1)").arg(QString::fromLocal8Bit(strerror(errno)));
        return false;
    }
    pw_core_add_listener(m_core, &m_coreListener, &kCoreEvents, this);
    m_registry = pw_core_get_registry(m_core, PW_VERSION_REGISTRY, 0);
    if (m_registry)
        pw_registry_add_listener(m_registry, &m_registryListener, &kRegistryEvents, this);
    m_stream = pw_stream_new(m_core, "lumaportal capture",
                             pw_properties_new(PW_KEY_MEDIA_TYPE, "Video", PW_KEY_MEDIA_CATEGORY, "Capture",
                                               PW_KEY_MEDIA_ROLE, "Screen", nullptr));
    if (!m_stream) {
        pw_thread_loop_unlock(m_loop);
        *error = QStringLiteral("the PipeWire stream could not be made");
        return false;
    }
    pw_stream_add_listener(m_stream, &m_streamListener, &kStreamEvents, this);
    {
        std::lock_guard<std::mutex> lock(m_return->mutex);
        m_return->stream = m_stream;
    }

    m_width = width;
    m_height = height;
    if (m_ordered)
        m_renewTimer = pw_loop_add_timer(
            pw_thread_loop_get_loop(m_loop), [](void* self, uint64_t) { static_cast<PipeWireStreamImpl*>(self)->onRenewTimer(); },
            this);
    m_askEvent = pw_loop_add_event(
        pw_thread_loop_get_loop(m_loop), [](void* self, uint64_t) { static_cast<PipeWireStreamImpl*>(self)->onAskEvent(); },
        this);
    const int result = connectToNode();
    waitForLink();
    pw_thread_loop_unlock(m_loop);
    if (result < 0) {
        *error = QStringLiteral("the PipeWire stream of node %1 could not be connected (%2)")
                     .arg(nodeId)
                     .arg(QString::fromUtf8(spa_strerror(result)));
        return false;
    }
    return true;
}

int PipeWireStreamImpl::connectToNode()
{
    // Any 32-bit RGB order, any size and rate: the producer picks, but for the size where one was
    // asked. Twice: without a modifier (shared memory) and with the linear modifier alone (DMA-BUF the
    // CPU reads; a producer offering tiled layouts only agrees on neither).
    uint8_t bytes[2048];
    spa_pod_builder builder = SPA_POD_BUILDER_INIT(bytes, sizeof(bytes));
    const bool asked = m_width > 0 && m_height > 0 && m_width <= 16384 && m_height <= 16384;
    // An asked size is the only one offered: a producer's own default would win a range.
    spa_rectangle sizeDefault{asked ? uint32_t(m_width) : 1920u, asked ? uint32_t(m_height) : 1080u};
    spa_rectangle sizeMin = asked ? sizeDefault : spa_rectangle{1, 1};
    spa_rectangle sizeMax = asked ? sizeDefault : spa_rectangle{16384, 16384};
    spa_fraction rateDefault{30, 1}, rateMin{0, 1}, rateMax{1000, 1};
    const auto videoFormat = [&](bool linear) {
        spa_pod_frame frame;
        spa_pod_builder_push_object(&builder, &frame, SPA_TYPE_OBJECT_Format, SPA_PARAM_EnumFormat);
        spa_pod_builder_add(&builder, SPA_FORMAT_mediaType, SPA_POD_Id(SPA_MEDIA_TYPE_video), SPA_FORMAT_mediaSubtype,
                            SPA_POD_Id(SPA_MEDIA_SUBTYPE_raw), SPA_FORMAT_VIDEO_format,
                            SPA_POD_CHOICE_ENUM_Id(5, SPA_VIDEO_FORMAT_BGRx, SPA_VIDEO_FORMAT_BGRx,
                                                   SPA_VIDEO_FORMAT_BGRA, SPA_VIDEO_FORMAT_RGBx, SPA_VIDEO_FORMAT_RGBA),
                            SPA_FORMAT_VIDEO_size, SPA_POD_CHOICE_RANGE_Rectangle(&sizeDefault, &sizeMin, &sizeMax),
                            SPA_FORMAT_VIDEO_framerate,
                            SPA_POD_CHOICE_RANGE_Fraction(&rateDefault, &rateMin, &rateMax), 0);
        if (linear) {
            // Mandatory: a producer's format without modifier does not match this one.
            spa_pod_builder_prop(&builder, SPA_FORMAT_VIDEO_modifier, SPA_POD_PROP_FLAG_MANDATORY);
            spa_pod_builder_long(&builder, static_cast<int64_t>(kLinearModifier));
        }
        return static_cast<const spa_pod*>(spa_pod_builder_pop(&builder, &frame));
    };
    const spa_pod* formats[2] = {videoFormat(false), videoFormat(true)};
    return pw_stream_connect(
        m_stream, PW_DIRECTION_INPUT, m_nodeId,
        static_cast<pw_stream_flags>(PW_STREAM_FLAG_AUTOCONNECT |
                                     PW_STREAM_FLAG_DONT_RECONNECT),
        formats, 2);
}

void PipeWireStreamImpl::renewLink()
{
    m_renewing = true;
    m_formatAgreed = false;
    linked();
    waitForLink(); // from now on
    // No reader takes buffers while the link is made anew (dequeue), and no lock of the stream is
    // held across PipeWire's calls: they run the stream's own callbacks, which take m_processMutex
    // (onProcess, onParamChanged). Made under it, a new link at times stopped the loop thread for
    // good, holding the loop's lock: the cast's watch, its end and the next cast waited behind it.
    {
        std::lock_guard<std::mutex> process(m_processMutex);
        m_relinking = true;
    }
    pw_stream_disconnect(m_stream);
    const int result = connectToNode();
    {
        std::lock_guard<std::mutex> process(m_processMutex);
        m_relinking = false;
    }
    if (result < 0) {
        m_renewing = false;
        end(QStringLiteral("the stream could not be connected anew (%1)").arg(QString::fromUtf8(spa_strerror(result))));
    }
}

uint64_t PipeWireStreamImpl::askPipeWire()
{
    if (!m_loop || !m_core || !m_askEvent)
        return 0;
    // The loop's lock is not taken (a loop stuck holding it would hold the caller too): the loop
    // thread is woken (an eventfd written) and sends the round trip itself (onAskEvent).
    const uint64_t ask = ++m_pipeWireAsks;
    pw_loop_signal_event(pw_thread_loop_get_loop(m_loop), m_askEvent);
    return ask;
}

void PipeWireStreamImpl::onAskEvent()
{
    // Asks that came meanwhile are answered by one round trip.
    const uint64_t ask = m_pipeWireAsks.load();
    m_loopTookAsk.store(ask);
    m_seqAsk = ask;
    m_pipeWireSeq = pw_core_sync(m_core, PW_ID_CORE, 0);
}

void PipeWireStreamImpl::refreshWhenStale()
{
    if (!m_ordered || !m_loop)
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_asksForStill = true;
    }
    pw_thread_loop_lock(m_loop);
    if (!m_staleTimer && m_stream) {
        pw_loop* loop = pw_thread_loop_get_loop(m_loop);
        m_staleTimer = pw_loop_add_timer(
            loop, [](void* self, uint64_t) { static_cast<PipeWireStreamImpl*>(self)->onStaleTimer(); }, this);
        m_askTimer = pw_loop_add_timer(
            loop, [](void* self, uint64_t) { static_cast<PipeWireStreamImpl*>(self)->onAskTimer(); }, this);
        timespec every{0, kStaleLookMs * 1000000L};
        pw_loop_update_timer(loop, m_staleTimer, &every, &every, false);
    }
    pw_thread_loop_unlock(m_loop);
}

void PipeWireStreamImpl::onStaleTimer()
{
    const auto looked = std::chrono::steady_clock::now();
    if (m_stallSeq < 0 && looked - m_stallAskedAt >= std::chrono::milliseconds(kStallLookMs)) {
        m_stallSeq = pw_core_sync(m_core, PW_ID_CORE, 0);
        m_stallAskedAt = looked;
    }
    // While PipeWire stands still (its round trip unanswered for kStallMs) nothing asked of the
    // desktop can come: an ask then is not one the desktop left unanswered, and its link is not
    // started anew (once, after a link made anew during an 8-s stop, the desktop's changes did not
    // reach the stream for 15 s). So an ask counts as unanswered only once PipeWire answered a round
    // trip made after it; once PipeWire answers late, the window is asked for anew.
    const bool standsStill = m_stallSeq >= 0 && looked - m_stallAskedAt >= std::chrono::milliseconds(kStallMs);
    if (m_renewing || m_pausedToAsk || standsStill)
        return;
    bool relink = false, proveRunning = false;
    uint64_t asked = 0, refreshed = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto now = std::chrono::steady_clock::now();
        if (m_ended)
            return;
        if (m_askedAt != std::chrono::steady_clock::time_point{}) {
            // An ask waits for its picture; one the desktop left unanswered starts the link anew.
            if (now - m_askedAt < std::chrono::milliseconds(kAskAnswerMs))
                return;
            proveRunning = m_pipeWireRanAt < m_askedAt;
            if (!proveRunning) {
                m_askedAt = {};
                relink = true;
                refreshed = ++m_counts.refreshed;
            }
        } else {
            const bool empty = m_emptySince != std::chrono::steady_clock::time_point{} &&
                               now - m_emptySince >= std::chrono::milliseconds(kAskAfterMs);
            const bool due = m_staleDue != std::chrono::steady_clock::time_point{} && now >= m_staleDue;
            if (!empty && !due && !m_askAfterStall)
                return;
            m_emptySince = {};
            m_askAfterStall = false;
            if (due) {
                if (now - m_ownPictureAt >= std::chrono::milliseconds(kAskSteadyMs))
                    m_staleStep = std::min(2 * m_staleStep, std::chrono::milliseconds(kStaleMostMs));
                m_staleDue = now + m_staleStep;
            }
            m_askedAt = now;
            m_askedSinceChange = true;
            asked = ++m_counts.asked;
        }
        if (!proveRunning)
            m_refreshPicture = true;
    }
    if (proveRunning) {
        // PipeWire not seen running since the ask: a round trip tells (at once, where none is open).
        if (m_stallSeq < 0) {
            m_stallSeq = pw_core_sync(m_core, PW_ID_CORE, 0);
            m_stallAskedAt = looked;
        }
        return;
    }
    if (asked == 1)
        LOL_INFO << "[PipeWireStream] node " << m_nodeId << ": no picture " << kAskAfterMs
                 << " ms after the last: the desktop is asked for the window as it is (the stream pauses and "
                    "streams again, its link stays; so again every " << kAskAfterMs << " ms for "
                 << kAskSteadyMs / 1000 << " s after the desktop's later pictures, then after twice as long each "
                    "time, at most every " << kStaleMostMs / 1000 << " s, and " << kAskAfterMs
                 << " ms after empty buffers)";
    if (relink) {
        if (refreshed <= 3)
            LOL_INFO << "[PipeWireStream] node " << m_nodeId << ": no picture " << kAskAnswerMs
                     << " ms after the desktop was asked for the window: the link starts anew (" << refreshed
                     << (refreshed == 3 ? "; later ones are counted at the end)" : ")");
        renewLink();
        return;
    }
    // Paused, the producer's node pauses (its cast stops); streaming again, it starts again and
    // sends the window as it is.
    m_askPausedAt = std::chrono::steady_clock::now();
    pw_stream_set_active(m_stream, false);
    m_pausedToAsk = true;
    timespec after{0, kAskPauseMs * 1000000L};
    pw_loop_update_timer(pw_thread_loop_get_loop(m_loop), m_askTimer, &after, nullptr, false);
}

void PipeWireStreamImpl::onAskTimer()
{
    if (!m_pausedToAsk)
        return;
    m_pausedToAsk = false;
    if (!m_askResumeLogged) {
        m_askResumeLogged = true;
        LOL_INFO << "[PipeWireStream] node " << m_nodeId << ": paused to ask for the window's picture, the stream "
                 << (m_askPausedTold ? "streams again as PipeWire says it paused, "
                                     : "streams again without word of its pause, ")
                 << std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                          m_askPausedAt)
                        .count()
                 << " ms after";
    }
    pw_loop_update_timer(pw_thread_loop_get_loop(m_loop), m_askTimer, nullptr, nullptr, false);
    if (m_stream && !ended()) {
        pw_stream_set_active(m_stream, true);
        // Resumed without word of the pause: PipeWire tells it later, if at all (see onState).
        if (!m_askPausedTold)
            m_lateAskPauseSeq = pw_core_sync(m_core, PW_ID_CORE, 0);
    }
    m_askPausedTold = false;
}

void PipeWireStreamImpl::onRenewTimer()
{
    uint64_t dequeued;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_ended || m_counts.pictures > 0)
            return;
        dequeued = m_dequeued.load(std::memory_order_relaxed);
    }
    if (dequeued == 0) {
        // Nothing came yet, not even an empty buffer: a producer still starting (sway's portal on a
        // busy machine takes seconds for its first picture, and gives up a link started anew), so
        // it is only looked at again.
        if (++m_quietLooks < kMostQuietLooks) {
            timespec after{kRenewAfterMs / 1000, (kRenewAfterMs % 1000) * 1000000L};
            pw_loop_update_timer(pw_thread_loop_get_loop(m_loop), m_renewTimer, &after, nullptr, false);
        }
        return;
    }
    ++m_renewals;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_counts.renewed;
    }
    LOL_WARNING << "[PipeWireStream] node " << m_nodeId << ": no picture " << (kRenewAfterMs << (m_renewals - 1))
                << " ms after the format was agreed (" << dequeued
                << " empty buffers): the link starts anew so that the desktop sends its picture (" << m_renewals
                << " of " << kMostRenewals << ")";
    renewLink();
}

void PipeWireStreamImpl::disconnect()
{
    // PipeWire hands a stream's pictures to the loop thread through its data thread, and runs that
    // hand-over on the data thread itself while no thread is inside the loop (as the loop thread
    // leaves it when stopped). The stream is therefore let go of while the loop still runs: after the
    // disconnection the data thread calls nothing of this object, on any thread.
    if (m_stream)
        logCounts();
    {
        // Pictures still held give their buffers back to nobody from now on.
        std::lock_guard<std::mutex> lock(m_return->mutex);
        m_return->stream = nullptr;
    }
    if (m_loop && (m_renewTimer || m_staleTimer || m_askEvent)) {
        pw_thread_loop_lock(m_loop);
        if (m_askEvent)
            pw_loop_destroy_source(pw_thread_loop_get_loop(m_loop), m_askEvent);
        m_askEvent = nullptr;
        if (m_renewTimer)
            pw_loop_destroy_source(pw_thread_loop_get_loop(m_loop), m_renewTimer);
        if (m_staleTimer)
            pw_loop_destroy_source(pw_thread_loop_get_loop(m_loop), m_staleTimer);
        if (m_askTimer)
            pw_loop_destroy_source(pw_thread_loop_get_loop(m_loop), m_askTimer);
        m_renewTimer = nullptr;
        m_staleTimer = nullptr;
        m_askTimer = nullptr;
        pw_thread_loop_unlock(m_loop);
    }
    if (m_loop && m_stream) {
        pw_thread_loop_lock(m_loop);
        spa_hook_remove(&m_streamListener);
        pw_stream_disconnect(m_stream);
        pw_thread_loop_unlock(m_loop);
    }
    if (m_loop)
        pw_thread_loop_stop(m_loop);
    if (m_stream)
        pw_stream_destroy(m_stream);
    if (m_nodeProxy) {
        spa_hook_remove(&m_nodeListener);
        pw_proxy_destroy(m_nodeProxy);
    }
    for (LinkWatch& link : m_links) {
        spa_hook_remove(&link.listener);
        spa_hook_remove(&link.proxyListener); // its destroy event would forget it meanwhile
        pw_proxy_destroy(link.proxy);
    }
    m_links.clear();
    {
        std::lock_guard<std::mutex> lock(m_return->mutex);
        m_return->live.clear();
        m_slots.clear();
    }
    if (m_registry) {
        spa_hook_remove(&m_registryListener);
        pw_proxy_destroy(reinterpret_cast<pw_proxy*>(m_registry));
    }
    if (m_core) {
        spa_hook_remove(&m_coreListener);
        pw_core_disconnect(m_core);
    }
    if (m_context)
        pw_context_destroy(m_context);
    if (m_loop)
        pw_thread_loop_destroy(m_loop);
    m_loop = nullptr;
    m_context = nullptr;
    m_core = nullptr;
    m_registry = nullptr;
    m_nodeProxy = nullptr;
    m_stream = nullptr;
}

} // namespace

namespace {

std::unique_ptr<PipeWireStream> connectStream(int fd, uint32_t nodeId, QString* error, int width, int height,
                                              bool inOrder, bool lend = false)
{
    auto stream = std::make_unique<PipeWireStreamImpl>(inOrder, lend);
    QString reason;
    if (!stream->start(fd, nodeId, width, height, &reason)) {
        if (error)
            *error = reason;
        LOL_WARNING << "[PipeWireStream::connect] " << reason;
        return nullptr;
    }
    return stream;
}

} // namespace

std::unique_ptr<PipeWireStream> PipeWireStream::connect(int fd, uint32_t nodeId, QString* error, int width, int height)
{
    return connectStream(fd, nodeId, error, width, height, false);
}

std::unique_ptr<PipeWireStream> PipeWireStream::connectInOrder(int fd, uint32_t nodeId, QString* error,
                                                               bool lendUntilTaken)
{
    return connectStream(fd, nodeId, error, 0, 0, true, lendUntilTaken);
}

} // namespace platform::screencast
