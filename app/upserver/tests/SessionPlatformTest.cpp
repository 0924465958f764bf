// The session's platform: the audio grabber factory's rows, the room speakerphone rule of the lazy
// grabber, the room-dock session and the watchdog limit the grabber sets.
#include "audio/FakeAudioDevices.h"
#include "connection/EDSNetworkConnectionClient.h"
#include "roomdock/RoomDockSession.h"
#include "upserver/AudioGrabberFactory.h"
#include "upserver/audio/DongleGen3AudioGrabber.h"
#include "upserver/audio/LazyAudioGrabber.h"
#include "button/EDSUSBDongleConnection.h"
#include "codecs/EDSTimestampProvider.h"
#include "upserver/UPServer.h"

#include <gtest/gtest.h>

namespace {

struct GrabberRow {
    const char* name;
    bool buttonLink;
    bool gen4Button;
    bool clock;
    bool audioAvailable;
    int64_t connectTimeout;
    upserver::AudioGrabberFormat format;
};

class GrabberFactory : public ::testing::TestWithParam<GrabberRow> {};

TEST_P(GrabberFactory, ChoosesByButtonLinkThenClock)
{
    const GrabberRow& row = GetParam();
    struct Clock : EDSTimestampProvider {
        uint32_t getTimestamp() override { return 0; }
    } clock;
    EDSUSBDongleConnection link;
    auto grabber = upserver::grabber_factory::createAudioGrabber(row.buttonLink ? &link : nullptr, row.gen4Button,
                                                                 row.clock ? &clock : nullptr);
    ASSERT_NE(grabber, nullptr);
    EXPECT_EQ(grabber->isAudioAvailable(), row.audioAvailable);
    EXPECT_EQ(grabber->getConnectTimeout(), row.connectTimeout);
    const upserver::AudioGrabberFormat f = grabber->getAudioFormat();
    EXPECT_EQ(f.audioConfigEnabled, row.format.audioConfigEnabled);
    EXPECT_EQ(f.audioSampleRate, row.format.audioSampleRate);
    EXPECT_EQ(f.audioChannelAmount, row.format.audioChannelAmount);
    EXPECT_EQ(f.audioFormat, row.format.audioFormat);
    if (row.buttonLink) {
        EXPECT_NE(dynamic_cast<upserver::DongleGen3AudioGrabber*>(grabber.get()), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, GrabberFactory,
    ::testing::Values(GrabberRow{"Neither", false, false, false, false, 0, {0, 0, 0, 0}},
                      GrabberRow{"NeitherGen4", false, true, false, false, 0, {0, 0, 0, 0}},
                      GrabberRow{"Both", true, false, true, false, 10000, {1, 22050, 1, 4}},
                      GrabberRow{"ButtonLinkOnly", true, true, false, false, 10000, {1, 22050, 1, 4}},
                      GrabberRow{"ClockOnly", false, false, true, true, 60000, {1, 22050, 1, 2}},
                      GrabberRow{"ClockGen4", false, true, true, true, 60000, {1, 48000, 2, 2}}),
    [](const ::testing::TestParamInfo<GrabberRow>& info) { return std::string(info.param.name); });

TEST(RoomSpeakerphone, CaseSensitiveContainsAndEmptyIsFalse)
{
    EXPECT_TRUE(UPServer::isRoomSpeakerphone(QStringLiteral("Lumaportal Room Speakerphone")));
    EXPECT_TRUE(UPServer::isRoomSpeakerphone(QStringLiteral("Speakers (Lumaportal Room Speakerphone USB)")));
    EXPECT_FALSE(UPServer::isRoomSpeakerphone(QStringLiteral("lumaportal room speakerphone")));
    EXPECT_FALSE(UPServer::isRoomSpeakerphone(QStringLiteral("Built-in Audio Analog Stereo")));
    EXPECT_FALSE(UPServer::isRoomSpeakerphone(QString()));

    UPServer session(QStringLiteral("127.0.0.1:1"), QStringLiteral("4.0.0"), false,
                     std::make_shared<EDSNetworkConnectionClient>(), QByteArray("ca"));
    auto devices = std::make_shared<audio::FakeAudioDevices>(QStringLiteral("Lumaportal Room Speakerphone"));
    session.setAudioDevices(devices);
    EXPECT_TRUE(session.isRoomSpeakerphoneThePlaybackDevice());
    devices->setDefaultPlaybackDeviceName(QString());
    EXPECT_FALSE(session.isRoomSpeakerphoneThePlaybackDevice());
}

TEST(SessionPlatform, SilentGrabberAndIdleRoomDockByDefaultAndTheGrabbersConnectTimeout)
{
    for (bool button : {false, true}) {
        UPServer session(QStringLiteral("127.0.0.1:1"), QStringLiteral("4.0.0"), button,
                         std::make_shared<EDSNetworkConnectionClient>(), QByteArray("ca"));
        ASSERT_NE(session.audioGrabber(), nullptr);
        EXPECT_FALSE(session.audioGrabber()->isAudioAvailable());
        // The Null grabber's 0 is the default limit, not "at once".
        EXPECT_EQ(session.connectTimeoutMs(), UPServer::kDefaultConnectTimeoutMs);
        ASSERT_NE(session.roomDockSession(), nullptr);
        EXPECT_FALSE(session.roomDockSession()->loadAudioDevice());
        EDSUSBDongleConnection link;
        session.setAudioGrabber(upserver::grabber_factory::createDongleGen3AudioGrabber(&link, nullptr));
        EXPECT_EQ(session.connectTimeoutMs(), 10000);
        // Off the Button the session holds its grabber through the lazy one.
        EXPECT_EQ(dynamic_cast<upserver::LazyAudioGrabber*>(session.audioGrabber()) != nullptr, !button);
        session.setAudioGrabber(nullptr);
    }
}

} // namespace
