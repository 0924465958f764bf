#pragma once

#include "button/link/LinkClock.h"
#include "button/link/LinkMutex.h"

#include <cstdint>

// A channel of the multiplexing layer as the layer drives it. The layer's callers take their layer
// mutex first, then the channel's mpBufferMutex (see MultiplexingLayer).
class ChannelBase {
public:
    ChannelBase(uint8_t id, LinkClock clock) : mvID(id), m_clock(std::move(clock)) {}
    virtual ~ChannelBase() = default;
    ChannelBase(const ChannelBase&) = delete;
    ChannelBase& operator=(const ChannelBase&) = delete;

    // Marks every outstanding packet as not placed in the report being composed.
    virtual void clearPendingMarks() = 0;
    // One data packet (new or resent) of at most `available` bytes; on success `available` is the
    // packet's size, added to newBytes or resentBytes. sizeProblem: the channel has a packet that
    // does not fit, so the report should end here.
    virtual bool getPacket(char* out, uint16_t& available, uint32_t now, uint32_t* newBytes,
                           uint32_t* resentBytes, bool* sizeProblem) = 0;
    virtual bool getAckPacket(char* out, uint16_t& available) = 0;
    // One received packet, header included; totalSize = payload length + 8.
    virtual void processPacket(const char* packet, uint16_t totalSize) = 0;
    virtual void resetChannelSpecific() = 0;
    virtual bool composeNewPacket(char* out, uint16_t& available, bool* sizeProblem) = 0;

    // Under mpBufferMutex: resetChannelSpecific, then the connection state.
    void reset(bool connectionState)
    {
        LinkMutexLocker lock(mpBufferMutex);
        resetChannelSpecific();
        m_active = connectionState;
    }

    uint8_t id() const { return mvID; }
    uint8_t quota() const { return m_quota; }
    void setQuota(uint8_t quota) { m_quota = quota; }

protected:
    uint32_t nowMs() const { return uint32_t(m_clock.nowMs()); }

    const uint8_t mvID;
    uint8_t m_quota = 1;
    LinkMutex mpBufferMutex{"ChannelBase::mpBufferMutex"};
    bool m_active = false; // connection state: an inactive channel neither sends nor accepts packets
    LinkClock m_clock;
};
