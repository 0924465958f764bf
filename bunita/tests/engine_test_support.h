/*
 * Runs a real engine over simulated audio hardware and makes its asynchronous behaviour checkable
 * from a test thread. EngineHarness hands the engine a system whose callback builds a
 * ScriptedSystem on each call and remembers it, and it subscribes to the model so that emissions
 * land in ModelEvents. A request is sent as a model signal and its answer is awaited as another
 * signal, while LogBook gathers the log lines. Callbacks may come from engine threads, so the
 * shared lists have their own mutexes.
 */
#pragma once

// The engine object on a partial factory (logger, main task loop, data model) over the scripted
// simulated system: a dummy speakerphone on card 0 with a fake mixer, and a recorder of the
// model's signals and parameters.

#include "audio_test_support.h"
#include "factory_fixture.h"

#include <bunita/src/bunita.h>
#include <bunita/src/processing/audio_system_abstraction.h>

#include <testsupport/WaitUntil.h>

#include <any>
#include <chrono>
#include <mutex>
#include <string>
#include <vector>

namespace bunitatest {

// Every drained log line, kept.
class LogBook {
public:
    // Taking lines removes them from the logger's buffer, so they are moved into m_all first and a
    // copy of everything so far is returned. Repeated calls therefore never lose a line.
    std::vector<std::string> all()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (std::string& line : m_lines.take())
            m_all.push_back(std::move(line));
        return m_all;
    }
    bool has(const std::string& text) { return contains(all(), text); }
    bool waitFor(const std::string& text, std::chrono::milliseconds timeout = std::chrono::seconds(20))
    {
        return testsupport::waitUntil([&] { return has(text); }, timeout);
    }
    // Counts lines, not occurrences: a line that holds the text twice adds one.
    size_t count(const std::string& text)
    {
        size_t n = 0;
        for (const std::string& line : all())
            n += line.find(text) != std::string::npos;
        return n;
    }
    void clear()
    {
        // Fetches the pending lines first, or they would turn up again after the clear. It must
        // run before the lock is taken, since all() locks the same non-recursive mutex.
        all();
        std::lock_guard<std::mutex> lock(m_mutex);
        m_all.clear();
    }

private:
    LogLines m_lines;
    std::mutex m_mutex;
    std::vector<std::string> m_all;
};

// The model's emissions on the ids asked for, in order.
class ModelEvents {
public:
    void record(uint32_t id, const std::any& value)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.emplace_back(id, value);
    }
    std::vector<std::any> values(uint32_t id)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<std::any> out;
        for (const auto& e : m_events)
            if (e.first == id)
                out.push_back(e.second);
        return out;
    }
    size_t count(uint32_t id) { return values(id).size(); }
    bool waitCount(uint32_t id, size_t n) { return testsupport::waitUntil([&] { return count(id) >= n; }); }
    // Gives T() when nothing was recorded, so false or an empty string can also mean no emission.
    // A value of another type throws std::bad_any_cast.
    template <typename T>
    T last(uint32_t id)
    {
        auto v = values(id);
        return v.empty() ? T() : std::any_cast<T>(v.back());
    }

private:
    std::mutex m_mutex;
    std::vector<std::pair<uint32_t, std::any>> m_events;
};

struct EngineOptions {
    bool withMixer = true;
};

class EngineHarness {
public:
    explicit EngineHarness(EngineOptions options = EngineOptions())
    {
        // The callback keeps a pointer to this harness, so the harness has to stay in place for as
        // long as the system can call it.
        system = std::make_shared<bunita::AudioSystemAbstraction>(
            true, true, std::set<int32_t>{0}, "", [this, options](const std::vector<audioio::AudioDeviceInfo>& list) {
                std::vector<audioio::AudioDeviceInfo> records = list;
                for (auto& r : records)
                    r.deviceIndex.subIndex = 0;
                auto scripted = std::make_shared<ScriptedSystem>(records);
                // Without this entry the scripted system has no mixer for card 0, which makes the
                // mixer step fail.
                if (options.withMixer)
                    scripted->mixers[0] = fakeMixer;
                std::lock_guard<std::mutex> lock(systemsMutex);
                systems.push_back(scripted);
                return scripted;
            });
        engine = std::make_shared<bunita::Bunita>(system);
        delegate = engine->addDelegate("Test");
        for (uint32_t id : {20u, 22u, 25u, 7u, 8u})
            engine->subscribeSignal(delegate, id, [this, id](const std::any& v) { events.record(id, v); });
        // Signals and parameters are recorded under their bare ids in one list, so an id must not
        // appear in both loops or count() would mix them.
        for (uint32_t id : {23u, 24u, 0u, 16u, 17u})
            engine->subscribeParameter(delegate, id, [this, id](const std::any& v) { events.record(id, v); }, false);
    }
    ~EngineHarness()
    {
        // The subscriptions write into events, so they end before the engine is released and the
        // members go away.
        engine->removeDelegate(delegate);
        engine.reset();
    }

    // Sends an audio request and waits for its answer.
    bool requestAudio(const bunita::DeviceInitInfo& pair)
    {
        // Read before emitting, because the answer may arrive before the emit call returns. With
        // one earlier answer the wait is for the second.
        const size_t before = events.count(20);
        engine->emitModelSignal(bunita::kModelSignalInitAudioDevice, pair.toString());
        // A timeout also gives false, so a test that expects false cannot tell a refusal from a
        // missing answer by this result alone.
        if (!events.waitCount(20, before + 1))
            return false;
        return events.last<bool>(20);
    }
    bool requestHid(const bunita::DeviceInfo& device)
    {
        const size_t before = events.count(22);
        engine->emitModelSignal(bunita::kModelSignalInitHidDevice, device.toString());
        if (!events.waitCount(22, before + 1))
            return false;
        return events.last<bool>(22);
    }
    // Devices still open, over every system the engine's parts took.
    size_t openDevices()
    {
        // The systems keep weak pointers, so a device counts as open while anyone still owns it, a
        // test included.
        std::lock_guard<std::mutex> lock(systemsMutex);
        size_t n = 0;
        for (const auto& s : systems)
            for (const auto& weak : s->opened)
                n += !weak.expired();
        return n;
    }
    // The last device still alive in order of creation of the systems, or null if there is none.
    std::shared_ptr<ErrorReportingDevice> lastOpened()
    {
        std::lock_guard<std::mutex> lock(systemsMutex);
        std::shared_ptr<ErrorReportingDevice> found;
        for (const auto& s : systems)
            for (const auto& weak : s->opened)
                if (auto d = weak.lock())
                    found = d;
        return found;
    }

    LogBook log; // first: the logger outlives everything below
    PartialFactory factory;
    // One mixer shared by all scripted systems, so its counters add up over every system of the
    // harness.
    std::shared_ptr<FakeMixer> fakeMixer = std::make_shared<FakeMixer>();
    std::mutex systemsMutex;
    std::vector<std::shared_ptr<ScriptedSystem>> systems;
    std::shared_ptr<bunita::AudioSystemAbstraction> system;
    ModelEvents events;
    std::shared_ptr<bunita::Bunita> engine;
    uint32_t delegate = 0;
};

// Makes a new record on each call, so a test can change its copy freely.
inline std::shared_ptr<bunita::DeviceInfo> speakerphone(int32_t card = 0)
{
    return std::make_shared<bunita::DeviceInfo>(bunita::kDeviceSpeakerphone, card);
}

} // namespace bunitatest
