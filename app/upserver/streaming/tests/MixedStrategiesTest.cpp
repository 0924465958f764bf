// The mixed, multi-stream and mixed V2 strategies against a recording compositor and session:
// display-use counting, the missing compositor, the ultrawide adaptation, the multi-stream's pause
// table, the keys, the ignored second-content calls, the V2 preferred resolution and the V2 pause.
#include "FakeStreamsSession.h"

#include "upserver/nodes/VideoMixedStream.h"
#include "upserver/nodes/VideoStreamBase.h"
#include "upserver/nodes/tests/NodeTestSupport.h"
#include "upserver/streaming/SecondContentControl.h"
#include "upserver/streaming/StreamStrategySupport.h"
#include "upserver/streaming/StreamsDelegate.h"
#include "upserver/streaming/UPScreenGrabberParameters.h"
#include "upserver/streaming/UPServerMixedStream.h"
#include "upserver/streaming/UPServerMixedStreamV2.h"
#include "upserver/streaming/UPServerMultiStream.h"

#include <QSignalSpy>

#include <testsupport/LogCapture.h>

#include <gtest/gtest.h>

using namespace upserver;
using testsupport::LogCapture;

namespace {

const QString kWindow = QStringLiteral("{\"sourceType\":\"Window\",\"sourceID\":77}");

class DisplaysCompositor : public FakeCompositor {
public:
    std::vector<QSize> getDisplays() const override { return displays; }
    void requestTargetResolution(const QSize& size) override { targets.push_back(size); }
    std::vector<QSize> displays;
    std::vector<QSize> targets;
};

struct Signals {
    explicit Signals(FakeStreamsSession& session)
        : shown(&session, &StreamsSession::sgIsOnDisplay), hidden(&session, &StreamsSession::sgIsNotOnDisplay)
    {
    }
    QStringList all()
    {
        QStringList out;
        for (const QList<QVariant>& s : shown)
            out << QStringLiteral("on %1").arg(s.at(0).toInt());
        for (const QList<QVariant>& s : hidden)
            out << QStringLiteral("off %1 %2").arg(s.at(0).toInt()).arg(s.at(1).toInt());
        shown.clear();
        hidden.clear();
        return out;
    }
    QSignalSpy shown;
    QSignalSpy hidden;
};

// The two strategies whose contents share one Base Unit stream behave alike.
template <class Strategy> struct SharedStreamFixture : ::testing::Test {
    void SetUp() override
    {
        qRegisterMetaType<upserver::StreamType>("upserver::StreamType");
        qRegisterMetaType<unifiedprotocol::ErrorCodes>("unifiedprotocol::ErrorCodes");
        strategy = std::make_unique<Strategy>(&session, &parameters);
        compositor = std::make_shared<DisplaysCompositor>();
    }
    void attach() { strategy->setCompositorProtocolHandler(compositor, unifiedprotocol::Version(1, 1)); }
    FakeStreamsSession session;
    UPScreenGrabberParameters parameters;
    std::shared_ptr<DisplaysCompositor> compositor;
    std::unique_ptr<Strategy> strategy;
};

using SharedStreamTypes = ::testing::Types<UPServerMixedStream, UPServerMixedStreamV2>;
template <class T> using SharedStream = SharedStreamFixture<T>;
TYPED_TEST_SUITE(SharedStream, SharedStreamTypes);

TYPED_TEST(SharedStream, TwoContentsShareOneDisplayRegistration)
{
    this->attach();
    Signals spy(this->session);
    SecondContentControl* second = this->strategy->getSecondContentControl();
    this->strategy->addToDisplay(false);
    second->addSecondContentToDisplay(kWindow);
    EXPECT_EQ(this->compositor->calls, QStringList({"add 0 0", "negotiate 0"}));
    EXPECT_EQ(spy.all(), QStringList({"on 1"})); // the first content is wanted: at once
    this->strategy->onIsOnDisplay(upserver::Content);
    EXPECT_EQ(spy.all(), QStringList({"on 0"}));

    this->compositor->calls.clear();
    this->strategy->removeFromDisplay(); // the second content still wants the stream
    EXPECT_TRUE(this->compositor->calls.isEmpty());
    // Nothing goes to the Base Unit, so no answer would end the take-back: the first content is off
    // the picture at once, and said so.
    EXPECT_EQ(spy.all(), QStringList({"off 0 0"}));
    second->removeSecondContentFromDisplay();
    EXPECT_EQ(this->compositor->calls, QStringList({"remove 0"}));
    // Only the element-pipeline strategy reports the second content's removal itself.
    const bool reportsRemoval = std::is_same<TypeParam, UPServerMixedStream>::value;
    EXPECT_EQ(spy.all(), reportsRemoval ? QStringList({"off 1 0"}) : QStringList());

    // The second content alone: reported when the Base Unit shows the stream.
    this->compositor->calls.clear();
    second->addSecondContentToDisplay(kWindow);
    EXPECT_EQ(this->compositor->calls, QStringList({"add 0 0", "negotiate 0"}));
    EXPECT_TRUE(spy.all().isEmpty());
    this->strategy->onIsOnDisplay(upserver::Content);
    EXPECT_EQ(spy.all(), QStringList({"on 1"}));
    // Off display: type 1 reports are ignored, type 0 clears both.
    this->strategy->onIsNotOnDisplay(upserver::TalkingHeads, unifiedprotocol::ErrorCodes(5));
    EXPECT_TRUE(spy.all().isEmpty());
    this->strategy->onIsNotOnDisplay(upserver::Content, unifiedprotocol::ErrorCodes(5));
    EXPECT_EQ(spy.all(), QStringList({"off 0 5", "off 1 5"}));
}

TYPED_TEST(SharedStream, WithoutACompositorBothAreReportedOffOnce)
{
    Signals spy(this->session);
    this->strategy->addToDisplay(true);
    this->strategy->getSecondContentControl()->addSecondContentToDisplay(kWindow);
    this->strategy->addToDisplay(true);
    // The second content is reported shown at once (the first is wanted); the stream is not.
    EXPECT_EQ(spy.all(), QStringList({"on 1", "off 0 1000", "off 1 1000"}));
}

TYPED_TEST(SharedStream, UltrawideDisplaysTakeOverTheStream)
{
    struct Case {
        QSize display;
        bool ultrawide;
    };
    const Case cases[] = {{{2560, 1080}, true}, {{3440, 1440}, true}, {{1920, 1080}, false},
                          {{2560, 1101}, false}, {{0, 1080}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display.width());
        this->parameters.captureRect = QRect(0, 0, 1920, 1080);
        this->parameters.actualStreamDescription.width = 1920;
        this->parameters.actualStreamDescription.height = 1088;
        this->compositor->displays = {QSize(1920, 1080), c.display};
        this->attach();
        this->strategy->updateScreenGrabberParameters();
        if (c.ultrawide) {
            EXPECT_EQ(this->parameters.captureRect, QRect(QPoint(0, 0), QPoint(c.display.width() - 1, c.display.height() - 1)));
            EXPECT_EQ(this->parameters.actualStreamDescription.width, c.display.width());
            EXPECT_EQ(this->parameters.preferredStreamDescription.height, c.display.height());
        } else {
            EXPECT_EQ(this->parameters.captureRect, QRect(0, 0, 1920, 1080));
            EXPECT_EQ(this->parameters.actualStreamDescription.height, 1088);
        }
    }
}

} // namespace

TEST(MixedStream, SecondContentCallsReachTheGrabberAndDesktopZeroMeansTheSessionScreen)
{
    FakeStreamsSession session;
    UPScreenGrabberParameters parameters;
    parameters.screenId = 2;
    LogCapture::instance().clear();
    UPServerMixedStream strategy(&session, &parameters);
    strategy.getSecondContentControl()->setSecondContentCapturing(true);
    EXPECT_TRUE(strategy.getSecondContentControl()->isLayoutAvailable());
    EXPECT_EQ(LogCapture::instance().count("[UPServerMixedStream::setSecondContentCapturing] enabled=1"), 1);
    EXPECT_EQ(strategy::screenDescriptor(2), QStringLiteral("{\"sourceID\":2,\"sourceType\":\"Desktop\"}"));
    int type = -1;
    int64_t id = -1;
    strategy::parseSource(QStringLiteral("{\"sourceType\":\"Window\",\"sourceID\":\"123\"}"), type, id);
    EXPECT_EQ(type, 2);
    EXPECT_EQ(id, 123);
    strategy::parseSource(QStringLiteral("garbage"), type, id);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(id, 0);
}

namespace {

struct MultiStreamFixture : ::testing::Test {
    void SetUp() override
    {
        qRegisterMetaType<upserver::StreamType>("upserver::StreamType");
        qRegisterMetaType<unifiedprotocol::ErrorCodes>("unifiedprotocol::ErrorCodes");
        LogCapture::instance().clear();
        NodeFactories factories;
        factories.contentSource = [](int32_t type, int64_t id) -> std::unique_ptr<content_source::IContentSource> {
            auto script = std::make_shared<nodetest::EngineScript>();
            script->type = type;
            script->id = id;
            return std::make_unique<nodetest::ScriptedEngine>(script);
        };
        factories.engineOpenWait = nodetest::kOpenEndsWithinTheCall;
        strategy = std::make_unique<UPServerMultiStream>(&session, &parameters, factories);
        compositor = std::make_shared<DisplaysCompositor>();
    }
    // "R" running, "P" paused, per stream.
    QString states() const
    {
        return QString(strategy->stream(0)->isPaused() ? "P" : "R") + (strategy->stream(1)->isPaused() ? "P" : "R");
    }
    FakeStreamsSession session;
    UPScreenGrabberParameters parameters;
    std::shared_ptr<DisplaysCompositor> compositor;
    std::unique_ptr<UPServerMultiStream> strategy;
};

} // namespace

TEST_F(MultiStreamFixture, EachStreamRunsOnlyWhileShownAndNotPaused)
{
    EXPECT_EQ(strategy->getSecondContentControl(), static_cast<SecondContentControl*>(strategy.get()));
    EXPECT_FALSE(strategy->isLayoutAvailable());
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* expected;
    };
    const Step steps[] = {
        {"content shown", [&] { strategy->onIsOnDisplay(upserver::Content); }, "RP"},
        {"second shown", [&] { strategy->onIsOnDisplay(upserver::TalkingHeads); }, "RR"},
        {"strategy paused", [&] { strategy->pausePipeline(); }, "PR"},
        {"resumed", [&] { strategy->resumePipeline(); }, "RR"},
        {"grabbing paused", [&] { parameters.grabbingPaused = true; strategy->updateScreenGrabberParameters(); }, "PP"},
        // A dropped and resumed session, a desktop change and a stream shown keep the person's pause.
        {"session dropped while paused", [&] { strategy->pausePipeline(); }, "PP"},
        {"session resumed while paused", [&] { strategy->resumePipeline(); }, "PP"},
        {"parameters while paused", [&] { strategy->updateScreenGrabberParameters(); }, "PP"},
        {"second shown while paused", [&] { strategy->onIsOnDisplay(upserver::TalkingHeads); }, "PP"},
        {"grabbing again", [&] { parameters.grabbingPaused = false; strategy->resumePipeline(); }, "RR"},
        // Resumed while the session is down: only the second stream, the content one with the session.
        {"paused once more", [&] { parameters.grabbingPaused = true; strategy->updateScreenGrabberParameters(); }, "PP"},
        {"session dropped", [&] { strategy->pausePipeline(); }, "PP"},
        {"resumed while dropped", [&] { parameters.grabbingPaused = false; strategy->updateScreenGrabberParameters(); }, "PR"},
        {"session back", [&] { strategy->resumePipeline(); }, "RR"},
        {"second off", [&] { strategy->onIsNotOnDisplay(upserver::TalkingHeads, unifiedprotocol::ErrorCodes(0)); }, "RP"},
        {"content removed", [&] { strategy->removeFromDisplay(); }, "PP"},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(states(), QString::fromLatin1(step.expected)) << step.what;
    }
}

TEST_F(MultiStreamFixture, SecondContentNeedsCapturingAndKeysGateTheConnection)
{
    strategy->setCompositorProtocolHandler(compositor, unifiedprotocol::Version(1, 1));
    strategy->addSecondContentToDisplay(kWindow);
    strategy->removeSecondContentFromDisplay();
    EXPECT_TRUE(compositor->calls.isEmpty());
    strategy->setSecondContentCapturing(true);
    strategy->addSecondContentToDisplay(kWindow);
    EXPECT_EQ(compositor->calls, QStringList({"add 1 0", "negotiate 1"}));
    strategy->onIsOnDisplay(upserver::TalkingHeads);
    EXPECT_EQ(states(), QStringLiteral("PR"));
    compositor->calls.clear();
    strategy->setSecondContentCapturing(false); // takes the second stream off first
    EXPECT_EQ(compositor->calls, QStringList({"remove 1"}));
    EXPECT_EQ(states(), QStringLiteral("PP"));

    Signals spy(session);
    strategy->onIsNotOnDisplay(upserver::TalkingHeads, unifiedprotocol::ErrorCodes(7));
    EXPECT_EQ(spy.all(), QStringList({"off 1 7"}));

    strategy->startPipeline(QStringLiteral("S"));
    EXPECT_EQ(LogCapture::instance().count("[upserver::UPServerMultiStream::startPipeline] ID: S Keys still empty."), 1);
}

namespace {

// Scripted sources for the node strategies: a window (type 2) of 800x600, a screen of 1920x1080.
NodeFactories scriptedWindowAndScreen()
{
    NodeFactories factories;
    factories.contentSource = [](int32_t type, int64_t id) -> std::unique_ptr<content_source::IContentSource> {
        auto script = std::make_shared<nodetest::EngineScript>();
        script->type = type;
        script->id = id;
        script->native = type == 2 ? content_source::Size{800, 600} : content_source::Size{1920, 1080};
        return std::make_unique<nodetest::ScriptedEngine>(script);
    };
    factories.engineOpenWait = nodetest::kOpenEndsWithinTheCall;
    return factories;
}

} // namespace

TEST(MixedStreamV2, PreferredResolutionFollowsWhatIsShown)
{
    FakeStreamsSession session;
    UPScreenGrabberParameters parameters;
    UPServerMixedStreamV2 strategy(&session, &parameters, scriptedWindowAndScreen());
    auto compositor = std::make_shared<DisplaysCompositor>();
    strategy.setCompositorProtocolHandler(compositor, unifiedprotocol::Version(1, 1));
    EXPECT_EQ(strategy.getPreferredResolution(), QSize(-1, -1));
    strategy.setContentSource(QStringLiteral("{\"sourceType\":\"Desktop\",\"sourceID\":1}"));
    strategy.addToDisplay(false);
    EXPECT_EQ(strategy.getPreferredResolution(), QSize(1920, 1080));
    strategy.getSecondContentControl()->addSecondContentToDisplay(kWindow);
    EXPECT_EQ(strategy.getPreferredResolution(), QSize(1920, 1080)); // no display list: the primary's size
    compositor->displays = {QSize(3840, 2160), QSize(1280, 720)};
    EXPECT_EQ(strategy.getPreferredResolution(), QSize(3840, 2160));
    strategy.removeFromDisplay();
    EXPECT_EQ(strategy.getPreferredResolution(), QSize(800, 600));
    EXPECT_FALSE(compositor->targets.empty());
    EXPECT_EQ(compositor->targets.back(), QSize(800, 600));

    // The delegate answers for it only while it is the active strategy.
    StreamsDelegate delegate(&session, &parameters);
    EXPECT_EQ(delegate.getPreferredResolution(), QSize(-1, -1));
}

// The person's pause stops the V2 stream (the parameter record's flag and a parameter update), a
// session dropped and resumed while paused leaves it stopped, and only the resume starts it again.
TEST(MixedStreamV2, PauseHoldsThroughADroppedSessionAndEndsWithTheResume)
{
    FakeStreamsSession session;
    UPScreenGrabberParameters parameters;
    UPServerMixedStreamV2 strategy(&session, &parameters, scriptedWindowAndScreen());
    strategy.setCompositorProtocolHandler(std::make_shared<DisplaysCompositor>(), unifiedprotocol::Version(1, 1));
    strategy.setContentSource(QStringLiteral("{\"sourceType\":\"Desktop\",\"sourceID\":1}"));
    strategy.addToDisplay(false);
    const auto pause = [&](bool on) {
        parameters.grabbingPaused = on;
        strategy.updateScreenGrabberParameters();
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        bool paused;
    };
    const Step steps[] = {
        {"shown", [&] { strategy.onIsOnDisplay(upserver::Content); strategy.resumePipeline(); }, false},
        {"paused", [&] { pause(true); }, true},
        {"paused again", [&] { pause(true); }, true},
        {"session dropped while paused", [&] { strategy.pausePipeline(); }, true},
        {"session resumed while paused", [&] { strategy.resumePipeline(); }, true},
        {"shown again while paused", [&] { strategy.onIsOnDisplay(upserver::Content); }, true},
        {"resumed", [&] { pause(false); }, false},
        {"paused, second round", [&] { pause(true); }, true},
        {"session dropped", [&] { strategy.pausePipeline(); }, true},
        {"resumed while the session is down", [&] { pause(false); }, true},
        {"session back", [&] { strategy.resumePipeline(); }, false},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(strategy.stream()->isPaused(), step.paused) << step.what;
    }
}
