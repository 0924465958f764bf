// The moderation halves against each other over paired engines, and hand-written receiver messages.

#include "Features2Harness.h"

#include <unifiedprotocol/Exceptions.h>
#include <unifiedprotocol/ModerationLimits.h>

using namespace unifiedprotocol;

using Moderation = PairedFeatures2;

TEST_F(Moderation, RoundTripOfTheSixRequests)
{
    moderationClient().startModeration();
    pump();
    const Json::Value start = lastClientJson("moderation.startModeration");
    EXPECT_FALSE(start.isMember("params"));
    ASSERT_EQ(moderationServerListener.starts.size(), 1u);
    EXPECT_THROW(moderationServerListener.starts[0]->sendReply(""), ParameterNotConfiguredError);
    moderationServerListener.starts[0]->sendReply("M1");
    pump();
    ASSERT_EQ(moderationClientListener.starts.size(), 1u);
    EXPECT_EQ(moderationClientListener.starts[0].moderationID, "M1");
    EXPECT_EQ(moderationClient().getModerationID(), "M1");

    AddSourceToDisplayParams add;
    add.moderationSourceID = "src1";
    add.displayID = "d1";
    add.positionX = 10;
    add.fullscreen = true;
    moderationClient().addSourceToDisplay(add);
    RemoveSourceFromDisplayParams remove;
    remove.moderationSourceID = "src1";
    remove.displayID = "d1";
    moderationClient().removeSourceFromDisplay(remove);
    RegisterSourcesForThumbnailsParams reg;
    reg.sources.resize(1);
    reg.sources[0].moderationSourceID = "src1";
    reg.sources[0].mimeType = MIME_PNG;
    moderationClient().registerSourcesForThumbnails(reg);
    UnregisterSourcesForThumbnailsParams unreg;
    unreg.sources.resize(1);
    unreg.sources[0].moderationSourceID = "src1";
    moderationClient().unregisterSourcesForThumbnails(unreg);
    moderationClient().registerSourcesForThumbnails(RegisterSourcesForThumbnailsParams());
    pump();
    EXPECT_EQ(lastClientJson("moderation.addSourceToDisplay")["params"],
              parseJson(R"({"moderationSourceID":"src1","displayID":"d1","positionX":10,"positionY":0,"fullscreen":true})"));
    EXPECT_EQ(parseJson(clientWrote("moderation.registerSourcesForThumbnails").front())["params"]["sources"][0],
              parseJson(R"({"moderationSourceID":"src1","horResolution":320,"verResolution":180,"timeInterval":500,"mimeType":"image/png"})"));
    EXPECT_TRUE(lastClientJson("moderation.registerSourcesForThumbnails")["params"]["sources"].isNull());
    ASSERT_EQ(moderationServerListener.adds.size(), 1u);
    EXPECT_EQ(moderationServerListener.adds[0]->getParams().positionX, 10);
    EXPECT_TRUE(moderationServerListener.adds[0]->getParams().fullscreen);
    ASSERT_EQ(moderationServerListener.registers.size(), 2u);
    EXPECT_EQ(moderationServerListener.registers[0]->getParams().sources.at(0).mimeType, MIME_PNG);
    moderationServerListener.adds[0]->sendReply();
    EXPECT_THROW(moderationServerListener.adds[0]->sendReply(), InvalidOperationError);
    moderationServerListener.removes.at(0)->sendReply();
    moderationServerListener.registers[0]->sendError(EC_MODERATION_UPDATE_IN_PROGRESS);
    moderationServerListener.unregisters.at(0)->sendReply();
    pump();
    ASSERT_EQ(moderationClientListener.replies.size(), 4u);
    EXPECT_EQ(moderationClientListener.replies[0].first, "add");
    EXPECT_FALSE(moderationClientListener.replies[0].second.isError);
    EXPECT_EQ(moderationClientListener.replies[2].first, "register");
    EXPECT_EQ(moderationClientListener.replies[2].second.code, 6004);

    EXPECT_THROW(moderationClient().stopModeration("M0"), InvalidParameterError);
    moderationClient().stopModeration("M1");
    pump();
    ASSERT_EQ(moderationServerListener.stops.size(), 1u);
    EXPECT_EQ(moderationServerListener.stops[0]->getModerationID(), "M1");
    moderationServerListener.stops[0]->sendError(EC_STOP_MODERATION_NOT_ALLOWED);
    pump();
    EXPECT_EQ(moderationClientListener.replies.back().first, "stop");
    EXPECT_EQ(moderationClientListener.replies.back().second.code, 6002);
    EXPECT_EQ(moderationClient().getModerationID(), ""); // emptied even by an error reply
}

TEST_F(Moderation, StartTable)
{
    // Second start while pending throws and sends nothing.
    moderationClient().startModeration();
    EXPECT_THROW(moderationClient().startModeration(), InvalidOperationError);
    pump();
    EXPECT_EQ(clientWrote("moderation.startModeration").size(), 1u);

    // A start reply "OK" (a string): an error record; a later start works.
    const Json::Value first = lastClientJson("moderation.startModeration");
    injectToClient(R"({"jsonrpc":"2.0","id":)" + first["id"].toStyledString() + R"(,"result":"OK"})");
    ASSERT_EQ(moderationClientListener.starts.size(), 1u);
    EXPECT_TRUE(moderationClientListener.starts[0].isError);
    EXPECT_EQ(moderationClientListener.starts[0].code, 1000);
    EXPECT_EQ(moderationClientListener.starts[0].message, "NotOK");
    EXPECT_FALSE(moderationClient().isStartPending());

    // A refused send (an engine that never connected) clears the flag: the next start is tried again
    // instead of being refused as pending.
    {
        Protocol idle(&clientPlatform, true);
        ModerationClientRecorder listener;
        ModerationModuleClient half(&clientPlatform, &idle);
        half.setEventListener(&listener);
        EXPECT_THROW(half.startModeration(), JsonError);
        EXPECT_FALSE(half.isStartPending());
        EXPECT_THROW(half.startModeration(), JsonError);
        half.setEventListener(nullptr);
    }
    // stop with a stale id raises and sends nothing
    EXPECT_THROW(moderationClient().stopModeration("M-old"), InvalidParameterError);
}

TEST_F(Moderation, StartErrorReplyEmptiesTheIdAndStartWorksAgain)
{
    moderationClient().startModeration();
    pump();
    moderationServerListener.starts.at(0)->sendError(EC_MODERATOR_ALREADY_EXISTS);
    pump();
    ASSERT_EQ(moderationClientListener.starts.size(), 1u);
    EXPECT_EQ(moderationClientListener.starts[0].code, 6003);
    EXPECT_EQ(moderationClientListener.starts[0].message, "Moderator already exists");
    moderationClient().startModeration();
    pump();
    EXPECT_EQ(moderationServerListener.starts.size(), 2u);
}

TEST_F(Moderation, SourcesGateThumbnailsWhichAreAnsweredOnce)
{
    const std::vector<char> image(1000, 'j');
    moderationServer().sourcesNotifications({{"a", "Laptop A", SA_SHARE}, {"b", "Laptop B", SA_SHARE}});
    moderationServer().sourcesNotifications({{"a", "Laptop A", SA_UNSHARE}, {"b", "Laptop B", SA_DISCONNECT}});
    EXPECT_THROW(moderationServer().sourcesNotifications({}), ParameterNotConfiguredError);
    EXPECT_THROW(moderationServer().sourcesNotifications({{"c", "C", SA_SHARE}, {"d", "D", SA_INVALID}}),
                 ParameterNotConfiguredError);
    EXPECT_EQ(moderationServer().getSharedSources(), (std::set<std::string>{"b", "c"}));
    EXPECT_THROW(moderationServer().sendThumbnail(ModerationSendThumbnailParams{"a"}, image), InvalidParameterError);
    EXPECT_THROW(moderationServer().sendThumbnail(ModerationSendThumbnailParams{"b"}, std::vector<char>(5242881, 'x')),
                 InvalidParameterError);
    EXPECT_THROW(moderationServer().sendWallpaper(WallpaperNotificationParams{"d1"}, std::vector<char>(5242881, 'x')),
                 InvalidParameterError);
    EXPECT_THROW(moderationServer().sendWallpaper(WallpaperNotificationParams{"d1"}, {}), InvalidParameterError);
    moderationClientListener.answerThumbnails = true;
    moderationServer().sendThumbnail(ModerationSendThumbnailParams{"b"}, image, 31);
    pump();
    ASSERT_EQ(moderationClientListener.sources.size(), 2u);
    EXPECT_EQ(moderationClientListener.sources[1].at(1).action, SA_DISCONNECT);
    ASSERT_EQ(moderationClientListener.thumbnails.size(), 1u);
    EXPECT_EQ(moderationClientListener.thumbnails[0].second, image);
    EXPECT_EQ(moderationClientListener.thumbnails[0].first->getParams().moderationSourceID, "b");
    EXPECT_THROW(moderationClientListener.thumbnails[0].first->sendReply(), InvalidOperationError);
    pump();
    EXPECT_EQ(clientWrote("\"result\":\"OK\"").size(), 1u);
    ASSERT_EQ(moderationServerListener.thumbnailReplies.size(), 1u);
    EXPECT_FALSE(moderationServerListener.thumbnailReplies[0].first.isError);
    EXPECT_EQ(moderationServerListener.thumbnailReplies[0].second, 31);

    // Display, state and wallpaper notifications arrive as typed records.
    DisplayNotificationsParams displays;
    displays.displays.resize(1);
    displays.displays[0].displayID = "d1";
    displays.displays[0].width = 1920;
    displays.displays[0].sources.resize(1);
    displays.displays[0].sources[0].moderationSourceID = "b";
    displays.displays[0].sources[0].width = 0.5;
    moderationServer().displayNotifications(displays);
    moderationServer().moderationStateNotification(ES_ENABLED);
    moderationServer().sendWallpaper(WallpaperNotificationParams{"d1", 1920, 1080, MIME_PNG}, image);
    pump();
    ASSERT_EQ(moderationClientListener.displays.size(), 1u);
    EXPECT_EQ(moderationClientListener.displays[0].displays.at(0).width, 1920);
    EXPECT_DOUBLE_EQ(moderationClientListener.displays[0].displays.at(0).sources.at(0).width, 0.5);
    EXPECT_EQ(moderationClientListener.states, (std::vector<ModerationState>{ES_ENABLED}));
    ASSERT_EQ(moderationClientListener.wallpapers.size(), 1u);
    EXPECT_EQ(moderationClientListener.wallpapers[0].first.mimeType, MIME_PNG);
    EXPECT_EQ(moderationClientListener.wallpapers[0].second.size(), 1000u);
}

TEST_F(Moderation, SourcesParsingDropsOnlyTheBadElement)
{
    injectToClient(R"({"jsonrpc":"2.0","method":"moderation.sourcesNotification","params":{"sources":[)"
                   R"({"moderationSourceID":"a","name":"A","action":"SHARE"},)"
                   R"({"moderationSourceID":"b","name":"B"},)"
                   R"({"moderationSourceID":7,"action":"SHARE"},)"
                   R"({"moderationSourceID":"c","action":"INVALID"},)"
                   R"({"moderationSourceID":"d","name":"D","action":"UNSHARE"}]}})");
    ASSERT_EQ(moderationClientListener.sources.size(), 1u);
    std::vector<std::string> ids;
    for (const auto& source : moderationClientListener.sources[0])
        ids.push_back(source.moderationSourceID);
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "d"}));
    EXPECT_TRUE(clientPlatform.logContains("action required:"));

    injectToClient(R"({"jsonrpc":"2.0","method":"moderation.moderationStateNotification","params":{"moderationState":"enabled"}})");
    EXPECT_EQ(moderationClientListener.states, (std::vector<ModerationState>{ES_DISABLED}));

    // A thumbnail request without attachment is never answered; with one it is.
    injectToClient(R"({"jsonrpc":"2.0","id":501,"method":"moderation.sendThumbnail","params":{"moderationSourceID":"a"}})");
    injectToClient(R"({"jsonrpc":"2.0","id":502,"method":"moderation.sendThumbnail","params":{"moderationSourceID":"a"}})",
                   "PNGDATA");
    ASSERT_EQ(moderationClientListener.thumbnails.size(), 1u);
    EXPECT_EQ(moderationClientListener.thumbnails[0].first->getParams().mimeType, MIME_ANY);
    moderationClientListener.thumbnails[0].first->sendReply();
    pump();
    EXPECT_TRUE(clientWrote("\"id\":501").empty());
    EXPECT_EQ(clientWrote("\"id\":502").size(), 1u);
}

// A hostile Base Unit's lists and names: cut to ModerationLimits.h, each limit warned of once.
TEST_F(Moderation, SourcesAndDisplaysAreCutToTheirLimits)
{
    std::string sources;
    for (int i = 0; i < 2000; ++i)
        sources += std::string(i ? "," : "") + R"({"moderationSourceID":"s)" + std::to_string(i) + R"(","name":")" +
                   (i == 0 ? std::string(3000, 'N') + "\u202e" : "Laptop") + R"(","action":"SHARE"})";
    const std::string notification =
        R"({"jsonrpc":"2.0","method":"moderation.sourcesNotification","params":{"sources":[)" + sources + "]}}";
    injectToClient(notification);
    injectToClient(notification);
    ASSERT_EQ(moderationClientListener.sources.size(), 2u);
    const auto& taken = moderationClientListener.sources[1];
    ASSERT_EQ(taken.size(), moderationlimits::kSources);
    EXPECT_EQ(taken[0].name, std::string(moderationlimits::kNameCharacters, 'N'));
    EXPECT_EQ(taken.back().moderationSourceID, "s511");
    EXPECT_EQ(clientPlatform.countLog("sources: 2000 entries; the first 512 taken"), 1u);
    EXPECT_EQ(clientPlatform.countLog("sourceName: a text of"), 1u);

    std::string displays;
    for (int i = 0; i < 100; ++i)
        displays += std::string(i ? "," : "") + R"({"displayID":"d)" + std::to_string(i) + R"(","name":"Wall\u0007 )" +
                    std::to_string(i) + R"("})";
    injectToClient(R"({"jsonrpc":"2.0","method":"moderation.displayNotification","params":{"displays":[)" + displays +
                   "]}}");
    ASSERT_EQ(moderationClientListener.displays.size(), 1u);
    ASSERT_EQ(moderationClientListener.displays[0].displays.size(), moderationlimits::kDisplays);
    EXPECT_EQ(moderationClientListener.displays[0].displays.front().name, "Wall 0");
    EXPECT_EQ(clientPlatform.countLog("displays: 100 entries; the first 32 taken"), 1u);
}

TEST_F(Moderation, ReceiverAnswersEachRequestOnce)
{
    moderationServer().setEventListener(nullptr);
    const std::vector<std::string> requests = {
        R"({"jsonrpc":"2.0","id":601,"method":"moderation.startModeration"})",
        R"({"jsonrpc":"2.0","id":602,"method":"moderation.stopModeration","params":{"moderationID":"M"}})",
        R"({"jsonrpc":"2.0","id":603,"method":"moderation.addSourceToDisplay","params":{"moderationSourceID":"a","displayID":"d"}})",
        R"({"jsonrpc":"2.0","id":604,"method":"moderation.removeSourceFromDisplay","params":{"moderationSourceID":"a","displayID":"d"}})",
        R"({"jsonrpc":"2.0","id":605,"method":"moderation.registerSourcesForThumbnails","params":{"sources":null}})",
        R"({"jsonrpc":"2.0","id":606,"method":"moderation.unregisterSourcesForThumbnails","params":{"sources":[]}})",
    };
    for (const auto& request : requests)
        injectToServer(request);
    for (int id = 601; id <= 606; ++id) {
        const auto answers = serverWrote("\"id\":" + std::to_string(id));
        ASSERT_EQ(answers.size(), 1u) << id;
        EXPECT_EQ(parseJson(answers[0])["error"]["code"].asInt(), 1001) << id;
    }
    moderationServer().setEventListener(&moderationServerListener);

    // Malformed: 1004 with the plain text; a string position reads as 0; a string fullscreen is refused.
    injectToServer(R"({"jsonrpc":"2.0","id":611,"method":"moderation.stopModeration","params":{"moderationID":5}})");
    injectToServer(R"({"jsonrpc":"2.0","id":612,"method":"moderation.addSourceToDisplay","params":{"moderationSourceID":"a","displayID":"d","positionX":"10"}})");
    injectToServer(R"({"jsonrpc":"2.0","id":613,"method":"moderation.addSourceToDisplay","params":{"moderationSourceID":"a","displayID":"d","fullscreen":"yes"}})");
    EXPECT_EQ(parseJson(serverWrote("\"id\":611").at(0))["error"]["message"].asString(), "Invalid parameter received");
    EXPECT_EQ(parseJson(serverWrote("\"id\":613").at(0))["error"]["code"].asInt(), 1004);
    ASSERT_EQ(moderationServerListener.adds.size(), 1u);
    EXPECT_EQ(moderationServerListener.adds[0]->getParams().positionX, 0);
    EXPECT_TRUE(moderationServerListener.stops.empty());
}

// Towards a peer below 1.10, 3006 goes out as 3002 with 3002's own text, on every handle.
struct ModerationAt19 : PairedFeatures2 {
    void SetUp() override
    {
        maxMinor = 9;
        PairedFeatures2::SetUp();
    }
};

TEST_F(ModerationAt19, WiredFallbackIsSentAsScreenIsFullWithItsText)
{
    moderationClient().startModeration();
    AddSourceToDisplayParams add;
    add.moderationSourceID = "a";
    add.displayID = "d";
    moderationClient().addSourceToDisplay(add);
    pump();
    moderationServerListener.starts.at(0)->sendError(EC_WIRED_FALLBACK_IN_USE);
    moderationServerListener.adds.at(0)->sendError(EC_WIRED_FALLBACK_IN_USE);
    pump();
    const auto errors = serverWrote("\"error\"");
    ASSERT_EQ(errors.size(), 2u);
    for (const auto& text : errors) {
        EXPECT_EQ(parseJson(text)["error"]["code"].asInt(), 3002) << text;
        EXPECT_EQ(parseJson(text)["error"]["message"].asString(), "Screen is full") << text;
    }
}
