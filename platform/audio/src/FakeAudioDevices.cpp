/*
 * Stands in for the sound system with devices held in memory and a scripted loopback stream.
 * Callers first set up devices, defaults, volumes and queued results, then use the object through
 * the AudioDevices interface, which reads and changes the same maps. Notifications go out only
 * when one of the notify methods is called; changing a device does not send any. Streams made here
 * share one FakeLoopbackScript with the object, so packets and result codes can be queued before
 * or after a stream is created.
 */
#include "audio/FakeAudioDevices.h"

#include <algorithm>

namespace audio {

namespace {
const QString kPlaybackId = QStringLiteral("fake-playback");

// A stream over the shared script: open and start answer the scripted codes, packets come from
// the script's queue.
class FakeLoopbackStream : public LoopbackStream {
public:
    FakeLoopbackStream(std::shared_ptr<FakeLoopbackScript> script, QString id)
        : m_script(std::move(script)), m_id(std::move(id))
    {
    }
    // The format is copied at open, even when the scripted code reports a failure; a later
    // setFormat on the script reaches this stream only through another open.
    int open() override
    {
        m_format = m_script->format();
        return m_script->takeOpenResult();
    }
    LoopbackFormat format() const override { return m_format; }
    int start() override { return m_script->takeStartResult(); }
    bool waitForPacket(int timeoutMs) override { return m_script->waitForPacket(timeoutMs); }
    // Hands out the front packet without removing it, so calling again before releasePacket gives
    // the same one. The data pointer refers to m_packet and holds until the next call replaces
    // that copy.
    bool nextPacket(const uint8_t** data, uint32_t* frames) override
    {
        // The second test guards the division below. Leftover bytes are not counted: 10 bytes at 4
        // bytes per frame give 2 frames.
        if (!m_script->frontPacket(&m_packet) || m_format.bytesPerFrame() <= 0)
            return false;
        *data = reinterpret_cast<const uint8_t*>(m_packet.constData());
        *frames = uint32_t(m_packet.size() / m_format.bytesPerFrame());
        return true;
    }
    void releasePacket() override { m_script->popPacket(); }
    QString endpointId() const override { return m_id; }

private:
    std::shared_ptr<FakeLoopbackScript> m_script;
    QString m_id;
    LoopbackFormat m_format;
    QByteArray m_packet;
};
} // namespace

void FakeLoopbackScript::setFormat(const LoopbackFormat& format)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_format = format;
}

void FakeLoopbackScript::queueOpenResult(int code)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_openResults.push_back(code);
}

void FakeLoopbackScript::queueStartResult(int code)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_startResults.push_back(code);
}

void FakeLoopbackScript::pushPacket(const QByteArray& bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_packets.push_back(bytes);
    m_pushed.notify_all();
}

bool FakeLoopbackScript::waitForPacket(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Returns at once if a packet is already queued, and false if the time runs out with the queue
    // still empty. The predicate also covers spurious wakeups. The packet stays queued for
    // frontPacket.
    return m_pushed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return !m_packets.empty(); });
}

int FakeLoopbackScript::openCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_opens;
}

int FakeLoopbackScript::startCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_starts;
}

int FakeLoopbackScript::pendingPackets() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return int(m_packets.size());
}

LoopbackFormat FakeLoopbackScript::format() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_format;
}

// Codes are used up in the order they were queued, and after that the answer is 0. With only -1
// queued, the first open gets -1 and the second 0. The attempt is counted whatever the code is.
int FakeLoopbackScript::takeOpenResult()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_opens;
    if (m_openResults.empty())
        return 0;
    const int code = m_openResults.front();
    m_openResults.pop_front();
    return code;
}

// Works like takeOpenResult, but with its own queue and counter, so an open can succeed while the
// start after it fails.
int FakeLoopbackScript::takeStartResult()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_starts;
    if (m_startResults.empty())
        return 0;
    const int code = m_startResults.front();
    m_startResults.pop_front();
    return code;
}

// The packet is copied out under the lock, so the caller can go on reading it while other threads
// push or pop.
bool FakeLoopbackScript::frontPacket(QByteArray* bytes) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_packets.empty())
        return false;
    *bytes = m_packets.front();
    return true;
}

void FakeLoopbackScript::popPacket()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_packets.empty())
        m_packets.pop_front();
}

// An empty name leaves the object without any device, which lets callers try the case of no
// default playback.
FakeAudioDevices::FakeAudioDevices(QString defaultPlaybackDeviceName)
{
    if (!defaultPlaybackDeviceName.isEmpty())
        setDefaultPlaybackDeviceName(defaultPlaybackDeviceName);
}

// An id that exists already is updated in place: flow, name and active are replaced, while its
// mute state and volume stay as they were.
void FakeAudioDevices::addDevice(const QString& id, int flow, const QString& name, bool active)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    Device& device = m_devices[id];
    device.flow = flow;
    device.name = name;
    device.active = active;
}

void FakeAudioDevices::removeDevice(const QString& id)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_devices.remove(id);
    // Defaults that pointed to the device become empty ids, so defaultDevice then reports no
    // device for that direction.
    for (auto it = m_defaults.begin(); it != m_defaults.end(); ++it)
        if (it.value() == id)
            it.value().clear();
}

// The id is not checked here. One that is not in m_devices makes the default lookups behave as if
// there were no default.
void FakeAudioDevices::setDefault(int flow, const QString& id)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_defaults[flow] = id;
}

void FakeAudioDevices::setDefaultPlaybackDeviceName(const QString& name)
{
    // addDevice below locks m_mutex again on the same thread, which works because the mutex is
    // recursive.
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (name.isEmpty()) {
        // Only the default entry goes; a playback device added earlier stays in m_devices and is
        // still counted.
        m_defaults.remove(Render);
        return;
    }
    addDevice(kPlaybackId, Render, name);
    m_defaults[Render] = kPlaybackId;
}

// Changes the state directly, without raising the counter behind muteCalls, so that counter
// reflects only calls made through the interface. Unknown ids are ignored.
void FakeAudioDevices::setMuted(const QString& id, bool muted)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_devices.contains(id))
        m_devices[id].muted = muted;
}

void FakeAudioDevices::setVolume(const QString& id, float levelDb, float minDb, float maxDb)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_devices.contains(id))
        return;
    Device& device = m_devices[id];
    device.levelDb = levelDb;
    device.minDb = minDb;
    device.maxDb = maxDb;
}

// The caller holds m_mutex. An unknown id still comes back in the endpoint, with flow 0 and no
// name, so a removal can be announced after the device has left the map.
Endpoint FakeAudioDevices::endpointLocked(const QString& id) const
{
    const auto it = m_devices.constFind(id);
    if (id.isEmpty() || it == m_devices.cend())
        return Endpoint{id, 0, QString()};
    return Endpoint{id, it->flow, it->name};
}

void FakeAudioDevices::notifyAdded(const QString& id)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // The listener runs on the calling thread with m_mutex held. It may call back into this object
    // from that thread, but another thread's calls wait until it returns.
    if (m_listener)
        m_listener->onDeviceAdded(endpointLocked(id));
}

void FakeAudioDevices::notifyRemoved(const QString& id)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_listener)
        m_listener->onDeviceRemoved(endpointLocked(id));
}

void FakeAudioDevices::notifyState(const QString& id, int state)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_listener)
        m_listener->onDeviceStateChanged(endpointLocked(id), state);
}

void FakeAudioDevices::notifyDefault(int flow, const QString& id)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_listener)
        m_listener->onDefaultDeviceChanged(flow, endpointLocked(id));
}

void FakeAudioDevices::notifyCaptureMute(bool muted)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // Without a watched capture id nothing is sent, even if a listener is set.
    if (m_listener && !m_watched.isEmpty())
        m_listener->onCaptureMuteNotify(muted);
}

bool FakeAudioDevices::isMuted(const QString& id) const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // value() reads from a default Device when the id is unknown and, unlike operator[], does not
    // insert one.
    return m_devices.value(id).muted;
}

int FakeAudioDevices::muteCalls() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_muteCalls;
}

bool FakeAudioDevices::hasListener() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_listener != nullptr;
}

QString FakeAudioDevices::watchedCaptureId() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_watched;
}

Endpoint FakeAudioDevices::defaultDevice(int flow)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (flow != Capture && flow != Render)
        return Endpoint();
    const QString id = m_defaults.value(flow);
    if (!m_devices.contains(id))
        return Endpoint();
    return endpointLocked(id);
}

bool FakeAudioDevices::defaultDeviceVolume(int flow, float* levelDb, float* minDb, float* maxDb)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const QString id = m_defaults.value(flow);
    if ((flow != Capture && flow != Render) || !m_devices.contains(id))
        return false;
    const Device& device = m_devices[id];
    *levelDb = device.levelDb;
    *minDb = device.minDb;
    *maxDb = device.maxDb;
    return true;
}

int FakeAudioDevices::activeDeviceCount(int flow)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // A flow that is neither Capture nor Render counts both directions, whereas the default-device
    // lookups treat such a flow as no device.
    const bool both = flow != Capture && flow != Render;
    return int(std::count_if(m_devices.cbegin(), m_devices.cend(),
                             [&](const Device& d) { return d.active && (both || d.flow == flow); }));
}

bool FakeAudioDevices::isDefaultDeviceMuted(int flow)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const QString id = m_defaults.value(flow);
    return (flow == Capture || flow == Render) && m_devices.contains(id) && m_devices[id].muted;
}

bool FakeAudioDevices::setDefaultDeviceMute(int flow, bool mute, QString* id, QString* error)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const QString target = m_defaults.value(flow);
    if ((flow != Capture && flow != Render) || !m_devices.contains(target)) {
        if (error)
            *error = QStringLiteral("No such entity");
        return false;
    }
    // The id is filled in before the mute is tried. If the default device belongs to the other
    // direction, setDeviceMute still refuses, and the caller has the id along with the error.
    if (id)
        *id = target;
    return setDeviceMute(flow, target, mute, error);
}

// The device has to exist and match the given direction. Only accepted calls are counted,
// including those that set the state it already had.
bool FakeAudioDevices::setDeviceMute(int flow, const QString& id, bool mute, QString* error)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_devices.contains(id) || m_devices[id].flow != flow) {
        if (error)
            *error = QStringLiteral("No such entity");
        return false;
    }
    ++m_muteCalls;
    m_devices[id].muted = mute;
    return true;
}

Endpoint FakeAudioDevices::endpoint(const QString& id)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return endpointLocked(id);
}

// There is one listener slot: a second call replaces both the listener and the watched id. The
// pointer is not owned.
bool FakeAudioDevices::startNotifications(DeviceNotifications* listener, const QString& watchedCaptureId)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_listener = listener;
    m_watched = watchedCaptureId;
    return true;
}

void FakeAudioDevices::stopNotifications()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_listener = nullptr;
    m_watched.clear();
}

// The endpoint id is fixed when the stream is created, so a later change of default does not alter
// it; with no default playback device it is the empty Endpoint's id.
std::unique_ptr<LoopbackStream> FakeAudioDevices::createLoopbackStream()
{
    return std::make_unique<FakeLoopbackStream>(m_loopback, defaultDevice(Render).id);
}

} // namespace audio
