// A share with sound, in a network namespace of the test's own (the system's ports 6542 and 6545)
// with a sound server of its own: what paplay plays reaches the test Base Unit as type-100 messages
// on "<session>/1/1/audio" while the laptop's playback is muted; the room speakerphone stays
// unmuted, and the room dock's audio then holds the sound back.
#include "BaseUnitPeer.h"
#include "PeerDataPlane.h"

#include "upserver/AudioGrabberFactory.h"
#include "upserver/UPServer.h"
#include "upserver/streaming/UPSessionMedia.h"
#include "upserver/tests/SessionTestSupport.h"

#include "codecs/EDSTimestampProxy.h"
#include "connection/EDSNetworkConnectionClient.h"

#include "testsupport/NamespacedTest.h"
#include "testsupport/PrivateSoundServer.h"
#include "testsupport/Process.h"
#include "testsupport/TempDir.h"
#include "testsupport/Xvfb.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

using sessiontest::spinUntil;

constexpr const char* kMarker = "LUMA_AUDIO_SHARE_NETNS";

// The sum covers everything received since the data plane started and does not go back between
// shares, so a caller interested in new sound must take a reading first and compare with it.
size_t audioBytes(const baseunitpeer::PeerDataPlane& dataPlane)
{
    size_t total = 0;
    for (const auto& record : dataPlane.audioRecords())
        total += record.bytes;
    return total;
}

// paplay of a long 1000 Hz tone on one sink, ended with the test.
class Player {
public:
    // Returns once the process has started, which is earlier than its first sample reaching the
    // sink; callers wait on received bytes instead.
    Player(const testsupport::PrivateSoundServer& server, const std::string& file, const std::string& sink)
    {
        m_process.start(QString::fromStdString(testsupport::findProgram("paplay")),
                        {QString::fromStdString("--server=" + server.address()),
                         QString::fromStdString("--device=" + sink), QString::fromStdString(file)});
        m_process.waitForStarted(10000);
    }
    ~Player()
    {
        // The tone lasts 60 seconds, so the process is killed instead of awaited. The wait
        // afterwards reaps it before the QProcess member is destroyed.
        m_process.kill();
        m_process.waitForFinished(5000);
    }

private:
    QProcess m_process;
};

TEST(AudioShare, TheLaptopsSoundReachesTheBaseUnitWhileItsPlaybackIsMuted)
{
    // The string repeats this test's suite and name and has to change with them. On false this
    // process has nothing left to check and returns.
    if (!testsupport::runsInOwnNetworkNamespace("AudioShare.TheLaptopsSoundReachesTheBaseUnitWhileItsPlaybackIsMuted",
                                                kMarker))
        return;
    for (const char* tool : {"sox", "paplay"})
        if (testsupport::findProgram(tool).empty())
            GTEST_SKIP() << tool << " is not installed";
    const testsupport::SoundServerKind kind = testsupport::soundServerKindFromEnvironment();
    const std::string missing = testsupport::missingSoundServerPrograms(kind);
    if (!missing.empty())
        GTEST_SKIP() << testsupport::soundServerName(kind) << " cannot run here: " << missing << " not installed";
    testsupport::PrivateSoundServer sound(std::string(), kind);
    ASSERT_TRUE(sound.isRunning()) << sound.failure();
    testsupport::Xvfb xvfb("1280x720x24");
    ASSERT_TRUE(xvfb.isRunning());
    xvfb.exportDisplay();
    testsupport::TempDir dir;
    const std::string tone = dir.file("tone.wav");
    // The source is 48000 Hz stereo 32-bit float, unlike the 22050 Hz mono 16-bit expected at the
    // peer, so rate, channels and sample type must all be converted on the way.
    ASSERT_EQ(testsupport::runProcess(testsupport::findProgram("sox"),
                                      {"-n", "-r", "48000", "-c", "2", "-b", "32", "-e", "floating-point", tone, "synth",
                                       "60", "sine", "1000", "vol", "0.5"})
                  .exitCode,
              0);

    baseunitpeer::PeerOptions options;
    options.port = 6542;
    options.audioAvailable = true; // and LPCM among its audio formats
    baseunitpeer::BaseUnitPeer peer(options);
    ASSERT_TRUE(peer.listen());
    // Uses the same two keys as the control peer, since the session's audio is decoded with the
    // keys that peer was set up with.
    baseunitpeer::PeerDataPlane dataPlane(options.encryptionKey, options.authenticationKey, QString());
    dataPlane.setAudioOutputFile(QString::fromStdString(dir.file("a.raw")));
    ASSERT_TRUE(dataPlane.listen(QHostAddress(QHostAddress::LocalHost), 6545));
    UPServer server(peer.address(), QStringLiteral("4.0.0"), false, std::make_shared<EDSNetworkConnectionClient>(),
                    sessiontest::testCa());
    // The grabber is handed over before connecting, and takes its time stamps from the same media
    // object that runs the share.
    server.setAudioGrabber(upserver::grabber_factory::createWinAudioGrabber(server.media()->getTimestampProxy()));
    bool ready = false, onDisplay = false;
    QObject::connect(&server, &UPServer::sgReadyToShare, [&] { ready = true; });
    QObject::connect(&server, &UPServer::sgIsOnDisplay, [&](upserver::StreamType t) { onDisplay = t == upserver::Content; });
    // Only the end of the content stream clears the flag; news of another stream type leaves it as
    // it was.
    QObject::connect(&server, &UPServer::sgIsNotOnDisplay,
                     [&](upserver::StreamType t, unifiedprotocol::ErrorCodes) { onDisplay = onDisplay && t != upserver::Content; });
    server.connectToBaseUnit();
    ASSERT_TRUE(spinUntil([&] { return ready; }, 20000)) << "not ready to share";
    // Asks the sound server anew at each call and names the default sink, so after the default
    // changes below it reports on the speakerphone.
    const auto muted = [&] { return sound.query({"get-sink-mute", "@DEFAULT_SINK@"}); };

    {
        // The tone plays before the share: everything the Base Unit hears is tone.
        Player player(sound, tone, "speakers");
        server.media()->setContentSource(QStringLiteral(R"({"sourceType":"Desktop"})"));
        server.media()->addToDisplay(false);
        ASSERT_TRUE(spinUntil([&] { return onDisplay; }, 15000)) << "not on display";
        // One second of 22050 Hz mono 16-bit sound is 44100 bytes, so this waits for three
        // seconds, 132300 bytes.
        ASSERT_TRUE(spinUntil([&] { return audioBytes(dataPlane) >= 22050 * 2 * 3; }, 20000)) << "no sound";
        EXPECT_EQ(muted(), "Mute: yes");
        server.media()->removeFromDisplay();
        // The mute is lifted some time after the removal call returns, hence polling instead of a
        // single check.
        ASSERT_TRUE(spinUntil([&] { return muted() == "Mute: no"; }, 10000)) << "still muted after the share";
    }
    ASSERT_FALSE(dataPlane.audioRecords().empty());
    EXPECT_NE(std::find(dataPlane.descriptors().begin(), dataPlane.descriptors().end(), server.sessionID() + "/1/1/audio"),
              dataPlane.descriptors().end());
    for (const auto& record : dataPlane.audioRecords()) {
        EXPECT_EQ(record.sampleRate, 22050u);
        EXPECT_EQ(record.channels, 1);
        EXPECT_EQ(record.bitsPerSample, 16);
        EXPECT_EQ(record.last, 100);
        // 4850 bytes are 2425 samples, about 110 ms of sound, so smaller messages fail.
        EXPECT_GE(record.bytes, 4850u);
    }
    // The raw file has no header, so sox must be told the format. Its stat effect prints to
    // standard error, which is why the result is read from there.
    const auto stat = testsupport::runProcess(testsupport::findProgram("sox"),
                                              {"-t", "raw", "-e", "signed", "-b", "16", "-c", "1", "-r", "22050", "-L",
                                               dir.file("a.raw"), "-n", "stat"});
    const auto at = stat.error.find("Rough   frequency:");
    ASSERT_NE(at, std::string::npos) << stat.error;
    // The label is 18 characters long, and stoi skips the blanks between it and the number.
    const int frequency = std::stoi(stat.error.substr(at + 18));
    // Samples left at 48000 Hz but labelled 22050 would measure about 459 Hz, so this also proves
    // the resampling.
    EXPECT_GE(frequency, 990);
    EXPECT_LE(frequency, 1010);

    // The room speakerphone as the playback device: never muted; the room dock's audio then holds
    // the sound back.
    const auto loaded = sound.pactl({"load-module", "module-null-sink", "sink_name=speakerphone",
                                     "sink_properties=\"device.description='Lumaportal Room Speakerphone'\""},
                                    30000);
    ASSERT_EQ(loaded.exitCode, 0) << loaded.output << loaded.error << "\n" << sound.log();
    ASSERT_EQ(sound.pactl({"set-default-sink", "speakerphone"}).exitCode, 0);
    Player player(sound, tone, "speakerphone");
    // Bytes of the first share are still in the total; without this reading the wait below would
    // succeed at once.
    const size_t before = audioBytes(dataPlane);
    server.media()->addToDisplay(false);
    ASSERT_TRUE(spinUntil([&] { return onDisplay; }, 15000)) << "not on display again";
    ASSERT_TRUE(spinUntil([&] { return audioBytes(dataPlane) >= before + 22050 * 2; }, 20000)) << "no sound";
    // Checked after a full second of new sound, when the capture is surely running.
    EXPECT_EQ(muted(), "Mute: no");
    emit server.sgAppRoomDockAudioStateChanged(true);
    sessiontest::spinFor(1000); // what was in flight arrives
    const size_t held = audioBytes(dataPlane);
    sessiontest::spinFor(1500);
    // Exact equality: a single further message within the 1.5 seconds fails.
    EXPECT_EQ(audioBytes(dataPlane), held) << "sound while the room dock plays through the speakerphone";
    emit server.sgAppRoomDockAudioStateChanged(false);
    EXPECT_TRUE(spinUntil([&] { return audioBytes(dataPlane) > held; }, 20000)) << "no sound after the room dock";
    server.media()->removeFromDisplay();
    server.disconnectFromBaseUnit();
}

} // namespace
