/*
 * Records frames stamped with their own number through FileWriter and FileWriterBlock, then reads
 * the finished files back, so a lost, doubled or misplaced frame shows up as a wrong stamp. State
 * 0 records; state 2 ends the recording and closes the file. Only whole periods reach the file,
 * and a shorter rest stays in the queue. With at most one buffer, writeData itself does the
 * writing. With more, a thread does it on its own passes, so a test must wait for the file to open
 * or close before relying on it.
 */
#include "wave_peer.h"

#include <atb/libaudioprocessing/file_writer.h>
#include <atb/libaudioprocessing/file_writer_block.h>

#include <testsupport/WaitUntil.h>

#include <zkt/libbase/exception_types.h>

#include <testsupport/TempDir.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace atb::frameworks::audioprocessing;
using Matrix = zkt::frameworks::math::Matrix2d<float>;
namespace wav = atb::frameworks::wavfile;
namespace zb = zkt::frameworks::base;
using atb_test::checkStampedWave;
using atb_test::soxFrames;
using testsupport::waitUntil;

namespace {

constexpr uint32_t c_period = 480;

wav::Format pcm16(uint16_t channels, uint32_t rate = 48000)
{
    return wav::Format(wav::FormatCode::WAVE_PCM, wav::OperationMode::Riff, 16, rate, channels);
}

// Hands out stereo data stamped with consecutive frame numbers.
struct Stamps {
    // The stamps run on over successive calls, also across a closed and recreated file: next(480)
    // gives frames 0 to 479, and next(100) after it 480 to 579. Data that a test expects to be
    // dropped or refused must not come from here, or the numbers in the file would show a gap.
    Matrix next(uint32_t frames, uint32_t channels = 2)
    {
        Matrix m(channels, frames);
        atb_test::stampMatrix(m, frame);
        frame += frames;
        return m;
    }
    uint64_t frame = 0;
};

// Returns the text of the expected exception, or an empty string if nothing was thrown, which then
// fails the comparison with the message. An exception of another type passes through and fails the
// test.
template <typename Exception>
std::string failure(const std::function<void()>& call)
{
    try {
        call();
    } catch (const Exception& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(FileWriter, WithoutAThreadWritesEveryWholePeriodAtOnce)
{
    for (unsigned int buffers : {0u, 1u}) {
        SCOPED_TRACE(buffers);
        testsupport::TempDir dir;
        const std::string file = dir.file("sync.wav");
        Stamps stamps;
        {
            FileWriter writer;
            writer.init(file, pcm16(2), buffers, c_period, false);
            EXPECT_FALSE(writer.hasThread());
            EXPECT_EQ(c_period, writer.queueCapacity());
            EXPECT_EQ(2, writer.getState());
            // Two periods are more than the queue of one period can hold, so the missing exception
            // shows that the state is looked at before the room in the queue.
            for (uint8_t state : {2, 1, 7}) { // any state but 0 drops the data, reporting no overflow
                writer.setState(state);
                writer.writeData(Matrix(2, 2 * c_period));
                EXPECT_EQ(0u, writer.queuedFrames()) << int(state);
            }
            writer.setState(2);

            // setState returns the state it replaces, here the initial 2.
            EXPECT_EQ(2, writer.setState(0));
            writer.writeData(stamps.next(c_period));
            EXPECT_EQ(0u, writer.queuedFrames()) << "written at once";
            EXPECT_EQ("FileWriter buffer overflow.", failure<zb::RuntimeError>([&] { writer.writeData(Matrix(2, 2 * c_period)); }));
            EXPECT_EQ("FileWriter: data has fewer channels than the wave file format.",
                      failure<zb::InvalidArgument>([&] { writer.writeData(Matrix(1, 10)); }));
            EXPECT_EQ(0u, writer.queuedFrames()) << "nothing of the refused data";
            writer.writeData(stamps.next(c_period / 2));
            EXPECT_EQ(c_period / 2, writer.queuedFrames()) << "half a period waits";
            writer.writeData(stamps.next(c_period / 2));
            EXPECT_EQ(0u, writer.queuedFrames());
            writer.writeData(stamps.next(100));
            EXPECT_EQ(0, writer.setState(2));
            writer.writeData(Matrix(2, 10)); // dropped; closes the file
            EXPECT_FALSE(writer.isFileOpen());
            // The writer still exists here, so closing the file must already have completed it,
            // without help from the destructor.
            EXPECT_EQ(2 * long(c_period), soxFrames(file));
        }
        EXPECT_EQ("", checkStampedWave(file, 0, 2 * c_period)) << "the final partial period is dropped";
    }
}

TEST(FileWriter, ItsThreadRunsEveryHalfQueue)
{
    struct Case {
        unsigned int buffers, period;
        uint32_t rate, ms;
    };
    testsupport::TempDir dir;
    // The period is half the buffers, rounded down to whole buffers, times the duration of one,
    // and at least 1 ms. Three buffers of 10 ms give 3 / 2 = 1 buffer, so 10 ms and not 15; one
    // buffer of 16 frames at 48 kHz lasts a third of a millisecond and is raised to 1.
    for (const Case& c : {Case{100, 480, 48000, 500}, Case{3, 480, 48000, 10}, Case{4, 441, 44100, 20},
                          Case{2, 16, 48000, 1}}) {
        SCOPED_TRACE(c.buffers);
        FileWriter writer;
        writer.init(dir.file("period.wav"), pcm16(1, c.rate), c.buffers, c.period, false);
        EXPECT_TRUE(writer.hasThread());
        EXPECT_EQ(c.ms, writer.threadPeriodMs());
        EXPECT_EQ(c.buffers * c.period, writer.queueCapacity());
    }
}

TEST(FileWriterTwoThreads, StateTwoFlushesAndClosesStateZeroRecreates)
{
    testsupport::TempDir dir;
    const std::string file = dir.file("threaded.wav");
    Stamps stamps;
    FileWriter writer;
    writer.init(file, pcm16(2), 10, c_period, false); // a 50 ms thread
    writer.setState(0);
    for (int p = 0; p < 5; ++p)
        writer.writeData(stamps.next(c_period));
    writer.writeData(stamps.next(100));
    writer.setState(2);
    ASSERT_TRUE(waitUntil([&] { return !writer.isFileOpen(); }));
    EXPECT_EQ(100u, writer.queuedFrames()) << "a partial period stays queued";
    EXPECT_EQ(5 * long(c_period), soxFrames(file));
    EXPECT_EQ("", checkStampedWave(file, 0, 5 * c_period));

    writer.setState(0); // the next pass recreates the file
    // Without this wait, states 0 and 2 could both be set between two passes of the thread. The
    // wait for a closed file below would then succeed at once, on the old recording.
    ASSERT_TRUE(waitUntil([&] { return writer.isFileOpen(); }));
    for (int p = 0; p < 2; ++p)
        writer.writeData(stamps.next(c_period));
    writer.setState(2);
    ASSERT_TRUE(waitUntil([&] { return !writer.isFileOpen(); }));
    EXPECT_FALSE(writer.threadFailed());
    EXPECT_EQ(2 * long(c_period), soxFrames(file)) << "the old recording is replaced";
    // Frames 2400 to 2499 were left over from the first recording. With 960 new ones the queue
    // holds 1060 frames, of which two whole periods are written: the file begins at frame 2400 and
    // 100 frames stay queued again.
    EXPECT_EQ("", checkStampedWave(file, 5 * c_period, 2 * c_period)) << "the queued rest comes first";
}

TEST(FileWriterTwoThreads, DestructionWritesTheWholePeriodsStillQueued)
{
    testsupport::TempDir dir;
    const std::string file = dir.file("destroyed.wav");
    Stamps stamps;
    {
        FileWriter writer;
        writer.init(file, pcm16(2), 100, c_period, false); // the thread's first pass comes after 500 ms
        writer.setState(0);
        for (int p = 0; p < 10; ++p)
            writer.writeData(stamps.next(c_period));
        // The writer leaves its scope still in state 0 with 5040 frames handed over, so the
        // destructor has to write the ten whole periods and drop the last 240 frames.
        writer.writeData(stamps.next(c_period / 2));
    }
    EXPECT_EQ(10 * long(c_period), soxFrames(file));
    EXPECT_EQ("", checkStampedWave(file, 0, 10 * c_period));
}

TEST(FileWriterBlock, RecordsTheBufferItProcesses)
{
    testsupport::TempDir dir;
    struct Case {
        bool inplace;
        const char* name;
    };
    for (const Case& c : {Case{false, "apart.wav"}, Case{true, "inplace.wav"}}) {
        SCOPED_TRACE(c.name);
        // The 3.0 in the separate output lets the check after the runs notice a block that copies
        // its input there.
        Matrix input(2, c_period), separate(2, c_period, 3.0f);
        Matrix& output = c.inplace ? input : separate;
        {
            FileWriterBlock block(ProcessData(input, output, 48000, "ProcessData"));
            EXPECT_EQ(15, block.blockType());
            block.init(dir.file(c.name), pcm16(2), 1);
            block.setState(0);
            for (uint32_t p = 0; p < 3; ++p) {
                atb_test::stampMatrix(input, p * c_period);
                block.execute();
            }
            EXPECT_EQ(c.inplace ? input.at(0, 0) : 3.0f, output.at(0, 0)) << "the output stays as it was";
            // No run follows this change of state, so the file is complete only once the block is
            // destroyed at the end of the scope, before its frames are counted.
            block.setState(2);
        }
        EXPECT_EQ(3 * long(c_period), soxFrames(dir.file(c.name)));
        EXPECT_EQ("", checkStampedWave(dir.file(c.name), 0, 3 * c_period));
    }

    // Left in state 2 after init, the first run closes the new file: a header, no samples.
    Matrix input(1, c_period, 0.5f);
    // Passed as const, the matrix is taken as the block's input, and no output is needed.
    const Matrix& constInput = input;
    FileWriterBlock idle(ProcessData(constInput, 48000, "ProcessData"));
    idle.init(dir.file("idle.wav"), pcm16(1), 1);
    idle.execute();
    EXPECT_FALSE(idle.fileWriter().isFileOpen());
    EXPECT_EQ(0, soxFrames(dir.file("idle.wav")));
}

TEST(FileWriterBlock, RefusesFormatsThatDoNotFitTheBlock)
{
    testsupport::TempDir dir;
    Matrix mono(1, c_period), none(0, c_period);
    const Matrix& constMono = mono;
    const Matrix& constNone = none;
    FileWriterBlock block(ProcessData(constMono, 48000, "ProcessData"));
    EXPECT_EQ("Number of channels in inputbuffer(1) and number of channel in wave file format (2) don't match!",
              failure<zb::RuntimeError>([&] { block.init(dir.file("a.wav"), pcm16(2), 4); }));
    // The channel count fits this time, so that only the sample rate can be the reason for the
    // refusal.
    EXPECT_EQ("Block samplerate (48000) and samplerate in wave file format (44100) don't match!",
              failure<zb::RuntimeError>([&] { block.init(dir.file("b.wav"), pcm16(1, 44100), 4); }));
    EXPECT_FALSE(block.fileWriter().isFileOpen()) << "the writer is not touched";
    // The constructor makes this check itself, without waiting for init, so the block has to be
    // created inside the call.
    const std::string text =
        failure<zb::Assert>([&] { FileWriterBlock empty(ProcessData(constNone, 48000, "ProcessData")); });
    EXPECT_NE(std::string::npos, text.find("ExtraInfo: FileWriterBlock: Input channel count of 0 is not valid!")) << text;
}
