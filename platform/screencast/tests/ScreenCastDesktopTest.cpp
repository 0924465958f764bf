// Runs inside the test desktop of tests/support/wayland/rig.sh (sway with the wlr portal and
// PipeWire): the real portal conversation, the real dialog (a counting chooser) and real streams.
#include <screencast/PipeWireStream.h>
#include <screencast/ScreenCast.h>
#include <screencast/ScreenCastPortal.h>

#include <testsupport/Process.h>

#include <lol/Handlers.h>
#include <lol/lol.h>

#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <csignal>

using namespace platform::screencast;

namespace {

// The rig's desktop colour (#3366cc) as B, G, R.
constexpr uint8_t kBlue = 0xcc, kGreen = 0x66, kRed = 0x33;

int dialogs()
{
    QFile file(qEnvironmentVariable("RIG_WORK") + QStringLiteral("/dialogs"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return file.readAll().count('\n');
}

::testing::AssertionResult showsDesktopColour(const StreamFrame& frame)
{
    if (!frame.data() || frame.width < 64 || frame.height < 64)
        return ::testing::AssertionFailure() << "no picture (" << frame.width << "x" << frame.height << ")";
    // The bottom-right corner: no window covers it.
    const uint8_t* p = frame.data() + static_cast<size_t>(frame.height - 8) * frame.stride + (frame.width - 8) * 4;
    if (p[0] == kBlue && p[1] == kGreen && p[2] == kRed)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel B,G,R = " << int(p[0]) << "," << int(p[1]) << "," << int(p[2]);
}

struct MemoryTokens {
    QString token;
    int saves = 0;
};

class ScreenCastDesktopTest : public ::testing::Test {
protected:
    static MemoryTokens& tokens()
    {
        static MemoryTokens t;
        return t;
    }
    static void SetUpTestSuite()
    {
        // The casts' and streams' own lines beside the rig's logs: a failure shows which side waited.
        lol::addGlobalHandler(lol::makeThreadSafeHandler(lol::makeConsoleHandler()));
        ScreenCast::setChoiceStore({[] { return CastChoice{QStringLiteral("screen"), {}, tokens().token}; },
                                    [](const CastChoice& choice) {
                                        tokens().token = choice.token;
                                        ++tokens().saves;
                                    }});
    }
};

// The first cast asks the desktop (one dialog) and its first picture is the desktop and not black;
// the kept choice spares the dialog of the second cast, whose still screen still arrives although the
// compositor sends only changes. (A deadline, not a time: two busy cores took over 5 s for the first
// picture; a picture that never comes still fails.)
TEST_F(ScreenCastDesktopTest, FirstCastAsksOnceAndShowsTheDesktopSecondCastNeedsNoDialog)
{
    const int before = dialogs();
    ASSERT_GE(before, 0) << "not inside the test desktop";
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first cast" : "second cast");
        std::shared_ptr<ScreenCast> cast = ScreenCast::acquire(60000);
        ASSERT_EQ(cast->loss(), ScreenCast::Loss::NotLost) << cast->lossReason().toStdString();
        EXPECT_EQ(cast->sourceKind(), QStringLiteral("screen"));
        // The wlr portal names its stream with an identifier of its own ("xdpw-stream-…"): no name.
        EXPECT_EQ(cast->sourceName(), QString());
        const StreamFrame frame = cast->picture(60000);
        ASSERT_TRUE(frame.data()) << (cast->loss() == ScreenCast::Loss::NotLost
                                          ? std::string("no picture within a minute")
                                          : "the cast was lost: " + cast->lossReason().toStdString());
        EXPECT_TRUE(showsDesktopColour(frame));
        EXPECT_EQ(dialogs(), before + 1);
    }
    EXPECT_FALSE(tokens().token.isEmpty()) << "the portal kept no choice";
}

// A cast of the same still screen chosen again in the dialog (the wlr portal copies only what changed
// since its last copy, and the kept picture never stands in for a dialog's choice) still brings its
// picture, and the desktop looks as before: the client had the compositor draw the screen once more
// with nothing new on it. Before: no picture until something on the screen changed.
TEST_F(ScreenCastDesktopTest, ACastOfTheSameStillScreenChosenAgainShowsItUnchanged)
{
    {
        std::shared_ptr<ScreenCast> first = ScreenCast::acquire(60000);
        ASSERT_EQ(first->loss(), ScreenCast::Loss::NotLost) << first->lossReason().toStdString();
        ASSERT_TRUE(first->picture(60000).data()) << "no first picture: " << first->lossReason().toStdString();
    }
    ScreenCast::askAgain();
    std::shared_ptr<ScreenCast> cast = ScreenCast::acquire(60000);
    ASSERT_EQ(cast->loss(), ScreenCast::Loss::NotLost) << cast->lossReason().toStdString();
    const StreamFrame frame = cast->picture(60000);
    ASSERT_TRUE(frame.data()) << "no picture within a minute (" << cast->lossReason().toStdString() << ")";
    EXPECT_TRUE(showsDesktopColour(frame));
    // The corner where the repaint was drawn shows the desktop as it was.
    const uint8_t* corner = frame.data();
    EXPECT_EQ((std::array<int, 3>{corner[0], corner[1], corner[2]}), (std::array<int, 3>{kBlue, kGreen, kRed}));
}

// A copy of the screen that the portal lost (the compositor copied it, the picture never reached the
// stream; its next copy waits for a change) leaves no still screen without its picture either: the
// client has it drawn again while none came.
TEST_F(ScreenCastDesktopTest, ACopyThePortalLostStillBringsTheStillScreensPicture)
{
    const QString lose = qEnvironmentVariable("RIG_WORK") + QStringLiteral("/lose-picture");
    QFile mark(lose);
    ASSERT_TRUE(mark.open(QIODevice::WriteOnly));
    mark.close();
    ScreenCast::askAgain();
    std::shared_ptr<ScreenCast> cast = ScreenCast::acquire(60000);
    ASSERT_EQ(cast->loss(), ScreenCast::Loss::NotLost) << cast->lossReason().toStdString();
    const StreamFrame frame = cast->picture(60000);
    EXPECT_FALSE(QFile::exists(lose)) << "the portal made no copy to lose";
    ASSERT_TRUE(frame.data()) << "no picture within a minute (" << cast->lossReason().toStdString() << ")";
    EXPECT_TRUE(showsDesktopColour(frame));
}

// A cast the person cancels, and one asked again after a choice was kept, each show the dialog.
TEST_F(ScreenCastDesktopTest, AskAgainShowsTheDialogDespiteTheKeptChoice)
{
    const int before = dialogs();
    ScreenCast::askAgain();
    std::shared_ptr<ScreenCast> cast = ScreenCast::acquire(60000);
    ASSERT_EQ(cast->loss(), ScreenCast::Loss::NotLost) << cast->lossReason().toStdString();
    EXPECT_EQ(dialogs(), before + 1);
}

// The rig's chooser answers the desktop's dialog with this output.
void chooseOutput(const QString& output)
{
    QFile chooser(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/chooser.sh"));
    ASSERT_TRUE(chooser.open(QIODevice::WriteOnly | QIODevice::Truncate));
    chooser.write(QStringLiteral("#!/bin/sh\ncat >/dev/null\necho dialog >>\"%1/dialogs\"\necho %2\n")
                      .arg(qEnvironmentVariable("RIG_WORK"), output)
                      .toUtf8());
}

// A picture's colour in its middle, as B, G, R.
std::array<int, 3> middle(const StreamFrame& frame)
{
    const uint8_t* p = frame.data() + static_cast<size_t>(frame.height / 2) * frame.stride + (frame.width / 2) * 4;
    return {p[0], p[1], p[2]};
}

// A new cast of the other screen of the same size, chosen in the dialog, which has not changed since
// its own last cast (wlroots then sends no picture), never shows the last cast's screen in its place:
// that picture stands in only for a cast restored from the choice its cast kept (the wlr portal
// tells both screens' place as 0,0). Before: the first screen's picture served the second screen
// after a second; in a share paused meanwhile, a picture painted while paused.
TEST_F(ScreenCastDesktopTest, ANewCastOfAnotherScreenOfTheSameSizeNeverShowsTheLastScreensPicture)
{
    ASSERT_EQ(testsupport::runProcess("swaymsg", {"create_output"}).exitCode, 0);
    ASSERT_EQ(testsupport::runProcess("swaymsg", {"output", "HEADLESS-2", "resolution", "1280x720", "bg", "#ff8000",
                                                  "solid_color"})
                  .exitCode,
              0);
    const std::array<int, 3> orange{0x00, 0x80, 0xff}, blue{kBlue, kGreen, kRed};
    const auto shown = [](const StreamFrame& frame, const std::array<int, 3>& colour) {
        if (!frame.data())
            return false;
        const auto c = middle(frame);
        for (int i = 0; i < 3; ++i)
            if (std::abs(c[i] - colour[i]) > 8)
                return false;
        return true;
    };
    // A cast of that output chosen in the dialog, until it shows its colour (also an output that has
    // not changed since its last cast: the client has it drawn again).
    const auto castOf = [&](const QString& output, const std::array<int, 3>& colour) {
        chooseOutput(output);
        ScreenCast::askAgain();
        std::shared_ptr<ScreenCast> cast = ScreenCast::acquire(60000);
        EXPECT_EQ(cast->loss(), ScreenCast::Loss::NotLost) << cast->lossReason().toStdString();
        StreamFrame frame = cast->picture(60000);
        // The second screen shows its colour once the compositor has drawn it.
        for (int i = 0; i < 600 && !shown(frame, colour); ++i)
            cast->stream()->waitNewer(frame.sequence, 100, &frame);
        EXPECT_TRUE(shown(frame, colour)) << output.toStdString() << " never showed its colour";
        return cast;
    };
    castOf(QStringLiteral("HEADLESS-2"), orange).reset();
    castOf(QStringLiteral("HEADLESS-1"), blue).reset(); // its picture is the last one kept

    chooseOutput(QStringLiteral("HEADLESS-2"));
    ScreenCast::askAgain();
    std::shared_ptr<ScreenCast> cast = ScreenCast::acquire(60000);
    ASSERT_EQ(cast->loss(), ScreenCast::Loss::NotLost) << cast->lossReason().toStdString();
    // Beyond the second after which the kept picture would stand in.
    const StreamFrame frame = cast->picture(3000);
    EXPECT_FALSE(shown(frame, blue)) << "the other screen's picture stands in for this one (picture "
                                     << frame.sequence << ", " << frame.width << "x" << frame.height << ")";
    if (frame.data())
        EXPECT_TRUE(shown(frame, orange));
    cast.reset();
    // As before: one screen, the dialog's first, its picture and kept choice the last.
    testsupport::runProcess("swaymsg", {"output", "HEADLESS-2", "unplug"});
    castOf(QStringLiteral("HEADLESS-1"), blue).reset();
}

qint64 rigProcess(const char* name)
{
    QFile pidFile(qEnvironmentVariable("RIG_WORK") + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".pid"));
    return pidFile.open(QIODevice::ReadOnly) ? pidFile.readAll().trimmed().toLongLong() : 0;
}

// A running cast of a still screen (no pictures come) tells what its pictures come through when it
// stops (SIGSTOP): PipeWire, and the back end that casts; and that it answers again once it runs on.
// xdg-desktop-portal carries no pictures: its silence is never told. Before, only xdg-desktop-portal
// and the back ends were asked (GNOME's too, on sway), and a PipeWire that stopped was never told.
TEST_F(ScreenCastDesktopTest, ARunningCastTellsWhatItsPicturesComeThroughStoppedAndNothingElse)
{
    std::shared_ptr<ScreenCast> cast = ScreenCast::acquire(60000);
    ASSERT_EQ(cast->loss(), ScreenCast::Loss::NotLost) << cast->lossReason().toStdString();
    ASSERT_TRUE(cast->picture(60000).data()) << "no first picture: " << cast->lossReason().toStdString();
    const auto toldWithin = [&](const QString& silent, int seconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (cast->silentService() != silent && std::chrono::steady_clock::now() < deadline)
            QThread::msleep(100);
        return cast->silentService() == silent;
    };
    const struct {
        const char* process;
        QString told; // empty: never told
    } cases[] = {
        {"portal", QString()},
        {"pipewire", QStringLiteral("pipewire")},
        {"portal-wlr", QStringLiteral("xdg-desktop-portal-wlr")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.process);
        const qint64 pid = rigProcess(c.process);
        ASSERT_GT(pid, 1);
        ASSERT_EQ(::kill(static_cast<pid_t>(pid), SIGSTOP), 0);
        if (c.told.isEmpty())
            EXPECT_FALSE(toldWithin(QStringLiteral("xdg-desktop-portal"), 12)) << "a service that carries no pictures";
        else
            EXPECT_TRUE(toldWithin(c.told, 30)) << "told: \"" << cast->silentService().toStdString() << "\"";
        ::kill(static_cast<pid_t>(pid), SIGCONT);
        EXPECT_TRUE(toldWithin(QString(), 30)) << "still told: " << cast->silentService().toStdString();
        EXPECT_EQ(cast->loss(), ScreenCast::Loss::NotLost) << cast->lossReason().toStdString();
    }
}

// A stream that the desktop ends (its screen-cast portal went away) is told as Ended, with a reason.
// Last: the desktop has no screen-cast portal afterwards.
TEST_F(ScreenCastDesktopTest, StreamEndedByTheDesktopIsTold)
{
    std::shared_ptr<ScreenCast> cast = ScreenCast::acquire(60000);
    ASSERT_EQ(cast->loss(), ScreenCast::Loss::NotLost) << cast->lossReason().toStdString();
    StreamFrame frame = cast->picture(60000);
    ASSERT_TRUE(frame.data());
    QFile pidFile(qEnvironmentVariable("RIG_WORK") + QStringLiteral("/portal-wlr.pid"));
    ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly));
    const qint64 portal = pidFile.readAll().trimmed().toLongLong();
    ASSERT_GT(portal, 1);
    ASSERT_EQ(::kill(static_cast<pid_t>(portal), SIGTERM), 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (cast->loss() == ScreenCast::Loss::NotLost && std::chrono::steady_clock::now() < deadline)
        cast->stream()->waitNewer(cast->stream()->latest().sequence, 100, &frame);
    EXPECT_EQ(cast->loss(), ScreenCast::Loss::Ended);
    EXPECT_FALSE(cast->lossReason().isEmpty());
}

} // namespace
