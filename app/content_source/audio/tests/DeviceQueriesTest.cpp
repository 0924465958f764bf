// The endpoint questions over the stand-in: one direction at a time, device type 3 answers neutral
// values, and the volume is a percentage of the decibel range.
#include "content_source/audio/AudioDeviceQueries.h"

#include <audio/FakeAudioDevices.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using coreaudiocapture::AudioDeviceQueries;

// Gives each direction one active default and adds a third, inactive render endpoint, so that
// counts can tell active devices from known ones. The microphone is the muted one.
std::shared_ptr<audio::FakeAudioDevices> twoDevices()
{
    auto devices = std::make_shared<audio::FakeAudioDevices>();
    devices->addDevice("mic", audio::Capture, "Microphone");
    devices->addDevice("spk", audio::Render, "Speakers");
    devices->addDevice("hdmi", audio::Render, "HDMI", false);
    devices->setDefault(audio::Capture, "mic");
    devices->setDefault(audio::Render, "spk");
    devices->setMuted("mic", true);
    devices->setVolume("spk", -10.0f, -65.25f, 0.0f);
    return devices;
}

TEST(DeviceQueries, OneDirectionAtATimeAndNeutralForBoth)
{
    auto devices = twoDevices();
    const AudioDeviceQueries queries(devices);
    EXPECT_EQ(queries.getDefaultDeviceName(1), "Microphone");
    EXPECT_EQ(queries.getDefaultDeviceName(2), "Speakers");
    EXPECT_TRUE(queries.isDefaultDeviceMuted(1));
    EXPECT_FALSE(queries.isDefaultDeviceMuted(2));
    // The speakers stand at -10 dB in a range from -65.25 to 0: 55.25 / 65.25 is 84.67 %, and the
    // fraction is cut off, not rounded up to 85.
    EXPECT_EQ(queries.getDefaultDeviceVolume(2), 84);
    EXPECT_EQ(queries.getActiveDeviceCount(1), 1);
    // Two render endpoints exist, but HDMI was added as inactive and does not count.
    EXPECT_EQ(queries.getActiveDeviceCount(2), 1);
    EXPECT_EQ(queries.getEndpointType("spk"), 2);
    EXPECT_EQ(queries.getEndpointName("mic"), "Microphone");
    EXPECT_EQ(queries.getEndpointType("gone"), 0);
    // Types 0 and 3 name no single direction, so there is no one default to ask about. The count
    // is the exception: it adds both directions, microphone plus speakers.
    for (int both : {0, 3}) {
        EXPECT_TRUE(queries.getDefaultDeviceName(both).isEmpty());
        EXPECT_EQ(queries.getDefaultDeviceVolume(both), 0);
        EXPECT_FALSE(queries.isDefaultDeviceMuted(both));
        EXPECT_FALSE(queries.setDefaultDeviceMute(both, true));
        EXPECT_EQ(queries.getActiveDeviceCount(both), 2);
    }
    // The refused calls above must not have reached a device at all; checking the return value
    // alone would not show that.
    EXPECT_EQ(devices->muteCalls(), 0);
    EXPECT_TRUE(queries.setDefaultDeviceMute(1, false));
    EXPECT_FALSE(devices->isMuted("mic"));
}

TEST(DeviceQueries, NoMicrophoneAnswersNeutral)
{
    // This constructor sets up the speakers alone, which leaves the capture direction without a
    // default.
    auto devices = std::make_shared<audio::FakeAudioDevices>(QStringLiteral("Speakers"));
    const AudioDeviceQueries queries(devices);
    EXPECT_TRUE(queries.getDefaultDeviceName(1).isEmpty());
    EXPECT_EQ(queries.getActiveDeviceCount(1), 0);
    EXPECT_FALSE(queries.isDefaultDeviceMuted(1));
    EXPECT_EQ(queries.getDefaultDeviceVolume(1), 0);
}

TEST(DeviceQueries, VolumePercentOfTheDecibelRange)
{
    // Covers both ends, the middle (32.625 of 65.25 is 50) and a NaN level, which has to come out
    // as 0.
    const struct {
        float level, minimum, maximum;
        int percent;
    } rows[] = {
        {-10.0f, -65.25f, 0.0f, 84}, {0.0f, -65.25f, 0.0f, 100}, {-65.25f, -65.25f, 0.0f, 0},
        {-32.625f, -65.25f, 0.0f, 50}, {-3.0f, -3.0f, -3.0f, 0}, // an empty range is 0, not a division by zero
        {NAN, -65.25f, 0.0f, 0},
    };
    for (const auto& row : rows)
        EXPECT_EQ(AudioDeviceQueries::volumePercent(row.level, row.minimum, row.maximum), row.percent) << row.level;
}

} // namespace
