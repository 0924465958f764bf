#pragma once

#include "unifiedprotocol/Channel.h"
#include "unifiedprotocol/PacketChannel.h"
#include "unifiedprotocol/Platform.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

namespace unifiedprotocol {

// Frames packets with a 16-byte big-endian header (version 1, JSON length, binary length, six reserved
// zero bytes) and reassembles them from partial reads, at most one packet per notification; further
// buffered packets follow on 1 ms single-shot timers, each from a fresh call stack.
//
// A header announcing more than MAX_PAYLOAD bytes cannot be reframed: the channel logs an error and
// disconnects, and ignores any data after it. send refuses such a packet (error log, result -1).
// Owns the Channel. Single-threaded like the Protocol.
class DefaultPacketChannel : public PacketChannel, public ChannelEventListener, public PlatformEventListener {
public:
    static constexpr uint16_t HEADER_VERSION = 1;
    static constexpr uint16_t HEADER_SIZE = 16;
    static constexpr int64_t MAX_PAYLOAD = 2097152;

    DefaultPacketChannel(Platform* platform, Channel* channel);
    ~DefaultPacketChannel() override;

    bool connect() override;
    void disconnect() override;
    bool isConnected() override;
    int64_t send(const Packet& packet) override;

    void dataAvailableEvent() override;
    void connectedEvent() override;
    void disconnectedEvent(std::string reason) override;
    void timerEvent(int timerId, void* context) override;

private:
    bool readHeader(int64_t& available);

    Channel* _channel;
    std::vector<char> _buffer;
    bool _headerParsed = false;
    char _header[HEADER_SIZE] = {};
    int _headerBytes = 0; // header bytes held after a short read
    int64_t _expected = 0;
    int64_t _received = 0;
    uint32_t _jsonLength = 0;
    uint32_t _binaryLength = 0;
    bool _broken = false; // an oversized header was seen; the stream cannot be reframed
    std::unordered_set<int> _pendingTimers;
};

} // namespace unifiedprotocol
