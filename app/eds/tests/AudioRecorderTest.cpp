// The wave-in recorder and its grabber thread on the simulated wave-in devices: packets as the
// receivers read them, buffer sizes, device choice by name and line, a device that goes away, and
// start and stop of the grabber thread.
#include "eds/EDSAudioGrabber.h"
#include "eds/EDSAudioRecorder.h"

#include "codecs/EDSTimestampProvider.h"

#include "LogCapture.h"

#include <testsupport/PrivateSoundServer.h>
#include <testsupport/Process.h>
#include <testsupport/TempDir.h>
#include <testsupport/WaitUntil.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QMutex>
#include <QSet>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

class CountingClock : public EDSTimestampProvider {
public:
    uint32_t getTimestamp() override { return ++mvNow; }
    std::atomic<uint32_t> mvNow{1000};
};

// Takes the grabber thread's blocks the way the server core does.
class BlockSink : public QObject {
    Q_OBJECT
public:
    QList<QByteArray> take()
    {
        QMutexLocker lock(&mvMutex);
        return mvBlocks;
    }
    int size()
    {
        QMutexLocker lock(&mvMutex);
        return mvBlocks.size();
    }
public slots:
    void mpOnAudioDataAvailable(QByteArray aBlock)
    {
        QMutexLocker lock(&mvMutex);
        mvBlocks.append(aBlock);
    }

private:
    QMutex mvMutex;
    QList<QByteArray> mvBlocks;
};

wavein::SimulatedWaveIn::DeviceSpec device(const QString& name, const QString& identity, const QByteArray& pcm = {},
                                           std::vector<wavein::SourceLine> lines = {})
{
    wavein::SimulatedWaveIn::DeviceSpec spec;
    spec.caps.name = name;
    spec.caps.identity = identity;
    spec.caps.formats = wavein::kAllFormats;
    spec.pcm = pcm;
    spec.lines = lines.empty() ? std::vector<wavein::SourceLine>{{"Line In", true, 2}} : lines;
    return spec;
}

bool pumpUntil(const std::function<bool()>& done)
{
    return testsupport::waitUntil([&] {
        QCoreApplication::processEvents();
        return done();
    });
}

TEST(AudioRecorder, ToneAndSilencePacketsAsReceiversReadThem)
{
    if (testsupport::findProgram("sox").empty())
        GTEST_SKIP() << "sox is not installed";
    testsupport::TempDir dir;
    const std::string wav = dir.file("tone.wav"), raw = dir.file("tone.raw");
    ASSERT_EQ(testsupport::runProcess("sox", {"-n", "-r", "22050", "-c", "2", "-b", "16", wav, "synth", "1", "sine", "440"}).exitCode, 0);
    ASSERT_EQ(testsupport::runProcess("sox", {wav, "-t", "raw", raw}).exitCode, 0);
    QFile file(QString::fromStdString(raw));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pcm = file.readAll();
    ASSERT_EQ(pcm.size(), 88200);

    auto waveIn = std::make_shared<wavein::SimulatedWaveIn>(8.0);
    waveIn->addDevice(device("Line", "line-1", pcm));
    CountingClock clock;
    BlockSink sink;
    {
        EDSAudioGrabberThread thread(&sink, &clock, waveIn);
        thread.mfGrabber()->mpSetAudioCodec(1);
        ASSERT_TRUE(thread.mpOpenDevice("Line:Line In"));
        thread.mpStartRecording();
        // A whole second of tone is 30 buffers; then silence.
        ASSERT_TRUE(pumpUntil([&] { return sink.size() >= 31; }));
        thread.mpStopRecording();
    }
    const QList<QByteArray> blocks = sink.take();
    QByteArray joined;
    for (int i = 0; i < 30; ++i) {
        ASSERT_EQ(blocks[i].size(), 16 + 2940) << i;
        joined += blocks[i].mid(16);
    }
    EXPECT_EQ(joined, pcm);
    // The header as a receiver unpacks it.
    const auto r = testsupport::runProcess(
        "python3", {"-c", "import struct,sys;print(struct.unpack('>BQIBBB', bytes.fromhex(sys.argv[1])))",
                    blocks[0].left(16).toHex().toStdString()});
    const quint64 stamp = qFromBigEndian<quint64>(reinterpret_cast<const uchar*>(blocks[0].constData()) + 1);
    EXPECT_EQ(r.output, "(1, " + std::to_string(stamp) + ", 22050, 2, 16, 0)\n");
    EXPECT_GT(stamp, 1000u);
    // Silence: 20 bytes ending in the frames x 1000.
    const QByteArray silent = blocks[30];
    ASSERT_EQ(silent.size(), 20);
    EXPECT_EQ(uchar(silent[15]), 0xFF);
    EXPECT_EQ(qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(silent.constData()) + 16), 735000u);
}

TEST(AudioRecorder, BufferSizesCodecAndFailedStart)
{
    auto waveIn = std::make_shared<wavein::SimulatedWaveIn>(20.0);
    waveIn->addDevice(device("Line", "line-1", QByteArray(2940 * 3, '\x11')));
    CountingClock clock;
    EDSAudioRecorder recorder(&clock, waveIn);
    EXPECT_EQ(recorder.mfBufferSize(), 2940);
    QString error;
    EXPECT_FALSE(recorder.mpStartRecording(&error));
    EXPECT_EQ(error, "Recording device is not open.");
    ASSERT_TRUE(recorder.mpOpenDevice("Line:Line In"));
    EXPECT_EQ(recorder.mpGetSelectedDevice(), "Line:Line In");
    ASSERT_TRUE(recorder.mpSetFormat(11025, 1, 16));
    EXPECT_EQ(recorder.mfBufferSize(), 734);
    ASSERT_TRUE(recorder.mpSetFormat(22050, 2, 16));
    EXPECT_EQ(recorder.mpGetSupportedFormats().size(), 8u);

    // A start that fails leaves no recording behind.
    waveIn->fail(wavein::SimulatedWaveIn::Operation::Add, wavein::kInvalidParameter);
    EXPECT_FALSE(recorder.mpStartRecording(&error));
    EXPECT_EQ(error, "Error in waveInAddBuffer: Invalid parameter passed.\n");
    EXPECT_FALSE(recorder.mpIsRecording());

    // Codec 2: sound gives empty packets and the error line, silence is still sent.
    QList<QByteArray> packets;
    QObject::connect(&recorder, &EDSAudioRecorder::sgAudioDataAvailable, [&](QByteArray p) { packets << p; });
    testlog::take();
    ASSERT_TRUE(recorder.mpStartRecording(&error)) << error.toStdString();
    ASSERT_TRUE(pumpUntil([&] { return packets.size() >= 4; }));
    recorder.mpStopRecording();
    EXPECT_TRUE(packets[0].isEmpty());
    EXPECT_EQ(packets[3].size(), 20);
    EXPECT_GE(testlog::count(testlog::take(), "Encoding of Ogg Vorbis audio is not supported."), 3);
}

TEST(AudioRecorder, StatisticsAfterAMinute)
{
    auto waveIn = std::make_shared<wavein::SimulatedWaveIn>(20.0);
    waveIn->addDevice(device("Line", "line-1"));
    CountingClock stamps;
    std::atomic<qint64> now{5000};
    EDSAudioRecorder recorder(&stamps, waveIn, [&] { return now.load(); });
    ASSERT_TRUE(recorder.mpOpenDevice("Line:Line In"));
    QList<QPair<uint, uint>> statistics;
    int packets = 0;
    QObject::connect(&recorder, &EDSAudioRecorder::sgAudioRecorderStatistics,
                     [&](uint actual, uint expected) { statistics.append({actual, expected}); });
    QObject::connect(&recorder, &EDSAudioRecorder::sgAudioDataAvailable, [&](QByteArray) { ++packets; });
    ASSERT_TRUE(recorder.mpStartRecording());
    ASSERT_TRUE(pumpUntil([&] { return packets >= 5; }));
    recorder.mpSynchronise();
    EXPECT_TRUE(statistics.isEmpty());
    // A minute later the next buffer reports the minute's rate; the counters start again.
    now += 60000;
    const int before = packets;
    ASSERT_TRUE(pumpUntil([&] { return !statistics.isEmpty(); }));
    recorder.mpStopRecording();
    ASSERT_EQ(statistics.size(), 1);
    EXPECT_EQ(statistics[0].second, 88200u);
    // Every buffer up to and with the reporting one, over sixty seconds.
    EXPECT_GE(statistics[0].first, uint(2940 * (before + 1) / 60));
    EXPECT_LE(statistics[0].first, uint(2940 * (packets + 1) / 60));
}

TEST(AudioRecorder, DevicesByLoopbackNameLineAndIdentity)
{
    struct Case {
        const char* name;
        std::vector<wavein::SimulatedWaveIn::DeviceSpec> devices;
        const char* open;
        bool result;
        const char* selected;
    };
    const std::vector<Case> cases = {
        {"loopback by device name",
         {device("Microphone Array", "mic"), device("STEREO MIX (Realtek)", "mix", {}, {{"Stereo", true, 2}})},
         "default", false, "STEREO MIX (Realtek):Stereo"},
        {"loopback by line",
         {device("Microphone Array", "mic"),
          device("Sound Card", "card", {}, {{"Mic", true, 0}, {"What U Hear", false, 2}})},
         "default", true, "Sound Card:What U Hear"},
        {"no colon: the device without a line", {device("Sound Card", "card")}, "Sound Card", false, "Sound Card:Line In"},
        {"device and line", {device("Sound Card", "card", {}, {{"Mic", true, 0}, {"Aux", true, 2}})}, "Sound Card:Aux",
         true, "Sound Card:Aux"},
        {"nothing found", {device("Microphone Array", "mic")}, "default", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto waveIn = std::make_shared<wavein::SimulatedWaveIn>();
        for (const auto& d : c.devices)
            waveIn->addDevice(d);
        CountingClock clock;
        EDSAudioRecorder recorder(&clock, waveIn);
        EXPECT_EQ(recorder.mpOpenDevice(c.open), c.result);
        EXPECT_EQ(recorder.mpGetSelectedDevice().toStdString(), c.selected);
    }
}

TEST(AudioRecorder, LostDeviceIsFoundAgainByIdentity)
{
    auto waveIn = std::make_shared<wavein::SimulatedWaveIn>(20.0);
    waveIn->addDevice(device("USB Audio", "usb-1"));
    waveIn->addDevice(device("Line", "line-1"));
    CountingClock clock;
    EDSAudioRecorder recorder(&clock, waveIn);
    ASSERT_TRUE(recorder.mpOpenDevice("Line:Line In"));
    QList<QByteArray> packets;
    QObject::connect(&recorder, &EDSAudioRecorder::sgAudioDataAvailable, [&](QByteArray p) { packets << p; });
    ASSERT_TRUE(recorder.mpStartRecording());
    ASSERT_TRUE(pumpUntil([&] { return packets.size() >= 2; }));
    // The line device goes away and comes back as another entry with the same identity.
    waveIn->removeDevice("Line");
    waveIn->addDevice(device("Line (2)", "line-1"));
    const int opensBefore = waveIn->opens();
    ASSERT_TRUE(pumpUntil([&] { return waveIn->opens() > opensBefore; }));
    EXPECT_TRUE(recorder.mpIsRecording());
    EXPECT_EQ(recorder.mpGetSelectedDevice(), "Line (2):Line In");
    const int seen = packets.size();
    ASSERT_TRUE(pumpUntil([&] { return packets.size() > seen + 2; }));
    recorder.mpStopRecording();
}

TEST(AudioGrabberThread, StartTwiceConnectsOnce)
{
    auto waveIn = std::make_shared<wavein::SimulatedWaveIn>(20.0);
    waveIn->addDevice(device("Line", "line-1"));
    CountingClock clock;
    BlockSink sink;
    EDSAudioGrabberThread thread(&sink, &clock, waveIn);
    ASSERT_TRUE(thread.mpOpenDevice("Line:Line In"));
    testlog::take();
    thread.mpStartRecording();
    thread.mpStartRecording();
    ASSERT_TRUE(pumpUntil([&] { return sink.size() >= 6; }));
    thread.mpStopRecording();
    thread.mpStopRecording();
    const auto lines = testlog::take();
    EXPECT_EQ(testlog::count(lines, "Starting recording audio."), 1);
    EXPECT_EQ(testlog::count(lines, "Stopping recording audio."), 1);
    // Each buffer arrived once: the stamps never repeat.
    QSet<quint64> stamps;
    for (const QByteArray& b : sink.take())
        stamps.insert(qFromBigEndian<quint64>(reinterpret_cast<const uchar*>(b.constData()) + 1));
    EXPECT_EQ(stamps.size(), sink.size());
}

TEST(AudioRecorderOnPulse, DefaultRecordsWhatTheSpeakersPlay)
{
    if (testsupport::findProgram("sox").empty() || testsupport::findProgram("paplay").empty())
        GTEST_SKIP() << "sox or paplay is not installed";
    testsupport::PrivateSoundServer server;
    if (!server.isRunning())
        GTEST_SKIP() << server.failure();
    testsupport::TempDir dir;
    const std::string sine = dir.file("sine.wav"), recorded = dir.file("recorded.raw");
    ASSERT_EQ(testsupport::runProcess("sox", {"-n", "-r", "48000", "-c", "2", "-b", "16", sine, "synth", "4", "sine",
                                              "1000", "vol", "0.5"})
                  .exitCode,
              0);
    CountingClock clock;
    BlockSink sink;
    EDSAudioGrabberThread thread(&sink, &clock, wavein::makePulseWaveIn());
    thread.mpOpenDevice("default");
    ASSERT_TRUE(thread.mfGrabber()->mpIsDeviceOpen());
    EXPECT_TRUE(thread.mpGetCurrentDevice().startsWith("Laptop Speakers (playback)")) << thread.mpGetCurrentDevice().toStdString();
    thread.mfGrabber()->mpSetAudioCodec(1);
    thread.mpStartRecording();
    QProcess player;
    player.start("paplay", {QString::fromStdString(sine)});
    ASSERT_TRUE(player.waitForStarted());
    // One second of sound after the first sounding block.
    auto sounding = [&] {
        QByteArray pcm;
        for (const QByteArray& b : sink.take())
            if (b.size() > 20 && uchar(b[15]) == 0)
                pcm += b.mid(16);
        return pcm;
    };
    ASSERT_TRUE(pumpUntil([&] { return sounding().size() >= 88200 + 2940 * 3; }));
    thread.mpStopRecording();
    player.kill();
    player.waitForFinished();
    QFile out(QString::fromStdString(recorded));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(sounding().mid(2940 * 3, 88200)); // past the stream's fade-in
    out.close();
    const auto stat = testsupport::runProcess(
        "sox", {"-t", "raw", "-r", "22050", "-c", "2", "-b", "16", "-e", "signed-integer", recorded, "-n", "remix", "1", "stat"});
    const size_t at = stat.error.find("Rough   frequency:");
    ASSERT_NE(at, std::string::npos) << stat.error;
    const int frequency = std::stoi(stat.error.substr(at + 18));
    EXPECT_GE(frequency, 990) << stat.error;
    EXPECT_LE(frequency, 1010) << stat.error;
}

} // namespace

#include "AudioRecorderTest.moc"
