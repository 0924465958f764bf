/*
 * Answers from a state that a test scripts and shares, so a duplication can run without a display.
 * duplicate() notes the state's version, and acquireNextFrame() waits until the version differs
 * from the noted one, then cuts the output's rectangle out of the scripted desktop. The state is
 * touched only under its mutex; the cut picture belongs to this object.
 */
#include "duplication/FakeDuplication.h"

#include <chrono>

namespace platform::duplication {

FakeDuplication::FakeDuplication(std::shared_ptr<FakeDuplicationState> state)
    : m_state(std::move(state))
{
}

std::vector<Output> FakeDuplication::outputs()
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->outputs;
}

bool FakeDuplication::duplicate(const std::string& deviceName, Output& output)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    if (m_state->failDuplicate || m_state->accessLost)
        return false;
    for (const Output& o : m_state->outputs) {
        if (!deviceName.empty() && o.deviceName != deviceName)
            continue;
        m_output = output = o;
        m_duplicating = true;
        // Only later changes count: with version 3 here, the first frame comes once changed() has
        // made it 4.
        m_seen = m_state->version;
        ++m_state->duplications;
        return true;
    }
    return false;
}

Acquire FakeDuplication::acquireNextFrame(int timeoutMs, FrameInfo& info)
{
    std::unique_lock<std::mutex> lock(m_state->mutex);
    ++m_state->acquires;
    if (!m_duplicating)
        return Acquire::Error;
    // The wait gives up the mutex, so changed() can get in. Several changes before a wake-up make
    // one frame.
    const bool woken = m_state->wake.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] {
        return m_state->accessLost || m_state->version != m_seen;
    });
    if (m_state->accessLost)
        return Acquire::AccessLost;
    if (!woken)
        return Acquire::Timeout;
    m_seen = m_state->version;
    m_picture = m_state->desktop
                    .copy(m_output.left, m_output.top, m_output.right - m_output.left, m_output.bottom - m_output.top)
                    .convertToFormat(QImage::Format_RGB32);
    info.pointerUpdated = true;
    info.pointerVisible = m_state->pointerVisible;
    return Acquire::Frame;
}

} // namespace platform::duplication
