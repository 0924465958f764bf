#pragma once

#include "button/link/LinkClock.h"
#include "button/link/LinkMutex.h"

#include <cstdint>
#include <map>
#include <memory>

class ChannelBase;
class CBlockCircularBuffer;

// Several byte streams over the one report link: cuts each received report payload into packets
// for their channels and fills each outgoing payload with packets taken from the channels in turn.
// Locks: mvMutexIn (receiving), then mvMutexOut (filling), then a channel's mutex, then a buffer's.
// Receiving and filling run at the same time on the two report threads; changes of the channel set
// hold both layer mutexes.
class MultiplexingLayer {
public:
    explicit MultiplexingLayer(LinkClock clock = LinkClock::system());
    ~MultiplexingLayer();
    MultiplexingLayer(const MultiplexingLayer&) = delete;
    MultiplexingLayer& operator=(const MultiplexingLayer&) = delete;

    // Id 0 is refused; a taken id is reset (active) and refused. A new channel starts reset and active.
    bool addChannel(uint8_t id, std::shared_ptr<CBlockCircularBuffer> in, std::shared_ptr<CBlockCircularBuffer> out,
                    uint8_t quota = 1);
    // The zero-based index forms (id = index + 1, modulo 256).
    bool addChannelAtIndex(uint8_t index, std::shared_ptr<CBlockCircularBuffer> in,
                           std::shared_ptr<CBlockCircularBuffer> out, uint8_t quota = 1)
    {
        return addChannel(uint8_t(index + 1), std::move(in), std::move(out), quota);
    }
    void removeChannel(uint8_t id);
    // Channel 1 is always reset active.
    bool resetChannel(uint8_t id, bool connectionState);
    // After the reset handshake: channel 1 reset active, every other channel reset inactive.
    void resetAllChannels();

    // A received report payload (8..4096 bytes); false when a packet could not be delivered.
    bool processPackets(const char* data, uint16_t size);
    // Fills `size` (> 64) bytes with packets, polling up to waitMs for data; the rest is zeroed.
    // True when at least one packet was placed. newBytes/resentBytes: bytes of new and resent
    // data packets, headers included.
    bool fillPayload(char* out, uint16_t size, uint16_t waitMs, uint32_t* newBytes, uint32_t* resentBytes);

    ChannelBase* channel(uint8_t id);

private:
    using Channels = std::map<uint8_t, std::unique_ptr<ChannelBase>>;
    bool dispatch(const char* packet, uint16_t total);
    bool nextPacket(char* out, uint16_t available, uint32_t now, uint32_t* newBytes, uint32_t* resentBytes,
                    uint16_t& placed);
    void channelsChanged();

    LinkClock m_clock;
    Channels m_channels;
    size_t m_channelCount = 0;
    Channels::iterator m_current;
    LinkMutex mvMutexIn{"MultiplexingLayer::mvMutexIn"};
    LinkMutex mvMutexOut{"MultiplexingLayer::mvMutexOut"};
    int m_turnCount = 0;
};
