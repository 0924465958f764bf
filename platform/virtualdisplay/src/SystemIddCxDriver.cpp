#include "virtualdisplay/SystemIddCxDriver.h"

#include "IddCxRecords.h"
#include "virtualdisplay/Handles.h"
#include "virtualdisplay/SimulatedIddCxDriver.h"

#include <cstring>

namespace platform::virtualdisplay {

using namespace iddcx;

void SystemIddCxDriver::install()
{
    installDriver(SimulatedIddCxDriver::kPath, shared_from_this());
    setInterfaceDevice(SimulatedIddCxDriver::kInterfaceClass, {SimulatedIddCxDriver::kInterfacePath, true});
}

void SystemIddCxDriver::uninstall()
{
    uninstallDriver(SimulatedIddCxDriver::kPath);
    removeInterfaceDevice(SimulatedIddCxDriver::kInterfaceClass, SimulatedIddCxDriver::kInterfacePath);
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& m : m_plugged)
        removeMonitor(m.first);
    m_plugged.clear();
}

std::vector<uint32_t> SystemIddCxDriver::pluggedIndexes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<uint32_t> out;
    for (const auto& m : m_plugged)
        out.push_back(m.first);
    return out;
}

uint32_t SystemIddCxDriver::ioControl(uint32_t code, const void* in, uint32_t inSize, void* out, uint32_t outSize,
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
        if (!m_plugged.count(word(in, 0)))
            return ErrorNotFound;
        std::memset(out, 0, 16); // no event: a swap chain is never assigned
        returned = 16;
        return ErrorSuccess;
    }
    return ErrorInvalidFunction;
}

uint32_t SystemIddCxDriver::plug(const void* in, uint32_t inSize, void* out, uint32_t outSize, uint32_t& returned)
{
    if (!validPlug(in, inSize, outSize))
        return ErrorInvalidParameter;
    const uint32_t index = word(in, 1);
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_plugged.find(index);
    const bool existed = it != m_plugged.end();
    if (!existed) {
        if (!addMonitor(index, plugModes(in)))
            return ErrorGenFailure;
        it = m_plugged.emplace(index, std::make_shared<waitable::Event>(true)).first;
    }
    // Each reply hands the process a handle of its own to the event, which the process closes.
    fillPlugReply(out, index, addHandle(it->second));
    returned = 24;
    return existed ? ErrorAlreadyExists : ErrorSuccess;
}

uint32_t SystemIddCxDriver::unplug(uint32_t index)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_plugged.find(index);
    if (it == m_plugged.end())
        return ErrorNotFound;
    removeMonitor(index);
    m_plugged.erase(it);
    return ErrorSuccess;
}

} // namespace platform::virtualdisplay
