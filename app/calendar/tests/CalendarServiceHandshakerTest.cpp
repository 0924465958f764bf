// The handshake against the python stand-in of the service (hashlib on the other side), on a port
// the stand-in chose itself.
#include "CalendarTestSupport.h"

#include "calendar/CalendarServiceHandshaker.h"

#include <calendarlink/CalendarLink.h>
#include <testsupport/LogCapture.h>

#include <gtest/gtest.h>

#include <QSignalSpy>

using calendartest::FakeService;
using client::CalendarServiceHandshaker;

namespace {

const QString kSeed = QString::fromLatin1(calendarlink::kDefaultHandshakeSeed);

// The stand-in started by the test itself; its port from the journal.
class RunningFake {
public:
    // Keeps a reference, so the FakeService must be made first and outlive this object. The result
    // of the wait is not kept: if no start is journalled within 20 seconds, port() gives -1.
    explicit RunningFake(FakeService& fake) : m_fake(fake)
    {
        m_process.start(QStringLiteral("/usr/bin/python3"), {QString::fromStdString(calendartest::fakeServiceScript())});
        testsupport::spinUntil([&] { return !m_fake.events("start").empty(); }, 20000);
    }
    ~RunningFake()
    {
        // kill() returns at once, so the wait lets the process end before the QProcess is
        // destroyed.
        m_process.kill();
        m_process.waitForFinished(10000);
    }
    int port() const
    {
        const auto starts = m_fake.events("start");
        return starts.empty() ? -1 : starts.front().value("port").toInt();
    }

private:
    FakeService& m_fake;
    QProcess m_process;
};

// With both flags false, no signal came before the time ran out. The key is filled only on
// success.
struct Outcome {
    bool succeeded = false;
    bool failed = false;
    QString key;
};

Outcome runHandshake(CalendarServiceHandshaker& handshaker, int port)
{
    // The spies are attached before the start, so a signal sent from inside startHandshake() is
    // counted too.
    QSignalSpy success(&handshaker, &CalendarServiceHandshaker::handshakeSuccess);
    QSignalSpy fail(&handshaker, &CalendarServiceHandshaker::handshakeFail);
    handshaker.startHandshake(kSeed, port);
    // Ends at the first signal of either kind, or after 20 seconds.
    testsupport::spinUntil([&] { return success.count() + fail.count() > 0; }, 20000);
    Outcome outcome;
    outcome.succeeded = success.count() == 1;
    outcome.failed = fail.count() == 1;
    if (outcome.succeeded)
        outcome.key = success.at(0).at(0).toString();
    return outcome;
}

} // namespace

// Fixes the proof as the hex SHA-256 of the seed followed directly by the secret text, computed by
// a separate program.
TEST(CalendarServiceHandshaker, ProofAgreesWithSha256sum)
{
    // The seed travels as $1, with "bash" filling $0, so the shell does not interpret its
    // characters. printf '%s' adds no newline, which would change the digest.
    const testsupport::ProcessResult sum =
        testsupport::runProcess("/bin/bash", {"-c", "printf '%s' \"${1}servicesynack\" | sha256sum", "bash", kSeed.toStdString()});
    ASSERT_EQ(sum.exitCode, 0) << sum.error;
    // sha256sum prints 64 hex digits and then the file name, so only the digits are compared.
    EXPECT_EQ(CalendarServiceHandshaker::handshakeProof(kSeed, QStringLiteral("servicesynack")).toStdString(),
              sum.output.substr(0, 64));
}

// Each answer of the service's kind against the handshake's checks; after every failure the next
// handshake starts at once on the same object.
TEST(CalendarServiceHandshaker, AnswersTable)
{
    FakeService fake;
    RunningFake running(fake);
    ASSERT_GT(running.port(), 0);
    CalendarServiceHandshaker handshaker;
    // Called once for the whole table; the cases share this one object.
    handshaker.init();

    struct Case {
        const char* behaviour;
        bool succeeds;
        const char* warning; // "" when none
        // Requests to /init in the case: 2 when the second stage is reached, 1 when the first
        // answer is already refused. "wrong_p1" thus stops after one and "wrong_p2" after two.
        int initRequests;
    };
    // "good" stands at both ends, so a handshake must also succeed after the seven failures in
    // between.
    const Case cases[] = {
        {"good", true, "", 2},
        {"empty_secret", false, "", 1},
        {"no_secret", false, "[CalendarServiceHandshaker::handleCalendarServiceHandshakeReply] Invalid reply parameters", 1},
        {"stage_ack", false, "[CalendarServiceHandshaker::handleCalendarServiceHandshakeReply] Invalid status and stage", 1},
        {"stage_syn", false, "[CalendarServiceHandshaker::handleCalendarServiceHandshakeReply] Invalid status and stage", 1},
        {"wrong_p1", false, "", 1},
        {"wrong_p2", false, "", 2},
        {"not_json", false, "", 1},
        {"good", true, "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.behaviour);
        fake.set(QStringLiteral("behaviour"), QString::fromLatin1(c.behaviour));
        // The journal grows across the cases, so the sizes taken here mark where this case's
        // entries begin.
        const size_t before = fake.requests("/init").size();
        const size_t keysBefore = fake.events("key").size();
        testsupport::LogCapture::instance().clear();
        const Outcome outcome = runHandshake(handshaker, running.port());
        EXPECT_EQ(outcome.succeeded, c.succeeds);
        EXPECT_EQ(outcome.failed, !c.succeeds);
        EXPECT_FALSE(handshaker.isBusy());
        // The step stays at 3 after a success, yet the next case must be able to start from there.
        EXPECT_EQ(handshaker.step(), c.succeeds ? 3 : 0);
        // An empty text only skips this check; it does not claim that nothing was logged.
        if (*c.warning) {
            EXPECT_EQ(testsupport::LogCapture::instance().count(c.warning), 1);
        }
        const auto requests = fake.requests("/init");
        // Asserted before the indexing below: at least one new request means that requests[before]
        // exists and is this case's first.
        ASSERT_EQ(requests.size() - before, size_t(c.initRequests));
        const QJsonObject syn = requests[before].value("query").toObject();
        EXPECT_EQ(syn.value("stage").toString(), "syn");
        EXPECT_EQ(syn.value("secret").toString(), kSeed) << "stage one carries the seed itself";
        if (c.succeeds) {
            const auto keys = fake.events("key");
            ASSERT_EQ(keys.size(), keysBefore + 1);
            EXPECT_EQ(outcome.key, keys.back().value("key").toString()) << "the key hashlib computed";
            EXPECT_EQ(outcome.key.size(), 64);
        }
    }
    EXPECT_EQ(fake.formFaults(), "");
    const std::string seed = kSeed.toStdString();
    EXPECT_EQ(testsupport::LogCapture::instance().count(seed), 0);
}

TEST(CalendarServiceHandshaker, SecondStartWhileBusyIsIgnored)
{
    FakeService fake(QJsonObject{{"behaviour", "good"}});
    RunningFake running(fake);
    CalendarServiceHandshaker handshaker;
    handshaker.init();
    testsupport::LogCapture::instance().clear();
    QSignalSpy success(&handshaker, &CalendarServiceHandshaker::handshakeSuccess);
    QSignalSpy fail(&handshaker, &CalendarServiceHandshaker::handshakeFail);
    handshaker.startHandshake(kSeed, running.port());
    // Called before the event loop spins, while the first is still pending. The other seed and
    // port would break the handshake if they replaced the first ones.
    handshaker.startHandshake(QStringLiteral("Another-Seed-123"), running.port() + 1);
    EXPECT_EQ(testsupport::LogCapture::instance().count(
                  "[CalendarServiceHandshaker::startHandshake] another handshake is processing"),
              1);
    ASSERT_TRUE(testsupport::spinUntil([&] { return success.count() == 1; }, 20000));
    EXPECT_EQ(fail.count(), 0);
    // Exactly the two stages of one handshake.
    EXPECT_EQ(fake.requests("/init").size(), 2u);
}

// A handler of the failure may start the next handshake from inside the failure's emission: the
// handshaker has already reset itself.
TEST(CalendarServiceHandshaker, NewStartInsideTheFailureIsAccepted)
{
    FakeService fake(QJsonObject{{"behaviour", "not_json"}});
    RunningFake running(fake);
    CalendarServiceHandshaker handshaker;
    handshaker.init();
    QSignalSpy success(&handshaker, &CalendarServiceHandshaker::handshakeSuccess);
    int failures = 0;
    QObject::connect(&handshaker, &CalendarServiceHandshaker::handshakeFail, [&] {
        ++failures;
        // Must come before the restart: with "not_json" still set, each new handshake would fail
        // and call this handler again.
        fake.set(QStringLiteral("behaviour"), QStringLiteral("good"));
        handshaker.startHandshake(kSeed, running.port());
        // The new handshake counts as running once startHandshake() returns, even inside the
        // emission.
        EXPECT_TRUE(handshaker.isBusy());
    });
    handshaker.startHandshake(kSeed, running.port());
    ASSERT_TRUE(testsupport::spinUntil([&] { return success.count() == 1; }, 20000));
    EXPECT_EQ(failures, 1);
}
