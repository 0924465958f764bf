// Touches from the room display: gestures through the long-touch and tap processors on a hand-driven
// timer, the two mappings onto the virtual desktop, and the worker's chain selection and injection.
#include "upserver/touch/ExtendedDesktopProcessor.h"
#include "upserver/touch/LongTouchProcessor.h"
#include "upserver/touch/TouchEventDoubleClickProcessor.h"
#include "upserver/touch/UPTouchHandlerThread.h"
#include "upserver/touch/UPTouchHandlerWorker.h"
#include "upserver/touch/WindowRectangleProcessor.h"

#include "content_source/DisplayHelper.h"
#include "content_source/WindowQueries.h"
#include "eds/DesktopInterface.h"
#include "eds/KeyboardMouseControl.h"

#include <display/FakeDisplay.h>
#include <windows/FakeWindows.h>

#include "testsupport/EventLoop.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <mutex>

using lptouch::MouseEvent;
using lptouch::TouchEvent;
using testsupport::LogCapture;

namespace {

// Fired by the test; the processor's handler gets onTimeout only through fire().
struct HandTimer : lpabstraction::Timer {
    explicit HandTimer(lpabstraction::Timer::Handler* h) : handler(h) {}
    // Only sets a flag: no time passes by itself, and the test decides whether the interval has
    // run out.
    void start() override { active = true; }
    void stop() override { active = false; }
    bool isActive() const override { return active; }
    void setSingleShotInterval(int ms) override { interval = ms; }
    // Clears active before the call, as a single-shot timer does. Were it still set, the up after
    // a hold would count as early and send a left click after the right one.
    void fire()
    {
        active = false;
        handler->onTimeout();
    }
    lpabstraction::Timer::Handler* handler;
    bool active = false;
    int interval = 0;
};

// Writes each mouse event as text, with a dash for a button that is up: a left press at 1000, 2000
// is "1000 2000 L-", the release of a double click "1000 2000 -- double".
struct MouseLog : lptouch::Processor<MouseEvent&> {
    void process(MouseEvent& e) override
    {
        events << QString("%1 %2 %3%4%5")
                      .arg(e.x)
                      .arg(e.y)
                      .arg(e.leftButton ? "L" : "-")
                      .arg(e.rightButton ? "R" : "-")
                      .arg(e.doubleClick ? " double" : "");
    }
    QStringList events;
};

// Records positions only; the type and time of a forwarded touch are not compared.
struct TouchLog : lptouch::Processor<TouchEvent&> {
    void process(TouchEvent& e) override { events << QString("%1 %2").arg(e.x).arg(e.y); }
    QStringList events;
};

// The id keeps its default 0, as in the worker, so all touches belong to one finger.
TouchEvent touch(int type, uint16_t x, uint16_t y, uint32_t time)
{
    TouchEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.time = time;
    return e;
}

// The chain the worker builds, on a hand timer.
struct Gestures {
    // The factory runs while longTouch is being constructed and stores the raw pointer in timer;
    // the processor owns the object.
    Gestures()
        : longTouch([this](lpabstraction::Timer::Handler* h) {
              auto t = std::make_unique<HandTimer>(h);
              timer = t.get();
              return t;
          })
    {
        longTouch.setNext(&taps);
        longTouch.setMouseProcessor(&mouse);
        taps.setNext(&mouse);
    }
    void send(std::initializer_list<TouchEvent> touches)
    {
        // Copies each touch, because the elements of an initializer_list are const and process()
        // takes a reference it may write to.
        for (TouchEvent e : touches)
            longTouch.process(e);
    }
    // Must stay declared above longTouch: members are initialised in this order, and a later
    // nullptr would overwrite the pointer that the factory has stored.
    HandTimer* timer = nullptr;
    MouseLog mouse;
    lptouch::TouchEventDoubleClickProcessor taps;
    lptouch::LongTouchProcessor longTouch;
};

} // namespace

TEST(TouchGestures, TapHoldMoveAndDoubleTap)
{
    using T = TouchEvent;
    // The cases sit on the limits. A move of 436 on both axes yields nothing, one of 437 releases
    // the held down. The second down of the double tap comes 220 ms after the first up and 655
    // units from the first down; 656 units, or a gap of 480 - 80 = 400 ms, make two single clicks.
    struct Case {
        const char* name;
        std::vector<TouchEvent> touches;
        bool fireTimer; // the 500 ms passed after the touches
        std::vector<TouchEvent> after;
        QStringList mouse;
    } cases[] = {
        {"tap", {touch(T::Down, 1000, 2000, 0), touch(T::Up, 1000, 2000, 100)}, false, {}, {"1000 2000 L-", "1000 2000 --"}},
        {"hold", {touch(T::Down, 1000, 2000, 0)}, true, {touch(T::Up, 1000, 2000, 700)},
         {"1000 2000 --", "1000 2000 -R", "1000 2000 --"}},
        {"small move is held", {touch(T::Down, 1000, 2000, 0), touch(T::Move, 1436, 2436, 100)}, false, {}, {}},
        {"move of 437", {touch(T::Down, 1000, 2000, 0), touch(T::Move, 1437, 2000, 100)}, false, {},
         {"1000 2000 L-", "1437 2000 L-"}},
        {"move of 437 to the left", {touch(T::Down, 1000, 2000, 0), touch(T::Move, 563, 2000, 100)}, false, {},
         {"1000 2000 L-", "563 2000 L-"}},
        {"double tap",
         {touch(T::Down, 1000, 2000, 0), touch(T::Up, 1010, 2000, 80), touch(T::Down, 1655, 2655, 300),
          touch(T::Up, 1655, 2655, 380)},
         false,
         {},
         {"1000 2000 L-", "1000 2000 --", "1000 2000 L- double", "1000 2000 -- double"}},
        {"second tap too far",
         {touch(T::Down, 1000, 2000, 0), touch(T::Up, 1000, 2000, 80), touch(T::Down, 1656, 2000, 300),
          touch(T::Up, 1656, 2000, 380)},
         false,
         {},
         {"1000 2000 L-", "1000 2000 --", "1656 2000 L-", "1656 2000 --"}},
        {"second tap too late",
         {touch(T::Down, 1000, 2000, 0), touch(T::Up, 1000, 2000, 80), touch(T::Down, 1000, 2000, 480),
          touch(T::Up, 1000, 2000, 560)},
         false,
         {},
         {"1000 2000 L-", "1000 2000 --", "1000 2000 L-", "1000 2000 --"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A chain of its own for each case, so that no tap history reaches the next one.
        Gestures g;
        EXPECT_EQ(g.timer->interval, 500);
        for (TouchEvent e : c.touches)
            g.send({e});
        if (c.fireTimer) {
            // The down must still be held here, otherwise the fired timer would prove nothing
            // about a long touch.
            ASSERT_TRUE(g.timer->isActive());
            g.timer->fire();
        }
        for (TouchEvent e : c.after)
            g.send({e});
        // Compares the whole list, so a surplus event fails as well as an absent one.
        EXPECT_EQ(g.mouse.events, c.mouse);
    }
}

TEST(TouchMapping, DisplayOntoTheDesktop)
{
    // The capture is shared by the tests, and the count at the end must not include earlier
    // warnings.
    LogCapture::instance().clear();
    // In the third case the right edge of the left display is pixel 1919 of 0..3839: 1919 * 65535
    // / 3839 = 32758.96, cut to 32758. In the fourth, y covers only 480 of 1080 rows: about 239.5
    // * 65535 / 1079 gives 14546.
    struct Case {
        QRect desktop, display;
        uint16_t x, y;
        QString mapped; // empty: dropped
    } cases[] = {
        {{0, 0, 3840, 1080}, {1920, 0, 1920, 1080}, 65535, 65535, "65535 65535"},
        {{0, 0, 3840, 1080}, {1920, 0, 1920, 1080}, 0, 0, "32776 0"},
        {{0, 0, 3840, 1080}, {0, 0, 1920, 1080}, 65535, 32768, "32758 32768"},
        {{0, 0, 2560, 1080}, {1920, 0, 640, 480}, 65535, 32768, "65535 14546"},
        {{0, 0, 3840, 1080}, {}, 100, 100, ""},                      // the display is not in the list
        {{0, 0, 1, 1080}, {0, 0, 1, 1080}, 100, 100, ""},            // one pixel wide
    };
    for (const auto& c : cases) {
        lptouch::ExtendedDesktopProcessor processor;
        TouchLog log;
        processor.setNext(&log);
        processor.setRects(c.desktop, c.display);
        TouchEvent e = touch(TouchEvent::Down, c.x, c.y, 0);
        // process() overwrites the position it is given, so the second call needs an unmapped
        // copy.
        TouchEvent again = e;
        processor.process(e);
        // The second touch shows that the mapping gives the same result again and that a dropped
        // touch is not logged twice.
        processor.process(again);
        const QStringList expected = c.mapped.isEmpty() ? QStringList() : QStringList{c.mapped, c.mapped};
        EXPECT_EQ(log.events, expected) << c.display.width() << " " << c.x;
    }
    // Each unmapped processor says so once.
    EXPECT_EQ(LogCapture::instance().count("[lptouch::ExtendedDesktopProcessor::process] no mapping"), 2);
}

TEST(TouchMapping, WindowOntoTheDesktop)
{
    // The test keeps a pointer to the state behind the fake, so it can change the foreground
    // window later on.
    auto state = std::make_shared<platform::windows::FakeWindowsState>();
    platform::windows::FakeWindow w;
    w.id = 42;
    w.styles.visible = true;
    w.geometry.window = {100, 200, 901, 1001}; // client 801 x 801 at (100, 200)
    state->windows = {w};
    // Without this the processor would drop every touch at its first check.
    state->foreground = 42;
    content_source::setWindows(std::make_shared<platform::windows::FakeWindows>(state));
    QRect virtualDesktop(0, 0, 1921, 1081); // right - left = 1920
    // In the first case x = 0 becomes pixel 100 - 1 = 99, and 99 * 65535 / 1920 is cut to 3379; y
    // = 65535 becomes 200 + 799 = 999, and 999 * 65535 / 1080 is cut to 60619. The bars of the
    // wider picture end at 16383.75, so 16383 is dropped and 16384 goes through.
    struct Case {
        int pictureWidth, pictureHeight;
        uint16_t x, y;
        QString mapped;
    } cases[] = {
        // Same aspect: proportional over the whole client area.
        {801, 801, 0, 65535, "3379 60619"},
        {801, 801, 65535, 0, "30685 12075"},
        // A wider picture: the window shows with bars left and right; touches on them are dropped.
        {1600, 800, 16383, 32768, ""},
        {1600, 800, 16384, 32768, "3379 36348"},
        {1600, 800, 32768, 32768, "17032 36348"},
        // A higher picture: bars above and below.
        {800, 1600, 32768, 16383, ""},
        {800, 1600, 32768, 49151, "17032 60619"},
    };
    for (const auto& c : cases) {
        // Captures by reference, so the processor sees the rectangle as it is at each touch.
        lptouch::WindowRectangleProcessor processor([&] { return virtualDesktop; });
        TouchLog log;
        processor.setNext(&log);
        processor.setWindow(42);
        processor.setPictureSize(c.pictureWidth, c.pictureHeight);
        TouchEvent e = touch(TouchEvent::Down, c.x, c.y, 0);
        processor.process(e);
        const QStringList expected = c.mapped.isEmpty() ? QStringList() : QStringList{c.mapped};
        EXPECT_EQ(log.events, expected) << c.pictureWidth << "x" << c.pictureHeight << " at " << c.x << "," << c.y;
    }
    // Behind another window, or on a one-pixel desktop, nothing goes through.
    lptouch::WindowRectangleProcessor processor([&] { return virtualDesktop; });
    TouchLog log;
    processor.setNext(&log);
    processor.setWindow(42);
    processor.setPictureSize(801, 801);
    // Window 42 still exists and has its client area; only the foreground check can stop this
    // touch.
    state->foreground = 7;
    TouchEvent e = touch(TouchEvent::Down, 100, 100, 0);
    processor.process(e);
    // Back in front, so that the next drop comes from the desktop's width alone.
    state->foreground = 42;
    virtualDesktop = QRect(0, 0, 1, 1081);
    // The same event can be used again, because a dropped touch leaves it unchanged.
    processor.process(e);
    EXPECT_TRUE(log.events.isEmpty());
    // Takes the fake out again, so that later tests do not see window 42.
    content_source::setWindows(nullptr);
}

namespace {

// The input the worker injects, recorded (on the worker's thread; read under the lock).
struct Injected {
    std::mutex mutex;
    QStringList events;
    void add(const QString& event)
    {
        std::lock_guard<std::mutex> lock(mutex);
        events << event;
    }
    // Hands over the events and leaves the list empty, so each check sees only what came after the
    // last one.
    QStringList take()
    {
        std::lock_guard<std::mutex> lock(mutex);
        QStringList out;
        out.swap(events);
        return out;
    }
    // Lets a test poll for the expected number without emptying the list.
    int size()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return events.size();
    }
};

// The worker owns the control, while the log is shared with the test and can be read after the
// worker is gone.
struct RecordingControl : edsserver::KeyboardMouseControl {
    explicit RecordingControl(std::shared_ptr<Injected> log) : log(std::move(log)) {}
    QString lastError() const override { return {}; }
    bool sendKeyEvent(int, Qt::KeyboardModifiers, const QString&, bool) override { return false; }
    bool simulateKeyCombination(const QString&) override { return false; }
    bool sendMouseEvent(bool, bool, bool, unsigned, unsigned, int, int, int) override { return false; }
    // Buttons come before the position here, while the text puts the position first. The double
    // click flag is not recorded, so these tests do not check it.
    bool sendVirtualDesktopMouseEvent(bool left, bool right, int x, int y, bool) override
    {
        log->add(QString("%1 %2 %3%4").arg(x).arg(y).arg(left ? "L" : "-").arg(right ? "R" : "-"));
        return true;
    }
    bool blockInput() override { return false; }
    bool unblockInput() override { return false; }
    std::shared_ptr<Injected> log;
};

// Numbers the screens from 1 in list order and makes the first one primary; captured is such a
// number, not an index.
EDSDesktopConfiguration screens(const QList<QRect>& rects, int captured)
{
    EDSDesktopConfiguration c;
    int id = 0;
    for (const QRect& r : rects) {
        EDSScreenInfo info;
        info.id = ++id;
        info.geometry = r;
        info.active = true;
        info.primary = id == 1;
        c.screens << info;
    }
    c.capturedId = captured;
    c.updateCapturedScreen();
    return c;
}

using TouchList = std::vector<unifiedprotocol::TouchNotificationParams>;

// Each tuple is state, x, y, with 1 for down, 2 for up and 3 for move. The state is a plain int so
// that a test can also send a number outside the enum.
QSharedPointer<TouchList> batch(std::initializer_list<std::tuple<int, uint16_t, uint16_t>> touches)
{
    auto list = QSharedPointer<TouchList>::create();
    for (const auto& [state, x, y] : touches) {
        unifiedprotocol::TouchNotificationParams p;
        // Differs from 0 on purpose of the data only: the worker does not read it and gives every
        // event the id 0.
        p.touchId = 1;
        p.x = x;
        p.y = y;
        p.touchState = static_cast<unifiedprotocol::TouchType>(state);
        list->push_back(p);
    }
    return list;
}

// Replaces the input control, the desktop configuration and the display list, so a worker runs
// without real screens or input. The configuration starts with one screen while the display list
// has two, which shows which of the two sources a call reads.
class TouchWorker : public ::testing::Test {
protected:
    void SetUp() override
    {
        LogCapture::instance().clear();
        // The lambda holds its own share of the log and does not depend on the fixture.
        edsserver::factory::testing::setCreateKeyboardMouseControlFunction(
            [log = injected] { return std::make_unique<RecordingControl>(log); });
        setConfiguration(screens({QRect(0, 0, 1920, 1080)}, 1));
        display->displayConfig = true;
        display->devices = {{"A", "gpu", platform::display::AttachedToDesktop | platform::display::PrimaryDevice, "", ""},
                            {"B", "gpu", platform::display::AttachedToDesktop, "", ""}};
        display->sources = {{"A", true, 1920, 1080, 32, 0, 0, ""}, {"B", true, 1920, 1080, 32, 1920, 0, ""}};
        content_source::helper::setDisplay(std::make_shared<platform::display::FakeDisplay>(display));
    }
    // These replacements are set through free functions and would otherwise last beyond the
    // fixture.
    void TearDown() override
    {
        edsserver::factory::testing::resetCreateKeyboardMouseControlFunction();
        edscommon::desktopinterface::setFunctions(edscommon::desktopinterface::Functions());
        content_source::helper::setDisplay(nullptr);
    }
    void setConfiguration(EDSDesktopConfiguration configuration)
    {
        edscommon::desktopinterface::Functions f;
        // Returns a fixed copy. To change the screens a test calls this again, and a worker
        // notices only when it configures itself anew.
        f.getDesktopConfiguration = [configuration] { return configuration; };
        edscommon::desktopinterface::setFunctions(f);
    }
    // The constructor already reads the configuration, so a test that needs other screens from the
    // start sets them first. The clock returns now, which stays at 1000 unless a test changes it,
    // so all touches have the same time and no limit runs out.
    std::unique_ptr<UPTouchHandlerWorker> make()
    {
        return std::make_unique<UPTouchHandlerWorker>(
            [](lpabstraction::Timer::Handler* h) { return std::make_unique<HandTimer>(h); }, [this] { return now; },
            [] { return QRect(0, 0, 3840, 1080); });
    }
    std::shared_ptr<Injected> injected = std::make_shared<Injected>();
    std::shared_ptr<platform::display::FakeDisplayState> display = std::make_shared<platform::display::FakeDisplayState>();
    uint32_t now = 1000;
};

} // namespace

// One screen: touches go straight to the gestures; a shared display of two maps onto the desktop;
// an unknown touch state is logged and ends the gesture like a cancel.
TEST_F(TouchWorker, ChainSelectionAndInjection)
{
    auto worker = make();
    EXPECT_TRUE(worker->startsWithLongTouch());
    // With a single screen there is no mapping, so the position comes out as it went in.
    worker->sendTouchParams(batch({{1, 65535, 32768}, {2, 65535, 32768}}));
    EXPECT_EQ(injected->take(), (QStringList{"65535 32768 L-", "65535 32768 --"}));

    // The worker is not told of this; the next call selects a display and reads the display list
    // instead.
    setConfiguration(screens({QRect(0, 0, 1920, 1080), QRect(1920, 0, 1920, 1080)}, 1));
    worker->setContentSource(2, true);
    EXPECT_FALSE(worker->startsWithLongTouch());
    EXPECT_EQ(worker->extendedDesktopProcessor().displayRect(), QRect(1920, 0, 1920, 1080));
    EXPECT_EQ(worker->windowRectangleProcessor().pictureWidth(), 1920);
    // The move is far beyond 436 units and releases the held down. On the right display 30000 is
    // about pixel 1920 + 878.46, and 2798.46 * 65535 / 3839 is cut to 47772. State 7 becomes a
    // cancel, which convert() sends with the left button up.
    worker->sendTouchParams(batch({{1, 65535, 0}, {3, 30000, 0}, {7, 30000, 0}}));
    EXPECT_EQ(injected->take(), (QStringList{"65535 0 L-", "47772 0 L-", "47772 0 --"}));
    EXPECT_EQ(LogCapture::instance().count("[UPTouchHandlerWorker::processTouchParams] unknown touchstate 7"), 1);

    // A window share starts with the window's mapping; the whole desktop again with id 0.
    worker->setContentSource(4711, false);
    EXPECT_TRUE(worker->startsWithWindow());
    EXPECT_EQ(worker->windowRectangleProcessor().window(), 4711u);
    // The id decides: with 0 the flag has no effect. The two screens set above are read now, and
    // the captured one is the first.
    worker->setContentSource(0, true);
    EXPECT_FALSE(worker->startsWithWindow());
    EXPECT_EQ(worker->extendedDesktopProcessor().displayRect(), QRect(0, 0, 1920, 1080));
    setConfiguration(screens({QRect(0, 0, 1920, 1080)}, 1));
    // Needed because the worker does not watch the configuration; with one screen left the chain
    // starts at the long-touch processor again.
    worker->desktopConfigChanged();
    EXPECT_TRUE(worker->startsWithLongTouch());
}

// The thread takes batches once its worker exists and injects on its own thread; a content source
// set before then is kept.
TEST_F(TouchWorker, ThreadHandsOverQueued)
{
    // This worker is made with the default arguments, so it runs on a real QTimer and the local
    // time.
    auto thread = std::make_unique<UPTouchHandlerThread>();
    // The worker may or may not exist at this moment. Either way the source is applied, pending or
    // queued.
    thread->setContentSource(0, true);
    // Until the worker exists the two calls below would return false.
    ASSERT_TRUE(thread->waitForWorker(5000));
    EXPECT_TRUE(thread->desktopConfigChanged());
    // Down and up share a batch, so the timer cannot fire between them and turn the tap into a
    // right click.
    EXPECT_TRUE(thread->sendTouchParams(batch({{1, 100, 100}, {2, 100, 100}})));
    // The injection happens on the other thread, so the test waits for both events instead of
    // reading the log at once.
    EXPECT_TRUE(testsupport::spinUntil([&] { return injected->size() == 2; }, 5000));
    // Joins the thread before the log is read, so nothing can be added after the comparison.
    thread.reset();
    EXPECT_EQ(injected->take(), (QStringList{"100 100 L-", "100 100 --"}));
}

// A change of the displays while a window is shared keeps the window's mapping.
TEST_F(TouchWorker, WindowShareSurvivesADisplayChange)
{
    auto worker = make();
    worker->setContentSource(4711, false);
    // The captured screen is the second one, so the rectangle checked at the end can only come
    // from this new configuration.
    setConfiguration(screens({QRect(0, 0, 1920, 1080), QRect(1920, 0, 1920, 1080)}, 2));
    worker->desktopConfigChanged();
    EXPECT_TRUE(worker->startsWithWindow());
    // The desktop mapping was updated although touches do not pass through it while the window is
    // shared.
    EXPECT_EQ(worker->extendedDesktopProcessor().displayRect(), QRect(1920, 0, 1920, 1080));
}
