// The second press of a quick double press does nothing when the view changed since the first, as
// the desktop's stamps time them: keys after keys, clicks after clicks near the first; a press past
// the interval, on an unchanged view, of the other kind, far away or without a stamp acts. Events
// go to a window that records what reaches it, through the application's event filters.
#include "ui/DoublePressGuard.h"

#include <testsupport/EventLoop.h>
#include <testsupport/LogCapture.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QMouseEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Records every key and button press that reaches it, and the releases.
class RecordingWindow : public QWindow {
public:
    std::vector<std::string> got;

protected:
    bool event(QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress: got.push_back(static_cast<QKeyEvent*>(e)->isAutoRepeat() ? "repeat" : "key"); break;
        case QEvent::KeyRelease: got.push_back("key up"); break;
        case QEvent::MouseButtonPress: got.push_back("click"); break;
        case QEvent::MouseButtonDblClick: got.push_back("double"); break;
        case QEvent::MouseButtonRelease: got.push_back("click up"); break;
        default: break;
        }
        return QWindow::event(e);
    }
};

class DoublePress : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::LogCapture::instance().clear();
        guard.watchApplication();
        guard.setWindow(&window);
        guard.setView(QStringLiteral("passcode"));
    }
    void send(QEvent::Type type, ulong stamp, bool repeat = false, QWindow* to = nullptr)
    {
        // As the desktop sends it: with the key's scan code.
        QKeyEvent event(type, Qt::Key_Return, Qt::NoModifier, 36, Qt::Key_Return, 0, QString(), repeat);
        event.setTimestamp(stamp);
        QCoreApplication::sendEvent(to ? to : &window, &event);
    }
    void key(ulong stamp, QWindow* to = nullptr)
    {
        send(QEvent::KeyPress, stamp, false, to);
        send(QEvent::KeyRelease, stamp, false, to);
    }
    void click(ulong stamp, QPoint at = {50, 50}, bool twice = false)
    {
        std::vector<QEvent::Type> types{QEvent::MouseButtonPress};
        if (twice)
            types.push_back(QEvent::MouseButtonDblClick); // what Qt sends after a second press near the first
        types.push_back(QEvent::MouseButtonRelease);
        for (const QEvent::Type type : types) {
            QMouseEvent event(type, at, at, Qt::LeftButton, type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                              Qt::NoModifier);
            event.setTimestamp(stamp);
            QCoreApplication::sendEvent(&window, &event);
        }
    }
    RecordingWindow window;
    DoublePressGuard guard{nullptr, [] { return 400; }, [] { return 5; }};
};

} // namespace

// Two presses, the view changed by the first (or not), the second some milliseconds later.
TEST_F(DoublePress, TheSecondPressActsOnlyWhereThePersonCouldHaveSeenTheNewView)
{
    struct Case {
        const char* name;
        bool firstByKey, secondByKey;
        int gapMs;
        bool viewChanged;
        QPoint secondAt;
        bool acts;
    };
    const Case cases[] = {
        {"Return twice 120 ms apart", true, true, 120, true, {}, false},
        {"Return twice 250 ms apart", true, true, 250, true, {}, false},
        {"Return twice 400 ms apart", true, true, 400, true, {}, false},
        {"the stamps a busy desktop gives 400 ms", true, true, 404, true, {}, false},
        {"Return 1 s after", true, true, 1000, true, {}, true},
        {"Return past the interval and its margin", true, true, 501, true, {}, true},
        {"keys on a view that stayed (digits, a field)", true, true, 120, false, {}, true},
        {"a click after a key", true, false, 120, true, {50, 50}, true},
        {"a double click", false, false, 200, true, {52, 51}, false},
        {"a click far from the first", false, false, 200, true, {50, 90}, true},
        {"a double click on a view that stayed", false, false, 200, false, {50, 50}, true},
        {"a key after a click", false, true, 120, true, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.got.clear();
        guard.setView(QStringLiteral("before ") + c.name);
        const ulong first = 1000000 + 10000 * ulong(&c - cases);
        if (c.firstByKey)
            key(first);
        else
            click(first);
        if (c.viewChanged)
            guard.setView(QStringLiteral("after ") + c.name);
        const int ignored = guard.ignored();
        if (c.secondByKey)
            key(first + ulong(c.gapMs));
        else
            click(first + ulong(c.gapMs), c.secondAt, !c.firstByKey && c.secondAt == QPoint(52, 51));
        EXPECT_EQ(guard.ignored(), ignored + (c.acts ? 0 : 1));
        const std::string firstOne = c.firstByKey ? "key" : "click";
        const std::string second = c.secondByKey ? "key" : "click";
        std::vector<std::string> expected{firstOne, firstOne + " up"};
        if (c.acts) {
            expected.push_back(second);
            expected.push_back(second + " up");
        }
        EXPECT_EQ(window.got, expected);
    }
    EXPECT_EQ(testsupport::LogCapture::instance().count("the second press of a double press, it does nothing"), 5);
}

// A third press is judged against the first, the one that acted: Return three times 120 ms apart
// acts once (the third held down: its repeats do nothing either); once more well after, it acts. Events without a stamp (automation) are never judged, nor are those of
// another window.
TEST_F(DoublePress, ThirdPressesRepeatsAndUnstampedEvents)
{
    key(5000);
    guard.setView(QStringLiteral("session"));
    key(5120);
    send(QEvent::KeyPress, 5240);
    for (const ulong repeat : {5740, 5770}) { // as the desktop repeats a key held down
        send(QEvent::KeyRelease, repeat, true);
        send(QEvent::KeyPress, repeat, true);
    }
    send(QEvent::KeyRelease, 5800);
    EXPECT_EQ(guard.ignored(), 2);
    key(5900);
    EXPECT_EQ(guard.ignored(), 2);
    EXPECT_EQ(window.got, (std::vector<std::string>{"key", "key up", "key", "key up"}));

    window.got.clear();
    guard.setView(QStringLiteral("a"));
    key(0);
    guard.setView(QStringLiteral("b"));
    key(0);
    EXPECT_EQ(window.got.size(), 4u);

    RecordingWindow other;
    guard.setView(QStringLiteral("c"));
    key(9000, &other);
    guard.setView(QStringLiteral("d"));
    key(9100, &other);
    EXPECT_EQ(other.got.size(), 4u);
    EXPECT_EQ(guard.ignored(), 2);
}

// A key held down acts once: the desktop's repeats of it (flagged as repeats or not, Qt flags only
// some) reach nothing until it went up, in any window of the program; the next press after its
// release acts, and so does one long after a release that went to another program. A navigation key after a press that changed the view ends the hold: the next press
// acts at once.
// Each press the window handled is told by its stamp (a key's press, a click's release), a press the
// guard took too, with one line of what it met; a navigation key, a key that presses nothing, a
// repeat and another window's press are no press of the window's.
TEST_F(DoublePress, EachPressHandledIsToldByItsStamp)
{
    EXPECT_EQ(guard.lastPressStamp(), -1.0);
    key(4000000);
    EXPECT_EQ(guard.lastPressStamp(), 4000000.0);
    click(4000900);
    EXPECT_EQ(guard.lastPressStamp(), 4000900.0);
    guard.setView(QStringLiteral("changed by the click"));
    click(4001100); // the second click of a double click, taken by the guard and told
    EXPECT_EQ(guard.lastPressStamp(), 4001100.0);
    EXPECT_EQ(testsupport::LogCapture::instance().count("[Press] 4001100 window not ready nothing"), 1);
    RecordingWindow other;
    const auto press = [](QWindow& to, Qt::Key k, ulong stamp) {
        QKeyEvent event(QEvent::KeyPress, k, Qt::NoModifier, 23, k, 0);
        event.setTimestamp(stamp);
        QCoreApplication::sendEvent(&to, &event);
    };
    press(window, Qt::Key_Tab, 4002000);
    press(window, Qt::Key_A, 4002100);
    press(other, Qt::Key_Return, 4002200);
    EXPECT_EQ(guard.lastPressStamp(), 4001100.0);
    guard.notePress(QStringLiteral("shareButton"), QStringLiteral("ready"), true);
    EXPECT_EQ(testsupport::LogCapture::instance().count("shareButton ready acts"), 1);
}

TEST_F(DoublePress, AKeyHeldDownActsOnceAndANavigationKeyEndsTheHold)
{
    struct Case {
        const char* name;
        bool flagged;      // the repeats carry Qt's flag
        bool pairs;        // each repeat comes with a release of its own, of the press's stamp
        bool otherWindow;  // held in another window of the program (a dialog, the tray's menu)
    };
    const Case cases[] = {
        {"repeats as presses alone", false, false, false},
        {"repeats flagged", true, false, false},
        {"repeats flagged, each with its release", true, true, false},
        {"repeats unflagged, each with its release (the press not yet queued)", false, true, false},
        {"held in another window", false, false, true},
    };
    RecordingWindow other;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingWindow& to = c.otherWindow ? other : window;
        to.got.clear();
        const ulong first = 2000000 + 100000 * ulong(&c - cases);
        send(QEvent::KeyPress, first, false, &to);
        guard.setView(QStringLiteral("held ") + c.name); // the press changed the view
        for (ulong at = first + 660; at < first + 1500; at += 40) {
            if (c.pairs)
                send(QEvent::KeyRelease, at, c.flagged, &to);
            send(QEvent::KeyPress, at, c.flagged, &to);
        }
        send(QEvent::KeyRelease, first + 1500, false, &to);
        // (An unflagged release of a repeat reaches the window: nothing acts on a release.)
        EXPECT_EQ(std::count(to.got.begin(), to.got.end(), "key"), 1);
        EXPECT_EQ(std::count(to.got.begin(), to.got.end(), "repeat"), 0);
        EXPECT_EQ(to.got.back(), "key up");
        const size_t before = to.got.size();
        key(first + 2500, &to); // pressed again after it went up
        EXPECT_EQ(to.got.size(), before + 2);
    }
    EXPECT_EQ(testsupport::LogCapture::instance().count("a repeat of a key held down, it does nothing"), 5);
    // Its release went to another program (the focus elsewhere meanwhile): a press long after acts.
    window.got.clear();
    send(QEvent::KeyPress, 2900000);
    send(QEvent::KeyPress, 2900000 + DoublePressGuard::kRepeatGapMs + 500);
    EXPECT_EQ(window.got, (std::vector<std::string>{"key", "key"}));
    send(QEvent::KeyRelease, 2905000);

    // Return changes the view; Tab 200 ms later, then Space 200 ms after it: it acts.
    window.got.clear();
    guard.setView(QStringLiteral("ready"));
    key(3000000);
    guard.setView(QStringLiteral("sharing"));
    EXPECT_TRUE(guard.holding());
    EXPECT_TRUE(guard.heldByKey());
    int navigated = 0;
    QObject::connect(&guard, &DoublePressGuard::navigated, [&navigated] { ++navigated; });
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent tab(type, Qt::Key_Tab, Qt::NoModifier);
        tab.setTimestamp(3000200);
        QCoreApplication::sendEvent(&window, &tab);
    }
    EXPECT_EQ(navigated, 1);
    EXPECT_FALSE(guard.holding());
    const int ignored = guard.ignored();
    {
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        space.setTimestamp(3000400);
        QCoreApplication::sendEvent(&window, &space);
    }
    EXPECT_EQ(guard.ignored(), ignored);
    EXPECT_EQ(window.got.back(), "key");
}

// The stamps' clock is read off the events (the least difference to the window's clock); a click
// made within the interval and the margin after a time on it, or before that time (handled late),
// counts as within; one made later does not.
TEST(DoublePressClock, AClickIsTimedAgainstAChangeOnTheStampsOwnClock)
{
    qint64 now = 50000;
    DoublePressGuard guard(nullptr, [] { return 400; }, [] { return 5; }, [&now] { return now; });
    RecordingWindow window;
    guard.watchApplication();
    guard.setWindow(&window);
    EXPECT_EQ(guard.stampNow(), -1.0);
    const auto event = [&](QEvent::Type type, ulong stamp) {
        QMouseEvent e(type, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        e.setTimestamp(stamp);
        QCoreApplication::sendEvent(&window, &e);
    };
    event(QEvent::MouseMove, 1000);  // handled at once: the stamps' clock is 49000 behind
    now = 52000;
    event(QEvent::MouseMove, 2900);  // handled 100 ms late: the clock stays as read
    EXPECT_EQ(guard.stampNow(), 3000.0);
    const double changed = guard.stampNow();
    struct Click {
        ulong stamp;
        bool within;
    };
    for (const Click& c : {Click{3300, true}, Click{3500, true}, Click{3501, false}, Click{2900, true}}) {
        SCOPED_TRACE(c.stamp);
        now += 1000; // however late it is handled
        event(QEvent::MouseButtonRelease, c.stamp);
        EXPECT_EQ(guard.clickedWithin(changed), c.within);
    }
    EXPECT_FALSE(guard.clickedWithin(-1));
}

// A Space typed into a text field is text: a name typed right after a press that changed the view
// ("Room Alpha" after the Return that ended the last session) keeps its space.
TEST(DoublePressText, ASpaceTypedIntoAFieldIsText)
{
    QQuickWindow window;
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick 2.12\nTextInput { width: 200; height: 20 }", QUrl());
    auto* field = qobject_cast<QQuickItem*>(component.create());
    ASSERT_NE(field, nullptr);
    field->setParentItem(window.contentItem());
    window.resize(200, 40);
    window.show();
    window.requestActivate();
    ASSERT_TRUE(testsupport::spinUntil([&] { return QGuiApplication::focusWindow() == &window; }, 5000));
    field->forceActiveFocus();
    DoublePressGuard guard(nullptr, [] { return 400; }, [] { return 5; });
    guard.watchApplication();
    guard.setWindow(&window);
    guard.setView(QStringLiteral("session"));
    const auto type = [&](Qt::Key k, const QString& text, ulong stamp) {
        for (const QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(t, k, Qt::NoModifier, text);
            event.setTimestamp(stamp);
            QCoreApplication::sendEvent(&window, &event);
        }
    };
    type(Qt::Key_Return, QString(), 7000); // the press that changes the view
    guard.setView(QStringLiteral("connect"));
    type(Qt::Key_A, QStringLiteral("a"), 7100);
    type(Qt::Key_Space, QStringLiteral(" "), 7150);
    type(Qt::Key_B, QStringLiteral("b"), 7200);
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("a b"));
    EXPECT_EQ(guard.ignored(), 0);
    type(Qt::Key_Return, QString(), 7250); // Return in the field still is a press
    EXPECT_EQ(guard.ignored(), 1);
    delete field;
}
