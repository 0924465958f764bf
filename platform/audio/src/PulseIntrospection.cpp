/*
 * Asks the sound server about its defaults, sinks and sources and turns the asynchronous answers
 * into plain return values. Each look-up puts a Query on its stack, starts a libpulse request with
 * it as userdata and blocks in waitFor; the callback on the loop's thread fills the result and
 * signals once the answer is complete. The callers hold the context's lock and have connected it
 * beforehand. A timeout, a failed request and an unknown name all come back as an empty result.
 */
#include "PulseIntrospection.h"

#include "PulseContext.h"

#include <pulse/introspect.h>
#include <pulse/volume.h>

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace audio {

namespace {

// The userdata carries no type of its own, so a look-up must pass the same Query instantiation
// that its callback casts back to.
template <typename Result>
struct Query {
    PulseContext* context;
    Result* result;
};

float levelOf(const pa_cvolume& volume)
{
    // The channels are averaged before the conversion to dB. Full volume gives 0, 50% gives about
    // -18.06, an amplified 150% (about +10.6) is cut to 0, and silence, minus infinity in dB, ends
    // at kMinimumDb.
    const double db = pa_sw_volume_to_dB(pa_cvolume_avg(&volume));
    if (std::isnan(db))
        return kMinimumDb;
    return float(std::min(0.0, std::max(double(kMinimumDb), db)));
}

void onServerInfo(pa_context*, const pa_server_info* info, void* userdata)
{
    auto* query = static_cast<Query<QStringList>*>(userdata);
    // An answer appends exactly two entries, with "" for a missing default; a failed request
    // appends none. pulseServerDefaults tells the two apart by the size.
    if (info) {
        query->result->append(QString::fromUtf8(info->default_sink_name ? info->default_sink_name : ""));
        query->result->append(QString::fromUtf8(info->default_source_name ? info->default_source_name : ""));
    }
    query->context->signal();
}

void onSinkInfo(pa_context*, const pa_sink_info* info, int eol, void* userdata)
{
    auto* query = static_cast<Query<std::vector<PulseDevice>>*>(userdata);
    if (eol == 0 && info)
        query->result->push_back(fromSinkInfo(*info));
    // libpulse calls this once per sink with eol 0, then once more with eol positive at the end or
    // negative on an error. Only that last call wakes the waiter, so it never sees half a list.
    if (eol != 0)
        query->context->signal();
}

void onSourceInfo(pa_context*, const pa_source_info* info, int eol, void* userdata)
{
    auto* query = static_cast<Query<std::vector<PulseDevice>>*>(userdata);
    if (eol == 0 && info)
        query->result->push_back(fromSourceInfo(*info));
    if (eol != 0)
        query->context->signal();
}

} // namespace

PulseDevice fromSinkInfo(const pa_sink_info& info)
{
    PulseDevice device;
    device.found = true;
    device.index = info.index;
    device.flow = Render;
    device.name = QString::fromUtf8(info.name ? info.name : "");
    device.description = QString::fromUtf8(info.description ? info.description : "");
    device.muted = info.mute != 0;
    device.levelDb = levelOf(info.volume);
    device.sampleFormat = info.sample_spec;
    device.channelMap = info.channel_map;
    device.monitorSource = QString::fromUtf8(info.monitor_source_name ? info.monitor_source_name : "");
    return device;
}

PulseDevice fromSourceInfo(const pa_source_info& info)
{
    PulseDevice device;
    device.found = true;
    device.index = info.index;
    device.flow = Capture;
    // An ordinary source has PA_INVALID_INDEX here; a sink's monitor names its sink.
    device.monitor = info.monitor_of_sink != PA_INVALID_INDEX;
    device.name = QString::fromUtf8(info.name ? info.name : "");
    device.description = QString::fromUtf8(info.description ? info.description : "");
    device.muted = info.mute != 0;
    device.levelDb = levelOf(info.volume);
    device.sampleFormat = info.sample_spec;
    device.channelMap = info.channel_map;
    return device;
}

bool pulseServerDefaults(PulseContext& context, QString* sink, QString* source)
{
    QStringList names;
    Query<QStringList> query{&context, &names};
    if (!context.waitFor(pa_context_get_server_info(context.context(), onServerInfo, &query), kQueryTimeoutMs,
                         "server information") ||
        names.size() != 2)
        return false;
    if (sink)
        *sink = names.at(0);
    if (source)
        *source = names.at(1);
    // True means that the server answered: a name can still be empty when there is no such
    // default.
    return true;
}

PulseDevice pulseSink(PulseContext& context, const QString& name)
{
    std::vector<PulseDevice> found;
    Query<std::vector<PulseDevice>> query{&context, &found};
    if (name.isEmpty())
        return PulseDevice();
    const QByteArray utf8 = name.toUtf8();
    if (!context.waitFor(pa_context_get_sink_info_by_name(context.context(), utf8.constData(), onSinkInfo, &query),
                         kQueryTimeoutMs, "sink") ||
        found.empty() || found.front().name != name)
        return PulseDevice();
    return found.front();
}

PulseDevice pulseSource(PulseContext& context, const QString& name)
{
    std::vector<PulseDevice> found;
    Query<std::vector<PulseDevice>> query{&context, &found};
    if (name.isEmpty())
        return PulseDevice();
    const QByteArray utf8 = name.toUtf8();
    if (!context.waitFor(pa_context_get_source_info_by_name(context.context(), utf8.constData(), onSourceInfo, &query),
                         kQueryTimeoutMs, "source") ||
        found.empty() || found.front().name != name)
        return PulseDevice();
    return found.front();
}

std::vector<PulseDevice> pulseDevices(PulseContext& context)
{
    std::vector<PulseDevice> found;
    Query<std::vector<PulseDevice>> query{&context, &found};
    // Sinks and sources land in the same vector, sinks first. If either request fails the whole
    // result is empty, never a partial list. Monitor sources are included, marked by their monitor
    // flag.
    if (!context.waitFor(pa_context_get_sink_info_list(context.context(), onSinkInfo, &query), kQueryTimeoutMs, "sinks"))
        return {};
    if (!context.waitFor(pa_context_get_source_info_list(context.context(), onSourceInfo, &query), kQueryTimeoutMs,
                         "sources"))
        return {};
    return found;
}

} // namespace audio
