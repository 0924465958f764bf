/*
 * Answers device queries, sets mutes and reports device changes by talking to the PulseAudio
 * server. A query takes the loop's lock, connects if needed, sends an asynchronous request and
 * waits for the reply; the Locked helpers hold the steps shared by several queries. Notifications
 * begin with a snapshot of the existing devices. After that onEvent gets bare indexes, asks the
 * server for details, and the reply callbacks pass full endpoints to the listener. Monitor sources
 * are kept out of lookups, counts and notifications.
 */
#include "audio/audio.h"

#include "PulseContext.h"
#include "PulseIntrospection.h"
#include "PulseLoopbackStream.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <pulse/error.h>
#include <pulse/introspect.h>
#include <pulse/subscribe.h>

#include <QMap>

namespace audio {

namespace {

// Lives on the stack of the function that waits. That works because PulseContext::waitFor cancels
// an operation that timed out, so onSuccess cannot write here after the function has returned.
struct Success {
    PulseContext* context;
    bool ok = false;
};

// Runs on the loop's thread. The signal wakes the waiting caller, which then checks the state of
// its operation again.
void onSuccess(pa_context*, int success, void* userdata)
{
    auto* result = static_cast<Success*>(userdata);
    result->ok = success != 0;
    result->context->signal();
}

// The PulseAudio back end. Queries run on the caller's thread with the loop's lock held and a
// bounded wait; notifications run on the loop's thread (under the same lock, so stopping them
// under the lock leaves none running).
class PulseAudioDevices : public AudioDevices {
public:
    PulseAudioDevices() : m_pulse("Lumaportal") {}
    // Ends the subscription while all members still exist; m_pulse, destroyed afterwards, closes
    // the connection and the loop.
    ~PulseAudioDevices() override { stopNotifications(); }

    Endpoint defaultDevice(int flow) override
    {
        PulseContext::Locker lock(m_pulse);
        return defaultDeviceLocked(flow).endpoint();
    }

    bool defaultDeviceVolume(int flow, float* levelDb, float* minDb, float* maxDb) override
    {
        PulseContext::Locker lock(m_pulse);
        // The outputs are written only when a device was found. The range runs from kMinimumDb up
        // to 0 dB, whichever device it is.
        const PulseDevice device = defaultDeviceLocked(flow);
        if (!device.found)
            return false;
        *levelDb = device.levelDb;
        *minDb = kMinimumDb;
        *maxDb = 0.0f;
        return true;
    }

    int activeDeviceCount(int flow) override
    {
        PulseContext::Locker lock(m_pulse);
        // pulseDevices needs a live connection, so an unreachable server counts as no devices.
        if (!m_pulse.ensureConnected())
            return 0;
        const bool both = flow != Capture && flow != Render;
        int count = 0;
        for (const PulseDevice& device : pulseDevices(m_pulse))
            if (!device.monitor && (both || device.flow == flow))
                ++count;
        return count;
    }

    bool isDefaultDeviceMuted(int flow) override
    {
        PulseContext::Locker lock(m_pulse);
        return defaultDeviceLocked(flow).muted;
    }

    // The lookup and the mute happen under one lock, and the name goes to the caller before the
    // mute is tried. The device muted is thus the one named, even if the default moves on in the
    // meantime.
    bool setDefaultDeviceMute(int flow, bool mute, QString* id, QString* error) override
    {
        PulseContext::Locker lock(m_pulse);
        const PulseDevice device = defaultDeviceLocked(flow);
        if (!device.found) {
            if (error)
                *error = QStringLiteral("No such entity");
            return false;
        }
        if (id)
            *id = device.name;
        return setMuteLocked(flow, device.name, mute, error);
    }

    // The name is not looked up first; if the server knows no such device, its refusal comes back
    // through setMuteLocked.
    bool setDeviceMute(int flow, const QString& id, bool mute, QString* error) override
    {
        PulseContext::Locker lock(m_pulse);
        if (!m_pulse.ensureConnected()) {
            if (error)
                *error = QStringLiteral("Connection refused");
            return false;
        }
        return setMuteLocked(flow, id, mute, error);
    }

    Endpoint endpoint(const QString& id) override
    {
        PulseContext::Locker lock(m_pulse);
        if (id.isEmpty() || !m_pulse.ensureConnected())
            return Endpoint{id, 0, QString()};
        // Sinks are tried first, then sources. A monitor counts as not found, and an id that
        // matches nothing comes back with flow 0 and an empty name.
        PulseDevice device = pulseSink(m_pulse, id);
        if (!device.found) {
            device = pulseSource(m_pulse, id);
            if (device.monitor)
                device = PulseDevice();
        }
        return device.found ? device.endpoint() : Endpoint{id, 0, QString()};
    }

    bool startNotifications(DeviceNotifications* listener, const QString& watchedCaptureId) override;
    void stopNotifications() override;

    std::unique_ptr<LoopbackStream> createLoopbackStream() override { return std::make_unique<PulseLoopbackStream>(); }

private:
    static void onEvent(pa_context* context, pa_subscription_event_type_t type, uint32_t index, void* userdata);
    static void onNewSink(pa_context*, const pa_sink_info* info, int eol, void* userdata);
    static void onNewSource(pa_context*, const pa_source_info* info, int eol, void* userdata);
    static void onWatchedSource(pa_context*, const pa_source_info* info, int eol, void* userdata);
    static void onServer(pa_context*, const pa_server_info* info, void* userdata);
    static void onDefaultSink(pa_context*, const pa_sink_info* info, int eol, void* userdata);
    static void onDefaultSource(pa_context*, const pa_source_info* info, int eol, void* userdata);

    // The default endpoint of a direction; a sink's monitor is no microphone.
    PulseDevice defaultDeviceLocked(int flow)
    {
        if ((flow != Capture && flow != Render) || !m_pulse.ensureConnected())
            return PulseDevice();
        QString sink, source;
        // The server gives only the names of its defaults, so a second query by name follows to
        // get the device itself. A failure at either step ends in a device that is not found.
        if (!pulseServerDefaults(m_pulse, &sink, &source))
            return PulseDevice();
        if (flow == Render)
            return pulseSink(m_pulse, sink);
        const PulseDevice device = pulseSource(m_pulse, source);
        return device.monitor ? PulseDevice() : device;
    }

    // The caller holds the lock and has a connected context. Success takes two things: the
    // operation completed in time, and the server accepted the change.
    bool setMuteLocked(int flow, const QString& id, bool mute, QString* error)
    {
        const QByteArray name = id.toUtf8();
        Success result{&m_pulse};
        pa_operation* operation =
            flow == Render
                ? pa_context_set_sink_mute_by_name(m_pulse.context(), name.constData(), mute ? 1 : 0, onSuccess, &result)
                : pa_context_set_source_mute_by_name(m_pulse.context(), name.constData(), mute ? 1 : 0, onSuccess,
                                                     &result);
        const bool done = m_pulse.waitFor(operation, kQueryTimeoutMs, "mute");
        // The text comes from the context's last error, so it has to be read before another
        // request on this context can change it.
        if ((!done || !result.ok) && error)
            *error = QString::fromUtf8(pa_strerror(pa_context_errno(m_pulse.context())));
        return done && result.ok;
    }

    // Sinks and sources are numbered separately, so sink 5 and source 5 can both exist; the
    // direction in the top four bits keeps them apart. Flow 1 with index 5 gives 0x10000005. Only
    // the low 28 bits of the index are kept.
    static uint32_t key(int flow, uint32_t index) { return (uint32_t(flow) << 28) | (index & 0x0FFFFFFF); }

    PulseContext m_pulse;
    // Loop thread (under the lock): who hears, which source is watched, and the endpoints known by
    // index (a removal names only the index).
    DeviceNotifications* m_listener = nullptr;
    QString m_watchedName;
    uint32_t m_watchedIndex = PA_INVALID_INDEX;
    QMap<uint32_t, Endpoint> m_known;
};

bool PulseAudioDevices::startNotifications(DeviceNotifications* listener, const QString& watchedCaptureId)
{
    PulseContext::Locker lock(m_pulse);
    if (!listener || !m_pulse.ensureConnected())
        return false;
    // All state is in place before the subscription, because waitFor releases the lock while it
    // waits and the first event may already arrive then.
    m_listener = listener;
    m_watchedName = watchedCaptureId;
    // Stays invalid if the watched source is not present, and onNewSource fills it in when a
    // source of that name appears.
    m_watchedIndex = PA_INVALID_INDEX;
    m_known.clear();
    for (const PulseDevice& device : pulseDevices(m_pulse)) {
        if (device.monitor)
            continue;
        // Records devices that existed before the subscription, so their removal can be reported
        // with a name too.
        m_known.insert(key(device.flow, device.index), device.endpoint());
        if (device.flow == Capture && device.name == watchedCaptureId)
            m_watchedIndex = device.index;
    }
    // Set before subscribing, so there is no gap in which an event would find no callback.
    pa_context_set_subscribe_callback(m_pulse.context(), onEvent, this);
    const auto mask = pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SOURCE |
                                             PA_SUBSCRIPTION_MASK_SERVER);
    Success result{&m_pulse};
    if (!m_pulse.waitFor(pa_context_subscribe(m_pulse.context(), mask, onSuccess, &result), kQueryTimeoutMs,
                         "subscribe") ||
        !result.ok) {
        // Puts the callback and listener back to unset, so stopNotifications has nothing to do
        // after a failed start.
        pa_context_set_subscribe_callback(m_pulse.context(), nullptr, nullptr);
        m_listener = nullptr;
        return false;
    }
    return true;
}

void PulseAudioDevices::stopNotifications()
{
    PulseContext::Locker lock(m_pulse);
    // Also makes a second call harmless, such as the one from the destructor after an explicit
    // stop.
    if (!m_listener)
        return;
    // Replies to queries already sent may still arrive; each callback tests this pointer first and
    // returns.
    m_listener = nullptr;
    if (m_pulse.context() && pa_context_get_state(m_pulse.context()) == PA_CONTEXT_READY) {
        pa_context_set_subscribe_callback(m_pulse.context(), nullptr, nullptr);
        // The request is sent without waiting for an answer, since events that still come in find
        // no callback.
        if (pa_operation* op = pa_context_subscribe(m_pulse.context(), PA_SUBSCRIPTION_MASK_NULL, nullptr, nullptr))
            pa_operation_unref(op);
    }
}

// Runs on the loop's thread, where waiting for a reply would block the very loop that delivers it.
// Details are therefore requested here and handled in the callbacks further down.
void PulseAudioDevices::onEvent(pa_context* context, pa_subscription_event_type_t type, uint32_t index, void* userdata)
{
    auto* self = static_cast<PulseAudioDevices*>(userdata);
    if (!self->m_listener)
        return;
    const int facility = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
    const int kind = type & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
    // Dropping the reference does not cancel the request; its callback still comes.
    auto run = [](pa_operation* op) {
        if (op)
            pa_operation_unref(op);
    };
    if (facility == PA_SUBSCRIPTION_EVENT_SERVER) {
        run(pa_context_get_server_info(context, onServer, self));
        return;
    }
    const int flow = facility == PA_SUBSCRIPTION_EVENT_SINK ? Render : Capture;
    if (facility != PA_SUBSCRIPTION_EVENT_SINK && facility != PA_SUBSCRIPTION_EVENT_SOURCE)
        return;
    if (kind == PA_SUBSCRIPTION_EVENT_REMOVE) {
        const auto it = self->m_known.find(key(flow, index));
        if (it == self->m_known.end())
            return; // a monitor, or never seen
        // Copied because erase destroys the entry, and the listener needs the endpoint after that.
        const Endpoint endpoint = it.value();
        self->m_known.erase(it);
        self->m_listener->onDeviceRemoved(endpoint);
        return;
    }
    if (kind == PA_SUBSCRIPTION_EVENT_NEW) {
        if (flow == Render)
            run(pa_context_get_sink_info_by_index(context, index, onNewSink, self));
        else
            run(pa_context_get_source_info_by_index(context, index, onNewSource, self));
        return;
    }
    // What is left is a change event, which does not say what changed. A volume change also leads
    // to this query, so the listener can hear the same mute state several times.
    if (flow == Capture && index == self->m_watchedIndex)
        run(pa_context_get_source_info_by_index(context, index, onWatchedSource, self));
}

void PulseAudioDevices::onNewSink(pa_context*, const pa_sink_info* info, int eol, void* userdata)
{
    auto* self = static_cast<PulseAudioDevices*>(userdata);
    // PulseAudio calls this once per result with eol 0, then once more without info to end the
    // list, or with a negative eol on failure. Only the real result passes.
    if (eol != 0 || !info || !self->m_listener)
        return;
    const PulseDevice device = fromSinkInfo(*info);
    self->m_known.insert(key(Render, device.index), device.endpoint());
    self->m_listener->onDeviceAdded(device.endpoint());
}

void PulseAudioDevices::onNewSource(pa_context*, const pa_source_info* info, int eol, void* userdata)
{
    auto* self = static_cast<PulseAudioDevices*>(userdata);
    if (eol != 0 || !info || !self->m_listener)
        return;
    const PulseDevice device = fromSourceInfo(*info);
    // Monitors never enter m_known, which is why onEvent stays silent when one is removed.
    if (device.monitor)
        return;
    self->m_known.insert(key(Capture, device.index), device.endpoint());
    // Picks up the watched source if it was absent at the start; an index already set is left
    // alone.
    if (device.name == self->m_watchedName && self->m_watchedIndex == PA_INVALID_INDEX)
        self->m_watchedIndex = device.index;
    self->m_listener->onDeviceAdded(device.endpoint());
}

void PulseAudioDevices::onWatchedSource(pa_context*, const pa_source_info* info, int eol, void* userdata)
{
    auto* self = static_cast<PulseAudioDevices*>(userdata);
    if (eol != 0 || !info || !self->m_listener)
        return;
    self->m_listener->onCaptureMuteNotify(info->mute != 0);
}

void PulseAudioDevices::onServer(pa_context* context, const pa_server_info* info, void* userdata)
{
    auto* self = static_cast<PulseAudioDevices*>(userdata);
    if (!info || !self->m_listener)
        return;
    // Both directions are looked at on every server change: the listener keeps the last names and
    // reports only a direction whose default really changed.
    auto run = [](pa_operation* op) {
        if (op)
            pa_operation_unref(op);
    };
    // Without a name there is nothing to query, so the empty endpoint is reported straight away.
    if (info->default_sink_name)
        run(pa_context_get_sink_info_by_name(context, info->default_sink_name, onDefaultSink, self));
    else
        self->m_listener->onDefaultDeviceChanged(Render, Endpoint());
    if (info->default_source_name)
        run(pa_context_get_source_info_by_name(context, info->default_source_name, onDefaultSource, self));
    else
        self->m_listener->onDefaultDeviceChanged(Capture, Endpoint());
}

void PulseAudioDevices::onDefaultSink(pa_context*, const pa_sink_info* info, int eol, void* userdata)
{
    auto* self = static_cast<PulseAudioDevices*>(userdata);
    // The closing call of the list has to be dropped here: it carries no info and would otherwise
    // report an empty default right after the real one.
    if (eol != 0 || !self->m_listener)
        return;
    self->m_listener->onDefaultDeviceChanged(Render, info ? fromSinkInfo(*info).endpoint() : Endpoint());
}

void PulseAudioDevices::onDefaultSource(pa_context*, const pa_source_info* info, int eol, void* userdata)
{
    auto* self = static_cast<PulseAudioDevices*>(userdata);
    if (eol != 0 || !self->m_listener)
        return;
    const PulseDevice device = info ? fromSourceInfo(*info) : PulseDevice();
    // A monitor as default source is reported as no capture device, matching defaultDeviceLocked.
    self->m_listener->onDefaultDeviceChanged(Capture, device.monitor ? Endpoint() : device.endpoint());
}

} // namespace

// Does not contact the server yet; the first call that needs a connection opens it.
std::unique_ptr<AudioDevices> make_audio() { return std::make_unique<PulseAudioDevices>(); }

} // namespace audio
