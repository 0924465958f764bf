#pragma once

namespace SSLogger {

class SSUnit;

// An object that can describe its state in a dump unit.
class SSLoggable {
public:
    virtual ~SSLoggable() = default;
    // Fills `unit` with the object's state; false when nothing was added.
    virtual bool dumpState(SSUnit& unit)
    {
        (void)unit;
        return false;
    }
};

} // namespace SSLogger
