#include "virtualdisplay/SimulatedIddCxDriver.h"

#include "IddCxRecords.h"
#include "RandrMonitors.h"
#include "virtualdisplay/Handles.h"

#include <algorithm>
#include <cstring>

namespace platform::virtualdisplay {

using namespace iddcx;

namespace {

std::string monitorName(uint32_t index)
{
    return "VIRTUAL-" + std::to_string(index);
}

} // namespace

SimulatedIddCxDriver::SimulatedIddCxDriver(Options options) : m_options(options) {}

SimulatedIddCxDriver::~SimulatedIddCxDriver()
{
    for (auto& m : m_monitors) {
        if (m.second.randr)
            randr::remove(monitorName(m.first));
    }
}

void SimulatedIddCxDriver::install()
{
    installDriver(kPath, shared_from_this());
    setInterfaceDevice(kInterfaceClass, {kInterfacePath, true});
    addAdapter(m_options.adapter);
}

void SimulatedIddCxDriver::uninstall()
{
    uninstallDriver(kPath);
    removeInterfaceDevice(kInterfaceClass, kInterfacePath);
    removeAdapter(m_options.adapter);
}

void SimulatedIddCxDriver::opened(uint64_t handle)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_openHandles.push_back(handle);
}

void SimulatedIddCxDriver::closed(uint64_t handle)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_openHandles.erase(std::remove(m_openHandles.begin(), m_openHandles.end(), handle), m_openHandles.end());
}

void SimulatedIddCxDriver::requestRemoval()
{
    std::vector<uint64_t> handles;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        handles = m_openHandles;
    }
    for (uint64_t h : handles)
        notifyHandle(h, DeviceQueryRemove);
}

std::vector<SimulatedIddCxDriver::Request> SimulatedIddCxDriver::requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

std::vector<uint32_t> SimulatedIddCxDriver::pluggedIndexes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<uint32_t> out;
    for (const auto& m : m_monitors)
        out.push_back(m.first);
    return out;
}

std::vector<uint8_t> SimulatedIddCxDriver::plugRecord(uint32_t monitorIndex) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_monitors.find(monitorIndex);
    return it == m_monitors.end() ? std::vector<uint8_t>() : it->second.record;
}

uint32_t SimulatedIddCxDriver::registeredProcess() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_process;
}

void SimulatedIddCxDriver::failRequest(uint32_t code, uint32_t error)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (error)
        m_failures[code] = error;
    else
        m_failures.erase(code);
}

bool SimulatedIddCxDriver::queueSwapChainEvents(uint32_t monitorIndex, const std::vector<uint32_t>& types)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_monitors.find(monitorIndex);
    if (it == m_monitors.end())
        return false;
    for (uint32_t t : types)
        it->second.swapChainEvents.push_back(t);
    it->second.swapChainChanged->set();
    return true;
}

bool SimulatedIddCxDriver::publishFrame(uint32_t monitorIndex, int width, int height, const uint8_t* bgra, int pitch,
                                        const int32_t rect[4])
{
    auto texture = SharedTexture::create(width, height, bgra, pitch);
    if (!texture)
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_monitors.find(monitorIndex);
    if (it == m_monitors.end() || !it->second.frameAvailable)
        return false;
    it->second.frames.push_back({addHandle(std::move(texture)), {rect[0], rect[1], rect[2], rect[3]}});
    it->second.frameAvailable->set();
    return true;
}

uint32_t SimulatedIddCxDriver::ioControl(uint32_t code, const void* in, uint32_t inSize, void* out, uint32_t outSize,
                                         uint32_t& returned)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back(RecordedRequest::of(code, in, inSize, nullptr, 0));
        auto f = m_failures.find(code);
        if (f != m_failures.end())
            return f->second;
    }
    if (code == ioctlCode(kPlug))
        return plug(in, inSize, out, outSize, returned);
    if (code == ioctlCode(kUnplug))
        return inSize >= 4 ? unplug(word(in, 0)) : ErrorInvalidParameter;

    std::lock_guard<std::mutex> lock(m_mutex);
    if (code == ioctlCode(kRegisterProcess)) {
        if (inSize < 4)
            return ErrorInvalidParameter;
        m_process = word(in, 0);
        return ErrorSuccess;
    }
    if (code == ioctlCode(kPersistOnClose))
        return inSize >= 4 ? ErrorSuccess : ErrorInvalidParameter;
    if (inSize < 4)
        return ErrorInvalidParameter;
    auto it = m_monitors.find(word(in, 0));
    if (it == m_monitors.end())
        return ErrorNotFound;
    Monitor& m = it->second;
    if (code == ioctlCode(kSwapChainEvents)) { // swap-chain events, one per request
        if (outSize < 16)
            return ErrorInsufficientBuffer;
        std::memset(out, 0, 16);
        if (!m.swapChainEvents.empty()) {
            putWord(out, 0, m.swapChainEvents.front());
            putWord(out, 1, 1);
            putWord(out, 2, m_options.adapter.low);
            putWord(out, 3, uint32_t(m_options.adapter.high));
            m.swapChainEvents.pop_front();
        }
        returned = 16;
        return ErrorSuccess;
    }
    if (code == ioctlCode(kFrameBufferEventsSubscribe)) { // frame-buffer events subscription
        if (outSize < 24)
            return ErrorInsufficientBuffer;
        if (!m.frameAvailable)
            m.frameAvailable = std::make_shared<waitable::Event>(false);
        std::memset(out, 0, 24);
        putWord(out, 0, uint32_t(m.width));
        putWord(out, 1, uint32_t(m.height));
        putWord(out, 2, 32);
        putWord(out, 3, 0);
        // Each subscription hands the process a handle of its own, which it closes.
        putWord(out, 4, uint32_t(addHandle(m.frameAvailable)));
        returned = 24;
        return ErrorSuccess;
    }
    if (code == ioctlCode(kAcquireFrame)) { // acquire the next frame
        if (outSize < 24)
            return ErrorInsufficientBuffer;
        if (m.frames.empty())
            return ErrorSuccess; // nothing new: no reply
        std::memset(out, 0, 24);
        putWord(out, 0, uint32_t(m.frames.front().first));
        for (int i = 0; i < 4; ++i)
            putWord(out, 2 + i, uint32_t(m.frames.front().second[i]));
        m.frames.pop_front();
        if (!m.frames.empty())
            m.frameAvailable->set();
        returned = 24;
        return ErrorSuccess;
    }
    return ErrorInvalidFunction;
}

uint32_t SimulatedIddCxDriver::plug(const void* in, uint32_t inSize, void* out, uint32_t outSize, uint32_t& returned)
{
    if (!validPlug(in, inSize, outSize))
        return ErrorInvalidParameter;
    const uint32_t index = word(in, 1);
    std::lock_guard<std::mutex> lock(m_mutex);
    auto existing = m_monitors.find(index);
    const bool existed = existing != m_monitors.end();
    if (!existed) {
        Monitor m;
        m.record.assign(static_cast<const uint8_t*>(in), static_cast<const uint8_t*>(in) + inSize);
        m.width = int(word(in, 5));
        m.height = int(word(in, 6));
        m.swapChainChanged = std::make_shared<waitable::Event>(true);
        if (m_options.randr)
            m.randr = randr::addRightOfOthers(monitorName(index), plugModes(in));
        existing = m_monitors.emplace(index, std::move(m)).first;
    } else if (!m_options.fillReplyOnExists) {
        return ErrorAlreadyExists;
    }
    // Each reply hands the process a handle of its own to the event, which the process closes.
    fillPlugReply(out, index, addHandle(existing->second.swapChainChanged));
    returned = 24;
    return existed ? ErrorAlreadyExists : ErrorSuccess;
}

uint32_t SimulatedIddCxDriver::unplug(uint32_t index)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_monitors.find(index);
    if (it == m_monitors.end())
        return ErrorNotFound;
    for (auto& f : it->second.frames)
        closeHandle(f.first);
    if (it->second.randr)
        randr::remove(monitorName(index));
    m_monitors.erase(it);
    return ErrorSuccess;
}

} // namespace platform::virtualdisplay
