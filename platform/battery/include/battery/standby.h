#pragma once

#include <memory>
#include <string>

namespace standby {

// Keeps the machine from sleeping while held (a block), or makes its sleep wait until released (a
// delay: the system announces the sleep and waits for the holder, up to its own limit). Calls come
// from one thread.
class SleepInhibitor {
public:
    virtual ~SleepInhibitor() = default;
    // Takes the block; false when the system refused or offers none (nothing is held then).
    virtual bool inhibit(const std::string& why) = 0;
    // Lets the system sleep again; nothing when nothing is held.
    virtual void release() = 0;
    virtual bool isHeld() const = 0;
};

} // namespace standby

// logind's sleep and idle block on the system bus.
std::unique_ptr<standby::SleepInhibitor> make_standby();
// logind's delay of sleep on the system bus: a sleep announced while it is held waits for its release.
std::unique_ptr<standby::SleepInhibitor> make_sleep_delay();
