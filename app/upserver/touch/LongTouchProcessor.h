#pragma once

#include "upserver/touch/Timer.h"
#include "upserver/touch/TouchEvents.h"

#include <functional>
#include <memory>

namespace lptouch {

// Holds each down for 500 ms: a finger that stays (within 436 units) becomes a right click at the
// down's place, and the rest of that gesture is swallowed; an early up or a real move forwards the
// held down and everything after it to the tap processor.
class LongTouchProcessor : public Processor<TouchEvent&>, public lpabstraction::Timer::Handler {
public:
    using TimerFactory = std::function<std::unique_ptr<lpabstraction::Timer>(lpabstraction::Timer::Handler*)>;
    static constexpr uint32_t kLongTouchTime = 500;
    static constexpr uint16_t kLongTouchDistance = 436;

    explicit LongTouchProcessor(const TimerFactory& makeTimer);
    void process(TouchEvent& event) override;
    void onTimeout() override;

    void setNext(Processor<TouchEvent&>* next) { m_next = next; }
    void setMouseProcessor(Processor<MouseEvent&>* mouse) { m_mouse = mouse; }
    lpabstraction::Timer& timer() { return *m_timer; }

private:
    std::unique_ptr<lpabstraction::Timer> m_timer;
    Processor<TouchEvent&>* m_next = nullptr;
    Processor<MouseEvent&>* m_mouse = nullptr;
    bool m_forwarding = false;
    TouchEvent m_downEvent;
};

} // namespace lptouch
