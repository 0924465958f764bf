#include "display/FakeDisplay.h"

#include <algorithm>

namespace platform::display {

FakeDisplay::FakeDisplay(std::shared_ptr<FakeDisplayState> state)
    : m_state(std::move(state))
{
}

bool FakeDisplay::enumDevices(std::vector<DisplayDevice>& devices)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    if (!m_state->devicesAvailable)
        return false;
    devices.insert(devices.end(), m_state->devices.begin(), m_state->devices.end());
    return true;
}

bool FakeDisplay::hasDisplayConfig()
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->displayConfig;
}

bool FakeDisplay::sources(std::vector<DisplaySource>& sources)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    if (!m_state->displayConfig)
        return false;
    sources = m_state->sources;
    return true;
}

bool FakeDisplay::detachSource(const std::string& gdiName)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    if (!m_state->displayConfig)
        return true;
    auto it = std::find_if(m_state->sources.begin(), m_state->sources.end(),
                           [&](const DisplaySource& s) { return s.gdiName == gdiName && s.inUse; });
    if (it == m_state->sources.end())
        return true;
    if (m_state->failValidation)
        return false;
    m_state->pendingDetached.push_back(gdiName);
    return true;
}

bool FakeDisplay::commitPending()
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    for (const auto& name : m_state->pendingDetached) {
        for (auto& s : m_state->sources)
            if (s.gdiName == name)
                s.inUse = false;
        m_state->committedDetached.push_back(name);
    }
    m_state->pendingDetached.clear();
    return true;
}

bool FakeDisplay::compositionEnabled()
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->composition;
}

void FakeDisplay::reportedOsVersion(int& major, int& minor)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    major = m_state->reportedMajor;
    minor = m_state->reportedMinor;
}

void FakeDisplay::fileOsVersion(int& major, int& minor)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    major = m_state->fileMajor;
    minor = m_state->fileMinor;
}

} // namespace platform::display
