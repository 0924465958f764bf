#pragma once

#include <cstdint>
#include <vector>

namespace pixels {

// Interpolation of a resize. The numbers are those the capture code has always passed around.
enum class ResizeMode : int {
    Nearest = 1,
    Linear = 2,
    Cubic = 6,          // cubic convolution with B = 0, C = 0
    SuperSampling = 8,  // area average; behaves as Linear when a dimension grows
    Lanczos = 16,       // two lobes
};

// Separable resize of 8-bit pictures with 1 (a plane), 3 or 4 interleaved channels.
// Geometry: pixel centres map onto pixel centres (src = (dst + 0.5) * srcSize / dstSize - 0.5);
// samples outside the source replicate the border pixels. The filters are not widened when
// shrinking (as the capture path always did), except super-sampling, which averages the area.
// A Resizer is prepared once for a pair of sizes and then run many times; it is not shared
// between threads while running (it keeps one scratch row).
class Resizer {
public:
    Resizer() = default;

    // False for sizes below 1, channels other than 1, 3 or 4, or an unknown mode.
    bool prepare(int srcWidth, int srcHeight, int dstWidth, int dstHeight, int channels, ResizeMode mode);
    bool isPrepared() const { return m_channels != 0; }

    // Steps are bytes from one row to the next. The picture sizes are those given to prepare.
    void run(const uint8_t* src, int srcStep, uint8_t* dst, int dstStep);

    int srcWidth() const { return m_srcWidth; }
    int srcHeight() const { return m_srcHeight; }
    int dstWidth() const { return m_dstWidth; }
    int dstHeight() const { return m_dstHeight; }
    int channels() const { return m_channels; }
    ResizeMode mode() const { return m_mode; }

    // Filter taps of one axis: for output i, taps indices[i * taps + k] with weights that sum to 1 << 14.
    struct Axis {
        int taps = 0;
        std::vector<int> indices;
        std::vector<int32_t> weights;
    };

private:
    int m_srcWidth = 0, m_srcHeight = 0, m_dstWidth = 0, m_dstHeight = 0, m_channels = 0;
    ResizeMode m_mode = ResizeMode::Linear;
    Axis m_x, m_y;
    std::vector<int32_t> m_row; // one vertically filtered source row, 7 fractional bits
    bool m_pairs = false;       // two non-negative taps on both axes, 4 channels: the 16-bit road
    std::vector<int16_t> m_row16; // the same row on that road
    std::vector<int32_t> m_xPairs; // its horizontal weights, two 16-bit halves per output pixel
};

// One-shot convenience: prepare and run.
bool resize(const uint8_t* src, int srcWidth, int srcHeight, int srcStep, uint8_t* dst, int dstWidth,
            int dstHeight, int dstStep, int channels, ResizeMode mode);

} // namespace pixels
