/*
 * Checks the rules of a share that need no screen and no peer: the size of the encoded picture,
 * and how the session's media object takes settings and events. The resolution tests fill a
 * StreamResolutionInput and compare the description computed from it, whose four numbers are
 * padded width, padded height, columns of padding and rows of padding. The media tests drive one
 * UPSessionMedia directly and read its parameter update counter and signal spies, so that a
 * repeated value shows up as an extra count. The last test joins both halves: a captured rectangle
 * set on the media object must lead to the same description as the pure function gives.
 */
#include "upserver/streaming/StreamResolution.h"

#include <gtest/gtest.h>

using upserver::StreamResolutionInput;
using upserver::computePreferredStreamDescription;

namespace {
QRect screen(int w, int h) { return QRect(0, 0, w, h); }
} // namespace

// The inputs leave the maximum at its default, which the expected values put at 1920x1080 before
// padding. Scaling keeps the aspect ratio and comes before padding: 1920x1200 is bound by its
// height, becomes 1728x1080, and 8 rows bring it to 1088, while 1728 is already 108 * 16.
TEST(StreamResolution, ScalesIntoTheMaximumAndPadsToMultiplesOf16)
{
    struct Case {
        int w, h;
        UPStreamDescription expected;
    } cases[] = {
        {2560, 1440, {1920, 1088, 0, 8}},
        {1366, 768, {1376, 768, 10, 0}},
        {1920, 1200, {1728, 1088, 0, 8}},
        {1920, 1080, {1920, 1088, 0, 8}},
        {1280, 720, {1280, 720, 0, 0}},
    };
    for (const Case& c : cases) {
        StreamResolutionInput in;
        in.capturedScreenRect = screen(c.w, c.h);
        EXPECT_EQ(computePreferredStreamDescription(in), c.expected) << c.w << "x" << c.h;
    }
}

TEST(StreamResolution, WithoutScalingAnOversizeScreenStaysUndetermined)
{
    StreamResolutionInput in;
    in.senderSideScalingEnabled = false;
    // Only the width is over the maximum here; one side too large is enough.
    in.capturedScreenRect = screen(2560, 1080);
    const UPStreamDescription d = computePreferredStreamDescription(in);
    EXPECT_FALSE(d.isDetermined());
    EXPECT_EQ(d, UPStreamDescription(-1, -1, 0, 0));

    in.capturedScreenRect = screen(1366, 768); // fits: sent as it is, padded
    EXPECT_EQ(computePreferredStreamDescription(in), UPStreamDescription(1376, 768, 10, 0));
}

TEST(StreamResolution, NegativeMaximumKeepsTheLocalSizeAndAStrategyPreferenceWins)
{
    StreamResolutionInput in;
    in.capturedScreenRect = screen(2560, 1440);
    // One negative side lifts the whole bound, so the valid 1080 does not limit the height either.
    // Both local sides are multiples of 16 (160 and 90 times), hence no padding.
    in.maximumResolution = QSize(-1, 1080);
    EXPECT_EQ(computePreferredStreamDescription(in), UPStreamDescription(2560, 1440, 0, 0));

    in.maximumResolution = QSize(1920, 1080);
    // The preference replaces the scaled screen size but is still padded: 1000 + 8 = 63 * 16 and
    // 500 + 12 = 32 * 16.
    in.strategyPreferred = QSize(1000, 500);
    EXPECT_EQ(computePreferredStreamDescription(in), UPStreamDescription(1008, 512, 8, 12));
    in.strategyPreferred = QSize(0, 500); // not a preference
    EXPECT_EQ(computePreferredStreamDescription(in), UPStreamDescription(1920, 1088, 0, 8));
}

// With this flag the captured size no longer matters: a 1280x720 screen, which otherwise stays
// 1280x720, gets the full padded maximum.
TEST(StreamResolution, NewMacEngineBoundIsTheMaximumAlone)
{
    StreamResolutionInput in;
    in.capturedScreenRect = screen(1280, 720);
    in.useNewMacCapturingEngine = true;
    EXPECT_EQ(computePreferredStreamDescription(in), UPStreamDescription(1920, 1088, 0, 8));
}

#include "upserver/streaming/StreamsDelegate.h"
#include "upserver/streaming/UPSessionMedia.h"

#include <QCoreApplication>
#include <QSignalSpy>

using upserver::UPSessionMedia;

TEST(SessionMedia, SettingsStoreTheirSafeValuesAndUpdateOncePerChange)
{
    UPSessionMedia media("127.0.0.1:6542", nullptr, false);
    // Counts are compared with this starting value, so updates made during construction do not
    // matter.
    const int start = media.parameterUpdates();
    media.setMaximumFrameRate(0.0f);
    EXPECT_EQ(media.maximumFrameRate(), 1.0f);
    media.setMaximumFrameRate(-3.0f); // stores 1.0 again: no change
    EXPECT_EQ(media.parameterUpdates(), start + 1);
    media.setMaximumFrameRate(25.0f);
    media.setMaximumFrameRate(25.0f);
    EXPECT_EQ(media.parameterUpdates(), start + 2);

    media.setMaximumCPULoad(150);
    EXPECT_EQ(media.maximumCPULoad(), 100u);
    media.setMaximumCPULoad(150); // compared unclamped: 150 differs from the stored 100
    EXPECT_EQ(media.parameterUpdates(), start + 4);
    media.setMaximumCPULoad(100);
    EXPECT_EQ(media.parameterUpdates(), start + 4);
}

TEST(SessionMedia, ContentSourceTypes)
{
    struct Case {
        const char* json;
        int type;
        qint64 id;
    } cases[] = {
        {R"({"sourceType":"Desktop"})", 1, 0},
        {R"({"sourceType":"Desktop","sourceID":-1})", 4, -1},
        {R"({"sourceType":"Window","sourceID":123456789012})", 2, 123456789012LL},
        {R"({"sourceType":"Camera","sourceID":2})", 4, 2},
        {"not json", 4, 0},
    };
    for (const Case& c : cases) {
        int type = 0;
        // Starts at a value no case expects, so the cases with id 0 prove that the parser writes
        // the id even when the text is not JSON.
        qint64 id = 7;
        UPSessionMedia::parseContentSource(c.json, &type, &id);
        EXPECT_EQ(type, c.type) << c.json;
        EXPECT_EQ(id, c.id) << c.json;
    }
}

TEST(SessionMedia, DisplayAndResolutionEvents)
{
    UPSessionMedia media("127.0.0.1:6542", nullptr, false);
    QSignalSpy notOnDisplay(&media, &upserver::StreamsSession::sgIsNotOnDisplay);
    media.removeFromDisplay(); // at once, whatever the Base Unit says later
    EXPECT_EQ(notOnDisplay.size(), 1);

    QSignalSpy target(&media, &UPSessionMedia::sgTargetResolutionChanged);
    media.onTargetResolutionChanged(QSize(1280, 720));
    media.onTargetResolutionChanged(QSize(1280, 720));
    EXPECT_EQ(target.size(), 1);

    const int before = media.parameterUpdates();
    media.onActualStreamDescriptionChanged(upserver::Content, UPStreamDescription(1920, 1088, 0, 8));
    media.onActualStreamDescriptionChanged(upserver::Content, UPStreamDescription(1920, 1088, 0, 8));
    EXPECT_EQ(media.parameterUpdates(), before + 1);
    EXPECT_EQ(media.parameters().actualStreamDescription, UPStreamDescription(1920, 1088, 0, 8));

    media.setCapturedScreenRectForTest(QRect(0, 0, 2560, 1440));
    media.schedulePreferredResolutionUpdate();
    // The scheduled update is read only after the event loop has run once, so work queued by the
    // call above is done by then.
    QCoreApplication::processEvents();
    EXPECT_EQ(media.preferredStreamDescription(), UPStreamDescription(1920, 1088, 0, 8));
    EXPECT_EQ(media.parameters().preferredStreamDescription, UPStreamDescription(1920, 1088, 0, 8));

    media.onIsOnDisplay(upserver::Content);
    EXPECT_TRUE(media.isOnDisplay(upserver::Content));
    media.onIsNotOnDisplay(upserver::Content, unifiedprotocol::ErrorCodes(0));
    EXPECT_FALSE(media.isOnDisplay(upserver::Content));
}
