// Touches of the room display and the slide keys as local input on the split Xvfb (no window
// manager), through XTest, against xdotool and xev.
#include "upserver/touch/UPTouchHandlerThread.h"

#include "system/SlideKeySender.h"

#include "testsupport/EventLoop.h"
#include "testsupport/Process.h"
#include "testsupport/SplitDesktop.h"

#include <gtest/gtest.h>

#include <QPoint>
#include <QProcess>
#include <QRegularExpression>

using TouchList = std::vector<unifiedprotocol::TouchNotificationParams>;

namespace {

QSharedPointer<TouchList> batch(std::initializer_list<std::tuple<int, uint16_t, uint16_t>> touches)
{
    auto list = QSharedPointer<TouchList>::create();
    for (const auto& [state, x, y] : touches) {
        unifiedprotocol::TouchNotificationParams p;
        p.touchId = 1;
        p.x = x;
        p.y = y;
        p.touchState = static_cast<unifiedprotocol::TouchType>(state);
        list->push_back(p);
    }
    return list;
}

// xev with its output read as it comes: one entry per event, "ButtonPress 1", "KeyRelease Right".
class Xev {
public:
    explicit Xev(const QStringList& arguments)
    {
        m_process.start("/usr/bin/stdbuf", QStringList{"-oL", "/usr/bin/xev"} + arguments);
        m_process.waitForStarted(5000);
    }
    ~Xev()
    {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
    QStringList events()
    {
        m_text += QString::fromLocal8Bit(m_process.readAllStandardOutput());
        QStringList out;
        static const QRegularExpression event(
            "(ButtonPress|ButtonRelease|KeyPress|KeyRelease) event,[^\\n]*\\n[^\\n]*\\n\\s*state [^,]*, "
            "(?:button (\\d+)|keycode \\d+ \\(keysym 0x[0-9a-f]+, (\\w+)\\))");
        auto it = event.globalMatch(m_text);
        while (it.hasNext()) {
            const auto m = it.next();
            out << m.captured(1) + " " + (m.captured(2).isEmpty() ? m.captured(3) : m.captured(2));
        }
        return out;
    }

private:
    QProcess m_process;
    QString m_text;
};

QPoint pointer()
{
    const auto r = testsupport::runProcess("/usr/bin/xdotool", {"getmouselocation"}, "", 5000);
    const auto m = QRegularExpression("x:(\\d+) y:(\\d+)").match(QString::fromStdString(r.output));
    return m.hasMatch() ? QPoint(m.captured(1).toInt(), m.captured(2).toInt()) : QPoint(-1, -1);
}

class X11Input : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        desktop = new testsupport::SplitDesktop(false);
        ASSERT_TRUE(desktop->ok()) << desktop->error();
    }
    static void TearDownTestSuite()
    {
        delete desktop;
        desktop = nullptr;
    }
    static testsupport::SplitDesktop* desktop;
};
testsupport::SplitDesktop* X11Input::desktop = nullptr;

} // namespace

// Sharing display 2 (640x480 at x 1920): a tap at its right edge clicks there; a touch held for
// 500 ms moves there and clicks the right button.
TEST_F(X11Input, TouchesOnTheSharedDisplayBecomeClicks)
{
    Xev xev({"-root", "-event", "button"});
    UPTouchHandlerThread touches;
    touches.setContentSource(2, true);
    ASSERT_TRUE(touches.waitForWorker(5000));
    // xev listens once it reports a click of the middle button.
    testsupport::runProcess("/usr/bin/xdotool", {"mousemove", "5", "5", "click", "2"}, "", 5000);
    ASSERT_TRUE(testsupport::spinUntil(
        [&] {
            if (!xev.events().contains("ButtonRelease 2"))
                testsupport::runProcess("/usr/bin/xdotool", {"click", "2"}, "", 5000);
            return xev.events().contains("ButtonRelease 2");
        },
        10000));
    const int before = xev.events().size();
    const auto since = [&] { return xev.events().mid(before); };

    ASSERT_TRUE(touches.sendTouchParams(batch({{1, 65535, 32768}, {2, 65535, 32768}})));
    ASSERT_TRUE(testsupport::spinUntil([&] { return since().size() >= 2; }, 5000));
    EXPECT_EQ(since(), (QStringList{"ButtonPress 1", "ButtonRelease 1"}));
    EXPECT_EQ(pointer(), QPoint(2559, 239));

    ASSERT_TRUE(touches.sendTouchParams(batch({{1, 32768, 32768}})));
    ASSERT_TRUE(testsupport::spinUntil([&] { return since().size() >= 4; }, 5000));
    ASSERT_TRUE(touches.sendTouchParams(batch({{2, 32768, 32768}}))); // the rest of the gesture: nothing
    EXPECT_EQ(since(), (QStringList{"ButtonPress 1", "ButtonRelease 1", "ButtonPress 3", "ButtonRelease 3"}));
    EXPECT_EQ(pointer(), QPoint(2239, 239));
}

// The slide keys reach the focused window as Right and then Left, each pressed and released.
TEST_F(X11Input, SlideKeys)
{
    Xev xev({"-event", "keyboard", "-name", "slides"});
    // xev's window takes the keyboard focus once it shows.
    ASSERT_TRUE(testsupport::spinUntil(
        [&] {
            std::string window =
                testsupport::runProcess("/usr/bin/xdotool", {"search", "--onlyvisible", "--name", "^slides$"}, "", 5000)
                    .output;
            window = window.substr(0, window.find('\n'));
            return !window.empty()
                && testsupport::runProcess("/usr/bin/xdotool", {"windowfocus", "--sync", window}, "", 5000).exitCode == 0;
        },
        10000));

    client::SlideKeySender keys;
    keys.showNextSlide();
    keys.showPreviousSlide();
    QStringList arrows;
    ASSERT_TRUE(testsupport::spinUntil(
        [&] {
            arrows = xev.events().filter(QRegularExpression("Right|Left"));
            return arrows.size() >= 4;
        },
        5000));
    EXPECT_EQ(arrows, (QStringList{"KeyPress Right", "KeyRelease Right", "KeyPress Left", "KeyRelease Left"}));
}
