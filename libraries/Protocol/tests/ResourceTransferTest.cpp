// The resource halves: segmentation and pacing on paired engines with manual clocks, cancellation and
// errors against a scripted receiver, and the receiver's bounds against a scripted sender.

#include "FeatureHarness.h"

#include <unifiedprotocol/Exceptions.h>

#include <json/reader.h>
#include <json/value.h>

using namespace unifiedprotocol;

namespace {

Json::Value parse(const std::string& text)
{
    Json::Value value;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    reader->parse(text.data(), text.data() + text.size(), &value, &errors);
    return value;
}

} // namespace

struct ResourcePush : PairedFeatures {
    void SetUp() override
    {
        PairedFeatures::SetUp();
        BufferingCapability capability;
        capability.maxSizeTotal = 99999999;
        capability.maxSizeSegment = 10000;
        capability.supportedMimeTypes = {MIME_ANY};
        resourceReceiver().setBufferingCapability(capability); // what the client's handler announces
        pump();
        resourceSender().setSenderMaxSegmentSize(1048576);
    }
    size_t segmentsSent() { return packetsWith(serverEnd->written(), "resource.addResource").size(); }
};

TEST_F(ResourcePush, AnnouncedCapabilityAndThreeSegmentsEachAfterTheLastAck)
{
    const auto announced = packetsWith(clientEnd->written(), "resource.resourcesNotification");
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(parse(announced[0].first)["params"],
              parse(R"({"maxSizeTotal":99999999,"maxSizeSegment":10000,"supportedMimeTypes":["any"]})"));
    ASSERT_EQ(resourceSenderListener.capabilities.size(), 1u);
    EXPECT_EQ(resourceSender().effectiveSegmentSize(), 10000u);

    const std::vector<char> file = patternBytes(25000);
    resourceSender().addResource(ResourceDescription{"r1", "whiteboard", "image/png"}, file, 42);
    pump(); // the in-memory pair delivers at once: the whole exchange runs (one segment per ack: ResourceSender)
    const auto segments = packetsWith(serverEnd->written(), "resource.addResource");
    ASSERT_EQ(segments.size(), 3u);
    const size_t lengths[] = {10000, 10000, 5000};
    for (size_t i = 0; i < 3; ++i) {
        const Json::Value params = parse(segments[i].first)["params"];
        EXPECT_EQ(params["segment"].asUInt(), i + 1);
        EXPECT_EQ(params["nrOfSegments"].asUInt(), 3u);
        EXPECT_EQ(params["totalSize"].asUInt(), 25000u);
        EXPECT_EQ(params["resourceID"].asString(), "r1");
        EXPECT_EQ(segments[i].second.size(), lengths[i]);
    }
    ASSERT_EQ(resourceReceiverListener.segments.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(resourceReceiverListener.segments[i].offset, i * 10000);
        EXPECT_EQ(resourceReceiverListener.segments[i].length, lengths[i]);
        EXPECT_EQ(resourceReceiverListener.segments[i].segment, i + 1);
    }
    EXPECT_EQ(resourceReceiverListener.assembled["r1"], std::string(file.begin(), file.end()));
    EXPECT_TRUE(resourceReceiver().isAdded("r1"));
    ASSERT_EQ(resourceSenderListener.addReplies.size(), 1u);
    EXPECT_FALSE(resourceSenderListener.addReplies[0].first.isError);
    EXPECT_EQ(resourceSenderListener.addReplies[0].first.resourceID, "r1");
    EXPECT_EQ(resourceSenderListener.addReplies[0].second, 42);
    EXPECT_TRUE(resourceSender().doesResourceIDExist("r1"));
    EXPECT_EQ(resourceSender().bandwidthTimerId(), 0); // idle: stopped
}

TEST_F(ResourcePush, SecondSegmentWaitsForTheNextTickUnderFifteenThousandBytesPerSecond)
{
    resourceSender().setBandwidthLimit(15000);
    resourceSender().addResource(ResourceDescription{"r1", "", "image/jpg"}, patternBytes(25000));
    pump(); // 20 ms: the first acknowledgement is back, the budget left (5000) is below a segment
    EXPECT_EQ(segmentsSent(), 1u);
    EXPECT_EQ(resourceSender().pendingQueueSize(), 1u);
    serverPlatform.advance(975);
    EXPECT_EQ(segmentsSent(), 1u);
    serverPlatform.advance(10); // the 1000 ms tick opens a new window
    EXPECT_EQ(segmentsSent(), 2u);
    pump(); // the last 5000 bytes fit what is left of this window
    EXPECT_EQ(segmentsSent(), 3u);
    ASSERT_EQ(resourceSenderListener.addReplies.size(), 1u);
    EXPECT_FALSE(resourceSenderListener.addReplies[0].first.isError);
}

TEST_F(ResourcePush, RemovingAResourceInTransferCancelsBothEnds)
{
    resourceSender().setBandwidthLimit(15000);
    resourceSender().addResource(ResourceDescription{"r1", "", "image/jpg"}, patternBytes(25000));
    pump(); // the second segment waits for budget
    ASSERT_TRUE(resourceReceiver().isReceiving("r1"));
    ASSERT_EQ(resourceSender().pendingQueueSize(), 1u);
    resourceSender().removeResource("r1", 9);
    pump();
    // Answered "OK" at once, the transfer dropped on both ends and reported with the failure reason.
    EXPECT_FALSE(resourceReceiver().isReceiving("r1"));
    ASSERT_EQ(resourceSenderListener.removed.size(), 1u);
    EXPECT_EQ(resourceSenderListener.removed[0].reason, "resourceAdditionFailed");
    ASSERT_EQ(resourceSenderListener.removeReplies.size(), 1u);
    EXPECT_FALSE(resourceSenderListener.removeReplies[0].isError);
    serverPlatform.advance(1000);
    pump();
    EXPECT_EQ(segmentsSent(), 1u);
    EXPECT_EQ(resourceSender().inFlightCount() + resourceSender().pendingQueueSize(), 0u);
}

// The sender half against a scripted receiver on the client engine.
struct ResourceSenderSession : ScriptedClient {
    void TestBody() override {}
    ResourceClientRecorder listener;
    ResourceModuleClient* half = nullptr;

    void start(uint32_t limit = ResourceModuleClient::DEFAULT_BANDWIDTH_LIMIT)
    {
        SetUp();
        connect();
        protocol.createOptionalModule(MT_RESOURCE, MR_CLIENT);
        half = dynamic_cast<ResourceModuleClient*>(protocol.getOptionalModule(MT_RESOURCE, MR_CLIENT));
        half->setEventListener(&listener);
        inject(R"({"jsonrpc":"2.0","method":"resource.resourcesNotification","params":)"
               R"({"maxSizeTotal":99999999,"maxSizeSegment":10000,"supportedMimeTypes":["any"]}})");
        half->setSenderMaxSegmentSize(1048576);
        half->setBandwidthLimit(limit);
        seen = packetsOf(end->written()).size();
    }
    ~ResourceSenderSession() override
    {
        if (half)
            half->setEventListener(nullptr);
    }
    std::vector<std::pair<std::string, std::string>> sentPackets()
    {
        auto all = packetsOf(end->written());
        std::vector<std::pair<std::string, std::string>> fresh(all.begin() + static_cast<std::ptrdiff_t>(seen), all.end());
        seen = all.size();
        readUpTo = all.size();
        fresh.erase(std::remove_if(fresh.begin(), fresh.end(), [](const auto& p) { return p.first.empty(); }), fresh.end());
        return fresh;
    }
    void ack(const std::string& request, const std::string& answer = R"("result":"OK")")
    {
        inject(R"({"jsonrpc":"2.0","id":)" + parse(request)["id"].toStyledString() + "," + answer + "}");
    }
    size_t seen = 0;
};

TEST(ResourceSender, AdditionFailedCancelsInFlightAndQueuedTransfersAndIgnoresTheLateAck)
{
    ResourceSenderSession s;
    s.start(15000);
    s.half->addResource(ResourceDescription{"r1", "", "any"}, patternBytes(25000));
    s.half->addResource(ResourceDescription{"r2", "", "any"}, patternBytes(25000));
    auto out = s.sentPackets();
    ASSERT_EQ(out.size(), 1u); // r1 in flight, r2 waits for budget
    EXPECT_EQ(s.half->pendingQueueSize(), 1u);
    s.inject(R"({"jsonrpc":"2.0","method":"resource.resourceRemovedNotification","params":)"
             R"({"resourcesID":["r1","r2"],"reason":"resourceAdditionFailed"}})");
    EXPECT_EQ(s.half->inFlightCount(), 0u);
    EXPECT_EQ(s.half->pendingQueueSize(), 0u);
    EXPECT_EQ(s.half->bandwidthTimerId(), 0);
    ASSERT_EQ(s.listener.removed.size(), 1u);
    EXPECT_EQ(s.listener.removed[0].resourcesID, (std::set<std::string>{"r1", "r2"}));
    s.ack(out[0].first);
    s.platform.advance(2000);
    EXPECT_TRUE(s.sentPackets().empty());
    EXPECT_TRUE(s.listener.addReplies.empty());
    EXPECT_TRUE(s.platform.logContains("Resource is not present in _addResourceQueue"));
}

TEST(ResourceSender, ErrorOnTheSecondSegmentEndsTheTransfer)
{
    ResourceSenderSession s;
    s.start();
    s.half->addResource(ResourceDescription{"r1", "", "any"}, patternBytes(25000), 3);
    auto out = s.sentPackets();
    ASSERT_EQ(out.size(), 1u);
    s.ack(out[0].first);
    out = s.sentPackets();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(parse(out[0].first)["params"]["segment"].asUInt(), 2u);
    s.ack(out[0].first, R"("error":{"code":4001,"message":"Resource Addition Failed"})");
    EXPECT_TRUE(s.sentPackets().empty());
    ASSERT_EQ(s.listener.addReplies.size(), 1u);
    EXPECT_TRUE(s.listener.addReplies[0].first.isError);
    EXPECT_EQ(s.listener.addReplies[0].first.code, 4001);
    EXPECT_EQ(s.listener.addReplies[0].first.message, "Resource Addition Failed");
    EXPECT_EQ(s.listener.addReplies[0].first.resourceID, "");
    EXPECT_EQ(s.listener.addReplies[0].second, 3);
    EXPECT_FALSE(s.half->doesResourceIDExist("r1"));
}

TEST(ResourceSender, ShortReadsSendWhatWasReadAndAnEmptyReadEndsTheTransfer)
{
    ResourceSenderSession s;
    s.start();
    s.listener.reader = [](std::vector<char>& data, uint32_t, uint32_t) {
        std::fill(data.begin(), data.begin() + 4000, 'a');
        return 4000u;
    };
    s.half->addResource(ResourceDescription{"r1", "", "any"}, 25000u);
    auto out = s.sentPackets();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].second, std::string(4000, 'a')); // the attachment is exactly what was read
    EXPECT_EQ(parse(out[0].first)["params"]["nrOfSegments"].asUInt(), 1u + 3u);
    s.listener.reader = [](std::vector<char>&, uint32_t, uint32_t) { return 0u; };
    s.ack(out[0].first);
    EXPECT_TRUE(s.sentPackets().empty()); // not the same offset again and again
    ASSERT_EQ(s.listener.addReplies.size(), 1u);
    EXPECT_TRUE(s.listener.addReplies[0].first.isError);
    EXPECT_EQ(s.listener.addReplies[0].first.code, 4001);
    EXPECT_EQ(s.half->inFlightCount() + s.half->pendingQueueSize(), 0u);
}

TEST(ResourceSender, RemoveReplyIsDeliveredWhileAnotherSegmentIsInFlight)
{
    ResourceSenderSession s;
    s.start();
    s.half->addResource(ResourceDescription{"r1", "", "any"}, patternBytes(5000));
    auto out = s.sentPackets();
    s.ack(out[0].first);
    s.half->addResource(ResourceDescription{"r2", "", "any"}, patternBytes(25000));
    s.half->removeResource("r1");
    out = s.sentPackets();
    ASSERT_EQ(out.size(), 2u);
    s.ack(out[1].first);
    EXPECT_EQ(s.half->inFlightCount(), 1u);
    ASSERT_EQ(s.listener.removeReplies.size(), 1u);
    EXPECT_FALSE(s.listener.removeReplies[0].isError);
}

// The receiver half against a scripted sender: sizes beyond the announced capability allocate nothing.
struct ResourceReceiverSession : ScriptedClient {
    void TestBody() override {}
    ResourceServerRecorder listener;
    ResourceModuleServer* half = nullptr;
    int nextId = 100;

    void start(bool withListener = true)
    {
        SetUp();
        connect();
        protocol.createOptionalModule(MT_RESOURCE, MR_SERVER);
        half = dynamic_cast<ResourceModuleServer*>(protocol.getOptionalModule(MT_RESOURCE, MR_SERVER));
        half->setEventListener(&listener);
        BufferingCapability capability;
        capability.maxSizeTotal = 99999999;
        capability.maxSizeSegment = 10000;
        half->setBufferingCapability(capability);
        if (!withListener)
            half->setEventListener(nullptr);
        sent();
    }
    ~ResourceReceiverSession() override
    {
        if (half)
            half->setEventListener(nullptr);
    }
    // Sends one segment; returns the answers.
    std::vector<std::string> segment(const std::string& id, uint64_t total, int number, size_t length)
    {
        const std::string json = R"({"jsonrpc":"2.0","id":)" + std::to_string(nextId++) +
                                 R"(,"method":"resource.addResource","params":{"resourceID":")" + id +
                                 R"(","description":"","mimeType":"image/png","totalSize":)" + std::to_string(total) +
                                 R"(,"nrOfSegments":3,"segment":)" + std::to_string(number) + "}}";
        end->inject(framedWithBinary(json, std::string(length, 'z')));
        platform.runDue();
        return sent();
    }
};

TEST(ResourceReceiver, BoundsAndRefusalsAreAnsweredWithResourceAdditionFailed)
{
    struct Row {
        const char* name;
        uint64_t total;
        int segment;
        size_t length;
    };
    const Row rows[] = {{"totalSize 0", 0, 1, 10}, {"totalSize 100000000", 100000000, 1, 10},
                        {"attachment 10001", 20000, 1, 10001}, {"attachment beyond totalSize", 100, 1, 101},
                        {"segment 2 of an unknown resource", 20000, 2, 10000}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ResourceReceiverSession s;
        s.start();
        const auto answers = s.segment("r1", row.total, row.segment, row.length);
        ASSERT_EQ(answers.size(), 1u);
        const Json::Value error = parse(answers[0])["error"];
        EXPECT_EQ(error["code"].asInt(), 4001);
        EXPECT_EQ(error["message"].asString(), "Resource Addition Failed");
        EXPECT_TRUE(s.listener.offered.empty());
        EXPECT_FALSE(s.half->isReceiving("r1"));
    }
}

TEST(ResourceReceiver, SegmentPastTheRemainderDropsTheTransfer)
{
    ResourceReceiverSession s;
    s.start();
    auto answers = s.segment("r1", 15000, 1, 10000);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(parse(answers[0])["result"].asString(), "OK");
    answers = s.segment("r1", 15000, 2, 10000);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(parse(answers[0])["error"]["code"].asInt(), 4001);
    const Json::Value removal = parse(answers[1]);
    EXPECT_EQ(removal["method"].asString(), "resource.resourceRemovedNotification");
    EXPECT_EQ(removal["params"]["reason"].asString(), "resourceAdditionFailed");
    EXPECT_EQ(removal["params"]["resourcesID"][0].asString(), "r1");
    EXPECT_FALSE(s.half->isReceiving("r1"));
    ASSERT_EQ(s.listener.removed.size(), 1u);
    // The next first segment of the same id starts over and asks the application again.
    answers = s.segment("r1", 15000, 1, 10000);
    EXPECT_EQ(s.listener.offered.size(), 2u);
}

TEST(ResourceReceiver, RefusalWithoutCodeAndRemoveAllWithoutListenerAreAnsweredOnce)
{
    ResourceReceiverSession s;
    s.start();
    s.listener.accept = false;
    auto answers = s.segment("r1", 5000, 1, 5000);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(parse(answers[0])["error"]["code"].asInt(), 4001);
    EXPECT_EQ(parse(answers[0])["error"]["message"].asString(), "Resource addition failed");

    ResourceReceiverSession bare;
    bare.start(false);
    bare.inject(R"({"jsonrpc":"2.0","id":7,"method":"resource.removeAllResources"})");
    answers = bare.sent();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(parse(answers[0])["error"]["code"].asInt(), 1001);
    EXPECT_EQ(parse(answers[0])["error"]["message"].asString(), "Module listerner not configured");
}

TEST(ResourceReceiver, BufferedResourceIsDeliveredWholeBeforeTheLastAck)
{
    ResourceReceiverSession s;
    s.start();
    s.listener.deliverSegments = false;
    EXPECT_EQ(s.segment("b", 25000, 1, 10000).size(), 1u);
    EXPECT_EQ(s.segment("b", 25000, 2, 10000).size(), 1u);
    EXPECT_TRUE(s.listener.buffered.empty());
    EXPECT_EQ(s.segment("b", 25000, 3, 5000).size(), 1u);
    ASSERT_EQ(s.listener.buffered.size(), 1u);
    EXPECT_EQ(s.listener.buffered[0].second, std::string(25000, 'z'));
    EXPECT_TRUE(s.half->isAdded("b"));
}
