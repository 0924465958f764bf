/*
 * Builds a fixed series of desktop pictures by running real programs on a virtual X server and
 * grabbing its screen. record() does the work in a strict order: server, desktop object, then one
 * program or window change per step, each followed by grab(), which appends to frames. The checks
 * passed to grab() compare the new picture with an earlier entry of frames, so the steps can't be
 * reordered. An empty string means that all five frames are there.
 */
#pragma once

// The screen scene of the hybrid codec's sequence test and benchmark, on a private Xvfb of
// 1920 x 1080: frame 0 an xterm full of text (1140 x 910 at the top left), frame 1 a window showing
// ffmpeg's testsrc2 beside it, frame 2 that window moved down, frames 3 and 4 the screen left alone. Every wait has a deadline.
#include "HybridTestSupport.h"

#include <eds/Desktop.h>
#include <eds/DesktopConfiguration.h>
#include <content_source/DisplayHelper.h>
#include <eds/DesktopInterface.h>

#include "testsupport/Process.h"
#include "testsupport/TempDir.h"
#include "testsupport/Xvfb.h"

#include <QProcess>

#include <chrono>
#include <memory>
#include <thread>

namespace hybridtest {

class ScreenScene {
public:
    static constexpr int W = 1920, H = 1080;

    // Ends the clients while the X server is still up; the server itself goes later, with the
    // members.
    ~ScreenScene()
    {
        for (QProcess* p : mvProcesses) {
            p->kill();
            p->waitForFinished(5000);
            delete p;
        }
        mvDesktop.reset();
    }

    // Missing tool or server: an explanation; else "" and the frames are grabbed ("" on success).
    std::string record()
    {
        // HybridScreenSequenceTest.cpp skips on the words "not installed" and on "Xvfb did not
        // start", and fails on any other message, so keep these two texts in step with it.
        for (const char* tool : {"xterm", "ffplay", "ffmpeg", "xdotool"})
            if (testsupport::findProgram(tool).empty())
                return std::string(tool) + " is not installed";
        mvXvfb = std::make_unique<testsupport::Xvfb>("1920x1080x24");
        if (!mvXvfb->isRunning())
            return "Xvfb did not start";
        // Has to precede createDesktop() and every start(): the programs get no display argument
        // and find the server through the environment they inherit.
        mvXvfb->exportDisplay();
        edscommon::desktopinterface::setFunctions(edscommon::desktopinterface::Functions());
        content_source::helper::setDisplay(nullptr);
        edscommon::desktopconfig::setEnvironment({});
        mvDesktop = edscommon::desktopinterface::createDesktop();

        std::string text;
        // 80 lines overfill the 70 rows of the xterm, so text reaches its bottom. The longest line
        // has 103 characters and never wraps in 190 columns.
        for (int i = 0; i < 80; ++i)
            text += "line " + std::to_string(i) + ": the quick brown fox jumps over the lazy dog 0123456789 " +
                    std::string(size_t(i % 40), '#') + "\n";
        testsupport::writeFile(mvTmp.file("text.txt"), text);
        if (testsupport::runProcess("ffmpeg", {"-v", "error", "-f", "lavfi", "-i", "testsrc2=size=640x360", "-frames:v",
                                               "1", "-y", mvTmp.file("src.png")})
                .exitCode != 0)
            return "ffmpeg could not make the picture";
        testsupport::runProcess("xsetroot", {"-solid", "#204060"});

        // The sleep keeps the shell alive after cat; without it the xterm would close and take the
        // text along.
        if (!start("xterm", {"-geometry", "190x70+0+0", "-e", "sh", "-c",
                             "cat '" + mvTmp.file("text.txt") + "'; exec sleep 600"}) ||
            !grab([](const Frame& f) { return textShown(f); }))
            return "the xterm did not show its text";
        // x = 1200 lies right of the 1140 pixel wide xterm, so a difference from frame 0 in this
        // rectangle comes from the new window.
        if (!start("ffplay", {"-v", "error", "-an", "-noborder", "-window_title", "hybridsrc", "-left", "1200", "-top",
                              "80", mvTmp.file("src.png")}) ||
            !grab([this](const Frame& f) { return differsAt(f, *frames[0], QRect(1200, 80, 640, 360)); }))
            return "the picture window did not show";
        const auto window = testsupport::runProcess("xdotool", {"search", "--name", "hybridsrc"});
        // Takes the first match; without a newline, find() gives npos and substr() keeps the whole
        // output.
        const std::string id = window.output.substr(0, window.output.find('\n'));
        // The rows checked, 700 to 799, are below the old place (80 to 439) and inside the new one
        // (600 to 959), so they change only once the window has arrived.
        if (window.exitCode != 0 || testsupport::runProcess("xdotool", {"windowmove", id, "1200", "600"}).exitCode != 0 ||
            !grab([this](const Frame& f) { return differsAt(f, *frames[1], QRect(1200, 700, 640, 100)); }))
            return "the picture window did not move";
        for (int i = 0; i < 2; ++i)
            if (!grab([](const Frame&) { return true; }))
                return "the screen did not settle";
        return std::string();
    }

    // Compares four bytes per pixel, so both frames must be 32-bit and contain r. bottom() is the
    // last row inside r, hence the <=.
    static bool differsAt(const Frame& a, const Frame& b, const QRect& r)
    {
        for (int y = r.top(); y <= r.bottom(); ++y)
            if (std::memcmp(a.p->scanLine(y) + r.x() * 4, b.p->scanLine(y) + r.x() * 4, size_t(r.width()) * 4) != 0)
                return true;
        return false;
    }

    std::vector<std::unique_ptr<Frame>> frames;

private:
    // The xterm's last lines of text are on the screen: their rows show more than one colour.
    static bool textShown(const Frame& f)
    {
        // At about 13 pixels a row these are the last text rows, above the empty row where the
        // cursor rests. Column 0 is the reference for its row.
        for (int y = 840; y < 895; ++y)
            for (int x = 1; x < 1000; ++x)
                if (std::memcmp(f.p->scanLine(y) + x * 4, f.p->scanLine(y), 3) != 0)
                    return true;
        return false;
    }

    bool start(const std::string& program, const std::vector<std::string>& args)
    {
        auto* p = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
        p->setProcessEnvironment(env);
        QStringList list;
        for (const std::string& a : args)
            list << QString::fromStdString(a);
        p->start(QString::fromStdString(program), list);
        // Stored before the wait, so the destructor also frees a process that failed to start.
        mvProcesses.push_back(p);
        return p->waitForStarted(10000);
    }

    // Appends a frame grabbed once `ready` holds for a picture two grabs in a row agree on (30 s).
    bool grab(const std::function<bool(const Frame&)>& ready)
    {
        // Appended before the first grab: during ready, frames.back() is the picture being tested
        // and lower indexes are finished ones. A failed grab leaves its entry behind.
        frames.push_back(std::make_unique<Frame>(W, H));
        Frame& frame = *frames.back();
        Frame previous(W, H);
        bool havePrevious = false;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            if (!mvDesktop->mfGrabScreenRect(QRect(0, 0, W, H), false, frame.p))
                return false;
            // ready is asked only about a picture that stayed the same over the 50 ms pause, so a
            // half-drawn window isn't accepted.
            if (havePrevious && std::memcmp(previous.p->data(), frame.p->data(), frame.p->byteSize()) == 0 &&
                ready(frame))
                return true;
            std::memcpy(previous.p->data(), frame.p->data(), frame.p->byteSize());
            havePrevious = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    // Members are destroyed in reverse order, so the server outlives the desktop and the files
    // outlive both.
    testsupport::TempDir mvTmp;
    std::unique_ptr<testsupport::Xvfb> mvXvfb;
    std::unique_ptr<edscommon::Desktop> mvDesktop;
    std::vector<QProcess*> mvProcesses;
};

} // namespace hybridtest
