/*
 * Answers display queries from a shared, scriptable state instead of a real system. Each query or
 * change locks the state's mutex, so a holder of the same state can script answers and read
 * results from another thread under that lock. Detaching takes two steps, detachSource to queue
 * and commitPending to carry out, while the topology, path and resolution calls change the
 * scripted paths at once and log themselves in calls.
 */
#include "display/FakeDisplay.h"

#include "display/AnnouncedMonitors.h"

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
    // The monitors a driver announced, as a real display reports them: the scripted one at their place
    // is the driver's, the others come after the scripted ones.
    std::vector<MonitorRect> listed;
    for (const auto& d : m_state->devices)
        listed.push_back({d.x, d.y, d.width, d.height});
    // The announcement mutex is taken here while the state's mutex is held. The announcement code
    // does not take the state's mutex, so the order stays one-way and cannot deadlock.
    const AnnouncedPlacement placement = placeAnnounced(listed);
    // listedIds runs parallel to the rectangles, which were built in device order, so index i
    // means the same monitor in both. The scripted device is copied first and only the copy gets
    // the driver's text; the state stays as scripted.
    for (size_t i = 0; i < m_state->devices.size(); ++i) {
        devices.push_back(m_state->devices[i]);
        if (!placement.listedIds[i].empty())
            devices.back().deviceString = kVirtualAdapter;
    }
    for (const auto& a : placement.unlisted) {
        DisplayDevice d;
        d.deviceName = a.id;
        d.deviceString = kVirtualAdapter;
        d.stateFlags = AttachedToDesktop;
        d.hasSettings = true;
        d.x = a.x, d.y = a.y, d.width = a.width, d.height = a.height;
        d.modes = {{a.width, a.height, 32, 0}};
        devices.push_back(d);
    }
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
    // Replaces what the caller passed in, whereas enumDevices appends to its vector.
    sources = m_state->sources;
    std::vector<MonitorRect> listed;
    for (const auto& s : sources)
        listed.push_back({s.x, s.y, s.width, s.height});
    // Only unlisted monitors are added; one that matches a scripted source is already in the list
    // under its scripted name.
    for (const auto& a : placeAnnounced(listed).unlisted)
        sources.push_back({a.id, true, a.width, a.height, 32, a.x, a.y, a.id});
    return true;
}

bool FakeDisplay::detachSource(const std::string& gdiName)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    if (!m_state->displayConfig)
        return true;
    auto it = std::find_if(m_state->sources.begin(), m_state->sources.end(),
                           [&](const DisplaySource& s) { return s.gdiName == gdiName && s.inUse; });
    // A source that is unknown or no longer in use counts as detached already, so this succeeds
    // even when failValidation is set.
    if (it == m_state->sources.end())
        return true;
    if (m_state->failValidation)
        return false;
    // inUse stays true until commitPending, so detaching the same name twice before that queues it
    // twice and later records it twice in committedDetached.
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
    // Without this, the next commit would detach and record the same names again.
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

namespace platform::display {

int32_t FakeDisplay::queryPaths(std::vector<DisplayPath>& paths)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    if (!m_state->displayConfig)
        return ConfigNotSupported;
    // A scripted error leaves the caller's vector untouched.
    if (m_state->queryError)
        return m_state->queryError;
    paths = m_state->paths;
    return ConfigOk;
}

int32_t FakeDisplay::setTopology(Topology topology, bool validateOnly)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    if (!m_state->displayConfig)
        return ConfigNotSupported;
    // Logged as, for example, "extend validate" or "internal apply". Calls turned away above for
    // lack of display configuration leave no entry.
    m_state->calls.push_back(std::string(topology == Topology::Extend ? "extend" : "internal")
                             + (validateOnly ? " validate" : " apply"));
    if (topology == Topology::Internal) {
        // Internal keeps just the first path: three paths become one. The empty check stops resize
        // from adding a default path.
        if (!validateOnly && !m_state->paths.empty())
            m_state->paths.resize(1);
        return ConfigOk;
    }
    // The paths change only on a real, successful extend with a scripted result; a validation
    // still returns extendError, so it foretells what applying would answer.
    if (m_state->extendError == ConfigOk && !validateOnly && !m_state->extendedPaths.empty())
        m_state->paths = m_state->extendedPaths;
    return m_state->extendError;
}

int32_t FakeDisplay::applyPaths(const std::vector<DisplayPath>& paths)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    // Logged before the error check, so a refused call is recorded too; two paths give "apply 2".
    m_state->calls.push_back("apply " + std::to_string(paths.size()));
    if (m_state->applyError)
        return m_state->applyError;
    m_state->paths = paths;
    return ConfigOk;
}

int32_t FakeDisplay::setResolution(const std::string& deviceName, int32_t width, int32_t height)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->calls.push_back("resolution " + deviceName + " " + std::to_string(width) + "x" + std::to_string(height));
    if (width <= 0 || height <= 0)
        return ConfigInvalidParameter;
    // Only the first path with this name is resized; an unknown name falls through to
    // ConfigInvalidParameter, the same answer as for a size of zero or less.
    for (auto& p : m_state->paths)
        if (p.deviceName == deviceName) {
            p.width = width;
            p.height = height;
            return ConfigOk;
        }
    return ConfigInvalidParameter;
}

} // namespace platform::display
