// What interrupts an established session, as the session reports it upward, scripted through the
// test Base Unit: a dropped control connection is reported as resuming from its first sign until
// the session is resumed, or until the session's end was told (given up, or ended by the room: the
// end first, so that no receiver sees a session back and live between the two); a room with a
// passcode asks for it again on the resuming connection, reported before the request, until it is
// answered (or cancelled: the session ends); a wrong one is told and asked again on a new resuming
// connection. The room keeps the session the resume window long (on the session's clock): after it
// the session ends, told as the room's end where the room answered meanwhile.
#include "SessionFixture.h"

#include "clock/tests/ManualTimerSource.h"
#include "connection/SessionInterruption.h"

#include <algorithm>
#include <iostream>
#include <sstream>

namespace {

using namespace sessiontest;

constexpr const char* kPasscode = "31415926";

enum class Then { Resumes, GivenUp, ResumesThenGivenUp };
enum class Answer { None, Passcode, Cancel, WrongThenPasscode };

struct InterruptionCase {
    const char* name;
    bool passcode;       // the room asks for a passcode (also on every resuming connection)
    Answer answer;       // what the person answers on the resuming connection
    Then then;
    std::vector<std::string> expected; // the session's lines from the first drop on, in order
};

class Interruptions : public Session, public ::testing::WithParamInterface<InterruptionCase> {};

// The lines that tell the interruption and its neighbours, from the first drop on.
std::vector<std::string> told(const std::vector<std::string>& events, size_t from)
{
    std::vector<std::string> lines;
    for (size_t i = from; i < events.size(); ++i) {
        const std::string& e = events[i];
        for (const char* prefix : {"interruption", "ask", "connected", "disconnected", "failed", "authenticated"})
            if (e.rfind(prefix, 0) == 0)
                lines.push_back(e);
    }
    return lines;
}

TEST_P(Interruptions, AreToldFromTheFirstSignOfTheLossUntilTheSessionIsBackOrGone)
{
    const InterruptionCase c = GetParam();
    PeerOptions options;
    if (c.passcode)
        options.passcode = kPasscode;
    int asks = 0;
    onAsk = [&](int length) {
        if (length <= 0)
            return;
        ++asks;
        if (asks == 1 || c.answer == Answer::Passcode || (c.answer == Answer::WrongThenPasscode && asks > 2))
            server->replyForPasscode(QString::fromLatin1(kPasscode));
        else if (c.answer == Answer::Cancel)
            server->replyForPasscode(QString());
        else if (c.answer == Answer::WrongThenPasscode)
            server->replyForPasscode(QStringLiteral("27182818"));
    };
    start(options);
    ASSERT_TRUE(spinUntil([&] { return has("ready"); }, 15000));
    EXPECT_EQ(server->sessionInterruption(), 0);
    EXPECT_EQ(count("interruption"), 0) << "a fresh connection is no interruption";
    const size_t from = events.size();
    PeerSession* owner = peer->session(0);

    if (c.then == Then::GivenUp)
        peer->stopListening();
    owner->drop();
    if (c.then == Then::ResumesThenGivenUp) {
        ASSERT_TRUE(spinUntil([&] { return count("connected") == 2; }, 15000)) << "not resumed";
        peer->stopListening();
        owner->drop();
    }
    ASSERT_TRUE(spinUntil(
        [&] {
            return (count("interruption") > 0 && server->sessionInterruption() == 0) || count("disconnected") > 0;
        },
        20000));
    spinFor(300); // nothing more follows
    EXPECT_EQ(told(events, from), c.expected);
    EXPECT_EQ(server->sessionInterruption(), 0);
    if (c.then == Then::Resumes) {
        // The room resumed its session once, whatever was typed before; a cancel leaves it waiting.
        const bool cancelled = c.answer == Answer::Cancel;
        EXPECT_EQ(owner->record().resumes, cancelled ? 0 : 1);
        EXPECT_EQ(owner->life(), cancelled ? PeerSession::Life::Interrupted : PeerSession::Life::Live);
    }
}

const std::vector<InterruptionCase> kCases{
    {"no_passcode_resumed", false, Answer::None, Then::Resumes, {"interruption 1", "authenticated", "interruption 0", "connected"}},
    {"passcode_asked_again_and_answered", true, Answer::Passcode, Then::Resumes,
     {"interruption 1", "interruption 2", "ask 1 8", "interruption 1", "authenticated", "interruption 0", "connected"}},
    {"passcode_asked_again_wrong_then_right", true, Answer::WrongThenPasscode, Then::Resumes,
     {"interruption 1", "interruption 2", "ask 1 8", "interruption 1", "failed 5003", "interruption 2", "ask 1 8",
      "interruption 1", "authenticated", "interruption 0", "connected"}},
    {"passcode_asked_again_and_cancelled", true, Answer::Cancel, Then::Resumes,
     {"interruption 1", "interruption 2", "ask 1 8", "failed 5003", "disconnected 5003", "interruption 0"}},
    {"room_gone_given_up", false, Answer::None, Then::GivenUp, {"interruption 1", "disconnected 0", "interruption 0"}},
    {"resumed_then_given_up", true, Answer::Passcode, Then::ResumesThenGivenUp,
     {"interruption 1", "interruption 2", "ask 1 8", "interruption 1", "authenticated", "interruption 0", "connected",
      "interruption 1", "disconnected 0", "interruption 0"}},
};

INSTANTIATE_TEST_SUITE_P(Drops, Interruptions, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<InterruptionCase>& info) { return info.param.name; });

// The resume window, on the session's own clock: the prompt of a resumed session left unanswered
// (also after a wrong passcode) ends the session once that time is over since the first sign of
// the loss, not before; a room that refuses the resume ends it at once. Both as the room's end of
// the session (the room answered: the network works), never as a lost connection.
struct WindowCase {
    const char* name;
    bool refuseResume; // the room refuses the resume (its session is gone)
    bool wrongFirst;   // a wrong passcode is typed at the resumed prompt first
    std::vector<std::string> expected;
};

class ResumeWindow : public Session, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(ResumeWindow, EndsTheSessionAsTheRoomsEndOnceItIsOver)
{
    const WindowCase c = GetParam();
    auto clock = std::make_shared<managertest::ManualTimerSource>();
    timers = clock;
    PeerOptions options;
    options.passcode = kPasscode;
    options.refuseResume = c.refuseResume;
    int asks = 0;
    onAsk = [&](int length) {
        if (length <= 0)
            return;
        ++asks;
        if (asks == 1 || c.refuseResume)
            server->replyForPasscode(QString::fromLatin1(kPasscode));
        else if (asks == 2 && c.wrongFirst)
            server->replyForPasscode(QStringLiteral("27182818"));
    };
    start(options);
    ASSERT_TRUE(spinUntil([&] { return has("ready"); }, 15000));
    const size_t from = events.size();
    peer->session(0)->drop();
    ASSERT_TRUE(spinUntil([&] { return count("interruption 1") > 0; }, 15000));
    const qint64 lossAt = clock->nowMs();
    // The resume attempts wait on the same clock: it moves on by their interval.
    const int prompts = c.wrongFirst ? 3 : 2;
    ASSERT_TRUE(spinUntil(
        [&] {
            clock->advance(20);
            return asks >= prompts || count("disconnected") > 0;
        },
        20000));
    if (!c.refuseResume) {
        spinFor(100);
        clock->advance(client::kResumeWindowMs - 1 - (clock->nowMs() - lossAt));
        spinFor(100);
        EXPECT_EQ(count("disconnected"), 0) << "ended before the window was over";
        EXPECT_EQ(server->sessionInterruption(), 2) << "the prompt is still the resumed session's";
        clock->advance(1);
    }
    ASSERT_TRUE(spinUntil([&] { return count("disconnected") > 0; }, 10000));
    spinFor(300);
    EXPECT_EQ(told(events, from), c.expected);
    EXPECT_EQ(server->connectionState(), UPServer::Disconnected);
    if (::testing::Test::HasFailure()) { std::string a = LogText::all(); std::istringstream in(a); for (std::string l; std::getline(in, l);) if (l.find("UPServer")!=std::string::npos || l.find("decideOnResume")!=std::string::npos|| l.find("Protocol::")!=std::string::npos) std::cerr << l << "\n"; }
}

const std::string kEndedByRoom = "disconnected " + std::to_string(client::kSessionEndedByRoom);

INSTANTIATE_TEST_SUITE_P(
    Ends, ResumeWindow,
    ::testing::Values(
        WindowCase{"prompt_left_unanswered", false, false,
                   {"interruption 1", "interruption 2", "ask 1 8", kEndedByRoom, "interruption 0"}},
        WindowCase{"wrong_passcode_then_left", false, true,
                   {"interruption 1", "interruption 2", "ask 1 8", "interruption 1", "failed 5003", "interruption 2",
                    "ask 1 8", kEndedByRoom, "interruption 0"}},
        WindowCase{"resume_refused", true, false,
                   {"interruption 1", "interruption 2", "ask 1 8", "interruption 1", "authenticated", kEndedByRoom,
                    "interruption 0"}}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

// The room's resume window goes on while this machine sleeps (its monotonic clock stands still):
// a loss found after a sleep longer than the window, and a resumed prompt the sleep outlasted, end
// the session as the room's end as soon as the room answers or the clock is read, without a
// prompt that promises to stay connected. A short sleep keeps the whole window.
struct SleepCase {
    const char* name;
    qint64 sleepBeforeLossMs;  // slept while connected; the loss is found after the wake
    qint64 sleepAtPromptMs;    // slept at the resumed prompt
    bool endsAtOnce;           // the session ends without the window's timer
};

class SleepOutlastsWindow : public Session, public ::testing::WithParamInterface<SleepCase> {};

TEST_P(SleepOutlastsWindow, EndsTheSessionAsTheRoomsEndAtTheWake)
{
    const SleepCase c = GetParam();
    auto clock = std::make_shared<managertest::ManualTimerSource>();
    timers = clock;
    PeerOptions options;
    options.passcode = kPasscode;
    int asks = 0;
    onAsk = [&](int length) {
        if (length <= 0)
            return;
        if (++asks == 1)
            server->replyForPasscode(QString::fromLatin1(kPasscode));
    };
    start(options);
    ASSERT_TRUE(spinUntil([&] { return has("ready"); }, 15000));
    const size_t from = events.size();
    clock->sleep(c.sleepBeforeLossMs);
    peer->session(0)->drop();
    ASSERT_TRUE(spinUntil([&] { return count("interruption 1") > 0; }, 15000));
    ASSERT_TRUE(spinUntil(
        [&] {
            clock->advance(20);
            return asks >= 2 || count("disconnected") > 0;
        },
        20000));
    if (c.sleepAtPromptMs > 0) {
        ASSERT_EQ(count("disconnected"), 0);
        clock->sleep(c.sleepAtPromptMs);
        clock->advance(UPServer::kWatchdogTickMs); // the first tick after the wake reads the clock
    }
    if (!c.endsAtOnce) {
        spinFor(100);
        EXPECT_EQ(count("disconnected"), 0) << "a short sleep shortened the room's window";
        EXPECT_EQ(server->sessionInterruption(), 2);
        return;
    }
    ASSERT_TRUE(spinUntil([&] { return count("disconnected") > 0; }, 10000));
    const std::vector<std::string> lines = told(events, from);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
              (std::vector<std::string>{kEndedByRoom, "interruption 0"}));
    // Nothing asks for the passcode on a session the room ended while the machine slept.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string("ask 1 8")), c.sleepAtPromptMs > 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Sleeps, SleepOutlastsWindow,
    ::testing::Values(SleepCase{"longer_than_the_window_before_the_loss", 40000, 0, true},
                      SleepCase{"longer_than_the_window_at_the_prompt", 0, 20000, true},
                      SleepCase{"short_before_the_loss", 3000, 0, false}),
    [](const ::testing::TestParamInfo<SleepCase>& info) { return std::string(info.param.name); });

} // namespace
