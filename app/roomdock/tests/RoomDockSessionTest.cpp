// The null session answers empty or false to every query and ignores every command.
#include "roomdock/NullRoomDockSessionImpl.h"
#include "roomdock/RoomDockSession.h"

#include <gtest/gtest.h>

TEST(RoomDockSession, NullSessionAnswersEmptyAndIgnoresCommands)
{
    for (int kind : {lpconference::NoDevices}) {
        SCOPED_TRACE(kind);
        auto session = lpconference::createRoomDockSession(kind);
        ASSERT_NE(session, nullptr);
        EXPECT_TRUE(session->createCsrRequest("42").empty());
        EXPECT_FALSE(session->loadAudioDevice());
        EXPECT_FALSE(session->isAppConferencingSupported());

        int events = 0;
        lpconference::RoomDockSession::Callbacks callbacks;
        callbacks.deviceCreated = [&](lpconference::RoomDockSession::DeviceType) { ++events; };
        session->setCallbacks(callbacks);
        session->setMinimumDelay(80.0f);

        lpconference::RoomDockSession::Parameters parameters;
        parameters.host = "127.0.0.1";
        lpconference::RoomDockSession::PeripheralInfo asked;
        asked.cameraName = "Room camera";
        asked.cameraConnected = asked.speakerConnected = asked.microphoneConnected = true;
        session->startSession(parameters, asked);
        session->requestOwnership();

        const auto info = session->getPeripheralInfo();
        EXPECT_TRUE(info.cameraName.empty());
        EXPECT_FALSE(info.cameraConnected || info.speakerConnected || info.microphoneConnected);
        session->stopSession();
        EXPECT_EQ(events, 0);
    }
}

TEST(RoomDockSession, NullSessionReleasesAnExternalSpeakerphone)
{
    // The speakerphone type is only declared here: share the ownership of a stand-in object.
    auto owner = std::make_shared<int>(0);
    std::weak_ptr<int> watched = owner;
    std::shared_ptr<lpconference::Speakerphone> speakerphone(owner, nullptr);
    owner.reset();
    ASSERT_FALSE(watched.expired());
    lpconference::NullRoomDockSessionImpl session;
    session.registerSpeakerphone(std::move(speakerphone));
    EXPECT_TRUE(watched.expired());
}

TEST(RoomDockSession, DeviceParametersDefaultToTheStandardDelay)
{
    lpconference::DeviceParameters parameters;
    EXPECT_FLOAT_EQ(parameters.minimumDelay, 50.0f);
    EXPECT_FALSE(parameters.useFiles);
    EXPECT_FALSE(parameters.callbacks.deviceCreated);
}
