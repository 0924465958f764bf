#include "input/FakeInput.h"

#include <cstdio>

namespace platform::input {

FakeInput::FakeInput(std::shared_ptr<FakeInputState> state)
    : m_state(std::move(state))
{
}

bool FakeInput::sendMouse(const MouseInput& input)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    if (input.move)
        m_state->events.push_back("move " + std::to_string(input.x) + " " + std::to_string(input.y));
    const struct {
        bool on;
        const char* text;
    } steps[] = {{input.leftDown, "left down"},   {input.leftUp, "left up"},       {input.rightDown, "right down"},
                 {input.rightUp, "right up"},     {input.middleDown, "middle down"}, {input.middleUp, "middle up"}};
    for (const auto& step : steps)
        if (step.on)
            m_state->events.push_back(step.text);
    return true;
}

bool FakeInput::sendKey(uint16_t virtualKey, bool extended, bool pressed)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    if (m_state->refuseKeys)
        return false;
    char text[40];
    std::snprintf(text, sizeof text, "key 0x%02X%s %s", virtualKey, extended ? " ext" : "", pressed ? "down" : "up");
    m_state->events.push_back(text);
    if (virtualKey == 0x14 && pressed) // pressing Caps Lock toggles it
        m_state->capsLock = !m_state->capsLock;
    return true;
}

bool FakeInput::isCapsLockOn()
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->capsLock;
}

} // namespace platform::input
