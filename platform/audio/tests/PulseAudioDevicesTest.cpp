// The PulseAudio back end against a sound server of the test's own (never the user's): its
// answers equal pactl's, mute reaches the server, notifications arrive, the loopback stream
// records what is played, and without a server everything answers its neutral value at once.
#include "audio/CapturePlaybackMute.h"
#include "audio/audio.h"

#include "testsupport/PrivateSoundServer.h"
#include "testsupport/ScopedEnv.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using testsupport::PrivateSoundServer;

// GTEST_SKIP returns from the function it stands in, so this belongs directly in a test's body,
// before anything that needs the server.
#define REQUIRE_SERVER(server)                                                                                         \
    if (!(server).isRunning())                                                                                         \
    GTEST_SKIP() << (server).failure()

// The dB figure of "pactl get-sink-volume" ("... / -10.00 dB, ...").
double pactlDb(const std::string& volume)
{
    // Takes the first channel's figure: the first " dB" ends it and the last slash before that
    // begins it. From "/ -10.00 dB" this cuts " -10.00", and stod skips the leading space.
    const auto unit = volume.find(" dB");
    const auto slash = volume.rfind('/', unit);
    return std::stod(volume.substr(slash + 1, unit - slash - 1));
}

// Records the notifications; waits for one with a deadline.
class Recorder : public audio::DeviceNotifications {
public:
    // One shape for all kinds of notification. muted has a meaning only for "mute", which in turn
    // carries no id or name.
    struct Note {
        std::string kind;
        int flow;
        QString id;
        QString name;
        bool muted;
    };
    void onDeviceAdded(const audio::Endpoint& e) override { add({"added", e.flow, e.id, e.name, false}); }
    void onDeviceRemoved(const audio::Endpoint& e) override { add({"removed", e.flow, e.id, e.name, false}); }
    void onDeviceStateChanged(const audio::Endpoint& e, int) override { add({"state", e.flow, e.id, e.name, false}); }
    void onDefaultDeviceChanged(int flow, const audio::Endpoint& e) override
    {
        add({"default", flow, e.id, e.name, false});
    }
    void onCaptureMuteNotify(bool muted) override { add({"mute", 1, QString(), QString(), muted}); }

    bool waitFor(const std::function<bool(const Note&)>& match, int timeoutMs)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Searches everything recorded so far, so a notification that came before the call counts
        // too. Notes are never removed: an earlier match also satisfies a later wait, so each test
        // has to look for something distinct.
        return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
            for (const Note& note : m_notes)
                if (match(note))
                    return true;
            return false;
        });
    }

private:
    void add(Note note)
    {
        // Notifications may come on another thread than the test's, so m_notes is changed and
        // searched only under this mutex.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_notes.push_back(std::move(note));
        m_changed.notify_all();
    }
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Note> m_notes;
};

TEST(PulseAudioDevices, AnswersAsPactlDoesAndMutesOnTheServer)
{
    PrivateSoundServer server;
    REQUIRE_SERVER(server);
    ASSERT_EQ(server.pactl({"set-sink-volume", "speakers", "-10dB"}).exitCode, 0);
    ASSERT_EQ(server.pactl({"set-source-mute", "microphone", "1"}).exitCode, 0);
    auto devices = audio::make_audio();

    const audio::Endpoint sink = devices->defaultDevice(audio::Render);
    EXPECT_EQ(sink.id, "speakers");
    EXPECT_EQ(sink.name, "Laptop Speakers");
    EXPECT_EQ(devices->defaultPlaybackDeviceName(), "Laptop Speakers");
    EXPECT_EQ(devices->defaultDevice(audio::Capture).name, "Microphone");
    float level = 0, minimum = 0, maximum = 0;
    ASSERT_TRUE(devices->defaultDeviceVolume(audio::Render, &level, &minimum, &maximum));
    // pactl prints two decimals, hence the tolerance of 0.01.
    EXPECT_NEAR(level, pactlDb(server.query({"get-sink-volume", "speakers"})), 0.01);
    EXPECT_FLOAT_EQ(minimum, -65.25f);
    EXPECT_FLOAT_EQ(maximum, 0.0f);
    EXPECT_TRUE(devices->isDefaultDeviceMuted(audio::Capture));
    EXPECT_FALSE(devices->isDefaultDeviceMuted(audio::Render));
    // The sink's monitor is no microphone.
    EXPECT_EQ(devices->activeDeviceCount(audio::Capture), 1);
    EXPECT_EQ(devices->activeDeviceCount(audio::Render), 1);
    // Flow 0 counts both directions: one sink and one source.
    EXPECT_EQ(devices->activeDeviceCount(0), 2);

    QString id;
    ASSERT_TRUE(devices->setDefaultDeviceMute(audio::Render, true, &id));
    EXPECT_EQ(id, "speakers");
    EXPECT_EQ(server.query({"get-sink-mute", "speakers"}), "Mute: yes");
    // The sink is still muted from the call above. The mute must be remembered all the same, so
    // that restoreAtExit has an endpoint to unmute.
    ASSERT_TRUE(audio::capture_mute::muteDefaultPlayback(*devices));
    audio::capture_mute::restoreAtExit();
    EXPECT_EQ(server.query({"get-sink-mute", "speakers"}), "Mute: no");
    EXPECT_TRUE(audio::capture_mute::rememberedEndpoint().isEmpty());
    EXPECT_EQ(devices->endpoint("microphone").flow, audio::Capture);
    // Flow 0 marks an endpoint that was not found: a monitor source cannot be looked up as a
    // device.
    EXPECT_EQ(devices->endpoint("speakers.monitor").flow, 0);
}

TEST(PulseAudioDevices, ReportsNewRemovedDefaultAndMuteChanges)
{
    PrivateSoundServer server;
    REQUIRE_SERVER(server);
    auto devices = audio::make_audio();
    Recorder recorder;
    ASSERT_TRUE(devices->startNotifications(&recorder, "microphone"));
    // load-module prints the new module's index, which unload-module needs further down to take
    // the sink away again.
    const std::string module = server.query({"load-module", "module-null-sink", "sink_name=headset",
                                             "sink_properties=\"device.description='Headset'\""});
    ASSERT_FALSE(module.empty());
    EXPECT_TRUE(recorder.waitFor([](const Recorder::Note& n) { return n.kind == "added" && n.name == "Headset"; }, 5000));
    ASSERT_EQ(server.pactl({"set-default-sink", "headset"}).exitCode, 0);
    EXPECT_TRUE(recorder.waitFor(
        [](const Recorder::Note& n) { return n.kind == "default" && n.flow == audio::Render && n.id == "headset"; },
        5000));
    ASSERT_EQ(server.pactl({"set-source-mute", "microphone", "1"}).exitCode, 0);
    EXPECT_TRUE(recorder.waitFor([](const Recorder::Note& n) { return n.kind == "mute" && n.muted; }, 5000));
    ASSERT_EQ(server.pactl({"unload-module", module}).exitCode, 0);
    // The device is gone by now, yet its notification must still carry the friendly name.
    EXPECT_TRUE(
        recorder.waitFor([](const Recorder::Note& n) { return n.kind == "removed" && n.name == "Headset"; }, 5000));
    // recorder is declared after devices and so destroyed first; the notifications have to end
    // before that.
    devices->stopNotifications();
}

TEST(PulseAudioDevices, LoopbackRecordsWhatTheDefaultSinkPlaysAlsoWhileItIsMuted)
{
    PrivateSoundServer server;
    REQUIRE_SERVER(server);
    auto devices = audio::make_audio();
    auto stream = devices->createLoopbackStream();
    ASSERT_EQ(stream->open(), 0);
    EXPECT_EQ(stream->endpointId(), "speakers");
    const audio::LoopbackFormat format = stream->format();
    // The sink's format is one the recording keeps, so these are the test server's own rate,
    // channels and float32 samples.
    EXPECT_EQ(format.sampleRate, 48000);
    EXPECT_EQ(format.channels, 2);
    EXPECT_EQ(format.bitsPerSample, 32);
    EXPECT_TRUE(format.floatingPoint);
    ASSERT_EQ(stream->start(), 0);

    // The sharing capture keeps the laptop's playback muted: the streams are still heard.
    ASSERT_EQ(server.pactl({"set-sink-mute", "speakers", "1"}).exitCode, 0);
    // 0.5 s of a square wave of amplitude 0.5: samples of magnitude 0.5 arrive.
    testsupport::TempDir dir;
    std::string samples;
    // 24000 frames at 48000 Hz are 0.5 s. The sign changes every 24 frames, so a period takes 48
    // frames and the tone is 1 kHz. Each frame holds the value twice, once per channel, which
    // makes 192000 bytes.
    for (int i = 0; i < 24000; ++i) {
        const float value = (i / 24) % 2 ? 0.5f : -0.5f;
        samples.append(reinterpret_cast<const char*>(&value), 4).append(reinterpret_cast<const char*>(&value), 4);
    }
    testsupport::writeFile(dir.file("square.raw"), samples);
    // Plays on a thread of its own because the test has to poll while pacat runs.
    std::thread player([&] {
        testsupport::runProcess(testsupport::findProgram("pacat"),
                                {"--server=" + server.address(), "--format=float32le", "--rate=48000",
                                 "--channels=2", "--playback", dir.file("square.raw")},
                                std::string(), 15000);
    });
    bool heard = false;
    QElapsedTimer clock;
    clock.start();
    // Ends at the first matching sample, or after 10 s if none comes.
    while (!heard && clock.elapsed() < 10000) {
        const uint8_t* data = nullptr;
        uint32_t frames = 0;
        if (!stream->nextPacket(&data, &frames)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            continue;
        }
        const auto* values = reinterpret_cast<const float*>(data);
        // Two samples per frame. The inner fabs accepts both halves of the wave; silence is 0.5
        // away from the expected magnitude and does not match.
        for (uint32_t i = 0; i < frames * 2 && !heard; ++i)
            heard = std::fabs(std::fabs(values[i]) - 0.5f) < 0.01f;
        // Needed after each packet, as nextPacket returns no further one while a stream's data is
        // still lent out.
        stream->releasePacket();
    }
    // Joined before the check and before dir goes: pacat reads its file from there, and destroying
    // a thread that is still joinable ends the process.
    player.join();
    EXPECT_TRUE(heard);
}

TEST(PulseAudioDevices, WithoutAServerAnswersNeutralValuesAtOnce)
{
    testsupport::TempDir dir;
    testsupport::ScopedEnv env;
    // Set before the back end is made. The socket path lies in the test's own directory, where no
    // server listens, so no running server can answer instead.
    env.set("PULSE_SERVER", "unix:" + dir.file("nothing-listens-here"));
    auto devices = audio::make_audio();
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(devices->defaultPlaybackDeviceName().isEmpty());
    EXPECT_EQ(devices->activeDeviceCount(audio::Capture), 0);
    EXPECT_FALSE(devices->isDefaultDeviceMuted(audio::Render));
    EXPECT_FALSE(devices->setDefaultDeviceMute(audio::Render, true));
    Recorder recorder;
    EXPECT_FALSE(devices->startNotifications(&recorder, QString()));
    EXPECT_EQ(devices->createLoopbackStream()->open(), audio::LoopbackStream::NoServer);
    // Six calls are timed. If each used up ensureConnected's default of 2000 ms they would take 12
    // s, so this limit shows that a missing server is noticed without waiting out the timeouts.
    EXPECT_LT(clock.elapsed(), 5000);
}

} // namespace
