// The extended desktop toggle against a scripted display layer.
#include "connection/ExtendedDesktopToggle.h"
#include "eds/DesktopInterface.h"
#include "eds/EDSDesktopConfiguration.h"

#include <gtest/gtest.h>

#include <vector>

namespace di = edscommon::desktopinterface;

namespace {

// A display layer: desktops, screens, support, whether requests are accepted, what was asked.
struct Display {
    EDSDesktopConfiguration configuration;
    bool accept = true;
    std::vector<std::pair<int, int>> requests;
    int restores = 0;

    void install()
    {
        di::Functions f;
        f.getDesktopConfiguration = [this] { return configuration; };
        f.requestExtendedDesktop = [this](EDSExtDesktopRequest r) {
            requests.emplace_back(r.mode, r.displayId);
            if (accept && r.mode == 1)
                configuration.virtualScreenCount = 1;
            return accept;
        };
        f.restoreDesktopState = [this] {
            ++restores;
            configuration.virtualScreenCount = 0;
        };
        di::setFunctions(f);
    }
};

EDSScreenInfo screen(int id, bool primary)
{
    EDSScreenInfo s;
    s.id = id;
    s.primary = primary;
    return s;
}

struct ToggleCase {
    const char* name;
    int desktops;
    std::vector<EDSScreenInfo> screens;
    bool accept;
    bool onResult;
    std::vector<std::pair<int, int>> onRequests;
};

class ToggleTable : public ::testing::TestWithParam<ToggleCase> {};

TEST_P(ToggleTable, SwitchesOnWhereItShould)
{
    const ToggleCase& c = GetParam();
    Display display;
    display.configuration.extendedDesktopSupport = true;
    display.configuration.totalDesktopCount = c.desktops;
    for (const auto& s : c.screens)
        display.configuration.screens << s;
    display.accept = c.accept;
    display.install();
    {
        ExtendedDesktopToggle toggle;
        EXPECT_EQ(toggle.setActive(true), c.onResult);
        EXPECT_EQ(display.requests, c.onRequests);
        EXPECT_EQ(toggle.isActive(), c.onResult);
        // A second switch-on while active asks nothing.
        const size_t asked = display.requests.size();
        if (c.onResult) {
            EXPECT_FALSE(toggle.setActive(true));
            EXPECT_EQ(display.requests.size(), asked);
        }
    }
    // Destruction undoes only a switch-on of its own.
    EXPECT_EQ(display.restores, c.onResult ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Displays, ToggleTable,
    ::testing::Values(ToggleCase{"OneDesktop", 1, {screen(1, true)}, true, true, {{1, 0}}},
                      ToggleCase{"SecondNotPrimary", 2, {screen(1, true), screen(2, false)}, true, true, {{1, 2}}},
                      ToggleCase{"Refused", 2, {screen(1, true), screen(2, false)}, false, false, {{1, 2}}},
                      ToggleCase{"NoSecondScreen", 2, {screen(1, true)}, true, false, {}}),
    [](const ::testing::TestParamInfo<ToggleCase>& info) { return std::string(info.param.name); });

TEST(ExtendedDesktopToggle, SwitchOffKeepsTheFlagUntilReset)
{
    Display display;
    display.configuration.extendedDesktopSupport = true;
    display.configuration.totalDesktopCount = 2;
    display.configuration.screens << screen(1, true) << screen(2, false);
    display.install();
    ExtendedDesktopToggle toggle;
    ASSERT_TRUE(toggle.setActive(true));
    EXPECT_FALSE(toggle.setActive(false));
    EXPECT_EQ(display.requests.back(), std::make_pair(0, 0));
    EXPECT_TRUE(toggle.reset());
    EXPECT_FALSE(toggle.reset());
    EXPECT_EQ(display.restores, 1);

    // Without support the toggle is never active, whatever it did.
    display.configuration.extendedDesktopSupport = false;
    ASSERT_TRUE(toggle.setActive(true));
    EXPECT_FALSE(toggle.isActive());
    toggle.reset();

    // One desktop: switch-off asks nothing.
    display.configuration.totalDesktopCount = 1;
    display.requests.clear();
    EXPECT_FALSE(toggle.setActive(false));
    EXPECT_TRUE(display.requests.empty());
}

} // namespace
