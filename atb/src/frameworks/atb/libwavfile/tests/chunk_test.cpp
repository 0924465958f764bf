/*
 * Checks the container layer of the wave library: the text and 16-byte forms of a GUuid, the
 * chunk-by-chunk steps of ChunkAccessWrapper, and the scan by which WaveFile picks its format and
 * data chunks and serves registered handlers. The input files are byte strings put together by the
 * builders of crafted_files.h and served from a MemoryIo, so reading is tested without relying on
 * the library's writer. The handler test is the exception: it writes a file and reads it back
 * through the same MemoryIo. Refusals are mostly checked by their exact message, so rewording one
 * in the library breaks these tests.
 */
#include "crafted_files.h"

#include <atb/libwavfile/chunk_access_wrapper.h>
#include <atb/libwavfile/format_chunk_handler.h>
#include <atb/libwavfile/g_uuid.h>
#include <atb/libwavfile/wave_file.h>

#include <zkt/libbase/exception_types.h>

#include <gtest/gtest.h>

#include <memory>

using namespace atb::frameworks::wavfile;
using namespace atb_test;
namespace zb = zkt::frameworks::base;

namespace {

// The length 16 is passed explicitly because the binary form may contain zero bytes, which would
// end a C string early.
std::string binary(const GUuid& g)
{
    uint8_t b[16];
    g.toBinary(b);
    return std::string(reinterpret_cast<const char*>(b), 16);
}

// The constructor gets a bare pointer without a length, so bytes16 must hold at least 16 bytes.
std::string text(const std::string& bytes16) { return GUuid(reinterpret_cast<const uint8_t*>(bytes16.data())).toString(); }

// Messages of a failed opening, "" on success.
std::string openError(const std::string& file, bool checkTruncation, WaveFile& wave)
{
    // The caller owns the WaveFile and passes it in, so that its state can still be examined after
    // a failed opening.
    try {
        wave.open(std::make_shared<MemoryIo>(file), checkTruncation);
        return "";
    } catch (const std::exception& e) {
        return e.what();
    }
}

} // namespace

TEST(GUuid, TextAndBinaryForms)
{
    EXPECT_EQ(GUuid("66666972-912E-11CF-A5D6-28DB04C10000"), GUuid("66666972-912e-11cf-a5d6-28db04c10000"));
    EXPECT_EQ("66666972-912e-11cf-a5d6-28db04c10000", GUuid("66666972-912E-11CF-A5D6-28DB04C10000").toString());
    struct Case {
        const char* text;
        // A reference suffices because the w64 builders return function-local statics, which
        // outlive the loop.
        const std::string& bytes;
    };
    for (const Case& c : {Case{"66666972-912e-11cf-a5d6-28db04c10000", w64Riff()},
                          Case{"65766177-acf3-11d3-8cd1-00c04f8edb8a", w64Wave()},
                          Case{"20746d66-acf3-11d3-8cd1-00c04f8edb8a", w64Fmt()},
                          Case{"61746164-acf3-11d3-8cd1-00c04f8edb8a", w64Data()}}) {
        // The first three groups are stored little-endian and the last two in reading order:
        // 66666972-912e-11cf becomes 72 69 66 66, 2E 91, CF 11, while a5d6 stays A5 D6.
        EXPECT_EQ(c.bytes, binary(GUuid(c.text))) << c.text;
        EXPECT_EQ(c.text, text(c.bytes));
    }
    EXPECT_EQ("00000000-0000-0000-0000-000000000000", text(std::string(16, '\0')));
    const std::string pcm = bytes({0x01, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71});
    EXPECT_EQ(c_subFormatPcm, GUuid(reinterpret_cast<const uint8_t*>(pcm.data())));
    EXPECT_EQ("00000001-0000-0010-8000-00aa00389b71", c_subFormatPcm.toString());

    // One digit too few and one too many, 35 and 37 characters: the constructor itself refuses a
    // wrong length.
    for (const char* bad : {"66666972-912e-11cf-a5d6-28db04c1000", "66666972-912e-11cf-a5d6-28db04c100000"}) {
        try {
            GUuid g(bad);
            FAIL() << bad;
        } catch (const zb::InvalidArgument& e) {
            EXPECT_EQ(std::string("Guuid string ") + bad + " is not valid!", e.what());
        }
    }
    uint8_t out[16];
    // These have the right 36 characters, so the constructor accepts them and the error comes only
    // from toBinary: a bad digit in the first group, a bad last digit, and a digit in place of the
    // last dash.
    for (const char* unreadable : {"6666697x-912e-11cf-a5d6-28db04c10000", "66666972-912e-11cf-a5d6-28db04c1000g",
                                   "66666972-912e-11cf-a5d6028db04c10000"}) {
        try {
            GUuid(unreadable).toBinary(out);
            FAIL() << unreadable;
        } catch (const zb::InvalidArgument& e) {
            EXPECT_STREQ("GUuid conversion from string to binary failed.", e.what());
        }
    }
}

TEST(ChunkAccessWrapper, RiffAndWave64HeadersPaddingAndSteps)
{
    // An odd RIFF chunk at 36: payload 3, data at 44, pad byte at 47, next chunk at 48.
    auto io = std::make_shared<MemoryIo>(std::string(60, '\x55'));
    // The wrapper takes the current I/O position as the start of its chunk, so this must be set
    // before it is constructed.
    io->position = 36;
    ChunkAccessWrapper riff(*static_cast<IoWriterInterface*>(io.get()), OperationMode::Riff);
    uint64_t total = 0;
    riff.writeHeader("LIST", 3, total);
    // 8 header bytes + 3 payload bytes + 1 pad byte.
    EXPECT_EQ(12u, total);
    EXPECT_EQ(44u, riff.getDataPosition());
    // The offset counts from the data position, not from the chunk's start: 44 + 4 = 48.
    EXPECT_EQ(4u, riff.getNextChunkOffset());
    EXPECT_EQ("LIST" + u32(3), io->data.substr(36, 8));
    EXPECT_EQ('\x55', io->data[46]);
    EXPECT_EQ('\0', io->data[47]) << "the pad byte";
    EXPECT_EQ(36u, io->position) << "the I/O position is restored";
    riff++;
    EXPECT_EQ(48u, riff.getPosition());
    // The step moves only the position; id and size still describe the chunk left behind until
    // another header is read.
    EXPECT_EQ("chunk position : 48\nid             : LIST\nsiz            : 3\n", riff.toString());

    // A Wave64 chunk whose size field is 24 has no payload; the next one starts 24 bytes later.
    auto w64 = std::make_shared<MemoryIo>(w64ChunkWithSize(w64Data(), "", 24) + w64Chunk(w64Fmt(), std::string(5, 'x')));
    ChunkAccessWrapper reading(*static_cast<IoReaderInterface*>(w64.get()), OperationMode::Wave64);
    std::string id;
    // Starts at a wrong value, so that the 0 expected below has to come from the read.
    uint64_t size = 1;
    reading.readIdAndSize(id, size);
    EXPECT_EQ("61746164-acf3-11d3-8cd1-00c04f8edb8a", id);
    EXPECT_EQ(0u, size);
    reading++;
    EXPECT_EQ(24u, reading.getPosition());
    reading.readIdAndSize(id, size);
    EXPECT_EQ(5u, size);
    EXPECT_EQ(8u, reading.getNextChunkOffset());
    reading++;
    EXPECT_TRUE(reading.isAtEnd());

    auto out = std::make_shared<MemoryIo>();
    ChunkAccessWrapper writing(*static_cast<IoWriterInterface*>(out.get()), OperationMode::Wave64);
    writing.writeEmptyHeader("61746164-acf3-11d3-8cd1-00c04f8edb8a");
    // Even an empty Wave64 chunk states 24, because its size field counts the header too.
    EXPECT_EQ(w64Data() + u64(24), out->data);

    // A short header read fails and leaves the position where it was.
    auto shortIo = std::make_shared<MemoryIo>(std::string("data\x01\x00", 6));
    ChunkAccessWrapper cut(*static_cast<IoReaderInterface*>(shortIo.get()), OperationMode::Riff);
    try {
        cut.read();
        FAIL();
    } catch (const zb::RuntimeError& e) {
        EXPECT_STREQ("Read error.", e.what());
    }
    EXPECT_EQ(0u, shortIo->position);
}

TEST(WaveFile, ScansChunksAsTheContainerAllows)
{
    // Stereo 16-bit, so a frame is 4 bytes, yet the sample counts below are single 2-byte values
    // over all channels: the 6 bytes of data6 give 3.
    const std::string fmt16 = riffChunk("fmt ", fmtPayload(1, 2, 48000, 16));
    const std::string data6 = riffChunk("data", pcm16({100, -100, 200}));
    const std::string bits = ", Bits per Sample: ";
    struct Case {
        const char* what;
        std::string file;
        bool checkTruncation;
        std::string error;           // "" when it opens
        uint64_t samples;            // when it opens
        // Ids as spelled in the file, in file order and with repeats. No handler is registered
        // here, so the data chunk is listed as well.
        std::vector<std::string> unhandled;
    };
    // Chunk order is free and the last data chunk wins. The truncation check looks at whole
    // samples: 6 bytes of stereo pass as three 2-byte values, 5 bytes do not, and without the
    // check 5 / 2 gives 2. A data size beyond the end of the file is cut to what is there: 4 bytes
    // of its own, 8 of the LIST header and 2 of its payload make 14 bytes or 7 samples, and no
    // chunk is listed as unhandled. The long "riff" file has 52 bytes, more than the 40 of a
    // Wave64 file header; the short one has 12.
    const std::vector<Case> cases = {
        {"fmt of 18 bytes", riffFile({riffChunk("fmt ", fmtPayload(1, 2, 48000, 16, 18)), data6}), true, "", 3, {"data"}},
        {"fmt of 14 bytes", riffFile({riffChunk("fmt ", fmtPayload(1, 2, 48000, 16, 14)), data6}), true,
         "FMT-Chunk read error - invalid chunksize", 0, {}},
        {"extensible 24 in 24", riffFile({riffChunk("fmt ", fmtPayload(0xFFFE, 1, 48000, 24, 40, 24)), riffChunk("data", "abcdef")}),
         true, "", 2, {"data"}},
        {"extensible 20 in 24", riffFile({riffChunk("fmt ", fmtPayload(0xFFFE, 1, 48000, 24, 40, 20)), riffChunk("data", "abcdef")}),
         true, "WAVE_FORMAT_EXTENSIBLE FMT-Chunk : only standard bitrates supported.", 0, {}},
        {"extensible of 18 bytes", riffFile({riffChunk("fmt ", fmtPayload(0xFFFE, 1, 48000, 24, 18)), riffChunk("data", "abc")}),
         true, "WAVE_FORMAT_EXTENSIBLE FMT-Chunk not supported format.", 0, {}},
        {"data before fmt", riffFile({data6, riffChunk("LIST", "INFOxy"), fmt16}), true, "", 3, {"data", "LIST"}},
        {"two data chunks: the last", riffFile({fmt16, data6, riffChunk("data", pcm16({1, 2, 3, 4}))}), true, "", 4,
         {"data", "data"}},
        {"DATA is the data chunk", riffFile({fmt16, riffChunk("fact", u32(3)), riffChunk("DATA", pcm16({1, 2}))}), true,
         "", 2, {"fact", "DATA"}},
        {"6 bytes of stereo 16-bit", riffFile({fmt16, data6}), true, "", 3, {"data"}},
        {"5 bytes, checked", riffFile({fmt16, riffChunk("data", "abcde")}), true,
         "File seems to be truncated - last frame is incomplete!", 0, {}},
        {"5 bytes, unchecked", riffFile({fmt16, riffChunk("data", "abcde")}), false, "", 2, {"data"}},
        {"8-bit PCM", riffFile({riffChunk("fmt ", fmtPayload(1, 1, 8000, 8)), riffChunk("data", "ab")}), true,
         "Format not supported, Formatcode: WAVE_PCM" + bits + "8", 0, {}},
        {"no format chunk", riffFile({riffChunk("data", "ab")}), true,
         "Format not supported, Formatcode: UNKOWN_FORMAT : 0" + bits + "16", 0, {}},
        {"no data chunk", riffFile({fmt16}), true, "No data chunk found!", 0, {}},
        {"data claims more than there is", riffFile({fmt16, riffChunkWithSize("data", pcm16({7, 8}), 4000), riffChunk("LIST", "zz")}),
         true, "", 7, {}}, // the 14 bytes after its header, LIST included
        {"lower-case riff", "riff" + u32(40) + "WAVE" + std::string(40, '\0'), true, "Unkown File Format.", 0, {}},
        {"lower-case riff, short", "riff" + u32(4) + "WAVE", true, "Read error.", 0, {}},
        {"RIFF without WAVE", "RIFF" + u32(4) + "WAV ", true, "Format error.", 0, {}},
        {"Wave64", w64File({w64Chunk(w64Fmt(), fmtPayload(3, 1, 48000, 32, 18)), w64Chunk(w64Data(), "abcdefgh")}), true,
         "", 2, {"61746164-acf3-11d3-8cd1-00c04f8edb8a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new object for each case, so that no format, count or id list carries over from the
        // one before.
        WaveFile wave;
        EXPECT_EQ(c.error, openError(c.file, c.checkTruncation, wave));
        EXPECT_EQ(c.error.empty(), wave.isOpen());
        // The count and the id list are only defined by the table for files that open.
        if (!c.error.empty())
            continue;
        EXPECT_EQ(c.samples, wave.getNumberOfSamples());
        EXPECT_EQ(c.unhandled, wave.getUnhandledChunkIds());
    }
}

TEST(WaveFile, ReadsTheSamplesOfTheChunkItChose)
{
    // Two data chunks: the second one's samples; a data chunk before its format chunk.
    const std::string fmt = riffChunk("fmt ", fmtPayload(1, 1, 48000, 16));
    // The format chunk stands between the two data chunks, so the scan has to go on after it
    // already has both a format and some data.
    WaveFile wave(std::make_shared<MemoryIo>(riffFile({riffChunk("data", pcm16({1, 2})), fmt, riffChunk("data", pcm16({16384, -32768, 3}))})));
    std::vector<float> samples(4, 9.0f);
    EXPECT_EQ(3u, wave.read(samples));
    // 16-bit values are divided by 32768: 16384 gives 0.5 and -32768 gives -1. The fourth element
    // keeps its 9, since only three samples exist.
    EXPECT_EQ((std::vector<float>{0.5f, -1.0f, 3.0f / 32768.0f, 9.0f}), samples);
    EXPECT_TRUE(wave.isEndOfData());

    // 24-bit PCM through WAVE_FORMAT_EXTENSIBLE.
    WaveFile extensible(std::make_shared<MemoryIo>(
        riffFile({riffChunk("fmt ", fmtPayload(0xFFFE, 1, 48000, 24, 40, 24)), riffChunk("data", bytes({0, 0, 0x40}))})));
    // The format keeps reporting the extensible code; the sub-format only decides how the samples
    // are converted.
    EXPECT_EQ(FormatCode::WAVE_FORMAT_EXTENSIBLE, extensible.getFormat().getFormatCode());
    float x = 0;
    EXPECT_EQ(1u, extensible.read(1, &x));
    // The little-endian bytes 00 00 40 are 0x400000 = 4194304, and 4194304 / 8388608 = 0.5.
    EXPECT_EQ(0.5f, x);
}

namespace {

// Reads and writes a "LIST" chunk of its own payload.
class ListHandler : public ChunkHandlerInterface {
public:
    // The id follows the inherited operation mode, which the test does not set itself, so one
    // handler serves both containers.
    std::string getId() const override { return m_operationMode == OperationMode::Riff ? "LIST" : "5453494c-91cf-11d0-a5d6-28db04c10000"; }
    // Only the payload is written; the chunk header and padding around it are not the handler's
    // work.
    void writeData(IoWriterInterface& writer) const override { writer.write(payload.size(), payload.data()); }
    void readData(IoReaderInterface& reader, uint64_t size) override
    {
        // The string is grown first, since read() copies straight into its buffer. The size is
        // that of the payload alone, without header or pad byte.
        payload.assign(size_t(size), '\0');
        reader.read(size, payload.data());
    }
    // Seven bytes, an odd length on purpose of the padding: the data chunk behind it is found only
    // if writer and reader pad alike.
    std::string payload = "INFOabc";
};

} // namespace

TEST(WaveFile, RegisteredHandlersReadAndWriteTheirChunks)
{
    for (OperationMode::Value mode : {OperationMode::Riff, OperationMode::Wave64}) {
        SCOPED_TRACE(mode);
        // Handlers are registered by raw pointer, so this one is declared outside the scope of the
        // WaveFile that uses it.
        ListHandler writingHandler;
        auto io = std::make_shared<MemoryIo>();
        {
            WaveFile wave;
            wave.addChunkHandler(&writingHandler);
            // Adding the same handler again must not write its chunk twice; the count of 2
            // unhandled chunks at the end, LIST and data, shows that.
            wave.addChunkHandler(&writingHandler);
            // MemoryIo is both a reader and a writer, and the cast names the side that is meant.
            wave.open(std::static_pointer_cast<IoWriterInterface>(io), Format(FormatCode::WAVE_PCM, mode, 16, 48000, 1), false);
            wave.write(std::vector<float>{0.5f});
        }
        ListHandler readingHandler;
        // Without this the default payload would satisfy the comparison below even if nothing had
        // been read.
        readingHandler.payload.clear();
        WaveFile wave;
        wave.addChunkHandler(&readingHandler);
        wave.open(std::static_pointer_cast<IoReaderInterface>(io));
        EXPECT_EQ(&readingHandler, wave.getChunkHandler(mode == OperationMode::Riff ? "list" : "5453494C-91CF-11D0-A5D6-28DB04C10000"))
            << "ids match ignoring case, in the container of the open file";
        EXPECT_EQ("INFOabc", readingHandler.payload);
        EXPECT_TRUE(readingHandler.isChunkRead());
        EXPECT_EQ(1u, wave.getUnhandledChunkIds().size()) << "only the data chunk";
        EXPECT_EQ(1u, wave.getNumberOfSamples());

        wave.removeChunkHandler(&readingHandler);
        // Opening again on the same object scans the file anew, so the id list reflects the
        // handlers registered now.
        wave.open(std::static_pointer_cast<IoReaderInterface>(io));
        EXPECT_EQ(2u, wave.getUnhandledChunkIds().size()) << "without its handler the chunk is unhandled";
    }
}

TEST(WaveFile, FewerThanEightBitsGiveNoSamples)
{
    WaveFile wave;
    // 4 bits / 8 is 0 in whole bytes per sample. The getters below must also stay callable after
    // the failed opening.
    EXPECT_ANY_THROW(wave.open(std::make_shared<MemoryIo>(riffFile({riffChunk("fmt ", fmtPayload(1, 1, 8000, 4)), riffChunk("data", "abcd")}))));
    EXPECT_EQ(0u, wave.getNumberOfSamples()) << "no division by zero bytes per sample";
    EXPECT_EQ(0.0, wave.getLengthInSeconds());
}
