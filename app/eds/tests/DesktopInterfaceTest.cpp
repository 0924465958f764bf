#include "eds/Desktop.h"
#include "eds/DesktopDefaults.h"
#include "eds/DesktopInterface.h"
#include "eds/EDSDesktop.h"

#include <screen/FakeScreen.h>

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace di = edscommon::desktopinterface;

namespace {

std::shared_ptr<platform::screen::FakeScreenState> twoMonitors()
{
    auto state = std::make_shared<platform::screen::FakeScreenState>();
    platform::screen::Monitor left{QStringLiteral("DP-1"), QRect(0, 0, 1280, 1024), false, 60, {QSize(1280, 1024)}};
    platform::screen::Monitor right{QStringLiteral("HDMI-1"), QRect(1280, 0, 1920, 1080), true, 60,
                                    {QSize(1280, 720), QSize(1920, 1080)}};
    state->monitors = {left, right};
    return state;
}

struct RestoreTable {
    ~RestoreTable()
    {
        di::setFunctions(di::Functions());
        di::defaults::setScreenFactory(nullptr);
    }
};

} // namespace

TEST(DesktopInterface, DefaultsAnswerFromTheMonitors)
{
    RestoreTable restore;
    auto state = twoMonitors();
    di::defaults::setScreenFactory([state] { return std::make_unique<platform::screen::FakeScreen>(state); });

    const EDSDesktopConfiguration c = di::getDesktopConfiguration();
    ASSERT_EQ(c.screens.size(), 2);
    EXPECT_EQ(c.screens[0].id, 1);
    EXPECT_EQ(c.screens[1].id, 2);
    EXPECT_TRUE(c.validConfig);
    EXPECT_EQ(c.totalDesktopCount, 2);
    EXPECT_EQ(c.capturedId, 2);
    ASSERT_NE(c.capturedScreen, nullptr);
    EXPECT_EQ(c.capturedScreen, &c.screens[1]); // points into this copy
    EXPECT_EQ(c.screens[1].geometry.right(), 1280 + 1919);
    ASSERT_EQ(c.screens[1].resolutions.size(), 2);
    EXPECT_EQ(c.screens[1].resolutions[0].width, 1920); // largest first
    EXPECT_DOUBLE_EQ(c.screens[1].resolutions[0].aspectRatio, 1.78);

    EXPECT_EQ(di::getPrimaryScreenNumber(), 1);
    EXPECT_EQ(di::getScreenGeometry(di::getPrimaryScreenNumber()), di::getPrimaryScreenGeometry());
    EXPECT_EQ(di::getPrimaryScreenGeometry(), QRect(1280, 0, 1920, 1080));
    EXPECT_EQ(di::getScreenGeometry(5), QRect());
    EXPECT_TRUE(di::requestExtendedDesktop({0, 0}));
    EXPECT_FALSE(di::requestExtendedDesktop({1, 0}));

    // A copy taken, then destroyed, leaves the other copy's pointer valid.
    EDSDesktopConfiguration copy;
    {
        EDSDesktopConfiguration tmp = c;
        copy = tmp;
    }
    EXPECT_EQ(copy.capturedScreen, &copy.screens[1]);

    state->monitors.clear();
    di::updateDesktopConfiguration();
    EXPECT_EQ(di::getPrimaryScreenNumber(), -1);
    EXPECT_EQ(di::getPrimaryScreenGeometry(), QRect());
    EXPECT_FALSE(di::getDesktopConfiguration().validConfig);
}

TEST(DesktopInterface, ReplacedTableReachesEveryThreadAndEmptyEntriesThrow)
{
    RestoreTable restore;
    auto state = twoMonitors();
    di::Functions table;
    table.createDesktop = [state] {
        return std::unique_ptr<edscommon::Desktop>(new EDSDesktop(std::make_unique<platform::screen::FakeScreen>(state)));
    };
    table.getPrimaryScreenNumber = [] { return 7; };
    table.getScreenGeometry = nullptr;
    di::setFunctions(table);

    bool ok = false;
    std::thread worker([&] {
        std::unique_ptr<edscommon::Desktop> desktop = di::createDesktop();
        EDSScreenGrabberImage* none = nullptr;
        ok = desktop && !desktop->mfGrabScreenRect(QRect(0, 0, 2, 2), false, none) && desktop->mfIsOnInputDesktop();
    });
    worker.join();
    EXPECT_TRUE(ok);
    EXPECT_EQ(di::getPrimaryScreenNumber(), 7);
    EXPECT_THROW(di::getScreenGeometry(0), std::bad_function_call);
    EXPECT_NO_THROW(di::storeDesktopState());
}
