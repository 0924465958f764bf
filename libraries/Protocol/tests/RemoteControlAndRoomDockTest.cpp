// The remote-control and room-dock halves against each other over paired engines, hand-written
// receiver messages fed to the client, and the room dock at each version threshold.

#include "Features2Harness.h"

#include <unifiedprotocol/Exceptions.h>

using namespace unifiedprotocol;

using RemoteControl = PairedFeatures2;

TEST_F(RemoteControl, ReceiverCommandsAndTouchesArriveTyped)
{
    remoteServer().sendPresentationNotification(PA_PREVIOUS);
    remoteServer().sendPresentationNotification(PA_NEXT);
    remoteServer().sendTouchNotification({TouchNotificationParams{5, 100, 200, TT_DOWN}, {6, 1, 2, TT_UP}});
    remoteServer().sendTouchNotification({});
    pump();
    EXPECT_EQ(remoteClientListener.actions, (std::vector<PresentationAction>{PA_PREVIOUS, PA_NEXT}));
    ASSERT_EQ(remoteClientListener.touches.size(), 2u);
    ASSERT_EQ(remoteClientListener.touches[0].size(), 2u);
    EXPECT_EQ(remoteClientListener.touches[0][0].touchId, 5u);
    EXPECT_EQ(remoteClientListener.touches[0][0].x, 100);
    EXPECT_EQ(remoteClientListener.touches[0][0].y, 200);
    EXPECT_EQ(remoteClientListener.touches[0][0].touchState, TT_DOWN);
    EXPECT_TRUE(remoteClientListener.touches[1].empty());
    const auto touchTexts = serverWrote("remotecontrol.touchNotification");
    ASSERT_EQ(touchTexts.size(), 2u);
    EXPECT_EQ(parseJson(touchTexts[0])["params"]["touches"][0],
              parseJson(R"({"touchID":5,"touchState":"down","x":100,"y":200})"));
    EXPECT_TRUE(parseJson(touchTexts[1])["params"]["touches"].isNull());
    EXPECT_TRUE(parseJson(touchTexts[1])["params"].isMember("touches"));

    // A touch with id 0 is refused before anything of the list is sent.
    const size_t before = serverWrote("remotecontrol").size();
    EXPECT_THROW(remoteServer().sendTouchNotification({{1, 0, 0, TT_MOVE}, {0, 0, 0, TT_MOVE}}),
                 ParameterNotConfiguredError);
    remoteServer().setEventListener(nullptr);
    EXPECT_THROW(remoteServer().sendPresentationNotification(PA_NEXT), ListenerNotConfiguredError);
    remoteServer().setEventListener(&remoteServerListener);
    pump();
    EXPECT_EQ(serverWrote("remotecontrol").size(), before);
}

// Touch lists and presentation commands written by hand: a bad element is dropped alone.
TEST_F(RemoteControl, ClientParsingTable)
{
    struct Row {
        const char* params;
        std::vector<uint32_t> ids; // delivered touch ids; {} with delivered=false for a dropped notification
        bool delivered;
    };
    const std::vector<Row> rows = {
        {R"({"touches":[{"touchID":1,"x":"a"},{"touchID":2,"x":1}]})", {2}, true},
        {R"({"touches":[{"touchID":1},{"touchID":2,"touchState":7},{"touchID":3}]})", {1, 3}, true},
        {R"({"touches":[null]})", {0}, true},
        {R"({"touches":{}})", {}, true},
        {R"({"touches":null})", {}, true},
        {R"({})", {}, true},
        {R"({"touches":[7]})", {}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.params);
        const size_t before = remoteClientListener.touches.size();
        injectToClient(std::string(R"({"jsonrpc":"2.0","method":"remotecontrol.touchNotification","params":)") +
                       row.params + "}");
        if (!row.delivered) {
            EXPECT_EQ(remoteClientListener.touches.size(), before);
            EXPECT_TRUE(clientPlatform.logContains("error in notification parsing"));
            continue;
        }
        ASSERT_EQ(remoteClientListener.touches.size(), before + 1);
        std::vector<uint32_t> ids;
        for (const auto& touch : remoteClientListener.touches.back())
            ids.push_back(touch.touchId);
        EXPECT_EQ(ids, row.ids);
    }
    EXPECT_TRUE(clientPlatform.logContains(" :x-required type is uint"));

    injectToClient(R"({"jsonrpc":"2.0","method":"remotecontrol.touchNotification","params":{"touches":[{"touchID":9,"x":70000,"y":65536}]}})");
    const TouchNotificationParams& wide = remoteClientListener.touches.back().at(0);
    EXPECT_EQ(wide.x, 4464);
    EXPECT_EQ(wide.y, 0);
    EXPECT_EQ(wide.touchState, TT_MOVE);

    for (const char* params : {R"({"command":"Next"})", R"({"command":1})", R"({})", R"({"command":"previous"})"})
        injectToClient(std::string(R"({"jsonrpc":"2.0","method":"remotecontrol.presentationNotification","params":)") +
                       params + "}");
    EXPECT_EQ(remoteClientListener.actions, (std::vector<PresentationAction>{PA_NEXT, PA_NEXT, PA_NEXT, PA_PREVIOUS}));
}

// Room dock at a version: the engines negotiate 1.<minor>.
struct RoomDockAt : PairedFeatures2, ::testing::WithParamInterface<int> {
    void SetUp() override
    {
        maxMinor = static_cast<uint16_t>(GetParam());
        PairedFeatures2::SetUp();
    }
    void TestBody() override {}
};

namespace {

roomdock::StartRoomDockReply fullReply()
{
    roomdock::StartRoomDockReply reply;
    reply.rootCaCertificate = "-----BEGIN CERTIFICATE-----\nROOT\n-----END CERTIFICATE-----\n";
    reply.certificate = "-----BEGIN CERTIFICATE-----\nLEAF\n-----END CERTIFICATE-----\n";
    reply.peripherals = roomdock::PeripheralInfo{"Cam", "Spk", "Mic", true, false, true};
    reply.status.roomDockInUse = false; // the detailed form derives it from the devices
    reply.status.hasDetailedInformation = true;
    reply.status.roomDockCameraInUse = true;
    reply.status.roomDockMicrophoneMuted = true;
    reply.status.roomDockSpeakerMuted = true;
    return reply;
}

std::set<std::string> keys(const Json::Value& object)
{
    std::set<std::string> out;
    for (const auto& name : object.getMemberNames())
        out.insert(name);
    return out;
}

} // namespace

TEST_P(RoomDockAt, ReplyAndUpdatesAsTheVersionGatesThem)
{
    const int minor = GetParam();
    const std::set<std::string> base = {"rootCaCertificate", "certificate", "cameraName", "cameraConnected",
                                        "speakerName", "speakerConnected", "microphoneName", "microphoneConnected"};
    std::set<std::string> status;
    if (minor >= 7)
        status = minor >= 9 ? std::set<std::string>{"hasDetailedInformation", "roomDockInUse", "roomDockCameraInUse",
                                                     "roomDockMicrophoneInUse", "roomDockSpeakerInUse"}
                            : std::set<std::string>{"roomDockInUse"};
    if (minor >= 12) {
        status.insert("roomDockMicrophoneMuted");
        status.insert("roomDockSpeakerMuted");
    }

    roomDockClient().startRoomDock("-----BEGIN CERTIFICATE REQUEST-----\nCSR\n", 42);
    pump();
    ASSERT_EQ(roomDockServerListener->requests.size(), 1u);
    EXPECT_EQ(roomDockServerListener->requests[0]->getCsrRequest(), "-----BEGIN CERTIFICATE REQUEST-----\nCSR\n");
    roomDockServerListener->requests[0]->sendReply(fullReply());
    EXPECT_THROW(roomDockServerListener->requests[0]->sendError(EC_ROOMDOCK_NOT_SUPPORTED), InvalidOperationError);
    pump();
    std::set<std::string> expected = base;
    expected.insert(status.begin(), status.end());
    EXPECT_EQ(keys(lastServerJson("rootCaCertificate")["result"]), expected);
    ASSERT_EQ(roomDockClientListener->replies.size(), 1u);
    const roomdock::StartRoomDockReply& got = roomDockClientListener->replies[0].first;
    EXPECT_FALSE(got.isError);
    EXPECT_EQ(roomDockClientListener->replies[0].second, 42);
    EXPECT_EQ(got.certificate, fullReply().certificate);
    EXPECT_EQ(got.peripherals.cameraName, "Cam");
    EXPECT_FALSE(got.peripherals.speakerConnected);
    EXPECT_EQ(got.status.roomDockInUse, minor >= 9); // derived from the camera at 1.9+, false below
    EXPECT_EQ(got.status.roomDockCameraInUse, minor >= 9);
    EXPECT_EQ(got.status.roomDockSpeakerMuted, minor >= 12);

    // The updates, written by the receiver where its flags allow, and read back at the same version.
    roomDockServer().roomDockUpdatePeripheralsNotification(roomdock::PeripheralInfo{"C2", "S2", "M2", true, true, true});
    roomDockServer().roomDockStatusUpdateNotification(fullReply().status);
    pump();
    EXPECT_EQ(serverWrote("roomdock.updatePeripheralsNotification").size(), minor >= 6 ? 1u : 0u);
    EXPECT_EQ(roomDockClientListener->peripherals.size(), minor >= 6 ? 1u : 0u);
    const auto statusTexts = serverWrote("roomdock.updateStatusNotification");
    ASSERT_EQ(statusTexts.size(), minor >= 7 ? 1u : 0u);
    if (minor >= 7) {
        EXPECT_EQ(keys(parseJson(statusTexts[0])["params"]), status);
    }
    ASSERT_EQ(roomDockClientListener->statuses.size(), minor >= 7 ? 1u : 0u);
    if (minor >= 7) {
        EXPECT_EQ(roomDockClientListener->statuses[0].roomDockInUse, minor >= 9);
        EXPECT_EQ(roomDockClientListener->statuses[0].roomDockMicrophoneMuted, minor >= 12);
    }

    // Hand-written updates reach the client only from their threshold on.
    injectToClient(R"({"jsonrpc":"2.0","method":"roomdock.updatePeripheralsNotification","params":{"cameraName":"X"}})");
    injectToClient(R"({"jsonrpc":"2.0","method":"roomdock.updateStatusNotification","params":{"roomDockInUse":true,"roomDockMicrophoneMuted":false}})");
    EXPECT_EQ(roomDockClientListener->peripherals.size(), minor >= 6 ? 2u : 0u);
    if (minor >= 6) {
        EXPECT_EQ(roomDockClientListener->peripherals.back().cameraName, "X");
        EXPECT_TRUE(roomDockClientListener->peripherals.back().speakerConnected); // true when absent
    }
    // At 1.12 the status lacks "roomDockSpeakerMuted": no callback.
    EXPECT_EQ(roomDockClientListener->statuses.size(), minor >= 12 ? 1u : (minor >= 7 ? 2u : 0u));
}

INSTANTIATE_TEST_SUITE_P(Versions, RoomDockAt, ::testing::Values(5, 6, 7, 9, 12));

using RoomDock = PairedFeatures2;

TEST_F(RoomDock, ReplyWithoutCertificateIsAnErrorRecordWithTheReadersText)
{
    roomDockClient().startRoomDock("");
    pump();
    EXPECT_EQ(lastClientJson("roomdock.startRoomDock")["params"], parseJson(R"({"csrRequest":""})"));
    const Json::Value request = lastClientJson("roomdock.startRoomDock");
    injectToClient(R"({"jsonrpc":"2.0","id":)" + request["id"].toStyledString() +
                   R"(,"result":{"rootCaCertificate":"R","cameraName":"C"}})");
    ASSERT_EQ(roomDockClientListener->replies.size(), 1u);
    const roomdock::StartRoomDockReply& reply = roomDockClientListener->replies[0].first;
    EXPECT_TRUE(reply.isError);
    EXPECT_EQ(reply.code, 1000);
    EXPECT_NE(reply.message.find("Mandatory parameter: certificate is not configured"), std::string::npos);
    EXPECT_EQ(reply.rootCaCertificate, "R");

    // An error reply, and the stop/stopped notifications both ways.
    roomDockClient().startRoomDock("csr");
    pump();
    roomDockServerListener->requests.back()->sendError(EC_UNABLE_TO_GENERATE_CERTIFICATES);
    pump();
    EXPECT_EQ(roomDockClientListener->replies.back().first.code, 7002);
    EXPECT_EQ(roomDockClientListener->replies.back().first.message, "Unable to generate/save certificates");

    roomDockClient().stopRoomDockNotification();
    roomDockServer().roomDockStoppedNotification("");
    roomDockServer().roomDockStoppedNotification("Base Unit busy");
    pump();
    EXPECT_EQ(roomDockServerListener->stops, 1);
    EXPECT_FALSE(parseJson(clientWrote("roomdock.stopRoomDockNotification").back()).isMember("params"));
    EXPECT_EQ(roomDockClientListener->stopped, (std::vector<std::string>{"", "Base Unit busy"}));
    EXPECT_FALSE(parseJson(serverWrote("roomdock.roomDockStoppedNotification").front()).isMember("params"));
}

TEST_F(RoomDock, RequestWithoutListenerOrCsrIsAnsweredOnceByTheEngine)
{
    injectToServer(R"({"jsonrpc":"2.0","id":801,"method":"roomdock.startRoomDock","params":{}})");
    roomDockServerListener.reset(); // the weak form: the listener is gone
    injectToServer(R"({"jsonrpc":"2.0","id":802,"method":"roomdock.startRoomDock","params":{"csrRequest":"x"}})");
    injectToServer(R"({"jsonrpc":"2.0","id":803,"method":"roomdock.startRoomDock","params":[1]})");
    for (int id : {801, 802}) {
        const auto answers = serverWrote("\"id\":" + std::to_string(id));
        ASSERT_EQ(answers.size(), 1u) << id;
        EXPECT_EQ(parseJson(answers[0])["error"]["code"].asInt(), 1006) << id;
    }
    const auto malformed = serverWrote("\"id\":803");
    ASSERT_EQ(malformed.size(), 1u);
    EXPECT_EQ(parseJson(malformed[0])["error"]["code"].asInt(), 1004);
}
