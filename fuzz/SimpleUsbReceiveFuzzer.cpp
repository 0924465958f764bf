// Units from the carrier into a connected SimpleUSB instance's two receive steps (pre-processing,
// then processing), as the transport stack feeds them. Each input gets a fresh instance, connected
// with fixed ids (client 1000, server 5000) and a window of 5 packets of 64 bytes, so that seeds
// can reach the in-window paths. Input: one byte (bit 0: the instance is the server), then units,
// each a length byte (0 to 80) and that many bytes. Nothing may read or write outside a unit or a
// packet, deliver more than a unit holds, or hang.
#include <simpleusb/simpleusb.h>

#include <osa/trace.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

volatile uint64_t g_sink = 0;
int g_draw = 0;

uint32_t fixedIds(uint32_t, uint32_t) { return (g_draw++ % 2) == 0 ? 1000u : 5000u; }

struct Peer {
    simpleusb_t* instance = nullptr;
    bool replyPending = false;
    uint32_t clientId = 0, serverId = 0;
};

void put32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}

// Answers a connection request at once, from inside the send, as a Button would.
bool send(void* user, const uint8_t* packet, uint32_t size)
{
    auto* peer = static_cast<Peer*>(user);
    g_sink += size;
    if (size >= 12 && packet[8] == 'c') {
        std::memcpy(&peer->clientId, packet, 4);
        std::memcpy(&peer->serverId, packet + 4, 4);
        peer->replyPending = true;
    }
    if (peer->replyPending) {
        peer->replyPending = false;
        uint8_t reply[64] = {};
        put32(reply, peer->serverId);
        put32(reply + 4, peer->clientId);
        reply[8] = 'C';
        reply[10] = 3;
        reply[12] = 1;
        reply[13] = 1;
        reply[14] = 1;
        simpleusb_handleDriverDataReceived(peer->instance, reply, sizeof reply);
    }
    return true;
}

void received(void*, const uint8_t* payload, uint32_t size)
{
    for (uint32_t i = 0; i < size; ++i)
        g_sink += payload[i];
}

bool acceptAll(void*, const uint8_t* data, uint32_t size)
{
    for (uint32_t i = 0; i < size; ++i)
        g_sink += data[i];
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The trace lines are formatted (their numbers come from the input) but not printed.
    osa_setTraceCallback([](int32_t, const char* line) {
        g_sink += line[0];
        return true;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const bool server = data[0] & 1;
    g_draw = 0;
    Peer peer;
    simpleusb_config_t config{server ? 0u : 1u, 5, 64, 10, 0, nullptr};
    peer.instance = simpleusb_createCustomPlatform(config, simpleusb_platform_interface_createCustom(fixedIds));
    if (!peer.instance)
        return 0;
    simpleusb_setDataReceivedCallback(peer.instance, received, nullptr);
    simpleusb_setConnectionRequestCallback(peer.instance, acceptAll, nullptr);
    if (server) {
        simpleusb_setDriverDataSendCallback(peer.instance, [](void*, const uint8_t*, uint32_t n) {
            g_sink += n;
            return true;
        }, nullptr);
        uint8_t request[64] = {};
        put32(request, 1000);
        put32(request + 4, 5000);
        request[8] = 'c';
        request[10] = 8;
        put32(request + 12, 5);
        request[16] = 1;
        request[17] = 1;
        simpleusb_handleDriverDataReceived(peer.instance, request, sizeof request);
    } else {
        simpleusb_setDriverDataSendCallback(peer.instance, send, &peer);
        simpleusb_connect(peer.instance, 100, nullptr, 0);
    }
    size_t offset = 1;
    while (offset < size) {
        const size_t length = std::min<size_t>(data[offset] % 81, size - offset - 1);
        ++offset;
        // A copy of exactly the unit, so that a read past it is caught.
        std::vector<uint8_t> unit(data + offset, data + offset + length);
        offset += length;
        if (!simpleusb_preProcessPacket(peer.instance, unit.data(), uint32_t(unit.size())))
            simpleusb_handleDriverDataReceived(peer.instance, unit.data(), uint32_t(unit.size()));
    }
    simpleusb_statistics_t statistics;
    simpleusb_getStatistics(peer.instance, &statistics);
    simpleusb_destroy(peer.instance);
    return 0;
}
