#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// Raw frames from ffmpeg's lavfi test source (for example "testsrc2") at width x height in pixel
// format `pixFmt` ("bgra", "bgr0", ...), `frames` frames one after another; "" when ffmpeg fails.
std::string ffmpegTestFrames(const std::string& source, int width, int height, const std::string& pixFmt,
                             int frames = 1);

// Runs ffmpeg on raw video given as input: `input` has pixel format inFmt at inWidth x inHeight;
// `filter` (may be "") is the -vf chain; the output is raw video in outFmt. Extra arguments go before
// the output (for example {"-sws_flags", "bilinear"}). "" when ffmpeg fails.
std::string ffmpegConvert(const std::string& input, const std::string& inFmt, int inWidth, int inHeight,
                          const std::string& filter, const std::string& outFmt,
                          const std::vector<std::string>& extra = {});

// PSNR in dB between two byte strings of equal length (every byte counts, or only bytes whose index
// modulo `stride` is below `used`, to skip an alpha byte); 99 when they are equal, -1 on a size mismatch.
double psnr(const std::string& a, const std::string& b, int stride = 1, int used = 1);

// Decodes every picture of a video file (`format` as ffmpeg's -f, for example "h264") and answers
// the colour at its centre as 0xRRGGBB, one per picture in stream order; empty when ffmpeg fails.
std::vector<uint32_t> ffmpegCentreColours(const std::string& file, const std::string& format);

// Whether two 0xRRGGBB colours differ by at most `tolerance` in every channel (a lossy codec
// shifts a flat colour by a few steps).
bool colourNear(uint32_t a, uint32_t b, int tolerance = 24);

} // namespace testsupport
