// The compositor handler in a session against the test Base Unit: share, set-up ("SALSA20"), the
// Base Unit's "visible", a refused share, unshare, the data-plane keys and the number of streams.
#include "PeerCompositor.h"
#include "SessionFixture.h"

#include <unifiedprotocol/Enumerations.h>

namespace {

using namespace sessiontest;
using unifiedprotocol::ET_SALSA20;

class Compositor : public Session {
protected:
    UPCompositorProtocolHandler* ready(PeerOptions options)
    {
        start(options);
        EXPECT_TRUE(spinUntil([&] { return has("ready") || count("disconnected") > 0; }, 15000));
        return server->compositorProtocolHandler().get();
    }
    const baseunitpeer::CompositorRecord& peerRecord() const { return peer->lastSession()->compositor()->record(); }
    bool hasCompositor(const std::string& line) const
    {
        for (const auto& e : compositorEvents)
            if (e == line)
                return true;
        return false;
    }
};

TEST_F(Compositor, SharesSetsUpShowsAndUnsharesTheFirstContent)
{
    UPCompositorProtocolHandler* handler = ready(PeerOptions());
    ASSERT_NE(handler, nullptr);
    ASSERT_NE(peer->lastSession()->compositor(), nullptr);
    // The receiver's keys arrived with its announcement.
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].first, PeerOptions().encryptionKey);
    EXPECT_EQ(keys[0].second, PeerOptions().authenticationKey);
    EXPECT_TRUE(hasCompositor("single-stream"));

    handler->setStreamDescription(upserver::Content, UPStreamDescription(1920, 1080, 0, 8));
    handler->addToDisplay(upserver::Content);
    handler->startNegotiation(upserver::Content);
    ASSERT_TRUE(spinUntil([&] { return hasCompositor("on-display 0"); }, 10000));
    EXPECT_TRUE(server->isOnDisplay(upserver::Content));
    EXPECT_TRUE(hasCompositor("description 0 1920x1080"));

    const auto& record = peerRecord();
    ASSERT_EQ(record.shares.size(), 1u);
    EXPECT_EQ(record.shares[0].sourceID, "1");
    ASSERT_FALSE(record.setups.empty());
    for (const auto& setup : record.setups) {
        EXPECT_EQ(setup.encryptionType, ET_SALSA20);
        EXPECT_EQ(setup.width, 1920u);
        EXPECT_EQ(setup.verPadding, 8u);
    }
    // One source while the receiver takes one stream, with the asked resolution.
    ASSERT_EQ(record.announcedSources.size(), 1u);
    EXPECT_EQ(record.announcedSources[0].id, "1");
    EXPECT_EQ(record.announcedSources[0].horResolution, 1920u);
    EXPECT_EQ(handler->stream(upserver::Content)._sharedSourceID, "shared-1");

    handler->removeFromDisplay(upserver::Content);
    ASSERT_TRUE(spinUntil([&] { return hasCompositor("not-on-display 0 1000"); }, 10000));
    EXPECT_EQ(peerRecord().unshares, (std::vector<std::string>{"shared-1"}));
    EXPECT_FALSE(server->isOnDisplay(upserver::Content));
    EXPECT_TRUE(handler->stream(upserver::Content)._sharedSourceID.empty());
    // Keys never reach the log.
    const std::string log = LogText::all();
    EXPECT_EQ(log.find(PeerOptions().encryptionKey), std::string::npos);
    EXPECT_EQ(log.find(PeerOptions().authenticationKey), std::string::npos);
}

// Taken back before the Base Unit answered the share: once it answers, the source is unshared, so
// nothing stays on its display that this client no longer shares.
TEST_F(Compositor, AShareTakenBackBeforeItsReplyIsUnsharedWhenTheReplyComes)
{
    UPCompositorProtocolHandler* handler = ready(PeerOptions());
    ASSERT_NE(handler, nullptr);
    handler->setStreamDescription(upserver::Content, UPStreamDescription(1280, 720, 0, 0));
    handler->addToDisplay(upserver::Content);
    handler->removeFromDisplay(upserver::Content); // the share request has not been answered yet
    ASSERT_TRUE(spinUntil([&] { return !peerRecord().unshares.empty(); }, 10000));
    EXPECT_EQ(peerRecord().shares.size(), 1u);
    EXPECT_EQ(peerRecord().unshares, (std::vector<std::string>{"shared-1"}));
    // The room recorded the take-back before the client has read its answer: wait for that.
    EXPECT_TRUE(spinUntil([&] { return handler->stream(upserver::Content)._negotiationState == 0; }, 10000))
        << "negotiation state " << handler->stream(upserver::Content)._negotiationState;
}

// Stop while the Base Unit holds its answer, then Share again: each request is answered on its own.
// The stopped one's grant is taken back as it comes, and neither it nor the visibility the Base Unit
// reports with it says anything of the request still waiting; its refusal says nothing either. Only
// the second answer tells whether the content is on display.
TEST_F(Compositor, ALateAnswerToAStoppedShareSaysNothingOfTheShareAskedAfterIt)
{
    const struct {
        const char* name;
        int first, second;                // the room's answers: 0 grants, else the refusal's code; -1 none asked
        std::vector<std::string> unshares; // what the client takes back
        std::string shown;                 // the shared id shown at the end
        std::vector<std::string> heard;    // what the client hears of the display
    } cases[] = {
        {"granted late, the second granted", 0, 0, {"shared-1"}, "shared-2", {"on-display 0"}},
        {"refused late, the second granted", 3002, 0, {}, "shared-1", {"on-display 0"}},
        {"granted late, the second refused", 0, 3002, {"shared-1"}, "", {"not-on-display 0 3002"}},
        {"granted late, none asked after it", 0, -1, {"shared-1"}, "", {"not-on-display 0 1000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.reset();
        events.clear();
        compositorEvents.clear();
        UPCompositorProtocolHandler* handler = ready(PeerOptions());
        ASSERT_NE(handler, nullptr);
        baseunitpeer::PeerCompositor* room = peer->lastSession()->compositor();
        room->holdShareAnswers(true);
        const auto display = [&] {
            std::vector<std::string> heard;
            for (const std::string& e : compositorEvents)
                if (e.rfind("on-display ", 0) == 0 || e.rfind("not-on-display ", 0) == 0)
                    heard.push_back(e);
            return heard;
        };
        // The set-up goes with the request, as the streams send it (one more went with the size).
        const auto ask = [&](size_t shares) {
            handler->addToDisplay(upserver::Content);
            handler->startNegotiation(upserver::Content);
            ASSERT_TRUE(spinUntil([&] {
                return room->record().shares.size() == shares && room->record().setups.size() == shares + 1;
            }, 10000));
        };
        handler->setStreamDescription(upserver::Content, UPStreamDescription(1280, 720, 0, 0));
        ask(1);
        handler->removeFromDisplay(upserver::Content);
        if (c.second >= 0)
            ask(2);
        room->setRefuseShareCode(c.first);
        ASSERT_TRUE(room->answerHeldShare());
        // Once the first answer and everything it set off are answered in turn.
        ASSERT_TRUE(spinUntil([&] {
            return room->record().shareAnswers == 1 && room->record().unshares.size() == (c.first == 0 ? 1u : 0u) &&
                   handler->stream(upserver::Content)._unsharing.empty();
        }, 10000));
        if (c.second >= 0) {
            EXPECT_TRUE(display().empty()) << "the late answer said something of the waiting request";
            EXPECT_TRUE(handler->stream(upserver::Content)._sharedSourceID.empty());
            room->setRefuseShareCode(c.second);
            ASSERT_TRUE(room->answerHeldShare());
        }
        ASSERT_TRUE(spinUntil([&] { return !display().empty() && !handler->awaitsAnswers(); }, 10000));
        EXPECT_EQ(room->record().unshares, c.unshares);
        EXPECT_EQ(handler->stream(upserver::Content)._sharedSourceID, c.shown);
        EXPECT_EQ(display(), c.heard);
    }
}

// The Base Unit holds its answer to a take-back while another share is asked for and shown: when the
// answer comes, it ends the take-back (told as answered) and says nothing of the share shown since,
// which stays; with no later share the answer is the not-on-display report, as before.
TEST_F(Compositor, ATakeBacksAnswerEndsItWhateverWasSharedMeanwhile)
{
    for (const bool later : {true, false}) {
        SCOPED_TRACE(later ? "a later share shown" : "none asked after it");
        server.reset();
        events.clear();
        compositorEvents.clear();
        UPCompositorProtocolHandler* handler = ready(PeerOptions());
        ASSERT_NE(handler, nullptr);
        baseunitpeer::PeerCompositor* room = peer->lastSession()->compositor();
        handler->setStreamDescription(upserver::Content, UPStreamDescription(1280, 720, 0, 0));
        handler->addToDisplay(upserver::Content);
        handler->startNegotiation(upserver::Content);
        ASSERT_TRUE(spinUntil([&] { return hasCompositor("on-display 0"); }, 10000));
        room->holdTakeBackAnswers(true);
        handler->removeFromDisplay(upserver::Content);
        ASSERT_TRUE(spinUntil([&] { return room->record().unshares.size() == 1; }, 10000));
        compositorEvents.clear();
        if (later) {
            handler->addToDisplay(upserver::Content);
            handler->startNegotiation(upserver::Content);
            ASSERT_TRUE(spinUntil([&] { return hasCompositor("on-display 0"); }, 10000));
        }
        ASSERT_TRUE(room->answerHeldTakeBack());
        ASSERT_TRUE(spinUntil([&] { return handler->stream(upserver::Content)._unsharing.empty(); }, 10000));
        ASSERT_TRUE(spinUntil([&] { return hasCompositor("take-back-answered 0") || hasCompositor("not-on-display 0 1000"); },
                              10000));
        EXPECT_EQ(hasCompositor("take-back-answered 0"), later);
        EXPECT_EQ(hasCompositor("not-on-display 0 1000"), !later);
        EXPECT_EQ(handler->stream(upserver::Content)._sharedSourceID, later ? "shared-2" : "");
        room->holdTakeBackAnswers(false);
    }
}

// The Base Unit takes a shown source off its display on its own: its reason goes up as the words
// it sent, just before the not-on-display report that carries their code; the source is forgotten.
TEST_F(Compositor, TheRoomsOwnTakeOffCarriesItsReasonUp)
{
    UPCompositorProtocolHandler* handler = ready(PeerOptions());
    ASSERT_NE(handler, nullptr);
    std::vector<std::string> order;
    QObject::connect(server.get(), &UPServer::sgContentTakenOffByRoom,
                     [&](QString reason) { order.push_back("taken off: " + reason.toStdString()); });
    QObject::connect(handler, &UPCompositorProtocolHandler::sgIsNotOnDisplay,
                     [&](upserver::StreamType t, unifiedprotocol::ErrorCodes c) {
                         order.push_back("not on display " + std::to_string(int(t)) + " " + std::to_string(int(c)));
                     });
    handler->setStreamDescription(upserver::Content, UPStreamDescription(1280, 720, 0, 0));
    handler->addToDisplay(upserver::Content);
    handler->startNegotiation(upserver::Content);
    ASSERT_TRUE(spinUntil([&] { return hasCompositor("on-display 0"); }, 10000));
    ASSERT_EQ(handler->stream(upserver::Content)._sharedSourceID, "shared-1");
    peer->lastSession()->compositor()->unshareOnScreen("shared-1", "Sharing not allowed");
    ASSERT_TRUE(spinUntil([&] { return !order.empty(); }, 10000));
    EXPECT_EQ(order, (std::vector<std::string>{"taken off: Sharing not allowed", "not on display 0 3003"}));
    EXPECT_TRUE(handler->stream(upserver::Content)._sharedSourceID.empty());
    // Nothing is left to take back: the room keeps nothing of this client.
    handler->removeFromDisplay(upserver::Content);
    spinFor(200);
    EXPECT_TRUE(peerRecord().unshares.empty());
    EXPECT_FALSE(handler->awaitsAnswers());
}

// A second share granted beside the first: the earlier is taken back, the latest stays; a second
// request the Base Unit refuses leaves the shown one alone; the answer to the earlier unshare says
// nothing of the latest share.
TEST_F(Compositor, OneSourcePerStreamWhateverTheBaseUnitGrants)
{
    UPCompositorProtocolHandler* handler = ready(PeerOptions());
    ASSERT_NE(handler, nullptr);
    handler->setStreamDescription(upserver::Content, UPStreamDescription(1280, 720, 0, 0));
    handler->addToDisplay(upserver::Content);
    handler->addToDisplay(upserver::Content); // before the first is answered
    ASSERT_TRUE(spinUntil([&] { return peerRecord().unshares.size() == 1 && !handler->awaitsAnswers(); }, 10000));
    EXPECT_EQ(peerRecord().shares.size(), 2u);
    EXPECT_EQ(peerRecord().unshares, (std::vector<std::string>{"shared-1"}));
    EXPECT_EQ(handler->stream(upserver::Content)._sharedSourceID, "shared-2");
    EXPECT_FALSE(hasCompositor("not-on-display 0 1000"));

    peer->lastSession()->compositor()->setRefuseShareCode(3002);
    handler->addToDisplay(upserver::Content);
    ASSERT_TRUE(spinUntil([&] { return peerRecord().shares.size() == 3 && !handler->awaitsAnswers(); }, 10000));
    EXPECT_EQ(handler->stream(upserver::Content)._sharedSourceID, "shared-2");
    EXPECT_FALSE(hasCompositor("not-on-display 0 3002"));

    handler->removeFromDisplay(upserver::Content);
    ASSERT_TRUE(spinUntil([&] { return hasCompositor("not-on-display 0 1000"); }, 10000));
    EXPECT_EQ(peerRecord().unshares, (std::vector<std::string>{"shared-1", "shared-2"}));
}

// Taken back while the session is being resumed (nothing can be sent then; with a passcode, the
// resuming connection waits for it and the room would not hear the request): the room is told as
// soon as the session is back, and only its answer takes the share off this client's display.
class CompositorResume : public Compositor, public ::testing::WithParamInterface<bool> {};

TEST_P(CompositorResume, ATakeBackWhileTheSessionResumesReachesTheRoomOnceItIsBack)
{
    const bool passcode = GetParam();
    PeerOptions options;
    if (passcode)
        options.passcode = "31415926";
    int asks = 0;
    std::function<void()> answer;
    onAsk = [&](int length) {
        if (length <= 0)
            return;
        ++asks;
        answer = [this] { server->replyForPasscode(QStringLiteral("31415926")); };
        if (asks == 1)
            answer();
    };
    UPCompositorProtocolHandler* handler = ready(options);
    ASSERT_NE(handler, nullptr);
    handler->setStreamDescription(upserver::Content, UPStreamDescription(1280, 720, 0, 0));
    handler->addToDisplay(upserver::Content);
    handler->startNegotiation(upserver::Content);
    ASSERT_TRUE(spinUntil([&] { return hasCompositor("on-display 0"); }, 10000));
    server->setAttemptInterval(300); // room to act while it resumes
    PeerSession* owner = peer->session(0);
    owner->drop();
    ASSERT_TRUE(spinUntil([&] { return server->connectionState() == UPServer::Resuming; }, 10000));
    if (passcode)
        ASSERT_TRUE(spinUntil([&] { return asks == 2; }, 15000)) << "the resumed prompt";
    handler->removeFromDisplay(upserver::Content);
    spinFor(200);
    EXPECT_TRUE(owner->compositor()->record().unshares.empty());
    EXPECT_TRUE(handler->takeBackPending(upserver::Content));
    EXPECT_FALSE(hasCompositor("not-on-display 0 1000")) << "off the display before the room heard of it";
    EXPECT_TRUE(LogText::contains("shared-1 is taken back once the session is back"));
    if (passcode)
        answer();
    ASSERT_TRUE(spinUntil([&] { return count("connected") == 2; }, 15000)) << "not resumed";
    ASSERT_TRUE(spinUntil([&] { return !owner->compositor()->record().unshares.empty(); }, 10000));
    EXPECT_EQ(owner->compositor()->record().unshares, (std::vector<std::string>{"shared-1"}));
    EXPECT_TRUE(spinUntil([&] { return hasCompositor("not-on-display 0 1000"); }, 10000));
    EXPECT_TRUE(spinUntil([&] { return !handler->awaitsAnswers(); }, 10000));
    EXPECT_FALSE(handler->takeBackPending(upserver::Content));
}

INSTANTIATE_TEST_SUITE_P(Rooms, CompositorResume, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "with_passcode" : "without_passcode");
                         });

TEST_F(Compositor, ARefusedShareIsNotOnDisplayWithTheBaseUnitsCode)
{
    PeerOptions options;
    options.refuseShareCode = 3002;
    UPCompositorProtocolHandler* handler = ready(options);
    ASSERT_NE(handler, nullptr);
    handler->setStreamDescription(upserver::Content, UPStreamDescription(1280, 720, 0, 0));
    handler->addToDisplay(upserver::Content);
    ASSERT_TRUE(spinUntil([&] { return hasCompositor("not-on-display 0 3002"); }, 10000));
    EXPECT_FALSE(hasCompositor("on-display 0"));
    EXPECT_EQ(handler->stream(upserver::Content)._negotiationState, 0);
}

// Local refusals send nothing: a share of a source never announced reports not-on-display 1000; an
// undetermined size (sent as 0) is refused before the set-up and takes the stream off; the second
// stream stays silent while the receiver takes one.
TEST_F(Compositor, LocalRefusalsSendNothing)
{
    UPCompositorProtocolHandler* handler = ready(PeerOptions());
    ASSERT_NE(handler, nullptr);
    handler->addToDisplay(upserver::Content);
    EXPECT_TRUE(hasCompositor("not-on-display 0 1000"));
    handler->startNegotiation(upserver::Content);
    EXPECT_EQ(handler->stream(upserver::Content)._negotiationState, 0);
    handler->addToDisplay(upserver::TalkingHeads);
    handler->startNegotiation(upserver::TalkingHeads);
    handler->removeFromDisplay(upserver::TalkingHeads);
    spinFor(300);
    EXPECT_TRUE(peerRecord().shares.empty());
    EXPECT_TRUE(peerRecord().setups.empty());
    EXPECT_TRUE(peerRecord().unshares.empty());
    EXPECT_EQ(compositorEvents.size(), 2u); // "single-stream" and the one refusal
    const std::string log = LogText::all();
    EXPECT_NE(log.find("[UPCompositorProtocolHandler::startNegotiation] Exception: "), std::string::npos);
    EXPECT_NE(log.find("[UPCompositorProtocolHandler::removeFromDisplay] Content _sharedSourceID is empty."),
              std::string::npos);
}

struct StreamsCase {
    const char* name;
    const char* product;
    const char* hardware;
    bool multistream;
    int streams;
};

class NumberOfStreams : public Compositor, public ::testing::WithParamInterface<StreamsCase> {};

TEST_P(NumberOfStreams, TwoOnlyForTheTwoStreamModelWithMultistream)
{
    const StreamsCase& c = GetParam();
    PeerOptions options;
    options.productName = QString::fromLatin1(c.product);
    options.hardwareVersion = QString::fromLatin1(c.hardware);
    options.multistream = c.multistream;
    UPCompositorProtocolHandler* handler = ready(options);
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(count("streams " + std::to_string(c.streams)), 1);
    EXPECT_EQ(handler->acceptsMultipleStreams(), c.multistream);
    if (c.multistream) {
        // The second stream is announced too once the receiver takes it.
        handler->setStreamDescription(upserver::TalkingHeads, UPStreamDescription(640, 360, 0, 0));
        ASSERT_TRUE(spinUntil([&] { return peerRecord().announcedSources.size() == 2; }, 5000));
        EXPECT_EQ(peerRecord().announcedSources[1].id, "2");
        EXPECT_EQ(peerRecord().announcedSources[1].streamContentType, unifiedprotocol::SCT_TALKING_HEADS);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, NumberOfStreams,
    ::testing::Values(StreamsCase{"TwoStreamModel", "TK-9", "2.0", true, 2},
                      StreamsCase{"WithoutMultistream", "TK-9", "2.0", false, 1},
                      StreamsCase{"TrailingBlankInProduct", "TK-9 ", "2.0", true, 1},
                      StreamsCase{"TrailingBlankInHardware", "TK-9", "2.0 ", true, 1},
                      StreamsCase{"OtherModel", "TK-7", "2.0", true, 1}),
    [](const ::testing::TestParamInfo<StreamsCase>& info) { return std::string(info.param.name); });

} // namespace
