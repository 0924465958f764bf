/*
 * Makes, converts and measures raw pictures for tests, leaving the video work to ffmpeg and doing
 * the comparisons itself. The ffmpeg helpers return raw bytes, or colours taken from them, and an
 * empty result stands for a failed run.
 */
#include "testsupport/Pictures.h"

#include "testsupport/Process.h"

#include <cmath>
#include <cstdlib>

namespace testsupport {

std::string ffmpegTestFrames(const std::string& source, int width, int height, const std::string& pixFmt,
                             int frames)
{
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const auto r = runProcess("ffmpeg",
                              {"-v", "error", "-f", "lavfi", "-i", source + "=size=" + size + ":rate=30", "-frames:v",
                               std::to_string(frames), "-f", "rawvideo", "-pix_fmt", pixFmt, "-"},
                              std::string(), 120000);
    return r.exitCode == 0 ? r.output : std::string();
}

std::string ffmpegConvert(const std::string& input, const std::string& inFmt, int inWidth, int inHeight,
                          const std::string& filter, const std::string& outFmt, const std::vector<std::string>& extra)
{
    // Raw video has no header, so the pixel format and size must stand before "-i" to describe the
    // input.
    std::vector<std::string> args = {"-v", "error", "-f", "rawvideo", "-pix_fmt", inFmt, "-s",
                                     std::to_string(inWidth) + "x" + std::to_string(inHeight), "-i", "-"};
    if (!filter.empty()) {
        args.push_back("-vf");
        args.push_back(filter);
    }
    // The extra arguments land after the input and before the output's format, so ffmpeg reads
    // them as output options.
    args.insert(args.end(), extra.begin(), extra.end());
    for (const char* a : {"-f", "rawvideo", "-pix_fmt"})
        args.push_back(a);
    args.push_back(outFmt);
    args.push_back("-");
    const auto r = runProcess("ffmpeg", args, input, 120000);
    return r.exitCode == 0 ? r.output : std::string();
}

std::vector<uint32_t> ffmpegCentreColours(const std::string& file, const std::string& format)
{
    // A 16x16 square at the centre averaged to one pixel: every decoded picture, none dropped or
    // repeated, so the n-th colour belongs to the n-th picture received.
    const auto r = runProcess("ffmpeg",
                              {"-v", "error", "-f", format, "-i", file, "-vf", "crop=16:16:(iw-16)/2:(ih-16)/2,scale=1:1",
                               "-fps_mode", "passthrough", "-f", "rawvideo", "-pix_fmt", "rgb24", "-"},
                              std::string(), 120000);
    std::vector<uint32_t> colours;
    if (r.exitCode != 0)
        return colours;
    // Three bytes make one 0xRRGGBB value: 12 34 56 (hex) gives 0x123456. The uint8_t casts stop
    // bytes above 0x7f from being sign-extended, and an incomplete pixel at the end is dropped.
    for (size_t i = 0; i + 2 < r.output.size(); i += 3)
        colours.push_back(uint32_t(uint8_t(r.output[i])) << 16 | uint32_t(uint8_t(r.output[i + 1])) << 8 |
                          uint8_t(r.output[i + 2]));
    return colours;
}

// Compares channel by channel with the limit included: 0x102030 and 0x122030 are near at tolerance
// 2 but not at 1.
bool colourNear(uint32_t a, uint32_t b, int tolerance)
{
    for (int shift : {16, 8, 0})
        if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > tolerance)
            return false;
    return true;
}

double psnr(const std::string& a, const std::string& b, int stride, int used)
{
    // A negative result marks inputs that cannot be compared, as opposed to a poor match.
    if (a.size() != b.size() || a.empty())
        return -1.0;
    double sum = 0.0;
    size_t n = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        // Skips row padding: with stride 8 and used 6, bytes 6, 7, 14 and 15 do not count.
        if (static_cast<int>(i % stride) >= used)
            continue;
        const double d = static_cast<double>(static_cast<unsigned char>(a[i])) - static_cast<unsigned char>(b[i]);
        sum += d * d;
        ++n;
    }
    // Equal pictures would divide by zero below, so they get a fixed high value.
    if (sum == 0.0)
        return 99.0;
    // A mean squared error of 1 gives about 48.1 dB.
    return 10.0 * std::log10(255.0 * 255.0 / (sum / n));
}

} // namespace testsupport
