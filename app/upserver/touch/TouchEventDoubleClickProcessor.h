#pragma once

#include "upserver/touch/TouchEvents.h"

#include <vector>

namespace lptouch {

// Turns touches into left-button mouse events. Small movements during a tap are ignored (327 units),
// and a second tap within 400 ms and 655 units of the first is sent at the first tap's place as a
// double click. The history holds the first down, the first up and the second down.
class TouchEventDoubleClickProcessor : public ProcessorElement<TouchEvent&, MouseEvent&> {
public:
    static constexpr uint32_t kDoubleClickTime = 400;
    static constexpr uint16_t kFirstTapDistance = 327;
    static constexpr uint16_t kSecondTapDistance = 655;

    TouchEventDoubleClickProcessor();
    void process(TouchEvent& event) override;

private:
    void send(uint16_t x, uint16_t y, bool left, bool doubleClick);
    void convert(const TouchEvent& event);

    std::vector<TouchEvent> m_history;
};

} // namespace lptouch
