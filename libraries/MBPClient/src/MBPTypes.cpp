#include "MBPTypes.h"

void MBPDeviceAnnounce::normalise()
{
    for (int i = 0; i < 4; ++i) {
        const uint16_t v = mbpGet16(bytes + 8 + 2 * i);
        std::memcpy(bytes + 8 + 2 * i, &v, 2);
    }
    const uint16_t v = version();
    if (v >= 0x126 && v <= 0x129) {
        bytes[78] &= 0x7F;
        std::memset(bytes + 79, 0, 9);
    }
}

uint16_t MBPDeviceAnnounce::value(int index) const
{
    uint16_t v = 0;
    if (index >= 0 && index < 4)
        std::memcpy(&v, bytes + 8 + 2 * index, 2);
    return v;
}

static std::string boundedText(const uint8_t* p, size_t size)
{
    size_t n = 0;
    while (n < size && p[n])
        ++n;
    return std::string(reinterpret_cast<const char*>(p), n);
}

std::string MBPDeviceAnnounce::roomName() const { return boundedText(bytes + kRoomNameOffset, kRoomNameSize); }

std::string MBPDeviceAnnounce::name() const { return boundedText(bytes + kNameOffset, kNameSize); }

std::string MBPFrameBufferParams::encode() const
{
    std::string out;
    mbpPut16(out, width);
    mbpPut16(out, height);
    out.push_back(char(abpp));
    out.push_back(char(cs));
    out.push_back(char(scl));
    out.push_back(char(cd));
    mbpPut16(out, aw);
    mbpPut16(out, ah);
    out.push_back(char(rot));
    out.append(8, '\0');
    return out;
}

MBPFrameBufferParams MBPFrameBufferParams::decode(const uint8_t* b)
{
    MBPFrameBufferParams p;
    p.width = mbpGet16(b);
    p.height = mbpGet16(b + 2);
    p.abpp = b[4];
    p.cs = b[5];
    p.scl = b[6];
    p.cd = b[7];
    p.aw = mbpGet16(b + 8);
    p.ah = mbpGet16(b + 10);
    p.rot = b[12];
    return p;
}
