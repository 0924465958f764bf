#include <bunita/src/global_data.h>

#include <gtest/gtest.h>

namespace {

TEST(GlobalData, FreshValuesAndTheVoicePacketSize)
{
    bunita::GlobalData data;
    bunita::GlobalDataWriteAccess& writer = data;
    const bunita::GlobalDataReadAccess& reader = data;
    EXPECT_EQ(reader.getSamplesPerChannel(), 336u);
    EXPECT_EQ(static_cast<int32_t>(reader.getSampleRate()), 5);
    EXPECT_EQ(bunita::sampleRateHz(reader.getSampleRate()), 48000u);
    EXPECT_EQ(reader.getPeriodSize(), 128u);
    writer.setSamplesPerChannel(480);
    EXPECT_EQ(reader.getSamplesPerChannel(), 480u);
    writer.setSamplesPerChannel(0); // would stall the microphone stream
    EXPECT_EQ(reader.getSamplesPerChannel(), 480u);
}

} // namespace
