/*
 * Turns input calls into lines of text in a state shared with the test; nothing reaches a real
 * desktop. Calls that touch that state hold its mutex, so a test can drain the events with take()
 * while another thread sends. Accepted key calls also change the held keys and Caps Lock, which
 * isKeyDown and isCapsLockOn read back. keyScan works from fixed tables and needs no lock.
 */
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
    // The pixel position wins when both move flags are set, so one call records at most one
    // position.
    if (input.moveToPixel)
        m_state->events.push_back("pixel " + std::to_string(input.px) + " " + std::to_string(input.py));
    else if (input.move)
        m_state->events.push_back("move " + std::to_string(input.x) + " " + std::to_string(input.y));
    // Table order is event order: a click sent as leftDown and leftUp together gives "left down",
    // then "left up".
    const struct {
        bool on;
        const char* text;
    } steps[] = {{input.leftDown, "left down"},   {input.leftUp, "left up"},       {input.rightDown, "right down"},
                 {input.rightUp, "right up"},     {input.middleDown, "middle down"}, {input.middleUp, "middle up"}};
    for (const auto& step : steps)
        if (step.on)
            m_state->events.push_back(step.text);
    if (input.wheel != 0)
        m_state->events.push_back("wheel " + std::to_string(input.wheel));
    return true;
}

bool FakeInput::sendKey(uint16_t virtualKey, bool extended, bool pressed)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    // A refused key leaves no trace: no event, no Caps Lock toggle, no change to keysDown.
    if (m_state->refuseKeys)
        return false;
    char text[40];
    std::snprintf(text, sizeof text, "key 0x%02X%s %s", virtualKey, extended ? " ext" : "", pressed ? "down" : "up");
    m_state->events.push_back(text);
    if (virtualKey == 0x14 && pressed) // pressing Caps Lock toggles it
        m_state->capsLock = !m_state->capsLock;
    // `extended` is not part of the entry, and repeated presses make just one: a single release of
    // 0x11 clears it whichever Control went down.
    if (pressed)
        m_state->keysDown.insert(virtualKey);
    else
        m_state->keysDown.erase(virtualKey);
    return true;
}

int FakeInput::usKeyScan(char16_t c)
{
    constexpr int shift = 0x100;
    if (c >= u'a' && c <= u'z')
        return 'A' + (c - u'a');
    if (c >= u'A' && c <= u'Z')
        return shift | c;
    if (c >= u'0' && c <= u'9')
        return c;
    // The index is the digit on the same key: '%' is at index 5 and gives 0x100 | 0x35 = 0x135.
    static const char16_t shiftedDigits[] = u")!@#$%^&*(";
    for (int i = 0; i < 10; ++i)
        if (c == shiftedDigits[i])
            return shift | ('0' + i);
    const struct {
        char16_t plain, shifted;
        int vk;
    } oem[] = {{u';', u':', 0xBA}, {u'=', u'+', 0xBB}, {u',', u'<', 0xBC}, {u'-', u'_', 0xBD},
               {u'.', u'>', 0xBE}, {u'/', u'?', 0xBF}, {u'`', u'~', 0xC0}, {u'[', u'{', 0xDB},
               {u'\\', u'|', 0xDC}, {u']', u'}', 0xDD}, {u'\'', u'"', 0xDE}};
    for (const auto& key : oem) {
        if (c == key.plain)
            return key.vk;
        if (c == key.shifted)
            return shift | key.vk;
    }
    if (c == u' ')
        return 0x20;
    return 0xFFFF;
}

int FakeInput::keyScan(char16_t c)
{
    return usKeyScan(c);
}

bool FakeInput::sendUnicode(char16_t c, bool pressed)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    if (m_state->refuseKeys)
        return false;
    char text[40];
    std::snprintf(text, sizeof text, "unicode 0x%04X %s", static_cast<unsigned>(c), pressed ? "down" : "up");
    m_state->events.push_back(text);
    return true;
}

bool FakeInput::isKeyDown(uint16_t virtualKey)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->keysDown.count(virtualKey) > 0;
}

bool FakeInput::isCapsLockOn()
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->capsLock;
}

} // namespace platform::input
