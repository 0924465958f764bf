#include "HelperProcess.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QString>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace ultrasound {

std::unique_ptr<HelperProcess> HelperProcess::start(const std::string& program, const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    // The starting thread's mask and ignored signals are not the helper's business: it must
    // answer SIGTERM as a program does by default.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (const int number : {SIGTERM, SIGINT, SIGHUP, SIGPIPE, SIGCHLD})
        sigaddset(&defaults, number);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    // Reports a program that could not be executed as an error, not as a child that exits.
    const int error = ::posix_spawnp(&pid, program.c_str(), nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (error != 0)
        return nullptr;
    return std::unique_ptr<HelperProcess>(new HelperProcess(pid));
}

HelperProcess::~HelperProcess()
{
    end(0);
}

bool HelperProcess::reap(int options)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_reaped)
        return true;
    int status = 0;
    pid_t result;
    do {
        result = ::waitpid(m_pid, &status, options);
    } while (result < 0 && errno == EINTR);
    // ECHILD: not ours to wait for any more, so nothing may be sent to that id either.
    if (result == m_pid || (result < 0 && errno == ECHILD))
        m_reaped = true;
    return m_reaped;
}

bool HelperProcess::hasEnded()
{
    return reap(WNOHANG);
}

bool HelperProcess::waitEnded(int ms)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!hasEnded()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void HelperProcess::signal(int number)
{
    // Under the lock and before the reap: the id is still this process's child.
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_reaped)
        ::kill(m_pid, number);
}

void HelperProcess::end(int graceMs)
{
    if (waitEnded(graceMs))
        return;
    LOL_WARNING << QStringLiteral("[HelperProcess::end] pid %1 still runs: terminating").arg(pid());
    signal(SIGTERM);
    if (waitEnded(kTerminateGraceMs))
        return;
    LOL_WARNING << QStringLiteral("[HelperProcess::end] pid %1 ignored SIGTERM: killing").arg(pid());
    signal(SIGKILL);
    reap(0);
}

} // namespace ultrasound
