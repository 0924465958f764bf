#pragma once

// Two SimpleUSB instances back to back over an in-memory carrier with one delivery thread per
// direction; a carrier can drop or swap units. Trace lines are collected.
#include "internal.h"
#include "simpleusb/simpleusb.h"

#include <osa/trace.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace susbtest {

using Unit = std::vector<uint8_t>;

// Collects osa trace lines process-wide.
struct Traces {
    static Traces& instance()
    {
        static Traces traces;
        return traces;
    }
    static bool callback(int32_t level, const char* line)
    {
        auto& t = instance();
        std::lock_guard<std::mutex> lock(t.mutex);
        t.lines.emplace_back(level, line);
        return true;
    }
    void install()
    {
        osa_traceLevel = 2;
        osa_setTraceCallback(callback);
        std::lock_guard<std::mutex> lock(mutex);
        lines.clear();
    }
    int count(const std::string& text)
    {
        std::lock_guard<std::mutex> lock(mutex);
        int n = 0;
        for (auto& l : lines)
            n += l.second.find(text) != std::string::npos;
        return n;
    }
    std::mutex mutex;
    std::vector<std::pair<int, std::string>> lines;
};

inline simpleusb_config_t config(bool client, uint32_t window, uint32_t packetSize = 64)
{
    return simpleusb_config_t{client ? 1u : 0u, window, packetSize, 10, 0, nullptr};
}

// A one-way carrier into an instance: the preprocessing and the processing run on its thread.
class Carrier {
public:
    explicit Carrier(simpleusb_t* to) : m_to(to), m_thread([this] { run(); }) {}
    ~Carrier() { stop(); }
    // Ends the delivery thread; later units are kept and never delivered.
    void stop()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }
    // Decides per unit: 0 pass, 1 drop, 2 hold it back and send it after the next one.
    std::function<int(const Unit&, uint64_t index)> fault;
    std::atomic<bool> mute{false};

    bool push(const uint8_t* data, uint32_t size)
    {
        Unit unit(data, data + size);
        std::lock_guard<std::mutex> lock(m_mutex);
        const uint64_t index = m_index++;
        const int what = mute ? 1 : fault ? fault(unit, index) : 0;
        if (what == 1)
            return true;
        if (what == 2 && m_held.empty()) {
            m_held = std::move(unit);
            return true;
        }
        m_units.push_back(std::move(unit));
        if (!m_held.empty()) {
            m_units.push_back(std::move(m_held));
            m_held.clear();
        }
        m_changed.notify_one();
        return true;
    }
    static bool send(void* user, const uint8_t* data, uint32_t size) { return static_cast<Carrier*>(user)->push(data, size); }

private:
    void run()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_changed.wait_for(lock, std::chrono::milliseconds(20), [&] { return m_stop || !m_units.empty() || !m_held.empty(); });
            if (m_stop)
                return;
            if (m_units.empty() && !m_held.empty()) { // nothing came after a held unit
                m_units.push_back(std::move(m_held));
                m_held.clear();
            }
            while (!m_units.empty()) {
                Unit unit = std::move(m_units.front());
                m_units.pop_front();
                lock.unlock();
                if (!simpleusb_preProcessPacket(m_to, unit.data(), uint32_t(unit.size())))
                    simpleusb_handleDriverDataReceived(m_to, unit.data(), uint32_t(unit.size()));
                lock.lock();
            }
        }
    }

    simpleusb_t* m_to;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Unit> m_units;
    Unit m_held;
    uint64_t m_index = 0;
    bool m_stop = false;
    std::thread m_thread;
};

// Received stream bytes and events of one side.
struct Sink {
    std::mutex mutex;
    std::vector<uint8_t> bytes;
    std::atomic<int> disconnects{0};
    std::atomic<int> connects{0};
    std::vector<std::string> events;

    static void data(void* user, const uint8_t* payload, uint32_t size)
    {
        auto* s = static_cast<Sink*>(user);
        std::lock_guard<std::mutex> lock(s->mutex);
        s->bytes.insert(s->bytes.end(), payload, payload + size);
    }
    static void disconnected(void* user)
    {
        auto* s = static_cast<Sink*>(user);
        std::lock_guard<std::mutex> lock(s->mutex);
        s->events.push_back("disconnected");
        ++s->disconnects; // after the event, so that a waiter on the count finds it
    }
    static void connected(void* user)
    {
        auto* s = static_cast<Sink*>(user);
        std::lock_guard<std::mutex> lock(s->mutex);
        s->events.push_back("connected");
        ++s->connects; // after the event, so that a waiter on the count finds it
    }
    size_t size()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return bytes.size();
    }
};

// A client and a server over two carriers.
struct Pair {
    explicit Pair(uint32_t window = 5, uint32_t packetSize = 64)
        : client(simpleusb_create(config(true, window, packetSize)))
        , server(simpleusb_create(config(false, window, packetSize)))
        , toServer(new Carrier(server))
        , toClient(new Carrier(client))
    {
        simpleusb_setDriverDataSendCallback(client, Carrier::send, toServer);
        simpleusb_setDriverDataSendCallback(server, Carrier::send, toClient);
        simpleusb_setDataReceivedCallback(client, Sink::data, &clientSink);
        simpleusb_setDataReceivedCallback(server, Sink::data, &serverSink);
        simpleusb_setDisconnectedCallback(client, Sink::disconnected, &clientSink);
        simpleusb_setDisconnectedCallback(server, Sink::disconnected, &serverSink);
        simpleusb_setConnectedCallback(server, Sink::connected, &serverSink);
    }
    // Deliveries end first, then the instances (and their timers, which still send), then the
    // carriers they send into.
    ~Pair()
    {
        toServer->stop();
        toClient->stop();
        simpleusb_destroy(client);
        simpleusb_destroy(server);
        delete toServer;
        delete toClient;
    }
    simpleusb_t* client;
    simpleusb_t* server;
    Sink clientSink, serverSink;
    Carrier* toServer;
    Carrier* toClient;
};

// Builds one unit of packetSize bytes.
inline Unit unit(uint8_t type, uint32_t packetId, uint32_t ackedId, const std::vector<uint8_t>& payload = {},
                 uint32_t packetSize = 64, int payloadSizeField = -1)
{
    Unit u(packetSize, 0);
    susb_putLe32(u.data(), packetId);
    susb_putLe32(u.data() + 4, ackedId);
    u[8] = type;
    const uint16_t size = uint16_t(payloadSizeField >= 0 ? payloadSizeField : int(payload.size()));
    u[10] = uint8_t(size);
    u[11] = uint8_t(size >> 8);
    std::copy(payload.begin(), payload.begin() + std::min<size_t>(payload.size(), packetSize - 12), u.begin() + 12);
    return u;
}

} // namespace susbtest
