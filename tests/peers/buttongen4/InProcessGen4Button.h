#pragma once

// A Ruz4 Uzeriv in the test's own process, on the device side of a simulated HID link (it listens
// on the link's SOCK_SEQPACKET socket, 65-byte reports with report ID 0): our simpleusb library as
// the SimpleUSB server, and either a data pump (counts or echoes what arrives, sends what it is
// given) or the control side (a tlsconnection client over the SimpleUSB stream answering the Gen4
// getters 6, 4 and 10 and setter 0 the way the python3 Button does). It can lose a share of the
// units it receives (seeded), go silent, or unplug.
#include <simpleusb/simpleusb.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <cstdint>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace tlsconnection {
class TLSConnection;
}

namespace buttongen4peer {

class InProcessGen4Button {
public:
    struct Options {
        uint32_t window = 40;
        double loss = 0.0; // share of received units dropped
        uint32_t seed = 1;
        bool control = false;
        bool echo = false;
        std::string caPem, certificatePem, keyPem; // the Button's TLS client material
    };

    InProcessGen4Button(const std::string& socketPath, Options options);
    ~InProcessGen4Button();

    // Stream bytes to the client (pump); false when the link refuses them.
    bool send(const uint8_t* data, uint32_t size);
    uint64_t received() const { return m_received; }
    bool connected() const { return m_instance && simpleusb_isConnected(m_instance); }
    bool handshakeDone() const;
    // Stops handling anything (no ACKs either).
    void silence() { m_silent = true; }
    // Closes the device side: the client's HID read fails.
    void unplug();
    uint64_t answered() const { return m_answered; }

private:
    void run();
    void onData(const uint8_t* payload, uint32_t size);
    void onPlain(const uint8_t* data, int64_t size);
    void startTls();
    static bool sendUnit(void* user, const uint8_t* packet, uint32_t size);

    Options m_options;
    int m_listener = -1;
    std::atomic<int> m_peer{-1};
    simpleusb_t* m_instance = nullptr;
    std::thread m_reader;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_silent{false};
    std::atomic<uint64_t> m_received{0};
    std::atomic<uint64_t> m_answered{0};
    std::mt19937 m_random;
    std::mutex m_sendMutex;
    // Control side.
    std::unique_ptr<tlsconnection::TLSConnection> m_tls;
    std::function<void(const uint8_t*, int64_t)> m_tlsReceive;
    std::vector<uint8_t> m_plain;
    // Echo: what arrived goes back out from a thread of its own (sending from the receive path
    // would wait on our own send window).
    std::mutex m_echoMutex;
    std::condition_variable m_echoChanged;
    std::vector<uint8_t> m_echoPending;
    std::thread m_echoThread;
};

} // namespace buttongen4peer
