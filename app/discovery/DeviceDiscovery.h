#pragma once

#include "discovery/DiscoverySeams.h"
#include "discovery/IDiscovery.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace devicediscovery {

// The discovery engine: fans every call out to its back ends and hands their reports to one
// listener on a callback thread of its own, one at a time and in order. Records whose
// `protocolType` is 0 and repeated error texts are not delivered; records are not merged.
//
// Threads and locks: the interface operations run on the caller's thread under the back-end mutex;
// the back ends' network threads only queue (queue mutex, then a wake-up); the callback thread
// alone calls the listener, with no engine lock held. Lock order: back-end mutex, then wait mutex
// or queue mutex; the wait mutex and the queue mutex are never held together. The listener must
// never stop or destroy the engine.
class DeviceDiscovery : public paapi::IDiscovery, public paapi::IDiscovery::EventListener {
public:
    // The back ends' listener: the shared object their weak references point to, forwarding to the
    // engine while it lives.
    class ListenerProxy : public paapi::IDiscovery::EventListener {
    public:
        explicit ListenerProxy(DeviceDiscovery* engine);
        ~ListenerProxy() override;
        void onNewDevice(const BaseUnitProperties& device) override;
        void onErrorOccurred(const std::string& message) override;

    private:
        DeviceDiscovery* _engine;
    };

    // The older discovery, mDNS and SSDP, with the handles 0, 1 and 2.
    DeviceDiscovery();
    // The given back ends in this order, with the handles 0, 1, ...; `threads` starts the callback
    // thread.
    explicit DeviceDiscovery(std::vector<std::unique_ptr<paapi::IDiscovery>> backEnds,
                             ThreadStarter threads = standardThreads());
    ~DeviceDiscovery() override;

    int32_t addDiscovery(std::unique_ptr<paapi::IDiscovery> backEnd);
    void removeDiscovery(int32_t handle);

    // paapi::IDiscovery
    void setEventListener(std::weak_ptr<paapi::IDiscovery::EventListener> listener) override;
    // When no callback thread can be made, the started back ends are stopped again, the engine stays
    // idle and the std::system_error reaches the caller.
    bool startDiscovery() override;
    void stopDiscovery() override;
    bool startDiscovery(const std::vector<int32_t>& types) override;
    void stopDiscovery(const std::vector<int32_t>& types) override;
    std::vector<BaseUnitProperties> devices() override;
    void clearDevices() override;

    // paapi::IDiscovery::EventListener: the back ends' reports, reached through the proxy. Only queue.
    void onNewDevice(const BaseUnitProperties& device) override;
    void onErrorOccurred(const std::string& message) override;

private:
    template <typename Start, typename Undo>
    bool startAll(Start start, Undo undo);
    void wakeCallback();
    void doCallback();

    std::vector<std::unique_ptr<paapi::IDiscovery>> _backEnds;
    std::mutex _backEndMutex; // back ends, handles, listener replacement, fan-outs
    std::map<int32_t, size_t> _handles;
    int32_t _nextHandle = 0;
    std::shared_ptr<ListenerProxy> _proxy;
    ThreadStarter _threads;
    std::thread _callbackThread;

    std::mutex _queueMutex; // the queues and the listener
    std::weak_ptr<paapi::IDiscovery::EventListener> _listener;
    std::deque<BaseUnitProperties> _deviceQueue;
    std::deque<std::string> _errorQueue;

    std::mutex _waitMutex; // with the wake-up; guards the running flag's change to false
    std::condition_variable _wakeUp;
    std::atomic<size_t> _queued{0}; // items in both queues, read by the wait's predicate
    std::atomic<bool> _running{false};
};

} // namespace devicediscovery
