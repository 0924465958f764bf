// The real lumaportal program in subprocesses: second starts, the running instance under Xvfb,
// restart and the REST switch. Every run gets its own HOME, runtime, config and temporary folders.
#include <testsupport/EventLoop.h>
#include <testsupport/Process.h>
#include <testsupport/TempDir.h>
#include <testsupport/Xvfb.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString program() { return QString::fromStdString(testsupport::binaryDir() + "/app/lumaportal"); }

class Shell : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* sub : {"run", "tmp", "config", "data", "etc"})
            ::mkdir(m_root.file(sub).c_str(), 0700);
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert("HOME", QString::fromStdString(m_root.path()));
        m_env.insert("XDG_RUNTIME_DIR", path("run"));
        m_env.insert("TMPDIR", path("tmp"));
        m_env.insert("XDG_CONFIG_HOME", path("config"));
        m_env.insert("XDG_CONFIG_DIRS", path("etc"));
        m_env.insert("XDG_DATA_HOME", path("data"));
        m_env.insert("QT_QPA_PLATFORM", "offscreen");
    }
    void TearDown() override
    {
        for (QProcess* process : m_started) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(3000);
            }
            delete process;
        }
    }
    QString path(const char* sub) const { return QString::fromStdString(m_root.file(sub)); }

    QProcess* start(const QStringList& arguments)
    {
        auto* process = new QProcess;
        process->setProcessEnvironment(m_env);
        process->setProcessChannelMode(QProcess::MergedChannels);
        // The whole client runs in a network namespace of its own: nothing it sends leaves it.
        // Local sockets are paths, so instances in different namespaces still meet.
        QStringList wrapped = {"--net"};
        if (::getuid() != 0)
            wrapped << "--map-root-user";
        wrapped << "--" << program() << arguments;
        process->start("unshare", wrapped);
        m_started << process;
        return process;
    }
    // A second start: runs to its end.
    int runSecond(const QStringList& arguments, int timeoutMs = 15000)
    {
        QProcess* process = start(arguments);
        if (!process->waitForFinished(timeoutMs))
            return -100;
        return process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
    }
    static bool waitForOutput(QProcess* process, QByteArray& output, const QByteArray& text, int timeoutMs = 20000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!output.contains(text)) {
            if (clock.elapsed() > timeoutMs || process->state() == QProcess::NotRunning)
                return false;
            process->waitForReadyRead(100);
            output += process->readAll();
        }
        return true;
    }
    static QStringList logged(QProcess* process, QByteArray& output)
    {
        output += process->readAll();
        QStringList lines;
        for (const QByteArray& line : output.split('\n'))
            lines << QString::fromUtf8(line.mid(line.lastIndexOf('\t') + 1));
        return lines;
    }

    testsupport::TempDir m_root;
    QProcessEnvironment m_env;
    QList<QProcess*> m_started;
};

const QStringList kLogging = {"-enablelogging", "-debuglogging", "-consolelogging"};

// Presses Return on the start's error box (titled "Error") until the process ends, at most 20 s.
void answerErrorBox(QProcess* process, const testsupport::Xvfb& x)
{
    QElapsedTimer clock;
    clock.start();
    while (process->state() != QProcess::NotRunning && clock.elapsed() < 20000) {
        testsupport::runProcess("/usr/bin/env", {"DISPLAY=" + x.display(), "xdotool", "search", "--name", "^Error",
                                                 "key", "--window", "%1", "Return"},
                                "", 3000);
        process->waitForFinished(300);
    }
}

} // namespace

TEST_F(Shell, SecondStartsForwardExactlyToTheRunningPlace)
{
    // A python3 peer in the first instance's place records one line per command connection.
    const QString records = path("records.txt");
    const char* script = R"PY(
import os, socket, sys
run, out = sys.argv[1], sys.argv[2]
channel = socket.socket(socket.AF_UNIX); channel.bind(os.path.join(run, "lumaportalclient")); channel.listen(8)
server = socket.socket(socket.AF_UNIX); server.bind(os.path.join(run, "lumaportalclient#3IpC")); server.listen(8)
print("ready", flush=True)
while True:
    connection, _ = server.accept()
    data = b""
    while True:
        part = connection.recv(65536)
        if not part: break
        data += part
    with open(out, "ab") as f: f.write(data + b"\n")
)PY";
    // The peer writes a record once the sender closed its connection, which may be after the
    // second instance has ended: wait for the content, with a deadline.
    const auto expectRecords = [&](const std::string& expected) {
        testsupport::spinUntil([&] { return testsupport::readFile(records.toStdString()) == expected; }, 10000);
        EXPECT_EQ(testsupport::readFile(records.toStdString()), expected);
    };
    QProcess peer;
    peer.start("/usr/bin/python3", {"-c", script, path("run"), records});
    ASSERT_TRUE(peer.waitForReadyRead(5000));

    EXPECT_EQ(runSecond({}), 0);
    expectRecords("{\"-show\":\"\"}\n");
    QFile::remove(records);
    EXPECT_EQ(runSecond({"-L", "-IP", "1.2.3.4"}), 0);
    expectRecords("{\"-L\":{\"-IP\":\"1.2.3.4\"}}\n{\"-show\":\"\"}\n");
    QFile::remove(records);
    EXPECT_EQ(runSecond({"-minimized"}), 0);
    expectRecords("{\"-minimized\":\"\"}\n");
    // A forwarded command behind another option still arrives as a command of its own.
    QFile::remove(records);
    EXPECT_EQ(runSecond({"-consolelogging", "-X"}), 0);
    expectRecords("{\"-consolelogging\":\"\"}\n{\"-X\":\"\"}\n{\"-show\":\"\"}\n");
    QFile::remove(records);
    EXPECT_EQ(runSecond({"-minimized", "-X"}), 0);
    expectRecords("{\"-minimized\":\"\"}\n{\"-X\":\"\"}\n");
    peer.kill();
    peer.waitForFinished();
}

TEST_F(Shell, RunsUnderXShowsOnForwardedShowAndExitsOnX)
{
    testsupport::Xvfb x;
    ASSERT_TRUE(x.isRunning());
    m_env.remove("QT_QPA_PLATFORM");
    m_env.insert("DISPLAY", QString::fromStdString(x.display()));
    QByteArray output;
    QProcess* first = start(QStringList{"-minimized"} + kLogging);
    ASSERT_TRUE(waitForOutput(first, output, "Starting event loop.")) << output.toStdString();

    const QStringList lines = logged(first, output);
    int previous = -1;
    for (const char* expected : {"Lumaportal Client started.", "VERSION: 04.32.00.0013", "QT VERSION: " QT_VERSION_STR,
                                    "App type: DesktopApp (0x01)", "Dlls copied to temp folder successfully.",
                                    "Starting event loop."}) {
        const int at = lines.indexOf(QString::fromUtf8(expected));
        EXPECT_GT(at, previous) << expected << "\n" << output.toStdString();
        previous = std::max(previous, at);
    }
    EXPECT_TRUE(QString(QT_VERSION_STR).startsWith("5.15."));
    // No installer store: the install folder is the user's own, and this copy was not installed.
    EXPECT_TRUE(lines.contains("Install folder: " + path("data") +
                               "/Lumaportal/ (not running from it), installed: no, version: \"\", mode: \"\""))
        << output.toStdString();
    // And no company file of it: the log names where it looked.
    EXPECT_TRUE(lines.contains("Installer settings: none (no \"" + path("etc") + "/Velto/lumaportal-installer.conf.d/*.conf\", no \"" +
                               path("etc") + "/Velto/lumaportal-installer.conf\")"))
        << output.toStdString();

    const QString maps = QString::fromUtf8(testsupport::readFile("/proc/" + std::to_string(first->processId()) + "/maps").c_str());
#ifdef LUMA_SYSTEM_HELPER_LIBRARIES
    // This build loads the system's own file by soname: nothing is mapped from the temporary folder.
    EXPECT_TRUE(maps.contains("/libx264.so.164\n")) << maps.toStdString();
    EXPECT_FALSE(maps.contains(path("tmp") + "/")) << maps.toStdString();
#else
    // The helper libraries are mapped from the private per-run folder, byte for byte Debian's.
    // The helper libraries (x264, soxr) lie in the address space in whatever order the loader chose:
    // the x264 line is looked for by its name.
    QString mapped;
    for (const QString& line : maps.split('\n')) {
        const int at = line.indexOf(path("tmp") + "/lumaportal_");
        if (at >= 0 && line.endsWith("/libx264.so")) {
            mapped = line.mid(at);
            break;
        }
    }
    ASSERT_FALSE(mapped.isEmpty()) << maps.toStdString();
    // Compared as a truth value: a difference would print megabytes of the library's bytes.
    EXPECT_TRUE(testsupport::readFile(mapped.toStdString()) == testsupport::readFile("/usr/lib/x86_64-linux-gnu/libx264.so.164"))
        << mapped.toStdString() << " differs from Debian's libx264.so.164";
    struct stat info {};
    ASSERT_EQ(::stat(QFileInfo(mapped).absolutePath().toUtf8().constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
#endif

    // xdotool walks every window of the display and aborts with an X error ("BadWindow") when one
    // of them goes away meanwhile, as the client's short-lived helper windows do while it shows its
    // window: such an answer says nothing about ours, and the question is asked again.
    const auto visible = [&] {
        for (int attempt = 0; attempt < 20; ++attempt) {
            const auto result = testsupport::runProcess(
                "/usr/bin/env", {"DISPLAY=" + x.display(), "xdotool", "search", "--onlyvisible", "--name", "^Lumaportal$"});
            if (result.error.find("X Error") == std::string::npos)
                return !result.output.empty();
        }
        ADD_FAILURE() << "xdotool keeps failing";
        return false;
    };
    EXPECT_FALSE(visible());
    EXPECT_EQ(runSecond({}), 0); // forwards {"-show":""}
    QElapsedTimer clock;
    clock.start();
    bool shown = false;
    while (!(shown = visible()) && clock.elapsed() < 10000)
        QThread::msleep(100);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(visible()) << "shown, then no longer";

    EXPECT_EQ(runSecond({"-X"}), 0);
    ASSERT_TRUE(first->waitForFinished(15000));
    EXPECT_EQ(first->exitCode(), 0);
    const QStringList end = logged(first, output);
    EXPECT_TRUE(end.contains("Diaryfeed is closing."));
    EXPECT_TRUE(end.contains("SonicHandoff is closing."));
    EXPECT_TRUE(end.contains("Exiting application.")) << output.toStdString();
}

TEST_F(Shell, TwoStartsAtOnceLeaveOneAndAKilledInstanceDoesNotBlock)
{
    QProcess* a = start(kLogging);
    QProcess* b = start(kLogging);
    QElapsedTimer clock;
    clock.start();
    while (a->state() != QProcess::NotRunning && b->state() != QProcess::NotRunning && clock.elapsed() < 20000)
        QThread::msleep(50), QCoreApplication::processEvents();
    QProcess* ended = a->state() == QProcess::NotRunning ? a : b;
    QProcess* running = ended == a ? b : a;
    ASSERT_EQ(ended->state(), QProcess::NotRunning);
    ended->waitForFinished(1000);
    EXPECT_EQ(ended->exitCode(), 0);
    QByteArray output;
    ASSERT_TRUE(waitForOutput(running, output, "Starting event loop."));

    ::kill(pid_t(running->processId()), SIGKILL);
    running->waitForFinished(5000);
    QByteArray next;
    QProcess* third = start(kLogging);
    ASSERT_TRUE(waitForOutput(third, next, "Starting event loop.")) << next.toStdString();
    EXPECT_EQ(runSecond({"-X"}), 0);
    EXPECT_TRUE(third->waitForFinished(15000));
    EXPECT_EQ(third->exitCode(), 0);
}

TEST_F(Shell, RestartStartsThePathWithMinimizedAndBecomesTheInstance)
{
    QByteArray output;
    QProcess* first = start(QStringList{"-behaveAsButtonApp"} + kLogging);
    ASSERT_TRUE(waitForOutput(first, output, "Starting event loop.")) << output.toStdString();
    EXPECT_TRUE(logged(first, output).contains("App type: ButtonApp (0x10)")) << output.toStdString();
    EXPECT_EQ(runSecond({"-needrestart"}), 0);
    ASSERT_TRUE(first->waitForFinished(15000));
    const QStringList lines = logged(first, output);
    const int exiting = lines.indexOf("Exiting application.");
    int restart = -1;
    for (int i = 0; i < lines.size(); ++i)
        if (lines.at(i).startsWith("Restart app by command: "))
            restart = i;
    EXPECT_GT(exiting, 0) << output.toStdString();
    EXPECT_GT(restart, exiting);

    // The restarted copy holds the instance marker: find it and read its command line.
    const QString marker = path("run") + "/lumaportalclient#3MeM";
    QString cmdline;
    QElapsedTimer clock;
    clock.start();
    qint64 pid = 0;
    while (!pid && clock.elapsed() < 15000) {
        for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
            bool numeric = false;
            const qint64 candidate = entry.toLongLong(&numeric);
            if (!numeric)
                continue;
            for (const QFileInfo& fd : QDir("/proc/" + entry + "/fd").entryInfoList(QDir::System | QDir::Files))
                if (fd.symLinkTarget() == marker)
                    pid = candidate;
        }
        if (!pid)
            QThread::msleep(100);
    }
    ASSERT_NE(pid, 0);
    const std::string raw = testsupport::readFile("/proc/" + std::to_string(pid) + "/cmdline");
    EXPECT_EQ(raw, program().toStdString() + std::string("\0--minimized\0", 13));

    // It is the running instance now: a second start's "-X" ends it (gone, or a zombie whose
    // command line is empty once it has exited).
    EXPECT_EQ(runSecond({"-X"}), 0);
    const auto running = [&] { return !testsupport::readFile("/proc/" + std::to_string(pid) + "/cmdline").empty(); };
    clock.restart();
    while (running() && clock.elapsed() < 15000)
        QThread::msleep(100);
    EXPECT_FALSE(running());
}

TEST_F(Shell, AccessCodeStartsTheRestListenerOnLoopbackOnly)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "needs nsenter into the client's namespace";
    const std::string salt = "0123456789abcdefghi";
    const auto sha3 = [](const std::string& text) {
        return testsupport::runProcess("/usr/bin/python3",
                                       {"-c", "import hashlib,sys; print(hashlib.sha3_512(sys.argv[1].encode()).hexdigest())",
                                        text})
            .output.substr(0, 128);
    };
    ::mkdir(m_root.file("etc/Velto").c_str(), 0755);
    testsupport::writeFile(m_root.file("etc/Velto/Lumaportal Installer.conf"),
                           "[General]\nRestAccessSalt=" + salt + "\nRestAccessCode1=" + sha3("let me in") + sha3(salt) + "\n");
    const auto listeners = [](qint64 pid) {
        return testsupport::runProcess("nsenter", {"--net=/proc/" + std::to_string(pid) + "/ns/net", "ss", "-ltnH"}).output;
    };

    QByteArray output;
    QProcess* first = start(QStringList{"-p", "let me in"} + kLogging);
    ASSERT_TRUE(waitForOutput(first, output, "Starting event loop.")) << output.toStdString();
    const std::string open = listeners(first->processId());
    EXPECT_NE(open.find("127.0.0.1:4003"), std::string::npos) << open;
    EXPECT_EQ(std::count(open.begin(), open.end(), '\n'), 1) << open; // nothing else listens
    EXPECT_EQ(output.indexOf("let me in"), -1) << output.mid(std::max(0, output.indexOf("let me in") - 300), 400).toStdString();
    EXPECT_EQ(runSecond({"-X"}), 0);
    ASSERT_TRUE(first->waitForFinished(15000));
    const QStringList lines = logged(first, output);
    EXPECT_TRUE(lines.contains("RestServer is closing."));
    EXPECT_TRUE(lines.contains("RestServer closed."));

    QByteArray rejected;
    QProcess* second = start(QStringList{"-p", "let me out"} + kLogging);
    ASSERT_TRUE(waitForOutput(second, rejected, "Starting event loop.")) << rejected.toStdString();
    EXPECT_TRUE(rejected.contains("ERROR: Passed argument is incorrect.\n"));
    EXPECT_EQ(listeners(second->processId()), "");
    EXPECT_EQ(runSecond({"-X"}), 0);
    EXPECT_TRUE(second->waitForFinished(15000));
}

TEST_F(Shell, UnloadableHelperLibraryShowsTheBoxAndFails)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "needs a mount namespace for a noexec temporary folder";
#ifdef LUMA_SYSTEM_HELPER_LIBRARIES
    GTEST_SKIP() << "lumaportal takes the system's helper libraries in this build: a noexec folder does not stop it";
#endif
    testsupport::Xvfb x;
    ASSERT_TRUE(x.isRunning());
    m_env.remove("QT_QPA_PLATFORM");
    m_env.insert("DISPLAY", QString::fromStdString(x.display()));
    // The temporary folder refuses executable mappings, so every load of libx264.so fails.
    auto* process = new QProcess;
    m_started << process;
    process->setProcessEnvironment(m_env);
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->start("unshare", {"--net", "--mount", "--", "sh", "-c",
                               "mount -t tmpfs -o noexec,mode=0700 tmpfs \"$TMPDIR\" && exec \"$0\" \"$@\"", program(),
                               "-enablelogging", "-debuglogging", "-consolelogging"});
    QByteArray output;
    ASSERT_TRUE(waitForOutput(process, output, "Could not load Dlls from temp folder. Error: <<Could not load libx264.so.>>."))
        << output.toStdString();
    EXPECT_TRUE(output.contains("Could not load libx264.so (attempt 5)."));
    answerErrorBox(process, x);
    ASSERT_EQ(process->state(), QProcess::NotRunning);
    EXPECT_EQ(process->exitCode(), 3);
    output += process->readAll();
    EXPECT_FALSE(output.contains("Starting event loop."));
}

// Neither $XDG_RUNTIME_DIR nor the private folder in the temporary folder can be had (both lie
// below a file): the start ends with one sentence in a box and one line in the log, before its
// window, its REST server or its event loop.
TEST_F(Shell, NoPrivateRuntimeFolderIsToldAndEndsTheStart)
{
    testsupport::Xvfb x;
    ASSERT_TRUE(x.isRunning());
    const QString file = path("a-file");
    testsupport::writeFile(file.toStdString(), "x");
    m_env.remove("QT_QPA_PLATFORM");
    m_env.insert("DISPLAY", QString::fromStdString(x.display()));
    m_env.insert("XDG_RUNTIME_DIR", file + "/run");
    m_env.insert("TMPDIR", file);
    QProcess* process = start(kLogging);
    QByteArray output;
    ASSERT_TRUE(waitForOutput(process, output, "[main] Cannot start without a private runtime folder: "))
        << output.toStdString();
    answerErrorBox(process, x);
    ASSERT_EQ(process->state(), QProcess::NotRunning);
    EXPECT_EQ(process->exitCode(), 4);
    const QStringList lines = logged(process, output);
    const auto count = std::count_if(lines.begin(), lines.end(),
                                     [](const QString& l) { return l.startsWith("[main] Cannot start without"); });
    EXPECT_EQ(count, 1) << output.toStdString();
    const QString line = lines.filter("[main] Cannot start without").value(0);
    EXPECT_TRUE(line.contains("XDG_RUNTIME_DIR names " + file + "/run")) << line.toStdString();
    EXPECT_TRUE(line.contains(file + "/lumaportal-runtime-")) << line.toStdString();
    EXPECT_FALSE(output.contains("Starting event loop."));
    EXPECT_FALSE(output.contains("RestServer started."));
}

TEST_F(Shell, FirstStartRunsItsOwnCommandsOnceTheLoopRuns)
{
    QByteArray output;
    QProcess* first = start(QStringList{"-L", "-IP", "127.0.0.9", "--action", "-object", "nobody", "-function", "f"} +
                            kLogging);
    ASSERT_TRUE(waitForOutput(first, output, "mpConnectToBaseUnitOverNetwork 127.0.0.9")) << output.toStdString();
    const QStringList lines = logged(first, output);
    int loop = lines.indexOf("Starting event loop.");
    int connect = -1;
    for (int i = 0; i < lines.size(); ++i)
        if (lines.at(i).endsWith("mpConnectToBaseUnitOverNetwork 127.0.0.9"))
            connect = i;
    EXPECT_GT(loop, 0);
    EXPECT_GT(connect, loop);
    EXPECT_FALSE(output.contains("nobody not found")); // "-action" from a command line never runs
    EXPECT_EQ(runSecond({"-X"}), 0);
    EXPECT_TRUE(first->waitForFinished(15000));
}

// "-snapshot" "-log" from the first start's own command line runs once the loop runs and writes
// one JSON document with the units "core", "uicontroller" and "settings"; a plain (non-debug)
// dump carries the settings' three flags and none of their paths.
TEST_F(Shell, SnapshotWritesTheCoreUiAndSettingsUnits)
{
    const QString dump = path("tmp") + "/snap \"x\".json";
    QByteArray output;
    // "--" starts a command item of its own; single-dash words nest under the item before them.
    QProcess* first = start(kLogging + QStringList{"--minimized", "--snapshot", "-log", dump});
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(dump) && clock.elapsed() < 20000 && first->state() != QProcess::NotRunning)
        first->waitForReadyRead(100);
    output += first->readAll();
    ASSERT_TRUE(QFile::exists(dump)) << output.toStdString();
    QThread::msleep(200); // the dump is written in one go; let the file close

    const std::string check = R"(
import json, sys
with open(sys.argv[1], encoding="utf-8") as f:
    d = json.load(f)
print(",".join(sorted(d)))
s = d["settings"]
print(",".join(sorted(s)))
print(s["_minimizedApp"], s["_launchStartup"], s["_helpImproveUE"])
)";
    const auto result = testsupport::runProcess("/usr/bin/python3", {"-c", check, dump.toStdString()});
    ASSERT_EQ(result.exitCode, 0) << result.error;
    EXPECT_EQ(result.output, "core,settings,uicontroller\n"
                             "_helpImproveUE,_launchStartup,_minimizedApp\n"
                             "True False False\n");
    EXPECT_EQ(runSecond({"-X"}), 0);
    EXPECT_TRUE(first->waitForFinished(15000));
}
