#pragma once

#include "audio/audio.h"

#include <QString>

#include <pulse/channelmap.h>
#include <pulse/introspect.h>
#include <pulse/sample.h>

#include <cstdint>
#include <vector>

namespace audio {

class PulseContext;

// What the back end reads of one sink or source.
struct PulseDevice {
    bool found = false;
    uint32_t index = 0;
    int flow = 0;                  // Render for sinks, Capture for sources
    bool monitor = false;          // a sink's monitor source: never an endpoint of its own
    QString name;                  // the endpoint id
    QString description;           // the friendly name
    bool muted = false;
    float levelDb = 0.0f;          // average of the channels, within kMinimumDb .. 0
    pa_sample_spec sampleFormat{};
    pa_channel_map channelMap{};
    QString monitorSource;         // sinks: the source that records what they play
    Endpoint endpoint() const { return Endpoint{name, flow, description}; }
};

constexpr float kMinimumDb = -65.25f;
constexpr int kQueryTimeoutMs = 2000;

// Synchronous look-ups, each with the context's lock held and a bounded wait. A device is found
// only under its own name: PipeWire's PulseAudio server answers the sink look-up of "X.monitor"
// with the sink X.
bool pulseServerDefaults(PulseContext& context, QString* sink, QString* source);
PulseDevice pulseSink(PulseContext& context, const QString& name);
PulseDevice pulseSource(PulseContext& context, const QString& name);
std::vector<PulseDevice> pulseDevices(PulseContext& context);

// Filling a record from the server's answers (on the loop's thread).
PulseDevice fromSinkInfo(const pa_sink_info& info);
PulseDevice fromSourceInfo(const pa_source_info& info);

} // namespace audio
