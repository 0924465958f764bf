// The window type through a stand-in of the desktop's ScreenCast portal (the wlr portal offers
// screens only) on a private bus, handing over a PipeWire node the test makes with GStreamer's
// pipewiresink, sized unlike the screen. Runs inside tests/support/wayland/rig.sh (its PipeWire).
#include <gtest/gtest.h>

#include <duplication/duplication.h>
#include <screencast/ScreenCast.h>
#include <screencast/ScreenCastEvents.h>
#include <testsupport/PipeWireProducer.h>
#include <testsupport/StandInScreenCast.h>
#include <windows/windows.h>

#include <QRect>
#include <QSignalSpy>

#include <chrono>
#include <memory>
#include <vector>

#include "../src/PortalScreen.h"

using namespace platform::screen;
using platform::screencast::CastChoice;
using platform::screencast::ScreenCast;

namespace {

// The window's colour (#20c040) as B, G, R.
constexpr uint8_t kBlue = 0x40, kGreen = 0xc0, kRed = 0x20;

class PortalWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"));
        QString error;
        // The node's title names the window; its media name is the producer's own identifier.
        ASSERT_TRUE(cast.startProducer(QStringLiteral("luma-test-window"), 0xff20c040, 400, 300, &error,
                                       QStringLiteral("media.title=Budget,media.name=gst-stream-1")))
            << error.toStdString();
        ScreenCast::setChoiceStore({[this] { return CastChoice{QStringLiteral("screen"), {}, token}; },
                                    [this](const CastChoice& c) { token = c.token; }});
    }
    // Starts the stand-in; its bus becomes the casts' bus.
    void startPortal(const QStringList& extra)
    {
        QString error;
        ASSERT_TRUE(cast.startPortal(QStringLiteral("400x300"), extra, &error)) << error.toStdString();
        ScreenCast::setBusAddress(cast.busAddress());
    }
    QString portalSaid() { return said = cast.said(); }

    testsupport::StandInScreenCast cast;
    QString token, said;
};

// Screen or window asked, the pointer drawn in, the choice kept; the chosen window's pictures
// (400x300) fill the screen-sized grab with their proportions kept, beside black bands; the kept
// choice comes back as the portal's restore token.
TEST_F(PortalWindow, ChosenWindowIsFittedIntoTheScreen)
{
    startPortal({});
    PortalScreen screen;
    const QRect desktop(0, 0, 1280, 720);
    std::vector<uint8_t> pixels(static_cast<size_t>(desktop.width()) * desktop.height() * 4);
    bool grabbed = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!(grabbed = screen.grab(desktop, pixels.data())) && std::chrono::steady_clock::now() < deadline)
        ASSERT_EQ(screen.captureLoss(), CaptureLoss::NotLost) << ScreenCast::acquire()->lossReason().toStdString();
    ASSERT_TRUE(grabbed);
    const auto at = [&](int x, int y) { return pixels.data() + (static_cast<size_t>(y) * desktop.width() + x) * 4; };
    const uint8_t* centre = at(640, 360);
    EXPECT_EQ(std::vector<int>({centre[0], centre[1], centre[2]}), std::vector<int>({kBlue, kGreen, kRed}));
    // 400x300 into 1280x720: 960x720 in the middle, bands of 160 on each side.
    const uint8_t* band = at(80, 360);
    EXPECT_EQ(std::vector<int>({band[0], band[1], band[2]}), std::vector<int>({0, 0, 0}));
    const uint8_t* inside = at(170, 10);
    EXPECT_EQ(std::vector<int>({inside[0], inside[1], inside[2]}), std::vector<int>({kBlue, kGreen, kRed}));
    // The grab of the window's own size is the picture itself, kept without a copy.
    const Screen::SharedGrab kept = screen.grabShared(QRect(0, 0, 400, 300));
    ASSERT_TRUE(kept.pixels);
    EXPECT_EQ(kept.strideBytes, 400 * 4);
    EXPECT_TRUE(portalSaid().contains(QStringLiteral("SELECT types=3 cursor_mode=4 persist_mode=2 restore_token=\n")))
        << said.toStdString();
    EXPECT_EQ(token, QStringLiteral("stand-in-choice"));
}

// The screen's picture watch: it tells of each picture the cast's producer (10 a second) sends after
// the last grab, and a wake ends the next wait at once.
TEST_F(PortalWindow, ThePictureWatchTellsOfTheCastsNextPicture)
{
    using platform::windows::ChangeWatch;
    startPortal({});
    PortalScreen screen;
    const std::unique_ptr<ChangeWatch> watch = screen.watchPictures();
    ASSERT_TRUE(watch);
    const QRect window(0, 0, 400, 300);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!screen.grabShared(window).pixels && std::chrono::steady_clock::now() < deadline)
        ASSERT_EQ(screen.captureLoss(), CaptureLoss::NotLost) << ScreenCast::acquire()->lossReason().toStdString();
    uint64_t produced = ScreenCast::acquire()->stream()->counts().pictures;
    for (int picture = 0; picture < 3; ++picture) {
        ASSERT_EQ(watch->waitForChange(20000), ChangeWatch::Wait::Changed) << "picture " << picture;
        ASSERT_TRUE(screen.grabShared(window).pixels);
        const uint64_t now = ScreenCast::acquire()->stream()->counts().pictures;
        EXPECT_GT(now, produced) << "a change was told without a new picture";
        produced = now;
    }
    watch->wake();
    EXPECT_EQ(watch->waitForChange(20000), ChangeWatch::Wait::Woken);
}

// The window is named as the desktop describes its stream (the node's title, not the producer's
// own media name), and the window hears it.
TEST_F(PortalWindow, ChosenWindowIsNamedFromTheStreamsDescription)
{
    startPortal({});
    ScreenCast::askAgain();
    QSignalSpy started(platform::screencast::ScreenCastEvents::instance(),
                       &platform::screencast::ScreenCastEvents::started);
    const std::shared_ptr<ScreenCast> shared = ScreenCast::acquire(60000);
    ASSERT_EQ(shared->loss(), ScreenCast::Loss::NotLost) << shared->lossReason().toStdString();
    EXPECT_EQ(shared->sourceKind(), QStringLiteral("window"));
    EXPECT_EQ(shared->sourceName(), QStringLiteral("Budget"));
    ASSERT_EQ(started.count(), 1);
    EXPECT_EQ(started.at(0).at(0).toString(), QStringLiteral("window"));
    EXPECT_EQ(started.at(0).at(1).toString(), QStringLiteral("Budget"));
}

// The duplication layer on the same cast: the window as its one output, its pictures as frames.
TEST_F(PortalWindow, DuplicationDeliversTheCastAsFrames)
{
    startPortal({});
    ScreenCast::askAgain();
    ASSERT_TRUE(capturesThroughPortal()) << "the rig's session is a Wayland one";
    auto duplication = platform::duplication::make_duplication();
    platform::duplication::Output output;
    ASSERT_TRUE(duplication->duplicate("", output));
    EXPECT_EQ(output.right - output.left, 400);
    EXPECT_EQ(output.bottom - output.top, 300);
    platform::duplication::FrameInfo info;
    ASSERT_EQ(duplication->acquireNextFrame(5000, info), platform::duplication::Acquire::Frame);
    ASSERT_EQ(duplication->width(), 400);
    const uint8_t* p = duplication->data() + 150 * duplication->stride() + 200 * 4;
    EXPECT_EQ(std::vector<int>({p[0], p[1], p[2]}), std::vector<int>({kBlue, kGreen, kRed}));
    // A new choice asked for ends this duplication.
    ScreenCast::askAgain();
    EXPECT_EQ(duplication->acquireNextFrame(1000, info), platform::duplication::Acquire::AccessLost);
}

// The shared window is closed (its stream's node leaves the graph): the screen says the window was
// closed, so the share stops with the window's sentence instead of showing the last picture.
TEST_F(PortalWindow, ClosedWindowEndsTheShare)
{
    startPortal({});
    ScreenCast::askAgain();
    PortalScreen screen;
    std::vector<uint8_t> pixels(1280 * 720 * 4);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool grabbed = false;
    while (!(grabbed = screen.grab(QRect(0, 0, 1280, 720), pixels.data())) && std::chrono::steady_clock::now() < deadline)
        ASSERT_EQ(screen.captureLoss(), CaptureLoss::NotLost) << ScreenCast::acquire()->lossReason().toStdString();
    ASSERT_TRUE(grabbed);
    cast.stopProducer();
    const auto ended = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (screen.captureLoss() == CaptureLoss::NotLost && std::chrono::steady_clock::now() < ended)
        screen.grab(QRect(0, 0, 1280, 720), pixels.data());
    EXPECT_EQ(screen.captureLoss(), CaptureLoss::WindowClosed) << ScreenCast::acquire()->lossReason().toStdString();
}

// The desktop's side failing at the start, also when asked again, is told as its service not
// answering (Share may work later), not as a desktop that does not let the client capture; the
// desktop's policy is told as that.
TEST_F(PortalWindow, AFailingDesktopIsToldApartFromARefusingOne)
{
    struct Case {
        const char* name;
        QStringList portal;
        CaptureLoss told;
    };
    const Case cases[] = {
        {"never serving", {QStringLiteral("--fail-sessions"), QStringLiteral("1000")}, CaptureLoss::Unanswered},
        {"not allowed", {QStringLiteral("--refuse-with"), QStringLiteral("org.freedesktop.portal.Error.NotAllowed")},
         CaptureLoss::Unreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::StandInScreenCast portal; // one of its own for each case
        QString error;
        ASSERT_TRUE(portal.startPortal(QStringLiteral("400x300"), c.portal, &error)) << error.toStdString();
        ScreenCast::setBusAddress(portal.busAddress());
        ScreenCast::askAgain();
        PortalScreen screen;
        std::vector<uint8_t> pixels(1280 * 720 * 4);
        EXPECT_FALSE(screen.grab(QRect(0, 0, 1280, 720), pixels.data()));
        EXPECT_EQ(screen.captureLoss(), c.told) << ScreenCast::acquire()->lossReason().toStdString();
    }
}

// The person cancels the dialog: the screen says so (the share stops with its sentence), no picture.
TEST_F(PortalWindow, CancelledDialogIsTold)
{
    startPortal({QStringLiteral("--start-response"), QStringLiteral("1")});
    ScreenCast::askAgain();
    PortalScreen screen;
    std::vector<uint8_t> pixels(1280 * 720 * 4);
    EXPECT_FALSE(screen.grab(QRect(0, 0, 1280, 720), pixels.data()));
    EXPECT_EQ(screen.captureLoss(), CaptureLoss::Cancelled) << ScreenCast::acquire()->lossReason().toStdString();
    EXPECT_TRUE(portalSaid().contains(QStringLiteral("START"))) << said.toStdString();
    EXPECT_TRUE(portalSaid().contains(QStringLiteral("CLOSE"))) << "the session is closed";
}

// A cast whose producer offers DMA-BUF in tiled layouts only (no CPU reads them): no format is agreed
// and the screen says its pixels cannot be read, so the share stops with the sentence of a desktop
// that does not let the client capture; never a black picture or a share that waits without end.
TEST(PortalCast, TiledDmaBufOnlyIsToldAsUnreadable)
{
    testsupport::PipeWireProducer producer;
    QString error;
    ASSERT_TRUE(producer.start(QStringLiteral("luma-test-tiled"), 0xff20c040, 400, 300,
                               testsupport::PipeWireProducer::Memory::TiledDmaBufOnly, &error))
        << error.toStdString();
    testsupport::StandInScreenCast cast;
    cast.useNode(producer.node());
    ASSERT_TRUE(cast.startPortal(QStringLiteral("400x300"), {}, &error)) << error.toStdString();
    ScreenCast::setBusAddress(cast.busAddress());
    static QString token;
    ScreenCast::setChoiceStore({[] { return CastChoice{QStringLiteral("screen"), {}, token}; },
                                [](const CastChoice& c) { token = c.token; }});
    ScreenCast::askAgain();
    PortalScreen screen;
    std::vector<uint8_t> pixels(1280 * 720 * 4);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (screen.captureLoss() == CaptureLoss::NotLost && std::chrono::steady_clock::now() < deadline)
        EXPECT_FALSE(screen.grab(QRect(0, 0, 1280, 720), pixels.data())) << "a picture came through";
    EXPECT_EQ(screen.captureLoss(), CaptureLoss::Unreadable) << ScreenCast::acquire()->lossReason().toStdString();
}

} // namespace
