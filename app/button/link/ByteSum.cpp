#include "button/link/ByteSum.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

uint32_t byteSum(const void* bytes, size_t count)
{
    const auto* p = static_cast<const uint8_t*>(bytes);
    uint64_t sum = 0;
    size_t i = 0;
#if defined(__SSE2__)
    // psadbw against zero sums each 8-byte half into a 64-bit lane.
    __m128i acc = _mm_setzero_si128();
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= count; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        acc = _mm_add_epi64(acc, _mm_sad_epu8(v, zero));
    }
    uint64_t lanes[2];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes), acc);
    sum = lanes[0] + lanes[1];
#else
    // Four 16-bit lanes per word; folded before they can overflow (128 words of at most 2 x 255).
    while (i + 8 <= count) {
        uint64_t lanes = 0;
        for (int k = 0; k < 128 && i + 8 <= count; ++k, i += 8) {
            uint64_t x;
            std::memcpy(&x, p + i, 8);
            lanes += (x & 0x00FF00FF00FF00FFull) + ((x >> 8) & 0x00FF00FF00FF00FFull);
        }
        sum += (lanes & 0xFFFF) + ((lanes >> 16) & 0xFFFF) + ((lanes >> 32) & 0xFFFF) + (lanes >> 48);
    }
#endif
    for (; i < count; ++i)
        sum += p[i];
    return uint32_t(sum);
}
