/*
 * Sorts touches into clicks, double clicks and drags, with the number of events in m_history as
 * the state: 0 no tap under way, 1 first finger down, 2 first tap done, 3 second finger down. A
 * touch that continues the tap is sent at the first down's place or swallowed; one that breaks it
 * clears the history and goes through convert() at its own position.
 */
#include "upserver/touch/TouchEventDoubleClickProcessor.h"

namespace lptouch {
namespace {
bool near(const TouchEvent& a, const TouchEvent& b, uint16_t d)
{
    return distance(a.x, b.x) <= d && distance(a.y, b.y) <= d;
}
} // namespace

TouchEventDoubleClickProcessor::TouchEventDoubleClickProcessor()
{
    m_history.reserve(3);
}

void TouchEventDoubleClickProcessor::send(uint16_t x, uint16_t y, bool left, bool doubleClick)
{
    MouseEvent mouse{x, y, left, false, doubleClick};
    forward(mouse);
}

void TouchEventDoubleClickProcessor::convert(const TouchEvent& e)
{
    send(e.x, e.y, e.type == TouchEvent::Down || e.type == TouchEvent::Move, false);
}

void TouchEventDoubleClickProcessor::process(TouchEvent& e)
{
    auto& h = m_history;
    // The subtraction is unsigned: a time smaller than that of a, as after midnight, wraps to a
    // huge difference and counts as too late. Exactly 400 ms is too late as well.
    const auto inTime = [&e](const TouchEvent& a) { return e.time - a.time < kDoubleClickTime; };
    switch (h.size()) {
    case 0:
        if (e.type == TouchEvent::Down)
            h.push_back(e);
        convert(e);
        return;
    case 1:
        if (e.id == h[0].id && inTime(h[0]) && near(e, h[0], kFirstTapDistance)) {
            if (e.type == TouchEvent::Up) {
                h.push_back(e);
                send(h[0].x, h[0].y, false, false);
            }
            return; // small moves during the tap are swallowed
        }
        // Too slow or too far for a tap: the rest of the gesture goes out unfiltered as a drag,
        // since only a down fills the empty history again.
        h.clear();
        convert(e);
        return;
    case 2:
        if (e.type == TouchEvent::Down && inTime(h[1]) && near(e, h[0], kSecondTapDistance)) {
            h.push_back(e);
            send(h[0].x, h[0].y, true, true);
            return;
        }
        h.clear();
        // This touch takes the place of the first down, so the next tap is measured against it and
        // not against the older one.
        h.push_back(e);
        convert(e);
        return;
    case 3:
        if (e.id == h[2].id && inTime(h[2]) && near(e, h[0], kSecondTapDistance)) {
            const bool up = e.type == TouchEvent::Up;
            send(h[0].x, h[0].y, e.type == TouchEvent::Down, up);
            if (up)
                h.clear();
            return;
        }
        h.clear();
        convert(e);
        return;
    default:
        h.clear();
        convert(e);
        return;
    }
}

} // namespace lptouch
