#include "upserver/VideoFrameHeader.h"

namespace upserver {
namespace {

void put16(char* p, uint16_t v)
{
    p[0] = static_cast<char>(v >> 8);
    p[1] = static_cast<char>(v);
}

void put32(char* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<char>(v >> (24 - 8 * i));
}

uint16_t get16(const char* p)
{
    return static_cast<uint16_t>(static_cast<uint8_t>(p[0]) << 8 | static_cast<uint8_t>(p[1]));
}

uint32_t get32(const char* p)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v = v << 8 | static_cast<uint8_t>(p[i]);
    return v;
}

} // namespace

QByteArray VideoFrameHeader::toWire(int32_t length) const
{
    QByteArray out(kWireSize, '\0');
    char* p = out.data();
    put16(p, version);
    put16(p + 2, frameType);
    put16(p + 4, width);
    put16(p + 6, height);
    put32(p + 8, timestamp);
    put32(p + 12, frameNumber);
    put32(p + 16, static_cast<uint32_t>(length));
    return out;
}

bool VideoFrameHeader::fromWire(const char* data, int size, VideoFrameHeader* header, int32_t* length)
{
    if (!data || size < kWireSize)
        return false;
    header->version = get16(data);
    header->frameType = get16(data + 2);
    header->width = get16(data + 4);
    header->height = get16(data + 6);
    header->timestamp = get32(data + 8);
    header->frameNumber = get32(data + 12);
    *length = static_cast<int32_t>(get32(data + 16));
    return true;
}

bool readAcknowledgement(const char* data, int size, uint32_t* frameNumber)
{
    if (!data || size < 20)
        return false;
    *frameNumber = get32(data);
    return true;
}

int confirmFrames(std::deque<uint32_t>& outstanding, uint32_t acknowledged)
{
    int confirmed = 0;
    while (!outstanding.empty() && outstanding.front() <= acknowledged) {
        outstanding.pop_front();
        ++confirmed;
    }
    return confirmed;
}

} // namespace upserver
