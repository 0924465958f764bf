// The Zoom meeting-room detector on the scripted desktop: the container chosen (pop-up video port,
// floating video, meeting window), the pop-out content shared and unshared, the meeting's end, the
// floating toolbar that holds events back and the feature-4 gate.
#include "Recording.h"
#include "ScriptedDesktop.h"

#include <meetingia/ZoomMeetingRoomDetector.h>

#include <gtest/gtest.h>

using namespace meetingtest;
using meetingia::ZoomMeetingRoomDetector;
using system_event::EVENT_OBJECT_SHOW;
using Lines = std::vector<std::string>;

namespace {

const char* const kZoom = "C:\\Program Files\\Zoom\\bin\\Zoom.exe";
constexpr WindowId kContent = 0x401, kFloating = 0x402, kFloatingChild = 0x403, kVideoContainer = 0x404,
                   kVideoPort = 0x405, kToolbar = 0x406;

class ZoomMeetingRoomTest : public ::testing::Test {
public:
    ZoomMeetingRoomTest()
    {
        detector.setEventListener(listener);
        detector.setHostFlowDelegate(delegate);
    }
    void addContent() { desktop.addWindow(kContent, kZoom, "ZPContentViewWndClass", "Zoom Meeting"); }
    void addFloatingByTitle() { desktop.addWindow(kFloating, kZoom, "ZPFloatVideoWndClass", "zFloatSizableParentWndCls"); }
    void addFloatingByClass(bool withVideoContainer)
    {
        desktop.addWindow(kFloating, kZoom, "ZPFloatVideoWndClass", "Zoom");
        FakeWindow child;
        child.id = kFloatingChild;
        child.parent = kFloating;
        child.className = "ZPFloatVideoPanel";
        child.styles.visible = child.styles.child = true;
        desktop.state->windows.push_back(child);
        if (withVideoContainer) {
            child.id = kVideoContainer;
            child.parent = kFloatingChild;
            child.className = "VideoContainerWndClass";
            desktop.state->windows.push_back(child);
        }
    }
    void addVideoPort(bool popup)
    {
        desktop.addWindow(kVideoPort, kZoom, "ZPVideoPortWndClass", "VideoPortContainer");
        desktop.state->update(kVideoPort, [popup](FakeWindow& w) { w.styles.popup = popup; });
    }
    Lines passes(int count, int msBetween = 0)
    {
        for (int i = 0; i < count; ++i) {
            clock.advance(msBetween);
            detector.process();
        }
        return listener->take();
    }

    ScriptedDesktop desktop;
    ManualClock clock;
    ZoomMeetingRoomDetector detector{clock.clock()};
    std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();
    std::shared_ptr<StubDelegate> delegate = std::make_shared<StubDelegate>();
};

TEST_F(ZoomMeetingRoomTest, ContainerIsThePopUpVideoPortThenTheFloatingVideoThenTheMeetingWindow)
{
    const std::string start = " winapi zoom.exe 0 19045";
    struct Case {
        const char* name;
        std::function<void(ZoomMeetingRoomTest&)> arrange;
        Lines expected;
    } cases[] = {
        {"meeting window", [](ZoomMeetingRoomTest& t) { t.addContent(); }, {"start 6 1025" + start}},
        {"floating by title",
         [](ZoomMeetingRoomTest& t) {
             t.addContent();
             t.addFloatingByTitle();
         },
         {"sharing 5 1025 Window user", "start 6 1026" + start}},
        {"floating by its video container",
         [](ZoomMeetingRoomTest& t) {
             t.addContent();
             t.addFloatingByClass(true);
         },
         {"sharing 5 1025 Window user", "start 6 1026" + start}},
        {"floating class without video container",
         [](ZoomMeetingRoomTest& t) {
             t.addContent();
             t.addFloatingByClass(false);
         },
         {"start 6 1025" + start}},
        {"pop-up video port",
         [](ZoomMeetingRoomTest& t) {
             t.addContent();
             t.addFloatingByTitle();
             t.addVideoPort(true);
         },
         {"sharing 5 1025 Window user", "start 6 1029" + start}},
        {"video port that is no pop-up",
         [](ZoomMeetingRoomTest& t) {
             t.addContent();
             t.addVideoPort(false);
         },
         {"start 6 1025" + start}},
        {"video port that is no pop-up alone", [](ZoomMeetingRoomTest& t) { t.addVideoPort(false); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (WindowId w : {kContent, kFloating, kVideoPort})
            desktop.state->destroy(w);
        c.arrange(*this);
        ZoomMeetingRoomDetector fresh(clock.clock());
        fresh.setEventListener(listener);
        fresh.setHostFlowDelegate(delegate);
        for (int i = 0; i < 4; ++i)
            fresh.process(); // scan, container chosen at once (the clock's zero), start reported
        EXPECT_EQ(listener->take(), c.expected);
    }
}

TEST_F(ZoomMeetingRoomTest, PoppedOutContentIsSharedOnceAndUnsharedOnce)
{
    addContent();
    addFloatingByTitle();
    EXPECT_EQ(passes(3), (Lines{"sharing 5 1025 Window user", "start 6 1026 winapi zoom.exe 0 19045"}));
    EXPECT_EQ(passes(3, 2001), Lines{});
    desktop.state->hide(kFloating); // the content goes back into the meeting window
    EXPECT_EQ(passes(1, 2001), Lines{"unsharing 5 1025 [Window]"});
    EXPECT_EQ(passes(1), Lines{"layout 6 1025"});
    EXPECT_EQ(passes(3, 2001), Lines{});

    // Meeting closed: unsharing of the container, then the end of the meeting; then waiting.
    desktop.state->destroy(kContent);
    EXPECT_EQ(passes(1), (Lines{"unsharing 5 1025 [Window]", "stop 6 1025"}));
    EXPECT_EQ(passes(3, 2001), Lines{});
    addContent();
    send(detector, EVENT_OBJECT_SHOW, kContent);
    EXPECT_EQ(passes(2, 2001), Lines{"start 6 1025 winapi zoom.exe 0 19045"});
}

TEST_F(ZoomMeetingRoomTest, SharingUserFlagComesFromTheDelegateAndNeedsIt)
{
    delegate->hostFlowUser = false;
    addContent();
    addFloatingByTitle();
    EXPECT_EQ(passes(3).front(), "sharing 5 1025 Window found");

    ZoomMeetingRoomDetector noDelegate(clock.clock());
    noDelegate.setEventListener(listener);
    for (int i = 0; i < 3; ++i)
        noDelegate.process();
    EXPECT_EQ(listener->take(), Lines{"start 6 1026 winapi zoom.exe 0 19045"}); // no pop-out report
}

TEST_F(ZoomMeetingRoomTest, FloatingToolbarAtTheScanHoldsEventsBackUntilHidden)
{
    addContent();
    desktop.addWindow(kToolbar, kZoom, "ZPFloatToolbarClass", "");
    EXPECT_EQ(passes(1), Lines{}); // scan: waiting
    send(detector, EVENT_OBJECT_SHOW, kContent);
    EXPECT_EQ(passes(3, 2001), Lines{});
    desktop.state->hide(kToolbar);
    detector.process();
    send(detector, EVENT_OBJECT_SHOW, kContent);
    EXPECT_EQ(passes(2), Lines{"start 6 1025 winapi zoom.exe 0 19045"});
}

TEST_F(ZoomMeetingRoomTest, FeatureFourOffChangesNothingButTheEndOfAContainer)
{
    addContent();
    EXPECT_EQ(passes(3), Lines{"start 6 1025 winapi zoom.exe 0 19045"});
    delegate->feature4 = false;
    addFloatingByTitle();
    send(detector, EVENT_OBJECT_SHOW, kFloating);
    EXPECT_EQ(passes(3, 2001), Lines{});
    desktop.state->destroy(kContent);
    EXPECT_EQ(passes(1), (Lines{"unsharing 5 1025 [Window]", "stop 6 1025"}));

    ZoomMeetingRoomDetector gated(clock.clock());
    gated.setEventListener(listener);
    gated.setHostFlowDelegate(delegate);
    addContent();
    for (int i = 0; i < 4; ++i)
        gated.process();
    EXPECT_EQ(listener->take(), Lines{});
}

} // namespace
