#include "content_source/DisplayHelper.h"

#include <display/FakeDisplay.h>

#include <gtest/gtest.h>

using namespace content_source;
using platform::display::AttachedToDesktop;
using platform::display::DisplayDevice;
using platform::display::DisplaySource;
using platform::display::FakeDisplay;
using platform::display::FakeDisplayState;
using platform::display::MirroringDriver;
using platform::display::PrimaryDevice;

namespace {

class DisplayHelperTest : public ::testing::Test {
protected:
    void SetUp() override { helper::setDisplay(std::make_shared<FakeDisplay>(state)); }
    void TearDown() override { helper::setDisplay(nullptr); }
    std::shared_ptr<FakeDisplayState> state = std::make_shared<FakeDisplayState>();
};

} // namespace

TEST_F(DisplayHelperTest, DeviceListMode)
{
    state->devices = {{"\\\\.\\DISPLAY1", "gpu", AttachedToDesktop | PrimaryDevice, "id1", ""},
                      {"\\\\.\\DISPLAY2", "gpu", AttachedToDesktop, "id2", ""},
                      {"\\\\.\\DISPLAY3", "mirror", AttachedToDesktop | MirroringDriver, "id3", ""}};
    EXPECT_EQ(helper::getPrimaryScreenId(), 1);
    EXPECT_EQ(helper::getActiveScreenCount(), 2);
    EXPECT_EQ(helper::getScreenCount(), 3);
    EXPECT_TRUE(helper::isPrimaryScreen(1));
    EXPECT_FALSE(helper::isPrimaryScreen(2));
    EXPECT_FALSE(helper::isPrimaryScreen(0));
    EXPECT_TRUE(helper::isAttachedToDesktop(0));
    EXPECT_FALSE(helper::isAttachedToDesktop(-1));
    EXPECT_FALSE(helper::isActiveDisplayDevice(3));
    EXPECT_FALSE(helper::isActiveDisplayDevice(0));
    std::string name;
    ASSERT_TRUE(helper::getDeviceName(0, name));
    EXPECT_EQ(name, "\\\\.\\DISPLAY1");
    EXPECT_FALSE(helper::getDeviceName(4, name));
    EXPECT_EQ(helper::indexOfDeviceName("\\\\.\\DISPLAY2"), 2);
    EXPECT_EQ(helper::indexOfDeviceString("nothing"), -1);
    int32_t w, h, bpp, x, y, n;
    EXPECT_FALSE(helper::getScreenMode(1, w, h, bpp, x, y, n)); // display-configuration mode only
    EXPECT_TRUE(helper::getDesktopList().empty());
    EXPECT_TRUE(helper::detachScreen(1));
    EXPECT_TRUE(helper::commitPendingDisplayConfig());

    state->devices = {{"\\\\.\\DISPLAY1", "gpu", AttachedToDesktop, "", ""}};
    EXPECT_FALSE(helper::getDeviceName(0, name)); // no primary record
    EXPECT_EQ(helper::getPrimaryScreenId(), -1);
}

TEST_F(DisplayHelperTest, DisplayConfigurationModeAndVirtualScreens)
{
    state->displayConfig = true;
    state->devices = {{"\\\\.\\DISPLAY1", "gpu", AttachedToDesktop | PrimaryDevice, "", ""},
                      {"\\\\.\\DISPLAY12", helper::kVirtualAdapterName, AttachedToDesktop, "", ""}};
    state->sources = {{"\\\\.\\DISPLAY12", true, 1280, 720, 32, 1920, 0, "Virtual"},
                      {"\\\\.\\DISPLAY1", true, 1920, 1080, 32, 0, 0, "Panel"}};
    int32_t w = 0, h = 0, bpp = 0, x = 0, y = 0, n = 0;
    ASSERT_TRUE(helper::getScreenMode(2, w, h, bpp, x, y, n));
    EXPECT_EQ(n, 12); // every trailing digit, not only the last one
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(x, 1920);
    ASSERT_TRUE(helper::getScreenMode(0, w, h, bpp, x, y, n));
    EXPECT_EQ(w, 1920);
    EXPECT_EQ(n, 1);
    EXPECT_FALSE(helper::getScreenMode(3, w, h, bpp, x, y, n));
    EXPECT_TRUE(helper::isVirtualDisplayDevice(2));
    EXPECT_TRUE(helper::isVirtualDisplayDeviceExisting());
    const auto list = helper::getDesktopList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list.at(1).primary);
    EXPECT_EQ(list.at(1).monitorName, "Panel");
    EXPECT_TRUE(list.at(2).virtualDisplay);
    EXPECT_EQ(list.at(2).deviceName, "\\\\.\\DISPLAY12");

    // Detach, then commit: the screen leaves the active list.
    EXPECT_TRUE(helper::detachScreen(2));
    EXPECT_TRUE(helper::isScreenActive(2));
    EXPECT_TRUE(helper::commitPendingDisplayConfig());
    EXPECT_FALSE(helper::isScreenActive(2));
    EXPECT_EQ(helper::getActiveScreenCount(), 1);
    EXPECT_EQ(helper::getDesktopList().size(), 1u);
    EXPECT_TRUE(helper::detachScreen(2)); // already inactive: nothing to do
    state->failValidation = true;
    EXPECT_FALSE(helper::detachScreen(1));
}
