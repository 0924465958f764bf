// The watch of a running cast against a stream and a desktop of the test's own: when a stream that
// lost its link is told as waiting for PipeWire's session manager, when it is not, that it comes
// back by itself with the pictures, and that a loop of the stream that stopped is told as such. Its
// clock is the test's: each look moves it on, so that seconds of the watch pass in milliseconds.
#include "CastWatch.h"

#include <screencast/PipeWireStream.h>

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

using namespace platform::screencast;
using namespace std::chrono_literals;

namespace {

using Clock = CastWatch::Clock;

// Moves on by kStep at each look of the watch.
struct TestClock {
    static constexpr auto kStep = 50ms;
    Clock::time_point at = Clock::time_point{} + 1h;
    Clock::time_point look() { return at += kStep; }
};

// A stream as its loop last reported it: buffers taken, the link (lost at a moment of the test's
// clock), and a loop that takes up the round trip or not.
class ReportedStream : public PipeWireStream {
public:
    explicit ReportedStream(const TestClock& clock)
        : m_clock(clock)
    {
    }
    uint64_t buffers = 0;
    std::optional<Clock::time_point> linkGoneAt; // none: linked
    bool loopStuck = false;
    qint64 producer = 0;

    uint64_t buffersTaken() const override { return buffers; }
    qint64 producerPid() const override { return producer; }
    uint64_t askPipeWire() override { return ++m_asks; }
    bool pipeWireAnswered(uint64_t ask) const override { return !loopStuck && ask <= m_asks; }
    bool loopTookAsk(uint64_t ask) const override { return !loopStuck && ask <= m_asks; }
    int waitsForLinkMs() const override
    {
        return linkGoneAt ? int(std::chrono::duration_cast<std::chrono::milliseconds>(m_clock.at - *linkGoneAt).count())
                          : 0;
    }
    StreamFrame latest() const override { return {}; }
    bool waitNewer(uint64_t, int, StreamFrame*) override { return false; }
    bool ended() const override { return false; }
    QString endReason() const override { return {}; }

private:
    const TestClock& m_clock;
    uint64_t m_asks = 0;
};

struct Told {
    QString silent;
    qint64 atMs; // on the test's clock, since the link went (or the loop stopped)
};

struct LinkCase {
    const char* name;
    int goneAtMs;   // pictures flow until then; then the link goes (or the loop stops)
    int backAtMs;   // the link and the pictures come back then (-1: never)
    bool backEndWorks; // the back end works all along (setting up its node)
    bool loopStops;    // the stream's loop stops instead of its link going
    int untilMs;       // the test's clock runs this long
    // What is told, in turn: the name, and within which window after the loss.
    struct Expect {
        QString silent;
        int fromMs, toMs;
    };
    std::vector<Expect> told;
};

class CastWatchLink : public ::testing::TestWithParam<LinkCase> {};

TEST_P(CastWatchLink, ALostLinkIsToldAsTheSessionManagersOnlyOnceItWasGoneLongEnough)
{
    const LinkCase& c = GetParam();
    if (!QCoreApplication::instance())
        GTEST_SKIP() << "needs the Qt main of the test program";
    TestClock clock;
    ReportedStream stream(clock);
    const DesktopService backEnd{QStringLiteral("org.freedesktop.impl.portal.desktop.test"),
                                 QStringLiteral("xdg-desktop-portal-test"), true};
    std::vector<Told> told;
    const Clock::time_point start = clock.at;
    const auto sinceLoss = [&] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(clock.at - start).count() - c.goneAtMs;
    };
    QObject owner;
    auto* watch = new CastWatch(
        &stream, {backEnd},
        [&](const QList<DesktopService>& services, std::function<void(const QList<ServiceLook>&)> then) {
            QList<ServiceLook> looks;
            for (const DesktopService& service : services) {
                ServiceLook look;
                look.program = service.program;
                look.answered = true;
                look.seen = true;
                look.working = c.backEndWorks;
                looks << look;
            }
            // Answered later, as the bus does.
            QTimer::singleShot(0, &owner, [then, looks] { then(looks); });
        },
        [] { return false; }, [&](const QString& silent) { told.push_back({silent, sinceLoss()}); }, &owner,
        [&clock] { return clock.look(); }, 1);

    const auto realDeadline = std::chrono::steady_clock::now() + 60s;
    while (sinceLoss() + c.goneAtMs < c.untilMs && std::chrono::steady_clock::now() < realDeadline) {
        const qint64 ms = sinceLoss();
        const bool lost = ms >= 0 && (c.backAtMs < 0 || ms + c.goneAtMs < c.backAtMs);
        if (!lost)
            ++stream.buffers; // pictures flow
        if (c.loopStops)
            stream.loopStuck = lost;
        else if (lost && !stream.linkGoneAt)
            stream.linkGoneAt = clock.at;
        else if (!lost)
            stream.linkGoneAt.reset();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    ASSERT_GE(sinceLoss() + c.goneAtMs, c.untilMs) << "the watch looked too seldom";
    delete watch;

    std::string seen;
    for (const Told& t : told)
        seen += "\"" + t.silent.toStdString() + "\" at " + std::to_string(t.atMs) + " ms; ";
    ASSERT_EQ(told.size(), c.told.size()) << seen;
    for (size_t i = 0; i < told.size(); ++i) {
        EXPECT_EQ(told[i].silent, c.told[i].silent) << seen;
        EXPECT_GE(told[i].atMs, c.told[i].fromMs) << seen;
        EXPECT_LE(told[i].atMs, c.told[i].toMs) << seen;
    }
}

const QString kSessionManager = QStringLiteral("PipeWire's session manager");

// The link rule is 6 s of waiting; rounds come every 3 s while all is well, every 0.5 s while the
// stream waits, so it is told between 6 and 8 s after the loss. Pictures that come again take it
// back at the next look.
INSTANTIATE_TEST_SUITE_P(
    Cases, CastWatchLink,
    ::testing::Values(
        LinkCase{"GoneForGood", 5000, -1, false, false, 25000, {{kSessionManager, 6000, 8000}}},
        LinkCase{"BackByItself", 5000, 15000, false, false, 25000, {{kSessionManager, 6000, 8000}, {QString(), 10000, 10600}}},
        LinkCase{"BackSoon", 5000, 8000, false, false, 25000, {}},
        LinkCase{"BackEndWorks", 5000, -1, true, false, 25000, {}},
        LinkCase{"LoopStops", 5000, -1, false, true, 25000, {{CastWatch::kStreamLoop, 3000, 6500}}},
        LinkCase{"LoopRunsAgain", 5000, 14000, false, true, 25000,
                 {{CastWatch::kStreamLoop, 3000, 6500}, {QString(), 9000, 9600}}}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

// The back end asked is the one whose process made the cast's node, as the bus tells it, not the
// one the portal's files name; where no back end made it (GNOME's shell), the named one stays.
TEST(CastWatchBackEnd, TheBackEndAskedIsTheOneThatMadeTheCastsNode)
{
    if (!QCoreApplication::instance())
        GTEST_SKIP() << "needs the Qt main of the test program";
    const DesktopService named{QStringLiteral("org.freedesktop.impl.portal.desktop.named"),
                               QStringLiteral("xdg-desktop-portal-named"), true};
    const DesktopService casting{QStringLiteral("org.freedesktop.impl.portal.desktop.casting"),
                                 QStringLiteral("xdg-desktop-portal-casting"), true};
    struct Case {
        qint64 producer;
        QList<DesktopService> owned; // what the bus says the producer's process owns
        QString asked;
    } cases[] = {{4242, {casting}, casting.program}, {4343, {}, named.program}, {0, {casting}, named.program}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.producer);
        TestClock clock;
        ReportedStream stream(clock);
        stream.producer = c.producer;
        QObject owner;
        QStringList asked;
        qint64 lookedUp = -1;
        auto* watch = new CastWatch(
            &stream, {named},
            [&](const QList<DesktopService>& services, std::function<void(const QList<ServiceLook>&)> then) {
                for (const DesktopService& service : services)
                    asked << service.program;
                QTimer::singleShot(0, &owner, [then] { then({}); });
            },
            [] { return false; }, [](const QString&) {}, &owner, [&clock] { return clock.look(); }, 1);
        watch->readBackEndFrom([&](qint64 pid) {
            lookedUp = pid;
            return pid == c.producer ? c.owned : QList<DesktopService>{};
        });
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (asked.size() < 3 && std::chrono::steady_clock::now() < deadline)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        delete watch;
        ASSERT_GE(asked.size(), 3) << "the watch asked no round";
        EXPECT_EQ(asked.last(), c.asked);
        EXPECT_EQ(lookedUp, c.producer > 0 ? c.producer : -1) << "looked up without a process to look up";
    }
}

} // namespace
