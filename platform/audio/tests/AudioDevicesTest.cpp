// The stand-in answers as it is scripted; the remembered playback mute is undone by whoever ends
// the capture or the process.
#include "audio/CapturePlaybackMute.h"
#include "audio/FakeAudioDevices.h"

#include <gtest/gtest.h>

TEST(FakeAudioDevices, AnswersTheScriptedEndpoints)
{
    audio::FakeAudioDevices devices(QStringLiteral("Lumaportal Room Speakerphone (USB)"));
    EXPECT_EQ(devices.defaultPlaybackDeviceName(), QStringLiteral("Lumaportal Room Speakerphone (USB)"));
    devices.addDevice("mic", audio::Capture, "Microphone");
    devices.addDevice("off", audio::Capture, "Unplugged", false);
    devices.setDefault(audio::Capture, "mic");
    EXPECT_EQ(devices.defaultDevice(audio::Capture).name, "Microphone");
    EXPECT_EQ(devices.activeDeviceCount(audio::Capture), 1);
    EXPECT_EQ(devices.activeDeviceCount(3), 2);
    EXPECT_TRUE(devices.defaultDevice(3).id.isEmpty());
    devices.setDefaultPlaybackDeviceName(QString());
    EXPECT_TRUE(devices.defaultPlaybackDeviceName().isEmpty());
}

TEST(CapturePlaybackMute, UnmutesTheEndpointItMutedEvenAfterTheDefaultMoved)
{
    audio::FakeAudioDevices devices(QStringLiteral("Laptop Speakers"));
    devices.addDevice("other", audio::Render, "Headphones");
    ASSERT_TRUE(audio::capture_mute::muteDefaultPlayback(devices));
    EXPECT_EQ(audio::capture_mute::rememberedEndpoint(), "fake-playback");
    EXPECT_TRUE(devices.isDefaultDeviceMuted(audio::Render));
    devices.setDefault(audio::Render, "other");
    ASSERT_TRUE(audio::capture_mute::unmutePlayback(devices));
    EXPECT_FALSE(devices.isMuted("fake-playback"));
    EXPECT_FALSE(devices.isMuted("other"));
    EXPECT_TRUE(audio::capture_mute::rememberedEndpoint().isEmpty());

    // Nothing remembered: the crash path does nothing (it would otherwise start a program).
    audio::capture_mute::restoreAfterCrash();
    // A failed mute remembers nothing.
    audio::FakeAudioDevices silent;
    EXPECT_FALSE(audio::capture_mute::muteDefaultPlayback(silent));
    EXPECT_TRUE(audio::capture_mute::rememberedEndpoint().isEmpty());
}
