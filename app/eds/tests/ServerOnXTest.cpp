// The server core on private X servers with its real threads: receivers' mouse input lands on the
// captured screen of a split desktop, and the extended desktop's driver monitor becomes the capture.
#include <gtest/gtest.h>

#include "eds/DesktopConfiguration.h"
#include "eds/DesktopInterface.h"
#include "eds/EDSServerP.h"
#include "eds/KeyboardMouseControl.h"

#include "ServerFakes.h"

#include "content_source/DisplayHelper.h"

#include <testsupport/Process.h>
#include <testsupport/ScopedEnv.h>
#include <testsupport/SplitDesktop.h>
#include <testsupport/TempDir.h>
#include <testsupport/WaitUntil.h>
#include <testsupport/Xvfb.h>
#include <virtualdisplay/SimulatedIddCxDriver.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <X11/Xlib.h>

namespace di = edscommon::desktopinterface;

namespace {

std::string mouseLocation() { return testsupport::runProcess("xdotool", {"getmouselocation"}).output; }

bool pumpUntil(const std::function<bool()>& condition)
{
    return testsupport::waitUntil([&] {
        QCoreApplication::processEvents();
        return condition();
    });
}

struct DesktopReset {
    ~DesktopReset() { di::setFunctions(di::Functions()); }
};

} // namespace

TEST(ServerOnX, ReceiverMouseLandsOnTheCapturedScreen)
{
    if (testsupport::findProgram("xdotool").empty() || testsupport::findProgram("xev").empty())
        GTEST_SKIP() << "xdotool or xev is not installed";
    testsupport::SplitDesktop desktop(false);
    ASSERT_TRUE(desktop.ok()) << desktop.error();
    DesktopReset reset;
    di::setFunctions(di::Functions());
    content_source::helper::setDisplay(nullptr);
    edscommon::desktopconfig::setEnvironment({nullptr, [](std::chrono::milliseconds) {}});
    edsserver::factory::testing::resetCreateKeyboardMouseControlFunction();
    di::getDesktopConfiguration(); // the screens are known from the first reading on
    ASSERT_TRUE(di::requestExtendedDesktop({1, 2}));

    FakeHandler* handler = nullptr;
    EDSServerP core(false, [&](EDSServerP* p) { return handler = new FakeHandler(p); });
    QList<QList<int>> regions;
    QObject::connect(&core, &EDSServerP::sgCaptureRegionChanged,
                     [&](int x, int y, int w, int h) { regions.append({x, y, w, h}); });
    ASSERT_TRUE(pumpUntil([&] { return regions.contains({1920, 0, 640, 480}); }))
        << "capture never followed the right screen";

    QProcess xev;
    xev.start("xev", {"-root", "-event", "button"});
    ASSERT_TRUE(xev.waitForStarted());
    mouseLocation();
    QThread::msleep(200);

    // A connected session starts the keyboard and mouse control thread.
    core.mpSetKeyboardMouseControlAllowed(true);
    handler->addSession("s1", true, false);
    core.mpUpdateState();
    // The control thread takes requests once its worker runs: move until the pointer is there.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        core.mpHandleMouseEvent(false, false, false, 1930, 20, 0);
        return mouseLocation().find("x:1930 y:20 ") != std::string::npos;
    })) << mouseLocation();
    core.mpHandleMouseEvent(true, false, false, 1930, 20, 0);
    core.mpHandleMouseEvent(false, false, false, 1930, 20, 0);
    core.mpHandleMouseEvent(false, false, false, 1919, 300, 0); // left of the capture: dropped
    core.mpHandleMouseEvent(false, false, false, 2560, 300, 0); // the far edge: its last pixel
    ASSERT_TRUE(testsupport::waitUntil([&] { return mouseLocation().find("x:2559 y:300 ") != std::string::npos; }))
        << mouseLocation();
    QByteArray seen;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        xev.waitForReadyRead(50);
        seen += xev.readAllStandardOutput();
        return seen.count("ButtonRelease event") >= 1;
    }));
    xev.kill();
    xev.waitForFinished();
    EXPECT_EQ(seen.count("ButtonPress event"), 1) << seen.toStdString();
    EXPECT_NE(seen.indexOf("button 1,"), -1) << seen.toStdString();
}

TEST(ServerOnX, StreamScaledToTheReceiversTarget)
{
    for (const char* program : {"ffprobe", "xsetroot"})
        if (testsupport::findProgram(program).empty())
            GTEST_SKIP() << program << " is not installed";
    testsupport::Xvfb xvfb("1920x1080x24");
    ASSERT_TRUE(xvfb.isRunning());
    xvfb.exportDisplay();
    testsupport::runProcess("xsetroot", {"-solid", "#4080c0"});
    DesktopReset reset;
    di::setFunctions(di::Functions());
    content_source::helper::setDisplay(nullptr);
    edscommon::desktopconfig::setEnvironment({nullptr, [](std::chrono::milliseconds) {}});

    FakeHandler* handler = nullptr;
    testsupport::TempDir dir;
    {
        EDSServerP core(false, [&](EDSServerP* p) { return handler = new FakeHandler(p); });
        FakeSession* session = handler->addSession("s1", true, true);
        session->mvTargetResolution = QSize(1280, 720);
        emit handler->sgTargetResolutionChanged();
        ASSERT_TRUE(core.mpStartServer());
        core.mpSetPaused(false);
        core.mpSetEncoderType(EDSCodecTypeH264);
        emit handler->sgConnectionAdded("s1");
        ASSERT_TRUE(pumpUntil([&] { return session->mvVideoSent >= 5; })) << session->mvVideoSent;
        EXPECT_EQ(core.mpGetStreamResolution(), QSize(1280, 720));
        QFile file(QString::fromStdString(dir.file("stream.h264")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(session->mvVideo);
        file.close();
        // The session leaves: nothing is sent any more.
        handler->mpRemoveConnection(session);
        QCoreApplication::processEvents();
    }
    const auto probe = testsupport::runProcess(
        "ffprobe", {"-loglevel", "error", "-f", "h264", "-show_frames", "-show_entries", "frame=width,height", "-of",
                    "csv=p=0", dir.file("stream.h264")});
    ASSERT_EQ(probe.exitCode, 0) << probe.error;
    EXPECT_EQ(probe.output.rfind("1280,720", 0), 0u) << probe.output.substr(0, 200);
}

TEST(ServerOnX, DriverMonitorBecomesTheCapture)
{
    testsupport::Xvfb xvfb("3840x1080x24");
    if (!xvfb.isRunning())
        GTEST_SKIP() << "Xvfb did not start";
    xvfb.exportDisplay();
    testsupport::TempDir machine;
    testsupport::ScopedEnv env;
    env.set("XDG_CONFIG_DIRS", machine.path());
    Display* keep = XOpenDisplay(xvfb.display().c_str());
    ASSERT_NE(keep, nullptr);
    ASSERT_EQ(testsupport::runProcess("xrandr", {"--setmonitor", "*MAIN", "1920/508x1080/286+0+0", "screen"}).exitCode, 0);
    using platform::virtualdisplay::SimulatedIddCxDriver;
    auto driver = std::make_shared<SimulatedIddCxDriver>(SimulatedIddCxDriver::Options{true, {0x5a11, 0}, true});
    driver->install();
    DesktopReset reset;
    di::setFunctions(di::Functions());
    content_source::helper::setDisplay(nullptr);
    edscommon::desktopconfig::setEnvironment({nullptr, [](std::chrono::milliseconds) {}});
    di::storeDesktopState();

    {
        EDSServerP core(false, [](EDSServerP* p) { return new FakeHandler(p); });
        QList<QList<int>> regions;
        QList<int> lost;
        QObject::connect(&core, &EDSServerP::sgCaptureRegionChanged,
                         [&](int x, int y, int w, int h) { regions.append({x, y, w, h}); });
        QObject::connect(&core, &EDSServerP::sgCapturedScreenLost, [&](EDSExtendedDesktopMode m) { lost << m; });
        ASSERT_TRUE(pumpUntil([&] { return !lost.isEmpty(); }));
        regions.clear();
        lost.clear();

        ASSERT_TRUE(di::requestExtendedDesktop({1, 0}));
        ASSERT_TRUE(pumpUntil([&] { return !lost.isEmpty(); }));
        EXPECT_EQ(regions, (QList<QList<int>>{{1920, 0, 1920, 1080}}));
        EXPECT_EQ(lost, QList<int>{1});
        int x, y, w, h;
        core.mpGetCaptureRegion(x, y, w, h);
        EXPECT_EQ(QRect(x, y, w, h), QRect(1920, 0, 1920, 1080));
    }
    di::restoreDesktopState();
    XCloseDisplay(keep);
}
