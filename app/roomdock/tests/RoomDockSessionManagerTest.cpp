// The room-dock session manager against a recording session: relays installed once, events fanned
// out in registration order, the minimum delay passed on, and a replaced manager reporting nothing.
#include "roomdock/RoomDockSessionManager.h"
#include "roomdock/NullRoomDockSessionImpl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Type = lpconference::RoomDockSession::DeviceType;

// Keeps the one set of callbacks the way a working session does, and reports through it.
struct RecordingSession : lpconference::NullRoomDockSessionImpl {
    // A new set replaces the previous one completely, so the manager constructed last receives the
    // events.
    void setCallbacks(const Callbacks& c) override
    {
        callbacks = c;
        ++installs;
    }
    void setMinimumDelay(float d) override { delay = d; }
    PeripheralInfo getPeripheralInfo() override { return info; }
    bool isAppConferencingSupported() override { return true; }
    // Walks the four callbacks through member pointers in a fixed order: created, removed,
    // started, stopped. Empty ones are skipped. The expected logs below rely on this order.
    void fire(Type type)
    {
        for (auto which : {&Callbacks::deviceCreated, &Callbacks::deviceRemoved, &Callbacks::streamStarted,
                           &Callbacks::streamStopped})
            if (callbacks.*which)
                (callbacks.*which)(type);
    }
    Callbacks callbacks;
    int installs = 0;
    float delay = 50.0f;
    PeripheralInfo info;
};

lpconference::RoomDockSession::Callbacks recorder(std::vector<std::string>& log, const std::string& name,
                                                  bool streamsOnly)
{
    // The name is captured by value because the callbacks outlive this call, whereas the log is
    // captured by reference and has to outlive every manager holding them. With streamsOnly the
    // device callbacks stay empty, so the manager must cope with records that are only partly
    // filled.
    auto entry = [&log, name](const char* event) {
        return [&log, name, event](Type type) { log.push_back(name + " " + event + " " + std::to_string(int(type))); };
    };
    lpconference::RoomDockSession::Callbacks c;
    if (!streamsOnly) {
        c.deviceCreated = entry("created");
        c.deviceRemoved = entry("removed");
    }
    c.streamStarted = entry("started");
    c.streamStopped = entry("stopped");
    return c;
}

} // namespace

TEST(RoomDockSessionManager, RelaysEveryEventToTheRecordsInOrder)
{
    RecordingSession session;
    std::vector<std::string> log;
    {
        client::RoomDockSessionManager manager(&session, -1.0f);
        EXPECT_EQ(session.installs, 1);
        session.fire(Type::Camera); // no listener yet: dropped
        EXPECT_TRUE(log.empty());
        manager.registerCallbacks(recorder(log, "adapter", true));
        manager.registerCallbacks(recorder(log, "core", false));
        session.fire(Type::Speakerphone);
        // Each event goes to all its listeners before the next event follows. The adapter was
        // registered first and so precedes core for the stream events, but it has no callbacks for
        // created and removed.
        EXPECT_EQ(log, (std::vector<std::string>{"core created 0", "core removed 0", "adapter started 0",
                                                 "core started 0", "adapter stopped 0", "core stopped 0"}));
        session.info.cameraName = "Room camera";
        session.info.cameraConnected = true;
        // Changed on the session after the manager was built, so the value must be fetched at the
        // time of the call and not cached.
        EXPECT_EQ(manager.getPeripheralInfo().cameraName, "Room camera");
        EXPECT_TRUE(manager.getPeripheralInfo().cameraConnected);
        EXPECT_TRUE(manager.isAppConferencingSupported());
    }
    // The session keeps the relays of a manager that is gone: they report into nothing.
    log.clear();
    // The session still holds the relays here, so they must notice that their manager is gone
    // instead of reaching into a destroyed object.
    session.fire(Type::Camera);
    EXPECT_TRUE(log.empty());
}

TEST(RoomDockSessionManager, AReplacingManagerGetsTheLaterEvents)
{
    RecordingSession session;
    std::vector<std::string> log;
    auto first = std::make_unique<client::RoomDockSessionManager>(&session, -1.0f);
    first->registerCallbacks(recorder(log, "first", true));
    // Both managers exist for a moment, and building the second one already takes over the
    // session's callbacks. Destroying the first afterwards must not clear them, or the second
    // would receive nothing.
    auto second = std::make_unique<client::RoomDockSessionManager>(&session, -1.0f);
    second->registerCallbacks(recorder(log, "second", true));
    first.reset();
    session.fire(Type::Camera);
    EXPECT_EQ(log, (std::vector<std::string>{"second started 1", "second stopped 1"}));
}

TEST(RoomDockSessionManager, ADetachedSessionIsNoLongerQueriedButEventsStillArrive)
{
    std::vector<std::string> log;
    auto session = std::make_unique<RecordingSession>();
    session->info.speakerConnected = true;
    client::RoomDockSessionManager manager(session.get(), -1.0f);
    manager.registerCallbacks(recorder(log, "core", false));
    EXPECT_TRUE(manager.getPeripheralInfo().speakerConnected);
    // From here on queries must not touch the session, which is destroyed two lines later while
    // the manager lives on. Relayed events are unaffected by the detaching.
    manager.detachSession();
    session->fire(Type::Speakerphone); // the owner's stop still reports its removals
    session.reset();
    // The session had said true, so false shows that neither the old pointer nor a remembered
    // answer is used.
    EXPECT_FALSE(manager.getPeripheralInfo().speakerConnected);
    EXPECT_FALSE(manager.isAppConferencingSupported());
    // One fire() gives core its four events, all of them after the detaching.
    EXPECT_EQ(log.size(), 4u);
}

TEST(RoomDockSessionManager, MinimumDelayTable)
{
    const struct {
        float given;
        // Any negative delay, even -0.001, means the default of 50 ms. Zero is a real setting and
        // must be passed on as zero, so the test for the default has to be "below zero" and not
        // "not above zero".
        float expected;
    } cases[] = {{-1.0f, 50.0f}, {-0.001f, 50.0f}, {0.0f, 0.0f}, {80.0f, 80.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        RecordingSession session;
        client::RoomDockSessionManager manager(&session, c.given);
        EXPECT_FLOAT_EQ(session.delay, c.expected);
    }
}

TEST(RoomDockSessionManager, WithoutASessionQueriesAnswerEmpty)
{
    // Built without a session, so each query has to check for one and fall back to an empty
    // answer. An event reported straight to the manager must likewise be accepted with no listener
    // registered.
    client::RoomDockSessionManager manager;
    EXPECT_FALSE(manager.isAppConferencingSupported());
    EXPECT_FALSE(manager.getPeripheralInfo().cameraConnected);
    manager.streamStarted(Type::Both); // no listener: nothing
}
