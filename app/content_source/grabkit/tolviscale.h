#pragma once

#include <cstdint>

// The GrabKit engine's pixel library: resizing of 32-, 24- and 16-bit pictures and the conversion of
// 32-bit pictures to NV12. The resize set-up is cached process-wide (one cache for the process,
// guarded: calls from several threads are serialised).
namespace tolviscale {

// Pixel formats of scale(): 1 = 32-bit (B, G, R, x), 2 = 24-bit, 3 = 16-bit 5-5-5, 4 = 16-bit 5-6-5.
// Modes: 1 nearest, 2 linear, 4 cubic (B = 0, C = 0), 8 super-sampling, 16 Lanczos-2; 0 means linear.

// scale() with steps of width x 4 bytes and format 1.
int scaleRgb32(const uint8_t* src, int srcWidth, int srcHeight, uint8_t* dst, int dstWidth, int dstHeight,
               int mode);

// 0 on success; non-zero (and the destination untouched) for a format outside 1..4 or an unknown mode.
int scale(const uint8_t* src, int srcStep, int srcHeight, uint8_t* dst, int dstStep, int dstHeight, int mode,
          int format);

// Builds the cached set-up. Mode 0, and mode 8 when the destination is wider or taller than the
// source, become 2 (written back to `mode`). 0, or -1 for an unknown mode or format.
int prepare(int srcWidth, int srcHeight, int dstWidth, int dstHeight, int& mode, int format);

// Full-range NV12: Y = (15 B + 75 G + 38 R) >> 7 per pixel; U, V from each pair of an even row.
// Source rows are width x 4 bytes; both planes use `pitch`. SSSE3 or SSE2 when the processor has
// them, byte-identical to the plain code. An odd last pixel pairs with itself. Returns 0.
int rgb32ToNv12(const uint8_t* src, uint8_t* luma, uint8_t* chroma, int width, int height, int pitch);

// Which variant rgb32ToNv12 uses: 2 SSSE3, 1 SSE2, 0 plain. forceNv12Variant(-1) restores the
// processor's choice; tests use it to compare the variants.
int nv12Variant();
void forceNv12Variant(int variant);

// 16-bit <-> 32-bit, rows without padding; the fourth byte of a 32-bit pixel is not written.
void rgb555ToRgb32(const uint8_t* src, int width, int height, uint8_t* dst);
void rgb565ToRgb32(const uint8_t* src, int width, int height, uint8_t* dst);
void rgb32ToRgb555(const uint8_t* src, int width, int height, uint8_t* dst);
void rgb32ToRgb565(const uint8_t* src, int width, int height, uint8_t* dst);

// Frees every cached buffer and forgets the cached sizes.
void releaseBuffers();

// How often the cached set-up has been (re)built since the process started (for tests).
int setupCount();

} // namespace tolviscale
