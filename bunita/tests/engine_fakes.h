/*
 * Lets connection and activity code run against objects whose behaviour the test sets beforehand
 * and reads back afterwards. Incoming traffic is queued with push and leaves through receive or
 * discard, while outgoing traffic is kept as lengths only. The stream side hands out microphone
 * packets from a counter and refuses speaker data. Model calls and activity calls are passed on to
 * the engine's own registry, model functions and activity handler, so their results are real.
 * Queues sit behind a mutex and counters are atomic, so a test can steer and poll them while
 * another thread drives the interface.
 */
#pragma once

// Stand-ins around the engine's connection and peripheral parts: the model interface without the
// engine object, scripted connections, a scripted stream interface, and an activity interface
// without model bindings.

#include <bunita/src/bunita_connection_interface.h>
#include <bunita/src/bunita_interface.h>
#include <bunita/src/connection/activity_handler.h>
#include <bunita/src/connection/connection_handler.h>
#include <bunita/src/model/delegate_registry.h>
#include <bunita/src/model/model_value.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace bunitatest {

using bunita::connection::ConnectionHandlerInterface;
using bunita::connection::ReceiveResult;

// The engine's model interface without the engine: the test answers the requests itself.
class ModelOnly : public bunita::BunitaInternalModelInterface {
public:
    uint32_t addDelegate(const std::string& name) override { return registry.addDelegate(name); }
    void removeDelegate(uint32_t id) override { registry.removeDelegate(id); }
    // The numeric id p is translated through paths before the registry sees it. The delegate is
    // dereferenced at once, so d must come from addDelegate and must not have been removed yet.
    void subscribeParameter(uint32_t d, uint32_t p, bunita::ModelCallback cb, bool now) override
    {
        registry.getDelegate(d)->addParameterSubscriber(paths.at(p), std::move(cb), now);
    }
    void setModelValue(uint32_t p, const std::any& v) override { bunita::model::setModelValue(paths.at(p), v); }
    std::any getModelValue(uint32_t p) override { return bunita::model::getModelValue(paths.at(p)); }
    void emitModelSignal(uint32_t p, const std::any& v) override { bunita::model::emitModelSignal(paths.at(p), v); }
    void subscribeSignal(uint32_t d, uint32_t p, bunita::ModelCallback cb) override
    {
        registry.getDelegate(d)->addSignalSubscriber(paths.at(p), std::move(cb));
    }
    bunita::model::DelegateRegistry registry;
    bunita::model::ModelPathTable paths;
};

// ---- scripted connections and stream ----

class FakeConnection : public ConnectionHandlerInterface {
public:
    FakeConnection(std::string address, uint16_t port) : m_address(std::move(address)), m_port(port) {}
    void close() override { closed = true; }
    std::string address() override { return m_address; }
    uint16_t port() override { return m_port; }
    bool isWritable() override { return true; }
    bool isReadable() override
    {
        std::lock_guard<std::mutex> lock(mutex);
        return !incoming.empty();
    }
    // The length is recorded before failSend is looked at, so sentCount includes attempts reported
    // as failed. The bytes themselves are not kept.
    bool send(const uint8_t*, size_t length) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        sent.push_back(length);
        return !failSend;
    }
    // Call only after isReadable returned true, because front() on an empty deque is undefined.
    // The value passed in through length is not read, so buffer must have room for the pushed
    // size.
    ReceiveResult receive(uint8_t* buffer, size_t& length) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        const auto [result, size] = incoming.front();
        incoming.pop_front();
        // Only a Record fills the buffer and sets length: push(16) yields 16 zero bytes and length
        // 16. Other results leave both untouched, yet still use up their entry and count in
        // received.
        if (result == ReceiveResult::Record) {
            std::memset(buffer, 0, size);
            length = size;
        }
        ++received;
        return result;
    }
    // Needs a queued entry, like receive. It reports the pushed size whatever the entry's result
    // is, and counts in discarded, not in received.
    bool discard(size_t& length) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        length = incoming.front().second;
        incoming.pop_front();
        ++discarded;
        return true;
    }
    std::string lastError() override { return "scripted failure"; }

    void push(size_t size, ReceiveResult result = ReceiveResult::Record)
    {
        std::lock_guard<std::mutex> lock(mutex);
        incoming.emplace_back(result, size);
    }
    // Matches the exact length: after sends of 16, 16 and 502 bytes, sentCount(16) is 2.
    size_t sentCount(size_t size)
    {
        std::lock_guard<std::mutex> lock(mutex);
        return size_t(std::count(sent.begin(), sent.end(), size));
    }
    // An entry leaves the queue before receive returns, so true does not mean that the caller has
    // finished handling the last one.
    bool drained()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return incoming.empty();
    }

    // Guards incoming and sent; hold it when touching either directly.
    std::mutex mutex;
    std::deque<std::pair<ReceiveResult, size_t>> incoming;
    std::vector<size_t> sent;
    // Set by close() and otherwise without effect here: queued entries can still be read and sends
    // still succeed.
    std::atomic<bool> closed{false};
    std::atomic<bool> failSend{false};
    std::atomic<int> received{0};
    std::atomic<int> discarded{0};

private:
    std::string m_address;
    uint16_t m_port;
};

class FakeStream : public bunita::BunitaStreamInterface {
public:
    void setMicrophoneDataCallback(std::function<void()>) override {}
    // The running count doubles as the id, so the first stream gets 1 and the second 2. Removal
    // does not lower it, so ids are not reused.
    int32_t addSpeakerStream(std::function<void()>, int32_t, int32_t) override { return ++streams; }
    bool isSpeakerStreamActive(int32_t) override { return speakerActive.load(); }
    void removeSpeakerStream(int32_t) override { ++removed; }
    // Counts the attempt, then always throws, which puts the caller on its path for a stream that
    // is not registered.
    bool pushSpeakerData(int32_t, const uint8_t*, int32_t) override
    {
        ++pushed;
        throw std::runtime_error("SpeakerStream : transfer data failed - stream not registered");
    }
    bool pullMicrophoneData(uint8_t*, int32_t* length) override
    {
        *length = 0;
        // With micPackets at 2, two pulls return true with length 502 and the third returns false
        // with length 0. The buffer is never written.
        if (micPackets.load() <= 0)
            return false;
        // Check and decrement are separate steps, so the count is exact with one pulling thread.
        --micPackets;
        *length = 502;
        return true;
    }
    std::atomic<int> streams{0};
    std::atomic<int> removed{0};
    std::atomic<int> pushed{0};
    std::atomic<int> micPackets{0};
    // One flag answers for all stream ids.
    std::atomic<bool> speakerActive{false};
};

// The activity interface without the model: the activity handler behind its recursive lock.
class ActivityOnly : public bunita::BunitaConnectionInterface {
    // Runs f under the lock and evaluates its result before the guard lets go.
    template <typename F>
    auto locked(F f) -> decltype(f())
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        return f();
    }

public:
    explicit ActivityOnly(bunita::MsClock clock = bunita::defaultMsClock()) : m_handler(std::move(clock)) {}
    // Does not wait: if another thread holds the lock, the returned Lock owns nothing, so the
    // caller must check it. An owner can still call the other methods on the same thread because
    // the mutex is recursive.
    Lock tryLock() override { return Lock(m_lock, std::try_to_lock); }
    bool announce(uint32_t id) override { return locked([&] { return m_handler.announce(id); }); }
    void release(uint32_t id) override { locked([&] { m_handler.release(id); return 0; }); }
    void setLastAudioTime(uint32_t id, int64_t t) override { locked([&] { m_handler.setLastAudioTime(id, t); return 0; }); }
    void setMicrophoneInUse(uint32_t id, bool v) override { locked([&] { m_handler.setMicrophoneInUse(id, v); return 0; }); }
    bool isMicrophoneInUse(uint32_t id) override { return locked([&] { return m_handler.isMicrophoneInUse(id); }); }
    void setOutputReport(uint32_t id, uint64_t r) override { locked([&] { m_handler.setOutputReport(id, r); return 0; }); }
    // The callback is dropped, so input reports cannot be observed through this class; the mute
    // and connection state callbacks are treated alike.
    void setInputReportCallback(InputReportCallback) override {}
    void clearInputReportCallback() override {}
    void setMicrophoneMute(uint32_t id, bool v) override { locked([&] { m_handler.setMicrophoneMute(id, v); return 0; }); }
    void setMicrophoneMuteCallback(MicrophoneMuteCallback) override {}
    void clearMicrophoneMuteCallback() override {}
    // Makes the same query as getActiveConnection and drops the answer, so anything it updates is
    // a side effect of that query.
    void updateActiveConnection() override { locked([&] { return m_handler.getActiveConnection(); }); }
    uint32_t getActiveConnection() override { return locked([&] { return m_handler.getActiveConnection(); }); }
    bool setActiveConnection(const std::string& a) override { return locked([&] { return m_handler.setActiveConnection(a); }); }
    void setConnectionStatesCallback(ConnectionStatesCallback) override {}
    void clearConnectionStatesCallback() override {}

private:
    // Declared before m_handler and therefore destroyed after it.
    std::recursive_mutex m_lock;
    bunita::connection::ActivityHandler m_handler;
};

} // namespace bunitatest
