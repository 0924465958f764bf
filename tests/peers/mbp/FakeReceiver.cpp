#include "FakeReceiver.h"

#include <testsupport/Process.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

// The value text after "key": in a flat JSON object as python's json.dumps writes it.
bool rawValue(const std::string& line, const std::string& key, std::string& value, bool& quoted)
{
    const std::string needle = "\"" + key + "\": ";
    const size_t at = line.find(needle);
    if (at == std::string::npos)
        return false;
    size_t i = at + needle.size();
    quoted = i < line.size() && line[i] == '"';
    if (quoted) {
        ++i;
        std::string out;
        while (i < line.size() && line[i] != '"') {
            if (line[i] == '\\' && i + 1 < line.size()) {
                ++i;
                if (line[i] == 'u' && i + 4 < line.size()) {
                    out += char(std::strtol(line.substr(i + 1, 4).c_str(), nullptr, 16));
                    i += 5;
                    continue;
                }
                out += line[i] == 'n' ? '\n' : line[i];
                ++i;
                continue;
            }
            out += line[i++];
        }
        value = out;
        return true;
    }
    const size_t end = line.find_first_of(",}", i);
    value = line.substr(i, end == std::string::npos ? std::string::npos : end - i);
    return true;
}

} // namespace

std::string FakeReceiver::Event::text(const std::string& key) const
{
    std::string value;
    bool quoted = false;
    return rawValue(line, key, value, quoted) ? value : std::string();
}

long long FakeReceiver::Event::number(const std::string& key, long long fallback) const
{
    std::string value;
    bool quoted = false;
    if (!rawValue(line, key, value, quoted) || quoted || value.empty())
        return fallback;
    return std::strtoll(value.c_str(), nullptr, 10);
}

double FakeReceiver::Event::real(const std::string& key, double fallback) const
{
    std::string value;
    bool quoted = false;
    if (!rawValue(line, key, value, quoted) || quoted || value.empty())
        return fallback;
    return std::strtod(value.c_str(), nullptr);
}

std::string FakeReceiver::script(const std::string& name)
{
    return testsupport::sourceDir() + "/tests/peers/mbp/" + name;
}

FakeReceiver::~FakeReceiver() { stop(); }

bool FakeReceiver::start(const std::vector<std::string>& arguments)
{
    if (!startScript(script(), arguments))
        return false;
    const Event ready = events("ready").front();
    m_commandPort = int(ready.number("command_port"));
    m_dataPort = int(ready.number("data_port"));
    return m_commandPort > 0;
}

bool FakeReceiver::startScript(const std::string& path, const std::vector<std::string>& arguments)
{
    stop();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.clear();
    }
    int in[2];
    int out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0)
        return false;
    std::vector<std::string> args{"/usr/bin/python3", "-u", path};
    args.insert(args.end(), arguments.begin(), arguments.end());
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(127);
        dup2(in[0], 0);
        dup2(out[1], 1);
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(&a[0]);
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    m_pid = pid;
    m_stdin = in[1];
    m_stdout = out[0];
    m_reader = std::thread([this] { readLoop(); });
    return waitForEvent("ready", 1, std::chrono::seconds(30));
}

void FakeReceiver::readLoop()
{
    std::string pending;
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::read(m_stdout, chunk, sizeof chunk);
        if (n <= 0)
            break;
        pending.append(chunk, size_t(n));
        size_t nl;
        while ((nl = pending.find('\n')) != std::string::npos) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_events.push_back(Event{pending.substr(0, nl)});
            pending.erase(0, nl + 1);
            m_changed.notify_all();
        }
    }
}

void FakeReceiver::control(const std::string& json)
{
    const std::string line = json + "\n";
    if (m_stdin >= 0)
        (void)!::write(m_stdin, line.data(), line.size());
}

void FakeReceiver::send(const std::string& bytes) { control("{\"op\": \"send\", \"hex\": \"" + toHex(bytes) + "\"}"); }

std::vector<FakeReceiver::Event> FakeReceiver::events()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_events;
}

std::vector<FakeReceiver::Event> FakeReceiver::events(const std::string& kind)
{
    std::vector<Event> out;
    for (const Event& e : events())
        if (e.event() == kind)
            out.push_back(e);
    return out;
}

bool FakeReceiver::waitFor(const std::function<bool(const Event&)>& match, size_t count,
                           std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] {
        size_t n = 0;
        for (const Event& e : m_events)
            if (match(e))
                ++n;
        return n >= count;
    });
}

bool FakeReceiver::waitForEvent(const std::string& kind, size_t count, std::chrono::milliseconds timeout)
{
    return waitFor([&](const Event& e) { return e.event() == kind; }, count, timeout);
}

std::vector<FakeReceiver::Event> FakeReceiver::commands(int code)
{
    std::vector<Event> out;
    for (const Event& e : events("cmd"))
        if (e.number("code") == code)
            out.push_back(e);
    return out;
}

bool FakeReceiver::waitForCommand(int code, size_t count, std::chrono::milliseconds timeout)
{
    return waitFor([&](const Event& e) { return e.event() == "cmd" && e.number("code") == code; }, count, timeout);
}

void FakeReceiver::stop()
{
    if (m_stdin >= 0) {
        ::close(m_stdin);
        m_stdin = -1;
    }
    if (m_pid > 0) {
        for (int i = 0; i < 200; ++i) {
            if (waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
                m_pid = -1;
                break;
            }
            usleep(10000);
        }
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
            m_pid = -1;
        }
    }
    if (m_reader.joinable())
        m_reader.join();
    if (m_stdout >= 0) {
        ::close(m_stdout);
        m_stdout = -1;
    }
}

std::string toHex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string fromHex(const std::string& hex)
{
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out += char(std::strtol(hex.substr(i, 2).c_str(), nullptr, 16));
    return out;
}
