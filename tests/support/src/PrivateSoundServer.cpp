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

constexpr auto kStartDeadline = std::chrono::seconds(20);

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The null sink and source every private server starts with, as PulseAudio start-up lines.
std::string defaultDevices()
{
    return "load-module module-null-sink sink_name=speakers format=float32le rate=48000 channels=2 "
           "sink_properties=\"device.description='Laptop Speakers'\"\n"
           "load-module module-null-source source_name=microphone description=Microphone\n"
           "set-default-sink speakers\n"
           "set-default-source microphone\n";
}

// One start-up line as pactl arguments: the command, its first word, and the rest as one text
// (pactl joins a module's arguments with spaces, as the script gives them).
std::vector<std::string> pactlArguments(const std::string& line)
{
    std::vector<std::string> arguments;
    std::string rest = trimmed(line);
    for (int word = 0; word < 2 && !rest.empty(); ++word) {
        const auto end = rest.find_first_of(" \t");
        arguments.push_back(rest.substr(0, end));
        rest = end == std::string::npos ? std::string() : trimmed(rest.substr(end));
    }
    if (!rest.empty())
        arguments.push_back(rest);
    // PipeWire's PulseAudio server has no null source: a null sink of the source class stands in.
    if (arguments.size() == 3 && arguments[0] == "load-module" && arguments[1] == "module-null-source") {
        std::string options = arguments[2];
        for (const auto& [from, to] : {std::pair<std::string, std::string>{"source_name=", "sink_name="},
                                       {"description=", "sink_properties=device.description="}}) {
            const auto at = options.find(from);
            if (at != std::string::npos)
                options.replace(at, from.size(), to);
        }
        arguments = {"load-module", "module-null-sink", "media.class=Audio/Source/Virtual " + options};
    }
    return arguments;
}

// pipewire's and wireplumber's own settings in the private folder: the session manager without its
// device monitors (alsa, v4l2, libcamera, Bluetooth) and without the portal, so that it takes no
// device of the machine and needs no D-Bus session.
void writePipeWireSettings(const std::string& config)
{
    ::mkdir(config.c_str(), 0700);
    ::mkdir((config + "/wireplumber").c_str(), 0700);
    ::mkdir((config + "/wireplumber/main.lua.d").c_str(), 0700);
    std::string settings = readFile("/usr/share/wireplumber/wireplumber.conf");
    const auto bluetooth = settings.find("{ name = bluetooth.lua");
    if (bluetooth != std::string::npos)
        settings.erase(bluetooth, settings.find('\n', bluetooth) - bluetooth);
    writeFile(config + "/wireplumber/wireplumber.conf", settings);
    writeFile(config + "/wireplumber/main.lua.d/51-private-sound-server.lua",
              "alsa_monitor.enabled = false\n"
              "v4l2_monitor.enabled = false\n"
              "libcamera_monitor.enabled = false\n"
              "default_access.properties[\"enable-flatpak-portal\"] = false\n");
}

} // namespace

SoundServerKind soundServerKindFromEnvironment()
{
    const char* name = std::getenv("LUMA_SOUND_SERVER");
    return name && std::string(name) == "pipewire" ? SoundServerKind::PipeWire : SoundServerKind::PulseAudio;
}

const char* soundServerName(SoundServerKind kind)
{
    return kind == SoundServerKind::PipeWire ? "PipeWire" : "PulseAudio";
}

std::string missingSoundServerPrograms(SoundServerKind kind)
{
    std::vector<std::string> programs{"pactl"};
    if (kind == SoundServerKind::PipeWire)
        programs.insert(programs.end(), {"pipewire", "wireplumber", "pipewire-pulse"});
    else
        programs.push_back("pulseaudio");
    std::string missing;
    for (const std::string& program : programs)
        if (findProgram(program).empty())
            missing += (missing.empty() ? "" : " ") + program;
    return missing;
}

PrivateSoundServer::PrivateSoundServer(const std::string& extraScript, SoundServerKind kind) : m_kind(kind)
{
    const std::string missing = missingSoundServerPrograms(kind);
    if (!missing.empty()) {
        m_failure = missing + " not installed";
        return;
    }
    ::chmod(m_dir.path().c_str(), 0700);
    const std::string folder = m_dir.path();
    // Everything the servers read or write stays in the private folder. The children only exec:
    // arguments, environment and log files are ready before each fork.
    for (char** entry = environ; *entry; ++entry) {
        const std::string text(*entry);
        const std::string name = text.substr(0, text.find('='));
        if (name != "HOME" && name != "XDG_RUNTIME_DIR" && name != "PULSE_RUNTIME_PATH" && name != "PULSE_STATE_PATH" &&
            name != "XDG_CONFIG_HOME" && name != "XDG_STATE_HOME" && name != "DISPLAY" && name != "PULSE_SERVER" &&
            name != "DBUS_SESSION_BUS_ADDRESS" && name.rfind("PIPEWIRE_", 0) != 0 && name.rfind("WIREPLUMBER_", 0) != 0)
            m_environment.push_back(text);
    }
    for (const std::string& entry : {"HOME=" + folder, "XDG_RUNTIME_DIR=" + folder, "PULSE_RUNTIME_PATH=" + folder,
                                      "PULSE_STATE_PATH=" + folder + "/state", "XDG_CONFIG_HOME=" + folder + "/config",
                                      "XDG_STATE_HOME=" + folder + "/state", "PIPEWIRE_RUNTIME_DIR=" + folder,
                                      // no session bus: nothing may start one for us
                                      "DBUS_SESSION_BUS_ADDRESS=unix:path=" + folder + "/no-session-bus"})
        m_environment.push_back(entry);

    const char* saved = std::getenv("PULSE_SERVER");
    if (saved)
        m_savedServer = std::string(saved);
    ::setenv("PULSE_SERVER", address().c_str(), 1);
    if (kind == SoundServerKind::PipeWire)
        startPipeWire(extraScript);
    else
        startPulseAudio(extraScript);
}

void PrivateSoundServer::startPulseAudio(const std::string& extraScript)
{
    const std::string folder = m_dir.path();
    writeFile(m_dir.file("default.pa"), "load-module module-native-protocol-unix auth-anonymous=1 socket=" +
                                            m_dir.file("native") + "\n" + defaultDevices() + extraScript + "\n");
    // No shared memory with its clients: PulseAudio 16.1 can abort on a busy machine when a client's
    // stream ends while its imported blocks are in flight ("Assertion 'pa_atomic_load(&b->pool->
    // stat.n_imported) > 0' failed", memblock.c); the samples then travel over the socket.
    if (!spawn(findProgram("pulseaudio"),
               {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "--disable-shm=yes",
                "--log-level=info", "-F", folder + "/default.pa"},
               "server.log"))
        return;
    waitUntilReady([&] { return pactl({"info"}, 5000).exitCode == 0 && query({"get-default-sink"}) == "speakers"; },
                   "pulseaudio");
}

void PrivateSoundServer::startPipeWire(const std::string& extraScript)
{
    writePipeWireSettings(m_dir.file("config"));
    // The graph first: the session manager and the PulseAudio server connect to its socket.
    if (!spawn(findProgram("pipewire"), {}, "pipewire.log"))
        return;
    struct stat info {};
    if (!waitUntilReady([&] { return ::stat(m_dir.file("pipewire-0").c_str(), &info) == 0; }, "pipewire"))
        return;
    if (!spawn(findProgram("wireplumber"), {}, "wireplumber.log") ||
        !spawn(findProgram("pipewire-pulse"), {}, "pipewire-pulse.log"))
        return;
    if (!waitUntilReady([&] { return pactl({"info"}, 5000).exitCode == 0; }, "pipewire-pulse"))
        return;
    const std::string script = defaultDevices() + extraScript;
    size_t start = 0;
    while (start < script.size()) {
        size_t end = script.find('\n', start);
        if (end == std::string::npos)
            end = script.size();
        const std::string line = trimmed(script.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line[0] == '#')
            continue;
        // A device loaded by the line before shows in PipeWire's graph a moment later: a line that names
        // one (set-default-sink speakers) is asked again until the device is there.
        ProcessResult r;
        const bool namesDevice = line.rfind("set-default-", 0) == 0;
        if (namesDevice)
            waitUntilReady([&] { return (r = pactl(pactlArguments(line), 20000)).exitCode == 0; }, "pipewire-pulse");
        else
            r = pactl(pactlArguments(line), 20000);
        if (r.exitCode != 0) {
            m_failure = "pipewire-pulse refused \"" + line + "\": " + r.output + r.error;
            return;
        }
    }
    // The session manager makes the configured defaults the defaults: once it has, streams are linked.
    waitUntilReady([&] { return query({"get-default-sink"}) == "speakers" && query({"get-default-source"}) == "microphone"; },
                   "wireplumber");
}

bool PrivateSoundServer::spawn(const std::string& program, const std::vector<std::string>& arguments,
                               const std::string& logName)
{
    std::vector<std::string> all{program};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : all)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& entry : m_environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    const std::string logFile = m_dir.file(logName);
    const int logFd = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (logFd >= 0) {
            ::dup2(logFd, 1);
            ::dup2(logFd, 2);
        }
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    if (logFd >= 0)
        ::close(logFd);
    if (pid < 0) {
        m_failure = "fork failed";
        return false;
    }
    m_processes.emplace_back(pid, logName);
    return true;
}

bool PrivateSoundServer::stillRunning()
{
    for (auto& [pid, logName] : m_processes) {
        int status = 0;
        if (pid > 0 && ::waitpid(pid, &status, WNOHANG) == pid) {
            pid = -1;
            m_failure = logName.substr(0, logName.find('.')) + " ended at start: " + log();
            return false;
        }
    }
    return true;
}

bool PrivateSoundServer::waitUntilReady(const std::function<bool()>& ready, const std::string& what)
{
    const auto deadline = std::chrono::steady_clock::now() + kStartDeadline;
    for (;;) {
        if (!stillRunning())
            return false;
        if (ready())
            return true;
        if (std::chrono::steady_clock::now() > deadline) {
            m_failure = what + " did not answer within 20 s: " + log();
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

PrivateSoundServer::~PrivateSoundServer()
{
    // The last started first: the PulseAudio server and the session manager before the graph.
    for (auto it = m_processes.rbegin(); it != m_processes.rend(); ++it) {
        const pid_t pid = it->first;
        if (pid <= 0)
            continue;
        ::kill(pid, SIGTERM);
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (::waitpid(pid, &status, WNOHANG) != pid) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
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
    if (m_processes.size() == 1)
        return readFile(m_dir.file(m_processes.front().second));
    std::string all;
    for (const auto& [pid, logName] : m_processes)
        all += "--- " + logName + "\n" + readFile(m_dir.file(logName));
    return all;
}

} // namespace testsupport
