/*
 * Runs a Python script as a child process and captures its standard output and error through two
 * pipes. The constructor waits for the port line, finish drains the pipes and collects the exit
 * code, and the destructor kills a child that finish has not reaped. A value of -1 marks a closed
 * pipe or a process already collected, which keeps each from being released twice.
 */
#include "unifiedprotocol_testsupport/PythonPeer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace unifiedprotocol_testsupport {

std::string PythonPeer::peersDir()
{
    return UNIFIEDPROTOCOL_PEERS_DIR;
}

PythonPeer::PythonPeer(const std::string& script, const std::vector<std::string>& arguments)
{
    int out[2];
    int err[2];
    // O_CLOEXEC keeps the pipe ends out of executed programs; the copies that dup2 makes on 1 and
    // 2 lose the flag and so reach the script.
    if (::pipe2(out, O_CLOEXEC) != 0)
        return;
    if (::pipe2(err, O_CLOEXEC) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        return;
    }
    std::vector<std::string> argv = {"/usr/bin/python3", peersDir() + "/" + script};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // execv wants a null-terminated array of pointers. They point into argv, which must not change
    // from here on.
    std::vector<char*> raw;
    for (auto& a : argv)
        raw.push_back(&a[0]);
    raw.push_back(nullptr);
    _pid = ::fork();
    if (_pid == 0) {
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        ::execv(raw[0], raw.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    // With the parent's write ends closed, a read reports end of file once the child's side is
    // gone, which ends the wait below early.
    _stdout = out[0];
    _stderr = err[0];
    // The first line announces the port.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (_output.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline && _stdout >= 0)
        readAvailable(100);
    const auto eol = _output.find('\n');
    if (eol != std::string::npos && _output.compare(0, 5, "PORT ") == 0) {
        // For "PORT 40123" the line end is at 10, so five digits are taken and 11 characters
        // erased, leaving only the verdict in _output.
        _port = static_cast<uint16_t>(std::atoi(_output.substr(5, eol - 5).c_str()));
        _output.erase(0, eol + 1);
    }
}

PythonPeer::~PythonPeer()
{
    if (_pid > 0) {
        ::kill(_pid, SIGKILL);
        ::waitpid(_pid, nullptr, 0);
    }
    if (_stdout >= 0)
        ::close(_stdout);
    if (_stderr >= 0)
        ::close(_stderr);
}

void PythonPeer::readAvailable(int timeoutMs)
{
    // poll ignores negative descriptors, so a pipe already closed reports nothing.
    pollfd fds[2] = {{_stdout, POLLIN, 0}, {_stderr, POLLIN, 0}};
    if (::poll(fds, 2, timeoutMs) <= 0)
        return;
    char buffer[4096];
    for (int i = 0; i < 2; ++i) {
        // A hang-up may come without POLLIN; the read then returns 0 and the pipe is closed below.
        if (!(fds[i].revents & (POLLIN | POLLHUP)))
            continue;
        const ssize_t n = ::read(fds[i].fd, buffer, sizeof(buffer));
        if (n > 0) {
            (i == 0 ? _output : _error).append(buffer, static_cast<size_t>(n));
        } else {
            ::close(fds[i].fd);
            (i == 0 ? _stdout : _stderr) = -1;
        }
    }
}

int PythonPeer::finish(int timeoutMs)
{
    if (_pid <= 0)
        return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // Drained before waiting for the exit, because a child blocked on a full pipe could not end.
    while ((_stdout >= 0 || _stderr >= 0) && std::chrono::steady_clock::now() < deadline)
        readAvailable(100);
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(_pid, &status, WNOHANG);
        if (done == _pid)
            break;
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(_pid, SIGKILL);
            ::waitpid(_pid, &status, 0);
            _pid = -1;
            return -1;
        }
        ::usleep(10000);
    }
    // The process is reaped and its id may be reused, so the destructor must not signal it.
    _pid = -1;
    // A child ended by a signal also gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace unifiedprotocol_testsupport
