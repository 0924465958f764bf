#pragma once

#include <unifiedprotocol/Channel.h>
#include <unifiedprotocol/Platform.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace unifiedprotocol_testsupport {

class InMemoryChannelPair;

// One end of an in-memory byte pipe. Every event (connected, data, disconnected) is delivered from a
// zero-delay timer of the Platform, never from inside the call that caused it, as a real socket would.
// In byte-by-byte mode each notification makes exactly one more byte readable.
class InMemoryChannel : public unifiedprotocol::Channel, public unifiedprotocol::PlatformEventListener {
public:
    enum class Delivery { Burst, ByteByByte };

    ~InMemoryChannel() override;

    bool connect() override;
    void disconnect() override;
    bool isConnected() override { return _connected; }
    int write(const char* data, int size) override;
    int bytesAvailable() override { return static_cast<int>(_visible); }
    int read(char* data, int size) override;
    void timerEvent(int timerId, void* context) override;

    // Test controls.
    void setDelivery(Delivery delivery) { _delivery = delivery; }
    // Bytes written by the other end are put here (raw injection of hostile input).
    void inject(const std::string& bytes);
    // Every byte this end wrote, in order.
    const std::string& written() const { return _written; }
    void clearWritten() { _written.clear(); }
    // Makes write fail (negative result).
    void failWrites(bool fail) { _failWrites = fail; }
    int disconnectCalls() const { return _disconnectCalls; }
    bool hasListener() const { return _eventListener != nullptr; }

private:
    friend class InMemoryChannelPair;
    InMemoryChannel(unifiedprotocol::Platform* platform) : _platform(platform) {}
    void schedule(int kind);
    void deliverClosed();

    unifiedprotocol::Platform* _platform;
    InMemoryChannel* _peer = nullptr;
    Delivery _delivery = Delivery::Burst;
    std::string _inbox;
    size_t _visible = 0;
    std::string _written;
    bool _connected = false;
    bool _closed = false;
    bool _failWrites = false;
    int _disconnectCalls = 0;
    std::set<int> _timers;
};

// Two connected ends. The ends are handed out as raw pointers: a DefaultPacketChannel takes
// ownership of one; the pair only keeps them linked and unlinks an end when it is destroyed.
class InMemoryChannelPair {
public:
    explicit InMemoryChannelPair(unifiedprotocol::Platform* platform);
    // Ownership of each end passes to the caller (usually a DefaultPacketChannel).
    InMemoryChannel* takeClientEnd() { return _client; }
    InMemoryChannel* takeServerEnd() { return _server; }

private:
    InMemoryChannel* _client;
    InMemoryChannel* _server;
};

} // namespace unifiedprotocol_testsupport
