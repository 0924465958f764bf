// A room that answers a share slowly (PeerOptions::shareReplyDelayMs) against the client's own
// session over TLS: the answer, accept or refusal, is held until the delay's timer, so the client
// is still waiting when the request has arrived, and a second request comes in before either answer.
#include "ReportingSession.h"

namespace {

using namespace peertest;

struct DelayCase {
    const char* name;
    int refuseCode;
    std::vector<std::string> answers; // the peer's lines for the two requests
    std::string heard;                // what the client first hears of its share ("" for nothing)
};

class ShareReplyDelay : public ReportingSession, public ::testing::WithParamInterface<DelayCase> {
protected:
    // The client's events that tell whether the room shows the share.
    std::vector<std::string> displayEvents() const
    {
        std::vector<std::string> events;
        for (const std::string& e : compositorEvents)
            if (e.rfind("on-display ", 0) == 0 || e.rfind("not-on-display ", 0) == 0)
                events.push_back(e);
        return events;
    }
};

TEST_P(ShareReplyDelay, HoldsEveryAnswerUntilItsTimer)
{
    const DelayCase& c = GetParam();
    PeerOptions options;
    options.shareReplyDelayMs = 1500; // room for the second request on a busy machine
    options.refuseShareCode = c.refuseCode;
    startReporting(options);
    ASSERT_TRUE(spinUntil([&] { return has("ready"); }, 15000));
    const baseunitpeer::CompositorRecord& record = owner()->compositor()->record();
    // A double click: two requests before the room answers.
    askToShare();
    askToShare();
    // Checked on the event that recorded each request: without the delay, its answer would already
    // have gone out in the same event.
    std::vector<int> answersAtRequest;
    size_t seen = 0;
    ASSERT_TRUE(spinUntil(
        [&] {
            for (; seen < record.shares.size(); ++seen)
                answersAtRequest.push_back(record.shareAnswers);
            return seen == 2 || record.shareAnswers > 0;
        },
        10000));
    ASSERT_EQ(answersAtRequest.size(), 2u) << "an answer came before the second request";
    EXPECT_EQ(answersAtRequest, (std::vector<int>{0, 0}));
    EXPECT_TRUE(displayEvents().empty()); // the client has heard nothing yet
    EXPECT_TRUE(handler()->stream(upserver::Content)._sharedSourceID.empty());

    ASSERT_TRUE(spinUntil([&] { return record.shareAnswers == 2; }, 10000));
    std::vector<std::string> answers;
    for (const std::string& line : lines)
        if (line.rfind("SHARED ", 0) == 0 || line.rfind("REFUSED ", 0) == 0)
            answers.push_back(line);
    EXPECT_EQ(answers, c.answers);
    if (c.refuseCode == 0) {
        ASSERT_TRUE(spinUntil([&] { return handler()->stream(upserver::Content)._sharedSourceID == "shared-2"; }, 10000));
    } else {
        ASSERT_TRUE(spinUntil([&] { return !displayEvents().empty(); }, 10000));
        EXPECT_EQ(displayEvents()[0], c.heard);
    }
}

// As the client shares: the source set up right after the request, before the held answer; the room
// shows it once the answer went.
TEST_F(ShareReplyDelay, ASourceSetUpBeforeItsHeldAnswerIsShownWithTheAnswer)
{
    PeerOptions options;
    options.shareReplyDelayMs = 1500;
    startReporting(options);
    ASSERT_TRUE(spinUntil([&] { return has("ready"); }, 15000));
    const baseunitpeer::CompositorRecord& record = owner()->compositor()->record();
    askToShare();
    handler()->startNegotiation(upserver::Content);
    ASSERT_TRUE(spinUntil([&] { return !record.setups.empty() || record.shareAnswers > 0; }, 10000));
    EXPECT_EQ(record.shareAnswers, 0) << "the answer came before the set-up";
    EXPECT_TRUE(displayEvents().empty());
    ASSERT_TRUE(spinUntil([&] { return hasCompositor("on-display 0"); }, 10000));
    EXPECT_TRUE(hasLine("SHARED shared-1"));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ShareReplyDelay,
    ::testing::Values(DelayCase{"Accepted", 0, {"SHARED shared-1", "SHARED shared-2"}, ""},
                      DelayCase{"Refused", 3002, {"REFUSED 3002", "REFUSED 3002"}, "not-on-display 0 3002"}),
    [](const ::testing::TestParamInfo<DelayCase>& info) { return std::string(info.param.name); });

} // namespace
