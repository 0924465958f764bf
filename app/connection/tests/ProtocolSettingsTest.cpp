// The live settings record of a connection and what reaches the protocol from it.
#include "FakeProtocol.h"

#include <gtest/gtest.h>

using namespace connectiontest;

namespace {

// Attaching hands over the whole stored record, so a default-constructed one shows the defaults in
// the journal: 30, 30, 1920x1200 and so on. The journal is compared as a list, so a changed order
// fails as surely as a changed value.
TEST(ProtocolSettings, AttachingPushesTheElevenValuesInOrder)
{
    // The journal is shared by the tests and take() empties it; without this, calls left by an
    // earlier test would come first in the list.
    journal().take();
    client::BaseUnitConnectionProtocolSettings settings;
    auto protocol = std::make_shared<FakeProtocol>();
    settings.setProtocol(protocol);
    EXPECT_EQ(journal().take(), (QStringList{"mpSetMaximumCPULoad(30)", "mpSetMaximumFrameRate(30)",
                                             "mpSetMaximumResolution(1920x1200)", "mpSetSenderSideScalingEnabled(0)",
                                             "mpSetVideoJPEGQuality(50)", "mpSetFrameRateControlEnabled(0)",
                                             "mpSetCodecType(2)", "mpSetCapturingEngineType(0)",
                                             "mpSetEncodingStatisticsLog(0,0)", "mpSetUserName()",
                                             "mpSetAVSyncTestEnabled(0)"}));
    protocol.reset();
}

// Single setters and a whole record applied at once must both compare with the stored values
// before they call the protocol.
TEST(ProtocolSettings, OnlyChangesAreForwarded)
{
    client::BaseUnitConnectionProtocolSettings settings;
    auto protocol = std::make_shared<FakeProtocol>();
    settings.setProtocol(protocol);
    // Discards the eleven calls that attaching made.
    journal().take();

    // Each value here equals the one attaching has just pushed, so no setter may reach the
    // protocol.
    settings.setMaximumFrameRate(30);
    settings.setMaximumResolution(QSize(1920, 1200));
    settings.setEncoderSettings(EDSEncoderSettings{});
    settings.setUserName(QString());
    settings.setCodecType(EDSCodecTypeH264);
    EXPECT_TRUE(journal().take().isEmpty());

    // The second 15 equals what the first has just stored, so one entry is expected. For the
    // resolution a change of height alone, 1200 to 1080, is enough.
    settings.setMaximumFrameRate(15);
    settings.setMaximumFrameRate(15);
    settings.setMaximumResolution(QSize(1920, 1080));
    settings.setEncoderSettings(EDSEncoderSettings{false, true});
    settings.setUserName(QStringLiteral("Ana"));
    EXPECT_EQ(journal().take(), (QStringList{"mpSetMaximumFrameRate(15)", "mpSetMaximumResolution(1920x1080)",
                                             "mpSetEncodingStatisticsLog(0,1)", "mpSetUserName(Ana)"}));

    // A renewed record that differs only in its correlation id forwards nothing, but is kept.
    BaseUnitConnectionSettings record = settings.connectionSettings();
    record.correlationId = QStringLiteral("c-2");
    record.deviceId = QStringLiteral("dev");
    settings.applyConnectionSettings(record);
    EXPECT_TRUE(journal().take().isEmpty());
    EXPECT_EQ(settings.connectionSettings().correlationId, QStringLiteral("c-2"));

    // Against the stored record only the load (30 to 60) and the name (Ana to Bo) differ, so two
    // calls go out although all fields are applied.
    record.maximumCPULoad = 60;
    record.userName = QStringLiteral("Bo");
    settings.applyConnectionSettings(record);
    EXPECT_EQ(journal().take(), (QStringList{"mpSetMaximumCPULoad(60)", "mpSetUserName(Bo)"}));

    // Without a live protocol the values are only stored.
    protocol.reset();
    // Clears what may have been recorded while the fake went away, so that the last check sees the
    // setter alone.
    journal().take();
    settings.setVideoJPEGQuality(80);
    EXPECT_EQ(settings.videoJPEGQuality(), 80u);
    EXPECT_TRUE(journal().take().isEmpty());
}

} // namespace
