// The conversation with the desktop's ScreenCast and RemoteDesktop portals, step by step, against
// the recording stand-in of both (tests/peers/screencastportal) on a private bus of its own: which
// portal a share asks, whether it asks to keep the choice, what it hands back for next time, what the
// person is told while it lasts, a Cancel at each step, and a start the client gives up while the
// dialog waits or the portal has not answered. The stream is never read: the remote the stand-in
// hands over is a socket of the test.
#include <screencast/ScreenCastPortal.h>
#include <screencast/StartCancel.h>

#include <testsupport/StandInScreenCast.h>
#include <testsupport/TempDir.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QLocalServer>
#include <QStringList>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>
#include <unistd.h>

using namespace platform::screencast;

namespace {

const QString kParent = QStringLiteral("x11:3a00007");

struct CastRun {
    CastOutcome outcome;
    QStringList steps;    // what the stand-in answered, in order
    QStringList progress; // what the start told while it lasted
    bool left = false;    // the client's connection left the bus once the cast ended
    qint64 tookMs = 0;    // how long the start took, from the ask to its outcome
    qint64 waitingAtMs = -1; // when it told its dialog as waiting, from the ask (-1: never)
};

// How long a start waits for the desktop's answer before it tells its dialog as waiting
// (PortalConversation's moment; a kept choice being restored tells none).
constexpr qint64 kDialogToldAfterMs = 400;
// A dialog the person takes a while with: long past that moment, so that the start's tick comes
// within it however busy the machine (at 1.2 s, a start's thread stalled on two loaded cores under
// the thread sanitizer read the desktop's answer before its tick, and rightly told nothing).
const QStringList kSlowDialog{QStringLiteral("--dialog-ms"), QStringLiteral("3000")};

// What a start told: `want`; or, where it took longer than that moment and the desktop was free to
// show its dialog (no kept choice spared it: "dialog=0"), the dialog told as waiting and then as
// answered after what `want` says before it (a stand-in that answers late on a busy machine is,
// for the client, a dialog the person looks at).
void expectProgress(const CastRun& run, const QStringList& want)
{
    const bool dialogFree = !run.steps.join(QLatin1Char(' ')).contains(QStringLiteral("dialog=0"));
    if (run.progress.contains(QStringLiteral("waiting")))
        EXPECT_GE(run.waitingAtMs, kDialogToldAfterMs) << "a dialog told as waiting before the desktop had a moment";
    if (run.tookMs >= kDialogToldAfterMs && dialogFree && !want.contains(QStringLiteral("waiting")) &&
        run.progress == want + QStringList{QStringLiteral("waiting"), QStringLiteral("answered")})
        return;
    EXPECT_EQ(run.progress, want) << "the start took " << run.tookMs << " ms";
}

class PortalConversationTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(remote.listen(QString::fromStdString(folder.path() + "/remote"))); }

    // The stand-in of the desktop's portals with `extra` arguments, handing over the test's socket.
    void openPortal(testsupport::StandInScreenCast& portal, const QStringList& extra)
    {
        portal.useNode(4242);
        QString error;
        ASSERT_TRUE(portal.startPortal(QStringLiteral("1280x720"), extra, &error, remote.fullServerName()))
            << error.toStdString();
    }

    // One start against a fresh stand-in started with `extra` (plus --detail), given `timeoutMs`.
    CastRun start(const QStringList& extra, bool control, const QString& token, int timeoutMs = 20000)
    {
        testsupport::StandInScreenCast portal;
        CastRun run;
        openPortal(portal, extra + QStringList{QStringLiteral("--detail")});
        if (portal.busAddress().isEmpty())
            return run;
        std::mutex mutex;
        CastRequest request;
        request.types = Monitor | Window;
        request.restoreToken = token;
        request.control = control;
        request.parentWindow = kParent;
        const auto askedAt = std::chrono::steady_clock::now();
        request.progress = [&](CastProgress p) {
            std::lock_guard<std::mutex> lock(mutex);
            if (p == CastProgress::DialogWaiting)
                run.waitingAtMs =
                    std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - askedAt)
                        .count();
            run.progress << (p == CastProgress::ScreensOnly     ? QStringLiteral("screens only")
                             : p == CastProgress::DialogWaiting ? QStringLiteral("waiting")
                                                                : QStringLiteral("answered"));
        };
        {
            ScreenCastPortal cast(portal.busAddress());
            run.outcome = cast.start(request, timeoutMs);
            run.tookMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - askedAt)
                             .count();
            if (run.outcome.fd >= 0)
                ::close(run.outcome.fd);
        } // the session is closed with it, and the connection let go of: once the stand-in saw the
          // client leave the bus, it has seen everything the client sent before
        // A stand-in still busy with its answer sees it once it is done (up to 20 s after).
        run.left = portal.waitSaid(QStringLiteral("GONE "), 40000);
        for (const QString& line : portal.said(0).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (!line.startsWith(QStringLiteral("ADDRESS ")) && !line.startsWith(QStringLiteral("GONE ")))
                run.steps << line;
        std::lock_guard<std::mutex> lock(mutex);
        return run;
    }

    testsupport::TempDir folder;
    QLocalServer remote;
};

const QString kSelectKept = QStringLiteral("SELECT types=3 cursor_mode=4 persist_mode=2 restore_token=%1");
const QString kSelectInSession = QStringLiteral("SELECT types=3 cursor_mode=4 persist_mode=0 restore_token=");
const QString kDevicesKept = QStringLiteral("DEVICES types=3 persist_mode=2 restore_token=%1");
const QString kStart = QStringLiteral("START parent=x11:3a00007 dialog=%1");
const QString kRdStart = QStringLiteral("RDSTART devices=%1 parent=x11:3a00007 dialog=%2");

// Which portal, which persistence, which cursor mode (the pointer beside the pictures where offered,
// else drawn in, else hidden), which token back, and why control is missing, for each kind of
// desktop: ScreenCast versions 1, 2 and 4; RemoteDesktop absent, version 1 (GNOME 43) and 2; a kept
// choice given back, and one the desktop no longer honours. A dialog that the person takes a while
// with is told as waiting, then as answered; a kept choice shows none, also where the desktop works
// seconds on restoring it (a loaded laptop: its services work, no person is asked).
TEST_F(PortalConversationTest, EachDesktopIsAskedWhatItCanKeep)
{
    const QStringList waited{QStringLiteral("waiting"), QStringLiteral("answered")};
    struct Case {
        const char* name;
        QStringList extra;
        bool control;
        QString token;
        QStringList steps;
        QString tokenBack;
        QString controlReason; // a part of it; empty: none
        bool refusedByPerson;
        QStringList progress;
    } cases[] = {
        {"ScreenCast 4, first share: the dialog, and the choice is kept", kSlowDialog, false, {},
         {kSelectKept.arg(QString()), kStart.arg(1), "OPEN", "CLOSE"}, "stand-in-choice", {}, false, waited},
        {"ScreenCast 4, the kept choice: no dialog", kSlowDialog, false, "stand-in-choice",
         {kSelectKept.arg("stand-in-choice"), kStart.arg(0), "OPEN", "CLOSE"}, "stand-in-choice", {}, false, {}},
        {"ScreenCast 4, the kept choice restored slowly: no dialog told",
         {"--busy-at", "start", "--busy-ms", "2500"}, false, "stand-in-choice",
         {kSelectKept.arg("stand-in-choice"), "BUSY start", kStart.arg(0), "OPEN", "CLOSE"}, "stand-in-choice", {},
         false, {}},
        {"ScreenCast 4, the kept choice refused by the desktop: the dialog again, a new token",
         kSlowDialog + QStringList{"--refuse-tokens"}, false, "stand-in-choice",
         {kSelectKept.arg("stand-in-choice"), kStart.arg(1), "OPEN", "CLOSE"}, "stand-in-choice", {}, false, waited},
        {"ScreenCast 2: nothing can be kept, nothing asked", {"--screencast-version", "2"}, false, {},
         {"SELECT types=3 cursor_mode=4 persist_mode=0 restore_token=", kStart.arg(1), "OPEN", "CLOSE"}, {}, {}, false,
         {}},
        {"a portal that draws the pointer in or hides it (sway): drawn in", {"--cursor-modes", "3"}, false, {},
         {"SELECT types=3 cursor_mode=2 persist_mode=2 restore_token=", kStart.arg(1), "OPEN", "CLOSE"},
         "stand-in-choice", {}, false, {}},
        {"a portal that only hides the pointer: hidden", {"--cursor-modes", "1"}, false, {},
         {"SELECT types=3 cursor_mode=1 persist_mode=2 restore_token=", kStart.arg(1), "OPEN", "CLOSE"},
         "stand-in-choice", {}, false, {}},
        {"ScreenCast 1: no cursor modes either", {"--screencast-version", "1"}, false, "stand-in-choice",
         {"SELECT types=3 cursor_mode=0 persist_mode=0 restore_token=", kStart.arg(1), "OPEN", "CLOSE"}, {}, {}, false,
         {}},
        {"control on RemoteDesktop 2: its session keeps the choice through the devices", {}, true, {},
         {"RDSESSION", kDevicesKept.arg(QString()), kSelectInSession, kRdStart.arg(3).arg(1), "OPEN", "CLOSE"},
         "remotedesktop:stand-in-control-choice", {}, false, {}},
        {"control on RemoteDesktop 2, its kept choice: no dialog", {}, true, "remotedesktop:stand-in-control-choice",
         {"RDSESSION", kDevicesKept.arg("stand-in-control-choice"), kSelectInSession, kRdStart.arg(3).arg(0), "OPEN",
          "CLOSE"},
         "remotedesktop:stand-in-control-choice", {}, false, {}},
        {"control on RemoteDesktop 2, a kept choice of a plain cast is not offered", {}, true, "stand-in-choice",
         {"RDSESSION", kDevicesKept.arg(QString()), kSelectInSession, kRdStart.arg(3).arg(1), "OPEN", "CLOSE"},
         "remotedesktop:stand-in-control-choice", {}, false, {}},
        {"control refused in the dialog: told as the person's choice", {"--remote-desktop", "refuse"}, true, {},
         {"RDSESSION", kDevicesKept.arg(QString()), kSelectInSession, kRdStart.arg(0).arg(1), "OPEN", "CLOSE"},
         "remotedesktop:stand-in-control-choice", "the person did not allow", true, {}},
        {"control on RemoteDesktop 1 (GNOME 43): ScreenCast alone, kept, no control",
         {"--remote-desktop-version", "1"}, true, {}, {kSelectKept.arg(QString()), kStart.arg(1), "OPEN", "CLOSE"},
         "stand-in-choice", "version 1", false, {}},
        {"control on RemoteDesktop 1, the kept choice: no dialog", {"--remote-desktop-version", "1"}, true,
         "stand-in-choice", {kSelectKept.arg("stand-in-choice"), kStart.arg(0), "OPEN", "CLOSE"}, "stand-in-choice",
         "version 1", false, {}},
        {"control without a RemoteDesktop portal: ScreenCast alone", {"--remote-desktop", "absent"}, true, {},
         {kSelectKept.arg(QString()), kStart.arg(1), "OPEN", "CLOSE"}, "stand-in-choice",
         "no RemoteDesktop portal", false, {}},
        {"screens only (sway): told before the dialog, screens asked", {"--source-types", "1"}, false, {},
         {"SELECT types=1 cursor_mode=4 persist_mode=2 restore_token=", kStart.arg(1), "OPEN", "CLOSE"},
         "stand-in-choice", {}, false, {"screens only"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CastRun run = start(c.extra, c.control, c.token);
        EXPECT_EQ(run.outcome.status, CastOutcome::Started) << run.outcome.reason.toStdString();
        EXPECT_EQ(run.steps, c.steps);
        EXPECT_EQ(run.outcome.restoreToken, c.tokenBack);
        if (c.controlReason.isEmpty())
            EXPECT_EQ(run.outcome.controlReason, QString());
        else
            EXPECT_TRUE(run.outcome.controlReason.contains(c.controlReason)) << run.outcome.controlReason.toStdString();
        EXPECT_EQ(run.outcome.controlRefusedByPerson, c.refusedByPerson);
        expectProgress(run, c.progress);
        EXPECT_EQ(run.outcome.nodeId, 4242u);
        EXPECT_TRUE(run.left);
    }
}

// The desktop refuses the kept choice's token with an error reply (xdg-desktop-portal's
// InvalidArgument for a token that is not a UUID, the bus's InvalidArgs): told at once as the
// token refused, nothing more asked, no dialog told, the session closed. Before, it was a failure
// like a back end not serving yet, asked again for seconds and then told as not answering.
TEST_F(PortalConversationTest, AKeptTokenTheDesktopRefusesIsToldAtOnceAsRefused)
{
    struct Case {
        const char* name;
        QString error;
        bool control;
        QString token;
        QStringList steps;
    } cases[] = {
        {"a cast: the portal's InvalidArgument", "org.freedesktop.portal.Error.InvalidArgument", false, "abc",
         {"REFUSED TOKEN", "CLOSE"}},
        {"a cast: the bus's InvalidArgs", "org.freedesktop.DBus.Error.InvalidArgs", false, "abc", {"REFUSED TOKEN", "CLOSE"}},
        {"a remote-desktop session: refused at its devices", "org.freedesktop.portal.Error.InvalidArgument", true,
         "remotedesktop:abc", {"RDSESSION", "REFUSED TOKEN", "CLOSE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CastRun run = start({QStringLiteral("--refuse-token-with"), c.error}, c.control, c.token);
        EXPECT_EQ(run.outcome.status, CastOutcome::TokenRefused) << run.outcome.reason.toStdString();
        EXPECT_TRUE(run.outcome.reason.contains(QStringLiteral("not a valid UUID"))) << run.outcome.reason.toStdString();
        EXPECT_EQ(run.steps, c.steps);
        EXPECT_EQ(run.progress, QStringList());
        EXPECT_LT(run.tookMs, 3000) << "not told at once";
        EXPECT_TRUE(run.left);
    }
    // Without a token the same desktop shares through its dialog.
    const CastRun plain = start({QStringLiteral("--refuse-token-with"), QStringLiteral("org.freedesktop.portal.Error.InvalidArgument")},
                                false, {});
    EXPECT_EQ(plain.outcome.status, CastOutcome::Started) << plain.outcome.reason.toStdString();
}

// A start no person answers is bounded by the desktop's answers, not by its work: where a kept
// choice is restored (no dialog can show), a service that replied to Start and then answers nothing,
// not even the bus's ping, while it runs a whole processor (the wlr portal spinning on a PipeWire
// connection that died) ends the start as Unanswered within seconds, naming it, and no dialog is
// told; the time given to the start running out first is no dialog's time-out either. A start whose
// dialog shows waits for the person as long as it takes, also past that bound. Before, the spinning
// service counted as working for ever: "Starting to share" for five minutes, then the time-out of a
// dialog that never showed.
TEST_F(PortalConversationTest, AStartNoPersonAnswersIsBoundedByTheDesktopsAnswers)
{
    struct Case {
        const char* name;
        QString token;
        int busyMs;    // the stand-in's work between its reply to Start and its answer
        int timeoutMs; // the time given to the start
        CastOutcome::Status status;
        qint64 atLeastMs, atMostMs; // when the outcome came
        QStringList progress;
    } cases[] = {
        {"the kept choice, the service spins: unanswered within seconds", "stand-in-choice", 25000, 60000,
         CastOutcome::Unanswered, 8000, 16000, {}},
        {"the kept choice, the time runs out first: unanswered, no dialog's time-out", "stand-in-choice", 12000, 4000,
         CastOutcome::Unanswered, 3500, 8000, {}},
        {"the dialog shows: the person's time, past that bound", {}, 16000, 60000, CastOutcome::Started, 15000, 40000,
         {"waiting", "answered"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CastRun run = start({QStringLiteral("--busy-at"), QStringLiteral("response"), QStringLiteral("--busy-ms"),
                                   QString::number(c.busyMs)},
                                  false, c.token, c.timeoutMs);
        EXPECT_EQ(run.outcome.status, c.status) << run.outcome.reason.toStdString();
        EXPECT_GE(run.tookMs, c.atLeastMs);
        EXPECT_LE(run.tookMs, c.atMostMs);
        if (c.status == CastOutcome::Unanswered && c.timeoutMs > c.busyMs)
            EXPECT_EQ(run.outcome.silentService, QStringLiteral("xdg-desktop-portal")) << run.outcome.reason.toStdString();
        EXPECT_EQ(run.progress, c.progress);
        EXPECT_TRUE(run.left);
    }
}

// The person cancels at each step: the start ends as cancelled, nothing is kept, the session (once
// there is one) is closed, and a dialog told as waiting is told as answered.
TEST_F(PortalConversationTest, CancelAtEachStepEndsTheStartAndClosesTheSession)
{
    struct Case {
        const char* name;
        QStringList extra;
        bool control;
        QStringList steps;
        QStringList progress;
    } cases[] = {
        {"creating the cast's session", {"--cancel-at", "session"}, false, {}, {}},
        {"creating the remote-desktop session", {"--cancel-at", "session"}, true, {"RDSESSION"}, {}},
        {"choosing the devices", {"--cancel-at", "devices"}, true, {"RDSESSION", kDevicesKept.arg(QString()), "CLOSE"},
         {}},
        {"choosing the sources", {"--cancel-at", "sources"}, false, {kSelectKept.arg(QString()), "CLOSE"}, {}},
        {"the dialog of a cast", kSlowDialog + QStringList{"--cancel-at", "start"}, false,
         {kSelectKept.arg(QString()), kStart.arg(1), "CLOSE"}, {"waiting", "answered"}},
        {"the dialog of a remote-desktop session", kSlowDialog + QStringList{"--cancel-at", "start"}, true,
         {"RDSESSION", kDevicesKept.arg(QString()), kSelectInSession, kRdStart.arg(3).arg(1), "CLOSE"},
         {"waiting", "answered"}},
        {"the dialog on RemoteDesktop 1", QStringList{"--cancel-at", "start", "--remote-desktop-version", "1"}, true,
         {kSelectKept.arg(QString()), kStart.arg(1), "CLOSE"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CastRun run = start(c.extra, c.control, {});
        EXPECT_EQ(run.outcome.status, CastOutcome::Cancelled) << run.outcome.reason.toStdString();
        EXPECT_EQ(run.outcome.fd, -1);
        EXPECT_EQ(run.outcome.restoreToken, QString());
        EXPECT_EQ(run.steps, c.steps);
        expectProgress(run, c.progress);
        EXPECT_TRUE(run.left);
    }
}

// The client gives a start up (the capture stopped, the client quits) while the desktop's dialog
// waits for a person who never answers, or while the portal has not answered a call: the start ends
// at once as given up (the person would never have answered), the desktop is told to close the
// request (its dialog) and the session, and the client's connection leaves the bus, which has the
// portal close whatever was left. A start given up before it began asks the desktop nothing.
TEST_F(PortalConversationTest, AGivenUpStartEndsAtOnceAndClosesTheDialog)
{
    const QStringList detail{QStringLiteral("--detail")};
    struct Case {
        const char* name;
        QStringList extra;
        QString before;       // what the stand-in has said when the start is given up (empty: at once)
        bool dialogWaits;     // ... and the start has told that the dialog waits
        QStringList steps;
        QStringList progress;
    } cases[] = {
        {"the dialog waits for the person", detail + QStringList{"--hold-dialog"}, "DIALOG OPEN", true,
         {kSelectKept.arg(QString()), kStart.arg(1), "DIALOG OPEN", "REQUEST CLOSE", "CLOSE"}, {"waiting", "answered"}},
        {"the portal never answers Start", detail + QStringList{"--unanswered", "start"}, "UNANSWERED start", true,
         {kSelectKept.arg(QString()), "UNANSWERED start", "CLOSE"}, {"waiting", "answered"}},
        {"the portal never answers CreateSession", {"--unanswered", "session"}, "UNANSWERED session", false,
         {"UNANSWERED session"}, {}},
        {"given up before it began", {}, {}, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::StandInScreenCast portal;
        ASSERT_NO_FATAL_FAILURE(openPortal(portal, c.extra));
        std::mutex mutex;
        QStringList progress;
        CastRequest request;
        request.types = Monitor | Window;
        request.parentWindow = kParent;
        request.progress = [&](CastProgress p) {
            std::lock_guard<std::mutex> lock(mutex);
            progress << (p == CastProgress::DialogWaiting ? QStringLiteral("waiting") : QStringLiteral("answered"));
        };
        const auto told = [&](const QString& what) {
            std::lock_guard<std::mutex> lock(mutex);
            return progress.contains(what);
        };
        const auto cancel = std::make_shared<StartCancel>();
        CastOutcome outcome;
        {
            ScreenCastPortal cast(portal.busAddress());
            if (c.before.isEmpty())
                cancel->cancel();
            // A minute: a start that is not given up would time out, not be given up.
            std::thread capture([&] { outcome = cast.start(request, 60000, cancel); });
            if (!c.before.isEmpty()) {
                EXPECT_TRUE(portal.waitSaid(c.before, 20000));
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                while (c.dialogWaits && !told(QStringLiteral("waiting")) && std::chrono::steady_clock::now() < deadline)
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                cancel->cancel();
            }
            capture.join();
        }
        EXPECT_EQ(outcome.status, CastOutcome::GivenUp) << outcome.reason.toStdString();
        EXPECT_EQ(outcome.fd, -1);
        if (!c.before.isEmpty())
            EXPECT_TRUE(portal.waitSaid(QStringLiteral("GONE "), 20000)) << "the client's connection stayed on the bus";
        QStringList steps;
        for (const QString& line : portal.said(0).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (!line.startsWith(QStringLiteral("ADDRESS ")) && !line.startsWith(QStringLiteral("GONE ")))
                steps << line;
        EXPECT_EQ(steps, c.steps);
        std::lock_guard<std::mutex> lock(mutex);
        EXPECT_EQ(progress, c.progress);
    }
}

// What the room is told before any share: whether control can be had on this desktop at all.
TEST_F(PortalConversationTest, ControlIsMissingWhereTheDesktopCannotKeepItsChoice)
{
    struct Case {
        const char* name;
        QStringList extra;
        QString missing; // a part of the reason; empty: control may be had
    } cases[] = {
        {"RemoteDesktop 2", {}, {}},
        {"RemoteDesktop 2, the person may still refuse", {"--remote-desktop", "refuse"}, {}},
        {"RemoteDesktop 1", {"--remote-desktop-version", "1"}, "version 1"},
        {"no RemoteDesktop portal", {"--remote-desktop", "absent"}, "no RemoteDesktop portal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::StandInScreenCast portal;
        ASSERT_NO_FATAL_FAILURE(openPortal(portal, c.extra));
        const QString missing = ScreenCastPortal(portal.busAddress()).controlMissing();
        if (c.missing.isEmpty())
            EXPECT_EQ(missing, QString());
        else
            EXPECT_TRUE(missing.contains(c.missing)) << missing.toStdString();
    }
    EXPECT_FALSE(ScreenCastPortal(QStringLiteral("unix:path=") + QString::fromStdString(folder.path()) +
                                  QStringLiteral("/no-bus"))
                     .controlMissing()
                     .isEmpty());
}

// Every share and every question to the desktop opens a bus connection of its own and asks at once.
// Qt 5.15 adds a new connection's own name to a list on the connection's thread (the bus's welcome)
// while a first call from another thread reads that list: under load such a call met a name half
// added, and the program ended by SIGSEGV (1 run in about 150 of this program on two busy cores; with
// this test's 8000 conversations, 1 run in 10). Many fresh conversations asking at once from several
// threads keep that moment busy: each answers, none crashes. (LUMA_FRESH_CONVERSATIONS: conversations per thread.)
TEST_F(PortalConversationTest, FreshConversationsAskAtOnceFromManyThreads)
{
    testsupport::StandInScreenCast portal;
    ASSERT_NO_FATAL_FAILURE(openPortal(portal, {}));
    const QString address = portal.busAddress();
    const int rounds = qEnvironmentVariableIsSet("LUMA_FRESH_CONVERSATIONS") ? qEnvironmentVariableIntValue("LUMA_FRESH_CONVERSATIONS") : 200;
    std::atomic<int> answered{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < rounds; ++i)
                answered += ScreenCastPortal(address).availableSourceTypes() == (Monitor | Window);
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(answered.load(), 8 * rounds);
}

// A share and a question to the desktop each talk over a connection of their own; once they are done
// it is closed, so a long day of shares does not pile up connections to the session bus.
TEST_F(PortalConversationTest, EndedConversationsLetGoOfTheirBusConnections)
{
    testsupport::StandInScreenCast portal;
    ASSERT_NO_FATAL_FAILURE(openPortal(portal, {}));
    QDBusConnection counter = QDBusConnection::connectToBus(portal.busAddress(), QStringLiteral("test-counter"));
    ASSERT_TRUE(counter.isConnected());
    const auto connections = [&counter] {
        const QDBusReply<QStringList> names = counter.interface()->registeredServiceNames();
        int unique = 0;
        for (const QString& name : names.value())
            unique += name.startsWith(QLatin1Char(':'));
        return unique;
    };
    const int before = connections();
    for (int round = 0; round < 3; ++round) {
        ScreenCastPortal cast(portal.busAddress());
        EXPECT_EQ(cast.controlMissing(), QString());
        CastRequest request;
        request.types = Monitor | Window;
        const CastOutcome outcome = cast.start(request, 20000);
        EXPECT_EQ(outcome.status, CastOutcome::Started) << outcome.reason.toStdString();
        if (outcome.fd >= 0)
            ::close(outcome.fd);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (connections() != before && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(connections(), before) << "connections left open by ended conversations";
    QDBusConnection::disconnectFromBus(QStringLiteral("test-counter"));
}

} // namespace
