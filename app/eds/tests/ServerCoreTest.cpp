// The server core against a recording stand-in for its grabbers and a handler with scripted
// sessions: grabber control, stream resolution, frame-rate adaptation, receiver settings, remote input.
#include "eds/Desktop.h"
#include "eds/DesktopInterface.h"
#include "eds/EDSScreenGrabberElement.h"
#include "eds/EDSScreenGrabberImage.h"
#include "eds/EDSServer.h"
#include "codecs/EDSH264Codec.h"
#include "codecs/EDSHybridCodec.h"

#include "LogCapture.h"
#include "ServerFakes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

struct Fixture {
    QStringList calls;
    FakeHandler* handler = nullptr;
    qint64 clockMs = 100000;
    std::unique_ptr<EDSServerP> core;

    EDSServerP::HandlerFactory handlerFactory()
    {
        return [this](EDSServerP* p) { return handler = new FakeHandler(p); };
    }
    EDSServerP::GrabbersFactory grabbersFactory()
    {
        return [this](EDSServerP*, EDSTimestampProvider*) { return new RecordingGrabbers(&calls); };
    }
    explicit Fixture(bool service = false)
    {
        core = std::make_unique<EDSServerP>(service, handlerFactory(), grabbersFactory(), [this] { return clockMs; });
        // The first poll takes the configuration over, so later polls see no change.
        core->mpOnUpdateScreenCaptureTimer();
        settle();
        calls.clear();
    }
    ~Fixture()
    {
        core.reset();
        QCoreApplication::processEvents();
    }
    // Runs the event loop until the pending scaled-resolution computation has run.
    void settle()
    {
        QElapsedTimer deadline;
        deadline.start();
        do
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        while (core->mfIsScaledResolutionPending() && deadline.elapsed() < 10000);
    }
};

// A frame item held the way a pool holds it (one unnamed reference), so the core's references
// never free it.
// A pooled item; the encoder fills it again before every frame (the fan-out releases its bytes).
struct PooledFrame {
    EDSScreenGrabberData* d;
    int bytes;
    PooledFrame(int codecType, int aBytes) : d(new EDSScreenGrabberData(0, nullptr)), bytes(aBytes)
    {
        d->mpRef(QString());
        d->mvCodecType = codecType;
        d->mvEncodedOutput = QByteArray(bytes, 'x');
    }
    ~PooledFrame() { d->mpUnRef(QString()); }
    EDSScreenGrabberDataWrapper wrap() const
    {
        d->mvEncodedOutput = QByteArray(bytes, 'x');
        return EDSScreenGrabberDataWrapper(QStringLiteral("test"), d);
    }
};

// True when `wanted` appear in `calls` in this order (other calls may lie between).
bool inOrder(const QStringList& calls, const QStringList& wanted)
{
    int at = 0;
    for (const QString& c : calls)
        if (at < wanted.size() && c == wanted[at])
            ++at;
    return at == wanted.size();
}

std::vector<std::string> linesContaining(const std::string& text)
{
    std::vector<std::string> out;
    for (const auto& l : testlog::take())
        if (l.find(text) != std::string::npos)
            out.push_back(l);
    return out;
}

class ServerCore : public ::testing::Test {
protected:
    void SetUp() override
    {
        installDesktop(makeConfig({QRect(0, 0, 1920, 1080)}, 1));
        testlog::take();
    }
    void TearDown() override { edscommon::desktopinterface::setFunctions(edscommon::desktopinterface::Functions()); }
};

TEST_F(ServerCore, ScreenGrabberDefaultsPasswordAndRelayedSignals)
{
    QTemporaryDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QStringList calls;
    FakeHandler* handler = nullptr;
    {
        ScreenGrabber grabber(
            QStringLiteral("127.0.0.1:9876"), [&](EDSServerP* p) { return handler = new FakeHandler(p); },
            [&](EDSServerP*, EDSTimestampProvider*) { return new RecordingGrabbers(&calls); });
        EXPECT_TRUE(grabber.mpIsPaused());
        EXPECT_TRUE(grabber.mpOffersVideo());
        EXPECT_FALSE(grabber.mpOffersAudio());
        EXPECT_EQ(grabber.mpGetMaximumResolution(), QSize(1920, 1200));
        EXPECT_FLOAT_EQ(grabber.mpGetFrameRate(), 30.0f);
        EXPECT_FALSE(grabber.mpIsKeyboardMouseControlAllowed());
        EXPECT_EQ(grabber.mpGetBlankingPolicy(), EDSBlankingPolicyBlankOnClientRequest);
        EXPECT_TRUE(grabber.mpIsDataConnectionEncrypted());
        EXPECT_TRUE(grabber.mpIsDataConnectionCompressed());
        EXPECT_FALSE(grabber.mpIsCtrlAltDeleteAvailable());
        EXPECT_EQ(grabber.mpGetImageQuality(), 85);
        EXPECT_EQ(grabber.mpGetChannelBandwidth(), 1572864);
        const QList<QPair<QString, QString>> targets{qMakePair(QStringLiteral("127.0.0.1:9876"), QString())};
        EXPECT_EQ(grabber.mpGetOutgoingConnections(), targets);
        EXPECT_EQ(grabber.mpGetPassword(), QString::fromLatin1(ScreenGrabber::kAdminPasswordDefault));
        EXPECT_TRUE(grabber.mpGetInputDesktopOverlay().contains(QString(2, QChar(0x275A))));
        EXPECT_TRUE(grabber.mpGetInputDesktopOverlay().contains(":/icons/icon.png"));
        EXPECT_FALSE(QImage(":/icons/icon.png").isNull());

        std::map<std::string, int> seen;
        auto count = [&](const char* name) { return [&seen, name](auto&&...) { ++seen[name]; }; };
        QObject::connect(&grabber, &EDSServer::sgCaptureRegionChanged, count("region"));
        QObject::connect(&grabber, &EDSServer::sgNumberOfConnectionsChanged, count("number"));
        QObject::connect(&grabber, &EDSServer::sgMessageReceivedFromClient, count("message"));
        QObject::connect(&grabber, &EDSServer::sgConnectionAdded, count("added"));
        QObject::connect(&grabber, &EDSServer::sgConnectionRemoved, count("removed"));
        QObject::connect(&grabber, &EDSServer::sgPreviewCalculated, count("preview"));
        QObject::connect(&grabber, &EDSServer::sgBandwidthMeasurementDone, count("bandwidth"));
        QObject::connect(&grabber, &EDSServer::sgIsValidRecordingDeviceChanged, count("device"));
        QObject::connect(&grabber, &EDSServer::sgRemoteSessionIDChanged, count("remote"));
        QObject::connect(&grabber, &EDSServer::sgTargetResolutionChanged, count("target"));
        QObject::connect(&grabber, &EDSServer::sgNativeResolutionChanged, count("native"));
        QObject::connect(&grabber, &EDSServer::sgCapturedScreenLost, count("lost"));
        EDSServerP* core = grabber.core();
        emit core->sgCaptureRegionChanged(1, 2, 3, 4);
        emit core->sgNumberOfConnectionsChanged(1);
        emit core->sgMessageReceivedFromClient("a", "b");
        emit core->sgConnectionAdded("a");
        emit core->sgConnectionRemoved("a");
        emit core->sgPreviewCalculated(1, QImage());
        emit core->sgBandwidthMeasurementDone(1, 2);
        emit core->sgIsValidRecordingDeviceChanged(true);
        emit core->sgRemoteSessionIDChanged();
        emit core->sgTargetResolutionChanged(QSize());
        emit core->sgNativeResolutionChanged(QSize());
        emit core->sgCapturedScreenLost(EDSExtendedDesktopModeOn);
        EXPECT_EQ(seen.size(), 12u);
        for (const auto& [name, n] : seen)
            EXPECT_EQ(n, 1) << name;

        // A stored setting wins over the default.
        QSettings().setValue(ScreenGrabber::kAdminPasswordKey, "s3cret-pw");
        EXPECT_EQ(ScreenGrabber::adminPasswordSetting(), "s3cret-pw");
        ASSERT_TRUE(grabber.mpStartServer());
        EXPECT_TRUE(handler->mfIsStarted());
    }
    // The destructor stopped the server; no line ever carried the password.
    EXPECT_TRUE(linesContaining(ScreenGrabber::kAdminPasswordDefault).empty());
}

TEST_F(ServerCore, UpdateStateRunsTheGrabbersOnlyForConnectedSessions)
{
    struct Case {
        const char* name;
        bool session;
        bool video;
        bool paused;
        EDSBlankingPolicy policy;
        QStringList wanted;
        QStringList absent;
    };
    const QList<Case> cases = {
        {"no session", false, false, false, EDSBlankingPolicyNeverBlank,
         {"controlSetInputBlocked(0)", "mouseStop", "screenStop", "audioStop", "controlStop"}, {"screenStart(0)"}},
        {"no session, always blank", false, false, false, EDSBlankingPolicyAlwaysBlank,
         {"controlSetInputBlocked(1)", "mouseStop", "screenStop", "controlStop"}, {"controlSetInputBlocked(0)"}},
        {"no session, blank when scraping", false, false, false, EDSBlankingPolicyAlwaysBlankWhenScraping,
         {"controlSetInputBlocked(0)", "screenStop"}, {"controlSetInputBlocked(1)"}},
        {"paused session requesting video", true, true, true, EDSBlankingPolicyNeverBlank,
         {"controlSetInputBlocked(0)", "screenPause", "screenStart(0)", "audioStop", "mouseStop", "controlStart"},
         {"mouseStart", "screenResume"}},
        {"running session requesting video", true, true, false, EDSBlankingPolicyAlwaysBlankWhenScraping,
         {"controlSetInputBlocked(1)", "screenResume", "screenStart(0)", "mouseStart", "controlStart"}, {"screenPause"}},
        {"session without video", true, false, false, EDSBlankingPolicyNeverBlank, {"screenStop", "mouseStart"},
         {"screenStart(0)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.core->mpSetBlankingPolicy(c.policy);
        f.core->mpSetPaused(c.paused);
        if (c.session)
            f.handler->addSession("s1", true, c.video);
        f.calls.clear();
        f.core->mpUpdateState();
        EXPECT_TRUE(inOrder(f.calls, c.wanted)) << f.calls.join(' ').toStdString();
        for (const QString& a : c.absent)
            EXPECT_FALSE(f.calls.contains(a)) << a.toStdString();
    }

    // The same pause value twice: one update.
    Fixture f;
    f.handler->addSession("s1", true, true);
    f.core->mpSetPaused(true);
    EXPECT_FALSE(f.calls.isEmpty());
    f.calls.clear();
    f.core->mpSetPaused(true);
    EXPECT_TRUE(f.calls.isEmpty());

    // The last session leaving suspends the grabbers.
    f.calls.clear();
    f.handler->mpRemoveConnection(f.handler->mfGetSessions().first());
    f.settle();
    EXPECT_TRUE(inOrder(f.calls, {"mouseStop", "screenStop", "audioStop", "controlStop"})) << f.calls.join(' ').toStdString();
}

TEST_F(ServerCore, ScaledResolutionFollowsCaptureTargetAndMaximum)
{
    struct Case {
        const char* name;
        QSize capture;
        QSize target;
        bool scaling;
        QString expected; // the call to the screen grabber thread
    };
    const QList<Case> cases = {
        {"scaled to target", {1920, 1080}, {1280, 720}, true, "screenSetTargetResolution(1280,720,0,0)"},
        {"factor above 0.8", {1920, 1080}, {1600, 900}, true, "screenSetTargetResolution(1920,1080,0,0)"},
        {"width padded to 16", {1366, 768}, {-1, -1}, false, "screenSetTargetResolution(1366,768,10,0)"},
        {"height padded to 2", {1024, 767}, {-1, -1}, false, "screenSetTargetResolution(1024,767,0,1)"},
        {"zero width target is unknown", {1920, 1080}, {0, 720}, true, "screenSetTargetResolution(1920,1080,0,0)"},
        {"scaling off", {1920, 1080}, {640, 360}, false, "screenSetTargetResolution(1920,1080,0,0)"},
        {"target bounded by maximum", {3840, 2160}, {3840, 2160}, true, "screenSetTargetResolution(2560,1440,0,0)"},
    };
    // Constructed on a 640x480 screen, so every case below computes a new resolution.
    installDesktop(makeConfig({QRect(0, 0, 640, 480)}, 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.core->mpSetSenderSideScalingEnabled(c.scaling);
        f.core->mpSetCaptureSize(c.capture.width(), c.capture.height());
        FakeSession* s = f.handler->addSession("s1", true, true);
        s->mvTargetResolution = c.target;
        emit f.handler->sgTargetResolutionChanged();
        testlog::take();
        f.calls.clear();
        f.settle();
        EXPECT_EQ(f.calls.filter("screenSetTargetResolution").join(' '), c.expected);
        EXPECT_EQ(s->mvSettingsSent, 1);
        EXPECT_EQ(f.core->mfGetPadding(),
                  QSize(c.expected.section(',', 2, 2).toInt(), c.expected.section(',', 3, 3).remove(')').toInt()));
    }

    // The no-scaling line with its factor; two target changes in one turn give one computation.
    installDesktop(makeConfig({QRect(0, 0, 1920, 1080)}, 1));
    Fixture f;
    FakeSession* s = f.handler->addSession("s1", true, true);
    s->mvTargetResolution = QSize(1280, 720);
    emit f.handler->sgTargetResolutionChanged();
    s->mvTargetResolution = QSize(1600, 900);
    emit f.handler->sgTargetResolutionChanged();
    testlog::take();
    f.settle();
    EXPECT_EQ(f.calls.filter("screenSetTargetResolution").size(), 0); // 1920x1080 already
    const auto lines = testlog::take();
    EXPECT_EQ(testlog::count(lines, "No sender side scaling is done because scale factor 0.833333 is bigger than 0.8."), 1);
    EXPECT_EQ(f.core->mpGetStreamResolution(), QSize(1920, 1080));
}

TEST_F(ServerCore, CaptureRegionFollowsTheConfiguration)
{
    Fixture f;
    QList<QList<int>> regions;
    QList<int> lost;
    QObject::connect(f.core.get(), &EDSServerP::sgCaptureRegionChanged,
                     [&](int x, int y, int w, int h) { regions.append({x, y, w, h}); });
    QObject::connect(f.core.get(), &EDSServerP::sgCapturedScreenLost, [&](EDSExtendedDesktopMode m) { lost << m; });

    // Second screen, turned by 270 degrees, captured in extended mode.
    EDSDesktopConfiguration c = makeConfig({QRect(0, 0, 1920, 1080), QRect(1920, 0, 1080, 1920)}, 2, 270);
    c.captureMode = 1;
    installDesktop(c);
    f.core->mpOnUpdateScreenCaptureTimer();
    EXPECT_EQ(regions, (QList<QList<int>>{{1920, 0, 1080, 1920}}));
    EXPECT_EQ(lost, QList<int>{1});
    EXPECT_EQ(f.core->mpGetRotation(), 3);
    EXPECT_TRUE(inOrder(f.calls, {"screenSetScreenID(2)", "screenSetScreenRect(1920,0,2999,1919)", "screenSetRotation(3)"}));
    // The same configuration again: nothing.
    f.calls.clear();
    f.core->mpOnUpdateScreenCaptureTimer();
    EXPECT_TRUE(f.calls.isEmpty());

    // In transition: ignored until it settles.
    EDSDesktopConfiguration moving = makeConfig({QRect(0, 0, 1920, 1080)}, 1);
    moving.inTransition = true;
    installDesktop(moving);
    f.core->mpOnUpdateScreenCaptureTimer();
    EXPECT_EQ(regions.size(), 1);

    // A captured id without its screen keeps the region and is logged once.
    installDesktop(makeConfig({QRect(0, 0, 1920, 1080)}, 7));
    testlog::take();
    f.core->mpOnUpdateScreenCaptureTimer();
    f.core->mpOnUpdateScreenCaptureTimer();
    EXPECT_EQ(linesContaining("is not in the desktop configuration").size(), 1u);
    int x, y, w, h;
    f.core->mpGetCaptureRegion(x, y, w, h);
    EXPECT_EQ(QRect(x, y, w, h), QRect(1920, 0, 1080, 1920));

    installDesktop(makeConfig({QRect(0, 0, 1920, 1080)}, 1));
    f.core->mpOnUpdateScreenCaptureTimer();
    EXPECT_EQ(regions.last(), (QList<int>{0, 0, 1920, 1080}));
}

TEST_F(ServerCore, FrameRateAdaptsToClientChannelAndMaximum)
{
    struct Case {
        const char* name;
        float clientRate; // 0: no session reports one
        int frames;
        int bytes;
        float expected;
    };
    const QList<Case> cases = {
        {"client is slowest", 25.0f, 10, 50000, 25.0f},
        {"channel is slowest", 25.0f, 10, 200000, 1572864.0f / 200000.0f},
        {"nothing known", 0.0f, 0, 0, 30.0f},
        {"never below one", 0.25f, 10, 50000, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.core->mpSetMaximumFrameRate(30.0f);
        f.core->mpSetChannelBandwidth(1572864);
        if (c.clientRate > 0)
            f.handler->addSession("s1", true, true)->mvFrameRate = c.clientRate;
        PooledFrame frame(EDSCodecTypeHybrid, c.bytes);
        for (int i = 0; i < c.frames; ++i) {
            f.clockMs += 100;
            f.core->mpOnVideoDataAvailable(frame.wrap());
        }
        f.core->mpOnAdaptFrameRate();
        EXPECT_NEAR(f.core->mfGetCurrentFrameRate(), c.expected, 0.01f);
    }

    // Frames older than two seconds no longer count.
    Fixture f;
    f.core->mpSetMaximumFrameRate(30.0f);
    f.core->mpSetChannelBandwidth(1572864);
    PooledFrame big(EDSCodecTypeHybrid, 200000), small(EDSCodecTypeHybrid, 50000);
    for (int i = 0; i < 10; ++i)
        f.core->mpOnVideoDataAvailable(big.wrap());
    f.clockMs += 2500;
    for (int i = 0; i < 10; ++i)
        f.core->mpOnVideoDataAvailable(small.wrap());
    f.core->mpOnAdaptFrameRate();
    EXPECT_FLOAT_EQ(f.core->mfGetCurrentFrameRate(), 30.0f);
    // Statistics after ten seconds.
    f.clockMs += 10001;
    testlog::take();
    f.core->mpOnAdaptFrameRate();
    EXPECT_EQ(linesContaining("Framerate client 1000 channel 30 total 30").size(), 1u);
}

std::string pythonReadsResult(const QString& xml)
{
    QProcess p;
    p.start("python3", {"-c", "import sys,xml.etree.ElementTree as E;r=E.fromstring(sys.argv[1]);"
                              "print(r.find('Notify/Action').get('command'),r.find('Notify/Result').get('value'))",
                        xml});
    if (!p.waitForFinished(30000))
        return "python3 did not finish";
    return p.readAllStandardOutput().trimmed().toStdString();
}

TEST_F(ServerCore, ReceiverSettingsAndNotifications)
{
    Fixture f;
    FakeSession* a = f.handler->addSession("a", true, true);
    FakeSession* b = f.handler->addSession("b", false, false);

    f.core->mpSetImageQuality(85);
    f.core->mpSetMaximumFrameRate(25.5f);
    f.core->mpSetMaximumFrameRate(-5.0f);
    ASSERT_EQ(a->mvAdminMessages.size(), 3);
    EXPECT_TRUE(b->mvAdminMessages.isEmpty());
    EXPECT_EQ(pythonReadsResult(a->mvAdminMessages[0]), "setImageQuality 85");
    EXPECT_EQ(pythonReadsResult(a->mvAdminMessages[1]), "setMaximumFrameRate 25.5");
    // The stored rate is announced.
    EXPECT_FLOAT_EQ(f.core->mpGetFrameRate(), 1.0f);
    EXPECT_EQ(pythonReadsResult(a->mvAdminMessages[2]), "setMaximumFrameRate 1");

    // Every listed change sends the settings to every session once.
    const QList<QPair<const char*, std::function<void()>>> changes = {
        {"policy", [&] { f.core->mpSetBlankingPolicy(EDSBlankingPolicyAlwaysBlank); }},
        {"permission", [&] { f.core->mpSetKeyboardMouseControlAllowed(false); }},
        {"offers video", [&] { f.core->mpSetOffersVideo(false); }},
        {"offers audio", [&] { f.core->mpSetOffersAudio(true); }},
        {"quality", [&] { f.core->mpSetImageQuality(70); }},
        {"rate", [&] { f.core->mpSetMaximumFrameRate(12.0f); }},
        {"override", [&] { f.core->mpOverrideCaptureContents("<EDSOverlay/>"); }},
        {"override ends", [&] { f.core->mpStopOverridingCaptureContents(); }},
        {"scaled resolution", [&] { f.core->mpSetCaptureSize(1280, 1024); f.settle(); }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.first);
        a->mvSettingsSent = b->mvSettingsSent = 0;
        change.second();
        EXPECT_EQ(a->mvSettingsSent, 1);
        EXPECT_EQ(b->mvSettingsSent, 1);
    }

    // Blanking stays on when the policy moves to blankOnClientRequest.
    EXPECT_TRUE(f.core->mpIsBlanking());
    f.core->mpSetBlankingPolicy(EDSBlankingPolicyBlankOnClientRequest);
    EXPECT_TRUE(f.core->mpIsBlanking());
    f.core->mpSetBlankingPolicy(EDSBlankingPolicyNeverBlank);
    EXPECT_FALSE(f.core->mpIsBlanking());

    // An overlay that does not parse: false, the black default kept, the text still passed on.
    f.calls.clear();
    QString overlay;
    EXPECT_FALSE(f.core->mpOverrideCaptureContents("<EDSOverlay"));
    EXPECT_TRUE(f.core->mpIsCaptureContentsOverridden(overlay));
    EXPECT_EQ(overlay, "<EDSOverlay margin='30' backgroundColor='#000000'></EDSOverlay>");
    EXPECT_TRUE(f.calls.contains("screenSetOverrideOverlay:<EDSOverlay"));
    f.core->mpStopOverridingCaptureContents();

    // CPU load is clamped.
    f.core->mpSetMaximumCPULoad(150);
    EXPECT_EQ(f.core->mpGetMaximumCPULoad(), 100u);

    // User messages: all connected sessions, true only when all succeed.
    a->mvUserMessageResult = false;
    EXPECT_FALSE(f.core->mpSendMessageToAllClients("hello"));
    EXPECT_EQ(a->mvUserMessages, QStringList{"hello"});
    EXPECT_TRUE(b->mvUserMessages.isEmpty());
    EXPECT_FALSE(f.core->mpSendMessageToClient("b", "x"));

    // A new password stops the running server.
    ASSERT_TRUE(f.core->mpStartServer());
    f.core->mpSetPassword("another");
    EXPECT_FALSE(f.handler->mfIsStarted());
    EXPECT_EQ(f.core->mpGetPassword(), "another");
}

TEST_F(ServerCore, EncoderTypeReplacesTheCodecAndDropsOldFrames)
{
    Fixture f;
    FakeSession* s = f.handler->addSession("s1", true, true);
    f.core->mpSetDataConnectionCompressed(true);
    ASSERT_TRUE(dynamic_cast<EDSHybridCodec*>(f.core->mfGetCodec()));
    EXPECT_TRUE(f.core->mfGetCodec()->isCompressionEnabled());

    f.core->mpSetEncoderType(EDSCodecTypeH264);
    ASSERT_TRUE(dynamic_cast<EDSH264Codec*>(f.core->mfGetCodec()));
    // The same type again keeps the codec (and the running grabber).
    EDSCodec* codec = f.core->mfGetCodec();
    f.calls.clear();
    f.core->mpSetEncoderType(EDSCodecTypeH264);
    EXPECT_EQ(f.core->mfGetCodec(), codec);
    EXPECT_TRUE(f.calls.isEmpty());
    EXPECT_FALSE(f.core->mfGetCodec()->isCompressionEnabled());
    EXPECT_EQ(f.core->mpGetImageQuality(), 0);

    PooledFrame old(EDSCodecTypeHybrid, 100), current(EDSCodecTypeH264, 100);
    f.core->mpOnVideoDataAvailable(old.wrap());
    EXPECT_EQ(s->mvVideoSent, 0);
    f.core->mpOnVideoDataAvailable(current.wrap());
    EXPECT_EQ(s->mvVideoSent, 1);
    // Every reference the core took was released.
    EXPECT_EQ(old.d->referenceCount(), 1u);
    EXPECT_EQ(current.d->referenceCount(), 1u);

    // Previews: the cache keeps five.
    for (int i = 0; i < 7; ++i) {
        f.core->mpRequestPreview(100 + i, 50, i, 0);
        auto* image = new EDSScreenGrabberImage;
        image->mpRef(QString());
        image->mpSetProperties(64, 32, QImage::Format_RGB32);
        {
            EDSPreviewCapturedEvent captured(image);
            QCoreApplication::sendEvent(f.core.get(), &captured);
        }
        image->mpUnRef(QString());
    }
    EXPECT_EQ(f.core->mfGetPreviewCacheSize(), 5);
}

TEST_F(ServerCore, RemoteInputInsideTheCaptureRectangleOnly)
{
    for (bool service : {false, true}) {
        SCOPED_TRACE(service ? "service" : "desktop");
        Fixture f(service);
        installDesktop(makeConfig({QRect(0, 0, 1920, 1080), QRect(1920, 0, 1920, 1080)}, 2));
        f.core->mpOnUpdateScreenCaptureTimer();
        f.calls.clear();

        EXPECT_EQ(f.core->mpGetTimeSinceLastInput(), -1);
        f.core->mpHandleMouseEvent(false, false, false, 1919, 500, 0);
        f.core->mpHandleMouseEvent(true, false, false, 3840, 500, 0);
        f.core->mpHandleMouseEvent(false, false, false, 2000, 1080, 0);
        f.core->mpHandleKeyEvent(Qt::Key_A, 0, "a", true);
        f.core->mpHandleKeyCombination("altTab");
        f.core->mpHandleKeyCombination("winLock");
        f.core->mpHandleKeyCombination("ctrlAltDel");
        f.core->mpLockDesktop();
        QStringList wanted = {"mouse(1,0,0,3839,500,0,1920,1080)", "mouse(0,0,0,2000,1079,0,1920,1080)",
                              "key(65,0,a,1)", "combination:altTab"};
        if (service)
            wanted << "combination:winLock" << "combination:ctrlAltDel" << "combination:winLock";
        EXPECT_EQ(f.calls, wanted);
        EXPECT_EQ(f.core->mpGetTimeSinceLastInput(), 0);

        // Not allowed, or overridden: nothing, and the last input stays where it was.
        f.clockMs += 500;
        f.core->mpOverrideCaptureContents("<EDSOverlay/>");
        f.calls.clear();
        f.core->mpHandleMouseEvent(false, false, false, 2000, 500, 0);
        f.core->mpHandleKeyCombination("winLock");
        f.core->mpLockDesktop();
        f.core->mpStopOverridingCaptureContents();
        f.core->mpSetKeyboardMouseControlAllowed(false);
        f.calls.clear();
        f.core->mpHandleKeyEvent(Qt::Key_A, 0, "a", true);
        f.core->mpHandleMouseEvent(false, false, false, 2000, 500, 0);
        f.core->mpLockDesktop();
        EXPECT_TRUE(f.calls.filter(QRegularExpression("^(mouse|key|combination)")).isEmpty()) << f.calls.join(' ').toStdString();
        EXPECT_EQ(f.core->mpGetTimeSinceLastInput(), 500);
    }
}

} // namespace
