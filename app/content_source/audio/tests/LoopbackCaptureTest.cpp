// The loopback capture: conversion, channel choice, resampling against sox, chunking, the codes of
// its failures, the renewal after silence and a Stop that waits for the capture thread; on the
// stand-in, then end to end on a sound server of the test's own while paplay plays a sine.
#include "content_source/audio/CoreAudio.h"
#include "content_source/audio/IReceiver.h"
#include "content_source/audio/LoopbackAudioCapture.h"
#include "content_source/audio/SampleConversion.h"
#include "content_source/audio/SoxrLibrary.h"

#include "SignalTools.h"

#include <audio/FakeAudioDevices.h>

#include "testsupport/PrivateSoundServer.h"
#include "testsupport/Process.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Keeps every chunk; can block inside the call to show that Stop waits for it.
class Collector : public IReceiver {
public:
    // Runs on the capture thread. The chunk is stored and announced before the optional sleep, and
    // the sleep happens outside the lock, so a test can see the bytes arrive while this call is
    // still in progress. The exchange with 0 makes one setting of the delay block one call.
    void onAudioData(const char* data, int size) override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_chunks.emplace_back(data, size_t(size));
            m_changed.notify_all();
        }
        if (m_blockMs > 0) {
            m_inside = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(m_blockMs.exchange(0)));
            m_inside = false;
        }
    }
    // Returns false on a timeout. The total is checked under the lock before any waiting, so bytes
    // that came in before the call count too.
    bool waitForBytes(size_t bytes, int timeoutMs)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return totalLocked() >= bytes; });
    }
    // Returns a copy, so the caller can walk the chunks without the lock while the capture thread
    // may still add to them.
    std::vector<std::string> chunks()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_chunks;
    }
    std::string all()
    {
        std::string bytes;
        for (const auto& chunk : chunks())
            bytes += chunk;
        return bytes;
    }
    std::atomic<int> m_blockMs{0};
    std::atomic<bool> m_inside{false};

private:
    // The caller holds m_mutex. Taking it here as well would lock a non-recursive mutex twice on
    // one thread, since waitForBytes calls this from its wait predicate.
    size_t totalLocked() const
    {
        size_t total = 0;
        for (const auto& chunk : m_chunks)
            total += chunk.size();
        return total;
    }
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_chunks;
};

// The QByteArray constructor copies the bytes, so a temporary vector can be passed in.
template <typename T>
QByteArray packetOf(const std::vector<T>& samples)
{
    return QByteArray(reinterpret_cast<const char*>(samples.data()), int(samples.size() * sizeof(T)));
}

// A capture over the stand-in with a clock the test moves.
struct FakeCapture {
    // Order matters here: the capture is built from the devices and its clock function reads the
    // clock through `this`, so both are declared before it and are destroyed after it.
    std::shared_ptr<audio::FakeAudioDevices> devices = std::make_shared<audio::FakeAudioDevices>("Speakers");
    // Milliseconds, atomic because the test moves it while the capture thread may read it.
    std::atomic<int64_t> clock{1000};
    CoreAudio capture{devices, nullptr, [this] { return clock.load(); }};
    audio::FakeLoopbackScript& script() { return devices->loopback(); }
};

TEST(SampleConversion, FloatToSixteenBitsIsClamped)
{
    // The rows fit scaling by 32767, adding 0.5 and cutting toward zero, which is why the two
    // signs differ: 0.5 gives 16384 but -0.5 gives -16383, and -1.0 gives -32766. Values beyond
    // the range stop at the 16-bit limits, infinities included, and NaN becomes silence.
    const struct {
        float in;
        int16_t out;
    } rows[] = {{1.0f, 32767}, {-1.0f, -32766}, {1.5f, 32767}, {-1.5f, -32768}, {0.0f, 0},
                {0.5f, 16384}, {-0.5f, -16383}, {NAN, 0},        {INFINITY, 32767}, {-INFINITY, -32768}};
    for (const auto& row : rows)
        EXPECT_EQ(floatSampleTo16Bit(row.in), row.out) << row.in;
}

TEST(SampleConversion, IntegersKeepTheirTopSixteenBitsAndTheFirstChannels)
{
    // Two frames of three channels, of which two are kept: 0x7FFF0000 and 0x00010000 are third
    // channels and drop out. From the rest the lower 16 bits are cut, so 0x12345678 becomes
    // 0x1234.
    const std::vector<int32_t> in = {0x12345678, int32_t(0x89ABCDEF), 0x7FFF0000, 0x01020304, -1, 0x00010000};
    std::vector<int16_t> out;
    convertFramesTo16Bit(reinterpret_cast<const uint8_t*>(in.data()), 2, audio::LoopbackFormat{48000, 3, 32, false}, 2, out);
    EXPECT_EQ(out, (std::vector<int16_t>{0x1234, int16_t(0x89AB), 0x0102, -1}));
    // Two mono 24-bit samples, lowest byte first: 0x11 0x22 0x33 is 0x332211, whose top 16 bits
    // are 0x3322.
    const uint8_t s24[] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66};
    out.clear();
    convertFramesTo16Bit(s24, 2, audio::LoopbackFormat{48000, 1, 24, false}, 1, out);
    EXPECT_EQ(out, (std::vector<int16_t>{0x3322, 0x6655}));
}

TEST(LoopbackCapture, FailuresAnswerTheirCodesAndLeaveItStopped)
{
    FakeCapture fake;
    Collector receiver;
    // A queued result applies to one open: the Init after the failed one succeeds with nothing
    // else changed.
    fake.script().queueOpenResult(audio::LoopbackStream::NoDefaultSink);
    EXPECT_EQ(fake.capture.Init(2, 16), -30);
    EXPECT_EQ(fake.capture.Start(&receiver), -60) << "nothing open";
    ASSERT_EQ(fake.capture.Init(2, 16), 0);
    // A null receiver is refused and also closes what Init had opened, so the next Start finds
    // nothing open and a new Init is needed.
    EXPECT_EQ(fake.capture.Start(nullptr), -5);
    EXPECT_EQ(fake.capture.Start(&receiver), -60) << "-5 released everything";

    // No resampler library: a rate change cannot be made; the endpoint's own rate needs none.
    CoreAudio withoutSoxr(fake.devices, [] { return std::shared_ptr<const SoxrLibrary>(); });
    ASSERT_EQ(withoutSoxr.Init(2, 16), 0);
    EXPECT_EQ(withoutSoxr.SetSampleRate(48000), 0);
    // The endpoint runs at 48000, so this rate needs the missing library. Like -5, the failure
    // releases the capture, as the -60 from Start shows.
    EXPECT_EQ(withoutSoxr.SetSampleRate(44100), -10);
    EXPECT_EQ(withoutSoxr.Start(&receiver), -60);

    // Init still succeeds with this queued; the failure shows up in Start.
    fake.script().queueStartResult(audio::LoopbackStream::StartFailed);
    ASSERT_EQ(fake.capture.Init(2, 16), 0);
    EXPECT_EQ(fake.capture.Start(&receiver), -100);
    // Only 16-bit output.
    ASSERT_EQ(fake.capture.Init(2, 8), -50);
}

TEST(LoopbackCapture, ChannelsAreTheFewerOfEndpointAndAsked)
{
    FakeCapture fake;
    ASSERT_EQ(fake.capture.Init(6, 16), 0);
    EXPECT_EQ(fake.capture.GetChannels(), 2);
    EXPECT_EQ(fake.capture.GetBitsPerSample(), 16);
    fake.script().setFormat(audio::LoopbackFormat{48000, 6, 32, false});
    ASSERT_EQ(fake.capture.Init(2, 32), 0 - 50) << "32-bit output is not offered";
    ASSERT_EQ(fake.capture.Init(2, 16), 0);
    EXPECT_EQ(fake.capture.GetChannels(), 2);
    // The endpoint's own rate keeps the resampler out, so the samples can be compared exactly.
    ASSERT_EQ(fake.capture.SetSampleRate(48000), 0);
    // Two frames of two 16-bit channels are 8 bytes, so the single packet below fills one chunk.
    fake.capture.SetBufferSize(8);
    Collector receiver;
    ASSERT_EQ(fake.capture.Start(&receiver), 0);
    // Two six-channel frames. Each value is a small number shifted up by 16 bits, so the
    // conversion gives back 1 to 12; the first two channels of each frame are 1, 2 and 7, 8.
    fake.script().pushPacket(packetOf(std::vector<int32_t>{0x10000, 0x20000, 0x30000, 0x40000, 0x50000, 0x60000,
                                                            0x70000, 0x80000, 0x90000, 0xA0000, 0xB0000, 0xC0000}));
    ASSERT_TRUE(receiver.waitForBytes(8, 5000));
    fake.capture.Stop();
    EXPECT_EQ(receiver.all(), std::string(packetOf(std::vector<int16_t>{1, 2, 7, 8}).toStdString()));
}

TEST(LoopbackCapture, ChunksReachTheBufferSizeAndSixteenBitStereoPassesAsItIs)
{
    FakeCapture fake;
    fake.script().setFormat(audio::LoopbackFormat{44100, 2, 16, false});
    ASSERT_EQ(fake.capture.Init(2, 16), 0);
    ASSERT_EQ(fake.capture.SetSampleRate(44100), 0);
    fake.capture.SetBufferSize(4850);
    Collector receiver;
    ASSERT_EQ(fake.capture.Start(&receiver), 0);
    // 441 stereo frames are 10 ms at 44100 Hz, or 1764 bytes.
    std::vector<int16_t> samples(441 * 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = int16_t(i);
    for (int packet = 0; packet < 12; ++packet)
        fake.script().pushPacket(packetOf(samples));
    // Two packets hold 3528 bytes, still under 4850, and the third brings 5292. A chunk is
    // therefore not cut at the buffer size, and twelve packets make four chunks with nothing left
    // over.
    ASSERT_TRUE(receiver.waitForBytes(4 * 5292, 5000));
    fake.capture.Stop();
    const auto chunks = receiver.chunks();
    ASSERT_EQ(chunks.size(), 4u);
    for (const auto& chunk : chunks) {
        EXPECT_EQ(chunk.size(), 5292u) << "three 1764-byte packets make the first chunk of at least 4850";
        // Each chunk begins at a packet's start, so nothing was lost or carried over from the
        // chunk before.
        EXPECT_EQ(chunk.substr(0, 1764), packetOf(samples).toStdString());
    }
}

// 48000 Hz float stereo to 22050 Hz 16-bit mono beside sox's own conversion of the same samples.
TEST(LoopbackCapture, ResamplesAsSoxDoes)
{
    const std::string sox = testsupport::findProgram("sox");
    if (sox.empty())
        GTEST_SKIP() << "sox is not installed";
    FakeCapture fake;
    ASSERT_EQ(fake.capture.Init(1, 16), 0);
    ASSERT_EQ(fake.capture.SetSampleRate(22050), 0);
    fake.capture.SetBufferSize(4850);
    Collector receiver;
    ASSERT_EQ(fake.capture.Start(&receiver), 0);
    std::vector<float> input;
    for (int i = 0; i < 96000; ++i) {
        // A sweep from 300 to 3000 Hz over the two seconds: no period to confuse the alignment.
        const double t = i / 48000.0;
        // The phase is the integral of the frequency 300 + 1350 t, which reaches 3000 Hz at t = 2
        // s.
        const float value = float(0.5 * std::sin(2.0 * M_PI * (300.0 * t + 2700.0 * t * t / 4.0)));
        input.push_back(value);
        // Left and right are equal, so it makes no difference to the comparison whether mono is
        // the first channel or a mix of both.
        input.push_back(value);
    }
    // 960 floats are 480 stereo frames, 10 ms per packet.
    for (size_t start = 0; start < input.size(); start += 960)
        fake.script().pushPacket(packetOf(std::vector<float>(input.begin() + long(start), input.begin() + long(start + 960))));
    // 44100 bytes are 22050 mono samples, one of the two seconds sent. This also guarantees enough
    // samples for the subtraction of 200 below, which is unsigned and would wrap on a shorter
    // capture.
    ASSERT_TRUE(receiver.waitForBytes(2 * 22050, 10000));
    fake.capture.Stop();

    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("in.raw"), packetOf(input).toStdString());
    const auto run = testsupport::runProcess(sox, {"-t", "raw", "-r", "48000", "-e", "floating-point", "-b", "32", "-c", "2",
                                                   dir.file("in.raw"), "-t", "raw", "-e", "signed", "-b", "16", "-c", "1",
                                                   "-r", "22050", dir.file("ref.raw")});
    ASSERT_EQ(run.exitCode, 0) << run.error;
    const auto captured = signaltools::samplesOf(receiver.all());
    // The capture keeps back what does not fill a chunk yet: compare what it delivered.
    auto reference = signaltools::samplesOf(testsupport::readFile(dir.file("ref.raw")));
    // Ends the reference 200 samples before the capture does, so that a small positive lag still
    // finds captured samples to compare with.
    reference.resize(std::min(reference.size(), captured.size() - 200));
    const auto aligned = signaltools::align(captured, reference, 500);
    // 30 dB means the difference carries at most a thousandth of the signal's power.
    EXPECT_GE(aligned.snrDb, 30.0) << "lag " << aligned.lag;
    // Both conversions start from the same first sample, so a larger lag would mean that the
    // capture adds a delay or drops its beginning.
    EXPECT_LT(std::fabs(aligned.lag), 2.0);
}

TEST(LoopbackCapture, RenewsTheStreamAfterTwoSecondsWithoutPackets)
{
    FakeCapture fake;
    ASSERT_EQ(fake.capture.Init(2, 16), 0);
    ASSERT_EQ(fake.capture.SetSampleRate(48000), 0);
    // One stereo 16-bit frame, so that a packet of a single frame already reaches the receiver.
    fake.capture.SetBufferSize(4);
    Collector receiver;
    ASSERT_EQ(fake.capture.Start(&receiver), 0);
    EXPECT_EQ(fake.capture.streamsOpened(), 1);
    // Polls against the real clock, since the fake one moves only when the test moves it. The
    // final comparison is for equality, so one renewal too many fails as well.
    auto waitForStreams = [&](int streams) {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (fake.capture.streamsOpened() < streams && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
        return fake.capture.streamsOpened() == streams;
    };
    // Exactly at the limit. The short real sleep gives the capture thread time to look at the
    // clock and renew wrongly, if it were going to.
    fake.clock += 2000;
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(fake.capture.streamsOpened(), 1) << "2000 ms is not more than 2000 ms";
    fake.clock += 1;
    ASSERT_TRUE(waitForStreams(2));
    // The silence is counted anew from the last renewal, so another full 2001 ms is needed for the
    // third stream.
    fake.clock += 2001;
    ASSERT_TRUE(waitForStreams(3));
    // A packet keeps the stream; a failing renewal ends the capture.
    fake.script().pushPacket(packetOf(std::vector<float>{0.25f, 0.25f}));
    // Wait until the packet has been taken before moving the clock; handled after the jump, it
    // could count as fresh and no renewal would be due.
    ASSERT_TRUE(receiver.waitForBytes(4, 5000));
    fake.script().queueOpenResult(audio::LoopbackStream::NoServer);
    fake.clock += 2001;
    // The attempt that fails with NoServer is counted too, hence 4.
    ASSERT_TRUE(waitForStreams(4));
    // Far more than two seconds pass, yet the count stays: the capture has ended and does not try
    // again.
    fake.clock += 5000;
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(fake.capture.streamsOpened(), 4);
    fake.capture.Stop();
}

TEST(LoopbackCapture, StopWaitsForTheCaptureThread)
{
    FakeCapture fake;
    ASSERT_EQ(fake.capture.Init(2, 16), 0);
    ASSERT_EQ(fake.capture.SetSampleRate(48000), 0);
    fake.capture.SetBufferSize(4);
    Collector receiver;
    // Set before Start, so that the first chunk finds it.
    receiver.m_blockMs = 300;
    ASSERT_EQ(fake.capture.Start(&receiver), 0);
    fake.script().pushPacket(packetOf(std::vector<float>{0.5f, 0.5f}));
    // Returns as soon as the chunk is stored, while the receiver is still sleeping in its 300 ms,
    // so Stop is called in the middle of the callback.
    ASSERT_TRUE(receiver.waitForBytes(4, 5000));
    fake.capture.Stop();
    EXPECT_FALSE(receiver.m_inside.load()) << "Stop returned while the receiver still ran";
    // Pushed after Stop, this packet must not reach the receiver: one chunk remains the total.
    fake.script().pushPacket(packetOf(std::vector<float>{0.5f, 0.5f}));
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(receiver.chunks().size(), 1u);
}

// The road of the session's audio on a sound server of the test's own: 2 channels, 16 bits,
// 44100 Hz, 4850-byte chunks while paplay plays a 3 s float 1000 Hz sine made by sox.
TEST(LoopbackCapture, CapturesWhatPaplayPlays)
{
    const std::string sox = testsupport::findProgram("sox");
    const std::string paplay = testsupport::findProgram("paplay");
    // Both tools come from the machine, so their absence skips the test instead of failing it.
    if (sox.empty() || paplay.empty())
        GTEST_SKIP() << "sox or paplay is not installed";
    testsupport::PrivateSoundServer server;
    if (!server.isRunning())
        GTEST_SKIP() << server.failure();
    testsupport::TempDir dir;
    const std::string sine = dir.file("sine.wav");
    ASSERT_EQ(testsupport::runProcess(sox, {"-n", "-r", "48000", "-c", "2", "-b", "32", "-e", "floating-point", sine,
                                            "synth", "3", "sine", "1000", "vol", "0.5"})
                  .exitCode,
              0);

    // The capture is handed a plain pointer, so the receiver has to live until StopAudioCap has
    // returned.
    Collector receiver;
    ASSERT_EQ(InitAudioCapParam(2, 16), 0);
    ASSERT_EQ(SetAudioCapSampleRate(44100), 0);
    SetAudioCapBufferSize(4850);
    ASSERT_EQ(StartAudioCap(&receiver), 0);
    const auto played = testsupport::runProcess(paplay, {"--server=" + server.address(), sine}, "", 30000);
    ASSERT_EQ(played.exitCode, 0) << played.error;
    // paplay has drained: the tone was rendered, only the last chunk (under 4850 bytes) stays in
    // the capture. A stream is heard from the moment the capture follows it, a few milliseconds
    // after it appears.
    receiver.waitForBytes(size_t(44100) * 4 * 3 - 2 * 4850, 10000);
    // The wait above aims at 529200 - 9700 = 519500 bytes, and its result is not asserted: if it
    // times out, the length check further down decides whether too much is missing.
    StopAudioCap();

    const auto chunks = receiver.chunks();
    ASSERT_FALSE(chunks.empty());
    for (const auto& chunk : chunks)
        EXPECT_GE(chunk.size(), 4850u);
    ASSERT_EQ(testsupport::runProcess(sox, {sine, "-r", "44100", "-b", "16", "-e", "signed", "-t", "raw",
                                            dir.file("reference.raw")})
                  .exitCode,
              0);
    const auto reference = signaltools::channel(signaltools::samplesOf(testsupport::readFile(dir.file("reference.raw"))), 2, 0);
    const auto capturedBoth = signaltools::samplesOf(receiver.all());
    const auto captured = signaltools::channel(capturedBoth, 2, 0);
    // The tone as captured: between the first and the last sample that is not silence.
    const auto loud = [](int16_t v) { return std::abs(int(v)) > 100; };
    // If no sample is loud, the start becomes captured.size() and the end 0, so the assertion
    // below catches silence before the tone is cut out. Otherwise the end is one past the last
    // loud sample.
    const auto toneStart = size_t(std::find_if(captured.begin(), captured.end(), loud) - captured.begin());
    const auto toneEnd = captured.size() - size_t(std::find_if(captured.rbegin(), captured.rend(), loud) - captured.rbegin());
    ASSERT_LT(toneStart, toneEnd) << "no tone captured";
    const std::vector<int16_t> tone(captured.begin() + long(toneStart), captured.begin() + long(toneEnd));
    // Three seconds are 132300 samples per channel; the 5 % allowed to be missing are 6615
    // samples, or 150 ms.
    EXPECT_GE(tone.size(), reference.size() * 95 / 100) << "the capture lost more than 150 ms of the tone";
    // Against sox's own conversion: where the tone lies in the reference (a whole number of periods
    // either way), then to a fraction of a sample.
    const auto aligned = signaltools::align(reference, tone, 500);
    // Here the reference is the signal searched and the tone the one looked for, because the tone
    // may be the shorter of the two.
    EXPECT_GE(aligned.snrDb, 30.0);

    // Positions in one channel are frame numbers, and a stereo 16-bit frame has 4 bytes.
    const std::string bytes = receiver.all().substr(toneStart * 4, tone.size() * 4);
    testsupport::writeFile(dir.file("captured.raw"), bytes);
    ASSERT_EQ(testsupport::runProcess(sox, {"-t", "raw", "-r", "44100", "-e", "signed", "-b", "16", "-c", "2",
                                            dir.file("captured.raw"), dir.file("captured.wav")})
                  .exitCode,
              0);
    const auto info = testsupport::runProcess(sox, {"--i", dir.file("captured.wav")});
    EXPECT_NE(info.output.find("Sample Rate    : 44100"), std::string::npos) << info.output;
    EXPECT_NE(info.output.find("Precision      : 16-bit"), std::string::npos) << info.output;
    EXPECT_NE(info.output.find("Channels       : 2"), std::string::npos) << info.output;
    // sox prints the `stat` figures to its error stream, so they are read from there; `-n`
    // discards the audio.
    const auto stat = testsupport::runProcess(sox, {dir.file("captured.wav"), "-n", "remix", "1", "stat"});
    const auto at = stat.error.find("Rough   frequency:");
    ASSERT_NE(at, std::string::npos) << stat.error;
    // 18 is the length of the label just found, and stoi skips the spaces before the number.
    const int frequency = std::stoi(stat.error.substr(at + 18));
    EXPECT_GE(frequency, 990);
    EXPECT_LE(frequency, 1010);
}

} // namespace
