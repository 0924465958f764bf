// The SimpleUSB link: handshake cases against a scripted peer, acknowledgements, keep-alive,
// resend requests and whole transfers between a client and a server over a lossy carrier.
#include "Harness.h"

#include "testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <random>

using namespace susbtest;
using Clock = std::chrono::steady_clock;

namespace {

// Records what an instance sends.
struct Recorder {
    // Sends can come from the instance's timers or from a connect on another thread while the test
    // reads the units.
    std::mutex mutex;
    std::vector<Unit> units;
    // Reports success each time, so the instance sees a driver that takes everything.
    static bool send(void* user, const uint8_t* data, uint32_t size)
    {
        auto* r = static_cast<Recorder*>(user);
        std::lock_guard<std::mutex> lock(r->mutex);
        r->units.emplace_back(data, data + size);
        return true;
    }
    // Returns copies in sending order, so the caller can look at them without the lock while more
    // units arrive. The type is byte 8 of the header.
    std::vector<Unit> ofType(uint8_t type)
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<Unit> out;
        for (auto& u : units)
            if (u[8] == type)
                out.push_back(u);
        return out;
    }
    void clear()
    {
        std::lock_guard<std::mutex> lock(mutex);
        units.clear();
    }
    // Waits up to 10 seconds until n units of the type have been recorded since the last clear,
    // including those sent before the call.
    bool waitFor(uint8_t type, size_t n = 1)
    {
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (ofType(type).size() < n) {
            if (Clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
};

// A client over a recorder, connected by a reply the test writes; its ACK timer is stopped so that
// every ACK seen is one the receive path sent.
struct ScriptedClient {
    explicit ScriptedClient(uint32_t window) : client(simpleusb_create(config(true, window)))
    {
        simpleusb_setDriverDataSendCallback(client, Recorder::send, &recorder);
        simpleusb_setDataReceivedCallback(client, Sink::data, &sink);
        simpleusb_setDisconnectedCallback(client, Sink::disconnected, &sink);
    }
    // The body runs before the members are destroyed, so the recorder and the sink outlive the
    // instance that calls into them.
    ~ScriptedClient() { simpleusb_destroy(client); }

    // Runs connect and answers its request with reply(request ids) through the receive path.
    bool connect(std::function<Unit(uint32_t client, uint32_t server)> reply, simpleusb_status_t* handled = nullptr,
                 uint32_t timeoutMs = 1000)
    {
        // simpleusb_connect blocks until it is answered or times out, so it runs on its own thread
        // while this one plays the server.
        auto result = std::async(std::launch::async, [&] { return simpleusb_connect(client, timeoutMs, nullptr, 0); });
        EXPECT_TRUE(recorder.waitFor('c'));
        // The latest request is taken, since a second connect on the same client would leave the
        // older one in the recorder.
        const Unit request = recorder.ofType('c').back();
        // The request carries the client's initial id as its packet id and the id proposed for the
        // server as its acknowledged id.
        clientId = susb_le32(request.data());
        serverId = susb_le32(request.data() + 4);
        const Unit answer = reply(clientId, serverId);
        // Goes straight to the receive path, without the preprocessing that feed does, so that the
        // status of the reply can be handed back.
        const simpleusb_status_t status = simpleusb_handleDriverDataReceived(client, answer.data(), uint32_t(answer.size()));
        if (handled)
            *handled = status;
        // After a reply that was not accepted this can last until timeoutMs has passed.
        return result.get();
    }
    // The same two steps as the carrier's thread: a unit that preprocessing reports as handled
    // goes no further.
    void feed(const Unit& u)
    {
        if (!simpleusb_preProcessPacket(client, u.data(), uint32_t(u.size())))
            simpleusb_handleDriverDataReceived(client, u.data(), uint32_t(u.size()));
    }

    Recorder recorder;
    Sink sink;
    simpleusb_t* client;
    uint32_t clientId = 0, serverId = 0;
};

// A server's reply: the ids are swapped against the request, as the server now sends under its own
// id and acknowledges the client's. Code 1 accepts and 0 refuses.
Unit reply(uint32_t clientId, uint32_t serverId, uint8_t code = 1, uint8_t major = 1, size_t size = 3)
{
    std::vector<uint8_t> payload{code, major, 1, 0};
    // The default size cuts the payload to three bytes; the "payload 4" row keeps the fourth,
    // which makes the reply invalid.
    payload.resize(size);
    return unit('C', serverId, clientId, payload);
}

bool connectPair(Pair& pair) { return simpleusb_connect(pair.client, 1000, nullptr, 0); }

} // namespace

TEST(Handshake, ServerRefusalFailsAtOnce)
{
    // Also clears lines collected earlier, so the count of 1 at the end belongs to this test.
    Traces::instance().install();
    Pair pair;
    simpleusb_setConnectionRequestCallback(pair.server, [](void*, const uint8_t*, uint32_t) { return false; }, nullptr);
    const auto begin = Clock::now();
    EXPECT_FALSE(simpleusb_connect(pair.client, 3000, nullptr, 0));
    // Well below the timeout of 3000 ms, which shows that the refusal ended the wait and not the
    // clock.
    EXPECT_LT(Clock::now() - begin, std::chrono::milliseconds(2500));
    EXPECT_FALSE(simpleusb_isConnected(pair.client));
    EXPECT_FALSE(simpleusb_isConnected(pair.server));
    EXPECT_EQ(Traces::instance().count("WARNING:The simpleusb server refused the connection request"), 1);
}

TEST(Handshake, RepliesTable)
{
    struct Case {
        const char* name;
        std::function<Unit(uint32_t, uint32_t)> reply;
        // The status of handling the reply and the result of connect are separate: a refusal is a
        // valid reply and gives OK, yet connect returns false.
        simpleusb_status_t handled;
        bool connected;
    };
    const Case cases[] = {
        {"accepting", [](uint32_t c, uint32_t s) { return reply(c, s); }, simpleusbStatusOK, true},
        {"major 2 still sets up", [](uint32_t c, uint32_t s) { return reply(c, s, 1, 2); }, simpleusbStatusOK, true},
        {"payload 4", [](uint32_t c, uint32_t s) { return reply(c, s, 1, 1, 4); }, simpleusbStatusConnectionFailed, false},
        {"other client id", [](uint32_t c, uint32_t s) { return reply(c + 1, s); }, simpleusbStatusConnectionFailed, false},
        {"other server id", [](uint32_t c, uint32_t s) { return reply(c, s + 1); }, simpleusbStatusConnectionFailed, false},
        {"refusing", [](uint32_t c, uint32_t s) { return reply(c, s, 0); }, simpleusbStatusOK, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedClient scripted(5);
        // A value no row expects, so a status that was not filled in shows up.
        simpleusb_status_t handled = simpleusbStatusUnknownError;
        // The short timeout matters for the rows whose reply is rejected, where connect may go on
        // waiting.
        EXPECT_EQ(scripted.connect(c.reply, &handled, 300), c.connected);
        EXPECT_EQ(handled, c.handled);
        EXPECT_EQ(simpleusb_isConnected(scripted.client), c.connected);
        if (c.connected) { // the first data packet carries the initial id + 1
            const uint8_t byte = 7;
            EXPECT_EQ(simpleusb_sendData(scripted.client, &byte, 1), simpleusbStatusOK);
            // at throws if no data packet was recorded, which fails the test instead of reading
            // past the end.
            const Unit data = scripted.recorder.ofType('d').at(0);
            EXPECT_EQ(susb_le32(data.data()), scripted.clientId + 1);
            EXPECT_EQ(susb_le32(data.data() + 4), scripted.serverId);
        }
    }
}

TEST(Handshake, UnexpectedPacketsAreRefused)
{
    Traces::instance().install();
    ScriptedClient scripted(5);
    // Well formed, but no connect is running that it could answer.
    const Unit stray = reply(1, 2);
    EXPECT_EQ(simpleusb_handleDriverDataReceived(scripted.client, stray.data(), 64), simpleusbStatusInternalFailure);
    EXPECT_EQ(Traces::instance().count("Received a connection reply while there is no pending connection request"), 1);
    // Only a server answers requests, so a client returns an error and sends no reply.
    const Unit request = unit('c', 1000, 2000, {5, 0, 0, 0, 1, 1, 0, 0});
    EXPECT_EQ(simpleusb_handleDriverDataReceived(scripted.client, request.data(), 64), simpleusbStatusNotSupportedByClient);
    EXPECT_TRUE(scripted.recorder.ofType('C').empty());

    simpleusb_t* server = simpleusb_create(config(false, 5));
    Recorder serverOut;
    simpleusb_setDriverDataSendCallback(server, Recorder::send, &serverOut);
    const Unit inside = unit('c', 3, 2000, {5, 0, 0, 0, 1, 1, 0, 0}); // the server's window is 0 .. 4
    EXPECT_EQ(simpleusb_handleDriverDataReceived(server, inside.data(), 64), simpleusbStatusInternalFailure);
    // Only 4 payload bytes where the other requests have 8. The id is outside the window, so it is
    // the length that gets this one refused.
    const Unit shortRequest = unit('c', 1000, 2000, {5, 0, 0, 0});
    EXPECT_EQ(simpleusb_handleDriverDataReceived(server, shortRequest.data(), 64), simpleusbStatusInvalidPacket);
    EXPECT_TRUE(serverOut.units.empty());
    EXPECT_FALSE(simpleusb_connect(server, 100, nullptr, 0)) << "a server does not connect";
    EXPECT_TRUE(serverOut.units.empty());
    // Destroyed by hand while serverOut still exists, because the server sends into it.
    simpleusb_destroy(server);
}

TEST(Handshake, ConnectionDataReachesTheServer)
{
    Pair pair;
    // The callback is a plain function pointer, so the lambda cannot capture; a static local can
    // be used without a capture.
    static std::vector<uint8_t> seen;
    simpleusb_setConnectionRequestCallback(pair.server, [](void*, const uint8_t* data, uint32_t size) {
        seen.assign(data, data + size);
        return true;
    }, nullptr);
    const uint8_t data[5] = {1, 2, 3, 4, 5};
    ASSERT_TRUE(simpleusb_connect(pair.client, 1000, data, 5));
    EXPECT_EQ(seen, std::vector<uint8_t>(data, data + 5));
    // A 64-byte packet has 64 - 12 = 52 bytes for its payload, so 60 bytes of connection data
    // cannot fit.
    std::vector<uint8_t> tooMuch(60);
    Traces::instance().install();
    EXPECT_FALSE(simpleusb_connect(pair.client, 1000, tooMuch.data(), 60));
    EXPECT_EQ(Traces::instance().count("Failed to construct connection request."), 1);
    // The failed attempt must not leave a request pending.
    EXPECT_FALSE(simpleusb_connection_isRequestPending(pair.client->connection));
}

TEST(Handshake, RequestOnAConnectedServerEndsTheOldLinkFirst)
{
    Pair pair;
    ASSERT_TRUE(connectPair(pair));
    ASSERT_TRUE(connectPair(pair)) << "a new handshake on a connected link";
    // The server reports its new link after its reply went out, on its own thread.
    ASSERT_TRUE(testsupport::waitUntil([&] { return pair.serverSink.connects == 2; }));
    // The events are written under this mutex on the carrier's thread.
    std::lock_guard<std::mutex> lock(pair.serverSink.mutex);
    // The server reports the end of the old link before the new one, so its user sees matching
    // pairs.
    EXPECT_EQ(pair.serverSink.events, (std::vector<std::string>{"connected", "disconnected", "connected"}));
}

// A reply handled after connect gave up leaves a post on the semaphore; the next connect drains
// it instead of failing on it.
TEST(Handshake, StaleReplyPostDoesNotFailTheNextConnect)
{
    Pair pair;
    // Posting by hand gives the same state as a late reply, without having to time one.
    osa_semaphore_post(pair.client->connection->pendingConnectRequestSemaphore);
    EXPECT_TRUE(connectPair(pair));
}

TEST(Link, DisconnectReachesThePeerOnce)
{
    Pair pair;
    ASSERT_TRUE(connectPair(pair));
    EXPECT_EQ(simpleusb_disconnect(pair.client), simpleusbStatusOK);
    // The first call already ended the link, so the second reports that there is none.
    EXPECT_EQ(simpleusb_disconnect(pair.client), simpleusbStatusNotConnected);
    // The disconnect packet travels over the carrier's thread, so the server learns of it a little
    // later.
    ASSERT_TRUE(testsupport::waitUntil([&] { return pair.serverSink.disconnects == 1; }));
    EXPECT_FALSE(simpleusb_isConnected(pair.server));
    // The packet has already ended the server's link, so a lost connection reported afterwards
    // changes nothing.
    EXPECT_EQ(simpleusb_handleConnectionLost(pair.server), simpleusbStatusNotConnected);
    EXPECT_EQ(pair.clientSink.disconnects, 0) << "our own disconnect is not reported back";
    const uint8_t byte = 1;
    // After a link has ended, sending gives ResourceBusy; an instance that was never connected
    // gives NotConnected, as the next test shows.
    EXPECT_EQ(simpleusb_sendData(pair.client, &byte, 1), simpleusbStatusResourceBusy);
}

TEST(Link, NeverConnectedSendFails)
{
    Pair pair;
    const uint8_t bytes[60] = {};
    EXPECT_EQ(simpleusb_sendData(pair.client, bytes, 1), simpleusbStatusNotConnected);
}

// Feeds six packets in order and notes after which of them an ACK leaves at once. With a window of
// 8 that is every third packet, with a window of 3 each one.
TEST(Ack, ThresholdTable)
{
    struct Case {
        uint32_t window;
        std::vector<int> ackAfter; // the delivered packets (1-based) after which an ACK goes out at once
    };
    for (const Case& c : {Case{8, {3, 6}}, Case{3, {1, 2, 3, 4, 5, 6}}}) {
        SCOPED_TRACE(c.window);
        ScriptedClient scripted(c.window);
        ASSERT_TRUE(scripted.connect([](uint32_t cl, uint32_t s) { return reply(cl, s); }));
        // Otherwise a timed ACK could fall between the two counts below and be taken for one the
        // packet caused.
        osa_timer_stop(scripted.client->ack->ackTimeoutTimer);
        std::vector<int> acks;
        for (int k = 1; k <= 6; ++k) {
            // feed handles the packet on this thread, so an ACK it causes is recorded by the time
            // it returns.
            const size_t before = scripted.recorder.ofType('a').size();
            scripted.feed(unit('d', scripted.serverId + k, scripted.clientId, {uint8_t(k)}));
            if (scripted.recorder.ofType('a').size() > before) {
                acks.push_back(k);
                // The ACK names the packet just delivered, not an older one.
                EXPECT_EQ(susb_le32(scripted.recorder.ofType('a').back().data() + 4), scripted.serverId + k);
            }
        }
        EXPECT_EQ(acks, c.ackAfter);
        EXPECT_EQ(scripted.sink.size(), 6u);
    }
}

TEST(Ack, SilenceWarnsTwiceAndEndsTheLinkAfterFortyOneTicks)
{
    Traces::instance().install();
    Pair pair;
    ASSERT_TRUE(connectPair(pair));
    // Drops everything the server sends from here on, while the client's own units still get
    // through.
    pair.toClient->mute = true;
    const auto begin = Clock::now();
    ASSERT_TRUE(testsupport::waitUntil([&] { return pair.clientSink.disconnects == 1; }, std::chrono::seconds(15)));
    // The lower bound fails a link that is given up too early; the 15 seconds above only limit the
    // wait.
    EXPECT_GE(Clock::now() - begin, std::chrono::milliseconds(4000));
    char ack[32];
    // The trace lines carry the address of the ack object, so the counts leave out the server's
    // lines.
    std::snprintf(ack, sizeof ack, "ack %p:", static_cast<void*>(pair.client->ack));
    EXPECT_EQ(Traces::instance().count(std::string(ack) + " Keep alive counter has reached 20"), 1);
    EXPECT_EQ(Traces::instance().count(std::string(ack) + " Keep alive counter has reached 30"), 1);
    EXPECT_EQ(Traces::instance().count(std::string(ack) + " Keep alive counter reached: disconnecting"), 1);
    EXPECT_FALSE(simpleusb_isConnected(pair.client));
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // ticks while not connected do nothing
    EXPECT_EQ(pair.clientSink.disconnects, 1);
}

// No data is sent for 1.5 seconds, so the ACKs alone must keep both sides connected.
TEST(Ack, IdleLinkKeepsAckingAndStaysUp)
{
    Pair pair;
    ASSERT_TRUE(connectPair(pair));
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    simpleusb_statistics_t s{};
    simpleusb_getStatistics(pair.server, &s);
    EXPECT_GE(s.acks, 5u);
    EXPECT_TRUE(simpleusb_isConnected(pair.client));
    EXPECT_TRUE(simpleusb_isConnected(pair.server));
}

TEST(Resend, RequestsTable)
{
    ScriptedClient scripted(5);
    ASSERT_TRUE(scripted.connect([](uint32_t c, uint32_t s) { return reply(c, s); }));
    auto* rr = scripted.client->datastream->resendrequest;
    EXPECT_EQ(simpleusb_resendrequest_send(rr, 3, 4), simpleusbStatusInvalidParameter);
    EXPECT_TRUE(scripted.recorder.ofType('r').empty());
    EXPECT_EQ(simpleusb_resendrequest_send(rr, scripted.serverId + 1, scripted.serverId + 1), simpleusbStatusOK);
    // One request is active at a time; a second is turned away until the packet arrives.
    EXPECT_EQ(simpleusb_resendrequest_send(rr, scripted.serverId + 1, scripted.serverId + 1), simpleusbStatusResourceBusy);
    // Repeated every 10 ms until the packet arrives.
    ASSERT_TRUE(scripted.recorder.waitFor('r', 3));
    // The requested packet itself ends the request, and the repeats stop with it.
    scripted.feed(unit('d', scripted.serverId + 1, scripted.clientId, {1}));
    EXPECT_FALSE(rr->active);
    // The first pause lets a send already under way finish. The second is five repeat periods
    // long, so a timer still running would raise the count.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const size_t settled = scripted.recorder.ofType('r').size();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(scripted.recorder.ofType('r').size(), settled);
    const Unit r = scripted.recorder.ofType('r').front();
    // Byte 10 is the low byte of the payload size: two 4-byte ids, the first at offset 12 and the
    // last at 16.
    EXPECT_EQ(r[10], 8);
    EXPECT_EQ(susb_le32(r.data() + 12), scripted.serverId + 1);
    EXPECT_EQ(susb_le32(r.data() + 16), scripted.serverId + 1);

    // The peer's ACK three ahead of the last in-order id asks for last in-order + 1.
    scripted.recorder.clear();
    // The last id in order is serverId + 1, so an ACK numbered serverId + 4 shows that packets
    // were missed, and serverId + 2 is the first of them.
    scripted.feed(unit('a', scripted.serverId + 4, scripted.clientId));
    ASSERT_TRUE(scripted.recorder.waitFor('r'));
    EXPECT_EQ(susb_le32(scripted.recorder.ofType('r').front().data() + 12), scripted.serverId + 2);
}

TEST(Resend, ReceivedRequestsResendOnlyTheWindow)
{
    ScriptedClient scripted(5);
    ASSERT_TRUE(scripted.connect([](uint32_t c, uint32_t s) { return reply(c, s); }));
    // Nobody acknowledges these three, so they stay in the send window, ready to be sent again.
    for (uint8_t k = 1; k <= 3; ++k)
        ASSERT_EQ(simpleusb_sendData(scripted.client, &k, 1), simpleusbStatusOK);
    // The handshake used clientId itself, so data starts one above it.
    const uint32_t first = scripted.clientId + 1;
    struct Case {
        uint32_t from, to;
        std::vector<uint32_t> resent;
        simpleusb_status_t status;
        int payloadSize;
    };
    // The widest range is cut down to the three packets sent, a range whose end lies before its
    // start resends nothing, and a payload of 4 bytes is too short for two ids.
    const Case cases[] = {
        {0, 0xFFFFFFFFu, {first, first + 1, first + 2}, simpleusbStatusOK, 8},
        {first + 1, first + 1, {first + 1}, simpleusbStatusOK, 8},
        {first + 2, first + 1, {}, simpleusbStatusOK, 8},
        {first + 3, first + 4, {}, simpleusbStatusOK, 8}, // not sent yet
        {first, first, {}, simpleusbStatusInvalidPacket, 4},
    };
    for (const Case& c : cases) {
        scripted.recorder.clear();
        std::vector<uint8_t> payload(8);
        susb_putLe32(payload.data(), c.from);
        susb_putLe32(payload.data() + 4, c.to);
        // The size field is set apart from the 8 payload bytes, which lets the last row claim only
        // 4.
        Unit u = unit('r', scripted.serverId, scripted.clientId, payload, 64, c.payloadSize);
        simpleusb_packet_t packet;
        simpleusb_packet_view(&packet, u.data(), 64);
        const auto begin = Clock::now();
        EXPECT_EQ(simpleusb_datastream_handleResendRequest(scripted.client->datastream, &packet), c.status);
        // Walking all ids from 0 to 0xFFFFFFFF one by one would take far longer than this.
        EXPECT_LT(Clock::now() - begin, std::chrono::milliseconds(500));
        std::vector<uint32_t> resent;
        for (auto& d : scripted.recorder.ofType('d'))
            resent.push_back(susb_le32(d.data()));
        EXPECT_EQ(resent, c.resent) << c.from << "-" << c.to;
    }
    // The peer acknowledges all three: nothing is left to resend.
    scripted.feed(unit('a', scripted.serverId, first + 2));
    // Acknowledging first + 2 covers the two before it as well, so even the widest range finds
    // nothing.
    scripted.recorder.clear();
    std::vector<uint8_t> payload(8);
    susb_putLe32(payload.data(), 0);
    susb_putLe32(payload.data() + 4, 0xFFFFFFFFu);
    Unit u = unit('r', scripted.serverId, scripted.clientId, payload);
    simpleusb_packet_t packet;
    simpleusb_packet_view(&packet, u.data(), 64);
    EXPECT_EQ(simpleusb_datastream_handleResendRequest(scripted.client->datastream, &packet), simpleusbStatusOK);
    EXPECT_TRUE(scripted.recorder.ofType('d').empty());
}

TEST(Receive, PreProcessingAndMalformedUnits)
{
    Traces::instance().install();
    ScriptedClient scripted(5);
    // One byte short of the header. Preprocessing reports it as handled, so the receive path does
    // not get to see it.
    Unit eleven(11, 0);
    EXPECT_TRUE(simpleusb_preProcessPacket(scripted.client, eleven.data(), 11));
    EXPECT_EQ(Traces::instance().count("ERROR:datalen >= sizeof(simpleusb_header_t)"), 1);
    // A bare header is long enough for preprocessing, but the receive path refuses a data packet
    // without payload bytes.
    Unit twelve = unit('d', 1, 0, {}, 12);
    EXPECT_FALSE(simpleusb_preProcessPacket(scripted.client, twelve.data(), 12));
    EXPECT_EQ(simpleusb_handleDriverDataReceived(scripted.client, twelve.data(), 12), simpleusbStatusInvalidPacket);
    const Unit data = unit('d', 5, 0, {1});
    EXPECT_EQ(simpleusb_handleDriverDataReceived(scripted.client, data.data(), 64), simpleusbStatusNotConnected);

    ASSERT_TRUE(scripted.connect([](uint32_t c, uint32_t s) { return reply(c, s); }));
    const uint32_t next = scripted.serverId + 1;
    struct Case {
        const char* name;
        Unit unit;
        // The number of bytes said to have arrived, which may be less than the unit holds.
        uint32_t size;
        simpleusb_status_t status;
    };
    // In the first row 12 + 60 bytes exceed the 30 received; in the second, 53 is one more than
    // the 52 a 64-byte packet can carry. The valid packet comes last, so its delivery shows that
    // the refused ones left the expected id unchanged.
    const Case cases[] = {
        {"payload size past the unit", unit('d', next, scripted.clientId, {1, 2}, 64, 60), 30, simpleusbStatusInvalidPacket},
        {"payload size past a packet", unit('d', next, scripted.clientId, {1, 2}, 64, 53), 64, simpleusbStatusInvalidPacket},
        {"unknown type", unit('x', next, scripted.clientId), 64, simpleusbStatusInvalidPacket},
        {"id outside the window", unit('d', next + 100, scripted.clientId, {1}), 64, simpleusbStatusInternalFailure},
        {"in order", unit('d', next, scripted.clientId, {9}), 64, simpleusbStatusOK},
    };
    for (const Case& c : cases)
        EXPECT_EQ(simpleusb_handleDriverDataReceived(scripted.client, c.unit.data(), c.size), c.status) << c.name;
    // Just the one valid payload byte arrived, so none of the refused units leaked data to the
    // user.
    EXPECT_EQ(scripted.sink.bytes, std::vector<uint8_t>{9});
    // A keep-alive ACK that repeats the last seen id needs nothing more.
    const Unit ack = unit('a', 1, scripted.clientId);
    EXPECT_TRUE(simpleusb_preProcessPacket(scripted.client, ack.data(), 64));
    const Unit unknown = unit('x', 2, scripted.clientId);
    // Left for the receive path, unlike the ACK before it, which was dealt with completely.
    EXPECT_FALSE(simpleusb_preProcessPacket(scripted.client, unknown.data(), 64));
    simpleusb_statistics_t s{};
    simpleusb_getStatistics(scripted.client, &s);
    // Two units of type x went in, one through each entry point, yet the count is 1, so only one
    // of the two paths counts them.
    EXPECT_EQ(s.unknownPackets, 1u);
}

TEST(Stream, WholeTransfersBothWaysOverALossyCarrier)
{
    Pair pair(40);
    // Every 17th unit lost, and neighbours swapped now and then, in both directions.
    auto faults = [](const Unit&, uint64_t index) { return index % 17 == 16 ? 1 : index % 11 == 5 ? 2 : 0; };
    // Set before the first connect, since other threads read the function in push and the
    // assignment takes no lock.
    pair.toServer->fault = faults;
    pair.toClient->fault = faults;
    ASSERT_TRUE(connectPair(pair));
    std::vector<uint8_t> up(1 << 20), down(1 << 20);
    // The fixed seed gives the same bytes on each run.
    std::mt19937 random(7);
    for (auto& b : up)
        b = uint8_t(random());
    for (auto& b : down)
        b = uint8_t(random());
    auto sendAll = [](simpleusb_t* from, const std::vector<uint8_t>& bytes) {
        for (size_t offset = 0; offset < bytes.size();) {
            // Chunks of 1000 to 1332 bytes, the last one possibly shorter, so that sends span many
            // packets and their ends fall at changing places: the first takes 1000 bytes, the
            // second 1000 + 1000 % 333 = 1001.
            const uint32_t n = uint32_t(std::min<size_t>(1000 + offset % 333, bytes.size() - offset));
            if (simpleusb_sendData(from, bytes.data() + offset, n) != simpleusbStatusOK)
                return false;
            offset += n;
        }
        return true;
    };
    // Both directions run at once, so data and acknowledgements share each lossy carrier.
    auto a = std::async(std::launch::async, [&] { return sendAll(pair.client, up); });
    auto b = std::async(std::launch::async, [&] { return sendAll(pair.server, down); });
    EXPECT_TRUE(a.get());
    EXPECT_TRUE(b.get());
    // A finished send does not mean delivery: the last packets may still have to be resent, so the
    // test waits for the byte counts.
    ASSERT_TRUE(testsupport::waitUntil([&] { return pair.serverSink.size() == up.size() && pair.clientSink.size() == down.size(); },
                                 std::chrono::seconds(60)));
    // The wait compared only sizes; this proves that nothing was swapped, doubled or damaged on
    // the way.
    EXPECT_TRUE(pair.serverSink.bytes == up);
    EXPECT_TRUE(pair.clientSink.bytes == down);
}

// Acknowledgements from several threads, in any order, never move the send window back, and the
// places they free add up.
TEST(Stream, ConcurrentAcknowledgementsNeverMoveTheWindowBack)
{
    Pair pair(40);
    ASSERT_TRUE(connectPair(pair));
    // The server no longer hears the client, so it acknowledges none of the packets below and only
    // the threads of this test do.
    pair.toServer->mute = true;
    const uint8_t byte = 1;
    // Forty packets use up the whole window, so each place counted at the end was freed by an
    // acknowledgement.
    for (int k = 0; k < 40; ++k)
        ASSERT_EQ(simpleusb_sendData(pair.client, &byte, 1), simpleusbStatusOK);
    simpleusb_datastream_t* ds = pair.client->datastream;
    // The last id acknowledged before the sends, which makes the outstanding packets base + 1 to
    // base + 40.
    const uint32_t base = pair.client->endpoint->remoteAckedPacketId;
    std::atomic<bool> done{false};
    std::atomic<bool> wentBack{false};
    std::thread monitor([&] {
        uint32_t seen = 0;
        while (!done) {
            // Measured from base + 1, so the value grows from 0 to 40 and the comparison still
            // works when the ids wrap past 0xFFFFFFFF.
            const uint32_t now = simpleusb_windowqueue_getFirstPacketId(ds->resendqueue) - (base + 1);
            if (now < seen)
                wentBack = true;
            seen = now;
        }
    });
    std::vector<std::thread> ackers;
    for (int t = 0; t < 4; ++t)
        ackers.emplace_back([&, t] {
            std::mt19937 random(t);
            // The remainder by 41 gives base to base + 40, so many calls carry an id that is
            // already acknowledged.
            for (int i = 0; i < 2000; ++i)
                simpleusb_datastream_processAckToMoveSendWindow(ds, base + random() % 41);
            // The threads end with base + 40 down to base + 37. Thread 0 thus acknowledges
            // everything, and a lower id that comes after it must change nothing.
            simpleusb_datastream_processAckToMoveSendWindow(ds, base + 40 - t);
        });
    for (auto& a : ackers)
        a.join();
    // Set only when all ackers are done, so the monitor watches for as long as they work.
    done = true;
    monitor.join();
    EXPECT_FALSE(wentBack);
    EXPECT_EQ(pair.client->endpoint->remoteAckedPacketId, base + 40);
    EXPECT_EQ(simpleusb_windowqueue_getFirstPacketId(ds->resendqueue), base + 41);
    uint32_t free = 0;
    // A wait with timeout 0 takes a free place or fails at once, so the loop counts the places.
    // More than 40 would mean that two threads freed the same packet, fewer that one was lost.
    while (osa_semaphore_wait(ds->sendWindowSemaphore, 0) == osaStatusOK)
        ++free;
    EXPECT_EQ(free, 40u);
}
