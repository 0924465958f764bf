// The Zoom detector on the scripted desktop: the share selection, what the selection names
// (focused name, tooltip, comma lists), the sharing frame that covers the primary screen (window
// and captured border), unsupported sharing, switching, unsharing and the one-time tool report.
#include "FakeCaptureSource.h"
#include "Recording.h"
#include "ScriptedDesktop.h"

#include <meetingia/ZoomDetector.h>
#include <testsupport/LogCapture.h>

#include <gtest/gtest.h>

using namespace meetingtest;
using meetingia::ZoomDetector;
using system_event::EVENT_OBJECT_FOCUS;
using system_event::EVENT_OBJECT_HIDE;
using system_event::EVENT_OBJECT_SHOW;
using system_event::EVENT_OBJECT_STATECHANGE;
using system_event::EVENT_SYSTEM_FOREGROUND;
using Lines = std::vector<std::string>;

namespace {

const char* const kZoom = "C:\\Users\\u\\AppData\\Roaming\\Zoom\\bin\\Zoom.exe";
constexpr WindowId kDeck = 0x101, kNotes = 0x102, kSelection = 0x301, kToolbar = 0x302, kTooltip = 0x303,
                   kFrame = 0x304, kMeetingWindow = 0x305;
constexpr uint32_t kGreen = 0xFF8CBF26;

class ZoomDetectorTest : public ::testing::Test {
protected:
    // How long the detector waits for a captured frame: long enough for a busy machine, where the
    // capture's thread may not run for a while; only the test of a frame that never comes waits less.
    explicit ZoomDetectorTest(std::chrono::milliseconds captureWait = std::chrono::seconds(10))
        : detector{clock.clock(), fakeCaptureSources(capture), captureWait}
    {
    }
    void SetUp() override
    {
        desktop.addWindow(kMeetingWindow, kZoom, "ZPContentViewWndClass", "Zoom Meeting");
        desktop.addWindow(kNotes, "C:\\Tools\\editor.exe", "Edit", "Notes");
        desktop.addWindow(kDeck, "C:\\Office\\powerpnt.exe", "PPTFrameClass", "Deck");
        desktop.addWindow(kSelection, kZoom, "ZPSelAppWndClass", "Select a window or an application that you want to share");
        desktop.addWindow(kTooltip, kZoom, "tooltips_class32", "");
        detector.setEventListener(listener);
    }
    // The sharing frame: a topmost window of that rectangle whose captured picture is `picture`
    // (none: no frame is ever captured).
    void addSharingFrame(Box rect, const CapturedPicture* picture)
    {
        desktop.addWindow(kFrame, kZoom, "sharing frame", "", rect);
        desktop.setTopmost(kFrame, true);
        std::lock_guard<std::mutex> lock(capture->mutex);
        if (picture)
            capture->pictures[kFrame] = *picture;
        else
            capture->pictures.erase(kFrame);
    }
    // A captured frame with corners of that colour, the bottom pair on that row from the end.
    static CapturedPicture border(int width, int height, int bottomRow = -2, uint32_t colour = kGreen, int x = 0)
    {
        CapturedPicture p;
        p.x = x;
        p.width = width;
        p.height = height;
        p.fill(0xFF202020);
        const int row = height + bottomRow;
        for (auto [px, py] : {std::pair<int, int>{0, 0}, {width - 1, 0}, {0, row}, {width - 1, row}})
            p.set(px, py, colour);
        return p;
    }
    // The user picks what to share in the selection window and starts: the toolbar shows.
    void share(const std::string& focusName, const std::string& tooltip)
    {
        send(detector, EVENT_SYSTEM_FOREGROUND, kSelection);
        if (!focusName.empty())
            send(detector, EVENT_OBJECT_FOCUS, kSelection, 0, 3, focusName);
        if (!tooltip.empty())
            send(detector, EVENT_OBJECT_SHOW, kTooltip, 0, 0, tooltip);
        desktop.addWindow(kToolbar, kZoom, "ZPFloatToolbarClass", "");
        send(detector, EVENT_OBJECT_SHOW, kToolbar);
    }
    Lines passAfter(int ms)
    {
        clock.advance(ms);
        detector.process();
        Lines out;
        for (const std::string& line : listener->take())
            if (line.rfind("tool ", 0) != 0)
                out.push_back(line);
        return out;
    }
    void stopSharing()
    {
        send(detector, EVENT_OBJECT_HIDE, kToolbar);
        desktop.state->destroy(kToolbar);
    }

    ScriptedDesktop desktop;
    ManualClock clock;
    std::shared_ptr<FakeCaptureScript> capture = std::make_shared<FakeCaptureScript>();
    ZoomDetector detector;
    std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();
};

TEST_F(ZoomDetectorTest, SelectionNamesTheSharedWindow)
{
    struct Case {
        const char* focus;
        const char* tooltip;
        const char* expected;
    } cases[] = {
        {"Share Deck", "", "sharing 5 257 Window user"},
        {"\xE5\x88\x86\xE4\xBA\xAB" "Deck", "", "sharing 5 257 Window user"}, // "分享" + title
        {"Teilen Deck", "", "sharing 5 257 Window user"},                      // after the first blank
        {"Deck freigeben", "", "sharing 5 257 Window user"},                   // before the last blank
        {"", "Notes", "sharing 5 258 Window user"},                            // the tooltip alone
        {"Share Deck", "Notes", "sharing 5 257 Window user"},                  // picked by its button
        {"Share Notes", "Deck", "sharing 5 258 Window user"},
        {"Share Deck, Notes", "", "unsupported 5 []"},                         // several windows
        {"Share Deck,", "", "unsupported 5 []"},
        {"Share Slides", "", "unsupported 5 []"},                              // no such window
    };
    addSharingFrame(Box{100, 100, 900, 700}, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.focus) + " / " + c.tooltip);
        share(c.focus, c.tooltip);
        EXPECT_EQ(passAfter(2000), Lines{});
        EXPECT_EQ(passAfter(1), Lines{c.expected});
        stopSharing();
        passAfter(0);
    }
}

TEST_F(ZoomDetectorTest, CommaListsNameTheirLeadingWindows)
{
    const std::tuple<const char*, const char*, bool> table[] = {
        {"Share Deck, Notes", "Deck", true},
        {"Share Deck, Notes", "Deck, Notes", true},
        {"Share Deck, Notes", "Notes", false}, // only the leading windows
        {"Deck, Notes", "Deck", true},         // the whole text when it has no leading word
        {"Share Deck,", "Deck", true},
        {"Share Deck,", "Deck,", false},       // a trailing comma ends no candidate
        {"Share", "Share", true},
        {"", "", false},
    };
    for (const auto& [focus, title, lists] : table)
        EXPECT_EQ(ZoomDetector::focusTextListsTitle(focus, title), lists) << focus << " / " << title;
}

TEST_F(ZoomDetectorTest, SharingFrameOnThePrimaryScreenIsTheDesktop)
{
    struct Case {
        const char* name;
        Box window;
        CapturedPicture picture;
        bool desktop;
    } cases[] = {
        {"exact", Box{0, 0, 1920, 1080}, border(1920, 1080), true},
        {"window two narrower", Box{0, 0, 1918, 1080}, border(1918, 1080), true},
        {"window three narrower", Box{0, 0, 1917, 1080}, border(1917, 1080), false},
        {"window two lower", Box{0, 0, 1920, 1078}, border(1920, 1078), true},
        {"frame three narrower", Box{0, 0, 1920, 1080}, border(1917, 1080), true},
        {"frame four narrower", Box{0, 0, 1920, 1080}, border(1916, 1080), false},
        {"frame wider", Box{0, 0, 1920, 1080}, border(1921, 1080), false},
        {"window moved", Box{1, 0, 1921, 1080}, border(1920, 1080), false},
        {"frame elsewhere", Box{0, 0, 1920, 1080}, border(1920, 1080, -2, kGreen, 5), false},
        {"bottom pair on the last row", Box{0, 0, 1920, 1080}, border(1920, 1080, -1), false},
        {"another colour", Box{0, 0, 1920, 1080}, border(1920, 1080, -2, 0xFF26BF8C), false},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        desktop.state->destroy(kFrame);
        addSharingFrame(c.window, &c.picture);
        share("", "");
        EXPECT_EQ(passAfter(2001), Lines{c.desktop ? "sharing 5 1 Desktop user" : "unsupported 5 []"});
        stopSharing();
        passAfter(0);
    }
    // Not topmost: a window like any other.
    desktop.setTopmost(kFrame, false);
    desktop.state->update(kFrame, [](FakeWindow& w) { w.geometry.window = w.geometry.client = Box{0, 0, 1920, 1080}; });
    share("", "");
    EXPECT_EQ(passAfter(2001), Lines{"unsupported 5 []"});
}

class ZoomDetectorNoFrameTest : public ZoomDetectorTest {
protected:
    ZoomDetectorNoFrameTest() : ZoomDetectorTest(std::chrono::milliseconds(300)) {}
};

TEST_F(ZoomDetectorNoFrameTest, NoFrameInTimeMeansNotTheDesktopAndTheSourceIsClosed)
{
    testsupport::LogCapture::instance().clear();
    addSharingFrame(Box{0, 0, 1920, 1080}, nullptr);
    share("Share Deck", "");
    EXPECT_EQ(passAfter(2001), Lines{"sharing 5 257 Window user"});
    EXPECT_EQ(testsupport::LogCapture::instance().count("[ZoomDetector::isBorderFitScreen] no new frame"), 1);
    std::lock_guard<std::mutex> lock(capture->mutex);
    EXPECT_EQ(capture->made, 1);
    EXPECT_EQ(capture->started, 1);
    EXPECT_EQ(capture->stopped, 1);
    EXPECT_EQ(capture->closed, 1);
    EXPECT_EQ(capture->alive, 0);
}

TEST_F(ZoomDetectorTest, WithoutSharingFrameTheShareIsUnsupportedUnlessItIsTheVirtualBackground)
{
    testsupport::LogCapture::instance().clear();
    share("Share Deck", "");
    EXPECT_EQ(passAfter(2001), Lines{"unsupported 5 []"});
    EXPECT_EQ(testsupport::LogCapture::instance().count("[ZoomDetector::findSharingSourceId] unable to find sharing frame error"), 1);
    stopSharing();
    EXPECT_EQ(passAfter(0), Lines{"unsharing 5 0 []"});

    share("Share PowerPoint as Virtual Background", "");
    EXPECT_EQ(passAfter(2001), Lines{});
    stopSharing();
    EXPECT_EQ(passAfter(0), Lines{"unsharing 5 0 []"}); // it was unsupported sharing all the same
}

TEST_F(ZoomDetectorTest, ToolbarHiddenReportsTheSourceAndResets)
{
    addSharingFrame(Box{100, 100, 900, 700}, nullptr);
    send(detector, EVENT_OBJECT_HIDE, kTooltip); // idle: nothing
    EXPECT_EQ(passAfter(5000), Lines{});
    share("Share Deck", "");
    EXPECT_EQ(passAfter(2001), Lines{"sharing 5 257 Window user"});
    EXPECT_EQ(detector.processName(), "zoom.exe");
    stopSharing();
    EXPECT_EQ(passAfter(0), Lines{"unsharing 5 257 [Window]"});
    EXPECT_EQ(detector.processName(), ""); // reset
    send(detector, EVENT_OBJECT_SHOW, kTooltip);
    EXPECT_EQ(listener->take(), Lines{"tool zoom"}); // a new cycle
}

TEST_F(ZoomDetectorTest, SelectionReopenedAndClosedKeepsSharingSilently)
{
    addSharingFrame(Box{100, 100, 900, 700}, nullptr);
    share("Share Deck", "");
    passAfter(2001);
    send(detector, EVENT_SYSTEM_FOREGROUND, kSelection);
    send(detector, EVENT_OBJECT_STATECHANGE, kSelection, -2, 5); // its close button
    EXPECT_EQ(passAfter(10000), Lines{});
    stopSharing();
    EXPECT_EQ(passAfter(0), Lines{"unsharing 5 257 [Window]"});
}

TEST_F(ZoomDetectorTest, AnotherPickIsReportedAsASwitch)
{
    addSharingFrame(Box{100, 100, 900, 700}, nullptr);
    share("Share Deck", "");
    passAfter(2001);
    send(detector, EVENT_SYSTEM_FOREGROUND, kSelection);
    send(detector, EVENT_SYSTEM_FOREGROUND, kNotes); // the user left the shared window
    send(detector, EVENT_OBJECT_FOCUS, kSelection, 0, 4, "Share Notes");
    send(detector, EVENT_SYSTEM_FOREGROUND, kSelection);
    send(detector, EVENT_OBJECT_HIDE, kSelection);
    EXPECT_EQ(passAfter(3500), Lines{});
    EXPECT_EQ(passAfter(1), Lines{}); // switching
    EXPECT_EQ(passAfter(2000), Lines{});
    EXPECT_EQ(passAfter(1), Lines{"switch 5 258 Window user"});

    // Reopened, nothing else picked: back to sharing after 3500 ms without a report.
    send(detector, EVENT_SYSTEM_FOREGROUND, kSelection);
    send(detector, EVENT_OBJECT_HIDE, kSelection);
    EXPECT_EQ(passAfter(3501), Lines{});
    EXPECT_EQ(passAfter(5000), Lines{});
    stopSharing();
    EXPECT_EQ(passAfter(0), Lines{"unsharing 5 258 [Window]"});
}

TEST_F(ZoomDetectorTest, SelectionClosedBeforeSharingGoesBackToIdle)
{
    send(detector, EVENT_SYSTEM_FOREGROUND, kSelection);
    send(detector, EVENT_OBJECT_STATECHANGE, kSelection, -2, 5);
    desktop.addWindow(kToolbar, kZoom, "ZPFloatToolbarClass", "");
    send(detector, EVENT_OBJECT_SHOW, kToolbar); // idle: not a share
    EXPECT_EQ(passAfter(5000), Lines{});
}

TEST_F(ZoomDetectorTest, MeetingWindowFocusAndZoomFoundRunningAtStart)
{
    detector.process(); // idle: the scan finds Zoom's windows
    EXPECT_EQ(listener->take(), Lines{});
    send(detector, EVENT_SYSTEM_FOREGROUND, kMeetingWindow);
    EXPECT_EQ(listener->take(), (Lines{"tool zoom", "focus 5 773"}));
    EXPECT_EQ(detector.processName(), "zoom.exe");
    send(detector, EVENT_SYSTEM_FOREGROUND, kMeetingWindow);
    EXPECT_EQ(listener->take(), Lines{"focus 5 773"});
}

} // namespace
