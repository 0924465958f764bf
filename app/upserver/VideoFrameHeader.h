#pragma once

#include <QByteArray>

#include <cstdint>
#include <deque>

namespace upserver {

// The record every encoded video frame carries (host byte order in memory). On the wire (type-50
// data-plane payload) it is 20 big-endian bytes: the six fields, then the length of the data that
// follows.
struct VideoFrameHeader {
    enum FrameType : uint16_t { Unknown = 0, Key = 1, B = 2, P = 3 };

    uint16_t version = 1;
    uint16_t frameType = Unknown;
    uint16_t width = 0;
    uint16_t height = 0;
    uint32_t timestamp = 0; // 1/22050 s
    uint32_t frameNumber = 0;

    static constexpr int kWireSize = 20;

    // 20 bytes: the header and `length`.
    QByteArray toWire(int32_t length) const;
    // Reads the 20-byte prefix of a payload; false when it is shorter than that.
    static bool fromWire(const char* data, int size, VideoFrameHeader* header, int32_t* length);
};
static_assert(sizeof(VideoFrameHeader) == 16, "the in-memory record is 16 bytes");

// Frame number of a type-51 acknowledgement payload (five big-endian u32, the first one counts);
// false when the payload is shorter than 20 bytes.
bool readAcknowledgement(const char* data, int size, uint32_t* frameNumber);

// Removes from `outstanding` (oldest first) every frame the acknowledgement confirms: the
// acknowledged one and every older one, compared as unsigned 32-bit numbers. Returns how many.
int confirmFrames(std::deque<uint32_t>& outstanding, uint32_t acknowledged);

} // namespace upserver
