// The instance: creation, the operation table's functions and the two-step receive path.
#include "internal.h"

#include <cstring>

namespace {

// Builds the protocol's parts into one instance, passes the public calls on to them, and sorts
// incoming units by packet type. Receiving takes two steps: simpleusb_preProcessPacket counts the
// unit and applies its acknowledgement, and returns true if nothing remains to be done; otherwise
// simpleusb_handleDriverDataReceived checks the unit and hands it to the connection or the
// datastream. Outgoing units leave through sendHook, which informs the ACK component before
// calling the driver's callback. The Stat values index the statistics words and must keep the
// order of simpleusb_statistics_t, since getStatistics copies the words over it as a block.
enum Stat {
    kLastPacket = 0, kLastData, kLastRequest, kLastReply, kFirstNewAck, kLastNewAck, kLastSend,
    kRequests, kReplies, kData, kResendRequests, kAcks, kDisconnects, kUnknown, kNewAcks, kSent,
    kOccupied, kReserved, kPayloadLow, kPayloadHigh,
};

// The endpoint's way to the driver. The callback is looked up at each send, so it can be set after
// creation; until then sends report false.
bool sendHook(void* userData, const uint8_t* packet, uint32_t size)
{
    auto* self = static_cast<simpleusb_t*>(userData);
    simpleusb_ack_packetSent(self->ack);
    return self->sendCallback ? self->sendCallback(self->sendUserData, packet, size) : false;
}

simpleusb_t* createInternal(simpleusb_endpoint_t* endpoint, simpleusb_connection_t* connection, simpleusb_ack_t* ack,
                            simpleusb_datastream_t* datastream, simpleusb_platform_interface_t* platform)
{
    auto* self = susb_new<simpleusb_t>();
    if (!self) {
        SIMPLEUSB_TRACE_AT(4, "ERROR", "simpleusb_createInternal", "(self != NULL)");
        return nullptr;
    }
    self->endpoint = endpoint;
    self->connection = connection;
    self->ack = ack;
    self->datastream = datastream;
    self->platform = platform;
    for (auto& word : self->statistics)
        word = 0;
    // From here on the endpoint holds a pointer to the instance, so the instance must not be freed
    // while something can still send.
    endpoint->driverDataSendCallback = sendHook;
    endpoint->driverDataSendUserData = self;
    return self;
}

// Does not check random: a null function is refused in simpleusb_createCustomPlatform, which then
// frees the platform again.
simpleusb_platform_interface_t* makePlatform(uint32_t (*random)(uint32_t, uint32_t), const char* function)
{
    auto* platform = static_cast<simpleusb_platform_interface_t*>(osa_malloc(sizeof(simpleusb_platform_interface_t)));
    if (!platform) {
        SIMPLEUSB_TRACE_AT(4, "ERROR", function, "(defaultPlatform != NULL)");
        return nullptr;
    }
    platform->random = random;
    return platform;
}

} // namespace

simpleusb_platform_interface_t* simpleusb_platform_interface_createDefault()
{
    return makePlatform(osa_random, "simpleusb_platform_interface_createDefault");
}

simpleusb_platform_interface_t* simpleusb_platform_interface_createCustom(uint32_t (*random)(uint32_t, uint32_t))
{
    return makePlatform(random, "simpleusb_platform_interface_createCustom");
}

simpleusb_t* simpleusb_create(simpleusb_config_t config)
{
    // A failed allocation of the platform is passed on as null and handled by the check at the
    // start of simpleusb_createCustomPlatform.
    return simpleusb_createCustomPlatform(config, simpleusb_platform_interface_createDefault());
}

// Takes ownership of the platform even when creation fails, so the caller must not free it or use
// it again after a null result. The parts are created in order of dependency: the datastream needs
// the ACK component, and the connection needs the datastream.
simpleusb_t* simpleusb_createCustomPlatform(simpleusb_config_t config, simpleusb_platform_interface_t* platform)
{
    simpleusb_endpoint_t* endpoint = nullptr;
    simpleusb_ack_t* ack = nullptr;
    simpleusb_reorderqueue_t* reorderqueue = nullptr;
    simpleusb_windowqueue_t* resendqueue = nullptr;
    simpleusb_packetizer_t* packetizer = nullptr;
    simpleusb_datastream_t* datastream = nullptr;
    simpleusb_connection_t* connection = nullptr;
    simpleusb_t* self = nullptr;
    // Undoes a creation that stopped at any stage. Parts not yet created are still null, so the
    // destroy functions called here without a test must accept null. The ACK timer stops first
    // because its ticks use the endpoint and the connection.
    auto fail = [&](const char* condition) -> simpleusb_t* {
        if (condition)
            SIMPLEUSB_TRACE_AT(4, "ERROR", "simpleusb_createCustomPlatform", "%s", condition);
        if (ack)
            simpleusb_ack_stopTimer(ack);
        simpleusb_connection_destroy(connection);
        // Once the datastream exists it owns the packetizer and both queues; destroying them
        // separately as well would free them twice.
        if (datastream) {
            simpleusb_datastream_destroy(datastream);
        } else {
            simpleusb_packetizer_destroy(packetizer);
            simpleusb_windowqueue_destroy(resendqueue);
            simpleusb_reorderqueue_destroy(reorderqueue);
        }
        simpleusb_ack_destroy(ack);
        simpleusb_endpoint_destroy(endpoint);
        if (platform)
            osa_free(platform);
        return nullptr;
    };
    if (!platform || !platform->random)
        return fail("(platform != NULL)");
    endpoint = simpleusb_endpoint_create(config);
    if (!endpoint)
        return fail("(endpoint != NULL)");
    // Leaves room for at least one payload byte. Otherwise the packetizer could make no progress,
    // and the subtraction in simpleusb_getMaxPayloadSize could wrap to a huge number.
    if (!(config.packetSize > kSimpleusbHeaderSize))
        return fail("packetSize > sizeof(simpleusb_header_t)");
    ack = simpleusb_ack_create(endpoint);
    if (!ack)
        return fail("(ack != NULL)");
    reorderqueue = simpleusb_reorderqueue_create(config.windowSize, config.packetSize, config.copyFunction);
    if (!reorderqueue)
        return fail("(reorderqueue != NULL)");
    resendqueue = simpleusb_windowqueue_create(config.windowSize, config.packetSize);
    if (!resendqueue)
        return fail("(resendqueue != NULL)");
    packetizer = simpleusb_packetizer_create(config.packetizerTimeout, config.copyFunction);
    if (!packetizer)
        return fail("(packetizer != NULL)");
    datastream = simpleusb_datastream_create(endpoint, ack, reorderqueue, resendqueue, packetizer);
    if (!datastream)
        return fail("(datastream != NULL)");
    connection = simpleusb_connection_create(endpoint, datastream, platform);
    if (!connection)
        return fail("(connection != NULL)");
    // Set afterwards because the ACK component is created before the connection. Its timer is
    // already running, but with a null connection it cannot start a disconnect.
    simpleusb_ack_attachConnection(ack, connection);
    self = createInternal(endpoint, connection, ack, datastream, platform);
    // Passes no condition, because createInternal has already written the trace.
    if (!self)
        return fail(nullptr);
    return self;
}

// The ACK timer is stopped (and its thread joined) before anything it reaches goes away; the
// datastream's timers go before the ACK component that their sends report to.
void simpleusb_destroy(simpleusb_t* instance)
{
    if (!instance)
        return;
    // Detached first, so that a tick still running while the timer is being stopped no longer
    // picks up the connection to report it as lost.
    simpleusb_ack_attachConnection(instance->ack, nullptr);
    simpleusb_ack_stopTimer(instance->ack);
    simpleusb_connection_destroy(instance->connection);
    simpleusb_datastream_destroy(instance->datastream);
    simpleusb_ack_destroy(instance->ack);
    simpleusb_endpoint_destroy(instance->endpoint);
    osa_free(instance->platform);
    // Last, because sendHook uses the instance as its user data for as long as a part can still
    // send.
    susb_delete(instance);
}

uint32_t simpleusb_getMaxPayloadSize(simpleusb_t* instance) { return instance->endpoint->packetSize - kSimpleusbHeaderSize; }

void simpleusb_setDataReceivedCallback(simpleusb_t* instance, simpleusb_dataReceivedCallback_t callback, void* userData)
{
    // The user data is stored before the callback, since the receive path tests the callback: once
    // it is seen as set, its user data is already in place. The other setters keep the same order.
    instance->datastream->dataReceivedUserData = userData;
    instance->datastream->dataReceivedCallback = callback;
}

void simpleusb_setDriverDataSendCallback(simpleusb_t* instance, simpleusb_driverDataSendCallback_t callback,
                                         void* userData)
{
    instance->sendUserData = userData;
    instance->sendCallback = callback;
}

void simpleusb_setConnectionRequestCallback(simpleusb_t* instance, simpleusb_connectionRequestCallback_t callback,
                                            void* userData)
{
    instance->connection->connectionRequestUserData = userData;
    instance->connection->connectionRequestCallback = callback;
}

void simpleusb_setConnectedCallback(simpleusb_t* instance, simpleusb_eventCallback_t callback, void* userData)
{
    instance->connection->connectedUserData = userData;
    instance->connection->connectedCallback = callback;
}

void simpleusb_setDisconnectedCallback(simpleusb_t* instance, simpleusb_eventCallback_t callback, void* userData)
{
    instance->connection->disconnectedUserData = userData;
    instance->connection->disconnectedCallback = callback;
}

// Waits without limit for free places in the send window; a stop or a new start of the datastream
// ends the wait with ResourceBusy.
simpleusb_status_t simpleusb_sendData(simpleusb_t* instance, const uint8_t* data, uint32_t size)
{
    return simpleusb_datastream_sendData(instance->datastream, data, size, osaWaitForever);
}

simpleusb_status_t simpleusb_disconnect(simpleusb_t* instance) { return simpleusb_connection_disconnect(instance->connection); }

simpleusb_status_t simpleusb_handleConnectionLost(simpleusb_t* instance)
{
    return simpleusb_connection_handleConnectionLost(instance->connection);
}

bool simpleusb_connect(simpleusb_t* instance, uint32_t timeoutMs, const uint8_t* data, uint32_t size)
{
    return simpleusb_connection_connect(instance->connection, timeoutMs, data, size) == simpleusbStatusOK;
}

bool simpleusb_isConnected(simpleusb_t* instance) { return instance->endpoint->isConnected; }

simpleusb_status_t simpleusb_flush(simpleusb_t* instance) { return simpleusb_datastream_flush(instance->datastream); }

// The first flush sends off what earlier calls left waiting, so the new data begins in a packet of
// its own; the second sends its last part without waiting for the packetizer's timer. The first
// step that fails ends the call with its status. The timeout applies to waiting for slots, not to
// the flushes.
simpleusb_status_t simpleusb_sendDataFlushed(simpleusb_t* instance, const uint8_t* data, uint32_t size,
                                             uint32_t timeoutMs)
{
    simpleusb_status_t status = simpleusb_flush(instance);
    if (status == simpleusbStatusOK)
        status = simpleusb_datastream_sendData(instance->datastream, data, size, timeoutMs);
    if (status == simpleusbStatusOK)
        status = simpleusb_flush(instance);
    return status;
}

uint32_t simpleusb_getStatistics(simpleusb_t* instance, simpleusb_statistics_t* statistics)
{
    uint32_t words[20];
    for (int i = 0; i < 20; ++i)
        words[i] = instance->statistics[i];
    // These words are kept live elsewhere and not in the statistics array, so the copied values
    // are overwritten here.
    words[kLastSend] = instance->endpoint->lastSendTime;
    words[kSent] = instance->endpoint->sentPacketCount;
    // Counts the ids from the start of the send window to the last one sent. With the window
    // starting at 5 and local id 7 the result is 3; with local id 4 nothing is in flight and the
    // sum gives 0.
    words[kOccupied] = instance->endpoint->windowSize == 0
        ? 0
        : uint32_t(instance->endpoint->localPacketId - simpleusb_windowqueue_getFirstPacketId(instance->datastream->resendqueue) + 1);
    words[kReserved] = 0;
    static_assert(sizeof(simpleusb_statistics_t) == sizeof(words), "twenty words");
    std::memcpy(statistics, words, sizeof words);
    // Returns the current time from the same clock as the time stamps, so the caller can work out
    // how long ago each event was.
    return osa_getTime();
}

bool simpleusb_preProcessPacket(simpleusb_t* instance, const uint8_t* bytes, uint32_t size)
{
    if (!bytes || size < kSimpleusbHeaderSize) {
        SUSB_ERROR("datalen >= sizeof(simpleusb_header_t)");
        // True means that the unit is finished with, which also covers one too short to hold a
        // header.
        return true;
    }
    const simpleusb_header_t header = simpleusb_header_parse(bytes);
    const uint32_t now = osa_getTime();
    auto& s = instance->statistics;
    s[kLastPacket] = now;
    switch (header.type) {
    case simpleusbPacketConnectionRequest: s[kLastRequest] = now; ++s[kRequests]; break;
    case simpleusbPacketConnectionReply: s[kLastReply] = now; ++s[kReplies]; break;
    case simpleusbPacketData: {
        s[kLastData] = now;
        ++s[kData];
        // The byte total is 64 bits wide but kept in two 32-bit words. A low word of 0xFFFFFFF0
        // plus a payload of 0x20 leaves 0x10 in the low word and carries 1 into the high one.
        const uint64_t total = (uint64_t(s[kPayloadHigh]) << 32 | s[kPayloadLow]) + header.payloadSize;
        s[kPayloadLow] = uint32_t(total);
        s[kPayloadHigh] = uint32_t(total >> 32);
        break;
    }
    case simpleusbPacketResendRequest: ++s[kResendRequests]; break;
    case simpleusbPacketAck:
        ++s[kAcks];
        if (header.packetId != instance->lastSeenPacketId) {
            ++s[kNewAcks];
            // Zero stands for no such ACK yet, so only the first one is recorded here.
            if (s[kFirstNewAck] == 0)
                s[kFirstNewAck] = now;
            s[kLastNewAck] = now;
        }
        break;
    case simpleusbPacketDisconnect: ++s[kDisconnects]; break;
    default: ++s[kUnknown]; break;
    }
    // Done in this first step, so a sender blocked on a full window can go on before the second
    // step has run.
    simpleusb_datastream_processAckToMoveSendWindow(instance->datastream, header.ackedPacketId);
    if (header.type == simpleusbPacketAck)
        return header.packetId == instance->lastSeenPacketId;
    // Advances only in sequence, except that connection requests and replies set a new starting
    // point. With 7 as the last seen id, packet 8 moves it on, while packet 10 leaves it at 7, so
    // that an ACK carrying 10 is still passed to the second step.
    if (header.packetId == instance->lastSeenPacketId + 1 || header.type == simpleusbPacketConnectionRequest
        || header.type == simpleusbPacketConnectionReply)
        instance->lastSeenPacketId = header.packetId;
    return false;
}

// A unit whose payload size runs past the bytes received, or past a packet's room, is invalid:
// nothing outside the unit is read, stored or delivered.
simpleusb_status_t simpleusb_handleDriverDataReceived(simpleusb_t* instance, const uint8_t* bytes, uint32_t size)
{
    if (!instance)
        return simpleusbStatusInternalFailure;
    if (!bytes || size <= kSimpleusbHeaderSize)
        return simpleusbStatusInvalidPacket;
    simpleusb_packet_t packet;
    simpleusb_packet_view(&packet, const_cast<uint8_t*>(bytes), size);
    // The size test above guarantees more bytes than a header, so the first subtraction cannot
    // wrap. The second limit matters because payloads are stored in slots of packetSize, however
    // large the received unit is.
    if (packet.header.payloadSize > size - kSimpleusbHeaderSize
        || packet.header.payloadSize > instance->endpoint->packetSize - kSimpleusbHeaderSize)
        return simpleusbStatusInvalidPacket;
    const uint8_t type = packet.header.type;
    // Connection requests and replies must get through without a connection, and their ids cannot
    // be measured against a window that is only being set up. For other types the header check
    // also applies the acknowledgement and refuses ids outside the receive window.
    if (type != simpleusbPacketConnectionRequest && type != simpleusbPacketConnectionReply) {
        if (!instance->endpoint->isConnected)
            return simpleusbStatusNotConnected;
        if (!simpleusb_datastream_handleIncomingPacketHeader(instance->datastream, packet.header))
            return simpleusbStatusInternalFailure;
    }
    simpleusb_status_t status;
    switch (type) {
    case simpleusbPacketConnectionRequest: status = simpleusb_connection_handleConnectionRequest(instance->connection, &packet); break;
    case simpleusbPacketConnectionReply: status = simpleusb_connection_handleConnectionReply(instance->connection, &packet); break;
    case simpleusbPacketData: status = simpleusb_datastream_handleDataPacket(instance->datastream, &packet); break;
    case simpleusbPacketResendRequest: status = simpleusb_datastream_handleResendRequest(instance->datastream, &packet); break;
    case simpleusbPacketAck: status = simpleusbStatusOK; break;
    case simpleusbPacketDisconnect: status = simpleusb_connection_handleDisconnect(instance->connection, &packet); break;
    default: status = simpleusbStatusInvalidPacket; break;
    }
    // Reached even when the handler reported a failure, since the unit still shows that the peer
    // is alive. Units turned away by the earlier checks do not get this far.
    simpleusb_ack_packetReceived(instance->ack);
    return status;
}
