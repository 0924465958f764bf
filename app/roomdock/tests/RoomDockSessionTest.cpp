// The room-dock session factory: the null session answers false and ignores every command.
#include "roomdock/RoomDockSession.h"

#include <gtest/gtest.h>

TEST(RoomDockSession, NullSessionWithAndWithoutDevices)
{
    for (bool withDevices : {false, true}) {
        auto session = lpconference::createRoomDockSession(withDevices);
        ASSERT_NE(session, nullptr);
        EXPECT_FALSE(session->canLoadAudioDevice());
        EXPECT_FALSE(session->startSession("ca", "certificate", QStringLiteral("127.0.0.1")));
        session->requestOwnership();
        session->stopSession();
    }
}
