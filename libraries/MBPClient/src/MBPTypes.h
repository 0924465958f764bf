#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Big-endian helpers of the MBP payloads.
inline uint16_t mbpGet16(const uint8_t* p) { return uint16_t((p[0] << 8) | p[1]); }
inline uint32_t mbpGet32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
inline void mbpPut16(std::string& out, uint16_t v)
{
    out.push_back(char(v >> 8));
    out.push_back(char(v & 0xFF));
}
inline void mbpPut32(std::string& out, uint32_t v)
{
    out.push_back(char(v >> 24));
    out.push_back(char((v >> 16) & 0xFF));
    out.push_back(char((v >> 8) & 0xFF));
    out.push_back(char(v & 0xFF));
}
inline void mbpPut16Le(std::string& out, uint16_t v)
{
    out.push_back(char(v & 0xFF));
    out.push_back(char(v >> 8));
}

// Upper-case hexadecimal digits of bytes.
inline std::string mbpHex(const uint8_t* bytes, size_t n)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

// The 128-byte receiver description: the answer of ConnectToDeviceThruIP and the discovery reply.
// After normalise() the four values at bytes 8-15 are in host order; the version at 88-89 stays as
// received (big-endian).
struct MBPDeviceAnnounce {
    uint8_t bytes[128] = {};

    static constexpr int kRoomNameOffset = 16;
    static constexpr int kRoomNameSize = 40;
    static constexpr int kNameOffset = 56;
    static constexpr int kNameSize = 22; // up to the flag byte at 78

    bool hasMagic() const { return std::memcmp(bytes, "TLMB", 4) == 0; }
    // Bytes 8-15 to host order; for versions 0x126-0x129 bit 7 of byte 78 cleared and bytes
    // 79-87 zeroed.
    void normalise();
    uint16_t value(int index) const; // 0..3, host order (after normalise)
    uint16_t dataPort() const { return value(1); }
    uint16_t version() const { return mbpGet16(bytes + 88); }
    bool builtInLogin() const { return bytes[97] != 0; }
    // At most the field's bytes even when the peer left them unterminated.
    std::string roomName() const;
    std::string name() const;
};

// What GetDeviceCap's answer fills (names from the receiver's description).
struct MBPDeviceCaps {
    uint16_t w = 0, h = 0;
    uint8_t bpp = 0;
    uint16_t iw = 0, ih = 0;
    uint8_t iabpp = 0, fbf = 0, abpp = 0, fbf2 = 0, fps = 0, fbf3 = 0, max_vol = 0, cur_vol = 0;
    uint8_t fixed[41] = {}; // answer bytes 0-40 as received
    std::vector<uint8_t> list1;
    uint8_t extra = 0;
    std::vector<uint8_t> list2; // M entries of 20 bytes
    uint8_t block[256] = {};
};

// Request and answer of SetFrameBuffer (21 bytes on the wire).
struct MBPFrameBufferParams {
    uint16_t width = 0, height = 0;
    uint8_t abpp = 0, cs = 0, scl = 0, cd = 0;
    uint16_t aw = 0, ah = 0;
    uint8_t rot = 0;

    std::string encode() const;
    static MBPFrameBufferParams decode(const uint8_t* bytes);
};
