/*
 * Checks WaveFile from both sides: the exact bytes it writes, and the samples, positions and error
 * texts it gives back; the last test covers the file handler on its own. Tests that need the bytes
 * of a file not yet closed write to a MemoryIo, the others mostly to a temporary directory.
 * Closing fills in the final sizes, so a file on disk is examined after its WaveFile was closed or
 * went out of scope. Expected sizes are worked out by hand from the chunk layout, so a change to
 * header or padding shows up as a wrong number at a fixed offset.
 */
#include "crafted_files.h"

#include <atb/libwavfile/data_write_access_wrapper.h>
#include <atb/libwavfile/file_based_io_handler.h>
#include <atb/libwavfile/wave_file.h>

#include <testsupport/TempDir.h>

#include <zkt/libbase/exception_types.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace atb::frameworks::wavfile;
using namespace atb_test;
namespace zb = zkt::frameworks::base;

namespace {

// Little-endian. Going through uint8_t stops bytes from 0x80 up from being sign-extended over the
// higher ones. The caller must make sure that four bytes exist at the offset.
uint32_t fieldAt(const std::string& file, size_t offset) { return uint32_t(uint8_t(file[offset])) | uint32_t(uint8_t(file[offset + 1])) << 8 | uint32_t(uint8_t(file[offset + 2])) << 16 | uint32_t(uint8_t(file[offset + 3])) << 24; }
uint64_t field64At(const std::string& file, size_t offset) { return fieldAt(file, offset) | uint64_t(fieldAt(file, offset + 4)) << 32; }

// Stays within 0.9 of full scale, so clipping can't spoil a comparison of samples.
std::vector<float> ramp(size_t n)
{
    std::vector<float> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = float(std::sin(double(i) * 0.01)) * 0.9f;
    return v;
}

// Turns a thrown std::exception into its text so that a test can compare the message. Exceptions
// of other types pass through to the test framework.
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

TEST(WaveFile, WritesTheSizesOfEachContainer)
{
    testsupport::TempDir dir;
    {
        WaveFile wave(dir.file("s16.wav"), Format(FormatCode::WAVE_PCM, OperationMode::Riff, 16, 48000, 2));
        // Counts samples over both channels: 96000 are 48000 frames, hence one second at 48000 Hz.
        EXPECT_EQ(96000u, wave.write(ramp(96000)));
        EXPECT_EQ(96000u, wave.getNumberOfSamples());
        EXPECT_DOUBLE_EQ(1.0, wave.getLengthInSeconds());
        EXPECT_EQ(dir.file("s16.wav"), wave.getFileName());
    }
    const std::string s16 = testsupport::readFile(dir.file("s16.wav"));
    // 12 bytes of file header, 24 of format chunk, 8 of data header and 96000 samples of 2 bytes.
    EXPECT_EQ(192044u, s16.size());
    // The RIFF size leaves out the id and the size field itself: 192044 - 8.
    EXPECT_EQ(192036u, fieldAt(s16, 4));
    EXPECT_EQ("data", s16.substr(36, 4));
    EXPECT_EQ(192000u, fieldAt(s16, 40));
    EXPECT_EQ(riffChunk("fmt ", fmtPayload(1, 2, 48000, 16)), s16.substr(12, 24));

    {
        WaveFile wave(dir.file("s24.wav"), Format(FormatCode::WAVE_PCM, OperationMode::Riff, 24, 48000, 1));
        const float one = 0.5f;
        wave.write(1, &one);
    }
    const std::string s24 = testsupport::readFile(dir.file("s24.wav"));
    EXPECT_EQ(48u, s24.size());
    EXPECT_EQ(40u, fieldAt(s24, 4)) << "4 + 24 + 12";
    // The data size is the 3 bytes of the sample without the pad byte, whereas the RIFF size above
    // includes it.
    EXPECT_EQ(3u, fieldAt(s24, 40));
    // 0.5 times 2 to the 23rd is 0x400000, stored low byte first as 00 00 40.
    EXPECT_EQ(std::string("\x00\x00\x40\x00", 4), s24.substr(44, 4)) << "the sample and its pad byte";

    {
        WaveFile wave(dir.file("f32.w64"), Format(FormatCode::WAVE_IEEE_FLOAT, OperationMode::Wave64, 32, 48000, 2));
        EXPECT_EQ(8u, wave.getAlignment());
        wave.write(ramp(3));
    }
    const std::string f32 = testsupport::readFile(dir.file("f32.w64"));
    EXPECT_EQ(w64Riff(), f32.substr(0, 16));
    EXPECT_EQ(f32.size(), field64At(f32, 16)) << "the riff size is the file length";
    EXPECT_EQ(w64Fmt(), f32.substr(40, 16));
    // Wave64 sizes include the chunk's own 24-byte header: 24 + 16 + 2 for cbSize. The chunk
    // starts at 40 and so ends at 82, and the next multiple of 8 is 88, where the data chunk
    // begins.
    EXPECT_EQ(42u, field64At(f32, 56));
    EXPECT_EQ(std::string(8, '\0'), f32.substr(80, 8)) << "cbSize and six alignment bytes";
    EXPECT_EQ(w64Data(), f32.substr(88, 16)) << "the data GUID at 88";
    EXPECT_EQ(24u + 12u, field64At(f32, 104));
    EXPECT_EQ(0u, f32.size() % 8);
    // The data chunk ends at 88 + 36 = 124, which is padded to 128. Its size field keeps the
    // unpadded 36.
    EXPECT_EQ(128u, f32.size());
}

TEST(WaveFile, HeaderUpdatesAndUnclosedFiles)
{
    struct Case {
        OperationMode::Value mode;
        size_t sizeField, dataField; // offsets
        uint64_t emptyRiff, emptyData;
    };
    // The Wave64 PCM format chunk has a payload of 16 bytes, so the data GUID is at 40 + 24 + 16 =
    // 80 and its size field at 96. The sizes of an empty file are 40 and 24 there, because Wave64
    // counts the headers themselves.
    for (const Case& c : {Case{OperationMode::Riff, 4, 40, 4, 0}, Case{OperationMode::Wave64, 16, 96, 40, 24}}) {
        SCOPED_TRACE(c.mode);
        const Format format(FormatCode::WAVE_PCM, c.mode, 16, 48000, 2);
        auto updated = std::make_shared<MemoryIo>();
        auto plain = std::make_shared<MemoryIo>();
        auto closed = std::make_shared<MemoryIo>();
        WaveFile a(std::static_pointer_cast<IoWriterInterface>(updated), format, true);
        WaveFile b(std::static_pointer_cast<IoWriterInterface>(plain), format, false);
        // 961 samples are 1922 bytes, which is no multiple of 8, so the Wave64 run also covers
        // padding.
        const std::vector<float> samples = ramp(961);
        a.write(samples);
        b.write(samples);
        {
            WaveFile reference(std::static_pointer_cast<IoWriterInterface>(closed), format, false);
            reference.write(samples);
        }
        EXPECT_EQ(closed->data, updated->data) << "after each write the header is what close would write";
        const std::string before = updated->data;
        // Updating again without new samples must not change a byte; a data size added twice to
        // the total would show here.
        a.updateHeader();
        a.updateHeader();
        EXPECT_EQ(before, updated->data);

        EXPECT_EQ(c.emptyRiff, c.mode == OperationMode::Riff ? fieldAt(plain->data, c.sizeField) : field64At(plain->data, c.sizeField));
        EXPECT_EQ(c.emptyData, c.mode == OperationMode::Riff ? fieldAt(plain->data, c.dataField) : field64At(plain->data, c.dataField));

        // The unclosed file, read with ignore-data-chunk-size: every byte after the data header.
        WaveFile unclosed(std::make_shared<MemoryIo>(plain->data), true);
        // The stream was never closed and so has no padding. Pad bytes would be counted as
        // samples, 6 of them as three more.
        EXPECT_EQ(samples.size(), unclosed.getNumberOfSamples());
        // Here the size fields decide. They still describe an empty chunk, so the same bytes give
        // no samples.
        WaveFile strict(std::make_shared<MemoryIo>(plain->data));
        EXPECT_EQ(0u, strict.getNumberOfSamples());
    }
}

TEST(WaveFile, RoundTripsThroughFilesAndReusesTheObject)
{
    testsupport::TempDir dir;
    // One object serves all rounds, so anything left over from an earlier format, container or
    // direction would show in the next.
    WaveFile wave;
    const std::vector<float> samples = ramp(1000);
    struct Case {
        Format format;
        float tolerance;
    };
    // The tolerance is one step of the stored format: 1/32768 for 16 bits, 1/8388608 for 24.
    // Floats must come back exactly.
    for (const Case& c : {Case{Format(FormatCode::WAVE_PCM, OperationMode::Riff, 16, 44100, 2), 1.0f / 32768},
                          Case{Format(FormatCode::WAVE_PCM, OperationMode::Wave64, 24, 96000, 1), 1.0f / 8388608},
                          Case{Format(FormatCode::WAVE_IEEE_FLOAT, OperationMode::Riff, 32, 8000, 4), 0.0f}}) {
        SCOPED_TRACE(c.format.getBitsPerSample());
        const std::string name = dir.file("round.wav");
        wave.open(name, c.format, false);
        wave.write(samples);
        // Positions count single samples, not frames: with two channels these 1000 are 500 frames.
        EXPECT_EQ(1000u, wave.getPosition());
        EXPECT_EQ("Repositioning only in read mode available.", errorOf([&] { wave.setPosition(0); }));
        wave.close();
        EXPECT_EQ("No file access.", errorOf([&] { wave.getPosition(); }));
        EXPECT_EQ(c.format, WaveFile::getFormat(name));

        wave.open(name);
        EXPECT_EQ(c.format, wave.getFormat());
        std::vector<float> back(1000);
        EXPECT_EQ(1000u, wave.read(back));
        for (size_t i = 0; i < back.size(); ++i)
            ASSERT_NEAR(samples[i], back[i], c.tolerance) << i;
        EXPECT_TRUE(wave.setPosition(10));
        float x = 0;
        wave.read(1, &x);
        EXPECT_EQ(back[10], x);
        EXPECT_EQ("No write access available.", errorOf([&] { wave.write(samples); }));
    }
    // The reader of the last round is still open, so the text describes that file: 4 channels of 4
    // bytes give a block of 16, and 8000 of those a second give 128000.
    EXPECT_EQ("NrOfSamples     : 1000\n\nwFormatTag      : WAVE_IEEE_FLOAT\nnChannels       : 4\nnSamplesPerSec  : "
              "8000\nnAvgBytesPerSec : 128000\nnBlockAlign     : 16\nwBitsPerSample  : 32\n",
              wave.toString());
    // open() drops the old file before it tries the new one, so after the failure neither is open.
    EXPECT_EQ("Could not open file " + dir.file("none.wav"), errorOf([&] { wave.open(dir.file("none.wav")); }));
    EXPECT_FALSE(wave.isOpen());
}

TEST(WaveFile, RefusesFormatsItCannotWriteAfterTheHeaders)
{
    for (const Format& format : {Format(FormatCode::WAVE_PCM, OperationMode::Riff, 8, 48000, 1),
                                 Format(FormatCode::WAVE_PCM, OperationMode::Riff, 32, 48000, 1),
                                 Format(FormatCode::WAVE_FORMAT_EXTENSIBLE, OperationMode::Riff, 16, 48000, 1)}) {
        auto io = std::make_shared<MemoryIo>();
        WaveFile wave;
        EXPECT_EQ("Format not supported!",
                  errorOf([&] { wave.open(std::static_pointer_cast<IoWriterInterface>(io), format, false); }));
        EXPECT_EQ("RIFF", io->data.substr(0, 4)) << "the headers are already written";
        EXPECT_FALSE(wave.isOpen());
    }
}

TEST(WaveFile, RiffDataStopsWhereItsSizesWouldWrap)
{
    auto io = std::make_shared<MemoryIo>();
    WaveFile riff(std::static_pointer_cast<IoWriterInterface>(io), Format(), false);
    // RIFF size = 4 + 24 (format chunk) + 8 + data (+ pad) must fit in 32 bits.
    EXPECT_EQ(0xFFFFFFFFull - 36 - 1, riff.getWriteAccess()->getMaxBytes());
    auto w64 = std::make_shared<MemoryIo>();
    WaveFile wave64(std::static_pointer_cast<IoWriterInterface>(w64),
                    Format(FormatCode::WAVE_PCM, OperationMode::Wave64, 16, 48000, 1), false);
    EXPECT_EQ(std::numeric_limits<uint64_t>::max(), wave64.getWriteAccess()->getMaxBytes());
}

TEST(FileBasedIoHandler, ReadsPastTheEndAndStaysUsable)
{
    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("f"), "0123456789");
    FileBasedIoHandler io(dir.file("f"), FileBasedIoHandler::FileMode::Read);
    EXPECT_EQ(10u, io.getSize());
    ASSERT_TRUE(io.setPosition(7));
    char buffer[8] = {};
    // Only 3 of the 8 bytes wanted exist from position 7. With a C++ stream such a short read sets
    // the fail state, which blocks later seeks until it is cleared; the seek to 2 below shows that
    // the handler gets past that.
    EXPECT_EQ(3u, io.read(8, buffer));
    EXPECT_EQ("789", std::string(buffer, 3));
    EXPECT_TRUE(io.setPosition(2));
    EXPECT_EQ(2u, io.getPosition());
    EXPECT_EQ(2u, io.read(2, buffer));
    EXPECT_EQ("23", std::string(buffer, 2));
    EXPECT_EQ("Unknown mode.",
              errorOf([&] { FileBasedIoHandler(dir.file("f"), static_cast<FileBasedIoHandler::FileMode>(2)); }));
    EXPECT_EQ("Could not open file " + dir.file("missing"),
              errorOf([&] { FileBasedIoHandler(dir.file("missing"), FileBasedIoHandler::FileMode::Read); }));
}
