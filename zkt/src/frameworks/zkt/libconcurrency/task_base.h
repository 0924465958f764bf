#pragma once

#include <zkt/libconcurrency/event_dispatcher_base.h>

#include <string>

namespace zkt::frameworks::concurrency {

// A unit of periodic work, run once per cycle by a task loop or worker thread; also an event
// dispatcher, so other threads can post events to it. Always held by std::shared_ptr.
class TaskBase : public EventDispatcherBase {
public:
    explicit TaskBase(const std::string& name) : EventDispatcherBase(name) {}
    // One cycle's work.
    virtual void execute() = 0;
};

} // namespace zkt::frameworks::concurrency
