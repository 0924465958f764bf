// The connection thread against a scripted adapter: where calls run, where events arrive, how it
// ends; the bandwidth test against a python3 listener; the meta-type self-check.
#include "FakeProtocol.h"
#include "LogLines.h"
#include "PeerProcess.h"

#include "connection/BaseUnitConnectionThread.h"
#include "connection/ConnectionMetaTypes.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <QMetaMethod>
#include <QPointer>
#include <QVariant>

#include <atomic>

using namespace connectiontest;

namespace {

// Makes the connection thread build a scripted adapter instead of a real one. Script and journal
// are shared by the whole process, so both are reset before a test starts. Tests create the
// thread, wait for a signal that shows the adapter exists, reach it through script().last, and
// finish with end().
class ThreadFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        installFakeVariants();
        script() = VariantScript{};
        // Called for its side effect: it empties the journal, so that lines of an earlier test
        // cannot satisfy a later contains().
        journal().take();
    }
    // Ends the thread and lets the GUI loop delete the thread object.
    static void end(QPointer<BaseUnitConnectionThread>& thread)
    {
        // A test may have called mpDelete already; a repeated call does no harm, and a thread
        // object that is gone is skipped.
        if (thread)
            thread->mpDelete(true);
        // The object is deleted from the GUI event loop, not inside mpDelete, so the loop has to
        // turn before the QPointer becomes null.
        spinUntil([&] { return thread.isNull(); }, 3000);
        EXPECT_TRUE(thread.isNull());
    }
};

// Covers the two directions of the thread boundary: wrapper calls run in the connection thread,
// and the adapter's signals come out in the test's thread.
TEST_F(ThreadFixture, CallsRunInTheConnectionThreadAndEventsArriveHere)
{
    QPointer<BaseUnitConnectionThread> thread(
        new BaseUnitConnectionThread(2, QStringLiteral("127.0.0.1"), 6542, BaseUnitConnectionSettings{}));
    // Before initialisation a wrapper posts nothing, and nothing is kept for later.
    thread->mpSetUserName(QStringLiteral("too early"));
    QThread* connectedOn = nullptr;
    // Without a context object the lambda runs directly in whichever thread emits, so it records
    // where the relay is raised. Connecting after construction is early enough, since relays are
    // delivered by the event loop, which has not turned yet.
    QObject::connect(thread.data(), &BaseUnitConnectionThread::sgConnected,
                     [&] { connectedOn = QThread::currentThread(); });
    ASSERT_TRUE(spinUntil([&] { return connectedOn != nullptr; }, 5000));
    EXPECT_EQ(connectedOn, QThread::currentThread());

    thread->mpSetUserName(QStringLiteral("Ana"));
    thread->mpAddToDisplay(false);
    // Calls are run in the order posted, so once the second is in the journal the first is there
    // as well. The false argument is logged as 0.
    ASSERT_TRUE(spinUntil([&] { return journal().snapshot().contains("mpAddToDisplay(0)"); }, 3000));
    // The journal holds the thread a call ran in, and that is compared with the
    // BaseUnitConnectionThread object itself, which is a QThread.
    EXPECT_EQ(journal().threadOf("mpSetUserName(Ana)"), thread.data());
    EXPECT_EQ(journal().threadOf("mpAddToDisplay(0)"), thread.data());
    EXPECT_FALSE(journal().snapshot().contains("mpSetUserName(too early)"));

    // The display answer crosses translated; stream 1 stays 1, anything else becomes 0.
    QList<int> streams;
    QObject::connect(thread.data(), &BaseUnitConnectionThread::sgIsOnDisplay,
                     [&](client::StreamType type) { streams << int(type); });
    // last is a weak pointer. The strong reference taken here keeps the adapter alive and must be
    // given up before the thread is deleted.
    auto protocol = script().last.lock();
    ASSERT_TRUE(protocol);
    // Signals must be raised where the adapter lives, so the lambda is queued to its thread. It
    // captures the plain pointer and does not prolong the adapter's life.
    QMetaObject::invokeMethod(protocol.get(), [p = protocol.get()] {
        emit p->sgIsOnDisplay(upserver::StreamType(1));
        emit p->sgIsOnDisplay(upserver::StreamType(5));
        emit p->sgIsOnDisplay(upserver::Content);
    });
    ASSERT_TRUE(spinUntil([&] { return streams.size() == 3; }, 3000));
    // The list, unlike a counter, also shows that the three relays kept their order.
    EXPECT_EQ(streams, (QList<int>{1, 0, 0}));

    // The two waiting calls have run when they return.
    journal().take();
    // The journal was emptied just before and nothing spins between call and check, so the entry
    // can be there only if the call waited for the connection thread to run it.
    thread->mpRemoveFromDisplay();
    EXPECT_TRUE(journal().snapshot().contains("mpRemoveFromDisplay"));
    EXPECT_FALSE(thread->isLayoutAvailable());
    EXPECT_EQ(thread->getLedState(), 7);
    thread->setExtendedDesktopEnabled(false);
    EXPECT_FALSE(thread->isExtendedDesktopEnabled());

    // While this reference lived, the adapter could not be destroyed, and the destructor line
    // expected below would be absent.
    protocol.reset();
    // Returns only when the adapter has been disconnected and destroyed: both journal lines are
    // checked at once, without spinning.
    thread->mpDelete(true);
    EXPECT_TRUE(journal().snapshot().contains("mpDisconnect"));
    EXPECT_TRUE(journal().snapshot().contains("~FakeProtocol"));
    end(thread);
}

// A relay that already waits in the GUI queue when mpDelete is called must not reach its listeners
// afterwards.
TEST_F(ThreadFixture, RelaysQueuedAtDeleteAreDropped)
{
    QPointer<BaseUnitConnectionThread> thread(
        new BaseUnitConnectionThread(2, QStringLiteral("127.0.0.1"), 6542, BaseUnitConnectionSettings{}));
    int messages = 0;
    QObject::connect(thread.data(), &BaseUnitConnectionThread::sgUserMessage, [&] { ++messages; });
    bool initialised = false;
    QObject::connect(thread.data(), &BaseUnitConnectionThread::sgConnectionInitialized, [&] { initialised = true; });
    // Both conditions are needed: the signal shows that initialisation is over, the pointer that
    // there is an adapter to emit from.
    ASSERT_TRUE(spinUntil([&] { return initialised && script().last.lock() != nullptr; }, 5000));
    auto protocol = script().last.lock();
    // Emitted in the connection thread and waited for there: the relay is queued here, unread.
    QMetaObject::invokeMethod(
        protocol.get(), [p = protocol.get()] { emit p->sgUserMessage("m", "id", 1); }, Qt::BlockingQueuedConnection);
    protocol.reset();
    thread->mpDelete(true);
    thread->mpDelete(true); // the second only logs
    // The relay would be delivered only by a turning loop, so the loop has to run before a count
    // of zero proves anything.
    spinFor(50);
    EXPECT_EQ(messages, 0);
    end(thread);
}

// Deletes a thread that may not have begun its work. mpDelete must still wait for its end, and
// must let neither a signal nor a connection attempt through.
TEST_F(ThreadFixture, DeleteRightAfterConstructionReturnsOnceTheThreadEnded)
{
    QPointer<BaseUnitConnectionThread> thread(
        new BaseUnitConnectionThread(2, QStringLiteral("127.0.0.1"), 6542, BaseUnitConnectionSettings{}));
    // Plain pointer for the check after mpDelete. The object still exists then, because it is
    // deleted from the GUI loop, which has not turned in between.
    QThread* raw = thread.data();
    int initialised = 0;
    QObject::connect(thread.data(), &BaseUnitConnectionThread::sgConnectionInitialized, [&] { ++initialised; });
    thread->mpDelete(true);
    // Checked directly after the call, so the thread has to be finished by the time mpDelete
    // returns, not soon afterwards.
    EXPECT_TRUE(raw->isFinished());
    spinFor(50);
    EXPECT_EQ(initialised, 0);
    EXPECT_FALSE(journal().snapshot().contains("mpConnect")); // no attempt was started
    end(thread);
}

// Method 1 without an address and with no Button present cannot connect. The failure has to be
// reported once, not once per internal step.
TEST_F(ThreadFixture, ButtonMethodWithoutButtonDisconnectsOnce)
{
    QPointer<BaseUnitConnectionThread> thread(
        new BaseUnitConnectionThread(1, QString(), 0, BaseUnitConnectionSettings{}));
    // A list rather than a flag, so that a second signal would be seen.
    QList<int> codes;
    QObject::connect(thread.data(), &BaseUnitConnectionThread::sgDisconnected, [&](int code) { codes << code; });
    ASSERT_TRUE(spinUntil([&] { return !codes.isEmpty(); }, 5000));
    // Leaves time for a duplicate that comes late; without it the test would end at the first
    // code.
    spinFor(100);
    EXPECT_EQ(codes, QList<int>{0});
    end(thread);
}

TEST_F(ThreadFixture, KindThreeAdapterLivesAndDiesOnItsSetupThread)
{
    // Set before the thread is created, because the script is read when the adapter is built, and
    // that can happen as soon as the constructor runs.
    script().kind = 3;
    QPointer<BaseUnitConnectionThread> thread(
        new BaseUnitConnectionThread(2, QStringLiteral("127.0.0.1"), 6542, BaseUnitConnectionSettings{}));
    bool connected = false;
    QObject::connect(thread.data(), &BaseUnitConnectionThread::sgConnected, [&] { connected = true; });
    ASSERT_TRUE(spinUntil([&] { return connected; }, 5000));
    // This kind of adapter has a thread of its own, recognised by name because the test holds no
    // pointer to it.
    EXPECT_EQ(journal().threadNameOf("mpConnect"), QStringLiteral("_protocolSetupThread"));
    // The connected handler ran in the connection thread, not on the adapter's.
    ASSERT_TRUE(spinUntil([&] { return journal().snapshot().contains("LED readyToShare"); }, 3000));
    // The adapter's signal crosses from the setup thread to the connection thread before it is
    // acted on, so the LED step is logged for another thread than mpConnect was.
    EXPECT_EQ(journal().threadOf("LED readyToShare"), thread.data());
    thread->mpDelete(true);
    // Waited for, unlike in the first test: this adapter is destroyed on its own thread, which may
    // finish that after mpDelete has returned.
    ASSERT_TRUE(spinUntil([&] { return journal().snapshot().contains("~FakeProtocol"); }, 3000));
    EXPECT_EQ(journal().threadNameOf("~FakeProtocol"), QStringLiteral("_protocolSetupThread"));
    end(thread);
}

// Sends a small file to a listener in another process and compares the bytes on the wire, the
// delay before them and the stop of the screen capture.
TEST_F(ThreadFixture, PerformanceTestSendsTheFileASecondLater)
{
    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("five"), "12345");
    PeerProcess peer(QStringLiteral("/usr/bin/python3"),
                     {sourcePath("app/connection/tests/peers/listener.py"), QStringLiteral("1")});
    // The listener prints the port it got. A value of 0 means it did not start, and the test stops
    // here rather than dial nowhere.
    const quint16 port = peer.waitForPort(QStringLiteral("PORT (\\d+)"));
    ASSERT_NE(port, 0);
    QPointer<BaseUnitConnectionThread> thread(
        new BaseUnitConnectionThread(2, QStringLiteral("127.0.0.1"), port, BaseUnitConnectionSettings{}));
    bool connected = false;
    QObject::connect(thread.data(), &BaseUnitConnectionThread::sgConnected, [&] { connected = true; });
    ASSERT_TRUE(spinUntil([&] { return connected; }, 5000));
    // Emptied so that the stopScreenCapturing looked for below can come only from the performance
    // test, not from connecting.
    journal().take();
    QElapsedTimer clock;
    // Started before the request, so the measured time includes the full second that passes before
    // the file is sent.
    clock.start();
    thread->mpDoPerformanceTest(QString::fromStdString(dir.file("five")));
    ASSERT_TRUE(peer.waitForOutput(QStringLiteral("HEX "), 8000));
    EXPECT_GE(clock.elapsed(), 1000);
    // The parts are 2 length bytes (00 0e is 14), the 14 letters, 4 length bytes (5) and the 5
    // bytes of the file, 25 in all. The size is given because the text starts with a zero byte,
    // where a plain C string would end. The literal is split before 12345 because a hex escape
    // would otherwise swallow those digits.
    const QString expected =
        QString::fromLatin1(QByteArray("\x00\x0e" "testconnection" "\x00\x00\x00\x05" "12345", 25).toHex());
    EXPECT_TRUE(peer.output().contains(QStringLiteral("HEX ") + expected)) << peer.output().toStdString();
    EXPECT_TRUE(journal().snapshot().contains("stopScreenCapturing"));
    end(thread);
}

// The moderation calls cross into the connection thread with their records whole, and the
// moderation and room-dock events come back here with theirs.
TEST_F(ThreadFixture, ModerationAndRoomDockRecordsCrossBothWays)
{
    QPointer<BaseUnitConnectionThread> thread(
        new BaseUnitConnectionThread(2, QStringLiteral("127.0.0.1"), 6542, BaseUnitConnectionSettings{}));
    // Before initialisation nothing is posted, nor kept for later.
    unifiedprotocol::RemoveSourceFromDisplayParams early;
    // Marks the premature call, so that it could be told apart in the journal if it were run after
    // all.
    early.moderationSourceID = "early";
    thread->mpRemoveSourceFromModerationDisplay(early);
    bool initialised = false;
    QObject::connect(thread.data(), &BaseUnitConnectionThread::sgConnectionInitialized, [&] { initialised = true; });
    ASSERT_TRUE(spinUntil([&] { return initialised && script().last.lock() != nullptr; }, 5000));

    unifiedprotocol::RegisterSourcesForThumbnailsParams reg;
    // The first source sets nothing but its ID and so shows the record's defaults after the
    // crossing: 320x180, 500 and JPG in the expected line. The second sets all its fields to other
    // values, which shows that they are not replaced by those defaults.
    reg.sources.resize(2);
    reg.sources[0].moderationSourceID = "a";
    reg.sources[1].moderationSourceID = "b";
    reg.sources[1].horResolution = 640;
    reg.sources[1].verResolution = 360;
    reg.sources[1].timeInterval = 1000;
    reg.sources[1].mimeType = unifiedprotocol::MIME_PNG;
    unifiedprotocol::UnregisterSourcesForThumbnailsParams unreg;
    unreg.sources.resize(2);
    unreg.sources[0].moderationSourceID = "a";
    unreg.sources[1].moderationSourceID = "b";
    unifiedprotocol::AddSourceToDisplayParams add;
    add.moderationSourceID = "a";
    add.displayID = "d1";
    // A negative position shows that the sign survives the crossing.
    add.positionX = -3;
    add.positionY = 7;
    add.fullscreen = true;
    unifiedprotocol::RemoveSourceFromDisplayParams remove;
    remove.moderationSourceID = "a";
    remove.displayID = "d1";
    thread->mpRegisterSourcesForThumbnails(reg);
    thread->mpUnRegisterSourcesForThumbnails(unreg);
    thread->mpAddSourceToModerationDisplay(add);
    thread->mpRemoveSourceFromModerationDisplay(remove);
    const QStringList expected{
        QStringLiteral("mpRegisterSourcesForThumbnails(a:320x180/500/%1;b:640x360/1000/%2)")
            .arg(int(unifiedprotocol::MIME_JPG))
            .arg(int(unifiedprotocol::MIME_PNG)),
        "mpUnRegisterSourcesForThumbnails(a;b)", "mpAddSourceToModerationDisplay(a,d1,-3,7,1)",
        "mpRemoveSourceFromModerationDisplay(a,d1)"};
    // Waiting for the last line is enough, since calls run in the order they were posted.
    ASSERT_TRUE(spinUntil([&] { return journal().snapshot().contains(expected.last()); }, 3000));
    QStringList seen;
    // The journal also holds calls made while connecting. The filter keeps only the moderation
    // calls, so that the lists can be compared whole.
    for (const QString& call : journal().snapshot())
        if (call.contains("Moderation") || call.contains("Thumbnails"))
            seen << call;
    EXPECT_EQ(seen, expected); // in order, and the early call is not among them
    for (const QString& call : expected)
        EXPECT_EQ(journal().threadOf(call), thread.data()) << call.toStdString();

    QStringList events;
    QList<QThread*> eventThreads;
    // Stores text and thread together, so that the loop at the end can check the place of arrival
    // for all six events. It is called directly in the emitting thread.
    auto note = [&](const QString& text) {
        events << text;
        eventThreads << QThread::currentThread();
    };
    using T = BaseUnitConnectionThread;
    // The handlers turn a record into one line of text, which lets a single list comparison cover
    // both the contents and the order of different signals.
    QObject::connect(thread.data(), &T::sgSourceNotificationsEvent,
                     [&](std::vector<unifiedprotocol::SourcesNotificationParams> sources) {
                         QStringList parts;
                         for (const auto& s : sources)
                             parts << QStringLiteral("%1/%2/%3")
                                          .arg(QString::fromStdString(s.moderationSourceID),
                                               QString::fromStdString(s.name))
                                          .arg(int(s.action));
                         note("sources " + parts.join(';'));
                     });
    QObject::connect(thread.data(), &T::sgDisplayNotificationEvent, [&](unifiedprotocol::DisplayNotificationsParams p) {
        note(QStringLiteral("displays %1 %2 %3")
                 .arg(p.displays.size())
                 .arg(QString::fromStdString(p.displays.at(0).displayID))
                 .arg(QString::fromStdString(p.displays.at(0).sources.at(0).moderationSourceID)));
    });
    QObject::connect(thread.data(), &T::sgNewThumbnailReceived,
                     [&](unifiedprotocol::ModerationSendThumbnailParams p, int value, QByteArray data) {
                         // Binary data is written as hex, so zero bytes and bytes that are not
                         // text stay visible in the comparison.
                         note(QStringLiteral("thumbnail %1 %2x%3 %4 %5")
                                  .arg(QString::fromStdString(p.moderationSourceID))
                                  .arg(p.horResolution)
                                  .arg(p.verResolution)
                                  .arg(value)
                                  .arg(QString::fromLatin1(data.toHex())));
                     });
    QObject::connect(thread.data(), &T::sgModerationWallpaperNotification,
                     [&](unifiedprotocol::WallpaperNotificationParams p, int value, QByteArray data) {
                         note(QStringLiteral("wallpaper %1 %2 %3")
                                  .arg(QString::fromStdString(p.displayID))
                                  .arg(value)
                                  .arg(QString::fromLatin1(data.toHex())));
                     });
    QObject::connect(thread.data(), &T::peripheralInfoUpdated, [&](unifiedprotocol::roomdock::PeripheralInfo p) {
        note(QStringLiteral("peripherals %1 %2 %3")
                 .arg(QString::fromStdString(p.cameraName))
                 .arg(p.cameraConnected)
                 .arg(p.microphoneConnected));
    });
    QObject::connect(thread.data(), &T::roomDockStatusUpdated, [&](unifiedprotocol::roomdock::RoomDockStatus st) {
        note(QStringLiteral("roomdock %1 %2 %3").arg(st.roomDockInUse).arg(st.hasDetailedInformation).arg(st.roomDockSpeakerMuted));
    });

    auto protocol = script().last.lock();
    ASSERT_TRUE(protocol);
    // All six signals are raised within one queued call, so their order is fixed and the expected
    // list can rely on it.
    QMetaObject::invokeMethod(protocol.get(), [p = protocol.get()] {
        std::vector<unifiedprotocol::SourcesNotificationParams> sources(2);
        sources[0].moderationSourceID = "a";
        sources[0].name = "Ana";
        sources[0].action = unifiedprotocol::SA_SHARE;
        // Name and action are left at their defaults. This source therefore appears as "b//"
        // followed by the number of SA_INVALID.
        sources[1].moderationSourceID = "b";
        emit p->sgSourceNotificationsEvent(sources);
        unifiedprotocol::DisplayNotificationsParams displays;
        displays.displays.resize(1);
        displays.displays[0].displayID = "d1";
        displays.displays[0].sources.resize(1);
        displays.displays[0].sources[0].moderationSourceID = "a";
        emit p->sgDisplayNotificationEvent(displays);
        unifiedprotocol::ModerationSendThumbnailParams thumbnail;
        thumbnail.moderationSourceID = "a";
        thumbnail.horResolution = 16;
        thumbnail.verResolution = 9;
        // The size is passed because the data has a zero in the middle. Without it the array would
        // end after ff, and the listener would get one byte instead of three.
        emit p->sgNewThumbnailReceived(thumbnail, 3, QByteArray("\xff\x00\xd8", 3));
        unifiedprotocol::WallpaperNotificationParams wallpaper;
        wallpaper.displayID = "d1";
        emit p->sgModerationWallpaperNotification(wallpaper, 2, QByteArray("\x00\x01", 2));
        unifiedprotocol::roomdock::PeripheralInfo peripherals;
        peripherals.cameraName = "Cam";
        peripherals.cameraConnected = true;
        emit p->peripheralInfoUpdated(peripherals);
        // hasDetailedInformation is left unset between two flags that are true, so the expected "1
        // 0 1" would reveal flags that were swapped.
        unifiedprotocol::roomdock::RoomDockStatus status;
        status.roomDockInUse = true;
        status.roomDockSpeakerMuted = true;
        emit p->roomDockStatusUpdated(status);
    });
    ASSERT_TRUE(spinUntil([&] { return events.size() == 6; }, 3000)) << events.join('|').toStdString();
    EXPECT_EQ(events, (QStringList{QStringLiteral("sources a/Ana/%1;b//%2")
                                       .arg(int(unifiedprotocol::SA_SHARE))
                                       .arg(int(unifiedprotocol::SA_INVALID)),
                                   "displays 1 d1 a", "thumbnail a 16x9 3 ff00d8", "wallpaper d1 2 0001",
                                   "peripherals Cam 1 0", "roomdock 1 0 1"}));
    // The text alone would also match if a relay were raised in the connection thread, so the
    // thread is checked for each event.
    for (QThread* t : eventThreads)
        EXPECT_EQ(t, QThread::currentThread());
    protocol.reset();
    end(thread);
}

// A file offer of the least kind: fills through appendSegment, no transfer behind it.
class OfferedFile : public BaseUnitFileInfo {
public:
    using BaseUnitFileInfo::BaseUnitFileInfo;
    void getInfo(QString& aId, QString& aTitle, QString& aDescription) override
    {
        aId = id;
        aTitle = title;
        aDescription = description;
    }
    void accept() override {}
    void reject() override {}
    // Hands out the base class's own buffer, the one appendSegment fills, and not a copy.
    QByteArray& data() override { return receivedData; }
};

// The offer must arrive as the very object the adapter made, with its lifetime governed by the
// shared pointer alone.
TEST_F(ThreadFixture, FileOfferReachesTheGuiThreadAsTheSameSharedRecord)
{
    QPointer<BaseUnitConnectionThread> thread(
        new BaseUnitConnectionThread(2, QStringLiteral("127.0.0.1"), 6542, BaseUnitConnectionSettings{}));
    bool initialised = false;
    QObject::connect(thread.data(), &BaseUnitConnectionThread::sgConnectionInitialized, [&] { initialised = true; });
    ASSERT_TRUE(spinUntil([&] { return initialised && script().last.lock() != nullptr; }, 5000));

    // Holds the only reference that remains once the relay has been delivered.
    QList<QSharedPointer<BaseUnitFileInfo>> offers;
    QThread* arrivedIn = nullptr;
    QObject::connect(thread.data(), &BaseUnitConnectionThread::sgFileAvailable,
                     [&](QSharedPointer<BaseUnitFileInfo> file) {
                         offers << file;
                         arrivedIn = QThread::currentThread();
                     });
    // Written in the connection thread and read in this one, hence atomic.
    std::atomic<BaseUnitFileInfo*> sent{nullptr};
    // Tells whether the record still exists without keeping it alive. It is set before the signal
    // is raised and read here only after the offer has arrived.
    QPointer<QObject> watch;
    auto protocol = script().last.lock();
    ASSERT_TRUE(protocol);
    QMetaObject::invokeMethod(protocol.get(), [&, p = protocol.get()] {
        QSharedPointer<BaseUnitFileInfo> file(new OfferedFile("r1", "Whiteboard", "Annotated"));
        sent = file.data();
        watch = file.data();
        emit p->sgFileAvailable(file); // the adapter drops its own reference right after
    });
    ASSERT_TRUE(spinUntil([&] { return offers.size() == 1; }, 3000));
    EXPECT_EQ(arrivedIn, QThread::currentThread());
    // Equal addresses show that the crossing copied the pointer and not the record.
    ASSERT_EQ(offers.at(0).data(), sent.load());
    EXPECT_EQ(offers.at(0)->thread(), thread.data()); // made and filled in the connection thread
    QString id, title, description;
    offers.at(0)->getInfo(id, title, description);
    EXPECT_EQ(QStringList({id, title, description}), QStringList({"r1", "Whiteboard", "Annotated"}));
    // The record lives as long as the receiver holds it.
    ASSERT_FALSE(watch.isNull());
    // Drops the last reference. The record is destroyed within this call, with no event loop turn,
    // so the check can follow at once.
    offers.clear();
    EXPECT_TRUE(watch.isNull());
    protocol.reset();
    end(thread);
}

// Feeds segments straight into a record, without a thread or a connection, and compares the
// percentages reported, the number of completions and the bytes stored.
TEST(BaseUnitFileInfoRecord, ProgressAndCompletionFollowTheFirstAnnouncedSize)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, uint>> segments; // segment size, announced total
        QList<int> progress;
        int completions;
    };
    // Progress is received bytes times 100 over the first total, rounded down. In the second row 2
    // of 4 gives 50 and 4 of 4 gives 100; had the later 99 counted, the second value would be 4.
    // In the third row 50 million times 100 is 5000 million, more than 32 bits hold; the share is
    // 50.5 percent, reported as 50, and the file is not complete.
    const std::vector<Case> cases{
        {"two halves", {{5, 10}, {5, 10}}, {50, 100}, 1},
        {"later totals ignored", {{2, 4}, {2, 99}}, {50, 100}, 1},
        {"large file does not wrap", {{50 * 1000 * 1000, 99u * 1000 * 1000}}, {50}, 0},
        // Bytes past the total and a total of 0 are dropped: see upserver_modules_tests.
    };
    for (const Case& c : cases) {
        // A new record per row, because a record keeps its first total and its data.
        OfferedFile file("r", "t", "d");
        QList<int> progress;
        int completions = 0;
        QObject::connect(&file, &BaseUnitFileInfo::sgProgress, [&](int v) { progress << v; });
        QObject::connect(&file, &BaseUnitFileInfo::sgCompleted, [&] { ++completions; });
        int total = 0;
        for (const auto& segment : c.segments) {
            // The segment carries the ID the record was built with.
            file.appendSegment("r", QByteArray(segment.first, 'x'), segment.second);
            total += segment.first;
        }
        EXPECT_EQ(progress, c.progress) << c.name;
        EXPECT_EQ(completions, c.completions) << c.name;
        // The segments are joined in the buffer, so its size is the sum of what was fed in.
        EXPECT_EQ(file.data().size(), total) << c.name;
    }
}

// Every argument type of the relays and of the connection's slots is known by the name used.
TEST(MetaTypes, EveryCrossingTypeIsRegisteredByItsName)
{
    // Must come first: the lookups below find a type by name only after it has been registered. A
    // queued signal or call with an unknown argument type would be dropped at run time with
    // nothing but a warning, which is what this test guards against.
    registerConnectionMetaTypes();
    QStringList missing;
    // Collects the failures instead of stopping at the first, so that one run lists all the types
    // still to be registered.
    auto check = [&](const QMetaObject& meta, QMetaMethod::MethodType kind) {
        // Starting at methodOffset skips the methods inherited from the base classes and leaves
        // those the class declares itself.
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
            const QMetaMethod method = meta.method(i);
            if (method.methodType() != kind)
                continue;
            // parameterTypes gives the names as the declaration spells them, and the lookup goes
            // by that spelling. An alias or a name without its namespace is therefore unknown even
            // if the same type is registered under another name.
            for (const QByteArray& type : method.parameterTypes())
                if (QMetaType::type(type.constData()) == QMetaType::UnknownType)
                    missing << QString::fromLatin1(method.methodSignature() + " " + type);
        }
    };
    check(BaseUnitConnectionThread::staticMetaObject, QMetaMethod::Signal);
    check(BaseUnitConnection::staticMetaObject, QMetaMethod::Signal);
    // The slots count as well as the signals, because posted calls carry their arguments to them
    // by the same type names.
    check(BaseUnitConnection::staticMetaObject, QMetaMethod::Slot);
    check(Protocol::staticMetaObject, QMetaMethod::Signal);
    // Looked up directly, whether or not a signature above mentions them.
    for (const char* name :
         {"unsigned int", "EDSExtendedDesktopMode", "BaseUnitConnection*", "QSharedPointer<BaseUnitFileInfo>"})
        if (QMetaType::type(name) == QMetaType::UnknownType)
            missing << name;
    EXPECT_TRUE(missing.isEmpty()) << missing.join(", ").toStdString();

    // A file offer read generically (as the user interface bridge does) converts to its QObject.
    class Offer : public BaseUnitFileInfo {
    public:
        Offer() : BaseUnitFileInfo("r", "t", "d") {}
        void getInfo(QString&, QString&, QString&) override {}
        void accept() override {}
        void reject() override {}
        QByteArray& data() override { return receivedData; }
    };
    QSharedPointer<BaseUnitFileInfo> offer(new Offer);
    const QVariant carried = QVariant::fromValue(offer);
    // The type known to the compiler and the name used at run time must lead to the same ID;
    // otherwise a receiver that asks by name would not recognise the variant.
    EXPECT_EQ(carried.userType(), QMetaType::type("QSharedPointer<BaseUnitFileInfo>"));
    ASSERT_TRUE(carried.canConvert<QObject*>());
    // The conversion yields the address of the same object. That plain pointer holds no reference;
    // the record lives through offer and the copy inside the variant.
    EXPECT_EQ(carried.value<QObject*>(), static_cast<QObject*>(offer.data()));
}

} // namespace
