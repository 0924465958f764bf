#include "wave_peer.h"

#include <testsupport/WaitUntil.h>

#include <atb/libaudioprocessing/file_reader_block.h>

#include <zkt/libbase/exception_types.h>

#include <testsupport/TempDir.h>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

using namespace atb::frameworks::audioprocessing;
using Matrix = zkt::frameworks::math::Matrix2d<float>;
namespace zb = zkt::frameworks::base;
using atb_test::stamp;

namespace {

constexpr uint32_t c_period = 480;

// Plays through a block until it reports state 2 (at most `limit` runs) and returns the frames
// it played, one vector per output channel, together with the runs it took. With a reader
// thread each run first waits (with a deadline) for a period in the ring, and the periods that
// come out silent - underruns, or the wait for a full ring after one - are left out: what is
// left must still be the file, in order.
struct Played {
    std::vector<std::vector<float>> channels;
    uint32_t runs = 0;
};

bool silent(const Matrix& m)
{
    for (uint32_t c = 0; c < m.channels(); ++c)
        for (uint32_t k = 0; k < m.samples(); ++k)
            if (m.at(c, k) != 0.0f)
                return false;
    return true;
}

Played playToTheEnd(FileReaderBlock& block, Matrix& out, bool paced, uint32_t fileFrames = 0, uint32_t limit = 1000)
{
    Played played;
    played.channels.resize(out.channels());
    const size_t padded = (fileFrames + out.samples() - 1) / out.samples() * out.samples();
    while (block.getState() == 0 && played.runs < limit) {
        if (paced) {
            testsupport::waitUntil([&] { return block.fillLevel() >= out.samples() || played.channels[0].size() >= padded; },
                                std::chrono::milliseconds(200));
        }
        block.execute();
        ++played.runs;
        if (paced && silent(out))
            continue;
        for (uint32_t c = 0; c < out.channels(); ++c)
            played.channels[c].insert(played.channels[c].end(), out.row(c), out.row(c) + out.samples());
    }
    return played;
}

// The frames of a stamped file played from `first` on, zeros past `fileFrames` when not looping.
std::string compare(const std::vector<float>& played, uint32_t channel, uint64_t fileFrames, bool loop)
{
    for (uint64_t k = 0; k < played.size(); ++k) {
        const float want = loop ? stamp(k % fileFrames, channel) : (k < fileFrames ? stamp(k, channel) : 0.0f);
        if (played[k] != want)
            return "frame " + std::to_string(k) + ": " + std::to_string(played[k]) + ", want " + std::to_string(want);
    }
    return "";
}

} // namespace

TEST(FileReaderBlockTwoThreads, PlaysWholePeriodsUntilTheEndThenStopsRewound)
{
    struct Case {
        uint32_t frames, buffers;
        uint32_t capacity, runs; // the last run finds the ring empty, rewinds and sets state 2
    };
    for (const Case& c : {
             Case{5040, 1, 480, 12},  // 10.5 periods: 11 periods, the last half zeros
             Case{5040, 4, 1920, 12},
             Case{1200, 4, 1440, 4},  // 2.5 periods with 4 buffers: 3 periods
             Case{1200, 2, 960, 4},
             Case{300, 4, 480, 2},
             Case{0, 4, 0, 1},        // no samples: silence, rewound, state 2
         }) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames, " << c.buffers << " buffers");
        testsupport::TempDir dir;
        atb_test::writeStampedWave(dir.file("in.wav"), 2, c.frames);
        Matrix out(2, c_period, 5.0f);
        FileReaderBlock block(ProcessData(out, 48000, "ProcessData"));
        EXPECT_EQ(14, block.blockType());
        block.init(dir.file("in.wav"), c.buffers);
        EXPECT_EQ(c.capacity, block.capacity());
        EXPECT_EQ(c.buffers > 1 ? 10u : 0u, block.threadPeriodMs());

        block.execute();
        EXPECT_EQ(0.0f, out.at(0, 0));
        EXPECT_EQ(0u, block.getUnderrunCount()) << "stopped: silence, no underrun";

        // Twice: the end rewinds, so a new start plays the file from its beginning again.
        const bool threaded = c.buffers > 1;
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            if (threaded) { // stopped, the reader refills the ring from the file's start
                ASSERT_TRUE(testsupport::waitUntil([&] { return block.fillLevel() == c.capacity; }));
            }
            block.setState(0);
            const Played played = playToTheEnd(block, out, threaded, c.frames);
            EXPECT_EQ(2, block.getState());
            // Whole periods, the last one padded; run by run the final silent run is there too.
            const size_t periods = (c.frames + c_period - 1) / c_period;
            EXPECT_EQ((periods + (threaded ? 0 : 1)) * c_period, played.channels[0].size());
            for (uint32_t ch = 0; ch < 2; ++ch)
                EXPECT_EQ("", compare(played.channels[ch], ch, c.frames, false));
            if (!threaded) {
                EXPECT_EQ(c.runs, played.runs);
                EXPECT_EQ(0u, block.getUnderrunCount());
            }
        }
    }
}

TEST(FileReaderBlockTwoThreads, LoopsWithoutAGap)
{
    for (uint32_t buffers : {1u, 4u}) {
        for (uint32_t frames : {5040u, 300u}) {
            SCOPED_TRACE(testing::Message() << frames << " frames, " << buffers << " buffers");
            testsupport::TempDir dir;
            atb_test::writeStampedWave(dir.file("in.wav"), 1, frames);
            Matrix out(1, c_period);
            FileReaderBlock block(ProcessData(out, 48000, "ProcessData"));
            block.setLoop(1); // before init: its first fill already loops a file shorter than the ring
            block.init(dir.file("in.wav"), buffers);
            block.setState(0);
            std::vector<float> played;
            // The ring was filled by init; with a reader thread each run waits for a full ring
            // (with a deadline), and a run that still finds none counts an underrun and is left out.
            for (int run = 0; run < 2000 && played.size() < 25 * c_period; ++run) {
                if (buffers > 1)
                    testsupport::waitUntil([&] { return block.fillLevel() == block.capacity(); }, std::chrono::milliseconds(200));
                const uint32_t underruns = block.getUnderrunCount();
                block.execute();
                if (block.getUnderrunCount() == underruns)
                    played.insert(played.end(), out.row(0), out.row(0) + c_period);
            }
            ASSERT_EQ(25 * c_period, played.size());
            EXPECT_EQ(0, block.getState());
            EXPECT_EQ("", compare(played, 0, frames, true));
        }
    }
}

// Runs back to back drain the ring faster than the reader refills it. After an underrun with
// less than a ring of the file left, the ring never fills again: the run that finds the file's
// end in it plays at once. Every run that counts no underrun plays the file's next period, so
// nothing silent goes unreported; a round in which the reader kept up is played again.
TEST(FileReaderBlockTwoThreads, AfterAnUnderrunTheEndPlaysAtOnce)
{
    testsupport::TempDir dir;
    const uint32_t frames = 6 * c_period;
    atb_test::writeStampedWave(dir.file("in.wav"), 1, frames);
    Matrix out(1, c_period);
    FileReaderBlock block(ProcessData(out, 48000, "ProcessData"));
    block.init(dir.file("in.wav"), 4);
    bool underrunNearTheEnd = false;
    for (int round = 0; round < 50 && !underrunNearTheEnd; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(testsupport::waitUntil([&] { return block.fillLevel() == block.capacity(); }));
        block.setState(0);
        std::vector<float> played;
        for (int run = 0; run < 1000 && block.getState() == 0; ++run) {
            const uint32_t underruns = block.getUnderrunCount();
            block.execute();
            if (block.getUnderrunCount() != underruns) {
                underrunNearTheEnd = underrunNearTheEnd || frames - played.size() < block.capacity();
                testsupport::waitUntil([&] { return block.fillLevel() > 0; }, std::chrono::milliseconds(200));
                continue;
            }
            if (block.getState() == 0)
                played.insert(played.end(), out.row(0), out.row(0) + c_period);
        }
        EXPECT_EQ(2, block.getState());
        EXPECT_EQ(size_t(frames), played.size());
        EXPECT_EQ("", compare(played, 0, frames, false));
    }
    EXPECT_TRUE(underrunNearTheEnd) << "no round ran dry with less than a ring left";
}

// While stopped, the reader rewinds and refills the ring on every pass. A restart that meets
// such a pass - after the pass saw the state stopped, before it emptied the ring - must neither
// play the file's first period twice nor make either side's ring access fail: each restart
// plays the file from its start, once. Periods of 1 ms make the reader pass every
// millisecond; each restart comes after a spin of a random part of that millisecond, so the
// restarts fall on every point of the reader's pass.
TEST(FileReaderBlockTwoThreads, ARestartMeetsTheStoppedReaderRewinding)
{
    constexpr uint32_t period = 48;
    constexpr uint32_t frames = 4 * period; // the ring holds the whole file
    testsupport::TempDir dir;
    atb_test::writeStampedWave(dir.file("in.wav"), 1, frames);
    Matrix out(1, period);
    FileReaderBlock block(ProcessData(out, 48000, "ProcessData"));
    block.init(dir.file("in.wav"), 4);
    ASSERT_EQ(1u, block.threadPeriodMs());
    std::mt19937 random(20261218);
    for (int restart = 0; restart < 1200; ++restart) {
        SCOPED_TRACE(restart);
        ASSERT_TRUE(testsupport::waitUntil([&] { return block.fillLevel() == block.capacity(); }));
        const auto spinUntil = std::chrono::steady_clock::now() + std::chrono::microseconds(random() % 1100);
        while (std::chrono::steady_clock::now() < spinUntil) {
        }
        block.setState(0);
        std::vector<float> played;
        for (int run = 0; run < 3; ++run) {
            const uint32_t underruns = block.getUnderrunCount();
            ASSERT_NO_THROW(block.execute());
            if (block.getUnderrunCount() == underruns)
                played.insert(played.end(), out.row(0), out.row(0) + period);
        }
        block.setState(2);
        ASSERT_FALSE(block.threadFailed());
        ASSERT_EQ("", compare(played, 0, frames, false));
    }
}

TEST(FileReaderBlock, MapsFileChannelsOntoOutputChannels)
{
    testsupport::TempDir dir;
    atb_test::writeStampedWave(dir.file("mono.wav"), 1, 960);
    atb_test::writeStampedWave(dir.file("stereo.wav"), 2, 960);
    struct Case {
        const char* file;
        uint32_t outputs;
        std::vector<bool> silent;
    };
    for (const Case& c : {Case{"mono.wav", 2, {false, true}}, Case{"stereo.wav", 1, {false}},
                          Case{"stereo.wav", 3, {false, false, true}}}) {
        SCOPED_TRACE(testing::Message() << c.file << " on " << c.outputs);
        Matrix out(c.outputs, c_period);
        FileReaderBlock block(ProcessData(out, out, 48000, "ProcessData")); // in place works alike
        block.init(dir.file(c.file), 1);
        block.setState(0);
        const Played played = playToTheEnd(block, out, false);
        for (uint32_t ch = 0; ch < c.outputs; ++ch)
            EXPECT_EQ("", compare(played.channels[ch], ch, c.silent[ch] ? 0 : 960, false)) << ch;
    }

    Matrix none(0, c_period);
    try {
        FileReaderBlock block(ProcessData(none, 48000, "ProcessData"));
        FAIL() << "accepted";
    } catch (const zb::Assert& e) {
        EXPECT_NE(std::string::npos,
                  std::string(e.what()).find("ExtraInfo: FileReaderBlock: Output channel count of 0 is not valid!"));
    }
}

TEST(FileReaderBlock, ReaderPeriodIsOnePeriodsDuration)
{
    testsupport::TempDir dir;
    atb_test::writeStampedWave(dir.file("in.wav"), 1, 4410, 44100);
    struct Case {
        uint32_t period, rate, ms;
    };
    for (const Case& c : {Case{480, 48000, 10}, Case{441, 44100, 10}, Case{16, 48000, 1}}) {
        Matrix out(1, c.period);
        FileReaderBlock block(ProcessData(out, c.rate, "ProcessData"));
        block.init(dir.file("in.wav"), 3);
        EXPECT_EQ(c.ms, block.threadPeriodMs()) << c.period;
        EXPECT_EQ(3 * c.period, block.capacity());
    }
}
