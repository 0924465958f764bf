#include "PulseLoopbackStream.h"

#include "PulseIntrospection.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <pulse/error.h>
#include <pulse/proplist.h>

namespace audio {

namespace {

constexpr int kFragmentUsec = 10000; // packets of about 10 ms keep the capture's latency low

void onStreamState(pa_stream*, void* userdata)
{
    static_cast<PulseContext*>(userdata)->signal();
}

struct Success {
    PulseContext* context;
    bool ok = false;
};

void onSuccess(pa_stream*, int success, void* userdata)
{
    auto* result = static_cast<Success*>(userdata);
    result->ok = success != 0;
    result->context->signal();
}

// The sink's own format when the conversion knows it, else float32 (the server converts).
pa_sample_spec recordSpec(const pa_sample_spec& sink)
{
    pa_sample_spec spec = sink;
    switch (sink.format) {
    case PA_SAMPLE_FLOAT32LE:
    case PA_SAMPLE_S16LE:
    case PA_SAMPLE_S24LE:
    case PA_SAMPLE_S32LE:
        break;
    default:
        spec.format = PA_SAMPLE_FLOAT32LE;
    }
    return spec;
}

bool formatOf(const pa_sample_spec& spec, LoopbackFormat* format)
{
    if (!pa_sample_spec_valid(&spec))
        return false;
    format->sampleRate = int(spec.rate);
    format->channels = int(spec.channels);
    format->floatingPoint = spec.format == PA_SAMPLE_FLOAT32LE;
    switch (spec.format) {
    case PA_SAMPLE_FLOAT32LE: format->bitsPerSample = 32; return true;
    case PA_SAMPLE_S16LE: format->bitsPerSample = 16; return true;
    case PA_SAMPLE_S24LE: format->bitsPerSample = 24; return true;
    case PA_SAMPLE_S32LE: format->bitsPerSample = 32; return true;
    default: return false;
    }
}

} // namespace

PulseLoopbackStream::PulseLoopbackStream() : m_pulse("Lumaportal loopback") {}

PulseLoopbackStream::~PulseLoopbackStream()
{
    PulseContext::Locker lock(m_pulse);
    closeStream();
}

void PulseLoopbackStream::closeStream()
{
    if (!m_stream)
        return;
    if (m_peeked)
        pa_stream_drop(m_stream);
    m_peeked = false;
    pa_stream_set_state_callback(m_stream, nullptr, nullptr);
    pa_stream_disconnect(m_stream);
    pa_stream_unref(m_stream);
    m_stream = nullptr;
}

int PulseLoopbackStream::open()
{
    PulseContext::Locker lock(m_pulse);
    closeStream();
    if (!m_pulse.ensureConnected())
        return NoServer;
    QString sinkName;
    if (!pulseServerDefaults(m_pulse, &sinkName, nullptr) || sinkName.isEmpty())
        return NoDefaultSink;
    const PulseDevice sink = pulseSink(m_pulse, sinkName);
    if (!sink.found || sink.monitorSource.isEmpty())
        return NoDefaultSink;
    m_sink = sink.name;

    const pa_sample_spec spec = recordSpec(sink.spec);
    pa_proplist* properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "production");
    pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, "Lumaportal");
    const pa_channel_map* map = pa_channel_map_valid(&sink.channelMap) && sink.channelMap.channels == spec.channels
                                    ? &sink.channelMap
                                    : nullptr;
    m_stream = pa_stream_new_with_proplist(m_pulse.context(), "Loopback", &spec, map, properties);
    pa_proplist_free(properties);
    if (!m_stream)
        return StreamRefused;
    pa_stream_set_state_callback(m_stream, onStreamState, &m_pulse);
    pa_buffer_attr attributes;
    attributes.maxlength = uint32_t(-1);
    attributes.tlength = uint32_t(-1);
    attributes.prebuf = uint32_t(-1);
    attributes.minreq = uint32_t(-1);
    attributes.fragsize = uint32_t(pa_usec_to_bytes(kFragmentUsec, &spec));
    const QByteArray monitor = sink.monitorSource.toUtf8();
    const auto flags =
        pa_stream_flags_t(PA_STREAM_START_CORKED | PA_STREAM_ADJUST_LATENCY | PA_STREAM_DONT_MOVE);
    if (pa_stream_connect_record(m_stream, monitor.constData(), &attributes, flags) < 0) {
        LOL_ERROR << "[PulseLoopbackStream::open] " << pa_strerror(pa_context_errno(m_pulse.context()));
        closeStream();
        return StreamRefused;
    }
    const bool settled = m_pulse.waitUntil(
        [this] {
            const pa_stream_state_t state = pa_stream_get_state(m_stream);
            return state == PA_STREAM_READY || !PA_STREAM_IS_GOOD(state);
        },
        kQueryTimeoutMs, "record stream");
    if (!settled || pa_stream_get_state(m_stream) != PA_STREAM_READY) {
        closeStream();
        return StreamRefused;
    }
    const pa_sample_spec* actual = pa_stream_get_sample_spec(m_stream);
    if (!actual || !formatOf(*actual, &m_format)) {
        closeStream();
        return NoSampleSpec;
    }
    return 0;
}

int PulseLoopbackStream::start()
{
    PulseContext::Locker lock(m_pulse);
    if (!m_stream || pa_stream_get_state(m_stream) != PA_STREAM_READY)
        return InitFailed;
    Success result{&m_pulse};
    if (!m_pulse.waitFor(pa_stream_cork(m_stream, 0, onSuccess, &result), kQueryTimeoutMs, "uncork") || !result.ok)
        return StartFailed;
    return 0;
}

bool PulseLoopbackStream::nextPacket(const uint8_t** data, uint32_t* frames)
{
    PulseContext::Locker lock(m_pulse);
    if (!m_stream || m_peeked || pa_stream_get_state(m_stream) != PA_STREAM_READY)
        return false;
    const int frameBytes = m_format.bytesPerFrame();
    for (;;) {
        const void* bytes = nullptr;
        size_t size = 0;
        if (pa_stream_peek(m_stream, &bytes, &size) < 0 || size == 0)
            return false;
        if (!bytes) {
            pa_stream_drop(m_stream); // a hole in the recording: nothing to read
            continue;
        }
        m_peeked = true;
        *data = static_cast<const uint8_t*>(bytes);
        *frames = frameBytes > 0 ? uint32_t(size / size_t(frameBytes)) : 0;
        return true;
    }
}

void PulseLoopbackStream::releasePacket()
{
    PulseContext::Locker lock(m_pulse);
    if (m_stream && m_peeked)
        pa_stream_drop(m_stream);
    m_peeked = false;
}

} // namespace audio
