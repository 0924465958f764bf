/*
 * Exercises the frame-based wrapper, the file class beneath it and the raw data readers and
 * writers against in-memory streams. Files are built byte by byte, so the tests can compare exact
 * samples, positions, error texts and complete output. Several cases damage or limit the stream on
 * purpose to show when it is touched.
 */
#include "crafted_files.h"

#include <atb/libwavfile/data_read_access_wrapper.h>
#include <atb/libwavfile/data_write_access_wrapper.h>
#include <atb/libwavfile/multichannel_access_wrapper.h>
#include <atb/libwavfile/read_converter_16_le.h>
#include <atb/libwavfile/wave_file.h>
#include <atb/libwavfile/write_converter_16_le.h>

#include <zkt/libbase/exception_types.h>
#include <zkt/libmath/matrix2d.h>

#include <gtest/gtest.h>

#include <memory>

using namespace atb::frameworks::wavfile;
using namespace atb_test;
using Matrix = zkt::frameworks::math::Matrix2d<float>;
namespace zb = zkt::frameworks::base;

namespace {

// A stereo 16-bit file of `frames` frames: left = frame number, right = -frame number.
std::string stereoFile(int frames)
{
    std::vector<int16_t> samples;
    for (int f = 0; f < frames; ++f) {
        samples.push_back(int16_t(f));
        samples.push_back(int16_t(-f));
    }
    return riffFile({riffChunk("fmt ", fmtPayload(1, 2, 48000, 16)), riffChunk("data", pcm16(samples))});
}

// Dividing by a power of two is exact here, so the tests can compare floats for equality.
float value(int16_t s) { return float(s) / 32768.0f; }

// Returns the message of the exception, or an empty string when nothing was thrown, so a missing
// exception fails the text comparison.
template <typename Action>
std::string errorOf(Action action)
{
    try {
        action();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(MultichannelAccessWrapper, ReadsFramesUntilTheEndThenZeros)
{
    WaveFile wave(std::make_shared<MemoryIo>(stereoFile(1000)));
    MultichannelAccessWrapper access(wave);
    EXPECT_EQ(1000u, access.getNumberOfFrames());
    Matrix m(2, 256);
    // 1000 frames are three full blocks of 256 and one of 232; the fifth read starts at the end.
    for (uint64_t expected : {256u, 256u, 256u, 232u, 0u}) {
        // The filler differs from 0, which proves that the zeros after the end were written by the
        // read.
        m.setAll(7.0f);
        // Taken before the read, which advances the position.
        const uint64_t first = access.getPosition();
        EXPECT_EQ(expected, access.read(m, 0));
        for (uint32_t k = 0; k < 256; ++k) {
            const float left = k < expected ? value(int16_t(first + k)) : 0.0f;
            ASSERT_EQ(left, m.at(0, k)) << "frame " << first + k;
            ASSERT_EQ(-left, m.at(1, k));
        }
    }
    EXPECT_TRUE(access.setPosition(500));
    EXPECT_EQ(500u, access.getPosition());
    Matrix three(3, 10, 5.0f);
    // Channel offset 1 puts the two file channels in rows 1 and 2.
    EXPECT_EQ(10u, access.read(10, three, 0, 1));
    EXPECT_EQ(5.0f, three.at(0, 0)) << "row 0 untouched";
    EXPECT_EQ(value(500), three.at(1, 0));
    EXPECT_EQ(value(-500), three.at(2, 0));
    // Offset 2 plus two channels needs four rows, and the matrix has three.
    EXPECT_EQ("MultichannelAccessWrapper - traget buffer size mismatch (nr. of channels)!",
              errorOf([&] { access.read(10, three, 0, 2); }));

    // The column check prints its figures before throwing; capturing them keeps the test output
    // quiet and lets the text be checked.
    testing::internal::CaptureStdout();
    EXPECT_EQ("MultichannelAccessWrapper - target buffer size mismatch (nr. of samples)!",
              errorOf([&] { access.read(300, m, 0); }));
    EXPECT_EQ("matrix.samples():256 , 300 , 0\n", testing::internal::GetCapturedStdout());
    // An offset of 257 is past the 256 columns, so the short overload throws by itself and prints
    // nothing.
    EXPECT_EQ("MultichannelAccessWrapper - target buffer size mismatch (nr. of samples)!",
              errorOf([&] { access.read(m, 257); }));
}

TEST(MultichannelAccessWrapper, WritesInterleavedFrames)
{
    auto io = std::make_shared<MemoryIo>();
    WaveFile wave(std::static_pointer_cast<IoWriterInterface>(io), Format(FormatCode::WAVE_PCM, OperationMode::Riff, 16, 48000, 2));
    MultichannelAccessWrapper access(wave);
    Matrix m(3, 480);
    for (uint32_t k = 0; k < 480; ++k) {
        // These floats scale back to exactly k and -k, so the result can be compared with
        // stereoFile byte for byte.
        m.at(0, k) = value(int16_t(k));
        m.at(1, k) = value(int16_t(-int(k)));
        m.at(2, k) = 0.75f; // beyond the file's channels: ignored
    }
    EXPECT_EQ(480u, access.write(m));
    EXPECT_EQ(480u, access.getPosition());
    wave.close();
    // Compares the complete file, headers and sizes included, after closing.
    EXPECT_EQ(stereoFile(480), io->data);

    // The wrapper points to the WaveFile and not to its stream, so it remains usable after a
    // reopen.
    auto again = std::make_shared<MemoryIo>();
    wave.open(std::static_pointer_cast<IoWriterInterface>(again), Format(FormatCode::WAVE_PCM, OperationMode::Riff, 16, 48000, 2), false);
    EXPECT_EQ("MultichannelAccessWrapper - input buffer size mismatch (nr. of samples)!",
              errorOf([&] { access.write(481, m); })) << "the wrapper serves the reopened file";
    EXPECT_EQ("MultichannelAccessWrapper - input buffer size mismatch (nr. of channels)!",
              errorOf([&] { access.write(Matrix(1, 10)); }));
    // A count of zero returns before anything reaches the file.
    EXPECT_EQ(0u, access.write(0, m));

    // The format chunk declares 0 channels, which would divide by zero in the frame calculations
    // without their guards.
    auto mono = std::make_shared<MemoryIo>(riffFile({riffChunk("fmt ", fmtPayload(1, 0, 48000, 16)), riffChunk("data", "")}));
    WaveFile none(mono);
    MultichannelAccessWrapper noChannels(none);
    EXPECT_EQ(0u, noChannels.getNumberOfFrames());
    EXPECT_EQ(0u, noChannels.getPosition());
    // The matrix has 480 columns, yet no channels means no frames.
    EXPECT_EQ(0u, noChannels.read(m, 0));
}

TEST(AudioFileBase, TransfersAndHeaderUpdates)
{
    auto io = std::make_shared<MemoryIo>();
    WaveFile wave(std::static_pointer_cast<IoWriterInterface>(io), Format(), true);
    // Offset 40 follows 12 bytes of RIFF header, 24 of format chunk and the 4-byte data id.
    io->data[40] = 'X'; // spoil the data size: an update rewrites it
    // The cast selects the float overload; with a count of 0 the null pointer is acceptable.
    EXPECT_EQ(0u, wave.write(0, static_cast<const float*>(nullptr)));
    EXPECT_EQ(0, io->data[40]) << "a write of 0 samples still updates the header";
    io->data[40] = 'X';
    EXPECT_EQ(0u, wave.write(std::vector<float>()));
    EXPECT_EQ('X', io->data[40]) << "an empty vector does nothing at all";

    // With the stream limited to 3 bytes the write fails, and nothing is counted as written.
    io->writeLimit = 3;
    EXPECT_EQ("Write error.", errorOf([&] { wave.write(std::vector<float>{0.1f, 0.2f}); }));
    EXPECT_EQ(0u, wave.getWriteAccess()->getBytesWritten());

    // Never opened, so it has neither read nor write access.
    WaveFile closed;
    std::vector<float> v(4);
    EXPECT_EQ("No read access available.", errorOf([&] { closed.read(v); }));
    EXPECT_EQ("No write access available.", errorOf([&] { closed.write(v); }));
    // An empty vector returns 0 before access is checked, so even a closed file does not throw.
    std::vector<float> empty;
    EXPECT_EQ(0u, closed.read(empty));
}

TEST(DataReadAccessWrapper, PositionsAndShortReads)
{
    // Four leading bytes, five 2-byte samples and one stray byte; the data region is the last 11
    // bytes.
    auto io = std::make_shared<MemoryIo>(std::string(4, '\0') + pcm16({1, 2, 3, 4, 5}) + "z");
    // The reader takes the stream position at construction as its first sample byte, so this must
    // come first.
    io->position = 4;
    DataReadAccessWrapper reader(*io, std::make_shared<ReadConverter16Le>(), 11);
    int16_t out[8] = {};
    EXPECT_EQ(2u, reader.read(2, out));
    EXPECT_EQ(2, out[1]);
    // Start 4 plus two samples of 2 bytes.
    EXPECT_EQ(8u, io->position);
    io->position = 1000; // a stray move: setPosition to the current sample must not repair it
    EXPECT_TRUE(reader.setPosition(2));
    EXPECT_EQ(1000u, io->position);
    EXPECT_TRUE(reader.setPosition(0));
    EXPECT_EQ(4u, io->position) << "rewound to the first sample byte";
    EXPECT_EQ(5u, reader.read(8, out)) << "11 bytes: 5 samples, the odd byte consumed but not delivered";
    EXPECT_EQ(5u, reader.getPosition());
    // The end of the region gives 0 samples, not an error.
    EXPECT_EQ(0u, reader.read(8, out));

    auto shortIo = std::make_shared<MemoryIo>(pcm16({1}));
    // The region claims 100 bytes but the stream holds 2. Such a short read throws and leaves the
    // position at 0.
    DataReadAccessWrapper cut(*shortIo, std::make_shared<ReadConverter16Le>(), 100);
    EXPECT_EQ("Read error.", errorOf([&] { cut.read(10, out); }));
    EXPECT_EQ(0u, cut.getPosition());

    auto sink = std::make_shared<MemoryIo>();
    // The limit of 6 bytes holds exactly three 16-bit samples.
    DataWriteAccessWrapper writer(*sink, std::make_shared<WriteConverter16Le>(), 6);
    const int16_t values[4] = {1, 2, 3, 4};
    EXPECT_EQ(3u, writer.write(3, values));
    EXPECT_EQ("Write error.", errorOf([&] { writer.write(1, values); })) << "beyond the limit";
    // The rejected write changed neither the count nor the stream.
    EXPECT_EQ(6u, writer.getBytesWritten());
    EXPECT_EQ(6u, sink->data.size());
}
