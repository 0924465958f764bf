#include "SpawnedProcess.h"

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

extern char** environ;

SpawnedProcess::SpawnedProcess(const std::vector<std::string>& arguments, std::string input, bool discardOutput)
{
    int in[2], out[2], err[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    if (discardOutput)
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    else
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    if (posix_spawnp(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    const int inFd = in[1];
    m_writer = std::thread([inFd, input = std::move(input)] {
        std::signal(SIGPIPE, SIG_IGN);
        size_t offset = 0;
        while (offset < input.size()) {
            const ssize_t n = ::write(inFd, input.data() + offset, input.size() - offset);
            if (n <= 0)
                break;
            offset += static_cast<size_t>(n);
        }
        ::close(inFd);
    });
    const int outFd = out[0];
    const int errFd = err[0];
    m_outReader = std::thread([this, outFd] { collect(outFd, m_output); });
    m_errReader = std::thread([this, errFd] { collect(errFd, m_error); });
}

SpawnedProcess::~SpawnedProcess()
{
    if (m_pid > 0 && !m_exited) {
        ::kill(m_pid, SIGKILL);
        waitForExit(5000);
    }
    if (m_writer.joinable())
        m_writer.join();
    if (m_outReader.joinable())
        m_outReader.join();
    if (m_errReader.joinable())
        m_errReader.join();
}

void SpawnedProcess::collect(int fd, std::string& into)
{
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        std::lock_guard<std::mutex> lock(m_mutex);
        into.append(buffer, static_cast<size_t>(n));
        m_changed.notify_all();
    }
    ::close(fd);
}

bool SpawnedProcess::waitForOutput(const std::function<bool(const std::string&, const std::string&)>& predicate,
                                   int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return predicate(m_output, m_error); });
}

int SpawnedProcess::waitForExit(int timeoutMs)
{
    if (m_pid <= 0)
        return -1;
    if (m_exited)
        return m_exitCode;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int status = 0;
        const pid_t r = ::waitpid(m_pid, &status, WNOHANG);
        if (r == m_pid) {
            m_exited = true;
            m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            joinReaders();
            return m_exitCode;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, &status, 0);
            m_exited = true;
            joinReaders();
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// The program has ended, but what it wrote last may still be in the pipes: the readers end at
// end of file, so everything it wrote is collected once they are joined.
void SpawnedProcess::joinReaders()
{
    if (m_outReader.joinable())
        m_outReader.join();
    if (m_errReader.joinable())
        m_errReader.join();
}

std::string SpawnedProcess::output()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_output;
}

std::string SpawnedProcess::error()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_error;
}
