// The laptop's audio through the grabber thread: a capture over the stand-in sound system and the
// loopback capture, its chain sending to a data-plane peer on loopback; the playback mute rules;
// the grabber thread's own rules (descriptor, start without resume, a capture that failed).
#include "upserver/audio/UPAudioGrabberThread.h"
#include "upserver/audio/UPAudioGrabberWorker.h"
#include "upserver/audio/UPWinAudioCapture.h"
#include "upserver/pipeline/UPAudioGrabberData.h"
#include "upserver/pipeline/UPAudioOutputElement.h"

#include "codecs/EDSTimestampProvider.h"
#include "content_source/audio/CoreAudio.h"

#include "AudioOutputLink.h"
#include "DataPlanePeer.h"

#include <audio/CapturePlaybackMute.h>
#include <audio/FakeAudioDevices.h>

#include <gtest/gtest.h>

#include <QElapsedTimer>

namespace {

using pipelinetest::DataPlanePeer;
using pipelinetest::LoopbackConnectionClient;
using pipelinetest::waitUntil;

// A constant time stamp lets the test compare the received header exactly.
class FixedClock : public EDSTimestampProvider {
public:
    uint32_t getTimestamp() override { return 4711; }
};

// One grabber thread over a capture of the stand-in's sound.
struct WinGrabber {
    explicit WinGrabber(const QString& playbackName = QStringLiteral("Laptop Speakers"))
        : devices(std::make_shared<audio::FakeAudioDevices>(playbackName)),
          loopback(devices),
          client(peer.port()),
          thread([this] {
              // Runs in the grabber thread while the WinGrabber constructor is still waiting for
              // the worker, so it may use only members declared before the thread.
              auto capture = std::make_unique<UPWinAudioCapture>(&clock, QStringLiteral("UPAudioCapture"), &loopback, devices);
              return std::make_unique<UPAudioGrabberWorker>(std::move(capture));
          })
    {
        // 48000 Hz float stereo, as a PulseAudio null sink plays.
        devices->loopback().setFormat(audio::LoopbackFormat{48000, 2, 32, true});
    }
    // The cast holds because the factory above makes no other kind of capture.
    UPWinAudioCapture* capture() const { return static_cast<UPWinAudioCapture*>(thread.worker()->capture()); }
    bool linked() const { return audiotest::outputLinked(capture()); }
    void startSession(const QString& encryptionKey, const QString& authenticationKey)
    {
        thread.setTcpStreamingParameters(QStringLiteral("127.0.0.1"), &client);
        thread.setDescriptor(QStringLiteral("session"));
        thread.startGrabbing();
        // The keys come after the start on purpose: they have to reach a chain whose start was
        // requested before them.
        thread.setAudioGrabberParameters(encryptionKey, authenticationKey);
    }
    // 100 ms of a quiet tone, in 10 ms packets.
    void play(int packets = 10)
    {
        // 960 floats are 480 stereo frames, which is 10 ms at 48000 Hz, or 3840 bytes per packet.
        std::vector<float> samples(960, 0.25f);
        for (int i = 0; i < packets; ++i)
            devices->loopback().pushPacket(QByteArray(reinterpret_cast<const char*>(samples.data()), int(samples.size() * 4)));
    }

    FixedClock clock;
    std::shared_ptr<audio::FakeAudioDevices> devices;
    CoreAudio loopback;
    DataPlanePeer peer;
    LoopbackConnectionClient client;
    // Declared last, hence destroyed first: the thread ends and the capture stops while the clock,
    // devices, loopback and client it uses still exist.
    UPAudioGrabberThread thread;
};

QString key(const std::string& text)
{
    return QString::fromStdString(text);
}

// Walks one session through start, resume and pause, and checks at each stage both what the peer
// receives and what happens to the playback mute.
TEST(WinAudioCapture, StartAloneIsSilentResumeSendsType100Items)
{
    WinGrabber grabber;
    EXPECT_EQ(grabber.thread.getAudioFormat().audioConfigEnabled, 1);
    EXPECT_EQ(grabber.thread.getAudioFormat().audioSampleRate, 22050);
    EXPECT_EQ(grabber.thread.getAudioFormat().audioChannelAmount, 1);
    EXPECT_EQ(grabber.thread.getAudioFormat().audioFormat, EDSCommon::LPCM);
    EXPECT_EQ(grabber.thread.getConnectTimeout(), 60000);
    EXPECT_TRUE(grabber.thread.isAudioAvailable());
    grabber.startSession(key(grabber.peer.encryptionKey), key(grabber.peer.authenticationKey));
    ASSERT_TRUE(waitUntil([&] { return grabber.peer.connected == 1 && grabber.linked(); }));
    ASSERT_EQ(grabber.peer.descriptors.front(), "session/1/1/audio");
    grabber.play();
    // Nothing is expected to arrive, so there is no condition to wait for; the pause gives an
    // unwanted item time to show up.
    pipelinetest::spin(300);
    EXPECT_TRUE(grabber.peer.media.empty()) << "started without a resume";
    // The mute belongs to startCapture, so zero mute calls show that the device capture was not
    // started either.
    EXPECT_EQ(grabber.devices->muteCalls(), 0);

    grabber.thread.resumeGrabbing();
    // The resume is queued, and startCapture sets its capturing flag before it mutes, so the test
    // waits for both and for the output link.
    ASSERT_TRUE(waitUntil([&] {
        return grabber.devices->isMuted("fake-playback") && grabber.capture()->isCapturing() && grabber.linked();
    }));
    // 300 ms at 22050 Hz mono and 16 bits are about 13230 bytes. A 10 ms packet gives about 441
    // bytes, so eleven packets reach the 4850 limit and thirty yield two items.
    grabber.play(30);
    ASSERT_TRUE(waitUntil([&] { return grabber.peer.media.size() >= 2; }));
    for (const auto& [header, payload] : grabber.peer.media) {
        EXPECT_EQ(header.value2, 22050u);
        EXPECT_EQ(header.bytes[0], 1);
        EXPECT_EQ(header.bytes[1], 16);
        // The last header byte carries the capture's headerValue.
        EXPECT_EQ(header.bytes[3], 100);
        EXPECT_EQ(header.value64, 4711u);
        // A lower bound, because an item holds whatever was gathered when the limit was reached.
        EXPECT_GE(payload.size(), 4850u);
    }
    // 0.25 at full scale is 8192, 16-bit little-endian (after the resampler settled).
    const auto& later = grabber.peer.media.back().second;
    // Byte 2000 is the low byte of mono sample 1000; an odd offset would mix two samples. The
    // int16_t cast restores the sign.
    const int sample = int16_t(later[2000] | (later[2001] << 8));
    EXPECT_NEAR(sample, 8192, 16);
    grabber.thread.pauseGrabbing();
    // Pausing ends in stopCapture, which has to give the laptop its sound back.
    ASSERT_TRUE(waitUntil([&] { return !grabber.devices->isMuted("fake-playback"); }));
    EXPECT_TRUE(audio::capture_mute::rememberedEndpoint().isEmpty());
}

// Runs the same session against three playback endpoints and checks sending, muting and the state
// left behind. In the first row the endpoint is muted while capturing because it was before, not
// because the capture muted it.
TEST(WinAudioCapture, MutedOrSpeakerphonePlaybackIsLeftAlone)
{
    const struct {
        const char* name;
        const char* playback;
        bool mutedBefore;
        bool sends;
        bool mutedWhileCapturing;
    } rows[] = {
        {"muted already: nothing is shared", "Laptop Speakers", true, false, true},
        {"speakerphone stays unmuted", "Speakers [USB] Lumaportal Room Speakerphone", false, true, false},
        {"another letter case is muted", "lumaportal room speakerphone", false, true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        WinGrabber grabber(QString::fromLatin1(row.playback));
        // Has to precede the resume, since startCapture reads the mute state once.
        grabber.devices->setMuted("fake-playback", row.mutedBefore);
        grabber.startSession(key(grabber.peer.encryptionKey), key(grabber.peer.authenticationKey));
        grabber.thread.resumeGrabbing();
        // isCapturing becomes true in the muted row as well: the device runs there and its packets
        // are dropped.
        ASSERT_TRUE(waitUntil(
            [&] { return grabber.peer.connected == 1 && grabber.capture()->isCapturing() && grabber.linked(); }));
        grabber.play(30);
        // Where nothing is sent, the test waits until the capture has consumed the queued packets
        // instead of waiting for an arrival.
        if (row.sends)
            EXPECT_TRUE(waitUntil([&] { return !grabber.peer.media.empty(); }));
        else
            EXPECT_TRUE(waitUntil([&] { return grabber.devices->loopback().pendingPackets() == 0; }));
        // Leaves time for an item that should not have been sent, so that the next check can catch
        // it.
        pipelinetest::spin(50);
        EXPECT_EQ(!grabber.peer.media.empty(), row.sends);
        EXPECT_EQ(grabber.devices->isMuted("fake-playback"), row.mutedWhileCapturing);
        grabber.thread.pauseGrabbing();
        ASSERT_TRUE(waitUntil([&] { return !grabber.capture()->isCapturing(); }));
        // Pausing must restore the earlier state in both directions: an endpoint muted beforehand
        // stays muted.
        EXPECT_EQ(grabber.devices->isMuted("fake-playback"), row.mutedBefore);
    }
}

TEST(WinAudioCapture, NoAudioConnectionBeforeBothKeys)
{
    WinGrabber grabber;
    // The empty authentication key makes updateKeys hold back both keys, so the output element has
    // nothing to connect with.
    grabber.startSession(key(grabber.peer.encryptionKey), QString());
    grabber.thread.resumeGrabbing();
    pipelinetest::spin(300);
    EXPECT_EQ(grabber.client.attempts(), 0u);
    // The complete pair alone has to bring the connection up; no further start or resume follows.
    grabber.thread.setAudioGrabberParameters(key(grabber.peer.encryptionKey), key(grabber.peer.authenticationKey));
    EXPECT_TRUE(waitUntil([&] { return grabber.peer.connected == 1; }));
}

TEST(WinAudioCapture, WaveDataReusesABufferThatFits)
{
    FixedClock clock;
    auto devices = std::make_shared<audio::FakeAudioDevices>(QStringLiteral("Speakers"));
    CoreAudio loopback(devices);
    UPWinAudioCapture capture(&clock, QStringLiteral("UPAudioCapture"), &loopback, devices);
    UPData* item = capture.getWaveData(4850);
    ASSERT_NE(item, nullptr);
    uint8_t* buffer = item->payload;
    EXPECT_EQ(item->payloadCapacity, 4850);
    // The item must be given back first; while it is referenced, the next request could not return
    // the same one.
    item->mpUnRef(capture.ownerName());
    UPData* again = capture.getWaveData(4850);
    ASSERT_EQ(again, item);
    EXPECT_EQ(again->payload, buffer);
    again->mpUnRef(capture.ownerName());
    // One byte more than the buffer holds is enough to replace it, in the same item.
    UPData* larger = capture.getWaveData(4851);
    ASSERT_EQ(larger, item);
    EXPECT_EQ(larger->payloadCapacity, 4851);
    larger->mpUnRef(capture.ownerName());
    // The pool holds ten items.
    std::vector<UPData*> held;
    // Holding on to each item drains the pool until getWaveData returns null, which ends the loop.
    while (UPData* next = capture.getWaveData(16))
        held.push_back(next);
    EXPECT_EQ(held.size(), 10u);
    for (UPData* h : held)
        h->mpUnRef(capture.ownerName());
}

TEST(AudioGrabberThread, DescriptorAndACaptureThatFailed)
{
    // A worker whose capture failed to initialise does nothing and reports an unknown format.
    struct Failing : UPAudioCapture {
        Failing() : UPAudioCapture(nullptr, QStringLiteral("Failing")) {}
        bool initAudioCapture() override { return false; }
    };
    // The worker exists even though its capture was dropped, so the calls below are delivered and
    // do nothing.
    UPAudioGrabberThread failed([] { return std::make_unique<UPAudioGrabberWorker>(std::make_unique<Failing>()); });
    const upserver::AudioGrabberFormat format = failed.getAudioFormat();
    EXPECT_EQ(format.audioConfigEnabled, 0);
    EXPECT_EQ(format.audioFormat, EDSCommon::Unknown);
    EXPECT_EQ(failed.worker()->capture(), nullptr);
    // No result is checked here: the three calls only have to pass without a capture behind them.
    failed.startGrabbing();
    failed.resumeGrabbing();
    failed.pauseGrabbing();

    struct Recording : UPAudioCapture {
        Recording() : UPAudioCapture(nullptr, QStringLiteral("Recording")) {}
        // Needed because the base class returns false, which would make the worker drop this
        // capture.
        bool initAudioCapture() override { return true; }
    };
    UPAudioGrabberThread grabber([] { return std::make_unique<UPAudioGrabberWorker>(std::make_unique<Recording>()); });
    auto* capture = grabber.worker()->capture();
    grabber.setDescriptor(QString());
    // setDescriptor is queued, so the value appears in the capture some time after the call.
    ASSERT_TRUE(waitUntil([&] { return capture->descriptor() == "/1/1/audio"; }));
    grabber.setDescriptor(QStringLiteral("abc"));
    ASSERT_TRUE(waitUntil([&] { return capture->descriptor() == "abc/1/1/audio"; }));

    // Destroying right after construction returns at once.
    QElapsedTimer clock;
    // Covers construction and destruction together. The destructor may call exit before the thread
    // has reached its event loop, and that must not leave wait hanging; the limit is generous to
    // allow for slow machines.
    clock.start();
    { UPAudioGrabberThread quick([] { return std::make_unique<UPAudioGrabberWorker>(std::make_unique<Recording>()); }); }
    EXPECT_LT(clock.elapsed(), 5000);
}

} // namespace
