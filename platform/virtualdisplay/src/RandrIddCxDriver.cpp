#include "virtualdisplay/RandrIddCxDriver.h"

#include "IddCxRecords.h"
#include "RandrScreen.h"
#include "virtualdisplay/Handles.h"
#include "virtualdisplay/SimulatedIddCxDriver.h"

#include <cstring>

namespace platform::virtualdisplay {

using namespace iddcx;

RandrIddCxDriver::RandrIddCxDriver(Log log) : m_log(std::move(log)) {}

// Monitors still plugged stay: the X work belongs to uninstall, not to the end of the process (the
// restore mark undoes them at the next start).
RandrIddCxDriver::~RandrIddCxDriver() = default;

void RandrIddCxDriver::install()
{
    installDriver(SimulatedIddCxDriver::kPath, shared_from_this());
    setInterfaceDevice(SimulatedIddCxDriver::kInterfaceClass, {SimulatedIddCxDriver::kInterfacePath, true});
}

void RandrIddCxDriver::uninstall()
{
    uninstallDriver(SimulatedIddCxDriver::kPath);
    removeInterfaceDevice(SimulatedIddCxDriver::kInterfaceClass, SimulatedIddCxDriver::kInterfacePath);
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& m : m_monitors)
        takeAway(m.second);
    m_monitors.clear();
}

std::vector<uint32_t> RandrIddCxDriver::pluggedIndexes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<uint32_t> out;
    for (const auto& m : m_monitors)
        out.push_back(m.first);
    return out;
}

uint32_t RandrIddCxDriver::ioControl(uint32_t code, const void* in, uint32_t inSize, void* out, uint32_t outSize,
                                     uint32_t& returned)
{
    if (code == ioctlCode(kPlug))
        return plug(in, inSize, out, outSize, returned);
    if (code == ioctlCode(kUnplug))
        return in && inSize >= 4 ? unplug(word(in, 0)) : ErrorInvalidParameter;
    if (code == ioctlCode(kRegisterProcess) || code == ioctlCode(kPersistOnClose))
        return in && inSize >= 4 ? ErrorSuccess : ErrorInvalidParameter;
    if (code == ioctlCode(kSwapChainEvents)) {
        if (!in || inSize < 4)
            return ErrorInvalidParameter;
        if (outSize < 16)
            return ErrorInsufficientBuffer;
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_monitors.count(word(in, 0)))
            return ErrorNotFound;
        std::memset(out, 0, 16); // no event: a swap chain is never assigned
        returned = 16;
        return ErrorSuccess;
    }
    return ErrorInvalidFunction;
}

uint32_t RandrIddCxDriver::plug(const void* in, uint32_t inSize, void* out, uint32_t outSize, uint32_t& returned)
{
    if (!validPlug(in, inSize, outSize))
        return ErrorInvalidParameter;
    const uint32_t index = word(in, 1);
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_monitors.find(index);
    const bool existed = it != m_monitors.end();
    if (!existed) {
        Monitor m;
        m.name = "VIRTUAL-" + std::to_string(index);
        randr::Area placed;
        std::string error;
        if (!randr::extendRight(m.name, plugModes(in), placed, error)) {
            m_log("Virtual display: " + m.name + " not added: " + error);
            return ErrorGenFailure;
        }
        m.x = placed.x, m.y = placed.y, m.width = placed.width, m.height = placed.height;
        m.swapChainChanged = std::make_shared<waitable::Event>(true);
        m_log("Virtual display: " + m.name + " added at " + std::to_string(m.x) + "," + std::to_string(m.y) + " ("
              + std::to_string(m.width) + "x" + std::to_string(m.height) + "), the screen grown to hold it");
        it = m_monitors.emplace(index, std::move(m)).first;
    }
    // Each reply hands the process a handle of its own to the event, which the process closes.
    fillPlugReply(out, index, addHandle(it->second.swapChainChanged));
    returned = 24;
    return existed ? ErrorAlreadyExists : ErrorSuccess;
}

uint32_t RandrIddCxDriver::unplug(uint32_t index)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_monitors.find(index);
    if (it == m_monitors.end())
        return ErrorNotFound;
    takeAway(it->second);
    m_monitors.erase(it);
    return ErrorSuccess;
}

void RandrIddCxDriver::takeAway(const Monitor& m)
{
    const bool done = randr::retract(m.name, {m.x, m.y, m.width, m.height});
    m_log("Virtual display: " + m.name
          + (done ? " removed, its windows brought back and the screen sized back" : " could not be removed: no X display"));
}

} // namespace platform::virtualdisplay
