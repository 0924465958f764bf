// Serialisers and parsers of the four fixed sub-header records.
#include <unifiedprotocoldataplane/AcceptMessage.h>
#include <unifiedprotocoldataplane/FrameAck.h>
#include <unifiedprotocoldataplane/FrameHeader.h>
#include <unifiedprotocoldataplane/MediaHeader.h>

#include "BigEndian.h"

namespace unifiedprotocoldataplane {

using namespace bigEndian;

// Writes the fields back to back without padding: four 16-bit words at bytes 0 to 7, then three
// 32-bit values at 8 to 19. The return value is the number of bytes used; 0 means the buffer was
// too small and nothing was written.
size_t serialize(const FrameHeader& h, uint8_t* b, size_t size)
{
    if (size < FrameHeader::kSize)
        return 0;
    put16(b, h.word1);
    put16(b + 2, h.word2);
    put16(b + 4, h.word3);
    put16(b + 6, h.word4);
    put32(b + 8, h.value1);
    put32(b + 12, h.value2);
    put32(b + 16, h.dataLength);
    return FrameHeader::kSize;
}

// Reads the offsets that serialize writes, so the two must be changed together. A short buffer
// returns 0 and leaves h untouched. dataLength is copied as read; only the fixed header is
// measured against size.
size_t parse(FrameHeader& h, const uint8_t* b, size_t size)
{
    if (size < FrameHeader::kSize)
        return 0;
    h.word1 = get16(b);
    h.word2 = get16(b + 2);
    h.word3 = get16(b + 4);
    h.word4 = get16(b + 6);
    h.value1 = get32(b + 8);
    h.value2 = get32(b + 12);
    h.dataLength = get32(b + 16);
    return FrameHeader::kSize;
}

size_t serialize(const FrameAck& a, uint8_t* b, size_t size)
{
    if (size < FrameAck::kSize)
        return 0;
    put32(b, a.frameNumber);
    put32(b + 4, a.value1);
    put32(b + 8, a.value2);
    put32(b + 12, a.value3);
    put32(b + 16, a.value4);
    return FrameAck::kSize;
}

// Bytes beyond the record are not an error: the returned size tells the caller where they begin.
size_t parse(FrameAck& a, const uint8_t* b, size_t size)
{
    if (size < FrameAck::kSize)
        return 0;
    a.frameNumber = get32(b);
    a.value1 = get32(b + 4);
    a.value2 = get32(b + 8);
    a.value3 = get32(b + 12);
    a.value4 = get32(b + 16);
    return FrameAck::kSize;
}

// The single bytes at 4 and 5 put value64 at 6 and value2 at 14, so the offsets do not follow
// natural alignment; the last four bytes take 18 to 21.
size_t serialize(const MediaHeader& h, uint8_t* b, size_t size)
{
    if (size < MediaHeader::kSize)
        return 0;
    put32(b, h.value1);
    b[4] = h.byte1;
    b[5] = h.byte2;
    put64(b + 6, h.value64);
    put32(b + 14, h.value2);
    for (int i = 0; i < 4; ++i)
        b[18 + i] = h.bytes[i];
    return MediaHeader::kSize;
}

size_t parse(MediaHeader& h, const uint8_t* b, size_t size)
{
    if (size < MediaHeader::kSize)
        return 0;
    h.value1 = get32(b);
    h.byte1 = b[4];
    h.byte2 = b[5];
    h.value64 = get64(b + 6);
    h.value2 = get32(b + 14);
    for (int i = 0; i < 4; ++i)
        h.bytes[i] = b[18 + i];
    return MediaHeader::kSize;
}

size_t serialize(const AcceptMessage& m, uint8_t* b, size_t size)
{
    if (size < AcceptMessage::kSize)
        return 0;
    // The flag takes one byte, so the four counters start at 1, 9, 17 and 25, and the last ends at
    // byte 32.
    b[0] = m.encrypted ? 1 : 0;
    put64(b + 1, m.sendCipher);
    put64(b + 9, m.receiveCipher);
    put64(b + 17, m.sendAuthenticator);
    put64(b + 25, m.receiveAuthenticator);
    return AcceptMessage::kSize;
}

size_t parse(AcceptMessage& m, const uint8_t* b, size_t size)
{
    if (size < AcceptMessage::kSize)
        return 0;
    // Only the value 1 counts as encrypted; a byte of 2 reads as false, and the client then shuts
    // the connection down.
    m.encrypted = b[0] == 1;
    m.sendCipher = get64(b + 1);
    m.receiveCipher = get64(b + 9);
    m.sendAuthenticator = get64(b + 17);
    m.receiveAuthenticator = get64(b + 25);
    return AcceptMessage::kSize;
}

} // namespace unifiedprotocoldataplane
