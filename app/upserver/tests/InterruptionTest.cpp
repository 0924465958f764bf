// What interrupts an established session, as the session reports it upward, scripted through the
// test Base Unit: a dropped control connection is reported as resuming from its first sign until
// the session is resumed or given up; a room with a passcode asks for it again on the resuming
// connection, reported before the request, until it is answered (or cancelled: the session ends).
#include "SessionFixture.h"

#include <algorithm>

namespace {

using namespace sessiontest;

constexpr const char* kPasscode = "31415926";

enum class Then { Resumes, GivenUp, ResumesThenGivenUp };
enum class Answer { None, Passcode, Cancel };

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
        if (asks == 1 || c.answer == Answer::Passcode)
            server->replyForPasscode(QString::fromLatin1(kPasscode));
        else if (c.answer == Answer::Cancel)
            server->replyForPasscode(QString());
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
}

const std::vector<InterruptionCase> kCases{
    {"no_passcode_resumed", false, Answer::None, Then::Resumes, {"interruption 1", "authenticated", "interruption 0", "connected"}},
    {"passcode_asked_again_and_answered", true, Answer::Passcode, Then::Resumes,
     {"interruption 1", "interruption 2", "ask 1 8", "interruption 1", "authenticated", "interruption 0", "connected"}},
    {"passcode_asked_again_and_cancelled", true, Answer::Cancel, Then::Resumes,
     {"interruption 1", "interruption 2", "ask 1 8", "interruption 0", "failed 5003", "disconnected 5003"}},
    {"room_gone_given_up", false, Answer::None, Then::GivenUp, {"interruption 1", "interruption 0", "disconnected 0"}},
    {"resumed_then_given_up", true, Answer::Passcode, Then::ResumesThenGivenUp,
     {"interruption 1", "interruption 2", "ask 1 8", "interruption 1", "authenticated", "interruption 0", "connected",
      "interruption 1", "interruption 0", "disconnected 0"}},
};

INSTANTIATE_TEST_SUITE_P(Drops, Interruptions, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<InterruptionCase>& info) { return info.param.name; });

} // namespace
