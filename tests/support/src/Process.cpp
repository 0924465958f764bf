/*
 * Runs other programs for the tests and locates programs and the project's folders. spawnProcess
 * starts a child and returns at once, leaving the wait to the caller. The two QProcess runners
 * block, then return the output and exit code together: one works against a time limit, the other
 * passes output on while the child runs. In both, only a normal exit sets the exit code.
 */
#include "testsupport/Process.h"

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <cstdlib>
#include <cstdio>

#include <spawn.h>
#include <unistd.h> // environ

namespace testsupport {

// In the child, descriptor `to` becomes a copy of `from`; the parent's own descriptors stay as
// they are. Returns -1 if the spawn fails, otherwise a pid the caller has to reap.
pid_t spawnProcess(const std::string& program, const std::vector<std::string>& arguments, int from, int to)
{
    std::vector<std::string> all{program};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv points into the strings of all, so all must be complete before this loop and outlive
    // the spawn.
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, from, to);
    pid_t pid = -1;
    if (posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

ProcessResult runProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& input, int timeoutMs)
{
    QStringList args;
    for (const auto& argument : arguments)
        args << QString::fromStdString(argument);
    QProcess process;
    process.start(QString::fromStdString(program), args);
    ProcessResult result;
    if (!process.waitForStarted(10000))
        return result;
    if (!input.empty())
        process.write(input.data(), static_cast<qint64>(input.size()));
    process.closeWriteChannel();
    // A child over the limit is killed and exitCode keeps its initial value, as after a crash;
    // what it wrote until then is still returned.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(5000);
    } else if (process.exitStatus() == QProcess::NormalExit) {
        result.exitCode = process.exitCode();
    }
    result.output = process.readAllStandardOutput().toStdString();
    result.error = process.readAllStandardError().toStdString();
    return result;
}

ProcessResult runProcessToEnd(const std::string& program, const std::vector<std::string>& arguments,
                              const std::string& endSignal)
{
    QStringList args;
    QString command = QString::fromStdString(program);
    static const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (!setpriv.isEmpty()) {
        // setpriv sets the signal the kernel sends the child when its parent dies, then execs the
        // program in the same process, so the exit code is the program's own.
        args << QStringLiteral("--pdeathsig") << QString::fromStdString(endSignal) << command;
        command = setpriv;
    }
    for (const auto& argument : arguments)
        args << QString::fromStdString(argument);
    QProcess process;
    process.start(command, args);
    ProcessResult result;
    if (!process.waitForStarted(60000))
        return result;
    process.closeWriteChannel();
    const auto passOn = [&] {
        const QByteArray out = process.readAllStandardOutput();
        const QByteArray err = process.readAllStandardError();
        if (!out.isEmpty()) {
            std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
            std::fflush(stdout);
            result.output.append(out.constData(), size_t(out.size()));
        }
        if (!err.isEmpty()) {
            std::fwrite(err.constData(), 1, size_t(err.size()), stderr);
            std::fflush(stderr);
            result.error.append(err.constData(), size_t(err.size()));
        }
    };
    // waitForFinished also returns false for a process that has already ended, so the state
    // decides when to leave the loop.
    while (!process.waitForFinished(1000)) {
        if (process.state() == QProcess::NotRunning)
            break;
        passOn();
    }
    // Takes what arrived between the last round and the end.
    passOn();
    if (process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    return result;
}

std::string findProgram(const std::string& name)
{
    return QStandardPaths::findExecutable(QString::fromStdString(name)).toStdString();
}

std::string sourceDir()
{
    const char* dir = std::getenv("LUMA_SOURCE_DIR");
    return dir ? dir : LUMA_DEFAULT_SOURCE_DIR;
}

std::string binaryDir()
{
    const char* dir = std::getenv("LUMA_BINARY_DIR");
    return dir ? dir : LUMA_DEFAULT_BINARY_DIR;
}

} // namespace testsupport
