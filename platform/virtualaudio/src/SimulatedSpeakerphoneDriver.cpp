#include "virtualaudio/SimulatedSpeakerphoneDriver.h"

#include <algorithm>
#include <cstring>

namespace virtualaudio {

namespace {

constexpr uint32_t kGet = 0x10000001;
constexpr uint32_t kSet = 0x10000002;
constexpr uint32_t kVolumeNode = 1, kMuteNode = 2, kDacNode = 3;

class SimulatedControl : public KsControl {
public:
    explicit SimulatedControl(SimulatedSpeakerphoneDriver* driver) : m_driver(driver) {}
    bool ksProperty(const uint8_t* request, uint32_t requestLength, void* data, uint32_t dataLength,
                    uint32_t& bytesReturned) override
    {
        return m_driver->property(request, requestLength, data, dataLength, bytesReturned);
    }

private:
    SimulatedSpeakerphoneDriver* m_driver;
};

uint32_t u32(const uint8_t* at)
{
    uint32_t v;
    std::memcpy(&v, at, 4);
    return v;
}

bool put32(void* data, uint32_t length, uint32_t value, uint32_t& returned)
{
    if (length < 4)
        return false;
    std::memcpy(data, &value, 4);
    returned = 4;
    return true;
}

} // namespace

SimulatedSpeakerphoneDriver::SimulatedSpeakerphoneDriver(std::function<bool()> present)
    : m_present(std::move(present))
{
}

void SimulatedSpeakerphoneDriver::setChannelMask(uint32_t mask)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mask = mask;
}
void SimulatedSpeakerphoneDriver::setVersion(uint32_t version)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_version = version;
}
void SimulatedSpeakerphoneDriver::setVolumeLevel(int32_t level)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_volume = level;
}
void SimulatedSpeakerphoneDriver::setMuted(bool muted)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_muted = muted;
}
void SimulatedSpeakerphoneDriver::setSampleRate(uint32_t rate)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_rate = rate;
}
void SimulatedSpeakerphoneDriver::setCaptureQueued(uint32_t frames)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_extraQueued = frames;
}
void SimulatedSpeakerphoneDriver::setStreaming(bool streaming)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_streaming = streaming;
}

uint32_t SimulatedSpeakerphoneDriver::channels() const { return m_mask == 0x3 ? 2 : 8; }

void SimulatedSpeakerphoneDriver::play(const int16_t* interleaved, uint32_t frames)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_render.insert(m_render.end(), interleaved, interleaved + frames * channels());
}

uint32_t SimulatedSpeakerphoneDriver::record(int16_t* interleaved, uint32_t frames)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const uint32_t c = channels();
    const uint32_t n = std::min<uint32_t>(frames, uint32_t(m_capture.size() / c));
    std::copy(m_capture.begin(), m_capture.begin() + long(n * c), interleaved);
    m_capture.erase(m_capture.begin(), m_capture.begin() + long(n * c));
    return n;
}

uint32_t SimulatedSpeakerphoneDriver::renderAvailable() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return uint32_t(m_render.size() / channels());
}

uint32_t SimulatedSpeakerphoneDriver::captureQueued() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return uint32_t(m_capture.size() / channels());
}

std::vector<uint32_t> SimulatedSpeakerphoneDriver::renderReads() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_renderReads;
}

std::vector<uint32_t> SimulatedSpeakerphoneDriver::captureWrites() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_captureWrites;
}

bool SimulatedSpeakerphoneDriver::renderEndpoints(std::vector<Endpoint>& endpoints)
{
    endpoints.clear();
    endpoints.push_back({"{0.0.0.00000000}.{built-in}", "Speakers (Built-in Audio)"});
    if (!m_present || m_present())
        endpoints.push_back({"{0.0.0.00000000}.{room}", "Speakers (Lumaportal Room Speakerphone)"});
    return true;
}

bool SimulatedSpeakerphoneDriver::topology(const std::string& deviceId, Topology& topology)
{
    topology = Topology();
    if (deviceId == "{0.0.0.00000000}.{room}") {
        topology.connectors.push_back({2, 0, "room-topology"});
        return true;
    }
    if (deviceId == "{0.0.0.00000000}.{built-in}") {
        topology.connectors.push_back({2, 0, "builtin-topology"});
        return true;
    }
    if (deviceId == "room-topology") {
        topology.parts.push_back({PartType::Other, 7, {1}});
        topology.parts.push_back({PartType::Volume, kVolumeNode, {2}});
        topology.parts.push_back({PartType::Mute, kMuteNode, {}});
        topology.connectors.push_back({1, 0, ""});
        topology.connectors.push_back({4, 1, "room-wave"});
        return true;
    }
    if (deviceId == "room-wave") {
        topology.parts.push_back({PartType::Other, 9, {}});
        topology.parts.push_back({PartType::Dac, kDacNode, {}});
        return true;
    }
    return false;
}

std::unique_ptr<KsControl> SimulatedSpeakerphoneDriver::activateControl(const std::string& deviceId)
{
    if (deviceId == "room-topology" || deviceId == "room-wave")
        return std::make_unique<SimulatedControl>(this);
    return nullptr;
}

bool SimulatedSpeakerphoneDriver::property(const uint8_t* request, uint32_t requestLength, void* data,
                                           uint32_t dataLength, uint32_t& bytesReturned)
{
    bytesReturned = 0;
    if (requestLength != 40 || !data)
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_present && !m_present())
        return false;
    const uint32_t id = u32(request + 16);
    const uint32_t flags = u32(request + 20);
    const uint32_t node = u32(request + 24);
    if (std::memcmp(request, kKsPropSetIdAudio, 16) == 0) {
        if (flags != kGet)
            return false;
        switch (id) {
        case 3:
            return node == kDacNode && put32(data, dataLength, m_mask, bytesReturned);
        case 8:
            return node == kDacNode && put32(data, dataLength, m_rate, bytesReturned);
        case 4:
            return node == kVolumeNode && put32(data, dataLength, uint32_t(m_volume), bytesReturned);
        case 13:
            return node == kMuteNode && put32(data, dataLength, m_muted ? 1 : 0, bytesReturned);
        default:
            return false;
        }
    }
    if (std::memcmp(request, kPrivatePropertySet, 16) != 0 || node != kDacNode)
        return false;
    const uint32_t c = channels();
    switch (id) {
    case 0:
        return flags == kGet && put32(data, dataLength, m_streaming ? 1 : 0, bytesReturned);
    case 1: {
        const uint32_t frames = dataLength / (2 * c);
        auto* samples = static_cast<int16_t*>(data);
        if (flags == kGet) {
            const uint32_t n = std::min<uint32_t>(frames, uint32_t(m_render.size() / c));
            std::copy(m_render.begin(), m_render.begin() + long(n * c), samples);
            m_render.erase(m_render.begin(), m_render.begin() + long(n * c));
            m_renderReads.push_back(n);
            bytesReturned = n * c * 2;
            return true;
        }
        if (flags == kSet) {
            m_capture.insert(m_capture.end(), samples, samples + frames * c);
            m_captureWrites.push_back(frames);
            bytesReturned = frames * c * 2;
            return true;
        }
        return false;
    }
    case 2:
    case 3: {
        if (flags != kGet || dataLength < 16)
            return false;
        uint32_t values[4] = {0, 0, 0, 0};
        if (id == 3) {
            values[0] = uint32_t(m_capture.size() / c) + m_extraQueued;
            values[2] = uint32_t(m_render.size() / c);
        } else {
            values[0] = 1;
            values[1] = 2;
            values[2] = 3;
            values[3] = 4;
        }
        std::memcpy(data, values, 16);
        bytesReturned = 16;
        return true;
    }
    case 4:
        return flags == kGet && put32(data, dataLength, m_version, bytesReturned);
    default:
        return false;
    }
}

} // namespace virtualaudio
