// The whiteboard halves fetching a file through the resource halves, and the feature halves fed
// malformed input: the process survives, each request is answered at most once, the next message works.

#include "FeatureHarness.h"

#include <unifiedprotocol/Exceptions.h>

#include <json/reader.h>
#include <json/value.h>

#include <map>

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

struct WhiteBoardFetch : PairedFeatures {
    void SetUp() override
    {
        PairedFeatures::SetUp();
        BufferingCapability capability;
        capability.maxSizeTotal = 99999999;
        capability.maxSizeSegment = 10000;
        capability.supportedMimeTypes = {MIME_ANY};
        resourceReceiver().setBufferingCapability(capability);
        pump();
        resourceSender().setSenderMaxSegmentSize(1048576);
    }
};

TEST_F(WhiteBoardFetch, OfferedFileArrivesByteIdenticalThroughTheResourceHalves)
{
    const std::vector<char> file = patternBytes(23456, 3);
    whiteboardClientListener.onOffer = [this](const FileAvailableNotificationParams& offer) {
        whiteboardClient().startSendingFile(offer.fileID, 11);
    };
    whiteboardServerListener.onRequest = [&](std::shared_ptr<WhiteBoardModuleServer::IncomingStartSendingFile> request) {
        EXPECT_EQ(request->getFileID(), "F1");
        EXPECT_THROW(request->sendReply(""), ParameterNotConfiguredError); // stays answerable
        request->sendReply("res-F1");
        EXPECT_THROW(request->sendError(EC_INVALID), InvalidOperationError);
        resourceSender().addResource(ResourceDescription{"res-F1", "whiteboard", "image/png"}, file);
    };
    whiteboardServer().sendFileAvailableNotification(FileAvailableNotificationParams{"F1", "Board 1", "Room 4"});
    pump();
    ASSERT_EQ(whiteboardClientListener.offers.size(), 1u);
    EXPECT_EQ(whiteboardClientListener.offers[0].fileTitle, "Board 1");
    ASSERT_EQ(whiteboardClientListener.replies.size(), 1u);
    EXPECT_FALSE(whiteboardClientListener.replies[0].first.isError);
    EXPECT_EQ(whiteboardClientListener.replies[0].first.resourceID, "res-F1");
    EXPECT_EQ(whiteboardClientListener.replies[0].second, 11);
    EXPECT_EQ(resourceReceiverListener.assembled["res-F1"], std::string(file.begin(), file.end()));
    EXPECT_EQ(resourceReceiverListener.segments.size(), 3u);

    whiteboardServer().sendFileRemovedNotification(FileRemovedNotificationParams{"F1", "expired"});
    pump();
    ASSERT_EQ(whiteboardClientListener.withdrawn.size(), 1u);
    EXPECT_EQ(whiteboardClientListener.withdrawn[0].reason, "expired");
    EXPECT_THROW(whiteboardClient().startSendingFile(""), ParameterNotConfiguredError);
}

TEST_F(WhiteBoardFetch, ServerWithoutListenerAnswers1001)
{
    whiteboardServer().setEventListener(nullptr);
    whiteboardClient().startSendingFile("F9");
    pump();
    ASSERT_EQ(whiteboardClientListener.replies.size(), 1u);
    EXPECT_TRUE(whiteboardClientListener.replies[0].first.isError);
    EXPECT_EQ(whiteboardClientListener.replies[0].first.code, 1001);
    EXPECT_EQ(serverWrote("\"error\"").size(), 1u);
}

// Every half of the three modules on one scripted client engine (the engine hands a message of a
// namespace to both halves), fed malformed params.
struct MalformedSession : ScriptedClient {
    void TestBody() override {}
    std::shared_ptr<CompositorClientRecorder> compositorClient = std::make_shared<CompositorClientRecorder>();
    std::shared_ptr<CompositorServerRecorder> compositorServer = std::make_shared<CompositorServerRecorder>();
    ResourceClientRecorder resourceClient;
    ResourceServerRecorder resourceServer;
    WhiteBoardClientRecorder whiteboardClient;
    WhiteBoardServerRecorder whiteboardServer;

    void start()
    {
        SetUp();
        connect();
        for (int module : {MT_COMPOSITOR, MT_RESOURCE, MT_WHITEBOARD})
            for (int role : {MR_CLIENT, MR_SERVER})
                protocol.createOptionalModule(module, role);
        dynamic_cast<CompositorModuleClient*>(protocol.getOptionalModule(MT_COMPOSITOR, MR_CLIENT))
            ->setEventListener(compositorClient);
        dynamic_cast<CompositorModuleServer*>(protocol.getOptionalModule(MT_COMPOSITOR, MR_SERVER))
            ->setEventListener(compositorServer);
        dynamic_cast<ResourceModuleClient*>(protocol.getOptionalModule(MT_RESOURCE, MR_CLIENT))
            ->setEventListener(&resourceClient);
        dynamic_cast<ResourceModuleServer*>(protocol.getOptionalModule(MT_RESOURCE, MR_SERVER))
            ->setEventListener(&resourceServer);
        dynamic_cast<WhiteBoardModuleClient*>(protocol.getOptionalModule(MT_WHITEBOARD, MR_CLIENT))
            ->setEventListener(&whiteboardClient);
        dynamic_cast<WhiteBoardModuleServer*>(protocol.getOptionalModule(MT_WHITEBOARD, MR_SERVER))
            ->setEventListener(&whiteboardServer);
    }
    ~MalformedSession() override
    {
        for (int module : {MT_RESOURCE, MT_WHITEBOARD})
            for (int role : {MR_CLIENT, MR_SERVER})
                protocol.removeOptionalModule(module, role);
    }
};

TEST(MalformedInput, EveryHalfSurvivesAndAnswersEachRequestAtMostOnce)
{
    MalformedSession s;
    s.start();
    const std::vector<std::string> messages = {
        // requests with params as an array
        R"({"jsonrpc":"2.0","id":201,"method":"compositor.shareSource","params":["x"]})",
        R"({"jsonrpc":"2.0","id":202,"method":"compositor.requestSource","params":["x"]})",
        R"({"jsonrpc":"2.0","id":203,"method":"resource.removeResource","params":[1]})",
        R"({"jsonrpc":"2.0","id":204,"method":"resource.addResource","params":[1]})",
        R"({"jsonrpc":"2.0","id":205,"method":"whiteboard.startSendingFile","params":["F"]})",
        R"({"jsonrpc":"2.0","id":206,"method":"compositor.setupSource","params":{"sourceID":"s","height":"1","width":2}})",
        R"({"jsonrpc":"2.0","id":207,"method":"whiteboard.startSendingFile","params":{"fileID":42}})",
        // notifications with params as an array, a number inside "displays", "fileID" 42
        R"({"jsonrpc":"2.0","method":"compositor.receiverNotification","params":[1,2]})",
        R"({"jsonrpc":"2.0","method":"compositor.receiverNotification","params":{"canReplaceSource":true,"canRotateSource":true,"maximumFPS":1,"sourceTypes":"slideShow","layoutOptions":"full","transitions":"fade","displays":[7]}})",
        R"({"jsonrpc":"2.0","method":"compositor.senderNotification","params":{"sources":[3,{"id":"ok","name":"n","primary":true,"interactive":false,"horResolution":1,"verResolution":1,"type":"slideShow"}]}})",
        R"({"jsonrpc":"2.0","method":"compositor.sourcesUnsharedNotification","params":[1]})",
        R"({"jsonrpc":"2.0","method":"resource.resourcesNotification","params":[1]})",
        R"({"jsonrpc":"2.0","method":"resource.resourceRemovedNotification","params":[1]})",
        R"({"jsonrpc":"2.0","method":"whiteboard.fileAvailableNotification","params":{"fileID":42}})",
        R"({"jsonrpc":"2.0","method":"whiteboard.fileRemovedNotification","params":[42]})",
    };
    for (const std::string& message : messages)
        s.inject(message);
    std::map<int, int> answers;
    for (const std::string& text : s.sent()) {
        const Json::Value value = parse(text);
        if (value.isMember("id"))
            ++answers[value["id"].asInt()];
    }
    for (const auto& entry : answers)
        EXPECT_EQ(entry.second, 1) << "request " << entry.first << " answered more than once";
    for (int id : {201, 202, 203, 204, 205, 206, 207})
        EXPECT_EQ(answers.count(id), 1u) << "request " << id << " not answered";
    EXPECT_TRUE(s.compositorClient->receiverNotifications.empty());
    EXPECT_TRUE(s.whiteboardClient.offers.empty());
    ASSERT_EQ(s.compositorServer->senderNotifications.size(), 1u);
    EXPECT_EQ(s.compositorServer->senderNotifications[0].size(), 1u); // the bad entry is skipped

    // The next well-formed message is handled normally.
    s.inject(R"({"jsonrpc":"2.0","method":"whiteboard.fileAvailableNotification","params":{"fileID":"F2"}})");
    ASSERT_EQ(s.whiteboardClient.offers.size(), 1u);
    EXPECT_EQ(s.whiteboardClient.offers[0].fileID, "F2");
    EXPECT_TRUE(s.platform.logContains("Invalid fileTitle"));
    EXPECT_TRUE(s.platform.logContains("Invalid fileDescription"));
}
