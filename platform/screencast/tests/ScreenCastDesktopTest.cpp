// Runs inside the test desktop of tests/support/wayland/rig.sh (sway with the wlr portal and
// PipeWire): the real portal conversation, the real dialog (a counting chooser) and real streams.
#include <screencast/PipeWireStream.h>
#include <screencast/ScreenCast.h>
#include <screencast/ScreenCastPortal.h>

#include <testsupport/Process.h>

#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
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
        ScreenCast::setTokenStore({[] { return tokens().token; },
                                   [](const QString& token) {
                                       tokens().token = token;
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
        ASSERT_TRUE(frame.data()) << "no picture within a minute";
        EXPECT_TRUE(showsDesktopColour(frame));
        EXPECT_EQ(dialogs(), before + 1);
    }
    EXPECT_FALSE(tokens().token.isEmpty()) << "the portal kept no choice";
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
