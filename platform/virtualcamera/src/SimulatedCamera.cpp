#include "virtualcamera/SimulatedCamera.h"

namespace virtualcamera {

SimulatedCamera::SimulatedCamera(std::string name, bool settable) : m_name(std::move(name)), m_settable(settable) {}

void SimulatedCamera::setRunningState(uint32_t state)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_state = state;
}

std::vector<std::vector<uint8_t>> SimulatedCamera::frames() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_frames;
}

size_t SimulatedCamera::frameCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_frames.size();
}

bool SimulatedCamera::friendlyName(std::string& name)
{
    name = m_name;
    return true;
}

bool SimulatedCamera::getProperty(uint32_t id, uint32_t& value)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (id != 1)
        return false;
    value = m_state;
    return true;
}

bool SimulatedCamera::setProperty(uint32_t id, const uint8_t* data, uint32_t length)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (id != 0 || !m_settable)
        return false;
    m_frames.emplace_back(data, data + length);
    return true;
}

SimulatedVideoInputs::SimulatedVideoInputs(std::vector<std::shared_ptr<VideoInput>> inputs,
                                           std::function<bool()> present)
    : m_inputs(std::move(inputs)), m_present(std::move(present))
{
}

std::vector<std::shared_ptr<VideoInput>> SimulatedVideoInputs::enumerate()
{
    if (m_present && !m_present())
        return {};
    return m_inputs;
}

} // namespace virtualcamera
