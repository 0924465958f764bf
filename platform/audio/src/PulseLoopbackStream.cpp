/*
 * Records the streams playing on the default sink and hands them out as packets. open() connects,
 * picks the sink and its format and subscribes to sink input events; start() then lists the
 * streams already playing. From there onEvent and onSinkInput lead to follow(), which adds or
 * removes one recording per stream. Arriving data sets m_readable, which wakes waitForPacket and
 * lets nextPacket take the lock and either pass on a lone recording directly or mix several. Every
 * packet must be given back with releasePacket before the next can be had.
 */
#include "PulseLoopbackStream.h"

#include "PulseIntrospection.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <pulse/error.h>
#include <pulse/proplist.h>
#include <pulse/subscribe.h>

#include <algorithm>
#include <cstring>

namespace audio {

namespace {

// Packets of 100 ms: the capture hands out chunks of at least 4850 bytes (110 ms of its own
// output) anyway, and fewer packets cost fewer wake-ups. The whole monitor asks for 50 ms, which
// bounds what a starting stream can play before it is followed.
constexpr int kFragmentUsec = 100000;
// At 8000 one-byte frames a second this makes fragments of 400 bytes.
constexpr int kKeeperFragmentUsec = 50000;
// Room for about 0.68 s of 48 kHz stereo float32 (384000 bytes a second). It only spares
// reallocations; the buffers can grow beyond it.
constexpr size_t kPendingReserve = 256 * 1024;

// Userdata of onSuccess. ok stays false until the server confirms, so a request that was answered
// with a refusal can be told from one that succeeded.
struct Success {
    PulseContext* context;
    bool ok = false;
};

void onSuccess(pa_context*, int success, void* userdata)
{
    auto* result = static_cast<Success*>(userdata);
    result->ok = success != 0;
    result->context->signal();
}

// The sink's own format when the conversion knows it, else float32 (the server converts).
pa_sample_spec recordSpec(const pa_sample_spec& sink)
{
    // Rate and channels stay the sink's own; only the sample format may be replaced.
    pa_sample_spec sampleFormat = sink;
    switch (sink.format) {
    case PA_SAMPLE_FLOAT32LE:
    case PA_SAMPLE_S16LE:
    case PA_SAMPLE_S24LE:
    case PA_SAMPLE_S32LE:
        break;
    default:
        sampleFormat.format = PA_SAMPLE_FLOAT32LE;
    }
    return sampleFormat;
}

bool formatOf(const pa_sample_spec& sampleFormat, LoopbackFormat* format)
{
    if (!pa_sample_spec_valid(&sampleFormat))
        return false;
    format->sampleRate = int(sampleFormat.rate);
    format->channels = int(sampleFormat.channels);
    // 32 bits stand for both float32 and S32, so this flag is what makes addSamples choose between
    // them.
    format->floatingPoint = sampleFormat.format == PA_SAMPLE_FLOAT32LE;
    switch (sampleFormat.format) {
    case PA_SAMPLE_FLOAT32LE: format->bitsPerSample = 32; return true;
    case PA_SAMPLE_S16LE: format->bitsPerSample = 16; return true;
    case PA_SAMPLE_S24LE: format->bitsPerSample = 24; return true;
    case PA_SAMPLE_S32LE: format->bitsPerSample = 32; return true;
    default: return false;
    }
}

int32_t readS24(const uint8_t* p)
{
    // Placing the three bytes at the top of the word and shifting back extends the sign: FF FF FF
    // becomes 0xFFFFFF00 and then -1, 00 00 80 becomes -8388608.
    return int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24) >> 8;
}

void writeS24(uint8_t* p, int32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
}

// Adds `count` samples of `from` to `to`, saturating the integer formats.
void addSamples(uint8_t* to, const uint8_t* from, size_t count, const LoopbackFormat& format)
{
    if (format.floatingPoint) {
        for (size_t i = 0; i < count; ++i) {
            // memcpy instead of a cast, because the byte buffers promise no alignment for wider
            // types. Float sums are not limited: 0.75 + 0.75 stays 1.5.
            float a, b;
            std::memcpy(&a, to + i * 4, 4);
            std::memcpy(&b, from + i * 4, 4);
            a += b;
            std::memcpy(to + i * 4, &a, 4);
        }
    } else if (format.bitsPerSample == 16) {
        for (size_t i = 0; i < count; ++i) {
            int16_t a, b;
            std::memcpy(&a, to + i * 2, 2);
            std::memcpy(&b, from + i * 2, 2);
            // Added in 32 bits, then limited: 30000 + 10000 gives 32767 instead of wrapping round
            // to a negative sample.
            const int16_t sum = int16_t(std::clamp(int32_t(a) + b, -32768, 32767));
            std::memcpy(to + i * 2, &sum, 2);
        }
    } else if (format.bitsPerSample == 24) {
        for (size_t i = 0; i < count; ++i)
            writeS24(to + i * 3, std::clamp(readS24(to + i * 3) + readS24(from + i * 3), -8388608, 8388607));
    } else {
        for (size_t i = 0; i < count; ++i) {
            int32_t a, b;
            std::memcpy(&a, to + i * 4, 4);
            std::memcpy(&b, from + i * 4, 4);
            // Two 32-bit samples can overflow int32_t, so the sum is made in 64 bits before it is
            // limited.
            const auto sum = int32_t(std::clamp<int64_t>(int64_t(a) + b, INT32_MIN, INT32_MAX));
            std::memcpy(to + i * 4, &sum, 4);
        }
    }
}

} // namespace

PulseLoopbackStream::PulseLoopbackStream() : m_pulse("Lumaportal loopback") {}

PulseLoopbackStream::~PulseLoopbackStream()
{
    // The streams belong to m_pulse's context, so they go here, under the lock, before the member
    // itself is destroyed. The Locker ends with this body, while m_pulse still exists.
    PulseContext::Locker lock(m_pulse);
    closeAll();
}

// Called with the lock held. Takes the object back to its state before open() and may run when
// nothing is open. A packet still handed out from a stream becomes invalid here.
void PulseLoopbackStream::closeAll()
{
    if (m_pulse.context())
        pa_context_set_subscribe_callback(m_pulse.context(), nullptr, nullptr);
    // This has to precede the m_retired check: forget() does not free a stream whose packet is
    // still out but parks it in m_retired, and the block below then frees it.
    while (!m_inputs.empty())
        forget(m_inputs.back()->index);
    if (m_retired) {
        pa_stream_disconnect(m_retired);
        pa_stream_unref(m_retired);
        m_retired = nullptr;
    }
    m_peeked = nullptr;
    if (m_latencyKeeper) {
        pa_stream_disconnect(m_latencyKeeper);
        pa_stream_unref(m_latencyKeeper);
        m_latencyKeeper = nullptr;
    }
    m_started = false;
}

int PulseLoopbackStream::open()
{
    PulseContext::Locker lock(m_pulse);
    // Old streams go first, while their context still exists: ensureConnected may replace it.
    closeAll();
    if (!m_pulse.ensureConnected())
        return NoServer;
    QString sinkName;
    if (!pulseServerDefaults(m_pulse, &sinkName, nullptr) || sinkName.isEmpty())
        return NoDefaultSink;
    const PulseDevice sink = pulseSink(m_pulse, sinkName);
    if (!sink.found || sink.monitorSource.isEmpty())
        return NoDefaultSink;
    m_sink = sink.name;
    m_sinkIndex = sink.index;
    m_monitor = sink.monitorSource;
    m_sampleFormat = recordSpec(sink.sampleFormat);
    m_channelMap = sink.channelMap;
    // The map is passed on only if it describes as many channels as are recorded; otherwise
    // record() passes null and the library picks its default map.
    m_channelMapValid = pa_channel_map_valid(&sink.channelMap) && sink.channelMap.channels == m_sampleFormat.channels;
    if (!formatOf(m_sampleFormat, &m_format))
        return NoSampleSpec;
    // Streams that start or move to the sink are followed from here on.
    pa_context_set_subscribe_callback(m_pulse.context(), onEvent, this);
    Success result{&m_pulse};
    if (!m_pulse.waitFor(pa_context_subscribe(m_pulse.context(), PA_SUBSCRIPTION_MASK_SINK_INPUT, onSuccess, &result),
                         kQueryTimeoutMs, "subscribe") ||
        !result.ok) {
        // Without this the context would keep a callback into this object although open() failed.
        // The same callback is harmless between open() and start(), as onEvent ignores events
        // until m_started is set.
        pa_context_set_subscribe_callback(m_pulse.context(), nullptr, nullptr);
        return StreamRefused;
    }
    return 0;
}

int PulseLoopbackStream::start()
{
    PulseContext::Locker lock(m_pulse);
    if (!m_pulse.context() || pa_context_get_state(m_pulse.context()) != PA_CONTEXT_READY || m_monitor.isEmpty())
        return InitFailed;
    // Set before the list is requested, because onSinkInput ignores entries while it is false. The
    // subscription from open() is active already, so a stream that starts during the listing is
    // not missed; if it is reported twice, follow() records it once.
    m_started = true;
    if (!m_latencyKeeper) {
        const pa_sample_spec tiny{PA_SAMPLE_U8, 8000, 1};
        // The index -1 asks for the whole monitor. If no stream can be made, start() goes on
        // without the short latency.
        m_latencyKeeper = recordStream(-1, tiny, nullptr);
    }
    m_mixed.reserve(kPendingReserve);
    // The streams that play already.
    if (!m_pulse.waitFor(pa_context_get_sink_input_info_list(m_pulse.context(), onSinkInput, this), kQueryTimeoutMs,
                         "sink inputs")) {
        m_started = false;
        return StartFailed;
    }
    return 0;
}

void PulseLoopbackStream::onReadable(pa_stream*, size_t, void* userdata)
{
    auto* self = static_cast<PulseLoopbackStream*>(userdata);
    {
        // The flag is atomic, but it is set under the mutex for the waiter's sake: otherwise it
        // could change between waitForPacket's test and its going to sleep, and the notification
        // would be lost.
        std::lock_guard<std::mutex> lock(self->m_readableMutex);
        self->m_readable.store(true);
    }
    self->m_readableChanged.notify_all();
}

bool PulseLoopbackStream::waitForPacket(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_readableMutex);
    // Returns at once if data was already reported, and leaves the flag set for nextPacket to
    // clear. True is only a hint: nextPacket may still find no whole frame.
    return m_readableChanged.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_readable.load(); });
}

// The whole monitor is only there for its latency: what it records is dropped where it arrives.
void PulseLoopbackStream::onKeeperReadable(pa_stream* stream, size_t, void*)
{
    const void* bytes = nullptr;
    size_t size = 0;
    // A hole shows as a null pointer with a size above 0 and must be dropped as well, or the loop
    // would not get past it. Size 0 means that nothing is left, and then nothing may be dropped.
    while (pa_stream_peek(stream, &bytes, &size) == 0 && size > 0)
        pa_stream_drop(stream);
}

void PulseLoopbackStream::onEvent(pa_context* context, pa_subscription_event_type_t type, uint32_t index,
                                  void* userdata)
{
    auto* self = static_cast<PulseLoopbackStream*>(userdata);
    if ((type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK) != PA_SUBSCRIPTION_EVENT_SINK_INPUT || !self->m_started)
        return;
    // A removed stream can no longer be queried, but its index is enough. New and changed streams,
    // moved ones among them, are looked up first to learn which sink they play on.
    if ((type & PA_SUBSCRIPTION_EVENT_TYPE_MASK) == PA_SUBSCRIPTION_EVENT_REMOVE) {
        self->forget(index);
        return;
    }
    // The loop's thread must not wait for the answer, so onSinkInput gets it later. Dropping the
    // reference does not cancel the request. If the stream has ended meanwhile, the answer holds
    // no info and nothing is followed.
    if (pa_operation* op = pa_context_get_sink_input_info(context, index, onSinkInput, self))
        pa_operation_unref(op);
}

void PulseLoopbackStream::onSinkInput(pa_context*, const pa_sink_input_info* info, int eol, void* userdata)
{
    auto* self = static_cast<PulseLoopbackStream*>(userdata);
    if (eol != 0) {
        // Wakes start(), which waits for the end of the list. Answers to onEvent's queries come
        // through here too, so waiters can be woken without their own request being done.
        self->m_pulse.signal();
        return;
    }
    if (info && self->m_started)
        self->follow(*info);
}

// Compares where the stream plays with whether it is recorded, and acts only on a mismatch. With
// m_sinkIndex 0, stream 12 seen on sink 0 is recorded once, further changes such as its volume do
// nothing, and its move to sink 1 ends the recording.
void PulseLoopbackStream::follow(const pa_sink_input_info& info)
{
    const bool recorded = std::any_of(m_inputs.begin(), m_inputs.end(),
                                      [&](const std::unique_ptr<Input>& input) { return input->index == info.index; });
    if (info.sink == m_sinkIndex && !recorded)
        record(info.index);
    else if (info.sink != m_sinkIndex && recorded)
        forget(info.index); // moved to another sink
}

// A record stream on the sink's monitor: bound to one sink input, or (−1) the whole monitor.
pa_stream* PulseLoopbackStream::recordStream(int sinkInputIndex, const pa_sample_spec& sampleFormat, const pa_channel_map* map)
{
    pa_proplist* properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, "Lumaportal");
    pa_stream* stream = pa_stream_new_with_proplist(m_pulse.context(), "Loopback", &sampleFormat, map, properties);
    pa_proplist_free(properties);
    if (!stream)
        return nullptr;
    // Must come before the connect, which sends the binding to the server.
    if (sinkInputIndex >= 0)
        pa_stream_set_monitor_stream(stream, uint32_t(sinkInputIndex));
    pa_stream_set_read_callback(stream, sinkInputIndex >= 0 ? onReadable : onKeeperReadable, this);
    pa_buffer_attr attributes;
    // All bits set leaves the choice to the server. tlength, prebuf and minreq concern playback
    // only; for recording, fragsize is what counts.
    attributes.maxlength = uint32_t(-1);
    attributes.tlength = uint32_t(-1);
    attributes.prebuf = uint32_t(-1);
    attributes.minreq = uint32_t(-1);
    // With PA_STREAM_ADJUST_LATENCY the fragment size also steers the latency of the device. 100
    // ms of 48 kHz stereo float32 are 4800 frames of 8 bytes, 38400 bytes.
    attributes.fragsize =
        uint32_t(pa_usec_to_bytes(sinkInputIndex >= 0 ? kFragmentUsec : kKeeperFragmentUsec, &sampleFormat));
    const QByteArray monitor = m_monitor.toUtf8();
    if (pa_stream_connect_record(stream, monitor.constData(), &attributes,
                                 pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY | PA_STREAM_DONT_MOVE)) < 0) {
        LOL_ERROR << "[PulseLoopbackStream::record] " << pa_strerror(pa_context_errno(m_pulse.context()));
        pa_stream_unref(stream);
        return nullptr;
    }
    // The connection is only under way here. Readers check for PA_STREAM_READY before they peek.
    return stream;
}

void PulseLoopbackStream::record(uint32_t sinkInputIndex)
{
    pa_stream* stream = recordStream(int(sinkInputIndex), m_sampleFormat, m_channelMapValid ? &m_channelMap : nullptr);
    if (!stream)
        return;
    auto input = std::make_unique<Input>();
    input->index = sinkInputIndex;
    input->stream = stream;
    input->pending.reserve(kPendingReserve);
    // Listed before the stream is ready, so that the next event about this sink input does not
    // start a second recording. A stream that could not be made is not listed, and a later event
    // tries again.
    m_inputs.push_back(std::move(input));
}

// What was recorded but not yet mixed is discarded with the entry. An index that is not recorded
// is ignored, as happens when a stream on another sink ends.
void PulseLoopbackStream::forget(uint32_t sinkInputIndex)
{
    for (auto it = m_inputs.begin(); it != m_inputs.end(); ++it) {
        if ((*it)->index != sinkInputIndex)
            continue;
        if (m_peeked == (*it)->stream) {
            // The poller still reads the stream's data: it goes when the packet is released.
            m_retired = m_peeked;
        } else {
            pa_stream_disconnect((*it)->stream);
            pa_stream_unref((*it)->stream);
        }
        m_inputs.erase(it);
        return;
    }
}

bool PulseLoopbackStream::nextPacket(const uint8_t** data, uint32_t* frames)
{
    // Cleared before looking, so that data arriving meanwhile sets it again for the next poll.
    if (!m_readable.exchange(false))
        return false;
    const bool found = takePacket(data, frames);
    if (found)
        m_readable.store(true); // there may be more
    return found;
}

// With a single stream and no leftover bytes it lends out the stream's own buffer and marks it in
// m_peeked. Otherwise it moves what the streams hold into their pending buffers and mixes these.
// Leftover bytes force the second way because they are older than anything still in the stream.
bool PulseLoopbackStream::takePacket(const uint8_t** data, uint32_t* frames)
{
    PulseContext::Locker lock(m_pulse);
    const size_t frameBytes = size_t(m_format.bytesPerFrame());
    // Also keeps the divisions by frameBytes below from dividing by zero.
    if (!m_started || frameBytes == 0)
        return false;
    if (m_peeked)
        return false; // the last packet is still out
    // One stream and nothing left over: its recording as it is, dropped on release.
    if (m_inputs.size() == 1 && m_inputs.front()->pending.empty() &&
        pa_stream_get_state(m_inputs.front()->stream) == PA_STREAM_READY) {
        pa_stream* stream = m_inputs.front()->stream;
        for (;;) {
            const void* bytes = nullptr;
            size_t size = 0;
            if (pa_stream_peek(stream, &bytes, &size) < 0 || size == 0)
                return false;
            if (!bytes || size < frameBytes) {
                pa_stream_drop(stream); // a hole, or less than a frame
                continue;
            }
            // The bytes belong to the stream until it is dropped. m_peeked makes forget() and
            // releasePacket() respect that while the caller reads them without the lock.
            m_peeked = stream;
            *data = static_cast<const uint8_t*>(bytes);
            *frames = uint32_t(size / frameBytes);
            return true;
        }
    }
    size_t most = 0;
    for (const auto& input : m_inputs) {
        while (pa_stream_get_state(input->stream) == PA_STREAM_READY) {
            const void* bytes = nullptr;
            size_t size = 0;
            if (pa_stream_peek(input->stream, &bytes, &size) < 0 || size == 0)
                break;
            if (bytes) // a hole in the recording carries nothing
                input->pending.insert(input->pending.end(), static_cast<const uint8_t*>(bytes),
                                      static_cast<const uint8_t*>(bytes) + size);
            pa_stream_drop(input->stream);
        }
        // The longest recording sets the packet's length. With 4800 and 2400 frames pending the
        // packet has 4800, and the second stream adds nothing to the latter half.
        most = std::max(most, input->pending.size() / frameBytes);
    }
    if (most == 0)
        return false;
    mix(uint32_t(most));
    *data = m_mixed.data();
    *frames = uint32_t(most);
    // m_peeked stays null for a mixed packet, so releasePacket has nothing to drop; the data stays
    // in m_mixed until the next mix overwrites it.
    return true;
}

void PulseLoopbackStream::releasePacket()
{
    PulseContext::Locker lock(m_pulse);
    // A retired stream is the same one m_peeked points to. It is freed whole instead of dropped,
    // and must not be touched through m_peeked afterwards.
    if (m_retired) {
        pa_stream_disconnect(m_retired);
        pa_stream_unref(m_retired);
        m_retired = nullptr;
    } else if (m_peeked && pa_stream_get_state(m_peeked) == PA_STREAM_READY) {
        pa_stream_drop(m_peeked);
    }
    // Opens the way for the next packet, which takePacket refuses while this is set.
    m_peeked = nullptr;
}

// The streams of one sink are rendered together, so their recordings run in step: each one's
// pending frames are laid over the start of the packet.
void PulseLoopbackStream::mix(uint32_t frames)
{
    const size_t frameBytes = size_t(m_format.bytesPerFrame());
    const size_t bytes = size_t(frames) * frameBytes;
    // Only ever grows, so the part in use is cleared below before samples are added to it.
    if (m_mixed.size() < bytes)
        m_mixed.resize(bytes);
    std::fill(m_mixed.begin(), m_mixed.begin() + long(bytes), uint8_t(0));
    const size_t sampleBytes = size_t(m_format.bitsPerSample / 8);
    for (const auto& input : m_inputs) {
        // Rounded down to whole frames: 100 pending bytes of 8-byte frames give 96, and the other
        // 4 wait for the rest of their frame.
        const size_t take = std::min(input->pending.size() / frameBytes * frameBytes, bytes);
        addSamples(m_mixed.data(), input->pending.data(), take / sampleBytes, m_format);
        input->pending.erase(input->pending.begin(), input->pending.begin() + long(take));
    }
}

} // namespace audio
