#pragma once

#include "battery/battery.h"
#include "battery/standby.h"

#include <string>
#include <vector>

namespace battery {

// A power status that tests set; fail makes the next reads fail.
class FakePowerStatus : public PowerStatusSource {
public:
    PowerStatus status;
    bool fail = false;
    int reads = 0;
    bool read(PowerStatus& out) override
    {
        ++reads;
        if (fail)
            return false;
        out = status;
        return true;
    }
};

} // namespace battery

namespace standby {

// Records what was asked; refuse makes inhibit fail.
class FakeSleepInhibitor : public SleepInhibitor {
public:
    bool refuse = false;
    std::vector<std::string> calls;
    bool inhibit(const std::string& why) override
    {
        calls.push_back("inhibit " + why);
        m_held = !refuse;
        return m_held;
    }
    void release() override
    {
        calls.push_back("release");
        m_held = false;
    }
    bool isHeld() const override { return m_held; }

private:
    bool m_held = false;
};

} // namespace standby
