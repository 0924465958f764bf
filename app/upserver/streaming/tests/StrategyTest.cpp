/*
 * Checks the choice of a streaming strategy, the one-stream strategy itself and the thumbnail
 * code, with a fake session and fake compositor in place of a network. The delegate asks a factory
 * for a strategy by number; here the factory hands out recorders that write each forwarded call to
 * one shared log, so the tests can compare both the choice and the order of the replay. The simple
 * stream is driven from both sides: by direct calls, and by signals emitted from the fake
 * compositor. What it does shows in the compositor's call list and in spies on the session's
 * signals.
 */
#include "FakeStreamsSession.h"

#include "upserver/streaming/NullStreams.h"
#include "upserver/streaming/StreamsDelegate.h"
#include "upserver/streaming/ThumbnailEncoding.h"
#include "upserver/streaming/UPScreenGrabberParameters.h"
#include "upserver/streaming/UPServerSimpleStream.h"
#include "upserver/streaming/UPThumbnailGrabber.h"

#include <QBuffer>
#include <QImageReader>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace upserver;

namespace {

// A strategy that records what the delegate forwards and replays.
class RecordingStreams : public NullStreams {
public:
    // The log belongs to the fixture and is shared by the strategies a delegate creates, so it
    // must outlive them.
    explicit RecordingStreams(QStringList* log, int type) : mvLog(log), mvType(type) {}
    void setCompositorProtocolHandler(std::shared_ptr<StreamCompositor>, const unifiedprotocol::Version& v) override
    {
        record(QStringLiteral("compositor %1.%2").arg(v.major).arg(v.minor));
    }
    void updateCompositorProtocolHandler() override { record("updateCompositor"); }
    void startPipeline(const QString& id) override { record("start " + id); }
    void updateScreenGrabberParameters() override { record("parameters"); }
    void setSecondContentCapturing(bool on) override { record(QStringLiteral("capturing %1").arg(on)); }
    void setLayout(const ContentLayout&, const ContentLayout&) override { record("layout"); }
    void setSecondContentCrop(const QRect&) override { record("crop"); }
    void addToDisplay(bool) override { record("addToDisplay"); }

private:
    // The type prefix tells which strategy got the call: startPipeline("S") on strategy 1 gives
    // "1:start S".
    void record(const QString& what) { mvLog->append(QStringLiteral("%1:%2").arg(mvType).arg(what)); }
    QStringList* mvLog;
    int mvType;
};

// Member order matters: the delegate takes pointers to the session and parameters, and its factory
// writes to the two lists, so it is declared last and destroyed first.
struct DelegateFixture : ::testing::Test {
    FakeStreamsSession session;
    UPScreenGrabberParameters parameters;
    QStringList log;
    QList<int> created;
    StreamsDelegate delegate{&session, &parameters,
                             [this](int type, StreamsSession*, UPScreenGrabberParameters*) {
                                 created.append(type);
                                 return std::make_unique<RecordingStreams>(&log, type);
                             }};
};

} // namespace

TEST_F(DelegateFixture, ChoosesTheStrategyOnceAndReplaysTheSessionState)
{
    // Fetched while no strategy has been chosen yet, to compare with the pointer handed out after
    // the switch below.
    SecondContentControl* control = delegate.getSecondContentControl();
    delegate.setCompositorProtocolHandler(std::make_shared<FakeCompositor>(), unifiedprotocol::Version(1, 1));
    delegate.startPipeline("S");
    delegate.setNumberOfStreams(1);
    // The same count again must not build a second strategy: created stays at one entry.
    delegate.setNumberOfStreams(1);
    EXPECT_EQ(created, QList<int>({1}));
    EXPECT_EQ(delegate.streamsType(), 1);
    // The compositor and the pipeline id were given before strategy 1 existed, so these entries
    // can only come from the delegate's replay, compositor first.
    EXPECT_EQ(log, QStringList({"1:compositor 1.1", "1:updateCompositor", "1:start S", "1:parameters"}));

    // A second content on a one-stream Base Unit switches to the mixed stream (null until built);
    // the control handed out before stays the same object.
    log.clear();
    delegate.setLayout(ContentLayout{0, 0, 0, 0, 0}, ContentLayout{}); // all zero: never replayed
    delegate.setSecondContentCapturing(true);
    EXPECT_EQ(created, QList<int>({1, 2}));
    EXPECT_EQ(delegate.getSecondContentControl(), control);
    // The capturing flag reaches the new strategy ahead of the replayed state, and strategy 1
    // never sees it. The layout went to strategy 1 alone.
    EXPECT_EQ(log, QStringList({"1:layout", "2:capturing 1", "2:compositor 1.1", "2:updateCompositor", "2:start S",
                                "2:parameters"}));
    delegate.setSecondContentCapturing(false); // never switches back
    EXPECT_EQ(delegate.streamsType(), 2);
    EXPECT_EQ(delegate.getPreferredResolution(), QSize(-1, -1));
}

TEST_F(DelegateFixture, TwoStreamsWithCapturingGoMultiAndV2SwitchesAtOnce)
{
    delegate.setSecondContentCapturing(true); // stored and forwarded to the null strategy
    delegate.setNumberOfStreams(2);
    // With capturing already stored, two streams lead straight to strategy 4, with no strategy 1
    // built on the way.
    EXPECT_EQ(created, QList<int>({4}));

    // This second delegate shares the fixture's lists, hence the clear below before its own
    // choices are checked.
    StreamsDelegate other(&session, &parameters, [this](int type, StreamsSession*, UPScreenGrabberParameters*) {
        created.append(type);
        return std::make_unique<RecordingStreams>(&log, type);
    });
    created.clear();
    other.setUsingMixedStreamV2(true); // streams unknown: only stored
    EXPECT_TRUE(created.isEmpty());
    other.setNumberOfStreams(1);
    // The stored V2 flag picks strategy 3 for one stream, though capturing was never turned on for
    // this delegate.
    EXPECT_EQ(created, QList<int>({3}));
}

TEST(NullStreams, DoesNothingAndIsItsOwnControl)
{
    NullStreams nullStreams;
    auto compositor = std::make_shared<FakeCompositor>();
    nullStreams.setCompositorProtocolHandler(compositor, unifiedprotocol::Version(1, 1));
    // A count of 1 is the test's own reference, so the null strategy kept no copy.
    EXPECT_EQ(compositor.use_count(), 1); // released
    EXPECT_EQ(nullStreams.getSecondContentControl(), &nullStreams);
    EXPECT_FALSE(nullStreams.isThumbnailRunning());
    EXPECT_FALSE(nullStreams.isLayoutAvailable());
}

namespace {
// The stream holds the addresses of the session and parameters, which are therefore declared
// before it and outlive it.
struct SimpleStreamFixture : ::testing::Test {
    FakeStreamsSession session;
    UPScreenGrabberParameters parameters;
    std::unique_ptr<UPServerSimpleStream> stream = std::make_unique<UPServerSimpleStream>(&session, &parameters);
    std::shared_ptr<FakeCompositor> compositor = std::make_shared<FakeCompositor>();
};
} // namespace

TEST_F(SimpleStreamFixture, AddToDisplayNeedsACompositor)
{
    QSignalSpy notOnDisplay(&session, &StreamsSession::sgIsNotOnDisplay);
    stream->addToDisplay(false);
    ASSERT_EQ(notOnDisplay.size(), 1);
    EXPECT_EQ(notOnDisplay.at(0).at(0).value<upserver::StreamType>(), upserver::Content);
    // Without a compositor the request ends in a notice with code 1000 for the content stream.
    EXPECT_EQ(int(notOnDisplay.at(0).at(1).value<unifiedprotocol::ErrorCodes>()), 1000);

    stream->setCompositorProtocolHandler(compositor, unifiedprotocol::Version(1, 0));
    stream->addToDisplay(true);
    stream->updateCompositorProtocolHandler();
    // The list is read after both calls, so it fixes the order of the three entries, not which
    // call caused the last two.
    EXPECT_EQ(compositor->calls, QStringList({"add 0 1", "negotiate 0", "describe 0 -1x-1"}));
    EXPECT_EQ(notOnDisplay.size(), 1);
}

TEST_F(SimpleStreamFixture, ThumbnailRequestsCountFromVersion11)
{
    QSignalSpy onDisplay(&session, &StreamsSession::sgIsOnDisplay);
    QSignalSpy notOnDisplay(&session, &StreamsSession::sgIsNotOnDisplay);

    stream->setCompositorProtocolHandler(compositor, unifiedprotocol::Version(1, 0));
    emit compositor->sgStartThumbnails(640, 360, 1000, 0);
    EXPECT_FALSE(stream->isThumbnailRunning());
    EXPECT_EQ(onDisplay.size(), 0);

    // A fresh compositor, so that the request below can reach the stream only through the second
    // registration.
    auto newer = std::make_shared<FakeCompositor>();
    stream->setCompositorProtocolHandler(newer, unifiedprotocol::Version(1, 1));
    emit newer->sgStartThumbnails(640, 360, 1000, 0);
    EXPECT_TRUE(stream->isThumbnailRunning());
    // The thumbnail start itself counts as going on display.
    EXPECT_EQ(onDisplay.size(), 1);
    // While thumbnails run, a not-on-display notice is swallowed; after the stop it passes.
    stream->onIsNotOnDisplay(upserver::Content, unifiedprotocol::ErrorCodes(5));
    EXPECT_EQ(notOnDisplay.size(), 0);
    emit newer->sgStopThumbnails();
    stream->onIsNotOnDisplay(upserver::TalkingHeads, unifiedprotocol::ErrorCodes(5));
    ASSERT_EQ(notOnDisplay.size(), 1);
    // The notice came in for TalkingHeads but goes out as Content, since this strategy has just
    // one stream.
    EXPECT_EQ(notOnDisplay.at(0).at(0).value<upserver::StreamType>(), upserver::Content);
    stream->onIsOnDisplay(upserver::TalkingHeads);
    // Still the one signal from the thumbnail start: an on-display notice for TalkingHeads adds
    // none.
    EXPECT_EQ(onDisplay.size(), 1);
}

TEST_F(SimpleStreamFixture, ThumbnailsGoOutOnlyWhileConnected)
{
    stream->setCompositorProtocolHandler(compositor, unifiedprotocol::Version(1, 1));
    stream->sendThumbnail(QByteArray("abc"), QSize(320, 180), 2);
    session.connected = false;
    stream->sendThumbnail(QByteArray("def"), QSize(320, 180), 2);
    // One entry proves that the second thumbnail was dropped, not queued.
    EXPECT_EQ(compositor->calls, QStringList({"thumbnail 320x180 type 2"}));
    ASSERT_EQ(compositor->thumbnails.size(), 1u);
    EXPECT_EQ(std::string(compositor->thumbnails[0].begin(), compositor->thumbnails[0].end()), "abc");
}

TEST(Thumbnail, ScalesIntoTheRequestedSizeAndEncodes)
{
    QImage picture(1280, 1024, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    // The aspect ratio is kept and the tighter side decides: 180/1024 is less than 320/1280, so
    // the width becomes 1280 * 180 / 1024 = 225.
    EXPECT_EQ(scaleThumbnail(picture, QSize(320, 180)).size(), QSize(225, 180));
    EXPECT_EQ(scaleThumbnail(QImage(1920, 1080, QImage::Format_RGB32), QSize(320, 180)).size(), QSize(320, 180));

    const QByteArray jpeg = encodeThumbnail(picture, QSize(640, 360), 1);
    // QBuffer wants a non-const pointer, but the reader opens it for reading only. It keeps the
    // pointer, so the array must outlive it.
    QBuffer buffer(const_cast<QByteArray*>(&jpeg));
    QImageReader reader(&buffer);
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    EXPECT_EQ(reader.read().size(), QSize(450, 360));
    // Type 1 gives JPEG and type 2 PNG; an unknown type such as 3 gives an empty array.
    EXPECT_TRUE(encodeThumbnail(picture, QSize(320, 180), 3).isEmpty());
    EXPECT_TRUE(encodeThumbnail(picture, QSize(320, 180), 2).startsWith("\x89PNG"));
}

TEST(Thumbnail, GrabberKeepsOnlyValidSettings)
{
    EDSTimestampProxy proxy;
    UPThumbnailGrabber grabber(&proxy, false);
    EXPECT_EQ(grabber.thumbnailType(), 2);
    grabber.setThumbnailType(3);
    grabber.setThumbnailType(-1);
    EXPECT_EQ(grabber.thumbnailType(), 2);
    grabber.setThumbnailType(1);
    EXPECT_EQ(grabber.thumbnailType(), 1);

    // Each pair breaks one minimum by a single pixel (320 wide, 180 high). A pair is refused as a
    // whole: the valid width 640 is not taken either.
    grabber.updateThumbnailResolution(319, 500);
    grabber.updateThumbnailResolution(640, 179);
    EXPECT_EQ(grabber.thumbnailSize(), QSize(320, 180));
    grabber.updateThumbnailResolution(640, 360);
    EXPECT_EQ(grabber.thumbnailSize(), QSize(640, 360));
    // A size the grabber would have to allocate beyond a 4K frame is refused, not taken.
    grabber.updateThumbnailResolution(65535, 65535);
    // One pixel too wide, then one too high; 3840x2160 itself is accepted below.
    grabber.updateThumbnailResolution(3841, 400);
    grabber.updateThumbnailResolution(800, 2161);
    EXPECT_EQ(grabber.thumbnailSize(), QSize(640, 360));
    grabber.updateThumbnailResolution(3840, 2160);
    EXPECT_EQ(grabber.thumbnailSize(), QSize(3840, 2160));

    // One below the lower limit of 1000, which is what the grabber then reports.
    grabber.updateThumbnailTimeInterval(999);
    EXPECT_EQ(grabber.timeInterval(), 1000);
    grabber.updateThumbnailTimeInterval(5000);
    EXPECT_EQ(grabber.timeInterval(), 5000);
}
