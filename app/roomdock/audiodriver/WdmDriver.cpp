#include "roomdock/audiodriver/WdmDriver.h"

#include <virtualaudio/virtualaudio.h>

#include <cmath>
#include <cstring>
#include <stdexcept>

namespace vavavuz::core {

using virtualaudio::kKsPropSetIdAudio;
using virtualaudio::kPrivatePropertySet;

WdmDriver::WdmDriver(std::shared_ptr<virtualaudio::AudioSystem> system)
    : m_finder(std::make_unique<KsAudioDeviceFinder>(std::move(system)))
{
}

WdmDriver::~WdmDriver() { m_finder.reset(); }

void WdmDriver::buildRequest(uint8_t out[40], const uint8_t set[16], uint32_t id, bool get, uint32_t node)
{
    std::memset(out, 0, 40);
    std::memcpy(out, set, 16);
    const uint32_t flags = get ? 0x10000001u : 0x10000002u;
    std::memcpy(out + 16, &id, 4);
    std::memcpy(out + 20, &flags, 4);
    std::memcpy(out + 24, &node, 4);
}

bool WdmDriver::get32(virtualaudio::KsControl* control, const uint8_t set[16], uint32_t id, uint32_t node,
                      uint32_t& value)
{
    if (!control)
        return false;
    uint8_t request[40];
    buildRequest(request, set, id, true, node);
    uint32_t returned = 0;
    return control->ksProperty(request, 40, &value, 4, returned) && returned == 4;
}

bool WdmDriver::waveRequest(const uint8_t set[16], uint32_t id, bool get, void* data, uint32_t length,
                            uint32_t& returned)
{
    if (!m_finder->waveControl())
        return false;
    uint8_t request[40];
    buildRequest(request, set, id, get, m_finder->dacNode());
    return m_finder->waveControl()->ksProperty(request, 40, data, length, returned);
}

void WdmDriver::open(uint32_t periodFrames, const std::string& deviceName)
{
    if (!m_finder->find(deviceName))
        throw std::runtime_error("Virtual audio device not present!");
    m_channelCount = getChannelCount();
    m_periodFrames = periodFrames;
    const uint32_t version = getDriverVersion();
    if (version != kRequiredVersion)
        throw std::runtime_error("Virtual audio device driver is incompatible (expected version: " +
                                 std::to_string(kRequiredVersion) + ", found: " + std::to_string(version) + ")");
}

uint32_t WdmDriver::getDriverVersion()
{
    uint32_t value = 0;
    if (!get32(m_finder->waveControl(), kPrivatePropertySet, 4, m_finder->dacNode(), value))
        return 0;
    return value & 0xFFFF;
}

bool WdmDriver::isStreaming()
{
    uint32_t value = 0;
    return get32(m_finder->waveControl(), kPrivatePropertySet, 0, m_finder->dacNode(), value) && value != 0;
}

uint32_t WdmDriver::getSampleRate()
{
    uint32_t value = 0;
    if (!get32(m_finder->waveControl(), kKsPropSetIdAudio, 8, m_finder->dacNode(), value) || value == 0)
        return 48000;
    return value;
}

uint32_t WdmDriver::getChannelCount()
{
    uint32_t mask = 0;
    if (get32(m_finder->waveControl(), kKsPropSetIdAudio, 3, m_finder->dacNode(), mask)) {
        if (mask == 0x3)
            return 2;
        if (mask == 0xFF || mask == 0x63F)
            return 8;
    }
    throw std::runtime_error("Unsupported channel config!");
}

float WdmDriver::getVolume()
{
    uint32_t value = 0;
    if (!get32(m_finder->topologyControl(), kKsPropSetIdAudio, 4, m_finder->volumeNode(), value))
        return 1.0f;
    return float(std::pow(10.0, (double(int32_t(value)) / 65536.0) / 20.0));
}

bool WdmDriver::isMuted()
{
    uint32_t value = 0;
    return get32(m_finder->topologyControl(), kKsPropSetIdAudio, 13, m_finder->muteNode(), value) && value != 0;
}

bool WdmDriver::readInterleaved(int16_t* buffer, uint32_t frames)
{
    const uint32_t bytes = frames * m_channelCount * 2;
    uint32_t returned = 0;
    return waveRequest(kPrivatePropertySet, 1, true, buffer, bytes, returned) && returned == bytes;
}

bool WdmDriver::accessNonInterleaved()
{
    throw std::runtime_error("This driver doesn't support non interleaved data!");
}

bool WdmDriver::writeInterleaved(const int16_t* buffer, uint32_t frames)
{
    if (!buffer || frames == 0)
        return false;
    const uint32_t bytes = frames * m_channelCount * 2;
    uint32_t returned = 0;
    return waveRequest(kPrivatePropertySet, 1, false, const_cast<int16_t*>(buffer), bytes, returned) &&
           returned == bytes;
}

std::array<uint32_t, 4> WdmDriver::getStreamInfo()
{
    uint32_t v[4] = {0, 0, 0, 0};
    uint32_t returned = 0;
    if (!waveRequest(kPrivatePropertySet, 2, true, v, 16, returned))
        return {0, 0, 0, 0};
    return {v[1], v[0], v[3], v[2]};
}

std::array<uint32_t, 4> WdmDriver::getBufferState()
{
    uint32_t v[4] = {0, 0, 0, 0};
    uint32_t returned = 0;
    if (!waveRequest(kPrivatePropertySet, 3, true, v, 16, returned))
        return {0, 0, 0, 0};
    return {v[0], v[1], v[2], v[3]};
}

} // namespace vavavuz::core
