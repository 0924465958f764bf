#pragma once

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

} // namespace testsupport
