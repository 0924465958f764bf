// The kinds of buffer a desktop's cast hands out, from a producer this test makes with libpipewire
// on the PipeWire of tests/support/wayland/rig.sh: shared memory and linear DMA-BUF give the
// producer's pictures; DMA-BUF in tiled layouts only is not agreed, and the stream ends with a reason.
#include <screencast/PipeWireStream.h>

#include <testsupport/PipeWireProducer.h>

#include <pixels/ColorConvert.h>
#include <pixels/I420Pointer.h>

#include <pipewire/pipewire.h>
#include <spa/buffer/buffer.h>
#include <spa/param/video/raw.h>

#include <QFile>
#include <QRect>
#include <QSize>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

using platform::screencast::PipeWireStream;
using platform::screencast::StreamFrame;
using testsupport::PipeWireProducer;

namespace {

// The producer's colour (#20c040) as B, G, R; a size unlike any screen's.
constexpr uint32_t kColour = 0xff20c040;
constexpr int kWidth = 400, kHeight = 300;

struct BufferCase {
    const char* name;
    PipeWireProducer::Memory memory;
    int bufferType; // what the producer hands out; -1: nothing, the formats are not agreed
};

class PipeWireBuffers : public ::testing::TestWithParam<BufferCase> {};

std::vector<int> pixelAt(const StreamFrame& frame, int x, int y)
{
    const uint8_t* p = frame.data() + static_cast<size_t>(y) * frame.stride + static_cast<size_t>(x) * 4;
    return {p[0], p[1], p[2]};
}

// Reads the stream in order, as a window's share does, until a picture shows `bgr` (B, G, R) at its
// centre or `until`; `*after` is the last picture read.
bool centreComes(PipeWireStream& stream, uint64_t* after, const std::vector<int>& bgr,
                 std::chrono::steady_clock::time_point until)
{
    StreamFrame frame;
    while (!stream.ended() && std::chrono::steady_clock::now() < until)
        if (stream.next(*after, 100, &frame, 2)) {
            *after = frame.sequence;
            if (pixelAt(frame, kWidth / 2, kHeight / 2) == bgr)
                return true;
        }
    return false;
}

// A process of the test desktop, by the file its rig wrote its number to (0: not known).
pid_t rigProcess(const char* pidFile)
{
    QFile file(qEnvironmentVariable("RIG_WORK") + QLatin1Char('/') + QLatin1String(pidFile));
    return file.open(QIODevice::ReadOnly) ? static_cast<pid_t>(file.readAll().trimmed().toLongLong()) : 0;
}

// A process of the test desktop that the test stopped (SIGSTOP) goes on again however the test ends.
struct ResumeAtEnd {
    pid_t pid;
    ~ResumeAtEnd() { ::kill(pid, SIGCONT); }
};

TEST_P(PipeWireBuffers, PicturesComeInTheProducersColourOrTheStreamEndsWithAReason)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) << "not inside the test desktop";
    const BufferCase& c = GetParam();
    PipeWireProducer producer;
    QString error;
    ASSERT_TRUE(producer.start(QStringLiteral("luma-test-buffers-%1").arg(QString::fromLatin1(c.name)), kColour,
                               kWidth, kHeight, c.memory, &error))
        << error.toStdString();
    const std::unique_ptr<PipeWireStream> stream = PipeWireStream::connect(-1, producer.node(), &error);
    ASSERT_TRUE(stream) << error.toStdString();

    StreamFrame frame;
    if (c.bufferType < 0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!stream->ended() && std::chrono::steady_clock::now() < deadline)
            stream->waitNewer(0, 100, &frame);
        EXPECT_TRUE(stream->ended()) << "a stream nobody can read goes on";
        EXPECT_TRUE(stream->unreadable()) << stream->endReason().toStdString();
        EXPECT_TRUE(stream->endReason().contains(QStringLiteral("no picture format")))
            << stream->endReason().toStdString();
        EXPECT_EQ(stream->latest().sequence, 0u) << "a picture came through";
        EXPECT_EQ(producer.bufferType(), -1);
        return;
    }
    ASSERT_TRUE(stream->waitNewer(0, 20000, &frame)) << stream->endReason().toStdString();
    ASSERT_EQ(frame.width, kWidth);
    ASSERT_EQ(frame.height, kHeight);
    const std::vector<int> colour{0x40, 0xc0, 0x20};
    EXPECT_EQ(pixelAt(frame, 0, 0), colour);
    EXPECT_EQ(pixelAt(frame, kWidth / 2, kHeight / 2), colour);
    EXPECT_EQ(pixelAt(frame, kWidth - 1, kHeight - 1), colour);
    EXPECT_EQ(producer.bufferType(), c.bufferType);
    // The stream goes on (the buffers come round again).
    StreamFrame later;
    ASSERT_TRUE(stream->waitNewer(frame.sequence, 20000, &later)) << stream->endReason().toStdString();
    EXPECT_EQ(pixelAt(later, kWidth / 2, kHeight / 2), colour);
    EXPECT_FALSE(stream->ended());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PipeWireBuffers,
    ::testing::Values(BufferCase{"SharedMemory", PipeWireProducer::Memory::SharedMemory, SPA_DATA_MemFd},
                      BufferCase{"LinearDmaBuf", PipeWireProducer::Memory::LinearDmaBuf, SPA_DATA_DmaBuf},
                      BufferCase{"TiledDmaBufOnly", PipeWireProducer::Memory::TiledDmaBufOnly, -1}),
    [](const ::testing::TestParamInfo<BufferCase>& info) { return std::string(info.param.name); });

// Every picture that reaches the stream reaches a reader that takes them in order, whether it
// keeps pace or lags (PipeWire's link itself lets go of one it could not hand on within a cycle):
// the stream keeps those not yet taken and, while it keeps enough, takes no more buffers, so the
// producer (which waits for a free buffer, dropping nothing) waits too. A reader that keeps pace
// with the desktop instead (one or two pictures waiting) sees every picture it did not take
// counted as passed over, and none lost unseen; and a picture is passed over only when more came
// than may wait, not while the reader has not looked yet (pictures that come in pairs at the
// reader's own pace all reach it). A reader the desktop outpaces (it takes one in three) gets the
// newest picture that had come before its look once the stream has seen that: none waits behind
// it for long, so the producer keeps its spare buffer. Counts, not rates: a busy machine only makes
// it slower.
struct OrderCase {
    const char* name;
    PipeWireProducer::Memory memory;
    int lagBehind; // pictures the reader lets wait behind its own before taking the next (0: takes each at once)
    int mostWaiting; // as the reader asks it of next (-1: it takes every picture)
    int pictures = 45; // the producer sends this many, then nothing (1: a still window)
    bool outpaced = false; // after the first 30 pictures each look must get the newest come before it
};

class PipeWireOrder : public ::testing::TestWithParam<OrderCase> {};

int numberOf(const StreamFrame& frame)
{
    const uint8_t* p = frame.data() + static_cast<size_t>(frame.height / 2) * frame.stride + frame.width / 2 * 4;
    return p[2] | (p[1] << 8);
}

TEST_P(PipeWireOrder, TheReaderGetsEveryPictureOnceAndInOrder)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) << "not inside the test desktop";
    const OrderCase& c = GetParam();
    const int kPictures = c.pictures;
    PipeWireProducer producer;
    producer.countPictures(kPictures, 30);
    QString error;
    ASSERT_TRUE(producer.start(QStringLiteral("luma-test-order-%1").arg(QString::fromLatin1(c.name)), 0, kWidth,
                               kHeight, c.memory, &error))
        << error.toStdString();
    const std::unique_ptr<PipeWireStream> stream = PipeWireStream::connectInOrder(-1, producer.node(), &error);
    ASSERT_TRUE(stream) << error.toStdString();

    std::vector<int> read;
    uint64_t taken = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((read.empty() || read.back() != kPictures) && std::chrono::steady_clock::now() < deadline) {
        // A lagging reader lets pictures pile up first (as far as the producer can go on).
        const uint64_t wanted = std::min<uint64_t>(kPictures, taken + c.lagBehind);
        // (Or until the last picture came: pictures the link let go of never reach the stream.)
        const auto lastCame = [&] {
            const StreamFrame newest = stream->latest();
            return newest.sequence > 0 && numberOf(newest) == kPictures;
        };
        while (c.lagBehind > 0 && stream->counts().pictures < wanted && !lastCame() && !stream->ended() &&
               std::chrono::steady_clock::now() < deadline) {
            StreamFrame ignored;
            stream->waitNewer(stream->latest().sequence, 50, &ignored);
        }
        const uint64_t newestBefore = stream->latest().sequence;
        StreamFrame frame;
        if (!stream->next(taken, 100, &frame, c.mostWaiting))
            continue;
        ASSERT_GT(frame.sequence, taken);
        if (c.outpaced && newestBefore > 30)
            EXPECT_GE(frame.sequence, newestBefore) << "a picture older than the newest waited behind the reader";
        else if (!c.outpaced && c.mostWaiting >= 1 && taken > 0) {
            // Up to two may wait behind the one the reader holds: only pictures beyond those make
            // older ones go (the newest seen after the look bounds what had come by then).
            const uint64_t came = stream->latest().sequence - taken;
            EXPECT_LE(frame.sequence - taken - 1, came > 2 ? came - 2 : 0)
                << "picture " << taken + 1 << " passed over with " << came << " come since " << taken;
        }
        taken = frame.sequence;
        read.push_back(numberOf(frame));
    }
    EXPECT_EQ(producer.painted(), kPictures);
    ASSERT_FALSE(read.empty());
    EXPECT_EQ(read.back(), kPictures) << "the last picture never came";
    EXPECT_TRUE(std::is_sorted(read.begin(), read.end()) &&
                std::adjacent_find(read.begin(), read.end()) == read.end())
        << "pictures repeated or out of order";
    // What reaches the stream: PipeWire's link hands on one buffer a cycle, so a picture painted
    // while this process was not scheduled for a whole cycle (a stalled machine) is replaced by the
    // next one before the stream sees it. Those are not the stream's; everything it dequeued must
    // reach the reader or be counted as passed over.
    const auto counts = stream->counts();
    const uint64_t lostBeforeTheStream = uint64_t(producer.painted()) - counts.dequeued;
    if (lostBeforeTheStream > 0)
        std::cout << "[ NOTE     ] " << lostBeforeTheStream << " of " << producer.painted()
                  << " pictures were let go of by PipeWire's link (the machine stalled a cycle)\n";
    EXPECT_LE(counts.dequeued, uint64_t(producer.painted()));
    EXPECT_EQ(counts.pictures, counts.dequeued) << "a dequeued buffer made no picture";
    if (c.mostWaiting < 0) {
        EXPECT_EQ(read.size(), counts.pictures)
            << "pictures lost or repeated; the stream ended: " << stream->endReason().toStdString();
        EXPECT_EQ(counts.taken, counts.pictures);
        EXPECT_EQ(counts.passedOver, 0u);
    } else {
        EXPECT_EQ(counts.taken + counts.passedOver, counts.pictures) << "pictures went unseen";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Readers, PipeWireOrder,
    ::testing::Values(OrderCase{"SharedMemoryPrompt", PipeWireProducer::Memory::SharedMemory, 0, -1},
                      OrderCase{"SharedMemoryLagging", PipeWireProducer::Memory::SharedMemory, 2, -1},
                      OrderCase{"LinearDmaBufLagging", PipeWireProducer::Memory::LinearDmaBuf, 2, -1},
                      OrderCase{"KeepingPacePrompt", PipeWireProducer::Memory::SharedMemory, 0, 1},
                      OrderCase{"KeepingPaceLagging", PipeWireProducer::Memory::SharedMemory, 2, 1},
                      // The screen's reader (two may wait), looking only when two came: in pairs.
                      OrderCase{"InPairs", PipeWireProducer::Memory::SharedMemory, 2, 2},
                      OrderCase{"InPairsLinearDmaBuf", PipeWireProducer::Memory::LinearDmaBuf, 2, 2},
                      // The screen's reader on a desktop sending three pictures to each look of it.
                      OrderCase{"Outpaced", PipeWireProducer::Memory::SharedMemory, 3, 2, 90, true},
                      // One picture, then nothing: the screen's reader (two may wait) still gets it.
                      OrderCase{"OnePictureThenStill", PipeWireProducer::Memory::SharedMemory, 0, 2, 1}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

} // namespace

// A still window sends its picture once, when the reader's link starts streaming, and empty
// buffers after that. Where that one picture is lost (GNOME's first one comes empty at times on a
// busy machine), the stream starts its link anew until a picture comes: the reader gets the
// window's picture either way instead of nothing until the window repaints.
struct StillCase {
    const char* name;
    bool firstLost;
    int quietMs;       // the producer hands out nothing this long after each start
    bool renewed;      // the stream must have started its link anew (else it must not have)
};

class PipeWireStill : public ::testing::TestWithParam<StillCase> {};

TEST_P(PipeWireStill, TheReaderGetsTheStillWindowsPicture)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) << "not inside the test desktop";
    const StillCase& c = GetParam();
    PipeWireProducer producer;
    producer.paintOnStartOnly(c.firstLost, c.quietMs);
    QString error;
    ASSERT_TRUE(producer.start(QStringLiteral("luma-test-still-%1").arg(QString::fromLatin1(c.name)), kColour, kWidth,
                               kHeight, PipeWireProducer::Memory::SharedMemory, &error))
        << error.toStdString();
    const std::unique_ptr<PipeWireStream> stream = PipeWireStream::connectInOrder(-1, producer.node(), &error);
    ASSERT_TRUE(stream) << error.toStdString();

    StreamFrame frame;
    bool got = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!got && !stream->ended() && std::chrono::steady_clock::now() < deadline)
        got = stream->next(0, 100, &frame, 2);
    ASSERT_TRUE(got) << "no picture; " << stream->counts().dequeued << " empty buffers dequeued; the stream "
                     << (stream->ended() ? "ended: " + stream->endReason().toStdString() : std::string("runs"));
    EXPECT_EQ(pixelAt(frame, kWidth / 2, kHeight / 2), (std::vector<int>{0x40, 0xc0, 0x20}));
    EXPECT_FALSE(stream->ended()) << stream->endReason().toStdString();
    // A producer that sent nothing yet is left to start: some give up a link started anew.
    EXPECT_EQ(stream->counts().renewed > 0, c.renewed) << stream->counts().renewed << " renewals";
}

INSTANTIATE_TEST_SUITE_P(Producers, PipeWireStill,
                         ::testing::Values(StillCase{"PictureAtStart", false, 0, false},
                                           StillCase{"FirstPictureLost", true, 0, true},
                                           StillCase{"SlowToStart", false, 5000, false}),
                         [](const ::testing::TestParamInfo<StillCase>& info) { return std::string(info.param.name); });

// A change of a still window its cast never sent (GNOME 43 at times sends only empty buffers after
// it, as it draws frames for the pointer's news, or nothing at all): the window's stream asks the
// desktop for the window as it is half a second after empty buffers followed its last picture, and
// half a second after each picture the desktop sent of its own accord (then again), by pausing and
// streaming again on the same link, and its reader gets the window as it is now, without a new link.
struct UnsentCase {
    const char* name;
    bool silent; // after the change not even empty buffers
};

class PipeWireUnsent : public ::testing::TestWithParam<UnsentCase> {};

TEST_P(PipeWireUnsent, AChangeTheDesktopNeverSentReachesTheReader)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) << "not inside the test desktop";
    const UnsentCase& c = GetParam();
    PipeWireProducer producer;
    producer.paintOnStartOnly(false);
    QString error;
    ASSERT_TRUE(producer.start(QStringLiteral("luma-test-unsent-%1").arg(QString::fromLatin1(c.name)), kColour, kWidth,
                               kHeight, PipeWireProducer::Memory::SharedMemory, &error))
        << error.toStdString();
    const std::unique_ptr<PipeWireStream> stream = PipeWireStream::connectInOrder(-1, producer.node(), &error);
    ASSERT_TRUE(stream) << error.toStdString();
    stream->refreshWhenStale();

    uint64_t after = 0;
    const auto picture = [&](std::vector<int> bgr) {
        return centreComes(*stream, &after, bgr, std::chrono::steady_clock::now() + std::chrono::seconds(60));
    };
    ASSERT_TRUE(picture({0x40, 0xc0, 0x20})) << "no first picture";
    producer.repaintUnsent(0xff2050e0, c.silent);
    EXPECT_TRUE(picture({0xe0, 0x50, 0x20})) << "the window's change never reached the reader; "
                                             << stream->counts().asked << " pictures asked for, "
                                             << stream->counts().refreshed << " links started anew, "
                                             << stream->counts().dequeued << " buffers dequeued";
    // The producer answered an ask on the link it had, with the change it had not sent.
    EXPECT_GE(stream->counts().askBrought, 1u) << stream->counts().asked << " asked, " << stream->counts().answered
                                               << " answered, " << stream->counts().refreshed << " links started anew";
    EXPECT_FALSE(stream->ended()) << stream->endReason().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Desktops, PipeWireUnsent,
                         ::testing::Values(UnsentCase{"EmptyBuffersAfterIt", false},
                                           UnsentCase{"NothingAfterIt", true}),
                         [](const ::testing::TestParamInfo<UnsentCase>& info) { return std::string(info.param.name); });

// An ask the desktop leaves unanswered starts the stream's link anew, while buffers keep coming
// (empty ones, as GNOME sends whenever it draws) and the reader looks as a share does (converted
// for the encoder, a look at once, then a wait). Each new link leaves the stream's loop running:
// PipeWire's round trip on its connection is answered, and the stream is let go of at once.
// Before, the new link was made under the stream's own picture lock, which PipeWire's callbacks
// on the loop take: the loop stopped for good and held its lock, and the cast's watch, its end
// and the share's next cast waited behind it.
TEST(PipeWireUnanswered, AStreamStartingItsLinkAnewKeepsItsLoopRunning)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) << "not inside the test desktop";
    PipeWireProducer producer;
    // Its picture as the first link starts, none for an ask: each ask starts the link anew. Empty
    // buffers 200 a second meanwhile.
    producer.countPictures(0, 200);
    producer.paintOnStartOnly(false, 0, true);
    QString error;
    ASSERT_TRUE(producer.start(QStringLiteral("luma-test-unanswered"), kColour, kWidth, kHeight,
                               PipeWireProducer::Memory::SharedMemory, &error))
        << error.toStdString();
    std::unique_ptr<PipeWireStream> stream = PipeWireStream::connectInOrder(-1, producer.node(), &error);
    ASSERT_TRUE(stream) << error.toStdString();
    stream->refreshWhenStale();
    stream->convertFor(kWidth, kHeight);
    // Asked on a thread of their own: the round trip's answer comes through the loop thread, and
    // the stream's end takes the loop's lock, which a stopped loop holds; a stream stuck so is left
    // behind.
    const auto withinSeconds = [](int seconds, std::function<void()> work) {
        const auto done = std::make_shared<std::atomic<bool>>(false);
        std::thread([done, work] {
            work();
            done->store(true);
        }).detach();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done->load() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return done->load();
    };
    uint64_t taken = 0;
    StreamFrame frame;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(45);
    uint64_t links = 0;
    while (links < 6 && !stream->ended() && std::chrono::steady_clock::now() < deadline) {
        if (stream->next(taken, 0, &frame, 2) || stream->waitNewer(taken, 30, &frame))
            taken = frame.sequence;
        if (stream->counts().refreshed == links)
            continue;
        links = stream->counts().refreshed;
        const auto ask = std::make_shared<std::atomic<uint64_t>>(0);
        PipeWireStream* asked = stream.get();
        const bool answered = withinSeconds(10, [ask, asked] {
            ask->store(asked->askPipeWire());
            while (!asked->pipeWireAnswered(ask->load()))
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        });
        if (!answered) {
            PipeWireStream* left = stream.release();
            FAIL() << "the stream's loop stopped after new link " << links << " (" << left->counts().asked
                   << " asked)";
        }
    }
    EXPECT_GE(links, 6u) << stream->counts().asked << " asked, " << stream->counts().dequeued << " buffers";
    EXPECT_FALSE(stream->ended()) << stream->endReason().toStdString();
    PipeWireStream* leaving = stream.release();
    EXPECT_TRUE(withinSeconds(10, [leaving] { delete leaving; })) << "the stream could not be let go of";
}

// A still window's cast on the rig's PipeWire, its asks settled: once the fifteenth is answered
// (12 in the first 6 s, then 1, 2, 4 s apart) the next one is due 8 s later.
class PipeWireStall : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) << "not inside the test desktop";
        pipeWire = rigProcess("pipewire.pid");
        ASSERT_GT(pipeWire, 0) << "the rig's PipeWire is not known";
        producer.paintOnStartOnly(false);
        QString error;
        ASSERT_TRUE(producer.start(QStringLiteral("luma-test-stall"), kColour, kWidth, kHeight,
                                   PipeWireProducer::Memory::SharedMemory, &error))
            << error.toStdString();
        stream = PipeWireStream::connectInOrder(-1, producer.node(), &error);
        ASSERT_TRUE(stream) << error.toStdString();
        stream->refreshWhenStale();
        ASSERT_TRUE(colourComes({0x40, 0xc0, 0x20}, std::chrono::steady_clock::now() + std::chrono::seconds(60)))
            << "no first picture";
        const auto settled = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        const auto answered = [&] {
            return stream->counts().asked >= 15 && stream->counts().answered >= stream->counts().asked;
        };
        while (!answered() && !stream->ended() && std::chrono::steady_clock::now() < settled)
            colourComes({}, std::chrono::steady_clock::now() + std::chrono::milliseconds(100));
        ASSERT_TRUE(answered()) << stream->counts().asked << " asks of the still window, " << stream->counts().answered
                                << " answered";
    }
    bool colourComes(std::vector<int> bgr, std::chrono::steady_clock::time_point until)
    {
        return centreComes(*stream, &after, bgr, until);
    }

    pid_t pipeWire = 0;
    PipeWireProducer producer;
    std::unique_ptr<PipeWireStream> stream;
    uint64_t after = 0;
};

// PipeWire stopped for a while during a still window's cast (its graph does not run): the desktop
// finds no free buffer for a change meanwhile and drops it, and the window, still again, sends
// nothing more, nor of the next change. As soon as PipeWire answers again the stream asks for the
// window as it is: its reader gets the change within a second or two, and the next one at the pace
// after a picture, not at the next of the slowed asks (up to 30 s later).
TEST_F(PipeWireStall, AChangeDroppedWhilePipeWireStoodStillReachesTheReaderWhenItRunsAgain)
{
    const uint64_t asked = stream->counts().asked;
    const ResumeAtEnd resume{pipeWire};
    ASSERT_EQ(::kill(pipeWire, SIGSTOP), 0);
    producer.repaintUnsent(0xff2050e0, true);
    // The stall itself, as a person's PipeWire that stood still: not a wait for anything.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    ASSERT_EQ(::kill(pipeWire, SIGCONT), 0);
    // Well before the next of the slowed asks, 8 s after the one before the stall.
    ASSERT_TRUE(colourComes({0xe0, 0x50, 0x20}, std::chrono::steady_clock::now() + std::chrono::seconds(4)))
        << "the change did not reach the reader 4 s after PipeWire ran again; " << stream->counts().asked - asked
        << " asks since it stopped, " << stream->counts().refreshed << " links started anew";
    // The next change the desktop does not send either is asked for at the pace after a picture.
    producer.repaintUnsent(0xff60a030, true);
    EXPECT_TRUE(colourComes({0x30, 0xa0, 0x60}, std::chrono::steady_clock::now() + std::chrono::seconds(2)))
        << "the next change did not reach the reader within 2 s; " << stream->counts().asked - asked
        << " asks since PipeWire stopped";
    EXPECT_FALSE(stream->ended()) << stream->endReason().toStdString();
}

// PipeWire standing still while an ask of the still window waits for its answer: nothing can answer
// it while PipeWire does not run, so the stream starts no link anew for it, and asks for the window
// once PipeWire runs again. Before, the unanswered ask started the link anew in the middle of the
// stop: the next of the slowed asks falling due during it, or an ask made just before PipeWire
// stopped (its half second ran out before the stall could be told).
struct StallCase {
    const char* name;
    bool rightAfterAnAsk; // else right after the asks settled: the next one falls due 8 (or 16) s into the stop
    int stopMs;
};

class PipeWireStallAsk : public PipeWireStall, public ::testing::WithParamInterface<StallCase> {};

TEST_P(PipeWireStallAsk, AnAskWhilePipeWireStandsStillStartsNoLinkAnew)
{
    const StallCase& c = GetParam();
    const uint64_t links = stream->counts().refreshed;
    const ResumeAtEnd resume{pipeWire};
    if (c.rightAfterAnAsk) {
        // Stopped as soon as the next ask is made, before the producer can answer it.
        const uint64_t asked = stream->counts().asked;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (stream->counts().asked == asked && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        ASSERT_GT(stream->counts().asked, asked) << "no ask within 20 s";
    }
    ASSERT_EQ(::kill(pipeWire, SIGSTOP), 0);
    producer.repaintUnsent(0xff2050e0, true);
    // As a person's PipeWire that stood still: not a wait for anything.
    std::this_thread::sleep_for(std::chrono::milliseconds(c.stopMs));
    EXPECT_EQ(stream->counts().refreshed, links) << "a link was started anew while PipeWire stood still";
    ASSERT_EQ(::kill(pipeWire, SIGCONT), 0);
    EXPECT_TRUE(colourComes({0xe0, 0x50, 0x20}, std::chrono::steady_clock::now() + std::chrono::seconds(4)))
        << "the change did not reach the reader 4 s after PipeWire ran again; " << stream->counts().refreshed - links
        << " links started anew";
    EXPECT_EQ(stream->counts().refreshed, links) << "the ask after the stall went unanswered";
    EXPECT_FALSE(stream->ended()) << stream->endReason().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Stops, PipeWireStallAsk,
                         ::testing::Values(StallCase{"NextAskDueDuringTheStop", false, 17000},
                                           StallCase{"StoppedRightAfterAnAsk", true, 4000}),
                         [](const ::testing::TestParamInfo<StallCase>& info) { return std::string(info.param.name); });

// A still window beside something else the desktop draws: GNOME sends the window's cast an empty
// buffer whenever it draws a frame (a clock elsewhere redraws once a second; here ten a second), no
// change of the window, and after a start the window's picture again. The stream asks for the
// window's picture every half second for six seconds after its picture, then after twice as long
// each time: the gaps between its asks grow to seconds whatever else is drawn. Before, every empty
// buffer after a picture, the ask's own included, asked again half a second later, for the whole
// share (1.7 asks a second on GNOME beside a clock); and a picture sent again after an ask's answer
// set the asks back to every half second (1.4 a second beside a clock redrawing ten times a second).
struct PaceCase {
    const char* name;
    int repeats; // the start's picture comes again in that many buffers after it
};

class PipeWireStillPace : public ::testing::TestWithParam<PaceCase> {};

TEST_P(PipeWireStillPace, AStillWindowIsAskedLessAndLessOftenWhateverElseTheDesktopDraws)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) << "not inside the test desktop";
    PipeWireProducer producer;
    producer.paintOnStartOnly(false); // its picture at each start, empty buffers at every other tick
    producer.repeatStartPicture(GetParam().repeats);
    QString error;
    ASSERT_TRUE(producer.start(QStringLiteral("luma-test-pace-%1").arg(QString::fromLatin1(GetParam().name)), kColour,
                               kWidth, kHeight,
                               PipeWireProducer::Memory::SharedMemory, &error))
        << error.toStdString();
    const std::unique_ptr<PipeWireStream> stream = PipeWireStream::connectInOrder(-1, producer.node(), &error);
    ASSERT_TRUE(stream) << error.toStdString();
    stream->refreshWhenStale();
    StreamFrame frame;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!stream->next(0, 100, &frame, 2) && !stream->ended() && std::chrono::steady_clock::now() < deadline) {
    }
    ASSERT_GT(frame.sequence, 0u) << "no first picture";
    // The asks as they come: the longest gap between two of them, and how many came before it.
    uint64_t asked = stream->counts().asked, before = 0;
    auto lastAsk = std::chrono::steady_clock::now();
    std::chrono::milliseconds longest{0};
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(40);
    while (longest < std::chrono::seconds(3) && !stream->ended() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const uint64_t now = stream->counts().asked;
        if (now == asked)
            continue;
        const auto at = std::chrono::steady_clock::now();
        const auto gap = std::chrono::duration_cast<std::chrono::milliseconds>(at - lastAsk);
        if (gap > longest) {
            longest = gap;
            before = asked;
        }
        asked = now;
        lastAsk = at;
    }
    EXPECT_GE(longest, std::chrono::seconds(3))
        << stream->counts().asked << " asks, " << stream->counts().dequeued << " buffers, none 3 s apart";
    EXPECT_GE(before, 6u) << "the asks of the first seconds after the picture";
    EXPECT_GT(stream->counts().dequeued, stream->counts().pictures + 20) << "the producer sent empty buffers meanwhile";
    EXPECT_FALSE(stream->ended()) << stream->endReason().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Desktops, PipeWireStillPace,
                         ::testing::Values(PaceCase{"EmptyBuffersBeside", 0}, PaceCase{"PictureAgainAfterEachStart", 1}),
                         [](const ::testing::TestParamInfo<PaceCase>& info) { return std::string(info.param.name); });

// The encoder's own pictures, made by the stream as each buffer comes (convertFor): each pixel
// layout the portals offer, rows longer than the picture, a crop region, an odd size, linear
// DMA-BUF; a picture of another size than the frame fitted into it. Each picture is the producer's
// visible picture converted as pixels::toI420 converts it (its own tests hold it to the encoder's
// former conversion and fit).
namespace {

// The producer's visible picture (its crop, else all of it) as tight 32-bit B, G, R, x.
std::vector<uint8_t> visiblePattern(const QRect& visible)
{
    std::vector<uint8_t> out;
    for (int y = visible.top(); y <= visible.bottom(); ++y)
        for (int x = visible.left(); x <= visible.right(); ++x) {
            const uint32_t c = PipeWireProducer::patternColour(x, y);
            out.insert(out.end(), {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16), 0});
        }
    return out;
}

std::vector<uint8_t> expectedPicture(const QRect& visible, const pixels::I420Layout& layout)
{
    const std::vector<uint8_t> bgrx = visiblePattern(visible);
    std::vector<uint8_t> out(layout.bytes);
    EXPECT_TRUE(pixels::toI420(bgrx.data(), visible.width() * 4, visible.width(), visible.height(),
                               pixels::PixelOrder::Bgrx, out.data(), layout));
    return out;
}

std::vector<uint8_t> planesOf(const StreamFrame& frame)
{
    return std::vector<uint8_t>(frame.data(), frame.data() + frame.i420.bytes);
}

// The first picture converted for the encoder (those before the stream heard of it are 32-bit).
bool nextConverted(PipeWireStream& stream, uint64_t* after, StreamFrame* frame)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!stream.ended() && std::chrono::steady_clock::now() < deadline)
        if (stream.next(*after, 100, frame, 2)) {
            *after = frame->sequence;
            if (frame->forEncoder())
                return true;
        }
    return false;
}

struct ConvertCase {
    const char* name;
    PipeWireProducer::Memory memory;
    uint32_t format;
    int width, height, rowPadding;
    QRect crop;
    QSize frame; // what the pictures are converted for (invalid: the visible picture's size)
    bool lend = false; // converted as a reader takes them (connectInOrder's lendUntilTaken)
};

class PipeWireConversion : public ::testing::TestWithParam<ConvertCase> {};

} // namespace

TEST_P(PipeWireConversion, EachPictureIsTheEncodersOwnMadeAsTheBufferCame)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) << "not inside the test desktop";
    const ConvertCase& c = GetParam();
    PipeWireProducer producer;
    PipeWireProducer::Look look;
    look.format = c.format;
    look.rowPadding = c.rowPadding;
    look.crop = c.crop;
    look.pattern = true;
    producer.setLook(look);
    QString error;
    ASSERT_TRUE(producer.start(QStringLiteral("luma-test-convert-%1").arg(QString::fromLatin1(c.name)), 0, c.width,
                               c.height, c.memory, &error))
        << error.toStdString();
    const std::unique_ptr<PipeWireStream> stream = PipeWireStream::connectInOrder(-1, producer.node(), &error, c.lend);
    ASSERT_TRUE(stream) << error.toStdString();
    const QRect visible = c.crop.isNull() ? QRect(0, 0, c.width, c.height) : c.crop;
    const QSize frameSize = c.frame.isValid() ? c.frame : visible.size();
    stream->convertFor(frameSize.width(), frameSize.height());

    uint64_t after = 0;
    StreamFrame frame;
    ASSERT_TRUE(nextConverted(*stream, &after, &frame))
        << stream->counts().dequeued << " dequeued, " << stream->counts().pictures << " pictures, "
        << stream->counts().taken << " taken; " << stream->endReason().toStdString();
    const pixels::I420Layout layout = pixels::I420Layout::padded16(frameSize.width(), frameSize.height());
    ASSERT_EQ(frame.i420, layout);
    EXPECT_EQ(frame.width, visible.width()) << "the producer's own picture size";
    EXPECT_EQ(frame.height, visible.height());
    EXPECT_TRUE(planesOf(frame) == expectedPicture(visible, layout));
    // The buffers come round again, and so do converted pictures.
    StreamFrame later;
    ASSERT_TRUE(nextConverted(*stream, &after, &later)) << stream->endReason().toStdString();
    EXPECT_TRUE(planesOf(later) == expectedPicture(visible, layout));
    // Back to 32-bit copies when the reader asks for them.
    stream->convertFor(0, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    bool copied = false;
    while (!copied && std::chrono::steady_clock::now() < deadline)
        if (stream->next(after, 100, &later, 2)) {
            after = later.sequence;
            copied = !later.forEncoder();
        }
    EXPECT_TRUE(copied) << stream->counts().dequeued << " dequeued, " << stream->counts().pictures << " pictures, "
                        << stream->counts().taken << " taken; " << (stream->ended() ? stream->endReason().toStdString() : "");
    EXPECT_EQ(later.stride, visible.width() * 4);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PipeWireConversion,
    ::testing::Values(
        ConvertCase{"Bgrx", PipeWireProducer::Memory::SharedMemory, SPA_VIDEO_FORMAT_BGRx, 400, 300, 0, {}, {}},
        ConvertCase{"BgraLongRows", PipeWireProducer::Memory::SharedMemory, SPA_VIDEO_FORMAT_BGRA, 400, 300, 64, {}, {}},
        ConvertCase{"Rgbx", PipeWireProducer::Memory::SharedMemory, SPA_VIDEO_FORMAT_RGBx, 400, 300, 0, {}, {}},
        ConvertCase{"RgbaLongRows", PipeWireProducer::Memory::SharedMemory, SPA_VIDEO_FORMAT_RGBA, 400, 300, 36, {}, {}},
        ConvertCase{"Cropped", PipeWireProducer::Memory::SharedMemory, SPA_VIDEO_FORMAT_BGRx, 400, 300, 0,
                    QRect(17, 9, 301, 203), {}},
        ConvertCase{"OddSize", PipeWireProducer::Memory::SharedMemory, SPA_VIDEO_FORMAT_BGRx, 333, 187, 12, {}, {}},
        ConvertCase{"LinearDmaBuf", PipeWireProducer::Memory::LinearDmaBuf, SPA_VIDEO_FORMAT_BGRx, 400, 300, 0, {}, {}},
        ConvertCase{"FittedIntoTheScreen", PipeWireProducer::Memory::SharedMemory, SPA_VIDEO_FORMAT_RGBx, 400, 300, 0,
                    {}, QSize(1280, 720)},
        ConvertCase{"CroppedAndFitted", PipeWireProducer::Memory::LinearDmaBuf, SPA_VIDEO_FORMAT_BGRA, 400, 300, 20,
                    QRect(40, 30, 200, 150), QSize(640, 360)},
        ConvertCase{"LentBgrx", PipeWireProducer::Memory::SharedMemory, SPA_VIDEO_FORMAT_BGRx, 400, 300, 0, {}, {}, true},
        ConvertCase{"LentRgbaCropped", PipeWireProducer::Memory::SharedMemory, SPA_VIDEO_FORMAT_RGBA, 400, 300, 36,
                    QRect(17, 9, 301, 203), {}, true},
        ConvertCase{"LentLinearDmaBufFitted", PipeWireProducer::Memory::LinearDmaBuf, SPA_VIDEO_FORMAT_BGRx, 333, 187,
                    12, {}, QSize(1280, 720), true}),
    [](const ::testing::TestParamInfo<ConvertCase>& info) { return std::string(info.param.name); });

// The pointer the producer tells beside its pictures is drawn into the encoder's picture over its
// rectangle alone (inside, and partly outside at the picture's edge); one that alone moved brings a
// picture of its own with the pointer where it is now, and the picture before, still held, stays as
// it was.
// Streams that convert their pictures for the encoder: as they come, or lent until taken.
// The luma of a counted producer's picture n, as converted for the encoder.
static uint8_t lumaOfCounted(int n)
{
    const uint32_t c = PipeWireProducer::countedColour(n);
    const uint8_t bgrx[4] = {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16), 0};
    uint8_t y[2 * 2], u[1], v[1];
    pixels::bgraToI420(bgrx, 4, 1, 1, y, 2, u, v, 1);
    return y[0];
}

class PipeWireForEncoder : public ::testing::TestWithParam<bool> {
protected:
    // Starts `producer` (kWidth x kHeight, shared memory) and a stream of it converting for a frame
    // of that size; null (with the reason) when either cannot start.
    std::unique_ptr<PipeWireStream> start(PipeWireProducer& producer, const QString& name, std::string* why)
    {
        QString error;
        if (!producer.start(QStringLiteral("luma-test-%1-%2").arg(name).arg(GetParam()), 0, kWidth, kHeight,
                            PipeWireProducer::Memory::SharedMemory, &error)) {
            *why = error.toStdString();
            return nullptr;
        }
        std::unique_ptr<PipeWireStream> stream = PipeWireStream::connectInOrder(-1, producer.node(), &error, GetParam());
        if (stream)
            stream->convertFor(kWidth, kHeight);
        *why = error.toStdString();
        return stream;
    }
};

TEST_P(PipeWireForEncoder, ThePointerIsDrawnIntoTheEncodersPictureAndMovedWithoutTouchingAHeldPicture)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) << "not inside the test desktop";
    constexpr int kSide = 8;
    PipeWireProducer::Look look;
    look.pattern = true;
    look.pointer = true;
    look.pointerX = 20;
    look.pointerY = 15;
    look.shapeWidth = look.shapeHeight = kSide;
    for (int i = 0; i < kSide * kSide; ++i)
        look.shape.push_back(i % kSide == 0 ? 0xffffffffu : i % 3 ? 0xff000000u : 0x80400000u);
    PipeWireProducer producer;
    producer.setLook(look);
    std::string why;
    const std::unique_ptr<PipeWireStream> stream = start(producer, QStringLiteral("pointer"), &why);
    ASSERT_TRUE(stream) << why;
    const pixels::I420Layout layout = pixels::I420Layout::padded16(kWidth, kHeight);
    const std::vector<uint8_t> clean = expectedPicture(QRect(0, 0, kWidth, kHeight), layout);
    const auto withPointerAt = [&](int x, int y) {
        std::vector<uint8_t> out = clean;
        pixels::blendPointerI420(out.data(), layout,
                                 pixels::PointerPlacement{look.shape.data(), kSide, kSide, x, y, kSide, kSide});
        return out;
    };

    uint64_t after = 0;
    StreamFrame drawn;
    ASSERT_TRUE(nextConverted(*stream, &after, &drawn)) << stream->endReason().toStdString();
    // The shape comes with the first picture; one converted before the stream read it may lack it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!drawn.cursor.shown() && std::chrono::steady_clock::now() < deadline)
        ASSERT_TRUE(nextConverted(*stream, &after, &drawn));
    ASSERT_TRUE(drawn.cursor.shown()) << "no shape told";
    EXPECT_TRUE(planesOf(drawn) == withPointerAt(20, 15)) << "not drawn as the pixel library draws it";

    const StreamFrame held = drawn;
    const std::vector<uint8_t> heldPlanes = planesOf(held);
    struct Move {
        int x, y;
    } moves[] = {{100, 80}, {kWidth - 3, kHeight - 2}, {-4, 10}};
    for (const Move& move : moves) {
        SCOPED_TRACE(std::to_string(move.x) + "," + std::to_string(move.y));
        producer.movePointer(move.x, move.y);
        StreamFrame moved;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < until && !(moved.cursor.x == move.x && moved.cursor.y == move.y))
            ASSERT_TRUE(nextConverted(*stream, &after, &moved)) << stream->endReason().toStdString();
        EXPECT_TRUE(planesOf(moved) == withPointerAt(move.x, move.y)) << "the pointer left something behind";
    }
    EXPECT_TRUE(planesOf(held) == heldPlanes) << "a picture still held was written";
}

// A reader that holds every picture it took while many more come: pictures still held are never
// handed out again (their colours stay), though the stream's pool keeps only a few.
TEST_P(PipeWireForEncoder, APictureStillHeldIsNeverWrittenAgain)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) << "not inside the test desktop";
    constexpr int kPictures = 30;
    PipeWireProducer producer;
    producer.countPictures(kPictures, 30);
    std::string why;
    const std::unique_ptr<PipeWireStream> stream = start(producer, QStringLiteral("pool"), &why);
    ASSERT_TRUE(stream) << why;
    const pixels::I420Layout layout = pixels::I420Layout::padded16(kWidth, kHeight);
    std::vector<StreamFrame> held;
    std::vector<uint8_t> seen;
    uint64_t after = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (producer.painted() < kPictures || stream->latest().sequence > after) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << producer.painted() << " painted";
        StreamFrame frame;
        if (!stream->next(after, 100, &frame, -1))
            continue;
        after = frame.sequence;
        if (!frame.forEncoder())
            continue;
        held.push_back(frame);
        seen.push_back(frame.data()[size_t(kHeight / 2) * layout.yStride + kWidth / 2]);
    }
    ASSERT_GT(held.size(), 10u);
    for (size_t i = 0; i < held.size(); ++i)
        EXPECT_EQ(held[i].data()[size_t(kHeight / 2) * layout.yStride + kWidth / 2], seen[i]) << "picture " << i;
    EXPECT_EQ(seen.back(), lumaOfCounted(kPictures));
    std::set<const uint8_t*> buffers;
    for (const StreamFrame& frame : held)
        buffers.insert(frame.data());
    EXPECT_EQ(buffers.size(), held.size()) << "two pictures held share their pixels";
}

// A reader the desktop outpaces (it takes one picture in three, two may wait): converted as they
// come, every picture costs a conversion; lent until taken, only those taken do, and those passed
// over go back to the producer unread, which goes on (its buffers come back).
TEST_P(PipeWireForEncoder, PicturesPassedOverAreNotConvertedWhereLent)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) << "not inside the test desktop";
    const bool lend = GetParam();
    constexpr int kPictures = 60;
    PipeWireProducer producer;
    producer.countPictures(kPictures, 30);
    std::string why;
    const std::unique_ptr<PipeWireStream> stream = start(producer, QStringLiteral("passed"), &why);
    ASSERT_TRUE(stream) << why;
    uint64_t after = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Until the last picture came and was taken (the stream's pictures are numbered as they come;
    // the newest is not asked for: that is a look too).
    while (!(producer.painted() == kPictures && after >= stream->counts().pictures) &&
           std::chrono::steady_clock::now() < deadline) {
        // Looks only once three more came (or the last one did).
        while (stream->counts().pictures < after + 3 && producer.painted() < kPictures &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        StreamFrame frame;
        if (stream->next(after, 100, &frame, 2)) {
            after = frame.sequence;
            EXPECT_TRUE(frame.forEncoder());
        }
    }
    const auto counts = stream->counts();
    EXPECT_EQ(producer.painted(), kPictures) << "the producer stopped: its buffers did not come back";
    EXPECT_GT(counts.passedOver, 10u);
    EXPECT_EQ(counts.taken + counts.passedOver, counts.pictures);
    if (lend)
        EXPECT_LE(counts.converted, counts.taken) << "a picture passed over was converted";
    else
        EXPECT_GE(counts.converted + 1, counts.pictures) << "a picture came unconverted";
}

// A reader that took the pictures there were and then does not look for a while (a new choice
// starting, its first picture awaited): the producer is never left without a free buffer (a counted
// producer then stops; sway's portal asks the compositor again and again, and a second cast of the
// screen gets nothing), and the picture the reader takes next is the newest.
TEST_P(PipeWireForEncoder, AReaderThatStopsLookingLeavesTheProducerABuffer)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) << "not inside the test desktop";
    constexpr int kPictures = 12;
    PipeWireProducer producer;
    producer.countPictures(kPictures, 30);
    std::string why;
    const std::unique_ptr<PipeWireStream> stream = start(producer, QStringLiteral("unread"), &why);
    ASSERT_TRUE(stream) << why;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Takes pictures until a look finds none newer: that look lets go of the one taken before.
    StreamFrame first;
    while (!stream->next(0, 100, &first, 2))
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << producer.painted() << " painted";
    for (StreamFrame later; stream->next(first.sequence, 0, &later, 2);)
        first = later;
    while (producer.painted() < kPictures && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(producer.painted(), kPictures) << "the producer stopped: the stream held every buffer";
    // The last picture reaches the stream once PipeWire hands it over; the reader's next look takes
    // it (those before it that waited are passed over).
    const pixels::I420Layout layout = pixels::I420Layout::padded16(kWidth, kHeight);
    const auto lumaOf = [&](const StreamFrame& frame) {
        return frame.forEncoder() ? int(frame.data()[size_t(kHeight / 2) * layout.yStride + kWidth / 2]) : -1;
    };
    while (lumaOf(stream->latest()) != lumaOfCounted(kPictures) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    StreamFrame newest;
    ASSERT_TRUE(stream->next(first.sequence, 100, &newest, 0));
    EXPECT_EQ(lumaOf(newest), lumaOfCounted(kPictures));
}

INSTANTIATE_TEST_SUITE_P(Streams, PipeWireForEncoder, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Lent" : "ConvertedAtOnce");
                         });

namespace {

// The links out of a node, destroyed from a connection of the test's own, as PipeWire destroys the
// links a session manager made once it ended; `makeAnew`: each made again between the same ports
// right after, as a session manager that links anew (kept once this connection goes). True when
// there was at least one.
bool destroyLinksOutOf(uint32_t node, bool makeAnew = false)
{
    pw_thread_loop* loop = pw_thread_loop_new("luma-test-links", nullptr);
    pw_context* context = pw_context_new(pw_thread_loop_get_loop(loop), nullptr, 0);
    pw_thread_loop_start(loop);
    pw_thread_loop_lock(loop);
    pw_core* core = pw_context_connect(context, nullptr, 0);
    struct Link {
        uint32_t id;
        std::string outputPort, inputNode, inputPort;
    };
    struct Seen {
        uint32_t node;
        std::vector<Link> links;
        int doneSeq = -1;
        bool done = false;
        pw_thread_loop* loop;
    } seen{node, {}, -1, false, loop};
    pw_registry* registry = core ? pw_core_get_registry(core, PW_VERSION_REGISTRY, 0) : nullptr;
    spa_hook registryListener{}, coreListener{};
    static const pw_registry_events registryEvents = [] {
        pw_registry_events events{};
        events.version = PW_VERSION_REGISTRY_EVENTS;
        events.global = [](void* data, uint32_t id, uint32_t, const char* type, uint32_t, const spa_dict* props) {
            auto* seen = static_cast<Seen*>(data);
            const char* output = props ? spa_dict_lookup(props, PW_KEY_LINK_OUTPUT_NODE) : nullptr;
            const auto text = [props](const char* key) {
                const char* value = spa_dict_lookup(props, key);
                return std::string(value ? value : "");
            };
            if (type && std::strcmp(type, PW_TYPE_INTERFACE_Link) == 0 && output &&
                std::strtoul(output, nullptr, 10) == seen->node)
                seen->links.push_back(
                    {id, text(PW_KEY_LINK_OUTPUT_PORT), text(PW_KEY_LINK_INPUT_NODE), text(PW_KEY_LINK_INPUT_PORT)});
        };
        return events;
    }();
    static const pw_core_events coreEvents = [] {
        pw_core_events events{};
        events.version = PW_VERSION_CORE_EVENTS;
        events.done = [](void* data, uint32_t, int seq) {
            auto* seen = static_cast<Seen*>(data);
            if (seq == seen->doneSeq) {
                seen->done = true;
                pw_thread_loop_signal(seen->loop, false);
            }
        };
        return events;
    }();
    bool any = false;
    if (registry) {
        pw_registry_add_listener(registry, &registryListener, &registryEvents, &seen);
        pw_core_add_listener(core, &coreListener, &coreEvents, &seen);
        const auto roundTrip = [&] {
            seen.done = false;
            seen.doneSeq = pw_core_sync(core, PW_ID_CORE, 0);
            timespec until{};
            pw_thread_loop_get_time(loop, &until, 10 * SPA_NSEC_PER_SEC);
            while (!seen.done && pw_thread_loop_timed_wait_full(loop, &until) == 0) {
            }
        };
        roundTrip();
        any = !seen.links.empty();
        for (const Link& link : seen.links)
            pw_registry_destroy(registry, link.id);
        roundTrip();
        for (const Link& link : seen.links)
            if (makeAnew) {
                const std::string output = std::to_string(node);
                const spa_dict_item items[] = {
                    SPA_DICT_ITEM_INIT(PW_KEY_LINK_OUTPUT_NODE, output.c_str()),
                    SPA_DICT_ITEM_INIT(PW_KEY_LINK_OUTPUT_PORT, link.outputPort.c_str()),
                    SPA_DICT_ITEM_INIT(PW_KEY_LINK_INPUT_NODE, link.inputNode.c_str()),
                    SPA_DICT_ITEM_INIT(PW_KEY_LINK_INPUT_PORT, link.inputPort.c_str()),
                    SPA_DICT_ITEM_INIT(PW_KEY_OBJECT_LINGER, "true"),
                };
                const spa_dict props = SPA_DICT_INIT_ARRAY(items);
                pw_core_create_object(core, "link-factory", PW_TYPE_INTERFACE_Link, PW_VERSION_LINK, &props, 0);
            }
        if (makeAnew)
            roundTrip();
        spa_hook_remove(&registryListener);
        spa_hook_remove(&coreListener);
        pw_proxy_destroy(reinterpret_cast<pw_proxy*>(registry));
    }
    if (core)
        pw_core_disconnect(core);
    pw_thread_loop_unlock(loop);
    pw_thread_loop_stop(loop);
    pw_context_destroy(context);
    pw_thread_loop_destroy(loop);
    return any;
}

bool within(int seconds, const std::function<bool()>& holds)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!holds()) {
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

} // namespace

// A producer of the test's own and a stream of it, read newest first, that got its first picture.
class PipeWireLink : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) << "not inside the test desktop";
        QString error;
        ASSERT_TRUE(producer.start(QStringLiteral("luma-test-link"), kColour, kWidth, kHeight,
                                   PipeWireProducer::Memory::SharedMemory, &error))
            << error.toStdString();
        stream = PipeWireStream::connect(-1, producer.node(), &error);
        ASSERT_TRUE(stream) << error.toStdString();
        ASSERT_TRUE(stream->waitNewer(0, 20000, &frame)) << stream->endReason().toStdString();
    }

    PipeWireProducer producer;
    std::unique_ptr<PipeWireStream> stream;
    StreamFrame frame; // the last picture read
};

// A stream whose link goes after it streamed (the session manager that made it ended: PipeWire
// removes the links it made) waits for a link from that moment, as at its start, so that the cast's
// watch can tell the session manager's silence; the session manager is held (SIGSTOP) meanwhile, so
// that it does not link the stream again at once. The stream also tells which process made its
// producer's node (here: this one). Before, the wait was counted only from a connection or a link
// started anew, and a stream whose link went waited "0 ms" for ever.
TEST_F(PipeWireLink, AStreamWhoseLinkWentWaitsForALinkFromThen)
{
    const pid_t sessionManager = rigProcess("wireplumber.pid");
    ASSERT_GT(sessionManager, 0) << "the rig's session manager is not known";
    EXPECT_TRUE(within(10, [&] { return stream->waitsForLinkMs() == 0; })) << stream->waitsForLinkMs();
    EXPECT_TRUE(within(10, [&] { return stream->producerPid() == ::getpid(); })) << stream->producerPid();

    ASSERT_EQ(::kill(sessionManager, SIGSTOP), 0);
    const ResumeAtEnd resume{sessionManager};
    ASSERT_TRUE(destroyLinksOutOf(producer.node())) << "the producer had no link";
    EXPECT_TRUE(within(10, [&] { return stream->waitsForLinkMs() > 0; })) << "the stream waits for no link";
    EXPECT_TRUE(within(10, [&] { return stream->waitsForLinkMs() >= 1000; })) << stream->waitsForLinkMs();
    EXPECT_EQ(stream->counts().linksLost, 1u);
    EXPECT_FALSE(stream->ended()) << stream->endReason().toStdString();
}

// A still window's stream whose ask for the window PipeWire tells only after the stream streamed
// again (PipeWire stood still while the stream paused, and took up the pause and the resume at
// once): that pause is the ask's own, no link went, and the stream waits for none. Before, it was
// taken for a lost link and the wait began: a still window's stream that then stayed paused for 6 s
// would have had the session manager told silent. A link that goes after it is lost as ever.
struct LatePauseCase {
    const char* name;
    bool linkGoesAfter; // then the links out of the producer's node are destroyed, the session manager held
};

class PipeWireLatePause : public ::testing::TestWithParam<LatePauseCase> {};

TEST_P(PipeWireLatePause, AnAsksPauseToldLateIsNoLostLink)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) << "not inside the test desktop";
    const pid_t pipeWire = rigProcess("pipewire.pid"), sessionManager = rigProcess("wireplumber.pid");
    ASSERT_GT(pipeWire, 0) << "the rig's PipeWire is not known";
    ASSERT_GT(sessionManager, 0) << "the rig's session manager is not known";
    PipeWireProducer producer;
    producer.paintOnStartOnly(false); // its picture as each start answers an ask
    QString error;
    ASSERT_TRUE(producer.start(QStringLiteral("luma-test-late-pause-%1").arg(QLatin1String(GetParam().name)),
                               kColour, kWidth, kHeight, PipeWireProducer::Memory::SharedMemory, &error))
        << error.toStdString();
    const std::unique_ptr<PipeWireStream> stream = PipeWireStream::connectInOrder(-1, producer.node(), &error);
    ASSERT_TRUE(stream) << error.toStdString();
    stream->refreshWhenStale();
    uint64_t after = 0;
    const auto readUntil = [&](const std::function<bool()>& holds, int seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!holds() && !stream->ended() && std::chrono::steady_clock::now() < until)
            centreComes(*stream, &after, {}, std::chrono::steady_clock::now() + std::chrono::milliseconds(20));
        return holds();
    };
    ASSERT_TRUE(centreComes(*stream, &after, {0x40, 0xc0, 0x20}, std::chrono::steady_clock::now() + std::chrono::seconds(30)))
        << "no first picture";
    // Right after an ask's answer the next one is half a second away (asks come that often in the
    // first seconds after a picture): PipeWire stands still from now until well after it.
    const uint64_t answered = stream->counts().answered;
    ASSERT_TRUE(readUntil([&] { return stream->counts().answered > answered; }, 20)) << "no ask answered";
    const ResumeAtEnd resume{pipeWire};
    ASSERT_EQ(::kill(pipeWire, SIGSTOP), 0);
    const uint64_t asked = stream->counts().asked;
    ASSERT_TRUE(within(3, [&] { return stream->counts().asked > asked; })) << "no ask while PipeWire stood still";
    // The stall itself goes on as a person's PipeWire that stood still (not a wait for anything):
    // four times as long as the stream waits for word of its pause before it streams again.
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    ASSERT_EQ(::kill(pipeWire, SIGCONT), 0);
    ASSERT_TRUE(readUntil([&] { return stream->counts().answered > answered + 1; }, 10))
        << "no ask answered after PipeWire ran again";
    EXPECT_EQ(stream->counts().linksLost, 0u) << "the ask's pause was taken for a lost link";
    EXPECT_EQ(stream->waitsForLinkMs(), 0);
    if (GetParam().linkGoesAfter) {
        ASSERT_EQ(::kill(sessionManager, SIGSTOP), 0);
        const ResumeAtEnd resumeSessionManager{sessionManager};
        ASSERT_TRUE(destroyLinksOutOf(producer.node())) << "the producer had no link";
        EXPECT_TRUE(within(10, [&] { return stream->waitsForLinkMs() >= 1000; })) << stream->waitsForLinkMs();
        EXPECT_EQ(stream->counts().linksLost, 1u);
    }
    EXPECT_FALSE(stream->ended()) << stream->endReason().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Asks, PipeWireLatePause,
                         ::testing::Values(LatePauseCase{"AskAlone", false}, LatePauseCase{"LinkGoesAfter", true}),
                         [](const ::testing::TestParamInfo<LatePauseCase>& info) { return std::string(info.param.name); });

// A session manager that links the stream anew again and again over a long share (here the links
// out of the producer's node destroyed and made again from a connection of the test's own, twenty
// times, each such connection a client that comes and goes): what the stream keeps of PipeWire's
// registry stays as it was (the watch of each link that went and each client that left let go of),
// and it streams on after each new link, each lost link told. Before, the proxy of every link that
// went and the process of every client that left were kept until the stream ended. Destroyed as
// the registry tells a link's going, a link's proxy named a resource the server had removed: an
// error on the connection, which ended the stream.
TEST_F(PipeWireLink, AStreamLinkedAnewAgainAndAgainKeepsNothingOfLinksAndClientsThatWent)
{
    ASSERT_TRUE(within(10, [&] { return stream->registryKept().links >= 1 && stream->producerPid() > 0; }))
        << "the stream's link is not known";
    const PipeWireStream::RegistryKept before = stream->registryKept();
    constexpr int kLinksAnew = 20;
    for (int n = 1; n <= kLinksAnew; ++n) {
        ASSERT_TRUE(within(10, [&] { return stream->counts().linksLost == uint64_t(n - 1); }));
        ASSERT_TRUE(destroyLinksOutOf(producer.node(), true)) << "link " << n << ": the producer had no link";
        ASSERT_TRUE(within(10, [&] { return stream->counts().linksLost == uint64_t(n); }))
            << "link " << n << " went untold";
        const uint64_t seen = frame.sequence;
        ASSERT_TRUE(within(20, [&] { return stream->waitNewer(seen, 100, &frame) && stream->waitsForLinkMs() == 0; }))
            << "no picture after link " << n << " was made anew: " << stream->endReason().toStdString();
    }
    const auto kept = [&] {
        const PipeWireStream::RegistryKept now = stream->registryKept();
        return now.links <= before.links && now.clients <= before.clients;
    };
    EXPECT_TRUE(within(10, kept)) << stream->registryKept().links << " links watched (" << before.links
                                  << " before), the processes of " << stream->registryKept().clients << " clients kept ("
                                  << before.clients << " before)";
    EXPECT_FALSE(stream->ended()) << stream->endReason().toStdString();
}
