#pragma once

namespace zkt::frameworks::eventsystem {

// Base of every event; always held through std::shared_ptr. The event system never looks
// inside an event.
class EventBase {
public:
    virtual ~EventBase() = default;
};

} // namespace zkt::frameworks::eventsystem
