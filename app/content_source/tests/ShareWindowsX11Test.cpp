// Shareable windows on a private Xvfb with openbox, against wmctrl and ffprobe.
#include "content_source/ExtraInfoWin.h"
#include "content_source/ShareWindowList.h"
#include "content_source/WindowQueries.h"
#include "content_source/WindowSnapshot.h"

#include <windows/windows.h>

#include "testsupport/Process.h"
#include "testsupport/TempDir.h"
#include "testsupport/Xvfb.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#undef Success

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>
#include <unistd.h>

using namespace content_source;

namespace {

// One row of the wmctrl listing, the independent witness that the list under test is compared
// with.
struct WmctrlLine {
    uint64_t id = 0;
    uint32_t pid = 0;
    int x = 0, y = 0, w = 0, h = 0;
    std::string title;
};

// Takes a fresh listing at each call. When wmctrl prints nothing the result is empty, which
// callers can't tell from a desktop without windows.
std::vector<WmctrlLine> wmctrl()
{
    std::vector<WmctrlLine> out;
    const auto r = testsupport::runProcess("/usr/bin/wmctrl", {"-lpG"}, "", 10000);
    std::istringstream in(r.output);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream l(line);
        std::string id, desktop, host;
        WmctrlLine m;
        // Desktop and host are read only to step over them. The title must come last and through
        // getline, since it may contain spaces.
        l >> id >> desktop >> m.pid >> m.x >> m.y >> m.w >> m.h >> host;
        std::getline(l, m.title);
        m.title.erase(0, m.title.find_first_not_of(' '));
        // The id is printed in hexadecimal; base 16 also accepts its 0x prefix.
        m.id = std::stoull(id, nullptr, 16);
        out.push_back(m);
    }
    return out;
}

// Polls every 20 milliseconds. The predicate runs many times, so it has to bear repetition.
template <class Pred>
bool eventually(Pred pred, int ms = 10000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        if (pred())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // One last look after the deadline, for a condition that came true during the final sleep.
    return pred();
}

// Server, connection, window manager, peer process and own window are set up once and shared by
// the tests of the suite. The tests therefore only look at the windows and leave them as they are.
class X11Windows : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Leaving here keeps the static pointers null, which TearDownTestSuite copes with.
        if (testsupport::findProgram("openbox").empty() || testsupport::findProgram("wmctrl").empty())
            GTEST_SKIP() << "openbox and wmctrl are needed (scripts/install-deps)";
        xvfb = new testsupport::Xvfb("1920x1080x24");
        ASSERT_TRUE(xvfb->isRunning());
        // The programs started below get no display argument, so the variable has to be set before
        // any of them runs.
        xvfb->exportDisplay();
        dpy = XOpenDisplay(xvfb->display().c_str());
        ASSERT_NE(dpy, nullptr);
        wm = new QProcess;
        wm->start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        // wmctrl -m succeeds only when a window manager answers, so the exit code serves as the
        // signal.
        ASSERT_TRUE(eventually([] { return testsupport::runProcess("/usr/bin/wmctrl", {"-m"}, "", 5000).exitCode == 0; }));
        // openbox announces itself before it has taken over the root window's events; windows
        // mapped in between stay unmanaged.
        ASSERT_TRUE(windowManagerTookOver());
        peer = new QProcess;
        peer->start(QString::fromStdString(testsupport::binaryDir() + "/app/content_source/content_source_window_peer"),
                    QStringList());
        ASSERT_TRUE(peer->waitForReadyRead(10000));
        // A window of this very process.
        own = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 900, 500, 300, 200, 0, 0, 0xFFFFFF);
        XStoreName(dpy, own, "Own Window");
        // For properties of format 32 Xlib reads an array of long, even where long has 64 bits; a
        // pid_t or uint32_t would be the wrong size.
        const long pid = getpid();
        // A bare X window does not name its process. This property does, so that mode 1 can leave
        // the window out.
        XChangeProperty(dpy, own, XInternAtom(dpy, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&pid), 1);
        XMapWindow(dpy, own);
        XSync(dpy, False);
        // Four windows: the normal, dialog and utility windows of the peer, and the one just
        // mapped.
        ASSERT_TRUE(eventually([] { return wmctrl().size() == 4; }))
            << testsupport::runProcess("/usr/bin/wmctrl", {"-lpG"}, "", 10000).output << " DISPLAY=" << getenv("DISPLAY") << " wm: " << wm->readAllStandardError().toStdString()
            << testsupport::runProcess("/usr/bin/wmctrl", {"-m"}, "", 10000).output;
        // Each window in its frame, and the frames placed: two readings alike.
        std::string before;
        // The first reading is compared with an empty string and so can't count as settled; at
        // least two rounds are needed.
        ASSERT_TRUE(eventually([&] {
            const std::string now = testsupport::runProcess("/usr/bin/wmctrl", {"-lpG"}, "", 10000).output;
            const bool settled = now == before && allFramed();
            before = now;
            return settled;
        }));
        setWindows(platform::windows::make_windows());
    }
    // Maps a probe window, again and again, until the window manager lists it; then it goes.
    static bool windowManagerTookOver()
    {
        const Window probe = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 20, 20, 0, 0, 0);
        XStoreName(dpy, probe, "Probe");
        const auto listed = [probe] {
            for (const auto& line : wmctrl())
                if (line.id == probe)
                    return true;
            return false;
        };
        bool managed = false;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!managed && std::chrono::steady_clock::now() < end) {
            XMapWindow(dpy, probe);
            XSync(dpy, False);
            // Each try gets half a second. A window mapped too early is never picked up later, so
            // it is unmapped and mapped again to raise a new request.
            managed = eventually(listed, 500);
            if (!managed) {
                XUnmapWindow(dpy, probe);
                XSync(dpy, False);
            }
        }
        XDestroyWindow(dpy, probe);
        XSync(dpy, False);
        // Waits for the probe to leave the listing as well, or it would disturb the count of four
        // windows afterwards.
        return managed && eventually([] { return wmctrl().empty(); });
    }

    // Every listed window sits in a frame of the window manager, which told its extents.
    static bool allFramed()
    {
        const Atom extents = XInternAtom(dpy, "_NET_FRAME_EXTENTS", False);
        for (const auto& line : wmctrl()) {
            Window root = 0, parent = 0, *children = nullptr;
            unsigned int count = 0;
            if (!XQueryTree(dpy, static_cast<Window>(line.id), &root, &parent, &children, &count))
                return false;
            // The list of children isn't used, but Xlib allocated it and the caller has to free
            // it.
            if (children)
                XFree(children);
            Atom type = None;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char* data = nullptr;
            // The property holds four numbers, one for each side of the frame. The comparison is
            // with 0 because the Success macro of Xlib is undefined above.
            const bool told = XGetWindowProperty(dpy, static_cast<Window>(line.id), extents, 0, 4, False, XA_CARDINAL,
                                                 &type, &format, &items, &after, &data) == 0 &&
                              items == 4;
            if (data)
                XFree(data);
            // A parent equal to the root window means that the manager has not put the window in a
            // frame yet.
            if (parent == root || !told)
                return false;
        }
        // An empty listing also ends up here; the caller has waited for four windows beforehand.
        return true;
    }

    static void TearDownTestSuite()
    {
        // The order matters: first the window layer, then the client processes, then this
        // connection, and last the server they all talk to.
        setWindows(nullptr);
        // Pointers to the static pointers, so that the statics themselves are null again
        // afterwards.
        for (QProcess** p : {&peer, &wm}) {
            if (*p) {
                (*p)->closeWriteChannel();
                (*p)->terminate();
                (*p)->waitForFinished(3000);
                delete *p;
                *p = nullptr;
            }
        }
        if (dpy)
            XCloseDisplay(dpy);
        dpy = nullptr;
        delete xvfb;
        xvfb = nullptr;
    }

    static testsupport::Xvfb* xvfb;
    static Display* dpy;
    static QProcess* wm;
    static QProcess* peer;
    // Has no destroy call of its own: the server drops it when the connection is closed.
    static Window own;
};
testsupport::Xvfb* X11Windows::xvfb = nullptr;
Display* X11Windows::dpy = nullptr;
QProcess* X11Windows::wm = nullptr;
QProcess* X11Windows::peer = nullptr;
Window X11Windows::own = 0;

} // namespace

TEST_F(X11Windows, ListAgreesWithWmctrl)
{
    const auto list = getShareWindowList(1, 0);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "Dialog Window"); // front to back: the dialog sits above its owner
    EXPECT_EQ(list[1].name, "Normal Window");
    const auto lines = wmctrl();
    for (const auto& info : list) {
        const WmctrlLine* match = nullptr;
        for (const auto& l : lines)
            if (l.id == static_cast<uint64_t>(info.windowId))
                match = &l;
        ASSERT_TRUE(match) << info.name;
        EXPECT_EQ(match->title, info.name);
        // wmctrl -G adds the client's offset inside its frame once more; xwininfo gives the true corner.
        const auto wi = testsupport::runProcess("/usr/bin/xwininfo", {"-id", std::to_string(info.windowId)}, "", 10000);
        // Finds a label in the xwininfo output and reads the number after it; atoi skips the
        // blanks between them. A missing label gives -1.
        const auto number = [&](const char* key) {
            const size_t at = wi.output.find(key);
            return at == std::string::npos ? -1 : std::atoi(wi.output.c_str() + at + std::strlen(key));
        };
        // The corner comes from xwininfo and the size from wmctrl, as only the corner differs
        // between the two tools.
        EXPECT_EQ(info.rect, (Rect{number("Absolute upper-left X:"), number("Absolute upper-left Y:"), match->w, match->h}))
            << info.name;
        // For example, a client at x = 101 that sits 1 pixel inside its frame is listed by wmctrl
        // at 102.
        EXPECT_EQ(info.rect.x + number("Relative upper-left X:"), match->x);
        EXPECT_EQ(info.rect.y + number("Relative upper-left Y:"), match->y);
        const auto* extra = dynamic_cast<const ExtraInfoWin*>(info.extraInfo.get());
        ASSERT_TRUE(extra);
        EXPECT_EQ(extra->processImagePath(), windowsLayer()->processPath(match->pid));
        EXPECT_EQ(extra->getProcessName(), "content_source_window_peer");
        EXPECT_FALSE(extra->isUwp());
    }
    // Mode 0 also holds this process's own window and the utility window.
    EXPECT_EQ(getShareWindowList(0, 0).size(), 4u);
    EXPECT_EQ(getShareWindowList(1, 1).size(), 1u);
}

TEST_F(X11Windows, SnapshotIsABitmapFfprobeReadsAtTheWindowSize)
{
    const auto list = getShareWindowList(1, 0);
    ASSERT_EQ(list.size(), 2u);
    const int64_t normal = list[1].windowId;
    platform::windows::Geometry g;
    // Supplies the frame rectangle, against which the size of the picture is measured.
    ASSERT_TRUE(windowsLayer()->geometry(static_cast<platform::windows::WindowId>(normal), g));
    auto bmp = captureWindowBitmap(normal);
    ASSERT_TRUE(bmp);
    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("w.bmp"), std::string(bmp->begin(), bmp->end()));
    const auto probe = testsupport::runProcess(
        "/usr/bin/ffprobe",
        {"-v", "error", "-show_entries", "stream=width,height", "-of", "csv=p=0", dir.file("w.bmp")}, "", 10000);
    // ffprobe prints width and height as one comma-separated line, hence the closing line break.
    EXPECT_EQ(probe.output, std::to_string(g.frame.right - g.frame.left) + ","
                  + std::to_string(g.frame.bottom - g.frame.top) + "\n");
    EXPECT_GT(g.frame.bottom - g.frame.top, g.window.bottom - g.window.top); // the title bar is in the picture
    auto image = createWindowSnapshot(list[1]);
    ASSERT_TRUE(image);
    // The client area shows the peer's background colour.
    const int cx = g.client.left - g.frame.left + 10, cy = g.client.top - g.frame.top + 10;
    // The picture starts at the frame's corner, so the client's offset inside the frame is added;
    // 10 pixels more keep the sample off the edge.
    EXPECT_EQ(QColor(image->pixel(cx, cy)), QColor(0x33, 0x66, 0xCC));
}
