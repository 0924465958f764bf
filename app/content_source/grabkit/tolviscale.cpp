/*
 * Resizes pictures through one pixels::Resizer whose set-up is kept between calls, so a run of
 * equal requests prepares it once. scale() derives the widths from the row steps, takes the lock,
 * lets prepareLocked() reuse or rebuild the set-up and then runs the resizer. 16-bit pictures take
 * a detour: they are unpacked into a 32-bit scratch buffer, resized there and packed again into
 * the destination. The four conversion functions at the end touch no shared state and need no
 * lock.
 */
#include "content_source/grabkit/tolviscale.h"

#include <pixels/Resizer.h>

#include <mutex>
#include <vector>

namespace tolviscale {
namespace {

// The process-wide resize set-up. Every entry point holds the mutex for its whole run, because the
// scratch buffers are shared by all callers.
struct Cache {
    std::mutex mutex;
    // The key of the current set-up. No valid format is 0, so a zeroed key matches no request that
    // has passed the format check.
    int srcWidth = 0, srcHeight = 0, dstWidth = 0, dstHeight = 0, format = 0, mode = 0;
    pixels::Resizer resizer;
    std::vector<uint8_t> src32, dst32; // 32-bit copies for the 16-bit formats
    int setups = 0;
};

Cache& cache()
{
    static Cache c;
    return c;
}

bool toResizeMode(int mode, pixels::ResizeMode& out)
{
    // 4 has no case of its own because prepareLocked() passes it on as 6.
    switch (mode) {
    case 1: out = pixels::ResizeMode::Nearest; return true;
    case 2: out = pixels::ResizeMode::Linear; return true;
    case 6: out = pixels::ResizeMode::Cubic; return true;
    case 8: out = pixels::ResizeMode::SuperSampling; return true;
    case 16: out = pixels::ResizeMode::Lanczos; return true;
    default: return false;
    }
}

// The caller must already hold c.mutex. std::mutex is not recursive, which is why scale() calls
// this function and not prepare().
int prepareLocked(Cache& c, int sw, int sh, int dw, int dh, int& mode, int format)
{
    // The substitution comes before the key comparison, so modes 0 and 2 share one set-up.
    // Reducing 800x600 to 400x300 keeps mode 8, while 800x600 to 400x700 turns it into 2 because
    // one side grows.
    if (mode == 0 || (mode == 8 && (dw > sw || dh > sh)))
        mode = 2;
    if (format < 1 || format > 4)
        return -1;
    const int libraryMode = mode == 4 ? 6 : mode;
    pixels::ResizeMode rm;
    if (!toResizeMode(libraryMode, rm))
        return -1;
    // The key is stored before the library has answered, so equal values alone do not prove a
    // usable set-up; isPrepared() is asked as well.
    if (c.resizer.isPrepared() && sw == c.srcWidth && sh == c.srcHeight && dw == c.dstWidth && dh == c.dstHeight &&
        format == c.format && mode == c.mode)
        return 0;
    c.srcWidth = sw;
    c.srcHeight = sh;
    c.dstWidth = dw;
    c.dstHeight = dh;
    if (format >= 3) {
        // The first factor is widened so that the product is not computed in int. The zeros also
        // settle the fourth byte of each source pixel, which the unpacking functions never write.
        c.src32.assign(static_cast<size_t>(sw) * sh * 4, 0);
        c.dst32.assign(static_cast<size_t>(dw) * dh * 4, 0);
    }
    c.format = format;
    c.mode = mode;
    // Counts attempts, including one that prepare() then refuses; a reused set-up has returned
    // earlier.
    ++c.setups;
    return c.resizer.prepare(sw, sh, dw, dh, format == 2 ? 3 : 4, rm) ? 0 : -1;
}

} // namespace

int prepare(int srcWidth, int srcHeight, int dstWidth, int dstHeight, int& mode, int format)
{
    Cache& c = cache();
    std::lock_guard<std::mutex> lock(c.mutex);
    return prepareLocked(c, srcWidth, srcHeight, dstWidth, dstHeight, mode, format);
}

int scale(const uint8_t* src, int srcStep, int srcHeight, uint8_t* dst, int dstStep, int dstHeight, int mode,
          int format)
{
    // An unknown format leaves in the switch, before bpp is used as a divisor.
    int bpp = 0;
    switch (format) {
    case 1: bpp = 4; break;
    case 2: bpp = 3; break;
    case 3:
    case 4: bpp = 2; break;
    default: return -1;
    }
    // A step of 1920 bytes means 480 pixels in format 1, 640 in format 2 and 960 in formats 3 and
    // 4.
    const int sw = srcStep / bpp, dw = dstStep / bpp;
    Cache& c = cache();
    std::lock_guard<std::mutex> lock(c.mutex);
    // mode is a by-value parameter here, so a substituted mode does not reach the caller as it
    // does from prepare().
    if (prepareLocked(c, sw, srcHeight, dw, dstHeight, mode, format) != 0)
        return -1;
    if (format <= 2) {
        c.resizer.run(src, srcStep, dst, dstStep);
        return 0;
    }
    if (format == 3)
        rgb555ToRgb32(src, sw, srcHeight, c.src32.data());
    else
        rgb565ToRgb32(src, sw, srcHeight, c.src32.data());
    // The scratch rows have no padding, so their steps are exactly width x 4.
    c.resizer.run(c.src32.data(), sw * 4, c.dst32.data(), dw * 4);
    if (format == 3)
        rgb32ToRgb555(c.dst32.data(), dw, dstHeight, dst);
    else
        rgb32ToRgb565(c.dst32.data(), dw, dstHeight, dst);
    return 0;
}

int scaleRgb32(const uint8_t* src, int srcWidth, int srcHeight, uint8_t* dst, int dstWidth, int dstHeight, int mode)
{
    return scale(src, srcWidth * 4, srcHeight, dst, dstWidth * 4, dstHeight, mode, 1);
}

void releaseBuffers()
{
    Cache& c = cache();
    std::lock_guard<std::mutex> lock(c.mutex);
    c.resizer = pixels::Resizer();
    c.src32 = {};
    c.dst32 = {};
    // Zeroing the key makes the next request build a new set-up and size the scratch buffers
    // again. The set-up counter keeps its value.
    c.srcWidth = c.srcHeight = c.dstWidth = c.dstHeight = c.format = c.mode = 0;
}

int setupCount()
{
    Cache& c = cache();
    std::lock_guard<std::mutex> lock(c.mutex);
    return c.setups;
}

void rgb555ToRgb32(const uint8_t* src, int width, int height, uint8_t* dst)
{
    const size_t n = static_cast<size_t>(width) * height;
    for (size_t i = 0; i < n; ++i) {
        // The low byte comes first in memory. Each 5-bit channel moves to the top of its byte and
        // the low three bits stay 0, so 0x7FFF becomes 0xF8 in all three channels, not 0xFF.
        const unsigned a = src[2 * i] | (src[2 * i + 1] << 8);
        dst[4 * i] = static_cast<uint8_t>((a << 3) & 0xFF);
        dst[4 * i + 1] = static_cast<uint8_t>((a >> 2) & 0xF8);
        dst[4 * i + 2] = static_cast<uint8_t>((a >> 7) & 0xF8);
    }
}

void rgb565ToRgb32(const uint8_t* src, int width, int height, uint8_t* dst)
{
    const size_t n = static_cast<size_t>(width) * height;
    for (size_t i = 0; i < n; ++i) {
        const unsigned a = src[2 * i] | (src[2 * i + 1] << 8);
        dst[4 * i] = static_cast<uint8_t>((a << 3) & 0xFF);
        // Green has six bits here, hence the mask 0xFC and a maximum of 252, against 248 for blue
        // and red.
        dst[4 * i + 1] = static_cast<uint8_t>((a >> 3) & 0xFC);
        dst[4 * i + 2] = static_cast<uint8_t>((a >> 8) & 0xF8);
    }
}

void rgb32ToRgb555(const uint8_t* src, int width, int height, uint8_t* dst)
{
    const size_t n = static_cast<size_t>(width) * height;
    for (size_t i = 0; i < n; ++i) {
        const unsigned b = src[4 * i], g = src[4 * i + 1], r = src[4 * i + 2];
        // Surplus low bits are cut off, not rounded. R 255, G 128, B 8 gives 0x7C00 | 0x200 | 1 =
        // 0x7E01, stored as 01 7E.
        const unsigned a = (r >> 3) << 10 | (g & 0xF8) << 2 | b >> 3;
        dst[2 * i] = static_cast<uint8_t>(a);
        dst[2 * i + 1] = static_cast<uint8_t>(a >> 8);
    }
}

void rgb32ToRgb565(const uint8_t* src, int width, int height, uint8_t* dst)
{
    const size_t n = static_cast<size_t>(width) * height;
    for (size_t i = 0; i < n; ++i) {
        const unsigned b = src[4 * i], g = src[4 * i + 1], r = src[4 * i + 2];
        // The same pixel, R 255, G 128, B 8, gives 0xF800 | 0x400 | 1 = 0xFC01 here, since green
        // keeps six bits and red starts at bit 11.
        const unsigned a = (r >> 3) << 11 | (g >> 2) << 5 | b >> 3;
        dst[2 * i] = static_cast<uint8_t>(a);
        dst[2 * i + 1] = static_cast<uint8_t>(a >> 8);
    }
}

} // namespace tolviscale
