// The blanking widget on a private X desktop with openbox (offscreen when none can start) and the
// compositor memory watcher.
#include "eds/EDSBlankingWidget.h"
#include "eds/EDSRegionWidget.h"

#include <windows/FakeWindows.h>

#include <testsupport/Process.h>
#include <testsupport/SplitDesktop.h>
#include <testsupport/WaitUntil.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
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

// The region widget's signals as (x, y, w, h, stillMoving) lists.
struct Selections {
    QList<QList<int>> seen;
    void watch(EDSRegionWidgetP* w)
    {
        QObject::connect(w, &EDSRegionWidgetP::sgCaptureRegionSelected,
                         [this](int x, int y, int wd, int h, bool moving) { seen.append({x, y, wd, h, moving}); });
    }
};

bool mouse(QWidget* w, QEvent::Type type, QPoint global, Qt::MouseButton button = Qt::NoButton)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, w->mapFromGlobal(global), global, button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
    return e.isAccepted();
}

TEST(RegionWidget, MovingStreamsResizingReportsOnRelease)
{
    EDSRegionWidgetP widget;
    widget.mpSetCaptureRegion(100, 100, 400, 300);
    widget.mpShow();
    Selections s;
    s.watch(&widget);

    // Moving: the frame strip outside the handles.
    mouse(&widget, QEvent::MouseMove, {110, 95});
    EXPECT_EQ(widget.mfGetGrabMode(), 9);
    mouse(&widget, QEvent::MouseButtonPress, {110, 95}, Qt::LeftButton);
    mouse(&widget, QEvent::MouseMove, {120, 105}, Qt::LeftButton);
    mouse(&widget, QEvent::MouseMove, {130, 115}, Qt::LeftButton);
    mouse(&widget, QEvent::MouseButtonRelease, {130, 115}, Qt::LeftButton);
    EXPECT_EQ(s.seen, (QList<QList<int>>{{110, 110, 400, 300, 1}, {120, 120, 400, 300, 1}, {120, 120, 400, 300, 0}}));

    // Resizing by the right edge: one report, on release.
    s.seen.clear();
    mouse(&widget, QEvent::MouseMove, {523, 270});
    EXPECT_EQ(widget.mfGetGrabMode(), 4);
    mouse(&widget, QEvent::MouseButtonPress, {523, 270}, Qt::LeftButton);
    mouse(&widget, QEvent::MouseMove, {600, 280}, Qt::LeftButton);
    mouse(&widget, QEvent::MouseMove, {620, 290}, Qt::LeftButton);
    mouse(&widget, QEvent::MouseButtonRelease, {620, 290}, Qt::LeftButton);
    EXPECT_EQ(s.seen, (QList<QList<int>>{{120, 120, 500, 300, 0}}));

    // A corner dragged across the opposite one: normalised.
    s.seen.clear();
    mouse(&widget, QEvent::MouseMove, {623, 423});
    EXPECT_EQ(widget.mfGetGrabMode(), 5);
    mouse(&widget, QEvent::MouseButtonPress, {623, 423}, Qt::LeftButton);
    mouse(&widget, QEvent::MouseMove, {60, 70}, Qt::LeftButton);
    mouse(&widget, QEvent::MouseButtonRelease, {60, 70}, Qt::LeftButton);
    EXPECT_EQ(s.seen, (QList<QList<int>>{{60, 70, 60, 50, 0}}));

    // Outside the frame a press is not taken.
    mouse(&widget, QEvent::MouseMove, {1000, 900});
    EXPECT_EQ(widget.mfGetGrabMode(), 0);
    EXPECT_FALSE(mouse(&widget, QEvent::MouseButtonPress, {1000, 900}, Qt::LeftButton));
}

TEST(RegionWidget, SelectionCancelsSilentlyOrSnapsToAWindow)
{
    auto state = std::make_shared<platform::windows::FakeWindowsState>();
    platform::windows::FakeWindow editor;
    editor.id = 11;
    editor.title = "Editor";
    editor.styles.visible = true;
    editor.geometry.window = editor.geometry.client = {300, 200, 900, 700};
    state->add(editor);
    platform::windows::FakeWindow panel;
    panel.id = 12;
    panel.parent = 11;
    panel.styles.visible = true;
    panel.styles.child = true;
    panel.geometry.window = panel.geometry.client = {320, 220, 520, 420};
    state->add(panel);

    EDSRegionWidgetP widget(std::make_shared<platform::windows::FakeWindows>(state));
    widget.mpSetCaptureRegion(100, 100, 400, 300);
    Selections s;
    s.watch(&widget);

    // Escape restores the region and says nothing; so does a right click.
    widget.mpOnSelectRegionButtonClicked();
    ASSERT_TRUE(widget.mfIsSelecting());
    mouse(&widget, QEvent::MouseButtonPress, {50, 50}, Qt::LeftButton);
    mouse(&widget, QEvent::MouseMove, {150, 120}, Qt::LeftButton);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &escape);
    EXPECT_FALSE(widget.mfIsSelecting());
    int x, y, w, h;
    widget.mfGetCaptureRegion(x, y, w, h);
    EXPECT_EQ(QRect(x, y, w, h), QRect(100, 100, 400, 300));
    widget.mpOnSelectRegionButtonClicked();
    mouse(&widget, QEvent::MouseButtonPress, {50, 50}, Qt::RightButton);
    EXPECT_FALSE(widget.mfIsSelecting());
    EXPECT_TRUE(s.seen.isEmpty());

    // A dragged rectangle.
    widget.mpOnSelectRegionButtonClicked();
    mouse(&widget, QEvent::MouseButtonPress, {400, 300}, Qt::LeftButton);
    mouse(&widget, QEvent::MouseMove, {200, 250}, Qt::LeftButton);
    mouse(&widget, QEvent::MouseButtonRelease, {200, 250}, Qt::LeftButton);
    EXPECT_EQ(s.seen, (QList<QList<int>>{{200, 250, 200, 50, 0}}));

    // Snapping: one click over the child window takes its rectangle.
    s.seen.clear();
    widget.mpSetWindowSnapping(true);
    widget.mpOnSelectRegionButtonClicked();
    ASSERT_EQ(widget.mfGetWindowTree().size(), 1);
    EXPECT_EQ(widget.mfGetWindowTree().first().mvChildren.size(), 1);
    mouse(&widget, QEvent::MouseMove, {400, 300});
    mouse(&widget, QEvent::MouseButtonPress, {400, 300}, Qt::LeftButton);
    EXPECT_EQ(s.seen, (QList<QList<int>>{{320, 220, 200, 200, 0}}));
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
