/*
 * Lets a test play both sources of the finder, the radio scan and network discovery, without a
 * real network and without waiting for real time. The finder obtains its engine through the
 * environment's factory, and each engine made shares one EngineScript with the fixture. Calls to
 * the engine end up as text in that script, while records travel the other way, from report() to
 * the listener that was set on the engine. The script's mutex guards its fields, so finder and
 * test may touch them from different threads.
 */
#pragma once

// A device finder over a manual clock, a scripted WLAN manager behind the real proxy and a
// discovery engine that the test drives; the model tester watches its list all along.
#include "ListModelFixture.h"

#include "clock/tests/ManualTimerSource.h"
#include "discovery/DeviceFinder.h"
#include "wlan/ScriptedWlanManager.h"
#include "wlan/WlanManagerProxy.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace findertest {

// What the scripted engine was asked, and the listener it was given.
struct EngineScript {
    std::mutex mutex;
    // Weak, so the script does not keep the listener alive; a record reported after it has gone is
    // dropped.
    std::weak_ptr<paapi::IDiscovery::EventListener> listener;
    // What the engine's startDiscovery() returns; set it to false to play an engine that fails to
    // start. The call is logged either way.
    bool startAnswer = true;
    std::vector<std::string> calls;
    // Counts the engines constructed, which tells a reused engine from a new one.
    int made = 0;

    void log(const std::string& call)
    {
        std::lock_guard<std::mutex> lock(mutex);
        calls.push_back(call);
    }
    // Empties the log as it returns it, so the next call, and heard() too, sees only what came
    // later.
    std::vector<std::string> takeCalls()
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<std::string> out;
        out.swap(calls);
        return out;
    }
    // Hands the record to the listener on the calling thread, as the engine's callback thread does.
    void report(const BaseUnitProperties& device)
    {
        // The listener is called after the mutex is released: it may call back into the engine,
        // whose log() takes the same non-recursive mutex and would deadlock. The shared pointer
        // keeps the listener alive during the call.
        std::shared_ptr<paapi::IDiscovery::EventListener> target;
        {
            std::lock_guard<std::mutex> lock(mutex);
            target = listener.lock();
        }
        if (target)
            target->onNewDevice(device);
    }
};

class ScriptedEngine : public paapi::IDiscovery {
public:
    explicit ScriptedEngine(std::shared_ptr<EngineScript> script) : _script(std::move(script))
    {
        std::lock_guard<std::mutex> lock(_script->mutex);
        ++_script->made;
    }
    void setEventListener(std::weak_ptr<EventListener> listener) override
    {
        std::lock_guard<std::mutex> lock(_script->mutex);
        _script->listener = std::move(listener);
    }
    // Logged as "start 2,3,4", just like an explicit start with these types.
    bool startDiscovery() override { return startDiscovery(std::vector<int32_t>{2, 3, 4}); }
    void stopDiscovery() override { _script->log("stop all"); }
    bool startDiscovery(const std::vector<int32_t>& types) override
    {
        // log() takes and releases the mutex itself, so it has to run before the lock below.
        _script->log("start " + text(types));
        std::lock_guard<std::mutex> lock(_script->mutex);
        return _script->startAnswer;
    }
    void stopDiscovery(const std::vector<int32_t>& types) override { _script->log("stop " + text(types)); }
    // Always empty: records come from report() alone.
    std::vector<BaseUnitProperties> devices() override { return {}; }
    void clearDevices() override { _script->log("clear"); }

private:
    // Joins the types with commas in the order given, so {3, 2} reads "3,2" and differs from
    // "2,3".
    static std::string text(const std::vector<int32_t>& types)
    {
        std::string out;
        for (const int32_t type : types)
            out += (out.empty() ? "" : ",") + std::to_string(type);
        return out;
    }
    std::shared_ptr<EngineScript> _script;
};

inline wlan::Network network(const char* bssid, const char* ssid, int rssi, int quality,
                             std::vector<std::uint8_t> elements = {})
{
    wlan::Network n;
    n.bssid = bssid;
    n.ssid = ssid;
    n.rssi = rssi;
    n.linkQuality = quality;
    n.informationElements = std::move(elements);
    return n;
}

// The command port is fixed at 6542; a test that needs another one sets it on the result.
inline BaseUnitProperties record(int type, const char* name, const char* ip, const std::string& extraData = "",
                                 const char* ssid = "")
{
    BaseUnitProperties device;
    device.protocolType = type;
    device.name = name;
    device.ip = ip;
    device.extraData = extraData;
    device.ssid = ssid;
    device.commandPort = 6542;
    return device;
}

class Finder : public ::testing::Test {
protected:
    void SetUp() override { make(); }
    void TearDown() override { release(); }

    // Builds a fresh set of parts. A test that wants a second finder calls release() first, then
    // make(); pcHasNetwork is not replaced, so its value carries over.
    void make()
    {
        clock = std::make_shared<managertest::ManualTimerSource>();
        wlan = std::make_shared<client::ScriptedWlanManager>();
        proxy = std::make_shared<client::WlanManagerProxy>(wlan);
        engine = std::make_shared<EngineScript>();
        DeviceFinderEnvironment environment;
        environment.timers = clock;
        // The lambdas capture shared pointers rather than the fixture, so they stay valid for as
        // long as the finder keeps them.
        const std::shared_ptr<EngineScript> script = engine;
        environment.makeEngine = [script] { return std::make_unique<ScriptedEngine>(script); };
        const std::shared_ptr<std::atomic<bool>> onNetwork = pcHasNetwork;
        environment.hasNetwork = [onNetwork] { return onNetwork->load(); };
        finder = DeviceFinder::create(proxy, environment);
        model = finder->baseunitListModel();
        tester = std::make_unique<QAbstractItemModelTester>(model.get(),
                                                            QAbstractItemModelTester::FailureReportingMode::Fatal);
    }
    // The tester goes first, while the model it watches still exists. Clock, WLAN manager and
    // engine script remain, so a test can still read what was called during the teardown.
    void release()
    {
        tester.reset();
        model.reset();
        finder.reset();
        proxy.reset();
    }
    // Counts exact matches only; a scan logged with another argument is left out.
    int scans() const
    {
        const auto calls = wlan->calls();
        return int(std::count(calls.begin(), calls.end(), std::string("scan(0)")));
    }
    // Compares the whole text, as in "stop 2,3", and leaves the log as it is.
    bool heard(const std::string& call) const
    {
        std::lock_guard<std::mutex> lock(engine->mutex);
        return std::find(engine->calls.begin(), engine->calls.end(), call) != engine->calls.end();
    }

    std::shared_ptr<managertest::ManualTimerSource> clock;
    std::shared_ptr<client::ScriptedWlanManager> wlan;
    std::shared_ptr<client::WlanManagerProxy> proxy;
    std::shared_ptr<EngineScript> engine;
    // Atomic, so a test can change the answer while another thread asks for it.
    std::shared_ptr<std::atomic<bool>> pcHasNetwork = std::make_shared<std::atomic<bool>>(true);
    std::shared_ptr<DeviceFinder> finder;
    std::shared_ptr<BaseunitListModel> model;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

} // namespace findertest
