#pragma once

#include <cstdint>

// Value types shared by every capture engine and its consumers.
namespace content_source {

struct Size {
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    bool operator!=(const Size& o) const { return !(*this == o); }
};

// Origin plus extent, never two corners.
struct Rect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const Rect& o) const
    {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
    bool operator!=(const Rect& o) const { return !(*this == o); }
};

// 32-bit formats lie in memory as B, G, R, A/unused.
enum ColorFormat : int32_t {
    Unknown = 0,
    Unsupported = 1,
    ARGB_32BPP_0888 = 2,
    ARGB_32BPP_8888 = 3,
    ARGB_32BPP_X888 = 4,
    ABGR_32BPP_8888 = 5,
    RGB_24BPP_888 = 6,
    NV12_12BPP = 7,
    YUV420J_12BPP = 8,
    GRAY_8BPP = 9,
};

// 32 for 2..5, 24 for 6..8 (the 12-bit formats included), 8 for gray, 0 otherwise.
int32_t bitsPerPixel(int32_t format);

enum AspectRatioMode : int32_t {
    IgnoreAspectRatio = 0,
    KeepAspectRatio = 1,
    KeepNativeSize = 2,
};

enum SourceType : int32_t {
    SourceTypeDesktop = 1,
    SourceTypeWindow = 2,
    SourceTypeNone = 4,
};

// Commands the engine bases queue for their worker thread.
enum class SourceRequest : int32_t {
    Open = 1,
    Close = 2,
    Start = 3,
    Stop = 4,
    SourceLost = 5,
};

} // namespace content_source
