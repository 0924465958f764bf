// What a hostile peer's texts and lists become: the text rules as a table, then each protocol
// area's limits through its module, with the warning logged once per session however often the
// peer repeats itself.

#include "Features2Harness.h"

#include <lumaportalmodule/LumaportalLimits.h>
#include <lumaportalmodule/LumaportalModuleClient.h>
#include <unifiedprotocol/BaseLimits.h>
#include <unifiedprotocol/CompositorLimits.h>
#include <unifiedprotocol/JsonUtils.h>
#include <unifiedprotocol/MessageLogLimits.h>
#include <unifiedprotocol/MessageRedaction.h>
#include <unifiedprotocol/PeerText.h>
#include <unifiedprotocol/PointerLimits.h>
#include <unifiedprotocol/WhiteBoardLimits.h>

#include <json/value.h>
#include <json/writer.h>

#include <algorithm>

using namespace unifiedprotocol;

namespace {

std::string jsonText(const Json::Value& value)
{
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    return Json::writeString(writer, value);
}

std::string repeat(const std::string& piece, size_t times)
{
    std::string out;
    out.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

// The 0.9 MB room name of the hostile Base Unit: words with control characters, a bidi override
// and a lone continuation byte in between.
std::string hostileRoomName()
{
    return repeat(std::string("Room\x01\x1b[31m \xE2\x80\xAE") + "evil\xE2\x81\xA6 " + "\x80" + "\xC3\xA9t\xC3\xA9 ", 45000);
}

const std::string kReplacement = "\xEF\xBF\xBD";

} // namespace

TEST(PeerText, Table)
{
    const struct {
        const char* name;
        std::string raw;
        size_t bound;
        LineBreaks breaks;
        std::string text;
        bool cut, cleaned;
    } rows[] = {
        {"plain", "Board Room 3", 256, LineBreaks::Drop, "Board Room 3", false, false},
        {"other scripts kept", "会議室 Ørsted – Δ 🙂", 256, LineBreaks::Drop, "会議室 Ørsted – Δ 🙂", false, false},
        {"exactly the bound", "abcd", 4, LineBreaks::Drop, "abcd", false, false},
        {"cut by characters, not bytes", "ééééé", 3, LineBreaks::Drop, "ééé", true, false},
        {"C0, DEL and C1 controls removed", "a\x01" "b\x7f" "c\xC2\x85" "d\x1b[0m", 256, LineBreaks::Drop, "abcd[0m", false,
         true},
        {"bidi overrides and isolates removed", "x\xE2\x80\xAEy\xE2\x80\xAAz\xE2\x81\xA6w\xE2\x81\xA9", 256,
         LineBreaks::Drop, "xyzw", false, true},
        {"line breaks dropped in a name", "a\nb\tc\r", 256, LineBreaks::Drop, "abc", false, true},
        {"line breaks kept in a message", "a\nb\tc\r", 256, LineBreaks::Keep, "a\nb\tc", false, true},
        {"lone continuation byte", "a\x80" "b", 256, LineBreaks::Drop, "a" + kReplacement + "b", false, true},
        {"truncated sequence", "a\xE2\x82", 256, LineBreaks::Drop, "a" + kReplacement, false, true},
        {"overlong slash", "a\xC0\xAF", 256, LineBreaks::Drop, "a" + kReplacement, false, true},
        {"surrogate", "\xED\xA0\x80", 256, LineBreaks::Drop, kReplacement, false, true},
        {"past U+10FFFF", "\xF4\x90\x80\x80", 256, LineBreaks::Drop, kReplacement, false, true},
        {"NUL inside", std::string("ab\0cd", 5), 256, LineBreaks::Drop, "abcd", false, true},
        {"controls do not count toward the bound", "\x01\x02" "abc", 3, LineBreaks::Drop, "abc", false, true},
        {"empty", "", 256, LineBreaks::Drop, "", false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const PeerText taken = takePeerText(row.raw, row.bound, row.breaks);
        EXPECT_EQ(taken.text, row.text);
        EXPECT_EQ(taken.cut, row.cut);
        EXPECT_EQ(taken.cleaned, row.cleaned);
    }
    // The hostile room name: 256 characters, none of them a control or bidi character.
    const PeerText room = takePeerText(hostileRoomName(), 256);
    EXPECT_TRUE(room.cut);
    EXPECT_TRUE(room.cleaned);
    EXPECT_EQ(takePeerText(room.text, 1000).text, room.text); // already clean, and valid UTF-8
    EXPECT_EQ(room.text.find('\x1b'), std::string::npos);
    EXPECT_EQ(room.text.find("\xE2\x80\xAE"), std::string::npos);
    EXPECT_EQ(room.text.substr(0, 17), "Room[31m evil " + kReplacement);
}

TEST(PeerText, IpAddresses)
{
    for (const char* good : {"192.168.1.9", "10.0.0.1", "0.0.0.0", "255.255.255.255", "::1", "2001:db8::4",
                             "fe80::1:2:3:4", "::ffff:192.0.2.1"})
        EXPECT_TRUE(isIpAddressText(good)) << good;
    for (const char* bad : {"999.999.999.999", "", "256.1.1.1", "1.2.3", "1.2.3.4.5", "01.2.3.4", "1.2.3.4:80",
                            "baseunit.local", " 1.2.3.4", "1.2.3.4\n", "fe80::1%eth0", "[::1]", "1:2:3:4:5:6:7:8:9",
                            "0x7f.0.0.1"})
        EXPECT_FALSE(isIpAddressText(bad)) << bad;
    EXPECT_FALSE(isIpAddressText(std::string("1.2.3.4\0", 8)));
    EXPECT_FALSE(isIpAddressText(repeat("1", 100000)));
}

// The hostile Base Unit notification: cut texts, a refused address, one warning per limit for the
// whole session even when the notification comes again.
TEST(PeerLimits, BaseUnitNotification)
{
    unifiedprotocol_testsupport::FakePlatform platform;
    RecordingLumaportalListener listener;
    LumaportalModuleClient module(&platform, nullptr, Version(1, 6));
    module.setEventListener(&listener);
    Json::Value params;
    params["roomName"] = hostileRoomName();
    params["baseUnitVersion"] = repeat("9.", 50000);
    params["baseunitSerialNumber"] = "SN-1863";
    params["wiredIPAddress"] = "999.999.999.999";
    params["accessPointIPAddress"] = "192.168.2.1";
    params["clientModeIPAddress"] = "";
    params["hardwareVersion"] = "2.0";
    Json::Value message;
    message["jsonrpc"] = "2.0";
    message["method"] = "lumaportal.baseUnitNotification";
    message["params"] = params;
    const std::string text = jsonText(message);
    ASSERT_GT(text.size(), 900000u);
    for (int i = 0; i < 3; ++i)
        module.handleMessage(JsonRpcMessage(text));
    ASSERT_EQ(listener.notifications.size(), 3u);
    const BaseUnitNotificationParams& got = listener.notifications.back();
    EXPECT_EQ(takePeerText(got.roomName, 100000).text.size(), got.roomName.size());
    EXPECT_EQ(takePeerText(got.roomName, lumaportallimits::kRoomNameCharacters).cut, false);
    EXPECT_TRUE(takePeerText(got.roomName, lumaportallimits::kRoomNameCharacters - 1).cut);
    EXPECT_EQ(got.baseUnitVersion, repeat("9.", 32));
    EXPECT_EQ(got.wiredIPAddress, "");
    EXPECT_EQ(got.accessPointIPAddress, "192.168.2.1");
    EXPECT_EQ(got.baseUnitSerialNumber, "SN-1863");
    EXPECT_EQ(got.hardwareVersion, "2.0");
    EXPECT_EQ(platform.countLog("roomName: a text of"), 1u);
    EXPECT_EQ(platform.countLog("roomName: invalid UTF-8, control or bidi-override characters removed"), 1u);
    EXPECT_EQ(platform.countLog("baseUnitVersion: a text of"), 1u);
    EXPECT_EQ(platform.countLog("an address that is no IP address refused: \"999.999.999.999\""), 1u);
    // No log line carries the whole text.
    for (const auto& line : platform.logLines())
        EXPECT_LT(line.text.size(), 2000u);

    // A well-formed notification passes exactly as sent, and logs no warning.
    platform.clearLog();
    LumaportalModuleClient fresh(&platform, nullptr, Version(1, 6));
    fresh.setEventListener(&listener);
    fresh.handleMessage(JsonRpcMessage(
        R"({"jsonrpc":"2.0","method":"lumaportal.baseUnitNotification","params":{"roomName":"Salle Étoile – 3F",)"
        R"("baseUnitVersion":"03.05.11.0022","wiredIPAddress":"fe80::1","accessPointIPAddress":"10.0.0.1"}})"));
    EXPECT_EQ(listener.notifications.back().roomName, "Salle Étoile – 3F");
    EXPECT_EQ(listener.notifications.back().baseUnitVersion, "03.05.11.0022");
    EXPECT_EQ(listener.notifications.back().wiredIPAddress, "fe80::1");
    EXPECT_EQ(platform.countLog("[PeerText]"), 0u);
}

// The base module: a set-up of 1,000 entries is refused with an error and sets nothing up; a 1 MB
// message arrives cut; the closed-modules list is read to its bound.
TEST_F(ScriptedClient, BaseModuleLimits)
{
    connect();
    Json::Value entries(Json::arrayValue);
    for (int i = 0; i < 1000; ++i) {
        Json::Value entry;
        entry["name"] = i % 2 ? "compositor" : "pointer";
        entries.append(entry);
    }
    for (int i = 0; i < 2; ++i) {
        inject(R"({"jsonrpc":"2.0","id":)" + std::to_string(50 + i) + R"(,"method":"base.setupModules","params":)" +
               jsonText(entries) + "}");
        const auto out = sent();
        ASSERT_EQ(out.size(), 1u);
        EXPECT_NE(out[0].find(R"("error")"), std::string::npos) << out[0].substr(0, 300);
        EXPECT_LT(out[0].size(), 1000u);
    }
    EXPECT_TRUE(base.setupRequests.empty());
    EXPECT_EQ(platform.countLog("1000 entries refused (at most 32)"), 1u);

    Json::Value show;
    show["message"] = repeat("line\x07 one\n", 100000);
    show["title"] = repeat("T", 5000);
    inject(R"({"jsonrpc":"2.0","id":60,"method":"base.showMessage","params":)" + jsonText(show) + "}");
    inject(R"({"jsonrpc":"2.0","id":61,"method":"base.showMessage","params":)" + jsonText(show) + "}");
    ASSERT_EQ(base.showRequests.size(), 2u);
    EXPECT_EQ(base.showRequests[0]->message, repeat("line one\n", 456).substr(0, baselimits::kMessageCharacters));
    EXPECT_EQ(base.showRequests[0]->title, repeat("T", baselimits::kTitleCharacters));
    EXPECT_EQ(platform.countLog("showMessage.message: a text of"), 1u);
    EXPECT_EQ(platform.countLog("showMessage.title: a text of"), 1u);

    Json::Value closed(Json::arrayValue);
    for (int i = 0; i < 1000; ++i) {
        Json::Value entry;
        entry["name"] = "x-" + std::to_string(i);
        entry["roles"].append("client");
        closed.append(entry);
    }
    inject(R"({"jsonrpc":"2.0","method":"base.closedModulesNotification","params":)" + jsonText(closed) + "}");
    ASSERT_EQ(base.closed.size(), 1u);
    EXPECT_EQ(base.closed[0].modules.extensionModules.size(), baselimits::kClosedModulesEntries);
    EXPECT_EQ(platform.countLog("1000 entries; the first 32 read"), 1u);
}

// The compositor: 10,000 displays, each with sources, and long names are cut to their bounds in one
// pass; a second such notification logs nothing new.
TEST_F(ScriptedClient, CompositorReceiverNotificationLimits)
{
    connect();
    protocol.createOptionalModule(MT_COMPOSITOR, MR_CLIENT);
    auto* half = dynamic_cast<CompositorModuleClient*>(protocol.getOptionalModule(MT_COMPOSITOR, MR_CLIENT));
    ASSERT_NE(half, nullptr);
    auto recorder = std::make_shared<CompositorClientRecorder>();
    half->setEventListener(recorder);
    Json::Value params;
    params["canReplaceSource"] = true;
    params["canRotateSource"] = false;
    params["maximumFPS"] = 30;
    params["sourceTypes"].append("audio/video");
    params["layoutOptions"] = "auto";
    params["transitions"].append("fade");
    params["encryptionTypes"][0]["type"] = "NULL";
    for (int i = 0; i < 10000; ++i) {
        Json::Value display;
        display["displayID"] = "d" + std::to_string(i);
        display["name"] = i == 0 ? repeat("Wall\xE2\x80\xAE", 1000) : "Display";
        display["positionX"] = 0;
        display["positionY"] = 0;
        display["width"] = 1920;
        display["height"] = 1080;
        for (int s = 0; s < (i == 0 ? 100 : 0); ++s) {
            Json::Value source;
            source["sharedSourceID"] = "shared-" + std::to_string(s);
            source["sourceID"] = "s";
            source["producer"] = "p";
            source["positionX"] = 0;
            source["positionY"] = 0;
            source["width"] = 10;
            source["height"] = 10;
            display["sources"].append(source);
        }
        params["displays"].append(display);
    }
    const std::string text = R"({"jsonrpc":"2.0","method":"compositor.receiverNotification","params":)" + jsonText(params) + "}";
    inject(text);
    inject(text);
    ASSERT_EQ(recorder->receiverNotifications.size(), 2u);
    const auto& displays = recorder->receiverNotifications[1].displays;
    ASSERT_EQ(displays.size(), compositorlimits::kDisplays);
    EXPECT_EQ(displays.front().name, repeat("Wall", compositorlimits::kDisplayNameCharacters / 4));
    EXPECT_EQ(displays.front().sources.size(), compositorlimits::kSourcesPerDisplay);
    EXPECT_EQ(displays.back().displayID, "d31");
    EXPECT_LT(text.size(), size_t(DefaultPacketChannel::MAX_PAYLOAD));
    EXPECT_EQ(platform.countLog("displays: 10000 entries; the first 32 taken"), 1u);
    EXPECT_EQ(platform.countLog("sourcesPerDisplay: 100 entries; the first 64 taken"), 1u);
    EXPECT_EQ(platform.countLog("displayName: a text of"), 1u);

    // A well-formed notification is read as it stands.
    params["displays"].resize(2);
    inject(R"({"jsonrpc":"2.0","method":"compositor.receiverNotification","params":)" + jsonText(params) + "}");
    ASSERT_EQ(recorder->receiverNotifications.size(), 3u);
    EXPECT_EQ(recorder->receiverNotifications[2].displays.size(), 2u);
    EXPECT_EQ(recorder->receiverNotifications[2].displays.back().name, "Display");
}

// The message log takes a bounded part of what a peer sends, secrets still redacted.
TEST(PeerLimits, MessageLogIsBounded)
{
    Json::Value message;
    message["jsonrpc"] = "2.0";
    message["method"] = "compositor.receiverNotification";
    message["params"]["encryptionTypes"][0]["encryptionKey"] = "c2VjcmV0";
    message["params"]["name"] = repeat("n", 10000);
    const std::string logged = redactMessageForLog(jsonText(message));
    EXPECT_LE(logged.size(), 4096u + 32u);
    EXPECT_NE(logged.find("... ("), std::string::npos);
    EXPECT_EQ(logged.find("c2VjcmV0"), std::string::npos);
    EXPECT_NE(logged.find("<redacted>"), std::string::npos);
    message["params"]["name"] = repeat("n", 100000);
    EXPECT_EQ(redactMessageForLog(jsonText(message)), "<message of " + std::to_string(jsonText(message).size()) + " bytes, not shown>");
    EXPECT_EQ(redactMessageForLog(R"({"a":1})"), R"({"a":1})");
}

namespace {

std::string quoted(const std::string& text) { return jsonText(Json::Value(text)); }

// The resource module's receiver half on the connected client, announcing 99,999,999 bytes in
// segments of 10,000 and reporting to `listener`; null when the engine made none.
ResourceModuleServer* openResourceReceiver(ScriptedClient& client, ResourceServerRecorder& listener)
{
    client.protocol.createOptionalModule(MT_RESOURCE, MR_SERVER);
    auto* resources = dynamic_cast<ResourceModuleServer*>(client.protocol.getOptionalModule(MT_RESOURCE, MR_SERVER));
    if (!resources)
        return nullptr;
    resources->setEventListener(&listener);
    BufferingCapability capability;
    capability.maxSizeTotal = 99999999;
    capability.maxSizeSegment = 10000;
    resources->setBufferingCapability(capability);
    client.sent();
    return resources;
}

// Sends segment `segment` of `segments` of a PDF resource of `totalSize` bytes carrying `bytes`, as
// request `id`; true when acknowledged.
bool sendResourceSegment(ScriptedClient& client, int id, const std::string& resourceID, uint32_t totalSize,
                         int segments, int segment, const std::string& bytes)
{
    const std::string json = R"({"jsonrpc":"2.0","id":)" + std::to_string(id) +
                             R"(,"method":"resource.addResource","params":{"resourceID":)" + quoted(resourceID) +
                             R"(,"mimeType":"application/pdf","totalSize":)" + std::to_string(totalSize) +
                             R"(,"nrOfSegments":)" + std::to_string(segments) + R"(,"segment":)" +
                             std::to_string(segment) + "}}";
    client.end->inject(framedWithBinary(json, bytes));
    client.platform.runDue();
    const auto answers = client.sent();
    return answers.size() == 1 && answers[0].find(R"("result":"OK")") != std::string::npos;
}

// The id of the last request we sent with `method`.
std::string lastRequestId(const std::vector<std::string>& texts, const std::string& method)
{
    for (auto it = texts.rbegin(); it != texts.rend(); ++it) {
        const Json::Value message = parseJson(*it);
        if (message["method"].asString() == method)
            return jsonText(message["id"]);
    }
    return "null";
}

} // namespace

// Whiteboard offers and the resources that carry them: ids are taken only as sent and short (a cut
// id would name nothing), texts are cut, and the files and resources arriving at once are bounded.
// Every limit is logged once for the session, however often the peer repeats itself.
TEST_F(ScriptedClient, WhiteBoardAndResourceLimits)
{
    connect();
    protocol.createOptionalModule(MT_WHITEBOARD, MR_CLIENT);
    protocol.createOptionalModule(MT_RESOURCE, MR_SERVER);
    auto* whiteboard = dynamic_cast<WhiteBoardModuleClient*>(protocol.getOptionalModule(MT_WHITEBOARD, MR_CLIENT));
    auto* resources = dynamic_cast<ResourceModuleServer*>(protocol.getOptionalModule(MT_RESOURCE, MR_SERVER));
    ASSERT_NE(whiteboard, nullptr);
    ASSERT_NE(resources, nullptr);
    WhiteBoardClientRecorder offers;
    ResourceServerRecorder arriving;
    whiteboard->setEventListener(&offers);
    resources->setEventListener(&arriving);
    BufferingCapability capability;
    capability.maxSizeTotal = 99999999;
    capability.maxSizeSegment = 10000;
    resources->setBufferingCapability(capability);
    sent();

    const std::string longId = repeat("i", whiteboardlimits::kIdCharacters + 1);
    const struct {
        const char* name;
        std::string id, title, description;
        bool taken;
        std::string takenTitle, takenDescription;
    } rows[] = {
        {"well-formed", "wb-1", "Whiteboard – Ørsted", "The room's whiteboard\nsecond line", true, "Whiteboard – Ørsted",
         "The room's whiteboard\nsecond line"},
        {"id at the bound", repeat("i", whiteboardlimits::kIdCharacters), "t", "d", true, "t", "d"},
        {"id past the bound", longId, "t", "d", false, "", ""},
        {"a 100 kB id", repeat("../", 40000), "t", "d", false, "", ""},
        {"empty id", "", "t", "d", false, "", ""},
        {"id with a control character", "wb\x01", "t", "d", false, "", ""},
        {"id with a bidi override", "wb\xE2\x80\xAE" "1", "t", "d", false, "", ""},
        {"0.4 MB title, 100 kB description", "wb-2", repeat("Title\x1b[2J \xE2\x80\xAE", 30000), repeat("D", 100000), true,
         repeat("Title[2J ", 100).substr(0, whiteboardlimits::kTitleCharacters), repeat("D", whiteboardlimits::kDescriptionCharacters)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const size_t before = offers.offers.size();
        Json::Value params;
        params["fileID"] = row.id;
        params["fileTitle"] = row.title;
        params["fileDescription"] = row.description;
        for (int i = 0; i < 2; ++i)
            inject(R"({"jsonrpc":"2.0","method":"whiteboard.fileAvailableNotification","params":)" + jsonText(params) + "}");
        ASSERT_EQ(offers.offers.size(), before + (row.taken ? 2 : 0));
        if (row.taken) {
            EXPECT_EQ(offers.offers.back().fileID, row.id);
            EXPECT_EQ(offers.offers.back().fileTitle, row.takenTitle);
            EXPECT_EQ(offers.offers.back().fileDescription, row.takenDescription);
        }
    }
    EXPECT_EQ(platform.countLog("fileAvailableNotification.fileID: an id of"), 1u);
    EXPECT_EQ(platform.countLog("fileTitle: a text of"), 1u);
    EXPECT_EQ(platform.countLog("fileDescription: a text of"), 1u);

    // A withdrawal's reason is cut; one with a refused id is dropped.
    inject(R"({"jsonrpc":"2.0","method":"whiteboard.fileRemovedNotification","params":{"fileID":"wb-1","reason":)" +
           quoted(repeat("r", 100000)) + "}}");
    inject(R"({"jsonrpc":"2.0","method":"whiteboard.fileRemovedNotification","params":{"fileID":)" + quoted(longId) +
           R"(,"reason":"gone"}})");
    ASSERT_EQ(offers.withdrawn.size(), 1u);
    EXPECT_EQ(offers.withdrawn[0].reason, repeat("r", whiteboardlimits::kReasonCharacters));

    // A reply naming a 100 kB resource id arrives as a refusal, so the request is not left waiting.
    whiteboard->startSendingFile("wb-1", 41);
    inject(R"({"jsonrpc":"2.0","id":)" + lastRequestId(sent(), "whiteboard.startSendingFile") +
           R"(,"result":{"resourceID":)" + quoted(repeat("x", 100000)) + "}}");
    whiteboard->startSendingFile("wb-2", 42);
    inject(R"({"jsonrpc":"2.0","id":)" + lastRequestId(sent(), "whiteboard.startSendingFile") +
           R"(,"result":{"resourceID":"res-wb-2"}})");
    ASSERT_EQ(offers.replies.size(), 2u);
    EXPECT_TRUE(offers.replies[0].first.isError);
    EXPECT_EQ(offers.replies[0].first.resourceID, "");
    EXPECT_EQ(offers.replies[0].second, 41u);
    EXPECT_FALSE(offers.replies[1].first.isError);
    EXPECT_EQ(offers.replies[1].first.resourceID, "res-wb-2");

    // Resources: a long id is refused; past kResourcesInTransfer arriving at once, a new one is
    // refused until one completes; the texts are cut.
    int nextId = 500;
    const auto firstSegment = [&](const std::string& id, const std::string& description) {
        const std::string json = R"({"jsonrpc":"2.0","id":)" + std::to_string(nextId++) +
                                 R"(,"method":"resource.addResource","params":{"resourceID":)" + quoted(id) +
                                 R"(,"description":)" + quoted(description) +
                                 R"(,"mimeType":"application/pdf","totalSize":20000,"nrOfSegments":2,"segment":1}})";
        end->inject(framedWithBinary(json, std::string(10000, 'z')));
        platform.runDue();
        const auto answers = sent();
        return answers.size() == 1 && answers[0].find(R"("result":"OK")") != std::string::npos;
    };
    EXPECT_FALSE(firstSegment(repeat("r", whiteboardlimits::kIdCharacters + 1), "d"));
    EXPECT_FALSE(firstSegment("res\n1", "d"));
    for (size_t i = 0; i < whiteboardlimits::kResourcesInTransfer; ++i)
        EXPECT_TRUE(firstSegment("res-" + std::to_string(i), i == 0 ? repeat("d", 5000) : "d")) << i;
    EXPECT_FALSE(firstSegment("res-one-too-many", "d"));
    EXPECT_FALSE(firstSegment("res-two-too-many", "d"));
    EXPECT_EQ(arriving.offered.size(), whiteboardlimits::kResourcesInTransfer);
    EXPECT_TRUE(resources->isReceiving("res-0"));
    EXPECT_FALSE(resources->isReceiving("res-one-too-many"));
    EXPECT_EQ(platform.countLog("resourceID: a resource with an id of"), 1u);
    EXPECT_EQ(platform.countLog("resourcesInTransfer: a resource refused"), 1u);
    EXPECT_EQ(platform.countLog("resource.description: a text of"), 1u);
    whiteboard->setEventListener(nullptr);
    resources->setEventListener(nullptr);
}

// The ids of completed resources are bounded: the most recent kCompletedResourcesKept are known,
// older ones are forgotten. A late duplicate of a forgotten id starts a new transfer and asks the
// application again, exactly as one of a remembered id does; a removal naming it is refused as for
// any unknown id, and nothing is sent.
TEST_F(ScriptedClient, CompletedResourceIdsAreBounded)
{
    connect();
    ResourceServerRecorder arriving;
    auto* resources = openResourceReceiver(*this, arriving);
    ASSERT_NE(resources, nullptr);
    int nextId = 700;
    // A whole resource in its first segment: completed at once.
    const auto whole = [&](const std::string& id) { return sendResourceSegment(*this, nextId++, id, 4, 1, 1, "data"); };
    const size_t kept = whiteboardlimits::kCompletedResourcesKept;
    const size_t total = kept + 100;
    for (size_t i = 0; i < total; ++i)
        ASSERT_TRUE(whole("done-" + std::to_string(i))) << i;
    EXPECT_EQ(arriving.offered.size(), total);
    for (size_t i : {size_t(0), size_t(99)})
        EXPECT_FALSE(resources->isAdded("done-" + std::to_string(i))) << i;
    for (size_t i : {size_t(100), total - 1})
        EXPECT_TRUE(resources->isAdded("done-" + std::to_string(i))) << i;

    // Late duplicates, forgotten and remembered: each is a new transfer the application is asked about.
    for (const std::string id : {"done-0", "done-500"}) {
        SCOPED_TRACE(id);
        const size_t asked = arriving.offered.size();
        EXPECT_TRUE(whole(id));
        EXPECT_EQ(arriving.offered.size(), asked + 1);
        EXPECT_TRUE(resources->isAdded(id));
    }
    // done-0 came back as the most recent; the oldest remembered ones made room for it.
    EXPECT_FALSE(resources->isAdded("done-100"));

    ResourceRemovedInfo forgotten;
    forgotten.resourcesID.insert("done-1");
    EXPECT_THROW(resources->resourceRemovedNotification(forgotten), InvalidParameterError);
    EXPECT_TRUE(sent().empty());
    ResourceRemovedInfo known;
    known.resourcesID.insert("done-0");
    resources->resourceRemovedNotification(known);
    EXPECT_FALSE(resources->isAdded("done-0"));
    EXPECT_EQ(sent().size(), 1u);
    resources->setEventListener(nullptr);
}

// A resource whose segments stop frees its slot kStalledTransferMs after its last segment (its
// first, or a later one): the sender hears the addition failed, the application hears of the
// removal, one line per resource is logged, and a new resource takes the slot. A late segment of a
// dropped resource is refused like any segment of an unknown one. No check stays armed when nothing
// arrives.
TEST_F(ScriptedClient, StalledResourceFreesItsSlot)
{
    connect();
    ResourceServerRecorder arriving;
    auto* resources = openResourceReceiver(*this, arriving);
    ASSERT_NE(resources, nullptr);
    int nextId = 900;
    // Segment `segment` of three of 10,000 bytes each; true when acknowledged.
    const auto segment = [&](const std::string& id, int segment) {
        return sendResourceSegment(*this, nextId++, id, 30000, 3, segment, std::string(10000, 's'));
    };
    // The clock moves on with the peer's keep-alives every second; what the client sent meanwhile.
    const auto wait = [&](int64_t ms) {
        for (; ms > 0; ms -= 1000) {
            inject("");
            platform.advance(std::min<int64_t>(ms, 1000));
        }
        return sent();
    };
    const auto removals = [](const std::vector<std::string>& texts) {
        std::vector<std::string> out;
        for (const auto& text : texts)
            if (text.find("resource.resourceRemovedNotification") != std::string::npos)
                out.push_back(text);
        return out;
    };
    const char* const dropLine = "is dropped: no segment of it arrived for 30 s";
    const int limit = whiteboardlimits::kStalledTransferMs;
    wait(2 * limit); // the engine's own one-shot timers of the connection's start have run
    const size_t idleTimers = platform.timerCount();

    for (size_t i = 0; i < whiteboardlimits::kResourcesInTransfer; ++i)
        ASSERT_TRUE(segment("slow-" + std::to_string(i), 1)) << i;
    EXPECT_FALSE(segment("waiting", 1)); // every slot taken
    ASSERT_TRUE(wait(limit / 2).empty());
    ASSERT_TRUE(segment("slow-1", 2)); // slow-1 moves on; its clock starts anew

    // One millisecond short of the limit nothing is dropped; at the limit all but slow-1 are.
    EXPECT_TRUE(removals(wait(limit / 2 - 1)).empty());
    EXPECT_TRUE(resources->isReceiving("slow-0"));
    EXPECT_EQ(platform.countLog(dropLine), 0u);
    const auto dropped = removals(wait(1));
    EXPECT_EQ(dropped.size(), whiteboardlimits::kResourcesInTransfer - 1);
    for (const auto& text : dropped) {
        EXPECT_NE(text.find(RESOURCE_ADDITION_FAILED), std::string::npos) << text;
        EXPECT_EQ(text.find("slow-1"), std::string::npos) << text;
    }
    EXPECT_EQ(platform.countLog(dropLine), whiteboardlimits::kResourcesInTransfer - 1);
    ASSERT_EQ(arriving.removed.size(), whiteboardlimits::kResourcesInTransfer - 1);
    EXPECT_EQ(arriving.removed[0].reason, RESOURCE_ADDITION_FAILED);
    EXPECT_FALSE(resources->isReceiving("slow-0"));
    EXPECT_TRUE(resources->isReceiving("slow-1"));

    // The freed slots take new resources; a late segment of a dropped one is refused.
    EXPECT_TRUE(segment("waiting", 1));
    EXPECT_FALSE(segment("slow-0", 2));
    EXPECT_FALSE(resources->isReceiving("slow-0"));

    // slow-1 reaches the limit half a period later, "waiting" a period after its start; each once.
    EXPECT_EQ(removals(wait(limit / 2)).size(), 1u);
    EXPECT_FALSE(resources->isReceiving("slow-1"));
    EXPECT_TRUE(resources->isReceiving("waiting"));
    EXPECT_EQ(removals(wait(limit / 2)).size(), 1u);
    EXPECT_FALSE(resources->isReceiving("waiting"));
    EXPECT_EQ(platform.countLog(dropLine), whiteboardlimits::kResourcesInTransfer + 1);
    EXPECT_TRUE(removals(wait(2 * limit)).empty());
    EXPECT_EQ(platform.timerCount(), idleTimers);

    // A resource that completes is never dropped.
    ASSERT_TRUE(segment("whole", 1));
    ASSERT_TRUE(segment("whole", 2));
    ASSERT_TRUE(segment("whole", 3));
    EXPECT_TRUE(resources->isAdded("whole"));
    EXPECT_TRUE(removals(wait(2 * limit)).empty());
    EXPECT_TRUE(resources->isAdded("whole"));
    EXPECT_EQ(platform.countLog(dropLine), whiteboardlimits::kResourcesInTransfer + 1);
    EXPECT_EQ(platform.timerCount(), idleTimers);
    resources->setEventListener(nullptr);
}

// A peer's error text is cut to a bound that fits the log before anybody reads it: through a
// module's reply (whiteboard), the helper every reader uses, and what stays as sent.
TEST(PeerLimits, ErrorTextIsBoundedBeforeItIsLogged)
{
    const size_t bound = messageloglimits::kPeerErrorTextCharacters;
    const std::string ellipsis = "\xE2\x80\xA6";
    const struct {
        const char* name;
        std::string raw, taken;
    } rows[] = {
        {"short", "Resource not found", "Resource not found"},
        {"at the bound", repeat("e", bound), repeat("e", bound)},
        {"one past the bound", repeat("e", bound + 1), repeat("e", bound) + ellipsis},
        {"2 MB with control characters", repeat("bad\x1b[2J\n", 250000), repeat("bad[2J", 1000).substr(0, bound) + ellipsis},
        {"four-byte characters", repeat("\xF0\x9F\x98\x80", 100000), repeat("\xF0\x9F\x98\x80", bound) + ellipsis},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string taken = peerErrorText(row.raw);
        EXPECT_EQ(taken, row.taken);
        EXPECT_LE(taken.size(), messageloglimits::kLoggedMessageBytes + ellipsis.size());
    }
}

TEST_F(ScriptedClient, ErrorReplyTextArrivesCut)
{
    connect();
    protocol.createOptionalModule(MT_WHITEBOARD, MR_CLIENT);
    auto* whiteboard = dynamic_cast<WhiteBoardModuleClient*>(protocol.getOptionalModule(MT_WHITEBOARD, MR_CLIENT));
    ASSERT_NE(whiteboard, nullptr);
    WhiteBoardClientRecorder offers;
    whiteboard->setEventListener(&offers);
    sent();
    whiteboard->startSendingFile("wb-1", 43);
    inject(R"({"jsonrpc":"2.0","id":)" + lastRequestId(sent(), "whiteboard.startSendingFile") +
           R"(,"error":{"code":4001,"message":)" + quoted(repeat("no\x07 file ", 100000)) + "}}");
    ASSERT_EQ(offers.replies.size(), 1u);
    EXPECT_TRUE(offers.replies[0].first.isError);
    EXPECT_EQ(offers.replies[0].first.code, 4001);
    EXPECT_EQ(offers.replies[0].first.message,
              repeat("no file ", 1000).substr(0, messageloglimits::kPeerErrorTextCharacters) + "\xE2\x80\xA6");
    for (const auto& line : platform.logLines())
        EXPECT_LT(line.text.size(), messageloglimits::kLoggedMessageBytes + 1000);
    whiteboard->setEventListener(nullptr);
}

// The pointer id of a start reply goes out again with every mouse move: a long or unprintable one
// keeps no pointer. A removal's texts are cut, and a touch list is read to its bound.
TEST_F(ScriptedClient, PointerAndTouchLimits)
{
    connect();
    protocol.createOptionalModule(MT_POINTER, MR_CLIENT);
    protocol.createOptionalModule(MT_REMOTECONTROL, MR_CLIENT);
    auto* pointer = dynamic_cast<PointerModuleClient*>(protocol.getOptionalModule(MT_POINTER, MR_CLIENT));
    auto* remote = dynamic_cast<RemoteControlModuleClient*>(protocol.getOptionalModule(MT_REMOTECONTROL, MR_CLIENT));
    ASSERT_NE(pointer, nullptr);
    ASSERT_NE(remote, nullptr);
    PointerClientRecorder pointers;
    RemoteControlClientRecorder touches;
    pointer->setEventListener(&pointers);
    remote->setEventListener(&touches);
    sent();

    const struct {
        const char* name;
        std::string id;
        bool kept;
    } rows[] = {
        {"a 100 kB id", repeat("p", 100000), false},
        {"one past the bound", repeat("p", pointerlimits::kPointerIdCharacters + 1), false},
        {"empty", "", false},
        {"a line break", "p\n1", false},
        {"at the bound", repeat("p", pointerlimits::kPointerIdCharacters), true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        pointer->startPointer(StartPointerParams{});
        inject(R"({"jsonrpc":"2.0","id":)" + lastRequestId(sent(), "pointer.startPointer") + R"(,"result":{"pointerID":)" +
               quoted(row.id) + "}}");
        EXPECT_EQ(pointer->getPointers().count(row.id), row.kept ? 1u : 0u);
    }
    EXPECT_EQ(pointer->getPointers().size(), 1u);
    EXPECT_EQ(pointers.starts.size(), 1u);
    EXPECT_EQ(platform.countLog("pointerID: a start reply with an id of"), 1u);

    inject(R"({"jsonrpc":"2.0","method":"pointer.pointerRemovedNotification","params":{"pointerID":)" +
           quoted(repeat("q", 100000)) + R"(,"sharedsourcesID":"s\u0007-1","reason":)" + quoted(repeat("why ", 100000)) + "}}");
    ASSERT_EQ(pointers.removed.size(), 1u);
    EXPECT_EQ(pointers.removed[0].pointerID, repeat("q", pointerlimits::kIdCharacters));
    EXPECT_EQ(pointers.removed[0].sharedsourcesID, "s-1");
    EXPECT_EQ(pointers.removed[0].reason, repeat("why ", 64));

    // 10,000 touch points, twice: the first kTouchPoints each time, one warning.
    Json::Value list(Json::arrayValue);
    for (int i = 1; i <= 10000; ++i) {
        Json::Value touch;
        touch["touchID"] = i;
        touch["touchState"] = "move";
        touch["x"] = i % 1920;
        touch["y"] = 5;
        list.append(touch);
    }
    const std::string text = R"({"jsonrpc":"2.0","method":"remotecontrol.touchNotification","params":{"touches":)" +
                             jsonText(list) + "}}";
    inject(text);
    inject(text);
    ASSERT_EQ(touches.touches.size(), 2u);
    ASSERT_EQ(touches.touches[1].size(), pointerlimits::kTouchPoints);
    EXPECT_EQ(touches.touches[1].back().touchId, pointerlimits::kTouchPoints);
    EXPECT_EQ(platform.countLog("touchPoints: 10000 entries; the first 32 read"), 1u);
    // A well-formed list is read whole.
    list.resize(3);
    inject(R"({"jsonrpc":"2.0","method":"remotecontrol.touchNotification","params":{"touches":)" + jsonText(list) + "}}");
    ASSERT_EQ(touches.touches.size(), 3u);
    EXPECT_EQ(touches.touches[2].size(), 3u);
    pointer->setEventListener(nullptr);
    remote->setEventListener(nullptr);
}
