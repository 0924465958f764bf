#pragma once

// Shared pieces of the data-plane tests: a recording listener, keys and payload patterns.
#include <unifiedprotocoldataplane/Base64.h>
#include <unifiedprotocoldataplane/EncryptionFactories.h>
#include <unifiedprotocoldataplane/EventListener.h>
#include <unifiedprotocoldataplane/FrameAck.h>
#include <unifiedprotocoldataplane/FrameHeader.h>
#include <unifiedprotocoldataplane/MediaHeader.h>
#include <unifiedprotocoldataplane/StreamStatistics.h>

#include <cstdint>
#include <string>
#include <vector>

namespace dataplanetest {

inline std::vector<uint8_t> pattern(size_t n, unsigned seed)
{
    std::vector<uint8_t> bytes(n);
    for (size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<uint8_t>(i * 131 + seed * 17 + (i >> 9));
    return bytes;
}

inline std::string base64Of(const std::vector<uint8_t>& bytes)
{
    std::string text;
    unifiedprotocoldataplane::createBase64()->encode(bytes, text);
    return text;
}

inline std::string encryptionKey() { return base64Of(pattern(32, 101)); }
inline std::string authenticationKey() { return base64Of(pattern(16, 102)); }

struct ReceivedFrame {
    unifiedprotocoldataplane::FrameHeader header;
    std::vector<uint8_t> data;
};

struct ReceivedMedia {
    unifiedprotocoldataplane::MediaHeader header;
    std::vector<uint8_t> data;
};

struct Statistics {
    uint64_t intervalMs;
    unifiedprotocoldataplane::StreamStatistics values;
};

class RecordingListener : public unifiedprotocoldataplane::EventListener {
public:
    void connectedEvent() override { ++connected; }
    void disconnectedEvent(std::string reason) override { disconnects.push_back(reason); }
    void videoFrameEvent(const unifiedprotocoldataplane::FrameHeader& header, const uint8_t* data,
                         uint32_t length) override
    {
        frames.push_back(ReceivedFrame{header, std::vector<uint8_t>(data, data + length)});
    }
    void videoAckEvent(const unifiedprotocoldataplane::FrameAck& ack) override { acks.push_back(ack); }
    void mediaDataEvent(const unifiedprotocoldataplane::MediaHeader& header, const uint8_t* data,
                        uint32_t length) override
    {
        media.push_back(ReceivedMedia{header, std::vector<uint8_t>(data, data + length)});
    }
    void statisticsEvent(uint64_t intervalMs, const unifiedprotocoldataplane::StreamStatistics& values) override
    {
        statistics.push_back(Statistics{intervalMs, values});
    }

    int connected = 0;
    std::vector<std::string> disconnects;
    std::vector<ReceivedFrame> frames;
    std::vector<unifiedprotocoldataplane::FrameAck> acks;
    std::vector<ReceivedMedia> media;
    std::vector<Statistics> statistics;
};

inline unifiedprotocoldataplane::FrameHeader frameHeader(uint32_t number, uint32_t dataLength)
{
    unifiedprotocoldataplane::FrameHeader h;
    h.word1 = 0x0102;
    h.word2 = 0xfffe;
    h.word3 = static_cast<uint16_t>(number);
    h.word4 = 7;
    h.value1 = number;
    h.value2 = 0xdeadbeef;
    h.dataLength = dataLength;
    return h;
}

inline unifiedprotocoldataplane::MediaHeader mediaHeader(uint32_t number)
{
    unifiedprotocoldataplane::MediaHeader h;
    h.value1 = number;
    h.byte1 = 0xab;
    h.byte2 = 0x01;
    h.value64 = 0x0102030405060708ull + number;
    h.value2 = 0xcafef00d;
    h.bytes[0] = 1;
    h.bytes[1] = 2;
    h.bytes[2] = 3;
    h.bytes[3] = 0xff;
    return h;
}

inline bool sameFrameHeader(const unifiedprotocoldataplane::FrameHeader& a, const unifiedprotocoldataplane::FrameHeader& b)
{
    return a.word1 == b.word1 && a.word2 == b.word2 && a.word3 == b.word3 && a.word4 == b.word4 &&
           a.value1 == b.value1 && a.value2 == b.value2 && a.dataLength == b.dataLength;
}

inline bool sameMediaHeader(const unifiedprotocoldataplane::MediaHeader& a, const unifiedprotocoldataplane::MediaHeader& b)
{
    return a.value1 == b.value1 && a.byte1 == b.byte1 && a.byte2 == b.byte2 && a.value64 == b.value64 &&
           a.value2 == b.value2 && a.bytes[0] == b.bytes[0] && a.bytes[1] == b.bytes[1] &&
           a.bytes[2] == b.bytes[2] && a.bytes[3] == b.bytes[3];
}

} // namespace dataplanetest
