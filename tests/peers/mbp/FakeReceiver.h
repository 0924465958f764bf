#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Runs tests/peers/mbp/fake_mbp_receiver.py (python3) and collects the JSON lines it prints; tests
// wait for lines with a deadline and steer it through its standard input. The receiver ends when
// this object goes (its standard input closes; it also gets SIGKILL when the test program dies).
class FakeReceiver {
public:
    struct Event {
        std::string line;
        std::string event() const { return text("event"); }
        std::string text(const std::string& key) const;
        long long number(const std::string& key, long long fallback = -1) const;
        double real(const std::string& key, double fallback = -1) const;
    };

    FakeReceiver() = default;
    ~FakeReceiver();
    FakeReceiver(const FakeReceiver&) = delete;
    FakeReceiver& operator=(const FakeReceiver&) = delete;

    // Starts the receiver with extra arguments and waits for its "ready" line.
    bool start(const std::vector<std::string>& arguments = {});
    // The same with another python3 peer of this folder (its first line is {"event": "ready"}).
    bool startScript(const std::string& script, const std::vector<std::string>& arguments);
    int commandPort() const { return m_commandPort; }
    int dataPort() const { return m_dataPort; }
    std::string commandAddress() const { return "127.0.0.1:" + std::to_string(m_commandPort); }

    // One JSON object per line on the receiver's standard input.
    void control(const std::string& json);
    void send(const std::string& bytes);

    std::vector<Event> events();
    std::vector<Event> events(const std::string& kind);
    // Waits until `count` events satisfy `match`; false at the deadline.
    bool waitFor(const std::function<bool(const Event&)>& match, size_t count = 1,
                 std::chrono::milliseconds timeout = std::chrono::seconds(20));
    bool waitForEvent(const std::string& kind, size_t count = 1,
                      std::chrono::milliseconds timeout = std::chrono::seconds(20));
    // Commands with this code the receiver got.
    std::vector<Event> commands(int code);
    bool waitForCommand(int code, size_t count = 1, std::chrono::milliseconds timeout = std::chrono::seconds(20));
    void stop();

    static std::string script(const std::string& name = "fake_mbp_receiver.py");

private:
    void readLoop();

    int m_pid = -1;
    int m_stdin = -1;
    int m_stdout = -1;
    std::thread m_reader;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Event> m_events;
    int m_commandPort = 0;
    int m_dataPort = 0;
};

std::string toHex(const std::string& bytes);
std::string fromHex(const std::string& hex);
