#pragma once

// The stand-in helper program as tests drive it: its script, its journal and the events the
// receiver reported, with waits that end at a deadline.
#include <testsupport/Process.h>
#include <testsupport/ScopedEnv.h>
#include <testsupport/TempDir.h>

#include <ultrasound/UltrasoundReceiver.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace ultrasoundtest {

inline std::string readText(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Polls `done` until it holds or ms have passed.
template <typename Done>
bool pollUntil(Done done, int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Sets the script and journal for the helpers started while it lives (they inherit the environment).
class StandIn {
public:
    explicit StandIn(const std::string& script)
    {
        std::ofstream(m_script) << script;
        m_env.set("SONICHANDOFF_SCRIPT", m_script);
        m_env.set("SONICHANDOFF_JOURNAL", m_journal);
    }
    static std::string program() { return testsupport::binaryDir() + "/SonicHandoff"; }
    std::string journal() const { return readText(m_journal); }
    bool journalHolds(const std::string& text, int ms = 20000) const
    {
        return pollUntil([&] { return journal().find(text) != std::string::npos; }, ms);
    }
    int count(const std::string& text) const
    {
        const std::string all = journal();
        int n = 0;
        for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1))
            ++n;
        return n;
    }
    // Process id from the journal's start line; 0 before it.
    long pid() const
    {
        const std::string all = journal();
        const size_t at = all.find("start pid=");
        return at == std::string::npos ? 0 : std::stol(all.substr(at + 10));
    }
    std::string folder() const { return m_dir.path(); }

private:
    testsupport::TempDir m_dir;
    std::string m_script = m_dir.file("script.txt");
    std::string m_journal = m_dir.file("journal.txt");
    testsupport::ScopedEnv m_env;
};

// Everything the receiver reported, with the threads it reported on.
class Recorder : public ultrasound::UltrasoundReceiver::UltrasoundReceiverListener {
public:
    using Message = ultrasound::UltrasoundReceiver::Message;

    void onUltrasoundDataReady(const Message& message) override
    {
        record([&] {
            data.push_back(message);
            dataThread = std::this_thread::get_id();
        });
    }
    void onStartListeningFinished(int status) override
    {
        record([&] {
            streamEnds.push_back(status);
            streamEndThread = std::this_thread::get_id();
        });
    }
    void onStopListeningFinished(int status) override { record([&] { stops.push_back(status); }); }
    void onGetCurrentTimeFinished(int status, std::uint64_t time) override { record([&] { times.emplace_back(status, time); }); }
    void onGetHistoryFinished(int status, const std::vector<Message>& history) override
    {
        record([&] { histories.emplace_back(status, history); });
    }
    void onGetVersionFinished(int status, const std::string& version) override
    {
        record([&] { versions.emplace_back(status, version); });
    }
    void onQuitFinished(int status) override { record([&] { quits.push_back(status); }); }

    template <typename Done>
    bool waitUntil(Done done, int ms = 20000)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::milliseconds(ms), done);
    }
    int callbacks()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return int(data.size() + streamEnds.size() + stops.size() + times.size() + histories.size() + versions.size()
                   + quits.size());
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Message> data;
    std::vector<int> streamEnds;
    std::vector<int> stops;
    std::vector<std::pair<int, std::uint64_t>> times;
    std::vector<std::pair<int, std::vector<Message>>> histories;
    std::vector<std::pair<int, std::string>> versions;
    std::vector<int> quits;
    std::thread::id dataThread;
    std::thread::id streamEndThread;

private:
    template <typename Change>
    void record(Change change)
    {
        std::lock_guard<std::mutex> lock(mutex);
        change();
        changed.notify_all();
    }
};

} // namespace ultrasoundtest
