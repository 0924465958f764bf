#include "eds/v3idu/ALListFrameBufferThreads.h"

#include "eds/v3idu/ALDeviceControl.h"
#include "eds/v3idu/ALThreadFrameBufferHook.h"
#include "eds/v3idu/ALThreadFrameBufferIddCxApi.h"
#include "eds/v3idu/V3DKCommon.h"

#include <algorithm>

ALListFrameBufferThreads::ALListFrameBufferThreads(std::shared_ptr<platform::waitable::Clock> clock)
    : m_clock(std::move(clock))
{
}

ALListFrameBufferThreads::~ALListFrameBufferThreads() = default;

ALThreadFrameBufferBase* ALListFrameBufferThreads::GetNextAvailable(ALDeviceControlHook& hook,
                                                                     ALDeviceControlIddCx& iddcx, int32_t apiType)
{
    std::unique_ptr<ALThreadFrameBufferBase> thread;
    if (apiType == V3DK_API_TYPE_HOOK_DRIVER)
        thread = std::make_unique<ALThreadFrameBufferHook>(hook, m_clock);
    else if (apiType == V3DK_API_TYPE_IDDCX_DRIVER)
        thread = std::make_unique<ALThreadFrameBufferIddCxApi>(iddcx, m_clock);
    if (!thread) {
        ALDebugPrint(AL_ERROR, "ALListFrameBufferThreads::GetNextAvailable failed! Invalid API Type:%d\n", apiType);
        return nullptr;
    }
    m_threads.push_back(std::move(thread));
    return m_threads.back().get();
}

bool ALListFrameBufferThreads::IsMonitorIndexFree(int32_t monitorIndex) const
{
    for (const auto& t : m_threads)
        if (t->IsRunning() && t->MonitorIndexGet() == monitorIndex)
            return false;
    return true;
}

void ALListFrameBufferThreads::Stop(ALThreadFrameBufferBase& thread, bool unplug)
{
    thread.RequestExit(unplug);
    thread.WaitForEnd();
    if (!unplug)
        MissingAdd(thread.AdapterIndexGet(), thread.MonitorIndexGet());
}

void ALListFrameBufferThreads::TerminateByDeviceHandle(Iv3DDKApiDisplayMonitorInstance* instance, bool unplug)
{
    bool found = false;
    for (auto it = m_threads.begin(); it != m_threads.end();) {
        if ((*it)->MonitorInstanceGet() == instance) {
            found = true;
            Stop(**it, unplug);
            it = m_threads.erase(it);
        } else {
            ++it;
        }
    }
    if (!found)
        ALDebugPrint(AL_ERROR, "ALListFrameBufferThreads::TerminateByDeviceHandle failed! Thread not found...\n");
}

void ALListFrameBufferThreads::TerminateAll(bool unplug)
{
    for (auto& t : m_threads)
        Stop(*t, unplug);
    m_threads.clear();
}

bool ALListFrameBufferThreads::MonitorUnplugMissingUponPowerResume(ALDeviceControlHook& hook,
                                                                   ALDeviceControlIddCx& iddcx, int32_t apiType)
{
    while (!m_missing.empty()) {
        const auto entry = m_missing.front();
        bool ok = false;
        if (apiType == V3DK_API_TYPE_HOOK_DRIVER)
            ok = hook.IoctlMonitorUnplug(entry.first, entry.second);
        else if (apiType == V3DK_API_TYPE_IDDCX_DRIVER)
            ok = iddcx.IoctlMonitorUnplug(entry.second);
        if (!ok) {
            ALDebugPrint(AL_ERROR, "ALListFrameBufferThreads::MonitorUnplugMissingUponPowerResume failed!\n");
            return false;
        }
        m_missing.erase(m_missing.begin());
    }
    return true;
}

bool ALListFrameBufferThreads::MonitorConnectionPersistSet(ALDeviceControlHook& hook, ALDeviceControlIddCx& iddcx,
                                                           int32_t apiType, bool persist)
{
    bool ok = false;
    if (apiType == V3DK_API_TYPE_HOOK_DRIVER)
        ok = hook.IoctlMonitorPersistOnClose(persist);
    else if (apiType == V3DK_API_TYPE_IDDCX_DRIVER)
        ok = iddcx.IoctlMonitorPersistOnClose(persist);
    if (!ok)
        ALDebugPrint(AL_ERROR, "ALListFrameBufferThreads::MonitorConnectionPersistSet IoctlMonitorPersistOnClose failed!\n");
    return ok;
}

Iv3DDKApiDisplayMonitorInstance* ALListFrameBufferThreads::HardwareClientCustomInstanceEnumerate(
    uint32_t position, int32_t& monitorIndex, int32_t& assignmentId, std::pair<int32_t, int32_t>* value)
{
    if (position >= m_threads.size() || !m_threads[position]->IsRunning())
        return nullptr;
    ALThreadFrameBufferBase& t = *m_threads[position];
    monitorIndex = t.MonitorIndexGet();
    assignmentId = t.AssignmentIdGet();
    if (value)
        *value = t.AssignmentValueGet();
    return t.MonitorInstanceGet();
}

void ALListFrameBufferThreads::MissingAdd(int32_t adapterIndex, int32_t monitorIndex)
{
    if (adapterIndex != -1)
        m_missing.emplace_back(adapterIndex, monitorIndex);
}

void ALListFrameBufferThreads::MissingRemove(int32_t monitorIndex)
{
    auto it = std::find_if(m_missing.begin(), m_missing.end(),
                           [&](const std::pair<int32_t, int32_t>& p) { return p.second == monitorIndex; });
    if (it != m_missing.end())
        m_missing.erase(it);
}
