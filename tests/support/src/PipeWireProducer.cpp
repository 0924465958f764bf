/*
 * Publishes a synthetic PipeWire video source whose pictures, memory type, crop and pointer the
 * caller decides. start() builds the loop, stream and timer; each timer tick then triggers the
 * process callback, which dequeues a buffer, paints or empties it and queues it again. Impl holds
 * the state shared by the caller's thread and the loop thread. The setters that take no lock
 * belong before start(), while movePointer and repaintUnsent take the loop's lock and so need a
 * loop that start() has made. The picture count and buffer type are atomics, readable at any time.
 */
#include "testsupport/PipeWireProducer.h"

#include <algorithm>
#include <pipewire/pipewire.h>
#include <spa/buffer/meta.h>
#include <spa/param/video/format-utils.h>
#include <spa/pod/builder.h>

#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

namespace testsupport {
namespace {

constexpr uint64_t kLinear = 0;                         // DRM_FORMAT_MOD_LINEAR
constexpr uint64_t kXTiled = (uint64_t(0x01) << 56) | 1; // I915_FORMAT_MOD_X_TILED
constexpr uint64_t kYTiled = (uint64_t(0x01) << 56) | 2; // I915_FORMAT_MOD_Y_TILED
constexpr int kRate = 10;

} // namespace

// Owns the PipeWire objects and serves as the callbacks' user data, so its address must stay the
// same while the stream lives; the unique_ptr in the outer class sees to that.
struct PipeWireProducer::Impl {
    Memory memory = Memory::SharedMemory;
    uint32_t colour = 0;
    int width = 0, height = 0;
    // Made in the order loop, context, core, stream. A start that fails midway leaves the later
    // ones null, which the destructor allows for.
    pw_thread_loop* loop = nullptr;
    pw_context* context = nullptr;
    pw_core* core = nullptr;
    pw_stream* stream = nullptr;
    spa_hook listener{};
    spa_source* timer = nullptr;
    // Stays -1 until a picture has been painted, then holds the SPA data type of the buffer
    // painted last.
    std::atomic<int> bufferType{-1};
    int count = 0; // counted pictures (0: the one colour, for ever)
    int rate = kRate;
    std::atomic<int> painted{0};
    bool onStartOnly = false, firstLost = false; // see paintOnStartOnly
    int starts = 0;               // loop thread: how often the stream began streaming
    bool startPicture = false;    // loop thread: this start's picture is still to be painted
    int quietMs = 0;              // see paintOnStartOnly
    bool firstStartOnly = false;  // see paintOnStartOnly
    bool silent = false;          // loop thread: see repaintUnsent
    int startRepeats = 0;         // see repeatStartPicture
    int repeatsLeft = 0;          // loop thread: of this start's picture
    std::chrono::steady_clock::time_point streamingSince; // loop thread
    Look look;
    bool shapeSent = false;       // loop thread: the pointer's shape went with a picture
    bool pointerMoved = false;    // loop thread: see movePointer

    // The loop thread is stopped first, so no callback can run during the teardown and no lock is
    // needed. The timer goes before the stream its callback uses, and the loop goes last because
    // the other objects are attached to it.
    ~Impl()
    {
        if (loop)
            pw_thread_loop_stop(loop);
        if (timer)
            pw_loop_destroy_source(pw_thread_loop_get_loop(loop), timer);
        if (stream) {
            spa_hook_remove(&listener);
            pw_stream_destroy(stream);
        }
        if (core)
            pw_core_disconnect(core);
        if (context)
            pw_context_destroy(context);
        if (loop)
            pw_thread_loop_destroy(loop);
    }

    // The type announced to the reader. Both DMA-BUF kinds are announced as such, though
    // onAddBuffer backs them with a memfd too.
    uint32_t dataType() const { return memory == Memory::SharedMemory ? SPA_DATA_MemFd : SPA_DATA_DmaBuf; }
    // Bytes from one row to the next: a width of 100 with 28 bytes of padding gives 428, of which
    // 400 are pixels.
    int stride() const { return width * 4 + look.rowPadding; }
    uint32_t videoFormat() const { return look.format ? look.format : uint32_t(SPA_VIDEO_FORMAT_BGRx); }
    // Decides the byte order in paint(); formats other than these two are written blue first.
    bool redFirst() const { return videoFormat() == SPA_VIDEO_FORMAT_RGBx || videoFormat() == SPA_VIDEO_FORMAT_RGBA; }
    // Room for the cursor header, the bitmap header and the shape's pixels, in the order
    // describe() lays them out. A 24x24 shape takes 2304 bytes besides the headers.
    size_t cursorMetaBytes() const
    {
        return sizeof(spa_meta_cursor) + sizeof(spa_meta_bitmap) + size_t(look.shapeWidth) * look.shapeHeight * 4;
    }

    // The returned pod lies in the builder's storage, so the caller's byte array must outlive its
    // use.
    const spa_pod* format(spa_pod_builder* builder)
    {
        spa_rectangle size{uint32_t(width), uint32_t(height)};
        spa_fraction rate{uint32_t(this->rate), 1};
        spa_pod_frame object, choice;
        spa_pod_builder_push_object(builder, &object, SPA_TYPE_OBJECT_Format, SPA_PARAM_EnumFormat);
        spa_pod_builder_add(builder, SPA_FORMAT_mediaType, SPA_POD_Id(SPA_MEDIA_TYPE_video), SPA_FORMAT_mediaSubtype,
                            SPA_POD_Id(SPA_MEDIA_SUBTYPE_raw), SPA_FORMAT_VIDEO_format,
                            SPA_POD_Id(videoFormat()), SPA_FORMAT_VIDEO_size, SPA_POD_Rectangle(&size),
                            SPA_FORMAT_VIDEO_framerate, SPA_POD_Fraction(&rate), 0);
        // Shared memory announces no modifier at all, which leaves layouts out of the negotiation.
        if (memory != Memory::SharedMemory) {
            // As a GPU's producer announces them: the layouts it can make, the reader choosing.
            spa_pod_builder_prop(builder, SPA_FORMAT_VIDEO_modifier,
                                 SPA_POD_PROP_FLAG_MANDATORY | SPA_POD_PROP_FLAG_DONT_FIXATE);
            spa_pod_builder_push_choice(builder, &choice, SPA_CHOICE_Enum, 0);
            const uint64_t first = memory == Memory::LinearDmaBuf ? kLinear : kYTiled;
            // In an SPA enum choice the first value is the default and the alternatives follow,
            // hence the preferred layout appears twice. LinearDmaBuf offers linear and X-tiled,
            // the other DMA-BUF kind Y-tiled and X-tiled.
            for (uint64_t modifier : {first, first, kXTiled})
                spa_pod_builder_long(builder, static_cast<int64_t>(modifier));
            spa_pod_builder_pop(builder, &choice);
        }
        return static_cast<const spa_pod*>(spa_pod_builder_pop(builder, &object));
    }

    // Runs on the loop thread once a format is settled, and answers with the buffers and metadata
    // this producer wants. A null param means the format was cleared, so there is nothing to
    // answer.
    void onParamChanged(uint32_t id, const spa_pod* param)
    {
        if (id != SPA_PARAM_Format || !param)
            return;
        // The params point into this array, so the update has to happen before the function
        // returns.
        uint8_t bytes[1024];
        spa_pod_builder builder = SPA_POD_BUILDER_INIT(bytes, sizeof(bytes));
        // Four slots fit the largest case: buffers, header, crop and pointer. Another kind of
        // metadata needs a larger array.
        const spa_pod* params[4];
        uint32_t count = 0;
        // Asks for 4 buffers but accepts 2 to 8, each a single block. At 640x480 without padding
        // the stride is 2560 and the size 1228800 bytes. The data type is given as a bit mask,
        // which onAddBuffer tests again.
        params[count++] = static_cast<const spa_pod*>(spa_pod_builder_add_object(
            &builder, SPA_TYPE_OBJECT_ParamBuffers, SPA_PARAM_Buffers, SPA_PARAM_BUFFERS_buffers,
            SPA_POD_CHOICE_RANGE_Int(4, 2, 8), SPA_PARAM_BUFFERS_blocks, SPA_POD_Int(1), SPA_PARAM_BUFFERS_size,
            SPA_POD_Int(stride() * height), SPA_PARAM_BUFFERS_stride, SPA_POD_Int(stride()),
            SPA_PARAM_BUFFERS_dataType, SPA_POD_CHOICE_FLAGS_Int(1 << dataType())));
        // What comes beside the pictures, as a desktop's cast has it.
        params[count++] = static_cast<const spa_pod*>(spa_pod_builder_add_object(
            &builder, SPA_TYPE_OBJECT_ParamMeta, SPA_PARAM_Meta, SPA_PARAM_META_type, SPA_POD_Id(SPA_META_Header),
            SPA_PARAM_META_size, SPA_POD_Int(sizeof(spa_meta_header))));
        if (!look.crop.isNull())
            params[count++] = static_cast<const spa_pod*>(spa_pod_builder_add_object(
                &builder, SPA_TYPE_OBJECT_ParamMeta, SPA_PARAM_Meta, SPA_PARAM_META_type, SPA_POD_Id(SPA_META_VideoCrop),
                SPA_PARAM_META_size, SPA_POD_Int(sizeof(spa_meta_region))));
        if (look.pointer)
            params[count++] = static_cast<const spa_pod*>(spa_pod_builder_add_object(
                &builder, SPA_TYPE_OBJECT_ParamMeta, SPA_PARAM_Meta, SPA_PARAM_META_type, SPA_POD_Id(SPA_META_Cursor),
                SPA_PARAM_META_size, SPA_POD_Int(int(cursorMetaBytes()))));
        pw_stream_update_params(stream, params, count);
    }

    // The buffers are this producer's own (PW_STREAM_FLAG_ALLOC_BUFFERS): a memfd each, mapped here to
    // be painted.
    void onAddBuffer(pw_buffer* buffer)
    {
        // On entry, type is a mask of the kinds both sides accept: MemFd is number 2, so its bit
        // has the value 4. Further down it is overwritten with the plain number of the kind made.
        spa_data& data = buffer->buffer->datas[0];
        if (!(data.type & (1u << dataType())))
            return; // a type this producer does not make: the buffer stays empty
        const size_t bytes = static_cast<size_t>(stride()) * height;
        const int fd = memfd_create("luma-test-producer", MFD_CLOEXEC);
        // Each failing step returns before the buffer's fields are written, and the process code
        // checks for mapped memory before it paints.
        if (fd < 0 || ftruncate(fd, static_cast<off_t>(bytes)) < 0) {
            if (fd >= 0)
                ::close(fd);
            return;
        }
        // The mapping must be shared: with a private one the painting would never reach the reader
        // through the fd.
        void* mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (mapped == MAP_FAILED) {
            ::close(fd);
            return;
        }
        data.type = dataType();
        data.flags = SPA_DATA_FLAG_READWRITE;
        data.fd = fd;
        data.mapoffset = 0;
        data.maxsize = static_cast<uint32_t>(bytes);
        data.data = mapped;
    }

    // Undoes onAddBuffer, for which maxsize must still hold the mapped length. Clearing the
    // pointer and the fd marks the buffer as having no memory.
    void onRemoveBuffer(pw_buffer* buffer)
    {
        spa_data& data = buffer->buffer->datas[0];
        if (data.data)
            munmap(data.data, data.maxsize);
        if (data.fd >= 0)
            ::close(static_cast<int>(data.fd));
        data.data = nullptr;
        data.fd = -1;
    }

    // Fills a buffer with `colour` (or the pattern), as one picture, in the look's byte order.
    void paint(spa_buffer* buffer)
    {
        spa_data& data = buffer->datas[0];
        const auto pixel = [this](uint32_t rgb, uint8_t* out) {
            const uint8_t r = uint8_t(rgb >> 16), g = uint8_t(rgb >> 8), b = uint8_t(rgb);
            // A colour is 0xRRGGBB: 0x102030 becomes the bytes 30 20 10 ff when blue comes first
            // and 10 20 30 ff when red does.
            out[0] = redFirst() ? r : b;
            out[1] = g;
            out[2] = redFirst() ? b : r;
            out[3] = 0xff;
        };
        auto* rows = static_cast<uint8_t*>(data.data);
        for (int y = 0; y < height; ++y) {
            uint8_t* row = rows + static_cast<size_t>(y) * stride();
            // A single colour is computed for row 0 only and copied to the rows below. A pattern
            // depends on y, so each of its rows is computed.
            if (y > 0 && !look.pattern) {
                std::memcpy(row, rows, static_cast<size_t>(width) * 4);
                continue;
            }
            for (int x = 0; x < width; ++x)
                pixel(look.pattern ? patternColour(x, y) : colour, row + x * 4);
            std::memset(row + width * 4, 0x77, size_t(look.rowPadding)); // never read
        }
        // The chunk tells the reader which bytes are valid. A non-zero size is what sets a picture
        // apart from the empty buffers sent elsewhere.
        data.chunk->offset = 0;
        data.chunk->size = static_cast<uint32_t>(stride() * height);
        data.chunk->stride = stride();
        data.chunk->flags = SPA_CHUNK_FLAG_NONE;
        bufferType = static_cast<int>(data.type);
        describe(buffer, true);
    }

    // What goes beside a buffer: its crop and the pointer (its shape once, with a picture).
    void describe(spa_buffer* buffer, bool picture)
    {
        // The lookup gives null unless this metadata was negotiated, so a look without a crop
        // skips the block.
        if (auto* crop = static_cast<spa_meta_region*>(spa_buffer_find_meta_data(buffer, SPA_META_VideoCrop, sizeof(spa_meta_region)))) {
            crop->region.position = {look.crop.x(), look.crop.y()};
            crop->region.size = {uint32_t(look.crop.width()), uint32_t(look.crop.height())};
        }
        auto* cursor = static_cast<spa_meta_cursor*>(spa_buffer_find_meta_data(buffer, SPA_META_Cursor, sizeof(spa_meta_cursor)));
        if (!cursor)
            return;
        // Id 0 would mean that there is no cursor data, so a fixed non-zero id is used.
        cursor->id = 1;
        cursor->flags = 0;
        cursor->position = {look.pointerX, look.pointerY};
        cursor->hotspot = {0, 0};
        // Zero says that no new bitmap comes along and the reader keeps the shape it has; this is
        // replaced below when the shape is sent.
        cursor->bitmap_offset = 0;
        if (!picture || shapeSent || look.shape.empty())
            return;
        // Set for the life of the producer: a later start of the stream does not send the shape
        // again.
        shapeSent = true;
        // Offsets are relative to the structure they stand in: the bitmap header follows the
        // cursor header, and the pixels follow the bitmap header.
        cursor->bitmap_offset = sizeof(spa_meta_cursor);
        auto* bitmap = SPA_PTROFF(cursor, cursor->bitmap_offset, spa_meta_bitmap);
        bitmap->format = SPA_VIDEO_FORMAT_BGRA;
        bitmap->size = {uint32_t(look.shapeWidth), uint32_t(look.shapeHeight)};
        bitmap->stride = look.shapeWidth * 4;
        bitmap->offset = sizeof(spa_meta_bitmap);
        auto* argb = SPA_PTROFF(bitmap, bitmap->offset, uint8_t);
        // Writes 0xAARRGGBB low byte first, so 0xff102030 becomes 30 20 10 ff on a machine of any
        // endianness. The room was reserved from shapeWidth times shapeHeight, so look.shape must
        // hold no more entries than that.
        for (size_t i = 0; i < look.shape.size(); ++i) {
            const uint32_t c = look.shape[i];
            const uint8_t bgra[4] = {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16), uint8_t(c >> 24)};
            std::memcpy(argb + i * 4, bgra, 4);
        }
    }

    // Counts how often streaming began and arms the picture that processStill() paints for that
    // start.
    void onState(pw_stream_state state)
    {
        if (state != PW_STREAM_STATE_STREAMING)
            return;
        ++starts;
        if (firstStartOnly && starts > 1)
            return; // a later start paints nothing
        // With firstLost, start 1 arms nothing and start 2 does; without it both do, unless
        // firstStartOnly has already returned above.
        startPicture = !(firstLost && starts == 1);
        streamingSince = std::chrono::steady_clock::now();
    }

    // Runs on the loop thread at each trigger. Stills go their own way; otherwise one tick queues
    // at most one buffer, carrying either pointer news or a picture.
    void onProcess()
    {
        if (onStartOnly) {
            processStill();
            return;
        }
        // Counted pictures start once the stream runs: one queued before would go nowhere.
        if (count > 0 && (painted >= count || pw_stream_get_state(stream, nullptr) != PW_STREAM_STATE_STREAMING))
            return;
        // A counted picture without a free buffer waits for the next tick.
        pw_buffer* buffer = pw_stream_dequeue_buffer(stream);
        if (!buffer)
            return;
        spa_data& data = buffer->buffer->datas[0];
        // The flag is cleared only when a buffer with memory is at hand, so a move waits through
        // ticks without one. A tick spent on the pointer paints nothing and does not raise the
        // count.
        if (pointerMoved && data.data && data.chunk) {
            // The pointer's news alone.
            pointerMoved = false;
            data.chunk->size = 0;
            describe(buffer->buffer, false);
            pw_stream_queue_buffer(stream, buffer);
            return;
        }
        // Pictures are numbered from 1, so the first gets countedColour(1).
        if (count > 0 && data.data && data.chunk)
            colour = countedColour(painted + 1);
        if (data.data && data.chunk)
            paint(buffer->buffer);
        // A buffer without memory goes back too, or it would stay dequeued and be missing from the
        // stream's pool.
        pw_stream_queue_buffer(stream, buffer);
        // Raised after the queueing, so in this mode painted() covers only pictures already handed
        // to the stream.
        if (count > 0 && data.data && data.chunk)
            ++painted;
    }

    // A still window: its picture once per start, empty buffers (size 0) at every other tick.
    void processStill()
    {
        // A tick is passed over while the stream is not running, during the first quietMs after a
        // start, and in silent mode once the start's picture is out. At ten ticks a second, a
        // quietMs of 300 holds back roughly three ticks.
        if (pw_stream_get_state(stream, nullptr) != PW_STREAM_STATE_STREAMING ||
            std::chrono::steady_clock::now() - streamingSince < std::chrono::milliseconds(quietMs) ||
            (silent && !startPicture))
            return;
        pw_buffer* buffer = pw_stream_dequeue_buffer(stream);
        if (!buffer)
            return;
        spa_data& data = buffer->buffer->datas[0];
        if (!data.data || !data.chunk) {
            pw_stream_queue_buffer(stream, buffer);
            return;
        }
        // The first start's picture in every buffer for its first second: a reader still setting
        // up its link on a busy machine gets it all the same.
        const bool firstSecond = firstStartOnly && starts == 1 &&
                                 std::chrono::steady_clock::now() - streamingSince < std::chrono::seconds(1);
        if (startPicture || firstSecond || repeatsLeft > 0) {
            paint(buffer->buffer);
            // With startRepeats 2, the first picture sets 2 and the next two ticks paint and count
            // down to 1 and 0, three pictures in all. The max keeps the counter at 0 while the
            // first second goes on painting.
            repeatsLeft = startPicture ? startRepeats : std::max(0, repeatsLeft - 1);
            startPicture = false;
            ++painted;
        } else {
            // The painted chunk fields may be left over from an earlier use of this buffer, so all
            // of them are set again.
            data.chunk->offset = 0;
            data.chunk->stride = stride();
            data.chunk->flags = SPA_CHUNK_FLAG_NONE;
            data.chunk->size = 0;
        }
        pw_stream_queue_buffer(stream, buffer);
    }
};

PipeWireProducer::PipeWireProducer() : m_impl(std::make_unique<Impl>()) {}
// Defined here because destroying the unique_ptr needs the complete Impl, which only this source
// has.
PipeWireProducer::~PipeWireProducer() = default;

// Gives 0 until the server has assigned an id; start() polls it for exactly that. The lock is
// needed because the loop thread works on the same stream.
uint32_t PipeWireProducer::node() const
{
    if (!m_impl->stream)
        return 0;
    pw_thread_loop_lock(m_impl->loop);
    const uint32_t id = pw_stream_get_node_id(m_impl->stream);
    pw_thread_loop_unlock(m_impl->loop);
    return id == SPA_ID_INVALID ? 0 : id;
}

void PipeWireProducer::setLook(const Look& look)
{
    m_impl->look = look;
}

// Both coordinates and the flag change under one lock, so the loop thread cannot send a
// half-updated position.
void PipeWireProducer::movePointer(int x, int y)
{
    pw_thread_loop_lock(m_impl->loop);
    m_impl->look.pointerX = x;
    m_impl->look.pointerY = y;
    m_impl->pointerMoved = true;
    pw_thread_loop_unlock(m_impl->loop);
}

// Does not arm a picture: in still mode the new colour shows only with a picture that is due
// anyway, such as the next start's. With silent set, the empty buffers in between stop as well.
void PipeWireProducer::repaintUnsent(uint32_t colour, bool silent)
{
    pw_thread_loop_lock(m_impl->loop);
    m_impl->colour = colour;
    m_impl->silent = silent;
    pw_thread_loop_unlock(m_impl->loop);
}

// A count of 0 means pictures without end. start() reads the rate for both the announced frame
// rate and the timer, so a later change reaches neither.
void PipeWireProducer::countPictures(int count, int rate)
{
    m_impl->count = count;
    m_impl->rate = rate;
}

// Extra pictures after the start's own, used only in paintOnStartOnly mode.
void PipeWireProducer::repeatStartPicture(int times)
{
    m_impl->startRepeats = times;
}

void PipeWireProducer::paintOnStartOnly(bool firstLost, int quietMs, bool firstStartOnly)
{
    m_impl->onStartOnly = true;
    m_impl->firstLost = firstLost;
    m_impl->quietMs = quietMs;
    m_impl->firstStartOnly = firstStartOnly;
}

int PipeWireProducer::painted() const
{
    return m_impl->painted;
}

int PipeWireProducer::bufferType() const
{
    return m_impl->bufferType;
}

// Blocks until the node has an id. On failure it writes to error, which must not be null, and
// leaves whatever was made for the destructor to release.
bool PipeWireProducer::start(const QString& nodeName, uint32_t colour, int width, int height, Memory memory,
                             QString* error)
{
    static std::once_flag once;
    // PipeWire is initialised once per process, however many producers there are.
    std::call_once(once, [] { pw_init(nullptr, nullptr); });
    Impl& d = *m_impl;
    d.memory = memory;
    d.colour = colour;
    d.width = width;
    d.height = height;
    d.loop = pw_thread_loop_new("luma-test-producer", nullptr);
    // A null context stands for a failure of either step, so a single check covers both.
    d.context = d.loop ? pw_context_new(pw_thread_loop_get_loop(d.loop), nullptr, 0) : nullptr;
    if (!d.context || pw_thread_loop_start(d.loop) < 0) {
        *error = QStringLiteral("the producer's PipeWire loop could not be made");
        return false;
    }
    // Static because the listener keeps a pointer to this table for as long as it is registered.
    // The lambdas capture nothing, which lets them serve as C callbacks, and find their Impl
    // through self.
    static const pw_stream_events events = [] {
        pw_stream_events e{};
        e.version = PW_VERSION_STREAM_EVENTS;
        e.param_changed = [](void* self, uint32_t id, const spa_pod* param) {
            static_cast<Impl*>(self)->onParamChanged(id, param);
        };
        e.add_buffer = [](void* self, pw_buffer* buffer) { static_cast<Impl*>(self)->onAddBuffer(buffer); };
        e.remove_buffer = [](void* self, pw_buffer* buffer) { static_cast<Impl*>(self)->onRemoveBuffer(buffer); };
        e.process = [](void* self) { static_cast<Impl*>(self)->onProcess(); };
        e.state_changed = [](void* self, pw_stream_state, pw_stream_state state, const char*) {
            static_cast<Impl*>(self)->onState(state);
        };
        return e;
    }();
    // The loop thread is already running, so the objects attached to it may be touched only under
    // its lock.
    pw_thread_loop_lock(d.loop);
    d.core = pw_context_connect(d.context, nullptr, 0);
    if (d.core)
        d.stream = pw_stream_new(d.core, "luma test producer",
                                 pw_properties_new(PW_KEY_MEDIA_CLASS, "Video/Source", PW_KEY_MEDIA_TYPE, "Video",
                                                   PW_KEY_NODE_NAME, nodeName.toUtf8().constData(), nullptr));
    // Remains negative if the core or the stream could not be made, so these share the error path
    // of a failed connect.
    int result = -1;
    if (d.stream) {
        pw_stream_add_listener(d.stream, &d.listener, &events, &d);
        uint8_t bytes[1024];
        spa_pod_builder builder = SPA_POD_BUILDER_INIT(bytes, sizeof(bytes));
        const spa_pod* params[1] = {d.format(&builder)};
        // As the driver, this stream runs only when triggered, which is the timer's job.
        // ALLOC_BUFFERS makes add_buffer responsible for the memory. Real-time processing is not
        // requested, so the process callback runs on the loop thread and can use Impl's plain
        // fields.
        result = pw_stream_connect(d.stream, PW_DIRECTION_OUTPUT, PW_ID_ANY,
                                   static_cast<pw_stream_flags>(PW_STREAM_FLAG_DRIVER | PW_STREAM_FLAG_ALLOC_BUFFERS),
                                   params, 1);
        // The producer paints a picture ten times a second (or at its counted rate), as a moving
        // screen would.
        pw_loop* loop = pw_thread_loop_get_loop(d.loop);
        d.timer = pw_loop_add_timer(
            loop, [](void* self, uint64_t) { pw_stream_trigger_process(static_cast<Impl*>(self)->stream); }, &d);
        // A rate of 10 gives 100000000 ns. The seconds part is fixed at 0 and the nanoseconds must
        // stay below one second, so the rate has to be at least 2.
        timespec interval{0, long(1000000000 / d.rate)};
        pw_loop_update_timer(loop, d.timer, &interval, &interval, false);
    }
    // Released before the wait below, since the loop thread needs the lock to handle the server's
    // answer that brings the id.
    pw_thread_loop_unlock(d.loop);
    if (result < 0) {
        *error = QStringLiteral("the producer's stream could not be connected to PipeWire");
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (node() == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            *error = QStringLiteral("the producer's node got no number");
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

} // namespace testsupport
