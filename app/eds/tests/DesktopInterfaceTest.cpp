#include "eds/Desktop.h"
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
    }
};

} // namespace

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
