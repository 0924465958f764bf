#include "content_source/Config.h"
#include "content_source/ConfigWin.h"
#include "content_source/DisplayHelper.h"
#include "content_source/WindowQueries.h"

#include <display/FakeDisplay.h>
#include <windows/FakeWindows.h>

#include <gtest/gtest.h>

using namespace content_source;

namespace {

class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        display->displayConfig = true;
        display->devices = {{"\\\\.\\DISPLAY1", "gpu",
                             platform::display::AttachedToDesktop | platform::display::PrimaryDevice, "", ""}};
        display->sources = {{"\\\\.\\DISPLAY1", true, 1920, 1080, 32, 0, 0, "A"}};
        helper::setDisplay(std::make_shared<platform::display::FakeDisplay>(display));
        setWindows(std::make_shared<platform::windows::FakeWindows>(windows));
    }
    void TearDown() override
    {
        Config::releaseInstance();
        setWindows(nullptr);
        helper::setDisplay(nullptr);
    }
    std::shared_ptr<platform::display::FakeDisplayState> display = std::make_shared<platform::display::FakeDisplayState>();
    std::shared_ptr<platform::windows::FakeWindowsState> windows = std::make_shared<platform::windows::FakeWindowsState>();
};

struct ExcludingConfig : Config {
    ExcludingConfig() { m_excludedTitles = {".docx", ""}; }
};

} // namespace

TEST_F(ConfigTest, InstanceVersionsAndScreens)
{
    EXPECT_EQ(Config::instance(), nullptr); // instance() never creates
    struct Case {
        int major, minor;
        bool w8, w81, before8;
    } cases[] = {{6, 3, true, true, false}, {6, 1, false, false, true}, {10, 0, true, true, false}, {6, 2, true, false, false}};
    for (const auto& c : cases) {
        display->fileMajor = c.major;
        display->fileMinor = c.minor;
        auto* config = qobject_cast<ConfigWin*>(Config::getInstance());
        ASSERT_TRUE(config);
        EXPECT_EQ(Config::instance(), config);
        EXPECT_EQ(config->isWindows8OrLater(), c.w8) << c.major << "." << c.minor;
        EXPECT_EQ(config->isWindows81OrLater(), c.w81);
        EXPECT_EQ(config->isBeforeWindows8(), c.before8);
        Config::releaseInstance();
    }
    auto* config = qobject_cast<ConfigWin*>(Config::getInstance());
    EXPECT_EQ(config->screenRectAt(100, 100), QRect(0, 0, 1920, 1080));
    const QRect none = config->screenRectAt(5000, 5000);
    EXPECT_EQ(none.left(), 0);
    EXPECT_EQ(none.right(), -1);
    EXPECT_EQ(none.bottom(), -1);
    EXPECT_FALSE(config->isExcludedTitle("Report.DOCX"));
    EXPECT_TRUE(config->isScreenCaptureProcess("C:\\Program Files\\CHROME.EXE"));
    EXPECT_FALSE(config->isScreenCaptureProcess("chrome.exe.bak"));
    EXPECT_EQ(config->minWindowWidth(), 1);

    ExcludingConfig excluding;
    EXPECT_TRUE(excluding.isExcludedTitle("Report.DOCX"));
    EXPECT_FALSE(excluding.isExcludedTitle("Report.docx.txt"));
    EXPECT_FALSE(excluding.isExcludedTitle("x")); // longer entries and empty ones never match
}

TEST_F(ConfigTest, ScaleFactorIsCachedUntilTheScreensChange)
{
    platform::windows::FakeWindow w;
    w.id = 7;
    w.styles.visible = true;
    w.geometry.window = {100, 100, 500, 400};
    w.geometry.client = w.geometry.window;
    w.dpi = 144;
    windows->windows = {w};
    auto* config = qobject_cast<ConfigWin*>(Config::getInstance());
    const double screenDpi = 144.0 / config->windowScaleFactor(7);
    EXPECT_GT(screenDpi, 0);
    windows->windows[0].dpi = 72;
    EXPECT_DOUBLE_EQ(config->windowScaleFactor(7), 144.0 / screenDpi); // cached: same window, same place
    config->onWorkAreaResized(0);
    EXPECT_DOUBLE_EQ(config->windowScaleFactor(7), 72.0 / screenDpi);
    windows->windows[0].dpi = 0; // follows its screen: DPI-aware X11 windows
    config->updateScreens();
    EXPECT_DOUBLE_EQ(config->windowScaleFactor(7), 1.0);
    EXPECT_TRUE(config->isDpiAwarenessWindow(7));
    windows->windows[0].dpiAware = false;
    EXPECT_FALSE(config->isDpiAwarenessWindow(7));
}
