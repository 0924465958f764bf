// The compositor halves against a scripted peer at chosen negotiated versions: what each version flag
// adds or refuses on both halves, and how a receiver notification is read.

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

const char* const BASE_CAPS =
    R"("canReplaceSource":true,"canRotateSource":false,"maximumFPS":30,"sourceTypes":["audio/video","slideShow"],)"
    R"("transitions":["fade"],"encryptionTypes":[{"type":"NULL"}])";

} // namespace

// One scripted connection per table row, at the row's negotiated version.
struct CompositorSession : ScriptedClient {
    explicit CompositorSession(const char* version)
    {
        SetUp();
        connect(version);
    }
    void TestBody() override {}
    std::shared_ptr<CompositorClientRecorder> clientListener = std::make_shared<CompositorClientRecorder>();
    std::shared_ptr<CompositorServerRecorder> serverListener = std::make_shared<CompositorServerRecorder>();

    CompositorModuleClient& senderHalf()
    {
        protocol.createOptionalModule(MT_COMPOSITOR, MR_CLIENT);
        auto* half = dynamic_cast<CompositorModuleClient*>(protocol.getOptionalModule(MT_COMPOSITOR, MR_CLIENT));
        half->setEventListener(clientListener);
        return *half;
    }
    CompositorModuleServer& receiverHalf()
    {
        protocol.createOptionalModule(MT_COMPOSITOR, MR_SERVER);
        auto* half = dynamic_cast<CompositorModuleServer*>(protocol.getOptionalModule(MT_COMPOSITOR, MR_SERVER));
        half->setEventListener(serverListener);
        return *half;
    }
    void receiverNotification(const std::string& members)
    {
        inject(R"({"jsonrpc":"2.0","method":"compositor.receiverNotification","params":{)" + members + "}}");
    }
};

namespace {

// What each negotiated version lets the compositor halves do.
struct VersionRow {
    const char* version;
    bool thumbnails, audio, contentView, streams;
};
const VersionRow kVersionRows[] = {{"1.0", false, false, false, false}, {"1.1", true, false, false, false},
                                   {"1.3", true, true, false, false},  {"1.4", true, true, true, false},
                                   {"1.8", true, true, true, true}};

} // namespace

// What the sender half writes and refuses per negotiated version.
TEST(ScriptedCompositor, SenderVersionGates)
{
    for (const VersionRow& row : kVersionRows) {
        SCOPED_TRACE(row.version);
        CompositorSession session(row.version);
        CompositorModuleClient& half = session.senderHalf();
        session.receiverNotification(std::string(BASE_CAPS) +
                                     R"(,"layoutOptions":"auto","canPlayAudio":true,)"
                                     R"("canProvideContentView":true,"acceptsMultipleStreams":true,)"
                                     R"("audioFormats":["Opus"])");
        const ReceiverNotificationParams& caps = half.getReceiverCapabilities();
        EXPECT_EQ(caps.canPlayAudio, row.audio);
        EXPECT_EQ(caps.audioFormats.size(), row.audio ? 1u : 0u);
        EXPECT_EQ(caps.canProvideContentView, row.contentView);
        EXPECT_EQ(caps.acceptsMultipleStreams, row.streams);

        SourceParams source;
        source.id = "s";
        source.type = CT_AUDIO_VIDEO;
        source.streamContentType = SCT_TALKING_HEADS;
        half.setSources({source});
        auto out = session.sent();
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(parse(out[0])["params"]["sources"][0].isMember("streamContentType"), row.streams) << out[0];

        SetupSourceParams setup;
        setup.sourceID = "s";
        setup.width = 640;
        setup.height = 360;
        setup.encryptionType = ET_NULL;
        setup.audioConfigEnabled = true;
        setup.audioFormat = AF_OPUS;
        setup.audioSampleRate = 48000;
        setup.audioChannelAmount = 2;
        half.setupSource(setup);
        out = session.sent();
        ASSERT_EQ(out.size(), 1u);
        const Json::Value params = parse(out[0])["params"];
        for (const char* key : {"audioConfigEnabled", "audioFormat", "audioSampleRate", "audioChannelAmount"})
            EXPECT_EQ(params.isMember(key), row.audio) << key;

        if (row.contentView) {
            EXPECT_NO_THROW(half.startContentView(StartContentViewParams{1280, 720, 30}));
            EXPECT_NO_THROW(half.stopContentViewNotification());
            EXPECT_EQ(session.sent().size(), 2u);
        } else {
            EXPECT_THROW(half.startContentView(StartContentViewParams{1280, 720, 30}), InvalidOperationError);
            EXPECT_THROW(half.stopContentViewNotification(), InvalidOperationError);
            EXPECT_TRUE(session.sent().empty());
        }
        if (row.thumbnails) {
            half.sendThumbnail(ThumbnailNotificationParams{"s"}, std::vector<char>(10, 'j'));
            EXPECT_EQ(session.sent().size(), 1u);
        } else {
            EXPECT_THROW(half.sendThumbnail(ThumbnailNotificationParams{"s"}, std::vector<char>(10, 'j')),
                         InvalidOperationError);
            EXPECT_TRUE(session.sent().empty());
        }
        // Receiver requests and notifications that a clear flag governs: unknown method, resp. ignored.
        session.inject(R"({"jsonrpc":"2.0","id":50,"method":"compositor.registerSourceForThumbnails",)"
                       R"("params":{"sourceID":"s"}})");
        out = session.sent();
        EXPECT_EQ(session.clientListener->registerThumbs.size(), row.thumbnails ? 1u : 0u);
        if (row.thumbnails) {
            EXPECT_TRUE(out.empty()); // the listener answers through the handle
        } else {
            ASSERT_EQ(out.size(), 1u);
            EXPECT_EQ(parse(out[0])["error"]["code"].asInt(), 1006) << out[0];
        }
        session.inject(R"({"jsonrpc":"2.0","method":"compositor.contentViewStoppedNotification",)"
                       R"("params":{"reason":"r"}})");
        EXPECT_EQ(session.clientListener->contentViewStops.size(), row.contentView ? 1u : 0u);
        session.inject(R"({"jsonrpc":"2.0","method":"compositor.sourceStateNotification",)"
                       R"("params":{"sourceID":"s","sourceState":"visible"}})");
        EXPECT_EQ(session.clientListener->states.size(), row.thumbnails ? 1u : 0u);
    }
}

// What the receiver half announces and serves per negotiated version.
TEST(ScriptedCompositor, ReceiverVersionGates)
{
    for (const VersionRow& row : kVersionRows) {
        SCOPED_TRACE(row.version);
        CompositorSession session(row.version);
        CompositorModuleServer& half = session.receiverHalf();
        ReceiverNotificationParams caps;
        caps.sourceTypes = {CT_AUDIO_VIDEO};
        caps.layoutOptions = {LO_AUTO};
        half.setReceiverCapability(caps);
        auto out = session.sent();
        ASSERT_EQ(out.size(), 1u);
        const Json::Value params = parse(out[0])["params"];
        EXPECT_EQ(params.isMember("audioFormats"), row.audio);
        if (row.audio) {
            EXPECT_TRUE(params["audioFormats"].isNull());
        }
        EXPECT_EQ(params.isMember("acceptsMultipleStreams"), row.streams);
        EXPECT_TRUE(params["canPlayAudio"].isBool()); // the four booleans in every version
        EXPECT_EQ(params["transitions"], parse(R"(["auto"])"));
        EXPECT_EQ(params["encryptionTypes"], parse(R"([{"type":"NULL"}])"));

        session.inject(R"({"jsonrpc":"2.0","id":61,"method":"compositor.startContentView","params":)"
                       R"({"horResolution":1280,"verResolution":720,"frameRate":30}})");
        EXPECT_EQ(session.serverListener->contentViews.size(), row.contentView ? 1u : 0u);
        out = session.sent();
        if (!row.contentView) {
            ASSERT_EQ(out.size(), 1u);
            EXPECT_EQ(parse(out[0])["error"]["code"].asInt(), 1006) << out[0];
        } else {
            EXPECT_TRUE(out.empty());
        }
        session.end->inject(framedWithBinary(R"({"jsonrpc":"2.0","method":"compositor.thumbnailNotification","params":)"
                                R"({"sourceID":"s","horResolution":8,"verResolution":8}})",
                                "PIC"));
        session.platform.runDue();
        EXPECT_EQ(session.serverListener->thumbnails.size(), row.thumbnails ? 1u : 0u);
        if (row.thumbnails) {
            EXPECT_EQ(session.serverListener->thumbnails[0].first.mimeType, MIME_JPG);
        }
        if (row.contentView)
            EXPECT_NO_THROW(half.contentViewStoppedNotification(""));
        else
            EXPECT_THROW(half.contentViewStoppedNotification(""), InvalidOperationError);
        session.sent();
    }
}

// Each receiver notification replaces the capabilities as a whole, or not at all.
TEST(ScriptedCompositor, ReceiverNotificationTable)
{
    struct Row {
        const char* name;
        const char* version;
        std::string members;
        bool delivered;
        std::set<int> layouts; // after the notification
    };
    const std::string sane = std::string(BASE_CAPS) + R"(,"layoutOptions":["auto"])";
    const Row rows[] = {
        {"single string", "1.12", std::string(BASE_CAPS) + R"(,"layoutOptions":"full")", true, {LO_FULL}},
        {"array with a number", "1.12", std::string(BASE_CAPS) + R"(,"layoutOptions":["full",3,"quadrant2"])", true,
         {LO_FULL, LO_QUADRANT2}},
        {"number", "1.12", std::string(BASE_CAPS) + R"(,"layoutOptions":3)", true, {}},
        {"displays as an object", "1.12", sane + R"(,"displays":{"displayID":"d"})", false, {LO_AUTO}},
        {"display element a number", "1.12", sane + R"(,"displays":[5])", false, {LO_AUTO}},
        {"missing transitions", "1.12",
         R"("canReplaceSource":true,"canRotateSource":false,"maximumFPS":30,"sourceTypes":"slideShow","layoutOptions":"full")",
         false, {LO_AUTO}},
        {"mandatory bool as text", "1.12", sane + R"(,"canRotateSource":"no")", false, {LO_AUTO}},
        // The media port becomes a port: one outside 1 .. 65535 is refused, never cut to 16 bits.
        {"mediaPort above 65535", "1.12", sane + R"(,"mediaPort":71081)", false, {LO_AUTO}},
        {"mediaPort 0", "1.12", sane + R"(,"mediaPort":0)", false, {LO_AUTO}},
        {"mediaPort negative", "1.12", sane + R"(,"mediaPort":-1)", false, {LO_AUTO}},
        {"mediaPort 65535", "1.12", sane + R"(,"mediaPort":65535,"layoutOptions":["full"])", true, {LO_FULL}},
        {"displays read", "1.0",
         std::string(BASE_CAPS) + R"(,"layoutOptions":"quadrant4","displays":[{"displayID":"d1","name":"Main",)"
                                  R"("positionX":-5,"positionY":0,"width":1920,"height":1080,"sources":[]}])",
         true, {LO_QUADRANT4}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CompositorSession session(row.version);
        CompositorModuleClient& half = session.senderHalf();
        session.receiverNotification(sane);
        ASSERT_EQ(session.clientListener->receiverNotifications.size(), 1u);
        session.receiverNotification(row.members);
        EXPECT_EQ(session.clientListener->receiverNotifications.size(), row.delivered ? 2u : 1u);
        EXPECT_EQ(half.getReceiverCapabilities().layoutOptions, row.layouts);
        EXPECT_TRUE(session.sent().empty()); // a notification is never answered
    }
}
