// The audio endpoints: the stand-in answers what it is told; the Linux back end never fails loudly
// (a machine without a sound server has no default playback device).
#include "audio/FakeAudioDevices.h"
#include "audio/audio.h"

#include <gtest/gtest.h>

TEST(AudioDevices, FakeAnswersTheConfiguredName)
{
    audio::FakeAudioDevices devices(QStringLiteral("Lumaportal Room Speakerphone (USB)"));
    EXPECT_EQ(devices.defaultPlaybackDeviceName(), QStringLiteral("Lumaportal Room Speakerphone (USB)"));
    devices.setDefaultPlaybackDeviceName(QString());
    EXPECT_TRUE(devices.defaultPlaybackDeviceName().isEmpty());
}

TEST(AudioDevices, LinuxBackEndAnswersWithoutBlocking)
{
    auto devices = audio::make_audio();
    ASSERT_NE(devices, nullptr);
    const QString name = devices->defaultPlaybackDeviceName(); // empty without a sound server
    EXPECT_FALSE(name.contains(QLatin1Char('\n')));
}
