// The blanking widget on a private X desktop with openbox (offscreen when none can start) and the
// compositor memory watcher.
#include "eds/EDSBlankingWidget.h"

#include <testsupport/Process.h>
#include <testsupport/SplitDesktop.h>
#include <testsupport/WaitUntil.h>

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

bool g_onX = false;

bool pumpUntil(const std::function<bool()>& done)
{
    return testsupport::waitUntil([&] {
        QCoreApplication::processEvents();
        return done();
    });
}

TEST(BlankingWidget, LabelStandsInTheCentreOrWanders)
{
    EDSBlankingWidget blanking;
    blanking.mpSetText("Sharing");
    blanking.mpSetLabelMovePeriod(0);
    blanking.mpShow();
    QWidget* window = blanking.mfGetWindow();
    ASSERT_TRUE(window);
    ASSERT_TRUE(pumpUntil([&] { return window->isVisible() && window->width() > 100; })) << window->isVisible() << " " << window->width() << "x" << window->height() << " onX " << g_onX;
    blanking.mpSetLabelMovePeriod(0); // centres again for the full-screen size
    QLabel* label = blanking.mfGetLabel();
    EXPECT_EQ(label->text(), "Sharing");
    EXPECT_FALSE(blanking.mfIsLabelMoving());
    const QSize hint = label->sizeHint();
    EXPECT_EQ(label->geometry(), QRect((window->width() - hint.width()) / 2, (window->height() - hint.height()) / 2,
                                       hint.width(), hint.height()));
    EXPECT_TRUE(window->windowFlags() & Qt::WindowTransparentForInput);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);

    blanking.mpSetLabelMovePeriod(5);
    EXPECT_TRUE(blanking.mfIsLabelMoving());
    for (int i = 0; i < 20; ++i) {
        blanking.mpMoveLabel();
        EXPECT_TRUE(window->rect().contains(label->geometry())) << i;
    }

    if (g_onX) {
        // The window manager keeps it above the others.
        ASSERT_TRUE(testsupport::waitUntil([&] {
            QCoreApplication::processEvents();
            const auto r = testsupport::runProcess("xprop", {"-id", std::to_string(window->winId()), "_NET_WM_STATE"});
            return r.output.find("_NET_WM_STATE_ABOVE") != std::string::npos;
        }));
    }
}

TEST(BlankingWidget, OffsetWhenTheLabelDoesNotFit)
{
    struct Case {
        int window, label, random, offset;
    };
    const Case cases[] = {{1920, 200, 5000, 5000 % 1720}, {200, 200, 77, 0}, {100, 300, 77, 0}, {201, 200, 77, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(EDSBlankingWidget::randomOffset(c.window, c.label, c.random), c.offset) << c.window << " " << c.label;
}

TEST(DWMMemoryWatcher, TaskListColumnAndMeasurement)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString header = "\"Image Name\",\"PID\",\"Session Name\",\"Session#\",\"Mem Usage\"\r\n";
    struct Case {
        const char* name;
        QString output;
        int kb;
    };
    const Case cases[] = {
        {"group separators", header + "\"dwm.exe\",\"1234\",\"Console\",\"1\",\"45,678 K\"\r\n", 45678},
        {"no process", "INFO: No tasks are running which match the specified criteria.\r\n", 0},
        {"no blank", header + "\"dwm.exe\",\"1234\",\"Console\",\"1\",\"45678K\"\r\n", 0},
        {"too few columns", header + "\"dwm.exe\",\"1234\"\r\n", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EDSDWMMemoryWatcher::parseTaskListCsv(c.output), c.kb) << c.name;
    QLocale::setDefault(before);

    std::atomic<int> value{321};
    EDSDWMMemoryWatcher watcher(nullptr, [&] { return value.load(); });
    ASSERT_TRUE(testsupport::waitUntil([&] { return watcher.mfGetMemoryUsage() == 321; }));
    // No compositing manager on the display (or no display): 0.
    EXPECT_EQ(EDSDWMMemoryWatcher::compositorMemoryKb(), 0);
}

} // namespace

int main(int argc, char** argv)
{
    std::unique_ptr<testsupport::SplitDesktop> desktop;
    if (!testsupport::findProgram("openbox").empty() && !testsupport::findProgram("xprop").empty()) {
        desktop = std::make_unique<testsupport::SplitDesktop>(true);
        g_onX = desktop->ok();
    }
    ::setenv("QT_QPA_PLATFORM", g_onX ? "xcb" : "offscreen", 1);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    return result;
}
