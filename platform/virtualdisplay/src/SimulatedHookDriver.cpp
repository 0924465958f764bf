#include "virtualdisplay/SimulatedHookDriver.h"

#include "virtualdisplay/Handles.h"

#include <cstring>

namespace platform::virtualdisplay {
namespace {

uint32_t hookWord(const void* p, size_t byte)
{
    uint32_t w = 0;
    std::memcpy(&w, static_cast<const uint8_t*>(p) + byte, 4);
    return w;
}

uint64_t hookQuad(const void* p, size_t byte)
{
    uint64_t q = 0;
    std::memcpy(&q, static_cast<const uint8_t*>(p) + byte, 8);
    return q;
}

void hookPut(void* p, size_t byte, uint32_t w)
{
    std::memcpy(static_cast<uint8_t*>(p) + byte, &w, 4);
}

void hookPut64(void* p, size_t byte, uint64_t q)
{
    std::memcpy(static_cast<uint8_t*>(p) + byte, &q, 8);
}

constexpr uint32_t kHookEventCapacity = 16;

} // namespace

SimulatedHookDriver::SimulatedHookDriver(std::vector<bool> adapters) : m_adapters(std::move(adapters)) {}

SimulatedHookDriver::~SimulatedHookDriver() = default;

void SimulatedHookDriver::install()
{
    installDriver(kPath, shared_from_this());
}

void SimulatedHookDriver::uninstall()
{
    uninstallDriver(kPath);
}

SimulatedHookDriver::Monitor& SimulatedHookDriver::monitor(int32_t index)
{
    Monitor& m = m_monitors[index];
    if (m.eventRing.empty()) {
        m.eventRing.assign(20 + 12 * kHookEventCapacity, 0);
        hookPut(m.eventRing.data(), 8, kHookEventCapacity);
        hookPut(m.eventRing.data(), 12, 12);
        m.dirtyRing.assign(20 + 36 * kDirtyCapacity, 0);
        hookPut(m.dirtyRing.data(), 8, kDirtyCapacity);
    }
    return m;
}

std::vector<SimulatedHookDriver::Request> SimulatedHookDriver::requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

std::vector<std::pair<int32_t, int32_t>> SimulatedHookDriver::plugged() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::pair<int32_t, int32_t>> out;
    for (const auto& m : m_monitors)
        if (m.second.plugged)
            out.emplace_back(m.second.adapter, m.first);
    return out;
}

void SimulatedHookDriver::preplug(int32_t adapterIndex, int32_t monitorIndex, int width, int height)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Monitor& m = monitor(monitorIndex);
    m.adapter = adapterIndex;
    m.width = width;
    m.height = height;
    m.plugged = true;
    m.frameBuffer.assign(size_t(width) * height * 4, 0);
}

bool SimulatedHookDriver::mapped(int32_t monitorIndex) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_monitors.find(monitorIndex);
    return it != m_monitors.end() && it->second.mapped;
}

bool SimulatedHookDriver::pushMonitorEvent(int32_t monitorIndex, int32_t type, int32_t value1, int32_t value2)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_monitors.find(monitorIndex);
    if (it == m_monitors.end() || !it->second.monitorEvent)
        return false;
    uint8_t* ring = it->second.eventRing.data();
    const uint32_t producer = hookWord(ring, 0);
    uint8_t* e = ring + 20 + 12 * (producer % kHookEventCapacity);
    hookPut(e, 0, uint32_t(type));
    hookPut(e, 4, uint32_t(value1));
    hookPut(e, 8, uint32_t(value2));
    hookPut(ring, 0, (producer + 1) % kHookEventCapacity);
    it->second.monitorEvent->set();
    return true;
}

bool SimulatedHookDriver::drawFrame(int32_t monitorIndex, const std::vector<uint8_t>& bgra,
                                    const std::vector<std::array<int32_t, 4>>& rects)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_monitors.find(monitorIndex);
    if (it == m_monitors.end() || !it->second.mapped || bgra.size() != it->second.frameBuffer.size())
        return false;
    Monitor& m = it->second;
    std::memcpy(m.frameBuffer.data(), bgra.data(), bgra.size());
    uint8_t* ring = m.dirtyRing.data();
    for (const auto& r : rects) {
        const uint32_t producer = hookWord(ring, 0);
        const uint32_t next = (producer + 1) % kDirtyCapacity;
        if (next == hookWord(ring, 4)) { // full
            hookPut(ring, 16, 1);
            continue;
        }
        uint8_t* e = ring + 20 + 36 * producer;
        std::memset(e, 0, 36);
        for (int i = 0; i < 4; ++i)
            hookPut(e, 20 + 4 * size_t(i), uint32_t(r[size_t(i)]));
        hookPut(ring, 0, next);
    }
    if (m.frameBufferEvent)
        m.frameBufferEvent->set();
    return true;
}

uint32_t SimulatedHookDriver::ioControl(uint32_t code, const void* in, uint32_t inSize, void* out, uint32_t outSize,
                                        uint32_t& returned)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.push_back(RecordedRequest::of(code, in, inSize, out, outSize));

    if (code == ioctlCode(0x80)) { // adapter is active
        if (inSize < 4 || outSize < 4)
            return ErrorInvalidParameter;
        const uint32_t index = hookWord(in, 0);
        if (index >= m_adapters.size())
            return ErrorGenFailure;
        hookPut(out, 0, m_adapters[index] ? 1 : 0);
        returned = 4;
        return ErrorSuccess;
    }
    if (code == ioctlCode(0x20)) { // plug: the record is the reply buffer
        if (!out || outSize < 20 || outSize != 20 + 16 * hookWord(out, 16))
            return ErrorInvalidParameter;
        Monitor& m = monitor(int32_t(hookWord(out, 4)));
        if (m.plugged)
            return ErrorAlreadyExists;
        m.adapter = int32_t(hookWord(out, 0));
        m.width = int(hookWord(out, 20));
        m.height = int(hookWord(out, 24));
        m.frameBuffer.assign(size_t(m.width) * m.height * 4, 0);
        m.plugged = true;
        return ErrorSuccess;
    }
    if (code == ioctlCode(0x21)) { // unplug: adapter, monitor in the reply buffer
        if (!out || outSize < 12)
            return ErrorInvalidParameter;
        auto it = m_monitors.find(int32_t(hookWord(out, 4)));
        if (it == m_monitors.end() || !it->second.plugged)
            return ErrorNotFound;
        it->second.plugged = false;
        return ErrorSuccess;
    }
    if (code == ioctlCode(0x22))
        return out && outSize >= 8 ? ErrorSuccess : ErrorInvalidParameter;
    if (code == ioctlCode(0x50) || code == ioctlCode(0x51)) { // events (un)subscribe
        if (inSize < 40)
            return ErrorInvalidParameter;
        Monitor& m = monitor(int32_t(hookWord(in, 4)));
        if (code == ioctlCode(0x51)) {
            m.monitorEvent.reset();
            return ErrorSuccess;
        }
        if (outSize < 16)
            return ErrorInsufficientBuffer;
        m.monitorEvent = eventHandle(hookQuad(in, 16));
        std::memset(out, 0, 16);
        hookPut64(out, 8, uint64_t(uintptr_t(m.eventRing.data())));
        returned = 16;
        return ErrorSuccess;
    }
    if (code == ioctlCode(0x52) || code == ioctlCode(0x53)) { // frame buffer map / unmap
        if (inSize < 24 || outSize < 56)
            return ErrorInvalidParameter;
        auto it = m_monitors.find(int32_t(hookWord(in, 4)));
        if (it == m_monitors.end() || !it->second.plugged)
            return ErrorNotFound;
        Monitor& m = it->second;
        if (code == ioctlCode(0x53)) {
            m.mapped = false;
            m.frameBufferEvent.reset();
            return ErrorSuccess;
        }
        m.frameBufferEvent = eventHandle(hookQuad(in, 16));
        m.mapped = true;
        std::memset(out, 0, 56);
        hookPut(out, 0, uint32_t(m.width));
        hookPut(out, 4, uint32_t(m.height));
        hookPut(out, 8, 32);
        hookPut(out, 16, uint32_t(m.width * 4));
        hookPut64(out, 24, uint64_t(uintptr_t(m.frameBuffer.data())));
        hookPut64(out, 32, uint64_t(uintptr_t(m.dirtyRing.data())));
        hookPut(out, 52, 1);
        returned = 56;
        return ErrorSuccess;
    }
    if (code == ioctlCode(0x813))
        return ErrorSuccess;
    return ErrorInvalidFunction; // zero-copy access is not offered
}

} // namespace platform::virtualdisplay
