// The composition switch over a scripted composition layer, and over the real one on a display
// without compositor.
#include "eds/EDSAeroControl.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

namespace {

struct ScriptedComposition {
    bool available = true;
    bool enabled = true;
    bool switchWorks = true;
    int loads = 0;
    std::vector<int> switched;

    EDSAeroControl::Api api()
    {
        EDSAeroControl::Api a;
        a.load = [this] {
            ++loads;
            return available;
        };
        a.unload = [] {};
        a.isCompositionEnabled = [this](bool& on) {
            on = enabled;
            return true;
        };
        a.enableComposition = [this](int mode) {
            switched.push_back(mode);
            if (switchWorks)
                enabled = mode == 1;
            return switchWorks;
        };
        return a;
    }
};

TEST(AeroControl, SwitchesOffAndRestoresOnlyWhatWasOn)
{
    struct Case {
        const char* name;
        bool available, enabled, switchWorks;
        std::vector<int> switched;
        const char* offLine;
        const char* restoreLine;
    };
    const std::vector<Case> cases = {
        {"composition on", true, true, true, {0, 1}, "AERO has been turned off.", "Aero was enabled, so turning it on again."},
        {"composition off", true, false, true, {}, "No need to turn Aero glass off.", "Aero was not enabled, so nothing to do."},
        {"switch fails", true, true, false, {0, 1}, "Could not turn Aero glass off.", "Aero was enabled, so turning it on again."},
        {"no library", false, true, true, {}, "Turning off Aero Glass interface.", "Aero was not enabled, so nothing to do."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedComposition system;
        system.available = c.available;
        system.enabled = c.enabled;
        system.switchWorks = c.switchWorks;
        EDSAeroControl control(system.api());
        testlog::take();
        control.mpTurnAeroOff();
        const auto off = testlog::take();
        EXPECT_EQ(testlog::count(off, c.offLine), 1);
        if (!c.available) {
            EXPECT_EQ(testlog::count(off, "AERO is currently enabled."), 0);
        }
        control.mpRestoreAero();
        EXPECT_EQ(testlog::count(testlog::take(), c.restoreLine), 1);
        EXPECT_EQ(system.switched, c.switched);
    }

    // Loaded once, however often asked.
    ScriptedComposition system;
    EDSAeroControl control(system.api());
    EXPECT_TRUE(control.mpLoadDwmApi());
    EXPECT_TRUE(control.mpLoadDwmApi());
    EXPECT_EQ(system.loads, 1);
}

TEST(AeroControl, SystemWithoutCompositorHasNothingToSwitch)
{
    // No display, or a display without compositing manager: composition is off.
    EDSAeroControl control;
    EXPECT_FALSE(control.mfIsAeroEnabled());
    testlog::take();
    control.mpTurnAeroOff();
    EXPECT_EQ(testlog::count(testlog::take(), "No need to turn Aero glass off."), 1);
}

} // namespace
