#include "testsupport/PrivateSoundServer.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace testsupport {

namespace {

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

} // namespace

PrivateSoundServer::PrivateSoundServer(const std::string& extraScript)
{
    const std::string program = findProgram("pulseaudio");
    if (program.empty() || findProgram("pactl").empty()) {
        m_failure = "pulseaudio or pactl is not installed";
        return;
    }
    ::chmod(m_dir.path().c_str(), 0700);
    const std::string script = "load-module module-native-protocol-unix auth-anonymous=1 socket=" + m_dir.file("native") +
                               "\n"
                               "load-module module-null-sink sink_name=speakers format=float32le rate=48000 channels=2 "
                               "sink_properties=\"device.description='Laptop Speakers'\"\n"
                               "load-module module-null-source source_name=microphone "
                               "description=Microphone\n"
                               "set-default-sink speakers\n"
                               "set-default-source microphone\n" +
                               extraScript + "\n";
    writeFile(m_dir.file("default.pa"), script);
    const std::string logFile = m_dir.file("server.log");
    const std::string folder = m_dir.path();

    const char* saved = std::getenv("PULSE_SERVER");
    if (saved)
        m_savedServer = std::string(saved);
    // Everything the server reads or writes stays in the private folder. The child only execs:
    // arguments, environment and log file are ready before the fork.
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text(*entry);
        const std::string name = text.substr(0, text.find('='));
        if (name != "HOME" && name != "XDG_RUNTIME_DIR" && name != "PULSE_RUNTIME_PATH" && name != "PULSE_STATE_PATH" &&
            name != "XDG_CONFIG_HOME" && name != "DISPLAY" && name != "PULSE_SERVER" &&
            name != "DBUS_SESSION_BUS_ADDRESS")
            environment.push_back(text);
    }
    for (const std::string& entry : {"HOME=" + folder, "XDG_RUNTIME_DIR=" + folder, "PULSE_RUNTIME_PATH=" + folder,
                                      "PULSE_STATE_PATH=" + folder + "/state", "XDG_CONFIG_HOME=" + folder + "/config"})
        environment.push_back(entry);
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> arguments{program,         "-n", "--daemonize=no", "--exit-idle-time=-1",
                                       "--use-pid-file=no", "--log-level=info", "-F", folder + "/default.pa"};
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const int logFd = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    m_pid = ::fork();
    if (m_pid == 0) {
        if (logFd >= 0) {
            ::dup2(logFd, 1);
            ::dup2(logFd, 2);
        }
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    if (logFd >= 0)
        ::close(logFd);
    if (m_pid < 0) {
        m_failure = "fork failed";
        return;
    }
    ::setenv("PULSE_SERVER", address().c_str(), 1);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
        int status = 0;
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            m_failure = "pulseaudio ended at start: " + log();
            return;
        }
        if (pactl({"info"}, 5000).exitCode == 0 && query({"get-default-sink"}) == "speakers")
            return;
        if (std::chrono::steady_clock::now() > deadline) {
            m_failure = "pulseaudio did not answer within 20 s: " + log();
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

PrivateSoundServer::~PrivateSoundServer()
{
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (::waitpid(m_pid, &status, WNOHANG) != m_pid) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(m_pid, SIGKILL);
                ::waitpid(m_pid, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    if (m_savedServer)
        ::setenv("PULSE_SERVER", m_savedServer->c_str(), 1);
    else
        ::unsetenv("PULSE_SERVER");
}

ProcessResult PrivateSoundServer::pactl(const std::vector<std::string>& arguments, int timeoutMs) const
{
    std::vector<std::string> all{"--server=" + address()};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return runProcess(findProgram("pactl"), all, std::string(), timeoutMs);
}

std::string PrivateSoundServer::query(const std::vector<std::string>& arguments) const
{
    const ProcessResult result = pactl(arguments);
    return result.exitCode == 0 ? trimmed(result.output) : std::string();
}

std::string PrivateSoundServer::log() const
{
    return readFile(m_dir.file("server.log"));
}

} // namespace testsupport
