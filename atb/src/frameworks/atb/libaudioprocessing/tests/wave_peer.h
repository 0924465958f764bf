#pragma once

// Wave files made and read by the independent tools (python3's wave module, sox's soxi), and the
// sample stamps the file tests write and expect: frame f of channel c holds
// ((f x 7 + c x 1000) mod 30000 - 15000) / 32768, exact in 16 bits, repeating after 30000 frames.

#include <zkt/libmath/matrix2d_base.h>

#include <testsupport/Process.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace atb_test {

inline float stamp(uint64_t frame, uint32_t channel)
{
    return float(int64_t((frame * 7 + channel * 1000) % 30000) - 15000) / 32768.0f;
}

// Columns from `column` on, stamped as frames firstFrame, firstFrame + 1, ...
inline void stampMatrix(zkt::frameworks::math::Matrix2dBase<float>& m, uint64_t firstFrame, uint32_t column = 0)
{
    for (uint32_t c = 0; c < m.channels(); ++c)
        for (uint32_t k = column; k < m.samples(); ++k)
            m.at(c, k) = stamp(firstFrame + k - column, c);
}

// Debian's python3, the one scripts/install-deps provides.
constexpr const char* c_python = "/usr/bin/python3";

inline std::string tool(const char* name)
{
    const std::string path = testsupport::findProgram(name);
    if (path.empty())
        ADD_FAILURE() << name << " is installed by scripts/install-deps";
    return path;
}

// A 16-bit file of `frames` stamped frames written by python3's wave module.
inline void writeStampedWave(const std::string& path, uint32_t channels, uint32_t frames, uint32_t rate = 48000)
{
    static const char* script = R"(
import struct, sys, wave
path, channels, frames, rate = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
data = bytearray()
for f in range(frames):
    for c in range(channels):
        data += struct.pack('<h', (f * 7 + c * 1000) % 30000 - 15000)
with wave.open(path, 'wb') as w:
    w.setnchannels(channels)
    w.setsampwidth(2)
    w.setframerate(rate)
    w.writeframes(bytes(data))
)";
    const auto result = testsupport::runProcess(
        c_python, {"-c", script, path, std::to_string(channels), std::to_string(frames), std::to_string(rate)});
    ASSERT_EQ(0, result.exitCode) << result.error;
}

// `soxi -s`: the frame count sox finds in the header; -1 when soxi refuses the file.
inline long soxFrames(const std::string& path)
{
    const auto result = testsupport::runProcess(tool("soxi"), {"-s", path});
    return result.exitCode == 0 ? std::stol(result.output) : -1;
}

// Every frame of a 16-bit file holds its stamp (checked by python3's wave module); "" when
// all hold, else the first difference.
inline std::string checkStampedWave(const std::string& path, uint64_t firstFrame, uint64_t frames)
{
    static const char* script = R"(
import struct, sys, wave
path, first, frames = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
with wave.open(path, 'rb') as w:
    channels, width, n = w.getnchannels(), w.getsampwidth(), w.getnframes()
    if width != 2 or n != frames:
        print('width %d, %d frames' % (width, n)); sys.exit(0)
    data = w.readframes(n)
values = struct.unpack('<%dh' % (n * channels), data)
for f in range(n):
    for c in range(channels):
        want = ((first + f) * 7 + c * 1000) % 30000 - 15000
        if values[f * channels + c] != want:
            print('frame %d channel %d: %d, want %d' % (f, c, values[f * channels + c], want)); sys.exit(0)
)";
    const auto result = testsupport::runProcess(
        c_python, {"-c", script, path, std::to_string(firstFrame), std::to_string(frames)});
    if (result.exitCode != 0)
        return "python3: " + result.error;
    return result.output;
}

} // namespace atb_test
