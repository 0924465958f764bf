#pragma once

#include <memory>
#include <string>

namespace standby {

// Keeps the machine and its display from sleeping while held. Calls come from one thread.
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

// logind's sleep and idle inhibitor on the system bus.
std::unique_ptr<standby::SleepInhibitor> make_standby();
