// The module handlers of the session against recording stand-ins of their modules: whiteboard files
// and their record, resource handlers of both roles, moderation, the content-view control and the
// state-monitor defaults.
#include "upserver/ContentViewControlImpl.h"
#include "upserver/UPModerationProtocolHandler.h"
#include "upserver/UPPlatform.h"
#include "upserver/UPResourceProtocolHandler.h"
#include "upserver/UPResourceServerProtocolHandler.h"
#include "upserver/UPStateMonitor.h"
#include "upserver/UPWhiteBoardProtocolHandler.h"
#include "upserver/WhiteBoardFileInfo.h"

#include "clock/tests/ManualTimerSource.h"
#include "connection/tests/LogLines.h"

#include <unifiedprotocol/WhiteBoardLimits.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

using namespace unifiedprotocol;

namespace {

// Runs the pending events of the calling thread, so that queued calls and signals have landed
// before a test looks at the results. Several passes leave room for a handler that posts a further
// event while it runs.
void drainEvents()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// ---- whiteboard

struct FakeWhiteBoard : WhiteBoardModuleClient {
    explicit FakeWhiteBoard(Platform* platform) : WhiteBoardModuleClient(platform, nullptr) {}
    // Sends nothing; it only notes the request. The user data must be kept because a test hands it
    // back with the reply, and that is how the handler learns which file a reply belongs to.
    void startSendingFile(const std::string& fileID, UserData userData) override { requests.push_back({fileID, userData}); }
    std::vector<std::pair<std::string, UserData>> requests;
};

// Collects what one file record signals. The lambdas capture this and have no context object, so a
// watch must stay at its address for as long as the file can still emit.
struct FileWatch {
    QList<int> progress;
    int completions = 0;
    void attach(BaseUnitFileInfo* file)
    {
        QObject::connect(file, &BaseUnitFileInfo::sgProgress, [this](int v) { progress << v; });
        QObject::connect(file, &BaseUnitFileInfo::sgCompleted, [this] { ++completions; });
    }
};

TEST(WhiteBoardFileRecord, ProgressCompletionAndBounds)
{
    // total is the size announced with the first segment, segments are the byte counts fed in
    // order, and kept is the number of bytes the record must hold at the end.
    struct Case {
        const char* name;
        uint total;
        std::vector<int> segments;
        QList<int> progress;
        int completions;
        int kept;
    };
    // Progress is the whole percentage of the first total, rounded down: 20,000,000 of 60,000,000
    // bytes gives 33, then 66, then 100. In the excess case 3 of 4 bytes give 75, just one byte of
    // the second segment is kept, and the third segment changes nothing. 100,000,000 lies one
    // above the largest total that is taken, so that file stays empty and silent.
    const std::vector<Case> cases{
        {"thirds", 1000, {300, 300, 400}, {30, 60, 100}, 1, 1000},
        {"later totals ignored", 4, {2, 2}, {50, 100}, 1, 4},
        {"total of zero", 0, {3, 3}, {}, 0, 0},
        {"excess after completion dropped", 4, {3, 3, 5}, {75, 100}, 1, 4},
        {"above the accepted maximum", 100000000, {10}, {}, 0, 0},
        // 32-bit size * 100 would wrap from about 43 MB on.
        {"60 MB without overflow", 60000000, {20000000, 20000000, 20000000}, {33, 66, 100}, 1, 60000000},
    };
    for (const Case& c : cases) {
        WhiteBoardFileInfo file("f", "t", "d");
        FileWatch watch;
        watch.attach(&file);
        // A copy that drifts with each segment. In the case of 4 bytes the second segment
        // announces 11; if that counted, 4 of 11 bytes would report 36 instead of 100 and the
        // completion would not come.
        uint total = c.total;
        for (int size : c.segments) {
            file.appendSegment("f", QByteArray(size, 'x'), total);
            total += 7; // later announcements must not count
        }
        EXPECT_EQ(watch.progress, c.progress) << c.name;
        EXPECT_EQ(watch.completions, c.completions) << c.name;
        EXPECT_EQ(file.data().size(), c.kept) << c.name;
    }
}

// The order of the members matters: the handler is built on the module and the module on the
// platform, and destruction runs the other way. offers comes last, so the test's references to the
// files are gone before the handler is.
class WhiteBoard : public ::testing::Test {
protected:
    UPPlatform platform;
    FakeWhiteBoard module{&platform};
    UPWhiteBoardProtocolHandler handler{nullptr, &module};
    QList<QSharedPointer<BaseUnitFileInfo>> offers;

    // offers copies the shared pointer from the signal and so plays the user interface: a second
    // holder beside the handler. A file lives until both have let go, which the lifetime tests
    // below rely on.
    void SetUp() override
    {
        QObject::connect(&handler, &UPWhiteBoardProtocolHandler::sgFileAvailable,
                         [this](QSharedPointer<BaseUnitFileInfo> f) { offers << f; });
    }
    // Feeds an offer in as the Base Unit's notification would. The signal arrives directly on the
    // same thread, so offers has grown by the time this returns, if the handler took the file.
    void offer(const std::string& id) { handler.fileAvailableNotificationEvent({id, "Whiteboard " + id, "notes"}); }
};

TEST_F(WhiteBoard, AcceptAsksForTheFileAndTheReplysResourceIdFillsIt)
{
    offer("file-1");
    ASSERT_EQ(offers.size(), 1);
    QString id, title, description;
    offers[0]->getInfo(id, title, description);
    EXPECT_EQ(QStringList({id, title, description}), QStringList({"file-1", "Whiteboard file-1", "notes"}));
    FileWatch watch;
    watch.attach(offers[0].data());

    offers[0]->accept();
    EXPECT_TRUE(module.requests.empty()); // queued to the record's thread
    drainEvents();
    ASSERT_EQ(module.requests.size(), 1u);
    EXPECT_EQ(module.requests[0].first, "file-1");

    // The Base Unit names another id for the transfer.
    StartSendingFileReply reply;
    reply.resourceID = "res-77";
    // The reply is tied to file-1 by the user data of the request, not by its resource id. From
    // here on the handler finds the record under res-77, the name that the segments carry.
    handler.startSendingFileReplyEvent(reply, module.requests[0].second);
    handler.onDataReceived("res-77", QByteArray(6, 'a'), 10);
    handler.onDataReceived("res-77", QByteArray(4, 'b'), 10);
    // The announced total is 10: the first 6 bytes give 60 and the next 4 give 100, which also
    // raises the single completion.
    EXPECT_EQ(watch.progress, QList<int>({60, 100}));
    EXPECT_EQ(watch.completions, 1);
    EXPECT_EQ(offers[0]->data(), QByteArray(6, 'a') + QByteArray(4, 'b'));
}

TEST_F(WhiteBoard, SegmentsByFileIdWhenTheBaseUnitUsesOneIdAndUnknownIdsAreDropped)
{
    offer("same");
    FileWatch watch;
    watch.attach(offers[0].data());
    // There was no accept and no reply, so no transfer id has been mapped. The segment still finds
    // the record because the id of the offer itself is a valid key.
    handler.onDataReceived("same", QByteArray(5, 'z'), 5);
    handler.onDataReceived("other", QByteArray(5, 'z'), 5);
    EXPECT_EQ(watch.progress, QList<int>({100}));
    EXPECT_EQ(offers[0]->data().size(), 5);
}

TEST_F(WhiteBoard, FailedReplyMapsNothing)
{
    offer("f");
    offers[0]->accept();
    drainEvents();
    ASSERT_EQ(module.requests.size(), 1u);
    StartSendingFileReply reply;
    // The reply carries a resource id although it is an error. The handler must look at the error
    // flag first, or the segment sent under r below would fill the file.
    reply.isError = true;
    reply.code = 1005;
    reply.resourceID = "r";
    handler.startSendingFileReplyEvent(reply, module.requests[0].second);
    handler.onDataReceived("r", QByteArray(3, 'x'), 3);
    EXPECT_TRUE(offers[0]->data().isEmpty());
}

TEST_F(WhiteBoard, SameIdOfferedTwiceKeepsTheSecondRecord)
{
    offer("dup");
    // A QPointer watches the object without holding it and turns null when the object is
    // destroyed, so it shows the moment of deletion without delaying it.
    QPointer<QObject> first = offers[0].data();
    offer("dup");
    ASSERT_EQ(offers.size(), 2);
    // Records are keyed by id, so the second offer replaces the first in the handler. The list of
    // the test is then the last holder of the first record, and removing it there deletes the
    // record at once, with no event loop run in between.
    EXPECT_EQ(handler.fileCount(), 1);
    offers.removeFirst(); // the user interface lets the first go
    EXPECT_TRUE(first.isNull());
    handler.onDataReceived("dup", QByteArray(2, 'q'), 2);
    EXPECT_EQ(offers[0]->data().size(), 2);
}

TEST_F(WhiteBoard, RejectSendsNothingAndRemovedFiresWhenTheLastHolderLetsGo)
{
    offer("r1");
    int removed = 0;
    // The counter tells a rejection from a removal: rejecting takes the file out of the handler
    // but leaves removed at 0, and it becomes 1 when offers, the last holder, is cleared.
    QObject::connect(offers[0].data(), &BaseUnitFileInfo::sgRemoved, [&] { ++removed; });
    offers[0]->reject();
    drainEvents();
    EXPECT_TRUE(module.requests.empty());
    EXPECT_EQ(handler.fileCount(), 0);
    EXPECT_EQ(removed, 0); // the user interface still holds it
    handler.onDataReceived("r1", QByteArray(1, 'x'), 1);
    EXPECT_TRUE(offers[0]->data().isEmpty()); // a rejected id is unknown
    offers.clear();
    EXPECT_EQ(removed, 1);
}

TEST_F(WhiteBoard, WithoutModuleAnAcceptSendsNothing)
{
    offer("m");
    // Tells the handler that its module is gone. The file stays on offer and can still be
    // accepted, but the accept finds no module to ask, so the request list stays empty.
    handler.moduleDeletedEvent();
    offers[0]->accept();
    drainEvents();
    EXPECT_TRUE(module.requests.empty());
    handler.fileRemovedNotificationEvent({"m", "gone"});
    EXPECT_EQ(handler.fileCount(), 1); // a removal notification leaves the entry
}

// A Base Unit that keeps offering: at most kFilesInTransfer incomplete files are held (each may
// grow to 99,999,999 bytes), one warning for the session; a complete file is let go at the next
// offer, so offers go on being taken as files complete.
TEST_F(WhiteBoard, FilesInTransferAreBoundedAndCompleteOnesLetGo)
{
    const int bound = int(whiteboardlimits::kFilesInTransfer);
    for (int i = 0; i < bound + 50; ++i)
        offer("f" + std::to_string(i));
    // An offer above the bound raises no signal at all, so the 50 surplus files reach neither the
    // user interface nor the handler's table.
    EXPECT_EQ(offers.size(), bound);
    EXPECT_EQ(handler.fileCount(), bound);
    offer("f0"); // a newer offer of a held file still replaces it
    // The replacement of f0 is announced like any new offer, so the list grows by one while the
    // handler's count stays at the bound. The list still holds the old f0 at index 0, which keeps
    // f1 at index 1.
    EXPECT_EQ(offers.size(), bound + 1);

    QPointer<QObject> done = offers[1].data();
    // One segment of 3 bytes with a total of 3 completes the file. Completion alone does not free
    // the slot; the handler lets the file go when the next offer comes in.
    handler.onDataReceived("f1", QByteArray(3, 'x'), 3);
    ASSERT_TRUE(offers[1]->complete());
    offer("next");
    EXPECT_EQ(offers.size(), bound + 2);
    EXPECT_EQ(handler.fileCount(), bound); // f1 let go, "next" taken
    EXPECT_FALSE(done.isNull());           // the user interface still holds it until written
    offers.removeAt(1);
    EXPECT_TRUE(done.isNull());
}

// A file offered and never sent, or whose bytes stop, frees its slot kStalledFileMs after its offer
// or its last segment, with one log line each; a file whose bytes keep coming and a complete one
// stay, and the freed slots take new offers.
TEST(WhiteBoardStall, StalledFilesFreeTheirSlotsWithOneLineEach)
{
    UPPlatform platform;
    FakeWhiteBoard module{&platform};
    // Time moves only when the test calls advance, so the stall limit is reached to the exact
    // millisecond and without waiting.
    auto clock = std::make_shared<managertest::ManualTimerSource>();
    UPWhiteBoardProtocolHandler handler(nullptr, &module, clock);
    QList<QSharedPointer<BaseUnitFileInfo>> offers;
    QObject::connect(&handler, &UPWhiteBoardProtocolHandler::sgFileAvailable,
                     [&offers](QSharedPointer<BaseUnitFileInfo> f) { offers << f; });
    const auto offer = [&handler](const std::string& id) { handler.fileAvailableNotificationEvent({id, "t", "d"}); };
    // Counts the drop lines logged since the lines were last taken, because takeLines also empties
    // the store. Each check below therefore sees only the drops of its own step.
    const auto dropLines = [] {
        int n = 0;
        for (const std::string& line : connectiontest::takeLines())
            n += line.find("is dropped: no byte of it arrived for 30 s") != std::string::npos;
        return n;
    };
    const int bound = int(whiteboardlimits::kFilesInTransfer);
    const int limit = UPWhiteBoardProtocolHandler::kStalledFileMs;
    for (int i = 0; i < bound; ++i)
        offer("f" + std::to_string(i)); // f0 and f3..f7 never send a byte
    offer("refused");
    EXPECT_EQ(offers.size(), bound); // all slots held
    handler.onDataReceived("f1", QByteArray(1, 'x'), 100); // keeps going
    handler.onDataReceived("f2", QByteArray(3, 'x'), 3);   // complete
    // Throws away what was logged while the slots were filled, so the counts start from here.
    connectiontest::takeLines();

    // With the offers at time 0, f1 gets its next byte at half the limit. One millisecond before
    // the limit nothing has been dropped.
    clock->advance(limit / 2);
    handler.onDataReceived("f1", QByteArray(1, 'x'), 100);
    clock->advance(limit / 2 - 1);
    EXPECT_EQ(handler.fileCount(), bound);
    EXPECT_EQ(dropLines(), 0);
    // The limit itself already counts as stalled. The silent files go now, while f1 is only half a
    // limit old and f2 is complete, so the drops are all slots but two.
    clock->advance(1);
    EXPECT_EQ(handler.fileCount(), 2); // f1 and the complete f2
    EXPECT_EQ(dropLines(), bound - 2);
    handler.onDataReceived("f0", QByteArray(1, 'x'), 1); // a dropped file's bytes fill nothing
    EXPECT_TRUE(offers[0]->data().isEmpty());

    // Offered at exactly one limit, so at the next step, half a limit later, this file is still
    // young enough to stay while f1 is dropped.
    offer("later");
    ASSERT_EQ(offers.size(), bound + 1);
    EXPECT_EQ(handler.fileCount(), 2); // f1 and "later" (the complete f2 let go at the offer)
    clock->advance(limit / 2);         // f1's last byte is now kStalledFileMs old
    EXPECT_EQ(handler.fileCount(), 1);
    EXPECT_EQ(dropLines(), 1);
    handler.onDataReceived("later", QByteArray(5, 'y'), 5);
    clock->advance(10 * limit); // complete files are never dropped, and nothing is left to check
    EXPECT_EQ(handler.fileCount(), 1);
    EXPECT_EQ(dropLines(), 0);
    EXPECT_TRUE(offers.back()->complete());
}

// ---- resources

struct FakeResourceSender : ResourceModuleClient {
    explicit FakeResourceSender(Platform* platform) : ResourceModuleClient(platform, nullptr) {}
    void setSenderMaxSegmentSize(uint32_t size) override { segmentSize = size; }
    void addResource(const ResourceDescription& d, const std::vector<char>& data, UserData) override
    {
        added.push_back({d.resourceID, d.mimeType, data.size()});
    }
    uint32_t segmentSize = 0;
    struct Added {
        std::string id, mime;
        size_t size;
    };
    std::vector<Added> added;
};

// Keeps the buffering capability it is given. The test reads it straight after building the
// handler, so the handler has to announce it in its constructor.
struct FakeResourceReceiver : ResourceModuleServer {
    explicit FakeResourceReceiver(Platform* platform) : ResourceModuleServer(platform, nullptr) {}
    void setBufferingCapability(const BufferingCapability& c) override { capability = c; }
    BufferingCapability capability;
};

TEST(ResourceHandlers, SenderNumbersUploadsAndReceiverAcceptsAndRelaysSegments)
{
    UPPlatform platform;
    {
        FakeResourceSender sender(&platform);
        UPResourceProtocolHandler handler(nullptr, &sender);
        // The sender handler also sets its segment size on construction: 1,048,576 bytes, which is
        // 1024 times 1024.
        EXPECT_EQ(sender.segmentSize, 1048576u);
        // The number returned is also the resource id on the wire, written in decimal: upload 1
        // goes out as "1" and upload 2 as "2". That leaves 0 free to mean that nothing was sent,
        // as happens below once the module is gone.
        EXPECT_EQ(handler.sendResource("abc", "image/png"), 1u);
        EXPECT_EQ(handler.sendResource("de", "image/png"), 2u);
        ASSERT_EQ(sender.added.size(), 2u);
        EXPECT_EQ(sender.added[0].id, "1");
        EXPECT_EQ(sender.added[1].id, "2");
        EXPECT_EQ(sender.added[1].size, 2u);
        handler.moduleDeletedEvent();
        EXPECT_EQ(handler.sendResource("x", "image/png"), 0u);
    }
    FakeResourceReceiver receiver(&platform);
    UPResourceServerProtocolHandler handler(nullptr, &receiver);
    EXPECT_EQ(receiver.capability.maxSizeTotal, 99999999u);
    EXPECT_EQ(receiver.capability.maxSizeSegment, 10000u);
    EXPECT_EQ(receiver.capability.supportedMimeTypes, std::set<int>({0}));
    // Both flags start false, so the handler has to set them itself to accept the transfer. The
    // code starts at 17 as a marker: it must still be 17 afterwards, because accepting leaves the
    // error code alone.
    bool accept = false, deliver = false;
    uint32_t code = 17;
    std::string text = "kept";
    ResourceTransfer transfer;
    transfer.resourceID = "r9";
    handler.addResourceEvent(transfer, 25, accept, deliver, code, text);
    EXPECT_TRUE(accept && deliver);
    EXPECT_EQ(code, 17u);
    QStringList seen;
    QObject::connect(&handler, &UPResourceServerProtocolHandler::sgDataReceived,
                     [&](QString id, QByteArray bytes, uint total) {
                         seen << QStringLiteral("%1 %2 %3").arg(id, QString::fromLatin1(bytes)).arg(total);
                     });
    // 25 bytes arrive as 10, 10 and 5. Each segment is passed on by itself and in order, along
    // with the total of the whole transfer and not its own length; nothing is collected here.
    for (const char* part : {"aaaaaaaaaa", "bbbbbbbbbb", "ccccc"})
        handler.resourceSegmentEvent(transfer, 25, 3, 0, std::vector<char>(part, part + strlen(part)), 0);
    EXPECT_EQ(seen, QStringList({"r9 aaaaaaaaaa 25", "r9 bbbbbbbbbb 25", "r9 ccccc 25"}));
}

// ---- moderation

struct FakeModeration : ModerationModuleClient {
    explicit FakeModeration(Platform* platform) : ModerationModuleClient(platform, nullptr) {}
    void startModeration(UserData) override { sent.push_back("start"); }
    void stopModeration(const std::string& id, UserData) override { sent.push_back("stop " + id); }
    void addSourceToDisplay(const AddSourceToDisplayParams& p, UserData) override
    {
        sent.push_back("add " + p.moderationSourceID + " " + p.displayID);
    }
    void removeSourceFromDisplay(const RemoveSourceFromDisplayParams& p, UserData) override
    {
        sent.push_back("remove " + p.moderationSourceID + " " + p.displayID);
    }
    void registerSourcesForThumbnails(const RegisterSourcesForThumbnailsParams& p, UserData) override
    {
        // Only the number of sources is recorded, which is enough to tell a forwarded request from
        // a dropped empty one.
        sent.push_back("register " + std::to_string(p.sources.size()));
    }
    void unregisterSourcesForThumbnails(const UnregisterSourcesForThumbnailsParams& p, UserData) override
    {
        sent.push_back("unregister " + std::to_string(p.sources.size()));
    }
    void sendThumbnailReply(IncomingSendThumbnail*) override { sent.push_back("thumbnail OK"); }
    std::vector<std::string> sent;
};

// Two logs are kept apart: module.sent holds what goes out to the Base Unit, events what the
// handler signals to the application. Comparing a whole log also proves that nothing extra was
// sent or raised, and in which order things came.
class Moderation : public ::testing::Test {
protected:
    UPPlatform platform;
    FakeModeration module{&platform};
    UPModerationProtocolHandler handler{nullptr, &module};
    std::vector<std::string> events;

    void SetUp() override
    {
        auto* h = &handler;
        QObject::connect(h, &UPModerationProtocolHandler::sgStartModerationAccepted, [this] { events.push_back("accepted"); });
        QObject::connect(h, &UPModerationProtocolHandler::sgStartModerationDeclined,
                         [this](int code) { events.push_back("declined " + std::to_string(code)); });
        QObject::connect(h, &UPModerationProtocolHandler::sgStopModerationReply, [this] { events.push_back("stopped"); });
        QObject::connect(h, &UPModerationProtocolHandler::sgDisplayNotificationEvent,
                         [this](DisplayNotificationsParams p) { events.push_back("displays " + std::to_string(p.displays.size())); });
        QObject::connect(h, &UPModerationProtocolHandler::sgSourceNotificationsEvent,
                         [this](std::vector<SourcesNotificationParams> s) {
                             // front() on an empty vector is undefined, so an empty list is
                             // written as a bare "sources ". If the handler ever passed one on, it
                             // would show up in the log instead of crashing the test.
                             events.push_back("sources " + (s.empty() ? std::string() : s.front().moderationSourceID));
                         });
        QObject::connect(h, &UPModerationProtocolHandler::sgIsModeratorExist,
                         [this](bool exists) { events.push_back(exists ? "moderator" : "no moderator"); });
        QObject::connect(h, &UPModerationProtocolHandler::sgModerationSourceThumbnail,
                         [this](ModerationSendThumbnailParams p, QByteArray b) {
                             events.push_back("thumbnail " + p.moderationSourceID + " " + std::to_string(b.size()));
                         });
        QObject::connect(h, &UPModerationProtocolHandler::sgModerationWallpaperNotification,
                         [this](WallpaperNotificationParams p, QByteArray b) {
                             events.push_back("wallpaper " + p.displayID + " " + std::to_string(b.size()));
                         });
    }
};

TEST_F(Moderation, StartStopAndTheModerationId)
{
    handler.startModeration();
    StartModerationReplyParams accepted;
    accepted.moderationID = "m-42";
    handler.startModerationReplyEvent(accepted, 0);
    // The caller gives no id. The handler has kept m-42 from the accepted reply and puts it into
    // the stop request, so a stop makes sense only between an accepted start and the reply to the
    // stop.
    handler.stopModeration();
    handler.stopModerationReplyEvent(ReplyError{}, 0);
    handler.stopModeration(); // the stop reply emptied the id: nothing goes out
    StartModerationReplyParams declined;
    declined.isError = true;
    declined.code = 6003;
    handler.startModerationReplyEvent(declined, 0);
    EXPECT_EQ(module.sent, std::vector<std::string>({"start", "stop m-42"}));
    EXPECT_EQ(events, std::vector<std::string>({"accepted", "stopped", "declined 6003"}));
}

// Each kind of request is tried first with something missing and then complete. Just the complete
// ones may reach the module, so the log has one entry per kind, and the start after the module's
// deletion adds none.
TEST_F(Moderation, RequestsWithMissingFieldsAreDropped)
{
    AddSourceToDisplayParams add;
    add.moderationSourceID = "s1";
    handler.addSourceToDisplay(add); // no display id
    add.displayID = "d1";
    handler.addSourceToDisplay(add);
    RemoveSourceFromDisplayParams remove;
    remove.displayID = "d1";
    handler.removeSourceFromDisplay(remove);
    remove.moderationSourceID = "s1";
    handler.removeSourceFromDisplay(remove);
    handler.registerSourcesForThumbnails({});
    RegisterSourcesForThumbnailsParams reg;
    reg.sources.resize(2);
    handler.registerSourcesForThumbnails(reg);
    handler.unRegisterSourcesForThumbnails({});
    UnregisterSourcesForThumbnailsParams unreg;
    unreg.sources.resize(1);
    handler.unRegisterSourcesForThumbnails(unreg);
    handler.moduleDeletedEvent();
    handler.startModeration();
    EXPECT_EQ(module.sent, std::vector<std::string>({"add s1 d1", "remove s1 d1", "register 2", "unregister 1"}));
}

TEST_F(Moderation, NotificationsBecomeSignals)
{
    DisplayNotificationsParams displays;
    displays.displays.resize(3);
    handler.displayNotificationsEvent(displays, 0); // more than 2: dropped
    displays.displays.resize(2);
    handler.displayNotificationsEvent(displays, 0);
    // The same two displays that passed a moment ago are now marked as an error, so it is the flag
    // alone that stops them.
    displays.isError = true;
    handler.displayNotificationsEvent(displays, 0);
    handler.sourcesNotificationEvent({});
    handler.sourcesNotificationEvent({SourcesNotificationParams{"src-1", "Laptop", SA_SHARE}});
    handler.moderationStateNotificationEvent(ES_ENABLED);
    handler.moderationStateNotificationEvent(ES_DISABLED);
    // A wallpaper without a display id raises no signal. The one below names d2 and carries 9
    // bytes, and both appear in the log.
    handler.wallpaperNotificationEvent({}, {});
    WallpaperNotificationParams wallpaper;
    wallpaper.displayID = "d2";
    handler.wallpaperNotificationEvent(wallpaper, std::vector<char>(9, 'w'));
    EXPECT_EQ(events, std::vector<std::string>({"displays 2", "sources src-1", "moderator", "no moderator",
                                                 "wallpaper d2 9"}));
}

// The answer and the signal are separate: a request with an image is answered and signalled, one
// without an image is answered but not signalled. Three calls on two requests thus give two
// answers and one event.
TEST_F(Moderation, EveryThumbnailRequestIsAnsweredOnce)
{
    ModerationSendThumbnailParams params;
    params.moderationSourceID = "src-1";
    auto withImage = std::make_shared<ModerationModuleClient::IncomingSendThumbnail>(params, &module, JsonRpcID(7));
    handler.sendThumbnailRequestEvent(withImage, std::vector<char>(12, 'j'));
    auto empty = std::make_shared<ModerationModuleClient::IncomingSendThumbnail>(params, &module, JsonRpcID(8));
    handler.sendThumbnailRequestEvent(empty, {});
    // Answered already: the second answer is refused by the handle, caught and logged.
    handler.sendThumbnailRequestEvent(empty, {});
    EXPECT_EQ(module.sent, std::vector<std::string>({"thumbnail OK", "thumbnail OK"}));
    EXPECT_EQ(events, std::vector<std::string>({"thumbnail src-1 12"}));
}

// ---- content view

class FakeCompositor : public QObject {
    Q_OBJECT
public:
    // Notes the call and the thread it ran on. Both lists grow together, so entry n of threads
    // belongs to entry n of calls.
    void startContentView(uint h, uint v, uint f)
    {
        calls << QStringLiteral("start %1 %2 %3").arg(h).arg(v).arg(f);
        threads << QThread::currentThread();
    }
    void stopContentView()
    {
        calls << QStringLiteral("stop");
        threads << QThread::currentThread();
    }
    QStringList calls;
    QList<QThread*> threads;

signals:
    void contentViewAvailable(bool available);
    void actualContentViewDescriptionChanged(uint horResolution, uint verResolution, uint frameRate);
    void contentViewStopped(QString reason);
    void contentViewMaximumAmountReached(QString reason);
};

TEST(ContentView, StartAndStopActOnlyWhenConnected)
{
    struct Case {
        int state;
        QStringList calls;
    };
    // Of the states tried, only 2 lets requests through. The size and rate in the expected start
    // come from the control itself, since startContentView takes no arguments.
    const std::vector<Case> cases{{0, {}}, {1, {}}, {2, {"start 1920 1080 30", "stop"}}, {4, {}}};
    for (const Case& c : cases) {
        auto compositor = std::make_shared<FakeCompositor>();
        // The state comes through a callback and not as a value, so the control can ask for the
        // current one. The lambda refers to c, which outlives the control within this loop pass.
        UPServer::ContentViewControlImpl control(nullptr, [&c] { return c.state; });
        control.setCompositorHandler(compositor);
        control.startContentView();
        control.stopContentView();
        // The requests are queued even on the same thread; without this the list of calls would
        // still be empty.
        drainEvents();
        EXPECT_EQ(compositor->calls, c.calls) << "state " << c.state;
    }
}

TEST(ContentView, WithoutCompositorNothingIsAskedAndQueriesAreFalse)
{
    // The state is 2, which would let a request through, so it is the missing compositor alone
    // that stops it.
    UPServer::ContentViewControlImpl control(nullptr, [] { return 2; });
    control.startContentView();
    drainEvents();
    EXPECT_FALSE(control.isContentViewAvailable());
    EXPECT_FALSE(control.isContentViewStarted());
    auto compositor = std::make_shared<FakeCompositor>();
    control.setCompositorHandler(compositor);
    compositor.reset(); // the session let it go
    control.startContentView();
    drainEvents(); // nothing to call, nothing crashes
}

TEST(ContentView, FlagsAndSignalsFollowTheCompositor)
{
    auto compositor = std::make_shared<FakeCompositor>();
    UPServer::ContentViewControlImpl control(nullptr, [] { return 2; });
    control.setCompositorHandler(compositor);
    QStringList seen;
    QObject::connect(&control, &upserver::ContentViewControl::actualContentViewDescriptionChanged,
                     [&](uint h, uint v, uint f) { seen << QStringLiteral("actual %1x%2@%3").arg(h).arg(v).arg(f); });
    QObject::connect(&control, &upserver::ContentViewControl::maximumAmountReached,
                     [&](QString r) { seen << "maximum " + r; });
    QObject::connect(&control, &upserver::ContentViewControl::contentViewStopped,
                     [&](QString r) { seen << "stopped " + r; });
    // Signals from the compositor take effect during the emit, on the same thread, so the flags
    // can be read without draining events.
    emit compositor->contentViewAvailable(true);
    EXPECT_TRUE(control.isContentViewAvailable());
    emit compositor->actualContentViewDescriptionChanged(1280, 720, 25);
    // The started flag follows the compositor's report of the actual view and not the request:
    // this test never calls startContentView.
    EXPECT_TRUE(control.isContentViewStarted());
    // A refusal for too many views (3200) clears the started flag.
    emit compositor->contentViewMaximumAmountReached("Maximum amount of localview subscribers reached");
    EXPECT_FALSE(control.isContentViewStarted());
    // Sets the started flag again, so that the stop that follows has something to clear.
    emit compositor->actualContentViewDescriptionChanged(1920, 1080, 30);
    emit compositor->contentViewStopped("bye");
    EXPECT_FALSE(control.isContentViewStarted());
    EXPECT_EQ(seen, QStringList({"actual 1280x720@25", "maximum Maximum amount of localview subscribers reached",
                                 "actual 1920x1080@30", "stopped bye"}));
    // A new compositor handler starts from nothing.
    control.setCompositorHandler(std::make_shared<FakeCompositor>());
    // The earlier handler had reported true. Setting a new one resets the flag until the new
    // compositor reports for itself.
    EXPECT_FALSE(control.isContentViewAvailable());
}

// A query is answered at once on the calling thread, while start and stop are queued to the thread
// of the session, here the test's own thread.
TEST(ContentView, RequestsFromAnotherThreadRunOnTheSessionThread)
{
    auto compositor = std::make_shared<FakeCompositor>();
    UPServer::ContentViewControlImpl control(nullptr, [] { return 2; });
    control.setCompositorHandler(compositor);
    emit compositor->contentViewAvailable(true);
    bool available = false;
    std::thread gui([&] {
        available = control.isContentViewAvailable();
        control.startContentView();
        control.stopContentView();
    });
    // The test's thread runs no events while it waits here, so a request that waited for its
    // result would hang. After the join, available can be read and the two requests are still
    // pending.
    gui.join();
    EXPECT_TRUE(available);
    EXPECT_TRUE(compositor->calls.isEmpty());
    drainEvents();
    // One drain delivers both, in the order they were made. A stop that overtook its start would
    // leave the view running.
    EXPECT_EQ(compositor->calls, QStringList({"start 1920 1080 30", "stop"}));
    EXPECT_EQ(compositor->threads, QList<QThread*>({QThread::currentThread(), QThread::currentThread()}));
}

// ---- state monitor

struct PlainMonitor : UPStateMonitor {};

TEST(StateMonitor, DefaultsOnlyStoreTheListener)
{
    PlainMonitor monitor;
    // Neither starting nor ticking a monitor that overrides nothing may change its answers: it
    // needs no tick, is not active and reports no change.
    monitor.start();
    monitor.onTick();
    EXPECT_FALSE(monitor.needsTick());
    EXPECT_FALSE(monitor.isActive());
    EXPECT_FALSE(monitor.hasStateChanged());
    auto* listener = reinterpret_cast<UPStateAsyncListener*>(&monitor); // only stored, never used
    monitor.setAsyncListener(listener);
    EXPECT_EQ(monitor.asyncListener(), listener);
    monitor.clearAsyncListener();
    EXPECT_EQ(monitor.asyncListener(), nullptr);
}

} // namespace

#include "ModuleHandlersTest.moc"
