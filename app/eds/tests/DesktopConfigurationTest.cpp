// The display picture and its changes over the scripted display layer: positions, modes, validity, the
// dump, the best resolution, the captured screen, stored state and the extension through a driver.
#include "eds/DesktopConfiguration.h"
#include "eds/DesktopInterface.h"

#include "content_source/DisplayHelper.h"

#include <display/FakeDisplay.h>
#include <edswindowsdriver/ExtendedDesktopDriverInterface.h>
#include <testsupport/LogCapture.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace dc = edscommon::desktopconfig;
using platform::display::DisplayDevice;
using platform::display::DisplayMode;
using platform::display::DisplayPath;
using platform::display::FakeDisplayState;

namespace {

struct FakeDriver : ExtendedDesktopDriverInterface {
    bool loads = true;
    int created = 0, removed = 0;
    std::pair<int, int> main;
    std::vector<std::pair<int, int>> fallbacks;
    std::function<void()> onCreate;
    bool plugs = true; // false: the driver refuses the monitor (an X server that cannot grow enough)
    bool loadDriver() override { return loads; }
    bool createExtendedDesktop(const std::pair<int, int>& m, const std::vector<std::pair<int, int>>& f) override
    {
        ++created;
        main = m;
        fallbacks = f;
        if (onCreate)
            onCreate();
        return plugs;
    }
    void removeExtendedDesktop() override { ++removed; }
};

DisplayPath path(const std::string& name, int x, int y, int w, int h, std::vector<DisplayMode> modes = {},
                 bool monitor = true)
{
    DisplayPath p;
    p.deviceName = name;
    p.x = x, p.y = y, p.width = w, p.height = h;
    p.refreshNumerator = 60, p.refreshDenominator = 1;
    p.outputTechnology = 5;
    if (monitor) {
        p.monitorName = "Monitor " + name;
        p.monitorDevicePath = "HDMI-" + name;
    }
    p.modes = modes.empty() ? std::vector<DisplayMode>{{w, h, 32, 0}} : modes;
    return p;
}

DisplayDevice device(const std::string& name, bool primary, const std::string& adapter = "GPU")
{
    DisplayDevice d;
    d.deviceName = name;
    d.deviceString = adapter;
    d.stateFlags = platform::display::AttachedToDesktop | (primary ? platform::display::PrimaryDevice : 0u);
    return d;
}

class DesktopConfiguration : public ::testing::Test {
protected:
    void SetUp() override
    {
        fake->displayConfig = true;
        content_source::helper::setDisplay(std::make_shared<platform::display::FakeDisplay>(fake));
        dc::setEnvironment({[this](const std::string& name) -> std::shared_ptr<ExtendedDesktopDriverInterface> {
                                drivers.push_back(name);
                                return driver;
                            },
                            [this](std::chrono::milliseconds d) { slept += d; }});
        testsupport::LogCapture::instance().clear();
    }
    void TearDown() override
    {
        content_source::helper::setDisplay(nullptr);
        dc::setEnvironment({});
    }
    // One 1920x1080 screen, which Windows cannot extend by itself.
    void oneScreenWithoutNativeExtension()
    {
        fake->paths = {path("\\\\.\\DISPLAY1", 0, 0, 1920, 1080)};
        DisplayDevice primary = device("\\\\.\\DISPLAY1", true);
        primary.hasSettings = true;
        primary.width = 1920, primary.height = 1080;
        fake->devices = {primary};
        fake->extendError = 31;
    }
    // Two 1920x1080 screens side by side, the first primary.
    void twoScreens(bool extendable = true)
    {
        fake->paths = {path("\\\\.\\DISPLAY1", 0, 0, 1920, 1080), path("\\\\.\\DISPLAY2", 1920, 0, 1920, 1080)};
        fake->devices = {device("\\\\.\\DISPLAY1", true), device("\\\\.\\DISPLAY2", false)};
        fake->extendError = extendable ? 0 : 31;
    }
    std::shared_ptr<FakeDisplayState> fake = std::make_shared<FakeDisplayState>();
    std::shared_ptr<FakeDriver> driver = std::make_shared<FakeDriver>();
    std::vector<std::string> drivers;
    std::chrono::milliseconds slept{0};
};

} // namespace

TEST_F(DesktopConfiguration, PositionsRotationModesAndValidity)
{
    twoScreens();
    EDSDesktopConfiguration c = dc::getDesktopConfiguration();
    ASSERT_EQ(c.screens.size(), 2);
    // Centre of all (1919, 539): both at 960, so no screen is the centre.
    EXPECT_EQ(c.screens[0].position, EDSScreenPosition::Left);
    EXPECT_EQ(c.screens[1].position, EDSScreenPosition::Right);
    EXPECT_EQ(c.capturedId, 1);
    EXPECT_TRUE(c.extendedDesktopSupport);
    EXPECT_EQ(c.screens[1].outputTechnology, "HDMI");
    EXPECT_EQ(c.screens[1].geometry, QRect(1920, 0, 1920, 1080));

    struct Case {
        const char* what;
        std::vector<DisplayPath> paths;
        std::vector<DisplayDevice> devices;
        bool valid;
    };
    DisplayPath rotated = path("\\\\.\\DISPLAY1", 0, 0, 1080, 1920);
    rotated.rotation = 2;
    const std::vector<DisplayMode> modes{{1920, 1080, 32, 0}, {1920, 1080, 32, 0}, {1280, 720, 32, 0},
                                         {1280, 720, 16, 0}, {1920, 1080, 32, 0}};
    const Case cases[] = {
        {"one screen", {path("\\\\.\\DISPLAY1", 0, 0, 1920, 1080, modes)}, {device("\\\\.\\DISPLAY1", true)}, true},
        {"rotated", {rotated}, {device("\\\\.\\DISPLAY1", true)}, true},
        {"no primary", {path("\\\\.\\DISPLAY1", 0, 0, 1920, 1080)}, {device("\\\\.\\DISPLAY1", false)}, false},
        {"zero size", {path("\\\\.\\DISPLAY1", 0, 0, 0, 1080)}, {device("\\\\.\\DISPLAY1", true)}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        twoScreens();
        dc::updateDesktopConfiguration();
        fake->paths = k.paths;
        fake->devices = k.devices;
        dc::updateDesktopConfiguration();
        c = dc::getDesktopConfiguration();
        EXPECT_EQ(c.validConfig, k.valid);
        if (!k.valid) { // rejected: the fields stay those of the two screens
            EXPECT_EQ(c.screens.size(), 2);
            continue;
        }
        ASSERT_EQ(c.screens.size(), 1);
        EXPECT_EQ(c.screens[0].position, EDSScreenPosition::Center);
        if (std::string(k.what) == "rotated") {
            EXPECT_EQ(c.screens[0].geometry, QRect(0, 0, 1920, 1080));
            EXPECT_EQ(c.screens[0].rotation, 90);
        } else { // only a mode counted right before is compared
            ASSERT_EQ(c.screens[0].resolutions.size(), 3);
            EXPECT_EQ(c.screens[0].resolutions[2].width, 1280);
        }
    }

    // The older build (device list) drops every repeated mode.
    fake->displayConfig = false;
    dc::setEnvironment({});
    DisplayDevice adapter = device("\\\\.\\DISPLAY12", true);
    adapter.hasSettings = true;
    adapter.width = 1920, adapter.height = 1080;
    adapter.modes = modes;
    DisplayDevice monitor = device("\\\\.\\DISPLAY12\\Monitor0", false);
    monitor.deviceId = "MONITOR\\ABC1234";
    adapter.monitors = {monitor};
    fake->devices = {adapter};
    c = dc::getDesktopConfiguration();
    ASSERT_EQ(c.screens.size(), 1);
    EXPECT_EQ(c.screens[0].id, 12); // every trailing digit
    EXPECT_EQ(c.screens[0].deviceName, "MONITOR\\ABC1234");
    EXPECT_EQ(c.screens[0].resolutions.size(), 2);
    EXPECT_FALSE(c.extendedDesktopSupport);
    EXPECT_EQ(dc::getPrimaryScreenNumber(), 12);
    EXPECT_EQ(dc::getPrimaryScreenGeometry(), QRect(0, 0, 1920, 1080));
}

TEST_F(DesktopConfiguration, DumpLines)
{
    driver->loads = false;
    fake->paths = {path("\\\\.\\DISPLAY1", 0, 0, 1920, 1080)};
    fake->devices = {device("\\\\.\\DISPLAY1", true)};
    dc::getDesktopConfiguration();
    testsupport::LogCapture::instance().clear();
    dc::logDesktopConfiguration();
    std::vector<std::string> lines;
    for (const auto& l : testsupport::LogCapture::instance().matching(""))
        lines.push_back(l.second);
    const std::vector<std::string> expected{"Current Desktop Config:",
                                            "\tCaptured ID: 1",
                                            "\tTotal Desktop Count: 1",
                                            "\tPhysical Screen Count: 1",
                                            "\tVirtual Screen Count: 0",
                                            "\tIn Transistion: 0",
                                            "\tValid Config: 1",
                                            "\tExtended Desktop Support: NO",
                                            "Path 0 --- ID: 1 - Primary: Yes - Active: Yes - Mode: 1920x1080@60p - Offset: 0x0"};
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], expected[i]);
    // An unchanged refresh of a valid configuration still dumps.
    testsupport::LogCapture::instance().clear();
    dc::updateDesktopConfiguration();
    EXPECT_EQ(testsupport::LogCapture::instance().count("Current Desktop Config:"), 1);
}

TEST_F(DesktopConfiguration, BestResolutionForTheRequestedSize)
{
    twoScreens();
    const std::vector<DisplayMode> modes{{1280, 720, 32, 0}, {1920, 1080, 32, 0}, {2560, 1440, 32, 0}, {1920, 1200, 32, 0}};
    fake->paths[1] = path("\\\\.\\DISPLAY2", 1920, 0, 1280, 720, modes, false);
    dc::getDesktopConfiguration();
    dc::setExtendedDesktopSize(QSize(1920, 1080));
    dc::chooseResolution(2);
    // 2560x1440 0.8375, 1920x1200 0.9206, 1920x1080 1.0, 1280x720 0.771.
    const double expected[][3] = {{2560, 1440, 0.8375}, {1920, 1200, 0.9206}, {1920, 1080, 1.0}, {1280, 720, 0.771}};
    for (const auto& e : expected) {
        const auto lines = testsupport::LogCapture::instance().matching(
            "Tested: " + std::to_string(int(e[0])) + "x" + std::to_string(int(e[1])) + " ");
        ASSERT_EQ(lines.size(), 1u);
        const std::string& l = lines[0].second;
        EXPECT_NEAR(std::stod(l.substr(l.rfind(' ') + 1)), e[2], 0.001) << l;
    }
    EXPECT_EQ(testsupport::LogCapture::instance().count("Winner: 1920x1080 --- Score: 1"), 1);
    EXPECT_EQ(std::count(fake->calls.begin(), fake->calls.end(), "resolution \\\\.\\DISPLAY2 1920x1080"), 1);
    EXPECT_EQ(dc::getDesktopConfiguration().screens[1].geometry.size(), QSize(1920, 1080));

    dc::setExtendedDesktopSize(QSize(0, 0));
    dc::chooseResolution(2);
    EXPECT_EQ(testsupport::LogCapture::instance().count("Winner: 2560x1440 --- Score: 0"), 1);
    EXPECT_EQ(std::count(fake->calls.begin(), fake->calls.end(), "resolution \\\\.\\DISPLAY2 2560x1440"), 1);

    // A screen without modes: nothing to apply.
    const size_t before = fake->calls.size();
    dc::chooseResolution(7);
    EXPECT_EQ(testsupport::LogCapture::instance().count("Winner: -1x-1"), 1);
    EXPECT_EQ(fake->calls.size(), before);
}

TEST_F(DesktopConfiguration, RequestsSelectTheCapturedScreen)
{
    struct Case {
        const char* what;
        int mode, id;
        bool extendable;
        int capturedBefore; // 0: as the configuration starts
        bool result;
        int captured, captureMode;
    };
    const Case cases[] = {
        {"primary, any", 0, 0, true, 0, true, 1, 0},
        {"extended, non-primary id", 1, 2, true, 0, true, 2, 1},
        {"extended, the primary's id", 1, 1, true, 2, true, 2, 1},
        {"already captured, no support", 1, 1, false, 0, true, 1, 0},
        {"no support", 1, 0, false, 0, false, 1, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        dc::setEnvironment({[this](const std::string&) { return driver; }, [](std::chrono::milliseconds) {}});
        driver->loads = false;
        twoScreens(true);
        dc::getDesktopConfiguration();
        if (k.capturedBefore)
            ASSERT_TRUE(dc::requestExtendedDesktop({1, k.capturedBefore}));
        fake->extendError = k.extendable ? 0 : 31;
        EXPECT_EQ(dc::requestExtendedDesktop({k.mode, k.id}), k.result);
        const EDSDesktopConfiguration c = dc::getDesktopConfiguration();
        EXPECT_EQ(c.capturedId, k.captured);
        EXPECT_EQ(c.captureMode, k.captureMode);
        ASSERT_NE(c.capturedScreen, nullptr);
        EXPECT_EQ(c.capturedScreen->id, k.captured);
    }
}

TEST_F(DesktopConfiguration, ExtensionThroughADriverAndRestore)
{
    oneScreenWithoutNativeExtension();
    // The driver's monitor appears with its plug; Windows extends from the second attempt on.
    driver->onCreate = [this] {
        fake->paths.push_back(path("\\\\.\\DISPLAY2", 1920, 0, 1920, 1080, {{1920, 1080, 32, 0}, {1280, 720, 32, 0}}, false));
        fake->devices.push_back(device("\\\\.\\DISPLAY2", false, content_source::helper::kVirtualAdapterName));
    };
    int attempts = 0;
    dc::setEnvironment({[this](const std::string& name) {
                            drivers.push_back(name);
                            return driver;
                        },
                        [&](std::chrono::milliseconds d) {
                            slept += d;
                            if (++attempts == 2)
                                fake->extendError = 0;
                        }});
    dc::storeDesktopState();
    dc::setExtendedDesktopSize(QSize(1280, 720));
    EXPECT_TRUE(dc::requestExtendedDesktop({1, 0}));
    EXPECT_EQ(drivers, (std::vector<std::string>{"IDDCx"}));
    EXPECT_EQ(driver->main, std::make_pair(1920, 1080));
    EXPECT_EQ(driver->fallbacks, (std::vector<std::pair<int, int>>{{1920, 1080}}));
    EXPECT_EQ(slept, std::chrono::milliseconds(1000));
    EXPECT_EQ(testsupport::LogCapture::instance().count("Attempt 1 of 5 to set extended desktop configuration"), 1);

    const EDSDesktopConfiguration c = dc::getDesktopConfiguration(); // runs the pending request
    EXPECT_EQ(c.capturedId, 2);
    EXPECT_EQ(c.captureMode, 1);
    ASSERT_NE(c.capturedScreen, nullptr);
    EXPECT_TRUE(c.capturedScreen->virtualScreen);
    EXPECT_EQ(c.capturedScreen->deviceString, content_source::helper::kVirtualAdapterName);
    EXPECT_EQ(c.capturedScreen->position, EDSScreenPosition::Right);
    EXPECT_EQ(c.virtualScreenCount, 1);
    EXPECT_EQ(std::count(fake->calls.begin(), fake->calls.end(), "resolution \\\\.\\DISPLAY2 1280x720"), 1);

    dc::restoreDesktopState();
    EXPECT_EQ(driver->removed, 1);
    EXPECT_EQ(std::count(fake->calls.begin(), fake->calls.end(), "apply 1"), 1);
    EXPECT_EQ(std::count(fake->calls.begin(), fake->calls.end(), "internal apply"), 1);
    // A second restore: nothing changed since, and the desktop is no longer ours to switch back.
    fake->paths.push_back(path("\\\\.\\DISPLAY3", 1920, 0, 1024, 768)); // the user's own screen
    dc::restoreDesktopState();
    EXPECT_EQ(std::count(fake->calls.begin(), fake->calls.end(), "internal apply"), 1);
}

// One screen, no native extension, and the driver refuses the monitor: the request fails, so that
// the connection refuses the share instead of showing the primary screen in the extended one's place;
// the primary stays captured and nothing is pending or marked as extended by us.
TEST_F(DesktopConfiguration, AnExtensionTheDriverRefusesFailsTheRequest)
{
    oneScreenWithoutNativeExtension();
    driver->plugs = false;
    dc::storeDesktopState();
    EXPECT_FALSE(dc::requestExtendedDesktop({1, 0}));
    EXPECT_EQ(driver->created, 1);
    EXPECT_EQ(testsupport::LogCapture::instance().count("EDSDesktop - Ext Desktop Driver: Failed to attach monitor"), 1);
    const EDSDesktopConfiguration c = dc::getDesktopConfiguration();
    EXPECT_EQ(c.capturedId, 1);
    EXPECT_EQ(c.captureMode, 0);
    EXPECT_EQ(driver->created, 1); // no request was left pending to try again
    dc::restoreDesktopState();
    EXPECT_EQ(std::count(fake->calls.begin(), fake->calls.end(), "internal apply"), 0);
}
