/*
 * Reports travel from a back end through the proxy into one of two queues, and doCallback() takes
 * them out one per pass and calls the listener. Control runs the other way: startAll() starts the
 * back ends and creates the callback thread once one of them has started, and the full
 * stopDiscovery() joins that thread. Stopping by types leaves it running. The counter _queued
 * follows the size of both queues together, so the thread can wait for work without taking the
 * queue mutex.
 */
#include "discovery/DeviceDiscovery.h"

#include "discovery/MDNSDiscovery.h"
#include "discovery/ReflexiaV1Discovery.h"
#include "discovery/SSDPDiscovery.h"

#include <QtGlobal>

#include <algorithm>
#include <chrono>

namespace devicediscovery {

DeviceDiscovery::ListenerProxy::ListenerProxy(DeviceDiscovery* engine)
    : _engine(engine)
{
}

DeviceDiscovery::ListenerProxy::~ListenerProxy()
{
    _engine = nullptr;
}

void DeviceDiscovery::ListenerProxy::onNewDevice(const BaseUnitProperties& device)
{
    if (_engine)
        _engine->onNewDevice(device);
}

void DeviceDiscovery::ListenerProxy::onErrorOccurred(const std::string& message)
{
    if (_engine)
        _engine->onErrorOccurred(message);
}

DeviceDiscovery::DeviceDiscovery()
    : DeviceDiscovery(std::vector<std::unique_ptr<paapi::IDiscovery>>())
{
    addDiscovery(std::make_unique<ReflexiaV1Discovery>());
    addDiscovery(std::make_unique<MDNSDiscovery>());
    addDiscovery(std::make_unique<SSDPDiscovery>());
}

DeviceDiscovery::DeviceDiscovery(std::vector<std::unique_ptr<paapi::IDiscovery>> backEnds, ThreadStarter threads)
    : _proxy(std::make_shared<ListenerProxy>(this))
    , _threads(threads ? std::move(threads) : standardThreads())
{
    for (auto& backEnd : backEnds)
        addDiscovery(std::move(backEnd));
}

DeviceDiscovery::~DeviceDiscovery()
{
    // This joins the callback thread first. The back ends go next, while the proxy and the queues
    // still exist, so a report made during their shutdown has somewhere to go.
    stopDiscovery();
    {
        std::lock_guard<std::mutex> lock(_backEndMutex);
        _handles.clear();
        for (auto& backEnd : _backEnds)
            backEnd.reset();
        _backEnds.clear();
    }
    std::lock_guard<std::mutex> lock(_queueMutex);
    _listener.reset();
    _deviceQueue.clear();
}

// The back end is only stored here. It gets its listener from the next setEventListener() and runs
// from the next start.
int32_t DeviceDiscovery::addDiscovery(std::unique_ptr<paapi::IDiscovery> backEnd)
{
    std::lock_guard<std::mutex> lock(_backEndMutex);
    _backEnds.push_back(std::move(backEnd));
    const int32_t handle = _nextHandle++;
    _handles[handle] = _backEnds.size() - 1;
    return handle;
}

void DeviceDiscovery::removeDiscovery(int32_t handle)
{
    std::lock_guard<std::mutex> lock(_backEndMutex);
    const auto found = _handles.find(handle);
    // The slot is emptied rather than erased, because the handles map to positions: after removing
    // handle 0 of three, handles 1 and 2 still point to slots 1 and 2. This is why the loops over
    // the back ends test for null. Removing the same handle twice does nothing more.
    if (found != _handles.end())
        _backEnds[found->second].reset();
}

void DeviceDiscovery::setEventListener(std::weak_ptr<paapi::IDiscovery::EventListener> listener)
{
    std::lock_guard<std::mutex> lock(_backEndMutex);
    const bool alive = !listener.expired();
    {
        std::lock_guard<std::mutex> queueLock(_queueMutex);
        _listener = std::move(listener);
    }
    // The back ends are given the proxy, not the listener itself, so their reports pass through
    // the queues. An expired listener gives them an empty reference instead.
    const std::weak_ptr<paapi::IDiscovery::EventListener> proxy =
        alive ? std::weak_ptr<paapi::IDiscovery::EventListener>(_proxy) : std::weak_ptr<paapi::IDiscovery::EventListener>();
    for (auto& backEnd : _backEnds) {
        if (backEnd)
            backEnd->setEventListener(proxy);
    }
    std::lock_guard<std::mutex> queueLock(_queueMutex);
    // Devices queued so far are dropped, while errors stay queued. Hence the subtraction instead
    // of a reset to zero: with 3 devices and 2 errors the counter goes from 5 to 2.
    _queued -= _deviceQueue.size();
    _deviceQueue.clear();
}

// Returns true when at least one back end started. `undo` has to be the counterpart of `start`,
// and it is used if the callback thread cannot be created.
template <typename Start, typename Undo>
bool DeviceDiscovery::startAll(Start start, Undo undo)
{
    std::lock_guard<std::mutex> lock(_backEndMutex);
    bool started = false;
    for (auto& backEnd : _backEnds) {
        // start() stands on the left of the || so that it runs for every back end, even after one
        // has succeeded.
        if (backEnd)
            started = start(*backEnd) || started;
    }
    // The exchange keeps a second start from creating a second thread. _callbackThread is free for
    // the assignment, since stopDiscovery() clears the flag and joins under the same back-end
    // mutex.
    if (started && !_running.exchange(true)) {
        try {
            _callbackThread = _threads([this] { doCallback(); });
        } catch (...) {
            // Nothing would deliver what the back ends report: take the start back.
            _running.exchange(false);
            for (auto& backEnd : _backEnds) {
                if (backEnd)
                    undo(*backEnd);
            }
            throw;
        }
    }
    return started;
}

bool DeviceDiscovery::startDiscovery()
{
    return startAll([](paapi::IDiscovery& backEnd) { return backEnd.startDiscovery(); },
                    [](paapi::IDiscovery& backEnd) { backEnd.stopDiscovery(); });
}

bool DeviceDiscovery::startDiscovery(const std::vector<int32_t>& types)
{
    return startAll([&types](paapi::IDiscovery& backEnd) { return backEnd.startDiscovery(types); },
                    [&types](paapi::IDiscovery& backEnd) { backEnd.stopDiscovery(types); });
}

void DeviceDiscovery::stopDiscovery()
{
    std::lock_guard<std::mutex> lock(_backEndMutex);
    for (auto& backEnd : _backEnds) {
        if (backEnd)
            backEnd->stopDiscovery();
    }
    bool wasRunning = false;
    {
        std::lock_guard<std::mutex> waitLock(_waitMutex);
        // The flag changes under the wait mutex so that the callback thread cannot test it, miss
        // the notification and then sleep until its timeout.
        wasRunning = _running.exchange(false);
    }
    if (wasRunning)
        _wakeUp.notify_all();
    // The join happens with the back-end mutex held, so a listener callback must not wait for an
    // operation that needs that mutex.
    if (_callbackThread.joinable())
        _callbackThread.join();
}

void DeviceDiscovery::stopDiscovery(const std::vector<int32_t>& types)
{
    std::lock_guard<std::mutex> lock(_backEndMutex);
    for (auto& backEnd : _backEnds) {
        if (backEnd)
            backEnd->stopDiscovery(types);
    }
}

std::vector<BaseUnitProperties> DeviceDiscovery::devices()
{
    std::lock_guard<std::mutex> lock(_backEndMutex);
    std::vector<BaseUnitProperties> all;
    for (auto& backEnd : _backEnds) {
        if (!backEnd)
            continue;
        const auto found = backEnd->devices();
        // The lists are joined in back-end order without merging, so a Base Unit found by two back
        // ends appears twice.
        all.insert(all.end(), found.begin(), found.end());
    }
    return all;
}

void DeviceDiscovery::clearDevices()
{
    std::lock_guard<std::mutex> lock(_backEndMutex);
    for (auto& backEnd : _backEnds) {
        if (backEnd)
            backEnd->clearDevices();
    }
    std::lock_guard<std::mutex> queueLock(_queueMutex);
    // As in setEventListener(), pending errors survive and stay counted.
    _queued -= _deviceQueue.size();
    _deviceQueue.clear();
}

void DeviceDiscovery::onNewDevice(const BaseUnitProperties& device)
{
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        // Without a listener nothing is queued, so the queue cannot grow with records nobody will
        // take.
        if (_listener.expired())
            return;
        _deviceQueue.push_back(device);
        ++_queued;
    }
    wakeCallback();
}

void DeviceDiscovery::onErrorOccurred(const std::string& message)
{
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        if (_listener.expired())
            return;
        _errorQueue.push_back(message);
        ++_queued;
    }
    wakeCallback();
}

void DeviceDiscovery::wakeCallback()
{
    // Passing through the wait mutex orders this wake-up after the callback thread's look at the
    // queue count, or before it: it cannot fall between the look and the wait.
    { std::lock_guard<std::mutex> lock(_waitMutex); }
    _wakeUp.notify_all();
}

void DeviceDiscovery::doCallback()
{
    qDebug("DeviceDiscovery::doCallback begins");
    // Error texts already handed out during this run of the thread. A new run starts empty, so the
    // same error can be reported again after a full stop and start.
    std::vector<std::string> delivered;
    while (_running.load()) {
        std::shared_ptr<paapi::IDiscovery::EventListener> listener;
        bool hasError = false;
        bool hasDevice = false;
        std::string message;
        BaseUnitProperties device;
        {
            std::lock_guard<std::mutex> lock(_queueMutex);
            // The strong reference is held for the whole pass, so the listener cannot disappear
            // between this check and the call made after the lock is released.
            listener = _listener.lock();
            // Errors go first: a waiting device is delivered once the error queue is empty.
            if (!_errorQueue.empty()) {
                if (listener) {
                    message = std::move(_errorQueue.front());
                    _errorQueue.pop_front();
                    --_queued;
                    hasError = true;
                } else {
                    _queued -= _errorQueue.size();
                    _errorQueue.clear();
                    // With the listener gone, what it was told no longer matters, so a later
                    // listener can receive these texts again.
                    delivered.clear();
                    continue;
                }
            } else if (!_deviceQueue.empty()) {
                if (listener) {
                    device = std::move(_deviceQueue.front());
                    _deviceQueue.pop_front();
                    --_queued;
                    hasDevice = true;
                } else {
                    _queued -= _deviceQueue.size();
                    _deviceQueue.clear();
                }
            }
        }
        if (hasError) {
            // An empty or repeated text has already left the queue at this point; it is only not
            // passed on.
            if (!message.empty() && std::find(delivered.begin(), delivered.end(), message) == delivered.end()) {
                listener->onErrorOccurred(message);
                delivered.push_back(message);
            }
            continue;
        }
        if (hasDevice) {
            if (device.protocolType != 0)
                listener->onNewDevice(device);
            continue;
        }
        // The reference is given up before the wait, so an idle thread does not keep the listener
        // alive, and if it was the last one, the destructor runs without the wait mutex held.
        listener.reset();
        std::unique_lock<std::mutex> lock(_waitMutex);
        // The predicate is tested before sleeping, so a report queued since the last look is
        // picked up at once.
        _wakeUp.wait_for(lock, std::chrono::seconds(1), [this] { return !_running.load() || _queued.load() > 0; });
    }
    qDebug("DeviceDiscovery::doCallback ends");
}

} // namespace devicediscovery
