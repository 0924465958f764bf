// The pointer halves against each other over paired engines: start/stop, description deltas, the
// receiver's checks, and pointers attached to a compositor shared source.

#include "Features2Harness.h"

#include <unifiedprotocol/Exceptions.h>

using namespace unifiedprotocol;

namespace {

PointerNotificationParams described(uint32_t handle, uint32_t color, uint32_t andSize, uint32_t xorSize)
{
    PointerNotificationParams p;
    p.pointerID = "P1";
    p.handle = handle;
    p.containsCursorDescription = true;
    p.hotSpotX = 3;
    p.hotSpotY = 4;
    p.sizeColorComponent = color;
    p.sizeANDComponent = andSize;
    p.sizeXORComponent = xorSize;
    p.cursorImage = patternBytes(color + andSize + xorSize, handle);
    return p;
}

std::vector<std::string> keysOf(const Json::Value& object)
{
    return object.isObject() ? object.getMemberNames() : std::vector<std::string>();
}

} // namespace

struct PointerExchange : PairedFeatures2 {
    // Starts a pointer on "full"; the receiver answers "P1".
    void startP1()
    {
        pointerServerListener.answerStartWith = "P1";
        pointerClient().startPointer(StartPointerParams{PT_FULL, ""}, 5);
        pump();
        ASSERT_EQ(pointerClientListener.starts.size(), 1u);
        ASSERT_EQ(pointerClient().getPointers().count("P1"), 1u);
    }
    std::vector<std::pair<std::string, std::string>> pointerPackets()
    {
        return packetsWith(clientEnd->written(), "pointer.pointerNotification");
    }
};

TEST_F(PointerExchange, StartDescribeMoveAndStop)
{
    startP1();
    const Json::Value start = lastClientJson("pointer.startPointer");
    EXPECT_EQ(start["params"], parseJson(R"({"targetType":"full"})"));
    EXPECT_FALSE(pointerClientListener.starts[0].first.isError);
    EXPECT_EQ(pointerClientListener.starts[0].second, 5);
    EXPECT_EQ(parseJson(serverWrote("pointerID").back())["result"]["pointerID"], "P1");

    // No description yet: coordinates are refused.
    EXPECT_THROW(pointerClient().setPointerCoordinates(PointerCoordinatesParams{"P1", 1, 1, true}), InvalidParameterError);

    PointerNotificationParams first = described(9, 10, 20, 30);
    first.x = 100;
    pointerClient().setPointer(first);
    pump();
    auto packets = pointerPackets();
    ASSERT_EQ(packets.size(), 1u);
    const Json::Value params = parseJson(packets[0].first)["params"];
    EXPECT_EQ(keysOf(params), (std::vector<std::string>{"containsCursorDescription", "handle", "hotSpotX", "hotSpotY",
                                                        "pointerID", "showShadow", "sizeANDComponent",
                                                        "sizeColorComponent", "sizeXORComponent", "x"}));
    EXPECT_EQ(packets[0].second.size(), 60u);
    ASSERT_EQ(pointerServerListener.descriptions.size(), 1u);
    EXPECT_EQ(pointerServerListener.descriptions[0].cursorImage, first.cursorImage);
    EXPECT_EQ(pointerServerListener.descriptions[0].x, 100);

    // The known handle again, moved: the handle alone with the change, no attachment.
    PointerNotificationParams again;
    again.pointerID = "P1";
    again.handle = 9;
    again.x = 100;
    again.y = 50;
    pointerClient().setPointer(again);
    pointerClient().setPointerCoordinates(PointerCoordinatesParams{"P1", 101, 50, false});
    pump();
    packets = pointerPackets();
    ASSERT_EQ(packets.size(), 3u);
    EXPECT_EQ(parseJson(packets[1].first)["params"], parseJson(R"({"pointerID":"P1","handle":9,"y":50})"));
    EXPECT_TRUE(packets[1].second.empty());
    EXPECT_EQ(parseJson(packets[2].first)["params"], parseJson(R"({"pointerID":"P1","x":101,"visible":false})"));
    ASSERT_EQ(pointerServerListener.coordinates.size(), 1u);
    EXPECT_EQ(pointerServerListener.coordinates[0].x, 101);
    EXPECT_EQ(pointerServerListener.coordinates[0].y, 50); // completed from the stored values
    EXPECT_FALSE(pointerServerListener.coordinates[0].visible);

    pointerServerListener.answerStops = true;
    pointerClient().stopPointer("P1", 8);
    pump();
    ASSERT_EQ(pointerClientListener.stops.size(), 1u);
    EXPECT_FALSE(pointerClientListener.stops[0].first.isError);
    EXPECT_EQ(pointerClient().getPointers().count("P1"), 0u);
    EXPECT_EQ(pointerServer().getPointers().count("P1"), 0u);
    EXPECT_THROW(pointerClient().stopPointer("P1"), InvalidParameterError);
}

// (stored state, call) -> keys sent, attachment length, exception. Each row starts from a fresh P1.
TEST_F(PointerExchange, SetPointerTable)
{
    startP1();
    struct Row {
        const char* name;
        std::function<void(PointerModuleClient&)> call;
        std::vector<std::string> keys; // empty: nothing sent
        size_t attachment;
        bool throws;
    };
    auto plain = [](uint32_t handle, bool visible, int x = 0, int y = 0) {
        PointerNotificationParams p;
        p.pointerID = "P1";
        p.handle = handle;
        p.visible = visible;
        p.x = x;
        p.y = y;
        return p;
    };
    const std::vector<Row> rows = {
        {"first description at (0,0) visible sends no x/y/visible",
         [](PointerModuleClient& m) { m.setPointer(described(1, 4, 4, 4)); },
         {"containsCursorDescription", "handle", "hotSpotX", "hotSpotY", "pointerID", "showShadow", "sizeANDComponent",
          "sizeColorComponent", "sizeXORComponent"},
         12, false},
        {"handle 0 invisible skips the handle check",
         [&](PointerModuleClient& m) { m.setPointer(plain(0, false)); }, {"handle", "pointerID", "visible"}, 0, false},
        {"unknown handle without description refused", [&](PointerModuleClient& m) { m.setPointer(plain(77, true)); },
         {}, 0, true},
        {"sizes 0/0/0 refused", [](PointerModuleClient& m) { m.setPointer(described(2, 0, 0, 0)); }, {}, 0, true},
        {"unchanged coordinates send pointerID alone",
         [](PointerModuleClient& m) { m.setPointerCoordinates(PointerCoordinatesParams{"P1", 0, 0, true}); },
         {"pointerID"}, 0, false},
        {"unknown pointer refused", [&](PointerModuleClient& m) {
             PointerNotificationParams p = plain(1, true);
             p.pointerID = "P9";
             m.setPointer(p);
         }, {}, 0, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const size_t before = pointerPackets().size();
        if (row.throws)
            EXPECT_ANY_THROW(row.call(pointerClient()));
        else
            EXPECT_NO_THROW(row.call(pointerClient()));
        pump();
        const auto packets = pointerPackets();
        if (row.keys.empty()) {
            EXPECT_EQ(packets.size(), before);
            continue;
        }
        ASSERT_EQ(packets.size(), before + 1);
        EXPECT_EQ(keysOf(parseJson(packets.back().first)["params"]), row.keys);
        EXPECT_EQ(packets.back().second.size(), row.attachment);
        // Restore the stored state: (0, 0) and visible.
        pointerClient().setPointerCoordinates(PointerCoordinatesParams{"P1", 0, 0, true});
        pump();
    }
}

TEST_F(PointerExchange, RefusedDescriptionDoesNotCommitItsCoordinates)
{
    startP1();
    pointerClient().setPointer(described(1, 1, 1, 1));
    PointerNotificationParams bad = described(2, 0, 0, 0);
    bad.x = 40;
    bad.y = 41;
    try {
        pointerClient().setPointer(bad);
        ADD_FAILURE() << "accepted";
    } catch (const InvalidParameterError& e) {
        EXPECT_EQ(e.getParameter(), "Invalid Binary Data");
        EXPECT_EQ(e.getValue(), "0");
    }
    pointerClient().setPointerCoordinates(PointerCoordinatesParams{"P1", 40, 41, true});
    pump();
    EXPECT_EQ(parseJson(pointerPackets().back().first)["params"], parseJson(R"({"pointerID":"P1","x":40,"y":41})"));
    ASSERT_EQ(pointerServerListener.coordinates.size(), 1u);
    EXPECT_EQ(pointerServerListener.coordinates[0].x, 40);
}

TEST_F(PointerExchange, MalformedStartRepliesRegisterNothing)
{
    // The receiver's answer is written by hand: "pointerID" as a number, then missing.
    for (const char* result : {R"({"pointerID":7})", R"({})", R"("OK")"}) {
        SCOPED_TRACE(result);
        pointerClient().startPointer(StartPointerParams{PT_DISPLAY, "d1"});
        pump();
        ASSERT_FALSE(pointerServerListener.starts.empty());
        const Json::Value request = lastClientJson("pointer.startPointer");
        EXPECT_EQ(request["params"], parseJson(R"({"targetType":"display","targetID":"d1"})"));
        injectToClient(R"({"jsonrpc":"2.0","id":)" + request["id"].toStyledString() + R"(,"result":)" + result + "}");
        EXPECT_TRUE(pointerClient().getPointers().empty());
        EXPECT_TRUE(pointerClientListener.starts.empty());
    }
}

TEST_F(PointerExchange, ReceiverRefusesMalformedRequestsWithTheirTexts)
{
    struct Row {
        const char* params;
        const char* method;
        std::string message;
    };
    const std::string invalid = "Invalid parameter received";
    const std::vector<Row> rows = {
        {R"({})", "pointer.startPointer", invalid},
        {R"({"targetType":null})", "pointer.startPointer", invalid},
        {R"({"targetType":"sharedSourceID"})", "pointer.startPointer", invalid},
        {R"({"targetType":"sharedSourceID","targetID":""})", "pointer.startPointer", invalid},
        {R"({"targetType":"full","targetID":5})", "pointer.startPointer",
         invalid + "invalid type of targetID  :targetID-required type is string"},
        {R"({"pointerID":3})", "pointer.stopPointer", invalid},
        {R"({})", "pointer.stopPointer", invalid},
    };
    int id = 900;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.method) + " " + row.params);
        ++id;
        injectToServer(R"({"jsonrpc":"2.0","id":)" + std::to_string(id) + R"(,"method":")" + row.method +
                       R"(","params":)" + row.params + "}");
        const auto answers = serverWrote("\"id\":" + std::to_string(id));
        ASSERT_EQ(answers.size(), 1u);
        const Json::Value error = parseJson(answers[0])["error"];
        EXPECT_EQ(error["code"].asInt(), 1004);
        EXPECT_EQ(error["message"].asString(), row.message);
    }
    EXPECT_TRUE(pointerServerListener.starts.empty());
    EXPECT_TRUE(pointerServerListener.stops.empty());

    // An unknown target text is a "full" pointer.
    injectToServer(R"({"jsonrpc":"2.0","id":950,"method":"pointer.startPointer","params":{"targetType":"wall"}})");
    ASSERT_EQ(pointerServerListener.starts.size(), 1u);
    EXPECT_EQ(pointerServerListener.starts[0]->getParams().targetType, PT_FULL);
}

TEST_F(PointerExchange, RequestWithoutListenerIsAnsweredOnceWith1001)
{
    pointerServer().setEventListener(nullptr);
    injectToServer(R"({"jsonrpc":"2.0","id":77,"method":"pointer.startPointer","params":{"targetType":"full"}})");
    injectToServer(R"({"jsonrpc":"2.0","id":78,"method":"pointer.stopPointer","params":{"pointerID":"P1"}})");
    for (int id : {77, 78}) {
        const auto answers = serverWrote("\"id\":" + std::to_string(id));
        ASSERT_EQ(answers.size(), 1u) << id;
        EXPECT_EQ(parseJson(answers[0])["error"]["code"].asInt(), 1001);
        EXPECT_EQ(parseJson(answers[0])["error"]["message"].asString(), "Module listerner not configured");
    }
    pointerServer().setEventListener(&pointerServerListener);
}

TEST_F(PointerExchange, ReceiverChecksTheAttachmentAgainstTheThreeSizes)
{
    startP1();
    const std::string head =
        R"({"jsonrpc":"2.0","method":"pointer.pointerNotification","params":{"pointerID":"P1","handle":4,)"
        R"("containsCursorDescription":true,"sizeColorComponent":2,"sizeANDComponent":3,"sizeXORComponent":4}})";
    injectToServer(head, std::string(8, 'a')); // one byte short: dropped
    EXPECT_TRUE(pointerServerListener.descriptions.empty());
    EXPECT_TRUE(serverPlatform.logContains("wrong binary received"));
    injectToServer(head, std::string(10, 'a')); // one byte long: dropped
    EXPECT_TRUE(pointerServerListener.descriptions.empty());
    injectToServer(head, std::string(9, 'a'));
    ASSERT_EQ(pointerServerListener.descriptions.size(), 1u);
    EXPECT_EQ(pointerServerListener.descriptions[0].cursorImage.size(), 9u);
    injectToServer(head); // empty: delivered with an empty image
    ASSERT_EQ(pointerServerListener.descriptions.size(), 2u);
    EXPECT_TRUE(pointerServerListener.descriptions[1].cursorImage.empty());
    // Unknown identity and a string "x": the first dropped, the second delivered with the stored x.
    injectToServer(R"({"jsonrpc":"2.0","method":"pointer.pointerNotification","params":{"pointerID":"P9","x":1}})");
    injectToServer(R"({"jsonrpc":"2.0","method":"pointer.pointerNotification","params":{"pointerID":"P1","x":"9"}})");
    ASSERT_EQ(pointerServerListener.coordinates.size(), 1u);
    EXPECT_EQ(pointerServerListener.coordinates[0].x, 0);
}

TEST_F(PointerExchange, SharedSourcePointerIsAttachedInBothCompositorHalvesAndDetachedOnRemoval)
{
    ReceiverNotificationParams caps;
    caps.maximumFPS = 30;
    caps.sourceTypes = {CT_AUDIO_VIDEO, CT_SLIDESHOW};
    caps.layoutOptions = {LO_AUTO, LO_FULL};
    caps.transitions = {TR_FADE};
    caps.encryptionTypes = {EncryptionTypeParams{ET_NULL, "", ""}};
    caps.audioFormats = {AF_OPUS};
    compositorServer().setReceiverCapability(caps);
    pump();
    SourceParams screen;
    screen.id = "screen-1";
    screen.name = "Screen";
    screen.primary = true;
    screen.horResolution = 1920;
    screen.verResolution = 1080;
    screen.type = CT_AUDIO_VIDEO;
    compositorClient().setSources({screen});
    pump();
    compositorClient().shareSource(ShareSourceParams{"screen-1", LO_AUTO});
    pump();
    ASSERT_EQ(compositorServerListener->shares.size(), 1u);
    ShareSourceReply shared;
    shared.sharedSourceID = "S1";
    shared.sourceState = SS_SHARING;
    compositorServerListener->shares.back()->sendReply(shared);
    pump();
    ASSERT_TRUE(compositorClient().existsSharedSource("S1"));

    EXPECT_THROW(pointerClient().startPointer(StartPointerParams{PT_SHARED_SOURCE_ID, ""}), ParameterNotConfiguredError);
    EXPECT_THROW(pointerClient().startPointer(StartPointerParams{PT_SHARED_SOURCE_ID, "S9"}), InvalidParameterError);
    pointerServerListener.answerStartWith = "P1";
    pointerClient().startPointer(StartPointerParams{PT_SHARED_SOURCE_ID, "S1"});
    pump();
    EXPECT_EQ(lastClientJson("pointer.startPointer")["params"],
              parseJson(R"({"targetType":"sharedSourceID","targetID":"S1"})"));
    EXPECT_EQ(compositorServer().getPointersOfSources().at("S1"), (std::set<std::string>{"P1"}));
    EXPECT_THROW(compositorClient().unshareSource("S1"), PointerAttachedtoSourceError);

    PointerRemovedParams removed;
    removed.pointerID = "P1";
    removed.sharedsourcesID = "S1";
    pointerServer().pointerRemovedNotification(removed);
    pump();
    const Json::Value wire = lastServerJson("pointer.pointerRemovedNotification")["params"];
    EXPECT_EQ(wire, parseJson(R"({"pointerID":"P1","sharedsourcesID":"S1","reason":"Server removed this pointer operation."})"));
    ASSERT_EQ(pointerClientListener.removed.size(), 1u);
    EXPECT_EQ(pointerClientListener.removed[0].reason, "Server removed this pointer operation.");
    EXPECT_EQ(pointerClient().getPointers().count("P1"), 0u);
    EXPECT_NO_THROW(compositorClient().unshareSource("S1"));
}

TEST_F(PointerExchange, ReceiverUnshareStopsEveryPointerOfTheSourceFirst)
{
    ReceiverNotificationParams caps;
    caps.maximumFPS = 30;
    caps.sourceTypes = {CT_AUDIO_VIDEO};
    caps.layoutOptions = {LO_AUTO};
    caps.encryptionTypes = {EncryptionTypeParams{ET_NULL, "", ""}};
    compositorServer().setReceiverCapability(caps);
    pump();
    SourceParams screen;
    screen.id = "screen-1";
    screen.name = "Screen";
    screen.horResolution = 1920;
    screen.verResolution = 1080;
    screen.type = CT_AUDIO_VIDEO;
    compositorClient().setSources({screen});
    pump();
    compositorClient().shareSource(ShareSourceParams{"screen-1", LO_AUTO});
    pump();
    ASSERT_EQ(compositorServerListener->shares.size(), 1u);
    ShareSourceReply shared;
    shared.sharedSourceID = "S1";
    shared.sourceState = SS_SHARING;
    compositorServerListener->shares.back()->sendReply(shared);
    pump();
    for (const char* id : {"P2", "P1"}) {
        pointerServerListener.answerStartWith = id;
        pointerClient().startPointer(StartPointerParams{PT_SHARED_SOURCE_ID, "S1"});
        pump();
    }
    ASSERT_EQ(compositorServer().getPointersOfSources().at("S1"), (std::set<std::string>{"P1", "P2"}));

    SourcesUnsharedNotificationParams unshare;
    unshare.sharedSourcesID = {"S1"};
    compositorServer().unshareOnScreenSource(unshare);
    pump();

    // Removals go out in pointer-id order, both before the source's unshare notification.
    const auto sent = serverWrote("Notification");
    std::vector<std::string> order;
    for (const auto& text : sent) {
        const Json::Value json = parseJson(text);
        order.push_back(json["method"].asString() + ":" + json["params"].get("pointerID", "").asString());
    }
    const std::vector<std::string> tail(order.end() - 3, order.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"pointer.pointerRemovedNotification:P1",
                                              "pointer.pointerRemovedNotification:P2",
                                              "compositor.sourcesUnsharedNotification:"}));
    EXPECT_TRUE(compositorServer().getPointersOfSources().empty());
    EXPECT_EQ(pointerClientListener.removed.size(), 2u);
    EXPECT_TRUE(pointerClient().getPointers().empty());
}
