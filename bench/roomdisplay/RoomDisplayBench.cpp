// What the Room Display costs a user: a scripted content view feeds 1920x1080 pictures at 30 per
// second from a worker into the real QML window on a private Xvfb, for --seconds (default 120).
// Printed: shown/fed (pictures that reached the screen per picture fed), the GUI thread's CPU per
// shown picture, the whole process's CPU per fed picture and the RSS growth after warm-up; then
// ffplay showing a 1920x1080 30 fps source on the same X server for as long, as the independent
// viewer, and the ratio of the two CPU costs per shown picture with the targets.
//
//   roomdisplay_bench [--seconds N] [--opengl]
#include "ClientCoreFixture.h"
#include "ScriptedContentView.h"
#include "ui/UIController.h"

#include <benchsupport/Measure.h>
#include <testsupport/EventLoop.h>
#include <testsupport/ScopedEnv.h>
#include <testsupport/TempDir.h>
#include <testsupport/Xvfb.h>

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>

namespace {

double threadCpu()
{
    rusage r{};
    getrusage(RUSAGE_THREAD, &r);
    return benchsupport::cpuSeconds(r);
}

long rssKb()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// ffplay's CPU seconds and its shown frames (30 per second of its run).
std::pair<double, double> ffplayReference(int seconds)
{
    QProcess ffplay;
    QStringList arguments{"-loglevel", "error", "-an", "-autoexit", "-f", "lavfi", "-i",
                          QStringLiteral("testsrc2=size=1920x1080:rate=30:duration=%1").arg(seconds)};
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("SDL_VIDEODRIVER", "x11");
    ffplay.setProcessEnvironment(env);
    ffplay.start("ffplay", arguments);
    if (!ffplay.waitForStarted(10000))
        return {0, 0};
    const qint64 pid = ffplay.processId();
    double cpu = 0;
    const int64_t deadline = benchsupport::nowNs() + (seconds + 30) * int64_t(1000000000);
    while (!ffplay.waitForFinished(500)) {
        if (benchsupport::nowNs() > deadline) {
            ffplay.kill();
            ffplay.waitForFinished(5000);
            return {0, 0};
        }
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string field;
        for (int i = 1; i <= 15 && stat >> field; ++i) {
            if (i == 14)
                cpu = std::stod(field);
            if (i == 15)
                cpu += std::stod(field);
        }
    }
    return {cpu / double(sysconf(_SC_CLK_TCK)), seconds * 30.0};
}

} // namespace

int main(int argc, char** argv)
{
    int seconds = 120;
    bool opengl = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--seconds" && i + 1 < argc)
            seconds = std::atoi(argv[++i]);
        else if (std::string(argv[i]) == "--opengl")
            opengl = true;
    }
    testsupport::Xvfb xvfb("1920x1080x24");
    if (!xvfb.isRunning())
        return 1;
    xvfb.exportDisplay();
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    if (!opengl)
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName("Velto");
    QCoreApplication::setApplicationName("Lumaportal App");

    testsupport::TempDir dir;
    testsupport::ScopedEnv env;
    env.set("HOME", dir.path());
    env.set("XDG_CONFIG_HOME", dir.file("config"));
    env.set("XDG_CONFIG_DIRS", dir.file("machine"));
    coretest::CoreRig rig;
    auto view = std::make_shared<ScriptedContentView>();
    UIControllerEnvironment environment;
    environment.settings = [] { return nullptr; };
    environment.contentView = [view] { return view; };
    environment.driverInfo = [] { return std::map<int, std::pair<QString, QString>>(); };
    UIController ui(rig.core.get(), opengl, nullptr, std::move(environment));
    auto* window = qobject_cast<QQuickWindow*>(ui.engine()->rootObjects().value(0));
    if (!window)
        return 1;
    window->show();
    testsupport::spinUntil([window] { return window->isExposed(); }, 10000);
    auto* room = qobject_cast<QQuickWindow*>(window->property("roomDisplayWindow").value<QObject*>());
    rig.core->setAppState(IClientCore::READYTOSHARE);
    emit rig.core->sgStateChanged();
    ui.startContentView();
    QVariant ignored;
    QMetaObject::invokeMethod(room, "showView", Q_RETURN_ARG(QVariant, ignored));
    if (!testsupport::spinUntil([room] { return room->isExposed(); }, 10000)) {
        fprintf(stderr, "the Room Display window did not show\n");
        return 1;
    }

    // A picture counts as shown when a swapped frame carries a counter not seen before.
    std::atomic<int> counter{0}, shown{0};
    int lastSwapped = 0;
    QObject::connect(room, &QQuickWindow::afterAnimating, room, [&] { counter = room->property("frameCounter").toInt(); },
                     Qt::DirectConnection);
    QObject::connect(
        room, &QQuickWindow::frameSwapped, room,
        [&] {
            const int now = counter.load();
            if (now != lastSwapped) {
                lastSwapped = now;
                ++shown;
            }
        },
        Qt::DirectConnection);

    view->startFeeding(30);
    testsupport::spinFor(5000); // warm-up
    const int fed0 = view->fed, shown0 = shown;
    const double gui0 = threadCpu(), process0 = benchsupport::selfCpu();
    const long rss0 = rssKb();
    testsupport::spinFor(seconds * 1000);
    const int fed = view->fed - fed0, shownFrames = shown - shown0;
    const double gui = threadCpu() - gui0, process = benchsupport::selfCpu() - process0;
    const long rss = rssKb() - rss0;
    view->stopFeeding();
    ui.stopContentView();

    const auto reference = ffplayReference(seconds);
    const double ours = shownFrames ? gui * 1000.0 / shownFrames : 0;
    const double theirs = reference.second ? reference.first * 1000.0 / reference.second : 0;
    printf("renderer: %s, %d s at 30 fps, 1920x1080\n", opengl ? "OpenGL" : "software", seconds);
    printf("fed %d, shown %d, shown/fed %.3f (target >= 0.90)\n", fed, shownFrames, fed ? double(shownFrames) / fed : 0);
    printf("GUI thread CPU per shown picture: %.2f ms; whole process per fed picture: %.2f ms\n", ours,
           fed ? process * 1000.0 / fed : 0);
    printf("RSS growth after warm-up: %ld kB (target < 20480 kB)\n", rss);
    printf("ffplay (independent viewer, testsrc2 1920x1080 30 fps): %.2f ms CPU per shown picture\n", theirs);
    printf("ratio ours/ffplay: %.2f (target <= 2.0)\n", theirs > 0 ? ours / theirs : 0);
    return 0;
}
