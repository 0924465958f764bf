// Hostile files: each must end at once, with an error or with what is there, never with a read
// outside a buffer, a huge allocation or an endless scan. Also run under AddressSanitizer.
#include "crafted_files.h"

#include <atb/libwavfile/wave_file.h>

#include <zkt/libbase/exception_types.h>

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <stdexcept>

using namespace atb::frameworks::wavfile;
using namespace atb_test;

namespace {

// Gives up after a bounded number of reads, so that a scan that never ends fails the test.
class BoundedIo : public MemoryIo {
public:
    explicit BoundedIo(std::string bytes) : MemoryIo(std::move(bytes)) {}
    uint64_t read(const uint64_t& count, char* destination) override
    {
        // The 10001st read throws. A std::logic_error is not one of the library's exceptions, so
        // the catch in openAndRead does not take it for an ordinary refusal.
        if (++reads > 10000)
            throw std::logic_error("endless scan");
        return MemoryIo::read(count, destination);
    }
    // Counts per object. Each openAndRead call makes its own, so opening a file and reading its
    // samples share one budget.
    int reads = 0;
};

struct Outcome {
    std::string error;   // "" when it opened
    // Stays 0 when the opening fails, which is what the table expects beside an error.
    uint64_t samples = 0;
    std::vector<float> values;
};

Outcome openAndRead(const std::string& file)
{
    Outcome outcome;
    try {
        // The constructor opens and scans the file, so a refusal leaves through the catch below
        // with samples and values untouched.
        WaveFile wave(std::make_shared<BoundedIo>(file));
        outcome.samples = wave.getNumberOfSamples();
        // Capped at 65536 values, so that a huge sample count claimed by a damaged file does not
        // make the test itself allocate that much.
        outcome.values.resize(size_t(std::min<uint64_t>(outcome.samples, 1 << 16)));
        wave.read(outcome.values);
    } catch (const zkt::frameworks::base::Exception& e) {
        // Only the library's own exceptions count as a proper refusal; anything else, such as
        // std::bad_alloc, leaves this function and fails the test.
        outcome.error = e.what();
    }
    return outcome;
}

const std::string& fmt16()
{
    static const std::string c = riffChunk("fmt ", fmtPayload(1, 1, 48000, 16));
    return c;
}
const std::string& w64fmt16()
{
    static const std::string c = w64Chunk(w64Fmt(), fmtPayload(1, 1, 48000, 16));
    return c;
}

} // namespace

TEST(CraftedFiles, EndAtOnceWithAnErrorOrWhatIsThere)
{
    const std::string samples = pcm16({1000, 2000, 3000});
    const std::string unknown = bytes({0x11, 0x22, 0x33, 0x44, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    struct Case {
        const char* what;
        std::string file;
        std::string error;
        uint64_t samples;
    };
    // A Wave64 size includes the 24-byte header, so 0, 8 and 16 are impossible and a scan stepping
    // by them could stall or land inside the header. For the data chunk such a size means
    // everything up to the end of the file: 8 / 2 = 4 samples. The same holds for data sizes past
    // the end: 3 samples in RIFF, 4 in Wave64 because of its padding. Rounding 2^64 - 1 up to a
    // multiple of 8 would wrap to 0, yet the scan must still end. An oversized chunk before the
    // data hides it, and three trailing bytes are too few for another header.
    const std::vector<Case> cases = {
        {"Wave64 chunk size 0", w64File({w64fmt16(), w64ChunkWithSize(unknown, "abcdefgh", 0), w64Chunk(w64Data(), samples)}),
         "Format error.", 0},
        {"Wave64 chunk size 8", w64File({w64fmt16(), w64ChunkWithSize(unknown, "abcdefgh", 8), w64Chunk(w64Data(), samples)}),
         "Format error.", 0},
        {"Wave64 chunk size 16", w64File({w64fmt16(), w64ChunkWithSize(unknown, "abcdefgh", 16), w64Chunk(w64Data(), samples)}),
         "Format error.", 0},
        {"Wave64 data size 0", w64File({w64fmt16(), w64ChunkWithSize(w64Data(), samples, 0)}), "", 4}, // 6 bytes + 2 pad
        {"Wave64 data size 8", w64File({w64fmt16(), w64ChunkWithSize(w64Data(), samples, 8)}), "", 4},
        // Enough bytes follow the format chunks for the 40 that are looked at, far fewer than they claim.
        {"RIFF fmt size 0xFFFFFFFF", riffFile({riffChunkWithSize("fmt ", fmtPayload(1, 1, 48000, 16), 0xFFFFFFFF), riffChunk("data", std::string(64, '\0'))}),
         "FMT-Chunk read error - i/o problem", 0},
        {"Wave64 fmt size 2^63", w64File({w64ChunkWithSize(w64Fmt(), fmtPayload(1, 1, 48000, 16), uint64_t(1) << 63), w64Chunk(w64Data(), std::string(64, '\0'))}),
         "FMT-Chunk read error - i/o problem", 0},
        {"Wave64 fmt size 2^64 - 1", w64File({w64ChunkWithSize(w64Fmt(), fmtPayload(1, 1, 48000, 16), ~uint64_t(0)), w64Chunk(w64Data(), std::string(64, '\0'))}),
         "FMT-Chunk read error - i/o problem", 0},
        {"Wave64 unknown size 2^64 - 1", w64File({w64fmt16(), w64ChunkWithSize(unknown, "x", ~uint64_t(0)), w64Chunk(w64Data(), samples)}),
         "No data chunk found!", 0},
        {"RIFF data past the end", riffFile({fmt16(), riffChunkWithSize("data", samples, 1u << 30)}), "", 3},
        {"Wave64 data past the end", w64File({w64fmt16(), w64ChunkWithSize(w64Data(), samples, uint64_t(1) << 40)}), "", 4},
        {"RIFF chunk past the end before data", riffFile({fmt16(), riffChunkWithSize("junk", "x", 0x7FFFFFFF), riffChunk("data", samples)}),
         "No data chunk found!", 0},
        {"three bytes after the data", riffFile({fmt16(), riffChunk("data", samples)}) + "abc", "Read error.", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome outcome = openAndRead(c.file);
        EXPECT_EQ(c.error, outcome.error);
        EXPECT_EQ(c.samples, outcome.samples);
        // The first sample shows that the data starts right behind its header: 1000 / 32768.
        if (c.error.empty() && c.samples >= 3) {
            EXPECT_EQ(1000.0f / 32768.0f, outcome.values[0]);
        }
    }
}

TEST(CraftedFiles, TruncationsAndMutationsNeverCrash)
{
    const std::vector<int16_t> samples(40, 1234);
    // One valid file for each path: RIFF with an extra odd-sized chunk, the extensible format, and
    // Wave64.
    const std::vector<std::string> seeds = {
        riffFile({fmt16(), riffChunk("LIST", "INFOabc"), riffChunk("data", pcm16(samples))}),
        riffFile({riffChunk("fmt ", fmtPayload(0xFFFE, 2, 48000, 24, 40)), riffChunk("data", std::string(60, 'x'))}),
        w64File({w64fmt16(), w64Chunk(w64Data(), pcm16(samples))}),
    };
    // A fixed seed gives the same mutations in each run, so a failure can be repeated.
    std::mt19937 random(20240611);
    int opened = 0;
    for (const std::string& seed : seeds) {
        // Runs from the empty file up to and including the whole seed. The outcome itself is not
        // compared: a cut file may open or be refused, but it must not crash or throw anything
        // foreign.
        for (size_t cut = 0; cut <= seed.size(); ++cut)
            opened += openAndRead(seed.substr(0, cut)).error.empty();
        for (int round = 0; round < 3000; ++round) {
            std::string file = seed;
            // One to four bytes are overwritten. Two of them may hit the same place or put back
            // the old value, so a few files may stay unchanged.
            const int flips = 1 + int(random() % 4);
            for (int f = 0; f < flips; ++f)
                file[random() % file.size()] = char(random() % 256);
            opened += openAndRead(file).error.empty();
        }
    }
    // Guards against a run in which everything is refused at once and the sample reading is not
    // exercised.
    EXPECT_GT(opened, 0) << "some mutations leave a readable file";
}
