// The keyboard and mouse control thread: requests reach the worker's control in order, only while
// the thread runs; blocking comes back after a restart; a lost input desktop asks for a restart.
// The last test replays input on a private X server and reads it back with xdotool and xev.
#include "eds/EDSKeyboardMouseControlThread.h"

#include "eds/DesktopInterface.h"
#include "eds/EDSDesktop.h"
#include "eds/EDSGrabberHost.h"
#include "eds/KeyboardMouseControl.h"

#include "testsupport/LogCapture.h"
#include "testsupport/Process.h"
#include "testsupport/WaitUntil.h"
#include "testsupport/Xvfb.h"

#include <screen/FakeScreen.h>

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

#include <memory>
#include <mutex>

namespace {

struct Journal {
    std::mutex mutex;
    std::vector<std::string> calls;
    int controls = 0;
    void add(const std::string& call)
    {
        std::lock_guard<std::mutex> lock(mutex);
        calls.push_back(call);
    }
    std::vector<std::string> take()
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<std::string> out;
        out.swap(calls);
        return out;
    }
    size_t size()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return calls.size();
    }
};

class RecordingControl : public edsserver::KeyboardMouseControl {
public:
    RecordingControl(Journal* journal, int index) : mvJournal(journal), mvIndex(std::to_string(index)) {}
    QString lastError() const override { return mvError; }
    bool sendKeyEvent(int key, Qt::KeyboardModifiers, const QString& text, bool pressed) override
    {
        mvJournal->add(mvIndex + " key " + std::to_string(key) + " " + text.toStdString() + (pressed ? " down" : " up"));
        return true;
    }
    bool simulateKeyCombination(const QString& name) override
    {
        mvJournal->add(mvIndex + " combination " + name.toStdString());
        mvError = name == "ctrlAltDel" ? QStringLiteral("Could not open Winlogon desktop.") : QString();
        return name == "altTab";
    }
    bool sendMouseEvent(bool left, bool, bool, unsigned x, unsigned y, int, int, int) override
    {
        mvJournal->add(mvIndex + " mouse " + std::to_string(x) + " " + std::to_string(y) + (left ? " left" : ""));
        return true;
    }
    bool sendVirtualDesktopMouseEvent(bool, bool, int, int, bool) override { return true; }
    bool blockInput() override
    {
        if (!mvBlocked)
            mvJournal->add(mvIndex + " block");
        mvBlocked = true;
        return true;
    }
    bool unblockInput() override
    {
        if (mvBlocked)
            mvJournal->add(mvIndex + " unblock");
        mvBlocked = false;
        return true;
    }

private:
    Journal* mvJournal;
    std::string mvIndex;
    QString mvError;
    bool mvBlocked = false;
};

class CommandHost : public EDSGrabberHost {
public:
    int mfGetMaximumCPULoad() const override { return 50; }
    int mfGetCapturingEngineType() const override { return 1; }
    int mfGetCodecType() const override { return 2; }
    EDSCodec* mfGetCodec() const override { return nullptr; }
    QRect mfGetCaptureRect(int*) const override { return QRect(); }
    float mfGetCurrentFrameRate() const override { return 0; }
    bool event(QEvent* e) override
    {
        if (e->type() == EDSCommandEvent::kType) {
            commands << static_cast<EDSCommandEvent*>(e)->command();
            return true;
        }
        return EDSGrabberHost::event(e);
    }
    QStringList commands;
};

class ControlThread : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::LogCapture::instance().clear();
        screen->picture = QImage(64, 48, QImage::Format_RGB32);
        edscommon::desktopinterface::Functions functions;
        auto shared = screen;
        functions.createDesktop = [shared]() -> std::unique_ptr<edscommon::Desktop> {
            return std::make_unique<EDSDesktop>(std::make_unique<platform::screen::FakeScreen>(shared));
        };
        edscommon::desktopinterface::setFunctions(functions);
        edsserver::factory::testing::setCreateKeyboardMouseControlFunction([this] {
            return std::unique_ptr<edsserver::KeyboardMouseControl>(new RecordingControl(&journal, ++journal.controls));
        });
    }
    void TearDown() override
    {
        edsserver::factory::testing::resetCreateKeyboardMouseControlFunction();
        edscommon::desktopinterface::setFunctions(edscommon::desktopinterface::Functions());
    }
    bool pump(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(20))
    {
        return testsupport::waitUntil(
            [&] {
                QCoreApplication::processEvents();
                return done();
            },
            timeout);
    }

    std::shared_ptr<platform::screen::FakeScreenState> screen = std::make_shared<platform::screen::FakeScreenState>();
    Journal journal;
    CommandHost host;
};

} // namespace

TEST_F(ControlThread, RequestsOnlyWhileRunningAndInOrder)
{
    EDSKeyboardMouseControlThread thread(&host);
    thread.mpSendKeyEvent(Qt::Key_A, 0, "a", true); // not running: dropped
    thread.mpStart();
    ASSERT_TRUE(pump([&] { return thread.mfHasWorker(); }));
    thread.mpSendKeyEvent(Qt::Key_B, 0, "b", true);
    thread.mpSendMouseEvent(true, false, false, 100, 200, 0, 1920, 1080);
    thread.mpSimulateKeyCombination("altTab");
    thread.mpSimulateKeyCombination("capsLock");
    thread.mpSimulateKeyCombination("ctrlAltDel");
    ASSERT_TRUE(pump([&] { return journal.size() >= 5; }));
    thread.mpStop();
    EXPECT_FALSE(thread.isRunning());
    EXPECT_EQ(journal.take(), (std::vector<std::string>{"1 key 66 b down", "1 mouse 100 200 left",
                                                        "1 combination altTab", "1 combination capsLock",
                                                        "1 combination ctrlAltDel"}));
    auto& log = testsupport::LogCapture::instance();
    EXPECT_EQ(log.count("Executing key combination <<capsLock>> failed."), 1);
    EXPECT_EQ(log.count("Executing key combination <<capsLock>> failed.Error"), 0);
    EXPECT_EQ(log.count("Executing key combination <<ctrlAltDel>> failed.Error: Could not open Winlogon desktop."), 1);
    EXPECT_EQ(log.count("<<altTab>>"), 0);
    thread.mpSendMouseEvent(false, false, false, 1, 2, 0, 10, 10); // stopped again: dropped
    QCoreApplication::processEvents();
    EXPECT_TRUE(journal.take().empty());
}

TEST_F(ControlThread, BlockingComesBackAfterARestart)
{
    EDSKeyboardMouseControlThread thread(&host);
    thread.mpStart();
    ASSERT_TRUE(pump([&] { return thread.mfHasWorker(); }));
    thread.mpSetInputBlocked(true);
    ASSERT_TRUE(pump([&] { return journal.size() >= 1; }));
    thread.mpStop();
    EXPECT_EQ(journal.take(), std::vector<std::string>{"1 block"});
    thread.mpStart(); // a fresh control starts unblocked; the next tick blocks it again
    ASSERT_TRUE(pump([&] { return journal.size() >= 1; }));
    EXPECT_EQ(journal.take(), std::vector<std::string>{"2 block"});
    thread.mpSetInputBlocked(false);
    ASSERT_TRUE(pump([&] { return journal.size() >= 1; }));
    thread.mpStop();
    EXPECT_EQ(journal.take(), std::vector<std::string>{"2 unblock"});
}

TEST_F(ControlThread, LockedDesktopAsksForARestart)
{
    EDSKeyboardMouseControlThread thread(&host);
    thread.mpStart();
    ASSERT_TRUE(pump([&] { return thread.mfHasWorker(); }));
    {
        std::lock_guard<std::mutex> lock(screen->mutex);
        screen->locked = true;
    }
    ASSERT_TRUE(pump([&] { return !host.commands.isEmpty(); }));
    EXPECT_EQ(host.commands.first(), "restartKeyboardMouseControlThread");
    thread.mpStop();
}

TEST(ControlThreadOnX, MouseAndKeysReachTheXServer)
{
    if (testsupport::findProgram("xdotool").empty() || testsupport::findProgram("xev").empty())
        GTEST_SKIP() << "xdotool or xev is not installed";
    testsupport::Xvfb xvfb("1920x1080x24");
    ASSERT_TRUE(xvfb.isRunning());
    xvfb.exportDisplay();
    edsserver::factory::testing::resetCreateKeyboardMouseControlFunction();

    QProcess xev;
    xev.start("xev", {"-root", "-event", "button", "-event", "keyboard"});
    ASSERT_TRUE(xev.waitForStarted());
    QByteArray seen;
    // xev has selected the root window's events once it prints nothing yet but runs; give it a moment
    // by waiting for the X server to know it (a round trip through xdotool).
    testsupport::runProcess("xdotool", {"getmouselocation"});
    QThread::msleep(200);

    CommandHost host;
    EDSKeyboardMouseControlThread thread(&host);
    thread.mpStart();
    ASSERT_TRUE(testsupport::waitUntil([&] { return thread.mfHasWorker(); }));
    thread.mpSendMouseEvent(true, false, false, 100, 200, 0, 1920, 1080);
    thread.mpSendMouseEvent(false, false, false, 100, 200, 0, 1920, 1080);
    thread.mpSendKeyEvent(Qt::Key_A, Qt::ShiftModifier, "A", true);
    thread.mpSendKeyEvent(Qt::Key_A, Qt::ShiftModifier, "A", false);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        xev.waitForReadyRead(50);
        seen += xev.readAllStandardOutput();
        return seen.count("KeyRelease event") >= 2;
    }));
    const std::string location = testsupport::runProcess("xdotool", {"getmouselocation"}).output;
    EXPECT_NE(location.find("x:100 y:200"), std::string::npos) << location;
    thread.mpStop();
    xev.kill();
    xev.waitForFinished();
    const std::string events = seen.toStdString();
    EXPECT_EQ(seen.count("ButtonPress event"), 1) << events;
    // Shift down, a down, Shift up, then a up.
    const size_t shiftDown = events.find("(keysym 0xffe1, Shift_L)");
    const size_t aDown = events.find("KeyPress event", shiftDown + 1);
    ASSERT_NE(shiftDown, std::string::npos) << events;
    ASSERT_NE(aDown, std::string::npos) << events;
    EXPECT_NE(events.find("(keysym 0x41, A)", aDown), std::string::npos) << events;
    const size_t shiftUp = events.find("KeyRelease event", aDown);
    ASSERT_NE(shiftUp, std::string::npos) << events;
    EXPECT_NE(events.find("Shift_L", shiftUp), std::string::npos) << events;
}
