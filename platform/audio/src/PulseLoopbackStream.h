#pragma once

#include "audio/audio.h"

#include "PulseContext.h"

#include <pulse/introspect.h>
#include <pulse/stream.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <memory>
#include <vector>

namespace audio {

// What the default sink plays, in the sink's own format (float32 or a little-endian integer format;
// any other sink format is recorded as float32 with the sink's rate and channels). Every stream
// that plays on the sink is recorded on its own (a record stream on "<sink>.monitor" bound to that
// sink input) and the recordings are mixed: unlike the sink's monitor as a whole, this hears the
// streams also while the sink itself is muted, as the sharing capture keeps it. Nothing plays,
// nothing arrives. A record stream on the whole monitor asks the sink for a short latency (its
// samples are dropped): the sink then renders in short blocks, so that a stream that starts is
// followed before more than its first 50 ms are played (it records 8000 Hz mono 8-bit, so that it
// costs next to nothing). With one stream playing, its recording is handed out as it
// is (no copy); several are mixed. Its own connection to the server; packets are taken by whoever
// polls.
//
// Threads: the loop's thread adds and removes the per-stream recordings (under the loop's lock);
// nextPacket mixes under the same lock.
class PulseLoopbackStream : public LoopbackStream {
public:
    PulseLoopbackStream();
    ~PulseLoopbackStream() override;

    int open() override;
    LoopbackFormat format() const override { return m_format; }
    int start() override;
    bool waitForPacket(int timeoutMs) override;
    bool nextPacket(const uint8_t** data, uint32_t* frames) override;
    void releasePacket() override;
    QString endpointId() const override { return m_sink; }

private:
    struct Input {
        uint32_t index = 0; // the sink input it records
        pa_stream* stream = nullptr;
        std::vector<uint8_t> pending; // recorded, not mixed yet (whole frames)
    };
    static void onEvent(pa_context* context, pa_subscription_event_type_t type, uint32_t index, void* userdata);
    static void onSinkInput(pa_context* context, const pa_sink_input_info* info, int eol, void* userdata);
    static void onReadable(pa_stream* stream, size_t bytes, void* userdata);
    static void onKeeperReadable(pa_stream* stream, size_t bytes, void* userdata);
    void follow(const pa_sink_input_info& info);
    pa_stream* recordStream(int sinkInputIndex, const pa_sample_spec& sampleFormat, const pa_channel_map* map);
    void record(uint32_t sinkInputIndex);
    void forget(uint32_t sinkInputIndex);
    void closeAll();
    bool takePacket(const uint8_t** data, uint32_t* frames);
    void mix(uint32_t frames);

    PulseContext m_pulse;
    LoopbackFormat m_format;
    QString m_sink;
    QString m_monitor;
    uint32_t m_sinkIndex = 0;
    pa_sample_spec m_sampleFormat{};
    pa_channel_map m_channelMap{};
    bool m_channelMapValid = false;
    bool m_started = false;
    std::vector<std::unique_ptr<Input>> m_inputs;
    pa_stream* m_latencyKeeper = nullptr; // the whole monitor, read and dropped
    std::vector<uint8_t> m_mixed;
    pa_stream* m_peeked = nullptr; // the stream whose peeked data nextPacket handed out as it is
    pa_stream* m_retired = nullptr; // the peeked stream after its sink input went: freed on release
    // Set by the loop's thread when a recording has data: the poll takes the loop's lock only then.
    std::atomic<bool> m_readable{false};
    std::mutex m_readableMutex; // with m_readableChanged: the capture's wait for data
    std::condition_variable m_readableChanged;
};

} // namespace audio
