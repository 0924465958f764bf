// A share's start through ScreenCast::acquire, as the captures make it, against the recording
// stand-in of the desktop's portal whose dialog the person never answers: a capture stopped while
// the dialog waits gives its start up at once (the dialog closes), a second capture that waits for
// the first one's start stops waiting when it is stopped itself (nothing more is asked of the
// desktop), and the next capture asks the desktop anew. The stream is never read.
#include <screencast/ScreenCast.h>
#include <screencast/ScreenCastEvents.h>
#include <screencast/StartCancel.h>

#include <testsupport/StandInScreenCast.h>
#include <testsupport/TempDir.h>

#include <QLocalServer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

using namespace platform::screencast;

namespace {

class ScreenCastStartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(remote.listen(QString::fromStdString(folder.path() + "/remote")));
        QString error;
        portal.useNode(4242);
        ASSERT_TRUE(portal.startPortal(QStringLiteral("1280x720"), {QStringLiteral("--hold-dialog")}, &error,
                                       remote.fullServerName()))
            << error.toStdString();
        ScreenCast::setBusAddress(portal.busAddress());
        ScreenCast::setChoiceStore(ScreenCast::ChoiceStore::inMemory());
        ScreenCast::setControlWanted(false);
    }
    void TearDown() override { ScreenCast::setBusAddress({}); }

    // A capture's start on a thread of its own, as a capture thread makes it.
    static std::future<std::shared_ptr<ScreenCast>> capture(const std::shared_ptr<StartCancel>& stopped)
    {
        return std::async(std::launch::async, [stopped] { return ScreenCast::acquire(60000, stopped); });
    }
    int said(const QString& line) { return portal.said(0).count(QStringLiteral("\n") + line + QStringLiteral("\n")); }
    bool saidTimes(const QString& line, int times)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (said(line) < times && std::chrono::steady_clock::now() < deadline)
            portal.said(100);
        return said(line) >= times;
    }

    testsupport::TempDir folder;
    QLocalServer remote;
    testsupport::StandInScreenCast portal;
};

TEST_F(ScreenCastStartTest, CapturesStoppedWhileTheDialogWaitsGiveTheStartUp)
{
    const auto first = std::make_shared<StartCancel>();
    auto firstCast = capture(first);
    ASSERT_TRUE(saidTimes(QStringLiteral("DIALOG OPEN"), 1));

    // A second capture waits for the first one's dialog; stopped, it stops waiting and asks nothing.
    const auto second = std::make_shared<StartCancel>();
    auto secondCast = capture(second);
    second->cancel();
    const std::shared_ptr<ScreenCast> secondGot = secondCast.get();
    EXPECT_EQ(secondGot->loss(), ScreenCast::Loss::GivenUp);
    EXPECT_EQ(said(QStringLiteral("DIALOG OPEN")), 1) << "the stopped capture asked the desktop";
    EXPECT_EQ(firstCast.wait_for(std::chrono::seconds(0)), std::future_status::timeout)
        << "the first capture's start ended with the second one";

    // The first capture stopped: its start is given up, the desktop's request and session closed.
    first->cancel();
    const std::shared_ptr<ScreenCast> firstGot = firstCast.get();
    EXPECT_EQ(firstGot->loss(), ScreenCast::Loss::GivenUp) << firstGot->lossReason().toStdString();
    EXPECT_TRUE(portal.waitSaid(QStringLiteral("REQUEST CLOSE"), 20000));
    EXPECT_FALSE(ScreenCast::running()) << "a start given up became the running cast";

    // The next capture asks the desktop anew (the dialog shows again), and stops as well.
    const auto third = std::make_shared<StartCancel>();
    auto thirdCast = capture(third);
    EXPECT_TRUE(saidTimes(QStringLiteral("DIALOG OPEN"), 2));
    third->cancel();
    EXPECT_EQ(thirdCast.get()->loss(), ScreenCast::Loss::GivenUp);
    // A capture stopped before it asked gets a cast given up at once, without asking.
    EXPECT_EQ(ScreenCast::acquire(60000, third)->loss(), ScreenCast::Loss::GivenUp);
    EXPECT_TRUE(saidTimes(QStringLiteral("REQUEST CLOSE"), 2));
    EXPECT_EQ(said(QStringLiteral("DIALOG OPEN")), 2);
}

// The person asked to choose anew (Choose, a switch) while a choice is kept: a start given up while
// its dialog waits (a reconnect stopped the capture) leaves the new choice asked for, so the next
// start shows the dialog again instead of the kept choice, and so on until the person answers it.
// Before, the first start forgot the ask, and the next one shared the kept choice without a dialog.
TEST_F(ScreenCastStartTest, ANewChoiceStaysAskedThroughStartsGivenUpBeforeTheDialogIsAnswered)
{
    ScreenCast::setChoiceStore(
        ScreenCast::ChoiceStore::inMemory({QStringLiteral("screen"), {}, QStringLiteral("stand-in-choice")}));
    EXPECT_FALSE(ScreenCast::choiceAsked()) << "a choice is kept";
    ScreenCast::askAgain();
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        EXPECT_TRUE(ScreenCast::choiceAsked());
        const auto stopped = std::make_shared<StartCancel>();
        auto cast = capture(stopped);
        ASSERT_TRUE(saidTimes(QStringLiteral("DIALOG OPEN"), start)) << "the kept choice was used";
        int unrestored = 0;
        for (const QString& line : portal.said(0).split(QLatin1Char('\n')))
            unrestored += line.startsWith(QLatin1String("SELECT ")) && line.endsWith(QLatin1String("restore_token="));
        EXPECT_EQ(unrestored, start) << portal.said(0).toStdString();
        stopped->cancel();
        EXPECT_EQ(cast.get()->loss(), ScreenCast::Loss::GivenUp);
    }
    EXPECT_TRUE(ScreenCast::choiceAsked());
}

} // namespace

namespace {

// The desktop's side failing at a share's start: a portal back end that the bus started again and
// that is not serving yet is asked again until it answers, and the share starts with nothing told; one
// that never comes back is lost as Unanswered after a few tries within a few seconds; a desktop whose
// policy allows no cast is asked once and lost as Refused; the person's dialog left unanswered past
// the time is lost as TimedOut (not as a failure).
class ScreenCastRetryTest : public ::testing::Test {
protected:
    // A stand-in of its own for each call (the one before ends).
    void start(const QStringList& extra)
    {
        portal.reset();
        remote = std::make_unique<QLocalServer>();
        ASSERT_TRUE(remote->listen(QString::fromStdString(folder.path() + "/remote-" + std::to_string(++started))));
        portal = std::make_unique<testsupport::StandInScreenCast>();
        QString error;
        portal->useNode(4242);
        ASSERT_TRUE(portal->startPortal(QStringLiteral("1280x720"), extra, &error, remote->fullServerName()))
            << error.toStdString();
        ScreenCast::setBusAddress(portal->busAddress());
        ScreenCast::setChoiceStore(ScreenCast::ChoiceStore::inMemory());
        ScreenCast::setControlWanted(false);
    }
    void TearDown() override { ScreenCast::setBusAddress({}); }
    // How often the stand-in said `line`, once it said nothing more for a moment.
    int said(const QString& line)
    {
        portal->said(200);
        return portal->said(0).count(QStringLiteral("\n") + line + QStringLiteral("\n"));
    }

    testsupport::TempDir folder;
    int started = 0;
    std::unique_ptr<QLocalServer> remote;
    std::unique_ptr<testsupport::StandInScreenCast> portal;
};

TEST_F(ScreenCastRetryTest, ABackEndNotServingYetIsAskedAgainUntilItAnswers)
{
    start({QStringLiteral("--fail-sessions"), QStringLiteral("2")});
    const auto started = std::chrono::steady_clock::now();
    std::shared_ptr<ScreenCast> cast = ScreenCast::acquire(60000);
    EXPECT_EQ(cast->loss(), ScreenCast::Loss::NotLost) << cast->lossReason().toStdString();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    EXPECT_EQ(said(QStringLiteral("FAILED SESSION")), 2);
    EXPECT_EQ(said(QStringLiteral("START")), 1);
    cast.reset();
}

TEST_F(ScreenCastRetryTest, ABackEndThatNeverServesIsGivenUpAfterAFewTriesAsUnanswered)
{
    start({QStringLiteral("--fail-sessions"), QStringLiteral("1000")});
    const std::shared_ptr<ScreenCast> cast = ScreenCast::acquire(60000);
    EXPECT_EQ(cast->loss(), ScreenCast::Loss::Unanswered) << cast->lossReason().toStdString();
    const int tries = said(QStringLiteral("FAILED SESSION"));
    EXPECT_GE(tries, 3) << "asked again too few times";
    EXPECT_LE(tries, 6) << "asked again without bound";
}

TEST_F(ScreenCastRetryTest, ADesktopThatDoesNotAllowCastsIsAskedOnceAndToldSo)
{
    for (const char* error : {"org.freedesktop.portal.Error.NotAllowed", "org.freedesktop.DBus.Error.AccessDenied"}) {
        SCOPED_TRACE(error);
        start({QStringLiteral("--refuse-with"), QString::fromLatin1(error)});
        const std::shared_ptr<ScreenCast> cast = ScreenCast::acquire(60000);
        EXPECT_EQ(cast->loss(), ScreenCast::Loss::Refused) << cast->lossReason().toStdString();
            EXPECT_EQ(said(QStringLiteral("REFUSED")), 1);
    }
}

// A start waiting to ask again is given up at once when its capture stops.
TEST_F(ScreenCastRetryTest, AStartWaitingToAskAgainIsGivenUpWhenStopped)
{
    start({QStringLiteral("--fail-sessions"), QStringLiteral("1000")});
    const auto stop = std::make_shared<StartCancel>();
    auto cast = std::async(std::launch::async, [stop] { return ScreenCast::acquire(60000, stop); });
    ASSERT_TRUE(portal->waitSaid(QStringLiteral("FAILED SESSION"), 20000));
    stop->cancel();
    ASSERT_EQ(cast.wait_for(std::chrono::seconds(2)), std::future_status::ready);
    EXPECT_EQ(cast.get()->loss(), ScreenCast::Loss::GivenUp);
}

// The desktop's dialog waits five minutes for the person; only a positive number of milliseconds,
// no longer than that, in LUMA_DESKTOP_DIALOG_TIMEOUT_MS (the GNOME e2e row of the time-out) shortens it.
TEST(ScreenCastDialogTime, FiveMinutesUnlessATestShortensIt)
{
    unsetenv("LUMA_DESKTOP_DIALOG_TIMEOUT_MS");
    EXPECT_EQ(ScreenCast::desktopDialogTimeoutMs(), 5 * 60 * 1000);
    const struct {
        const char* value;
        int ms;
    } cases[] = {{"20000", 20000}, {"1", 1}, {"", 300000}, {"0", 300000}, {"-5", 300000},
                 {"20s", 300000}, {"600000", 300000}, {"99999999999999999999", 300000}};
    for (const auto& c : cases) {
        setenv("LUMA_DESKTOP_DIALOG_TIMEOUT_MS", c.value, 1);
        EXPECT_EQ(ScreenCast::desktopDialogTimeoutMs(), c.ms) << '"' << c.value << '"';
    }
    unsetenv("LUMA_DESKTOP_DIALOG_TIMEOUT_MS");
}

TEST_F(ScreenCastRetryTest, TheDialogLeftUnansweredPastTheTimeIsTimedOutNotFailed)
{
    start({QStringLiteral("--hold-dialog")});
    // Past the moment the dialog is told waiting, however busy the machine: a start whose time runs
    // out before any dialog was told is no dialog's time-out.
    const std::shared_ptr<ScreenCast> cast = ScreenCast::acquire(4000);
    EXPECT_EQ(cast->loss(), ScreenCast::Loss::TimedOut) << cast->lossReason().toStdString();
    EXPECT_TRUE(portal->waitSaid(QStringLiteral("REQUEST CLOSE"), 20000));
    EXPECT_EQ(said(QStringLiteral("DIALOG OPEN")), 1) << "a dialog left unanswered was asked again";
}

} // namespace

namespace {

// A desktop service that stops answering (the wlr portal blocked in its Wayland read, here the
// stand-in stopped by SIGSTOP: its bus and its name stay, nothing of it answers, not even the bus's
// ping, and does no work). Before a start: the start ends within seconds as Unanswered, naming the
// service, and is not asked again; once it runs on, the next start shares. A live portal that leaves
// CreateSession unanswered ends the start too (its bound shortened here), asked once; a busy one is
// waited for. (A running cast asks the services its pictures come through: the sway desktop's
// screencast_desktop_tests.)
class ScreenCastHungServiceTest : public ScreenCastRetryTest {
protected:
    static double secondsSince(std::chrono::steady_clock::time_point since)
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
    }
};

TEST_F(ScreenCastHungServiceTest, AStartOfAHungServiceEndsWithinSecondsAndTheNextSharesOnceItRuns)
{
    start({});
    portal->hang(true);
    const auto asked = std::chrono::steady_clock::now();
    std::shared_ptr<ScreenCast> cast = ScreenCast::acquire(60000);
    EXPECT_EQ(cast->loss(), ScreenCast::Loss::Unanswered) << cast->lossReason().toStdString();
    EXPECT_LT(secondsSince(asked), 10.0) << "told too late";
    EXPECT_TRUE(cast->lossReason().contains(QStringLiteral("xdg-desktop-portal does not answer")))
        << cast->lossReason().toStdString();
    cast.reset();
    portal->hang(false);
    cast = ScreenCast::acquire(60000);
    EXPECT_EQ(cast->loss(), ScreenCast::Loss::NotLost) << cast->lossReason().toStdString();
    EXPECT_EQ(said(QStringLiteral("START")), 1) << "the start of the hung service was asked again";
    EXPECT_TRUE(cast->silentService().isEmpty());
    cast.reset();
}

// The portal stops while Start waits for the person (the wlr portal blocked in its Start handler):
// the start ends within seconds as Unanswered, not after the dialog's minutes.
TEST_F(ScreenCastHungServiceTest, AServiceThatStopsWhileStartWaitsEndsTheStartWithinSeconds)
{
    start({QStringLiteral("--hold-dialog")});
    auto cast = std::async(std::launch::async, [] { return ScreenCast::acquire(120000); });
    ASSERT_TRUE(portal->waitSaid(QStringLiteral("DIALOG OPEN"), 20000));
    EXPECT_EQ(cast.wait_for(std::chrono::seconds(7)), std::future_status::timeout)
        << "a dialog that waits for a live portal was given up";
    portal->hang(true);
    const auto hung = std::chrono::steady_clock::now();
    ASSERT_EQ(cast.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_LT(secondsSince(hung), 14.0) << "told too late";
    const std::shared_ptr<ScreenCast> got = cast.get();
    EXPECT_EQ(got->loss(), ScreenCast::Loss::Unanswered) << got->lossReason().toStdString();
    portal->hang(false);
}

// A portal busy with the call it has (its one loop works on it, answering nothing, not even the
// bus's ping, as the wlr portal at nice 19 beside a full load) is waited for: its process works, so
// it is not taken for hung, and the start shares once it answers. Before, the start ended as
// Unanswered at the first ping it missed.
TEST_F(ScreenCastHungServiceTest, ABusyPortalThatAnswersNoPingIsWaitedFor)
{
    start({QStringLiteral("--busy-at"), QStringLiteral("session"), QStringLiteral("--busy-ms"), QStringLiteral("8000")});
    const std::shared_ptr<ScreenCast> cast = ScreenCast::acquire(60000);
    EXPECT_EQ(cast->loss(), ScreenCast::Loss::NotLost) << cast->lossReason().toStdString();
    EXPECT_EQ(said(QStringLiteral("BUSY session")), 1);
    EXPECT_EQ(said(QStringLiteral("START")), 1);
}

TEST_F(ScreenCastHungServiceTest, ALivePortalThatLeavesCreateSessionUnansweredEndsTheStartAskedOnce)
{
    qputenv("LUMA_SCREENCAST_SLOW_STEP_MS", "5000");
    start({QStringLiteral("--unanswered"), QStringLiteral("session")});
    const auto asked = std::chrono::steady_clock::now();
    const std::shared_ptr<ScreenCast> cast = ScreenCast::acquire(60000);
    qunsetenv("LUMA_SCREENCAST_SLOW_STEP_MS");
    EXPECT_EQ(cast->loss(), ScreenCast::Loss::Unanswered) << cast->lossReason().toStdString();
    EXPECT_LT(secondsSince(asked), 15.0);
    EXPECT_TRUE(cast->lossReason().contains(QStringLiteral("answer the bus"))) << cast->lossReason().toStdString();
    EXPECT_EQ(said(QStringLiteral("UNANSWERED session")), 1) << "asked again";
}

} // namespace
