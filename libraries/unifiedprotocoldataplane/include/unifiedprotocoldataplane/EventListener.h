#pragma once

#include <cstdint>
#include <string>

namespace unifiedprotocoldataplane {

struct FrameAck;
struct FrameHeader;
struct MediaHeader;
struct StreamStatistics;

// What a data-plane user hears, on the stream's thread. Data pointers and references are valid only
// during the call.
class EventListener {
public:
    virtual ~EventListener() = default;
    // Encryption has just become active (not when the byte channel connects).
    virtual void connectedEvent() {}
    // The channel's own reason, or "shutdown" when the stream shut the connection down.
    virtual void disconnectedEvent(std::string reason) { (void)reason; }
    virtual void videoFrameEvent(const FrameHeader& header, const uint8_t* data, uint32_t length)
    {
        (void)header, (void)data, (void)length;
    }
    virtual void videoAckEvent(const FrameAck& ack) { (void)ack; }
    virtual void mediaDataEvent(const MediaHeader& header, const uint8_t* data, uint32_t length)
    {
        (void)header, (void)data, (void)length;
    }
    virtual void statisticsEvent(uint64_t intervalMs, const StreamStatistics& statistics)
    {
        (void)intervalMs, (void)statistics;
    }
};

} // namespace unifiedprotocoldataplane
