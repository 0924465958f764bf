// The activity handler (stepped clock), the connection activity interface on the engine's model,
// and the connection handler over scripted connections and a scripted stream interface.

#include "engine_fakes.h"
#include "engine_test_support.h"

#include <bunita/src/connection/activity_handler.h>
#include <bunita/src/connection/bunita_connection.h>
#include <bunita/src/connection/connection_handler.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

namespace {

using namespace bunitatest;
using bunita::connection::ActivityHandler;
using bunita::connection::BunitaConnection;
using bunita::connection::ConnectionHandler;
using bunita::connection::ConnectionHandlerInterface;
using bunita::connection::ReceiveResult;
using bunita::connection::connectionIdFromAddress;

// Ids come from the address alone, without the port, so two connections from one address share one
// id and one activity record.
const uint32_t kA = connectionIdFromAddress("127.0.0.1");
const uint32_t kB = connectionIdFromAddress("127.0.0.2");

TEST(ActivityHandler, ReferencesLimitAndTheChoiceOfTheActiveConnection)
{
    LogBook log;
    SteppedClock clock;
    ActivityHandler handler(clock.fn());
    EXPECT_FALSE(handler.announce(0));
    ASSERT_TRUE(handler.announce(kA));
    // The second announce of the same id adds a reference to the record rather than a new record.
    // The single release below therefore leaves kA in place, and it takes up one of the four
    // places, not two.
    ASSERT_TRUE(handler.announce(kA));
    handler.release(kA);
    EXPECT_NO_THROW(handler.isMicrophoneInUse(kA)); // reference count 1 keeps the record
    // Together with kA these fill the four places, so kB is the fifth id and is turned away until
    // one is given back.
    for (const char* address : {"10.0.0.1", "10.0.0.2", "10.0.0.3"})
        ASSERT_TRUE(handler.announce(connectionIdFromAddress(address)));
    EXPECT_FALSE(handler.announce(kB));
    EXPECT_TRUE(log.has("ActivityHandler : Skipped: Max number connections reached!"));
    handler.release(connectionIdFromAddress("10.0.0.3"));
    try {
        handler.isMicrophoneInUse(connectionIdFromAddress("10.0.0.3"));
        // Reached only when the query does not throw. Without it a missing exception would let the
        // test pass unnoticed.
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Connection doesn't exist : 10.0.0.3");
    }
    ASSERT_TRUE(handler.announce(kB));

    // Newer audio does not beat a microphone in use.
    handler.setLastAudioTime(kB, int64_t(clock.now->load()));
    // With the clock at 100000, B's audio is from 100000 and A's from 99500. By audio time alone B
    // would win; the microphone in use is what gives A the place.
    handler.setLastAudioTime(kA, int64_t(clock.now->load()) - 500);
    handler.setMicrophoneInUse(kA, true);
    EXPECT_EQ(handler.getActiveConnection(), kA);
    handler.setMicrophoneInUse(kA, false);
    // At 100400 A's audio is 900 ms old, still inside the 1000 ms during which a connection counts
    // as heard, so B's newer audio does not displace it.
    clock.advance(400);
    EXPECT_EQ(handler.getActiveConnection(), kA); // still active: it keeps its place
    handler.setLastAudioTime(kB, int64_t(clock.now->load()));
    clock.advance(200);                          // A's audio is 1100 ms old, B's 200 ms
    // Cleared so that the two state lines looked for below can only come from the switch from A to
    // B.
    log.clear();
    EXPECT_EQ(handler.getActiveConnection(), kB);
    EXPECT_TRUE(log.has("ActivityHandler : New State : ActiveProbing (127.0.0.1)"));
    EXPECT_TRUE(log.has("ActivityHandler : New State : Active (127.0.0.2)"));

    std::vector<std::pair<uint32_t, uint32_t>> reports;
    const auto record = [&](uint32_t id, uint32_t state) { reports.emplace_back(id, state); };
    // The whole list is compared, so this also checks that A's drop to state 1 (ActiveProbing) is
    // not reported next to B's state 2 (Active).
    handler.notifyConnectionStates(record);
    EXPECT_EQ(reports, (std::vector<std::pair<uint32_t, uint32_t>>{{kB, 2}}));
    // A is heard again while B keeps the active place, which gives A state 0. B is still in state
    // 2, already reported, and is not repeated.
    handler.setLastAudioTime(kA, int64_t(clock.now->load()));
    reports.clear();
    handler.notifyConnectionStates(record);
    EXPECT_EQ(reports, (std::vector<std::pair<uint32_t, uint32_t>>{{kA, 0}}));
    // The clock now stands at 101601: A was last heard at 100600, 1001 ms ago, and B at 100400,
    // 1201 ms ago, so both are past the 1000 ms.
    clock.advance(1001); // both fall silent: A (0 -> 1) quietly, B (2 -> 1) reported
    reports.clear();
    handler.notifyConnectionStates(record);
    EXPECT_EQ(reports, (std::vector<std::pair<uint32_t, uint32_t>>{{kB, 1}}));

    EXPECT_FALSE(handler.setActiveConnection("0.0.0.0"));
    EXPECT_TRUE(log.has("ActivityHandler::setActiveConnection: connectionId(0) is invalid, return."));
    EXPECT_FALSE(handler.setActiveConnection("no address"));
}

class Connections : public ::testing::Test {
protected:
    Connections()
    {
        // The engine is in the factory state before BunitaConnection is built, as that constructor
        // is handed nothing but a clock. It stays there until the handler and the activity are
        // gone.
        h.factory.state().bunita = h.engine;
        for (uint32_t id : {11u})
            h.engine->subscribeSignal(h.delegate, id, [this, id](const std::any& v) { h.events.record(id, v); });
        // The id is captured by value, since the loop variable is gone by the time an event
        // arrives. Each event is filed under its own id, so the tests can count them separately.
        for (uint32_t id : {1u, 3u})
            h.engine->subscribeParameter(h.delegate, id, [this, id](const std::any& v) { h.events.record(id, v); }, false);
        activity = std::make_unique<BunitaConnection>(clock.fn());
    }
    ~Connections() override
    {
        // The handler was given references to the activity and the stream, so it has to go before
        // the activity, and both before the engine leaves the factory state.
        handler.reset();
        activity.reset();
        h.factory.state().bunita.reset();
    }
    // Kept out of the constructor so that the tests of the activity interface run without a
    // connection handler. It must come before connect(), which uses the handler unchecked.
    void startHandler() { handler = std::make_unique<ConnectionHandler>(stream, *activity, clock.fn()); }
    // The test shares ownership of the fake, so it can still script it and read its counters after
    // the handler has let it go.
    std::shared_ptr<FakeConnection> connect(const std::string& address, uint16_t port)
    {
        auto c = std::make_shared<FakeConnection>(address, port);
        handler->addConnection(c);
        return c;
    }

    // Members are destroyed in reverse order, so the harness, clock and stream declared first
    // outlive the two objects that use them.
    EngineHarness h;
    SteppedClock clock;
    FakeStream stream;
    std::unique_ptr<BunitaConnection> activity;
    std::unique_ptr<ConnectionHandler> handler;
};

TEST_F(Connections, ActivationPublishesTheReportOrTheMuteAndInUse)
{
    ASSERT_TRUE(activity->announce(kA));
    ASSERT_TRUE(activity->announce(kB));
    activity->setOutputReport(kA, 0x0201); // stored, nothing emitted yet
    activity->setMicrophoneMute(kB, true);
    activity->setMicrophoneInUse(kB, false); // no active connection: in-use false
    EXPECT_FALSE(std::any_cast<bool>(h.engine->getModelValue(bunita::kModelParameterMicrophoneInUse)));

    activity->setLastAudioTime(kA, int64_t(clock.now->load()));
    // This is more than a query: choosing A as the new active connection is what publishes its
    // stored report 0x0201 as signal 11.
    EXPECT_EQ(activity->getActiveConnection(), kA);
    ASSERT_TRUE(h.events.waitCount(11, 1));
    EXPECT_EQ(h.events.last<unsigned long long>(11), 0x0201u);

    // A's audio is now 1001 ms old, one more than allowed, so B can take over. Its mute, stored
    // while it was inactive, reaches the model only with this activation.
    clock.advance(1001);
    activity->setMicrophoneInUse(kB, true);
    EXPECT_EQ(activity->getActiveConnection(), kB);
    EXPECT_TRUE(std::any_cast<bool>(h.engine->getModelValue(bunita::kModelParameterMicrophoneMute)));
    EXPECT_TRUE(std::any_cast<bool>(h.engine->getModelValue(bunita::kModelParameterMicrophoneInUse)));
    // No output report was ever stored for B, so its activation adds no second signal 11.
    EXPECT_EQ(h.events.count(11), 1u);

    // The lock: another thread does not get it while this one holds it; this one does again.
    auto held = activity->tryLock();
    ASSERT_TRUE(held.owns_lock());
    EXPECT_TRUE(activity->tryLock().owns_lock());
    // Starts as true so that only a refused lock in the other thread can make the check below
    // succeed. The join comes before the value is read.
    bool otherGot = true;
    std::thread([&] { otherGot = activity->tryLock().owns_lock(); }).join();
    EXPECT_FALSE(otherGot);
}

TEST_F(Connections, InputReportsMuteAndStateCallbacks)
{
    ASSERT_TRUE(activity->announce(kA));
    activity->setMicrophoneInUse(kA, true);
    // The callbacks arrive on other threads, so the lists are filled and counted under this mutex.
    std::mutex mutex;
    std::vector<std::pair<uint32_t, unsigned long long>> inputs;
    std::vector<std::pair<uint32_t, bool>> mutes;
    std::vector<std::pair<uint32_t, uint32_t>> states;
    const auto input = [&](uint32_t id, uint64_t report) {
        std::lock_guard<std::mutex> lock(mutex);
        inputs.emplace_back(id, report);
    };
    activity->setInputReportCallback(input);
    activity->setInputReportCallback(input); // each call subscribes once more
    activity->setMicrophoneMuteCallback([&](uint32_t id, bool mute) {
        std::lock_guard<std::mutex> lock(mutex);
        mutes.emplace_back(id, mute);
    });
    activity->setConnectionStatesCallback([&](uint32_t id, uint32_t state) {
        std::lock_guard<std::mutex> lock(mutex);
        states.emplace_back(id, state);
    });
    const auto count = [&](auto& list) {
        std::lock_guard<std::mutex> lock(mutex);
        return list.size();
    };
    h.engine->emitModelSignal(bunita::kModelSignalHidInputReport, 0x0105ULL);
    // One signal gives two entries because the same callback was subscribed twice.
    ASSERT_TRUE(testsupport::waitUntil([&] { return count(inputs) == 2; }));
    EXPECT_EQ(inputs[0], (std::pair<uint32_t, unsigned long long>{kA, 0x0105ULL}));
    h.engine->setModelValue(bunita::kModelParameterMicrophoneMute, true);
    ASSERT_TRUE(testsupport::waitUntil([&] { return count(mutes) == 1; }));
    EXPECT_EQ(mutes[0], (std::pair<uint32_t, bool>{kA, true}));
    ASSERT_TRUE(testsupport::waitUntil([&] { return count(states) == 1; }));
    EXPECT_EQ(states[0], (std::pair<uint32_t, uint32_t>{kA, 2}));

    activity->clearConnectionStatesCallback();
    activity->setMicrophoneInUse(kA, false);
    clock.advance(2000); // A falls silent: no callback any more
    // The stepped clock does not wake anyone, so real time must pass to give a wrong callback the
    // chance to show up.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(count(states), 1u);
    activity->setConnectionStatesCallback([&](uint32_t id, uint32_t state) {
        std::lock_guard<std::mutex> lock(mutex);
        states.emplace_back(id, state);
    });
    // The change to state 1 happened while no callback was set. It is not lost but delivered once
    // a callback is there again.
    ASSERT_TRUE(testsupport::waitUntil([&] { return count(states) == 2; }));
    EXPECT_EQ(states[1], (std::pair<uint32_t, uint32_t>{kA, 1}));
    // A single clear removes both subscriptions made above, so the count stays at 2 after another
    // signal.
    activity->clearInputReportCallback();
    h.engine->emitModelSignal(bunita::kModelSignalHidInputReport, 0x0105ULL);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(count(inputs), 2u);
}

TEST_F(Connections, AudioSizeKeepAliveAndTimeOut)
{
    startHandler();
    auto c = connect("127.0.0.1", 5000);
    ASSERT_TRUE(h.log.waitFor("ConnectionHandler : Connection accepted  : 127.0.0.1:5000 [A]"));
    // A new record counts as having had audio at its creation.
    ASSERT_TRUE(h.log.waitFor("ConnectionHandler : Connection activated : 127.0.0.1:5000 [A*]"));
    EXPECT_EQ(stream.streams.load(), 1);
    // The first sleep lets the handler settle at the old clock value, the second lets it act on
    // the new one. Otherwise the check for no send could pass merely because the handler had not
    // run yet.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    clock.advance(100);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(c->sentCount(16), 0u); // 100 ms since the last send is not more than 100
    clock.advance(1);
    ASSERT_TRUE(testsupport::waitUntil([&] { return c->sentCount(16) == 1; }));

    // The clock is now 1101 ms past the creation of the record, which counted as its last audio,
    // so the connection falls back to probing.
    clock.advance(1000);
    ASSERT_TRUE(h.log.waitFor("ActivityHandler : New State : ActiveProbing (127.0.0.1)"));
    h.log.clear();
    // 100 is the largest size that does not count as audio and 101 the smallest that does. The
    // stream is handed the datagram in either case, which is why the pushed counter can serve as
    // the sign that it was processed.
    c->push(100); // no audio
    ASSERT_TRUE(testsupport::waitUntil([&] { return stream.pushed.load() == 1; })); // its error is swallowed
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(h.log.has("ActivityHandler : New State : Active (127.0.0.1)"));
    c->push(101);
    ASSERT_TRUE(h.log.waitFor("ActivityHandler : New State : Active (127.0.0.1)"));

    // Microphone packets flow while its speaker stream receives.
    stream.speakerActive = true;
    stream.micPackets = 5;
    ASSERT_TRUE(testsupport::waitUntil([&] { return c->sentCount(502) == 5; }));
    c->push(0, ReceiveResult::NoRecord); // a retransmitted flight: nothing, and still open
    ASSERT_TRUE(testsupport::waitUntil([&] { return c->drained(); }));

    // 10000 ms after the last datagram it stays, after 10001 it is closed.
    clock.advance(10000);
    // Everything was received with the clock at 101101, and the script was drained before the
    // step. The clock now stands at 111101, exactly 10000 ms later; one more millisecond passes
    // the limit.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(h.log.has("Connection closed"));
    clock.advance(1);
    ASSERT_TRUE(h.log.waitFor("ConnectionHandler : Connection closed    : 127.0.0.1:5000 [A] [TIMEOUT]"));
    // The garbage thread logs the close, then lets the record go, which closes the connection.
    EXPECT_TRUE(testsupport::waitUntil([&] { return c->closed.load(); }));
    EXPECT_TRUE(testsupport::waitUntil([&] { return stream.removed.load() == 1; }));
    EXPECT_EQ(stream.removed.load(), 1);
    std::string fatal;
    // A connection that times out is ordinary business and must not leave a fatal error in the
    // handler.
    EXPECT_FALSE(handler->getFatalError(fatal)) << fatal;
}

TEST_F(Connections, AFailedReceiveClosesANewConnectionInvalidatesTheOldAndTagsWrap)
{
    startHandler();
    auto first = connect("127.0.0.1", 5000);
    first->push(200);
    ASSERT_TRUE(h.log.waitFor("Connection activated : 127.0.0.1:5000 [A*]"));
    // A failed receive closes the connection without any step of the clock, and the failure's own
    // text becomes the reason in the log.
    first->push(0, ReceiveResult::Failed);
    ASSERT_TRUE(h.log.waitFor("ConnectionHandler : Connection closed    : 127.0.0.1:5000 [A] [scripted failure]"));

    auto second = connect("127.0.0.2", 6000);
    ASSERT_TRUE(h.log.waitFor("Connection accepted  : 127.0.0.2:6000 [B]"));
    std::vector<std::shared_ptr<FakeConnection>> same;
    // The serial goes on counting although the first connection is closed: A is 0 and B is 1, so
    // port 6001 gets C, 6024 gets Z (25) and 6025 is serial 26. Waiting for each accept line keeps
    // the tags in step with the ports.
    for (int i = 0; i < 25; ++i) {
        same.push_back(connect("127.0.0.2", uint16_t(6001 + i)));
        ASSERT_TRUE(h.log.waitFor("Connection accepted  : 127.0.0.2:" + std::to_string(6001 + i)));
    }
    // Serial 26 wraps to A. The active mark on that line depends on where the processing pass stood
    // when the connection came in: the replaced connection of the same address may already be gone
    // (no active connection until the next pass re-activates the address) or not yet. Either way the
    // mark must agree with what the handler logged of its active connection just before.
    const std::string wrapped = "ConnectionHandler : Connection accepted  : 127.0.0.2:6025 [A";
    ASSERT_TRUE(h.log.waitFor(wrapped));
    // One copy is taken and used for all that follows, because the handler goes on logging and a
    // later copy could differ.
    const std::vector<std::string> lines = h.log.all();
    const auto accepted = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(wrapped) != std::string::npos;
    });
    ASSERT_NE(accepted, lines.end());
    const bool marked = accepted->find(wrapped + "*]") != std::string::npos;
    // Accepts only the plain or the starred tag, so a tag such as "AA" would fail here.
    EXPECT_TRUE(marked || accepted->find(wrapped + "]") != std::string::npos) << *accepted;
    bool addressActive = false; // as the handler last told: activated, or listed after a removal
    // Replays the log up to the accept line, and the last relevant line wins: an activation sets
    // the flag, while a list of available connections sets it only if one of them carries a star.
    for (auto line = lines.begin(); line != accepted; ++line) {
        if (line->find("ConnectionHandler : Connection activated : 127.0.0.2:") != std::string::npos)
            addressActive = true;
        else if (line->find("ConnectionHandler : Available Connections: [") != std::string::npos)
            addressActive = line->find('*') != std::string::npos;
    }
    EXPECT_EQ(marked, addressActive) << *accepted;
    ASSERT_TRUE(h.log.waitFor("ConnectionHandler : Connection closed    : 127.0.0.2:6000 [B] [Invalidated by new connection]"));
    EXPECT_GE(h.log.count("ConnectionHandler : Invalidated oldconnection"), 25u);
    // Ports 6000 to 6024 were each replaced by the next one, which makes exactly 25 closes; 6025
    // is still live. Exact equality also catches a connection that is closed twice.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return h.log.count("[Invalidated by new connection]") == 25u;
    }));
    // The shared id's references all went back but the live one's.
    EXPECT_NO_THROW(activity->isMicrophoneInUse(kB));
}

TEST_F(Connections, AFifthAddressIsRejected)
{
    startHandler();
    std::vector<std::shared_ptr<FakeConnection>> kept;
    // Four different addresses use up the places of the activity handler. Unlike in the test
    // above, none replaces another, as the ids differ even though the port is the same.
    for (const char* address : {"10.0.0.1", "10.0.0.2", "10.0.0.3", "10.0.0.4"})
        kept.push_back(connect(address, 7000));
    auto fifth = connect("10.0.0.5", 7000);
    EXPECT_TRUE(h.log.waitFor("ConnectionHandler: Rejected new connection from 10.0.0.5."));
    // Text that is no address is turned away with the same message as an address over the limit.
    auto bad = connect("not an address", 7000);
    EXPECT_TRUE(h.log.waitFor("ConnectionHandler: Rejected new connection from not an address."));
}

} // namespace
