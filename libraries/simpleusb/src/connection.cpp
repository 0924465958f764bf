// The handshake, the disconnect and the connected state of a SimpleUSB link.
#include "internal.h"

namespace {

constexpr uint8_t kMajorVersion = 1;
constexpr uint8_t kMinorVersion = 1;

uint32_t drawOutside(simpleusb_connection_t* self, uint32_t windowStart)
{
    uint32_t id;
    do {
        id = self->platform->random(0, 0xFFFFFFFFu);
    } while (susb_inWindow(id, windowStart, self->endpoint->windowSize));
    return id;
}

void setUpLink(simpleusb_connection_t* self, uint32_t local, uint32_t remote)
{
    simpleusb_datastream_start(self->datastream, local, remote);
    self->endpoint->localPacketId = local;
    self->endpoint->lastInOrderReceivedPacketId = remote;
    self->endpoint->remoteAckedPacketId = local;
    self->endpoint->isConnected = true;
}

void clearPending(simpleusb_connection_t* self)
{
    osa_mutex_lock(self->pendingConnectRequestMutex, osaWaitForever);
    self->pendingConnectRequest = nullptr;
    osa_mutex_unlock(self->pendingConnectRequestMutex);
}

simpleusb_status_t initiateConnection(simpleusb_connection_t* self, uint32_t timeoutMs, const uint8_t* data,
                                      uint32_t size)
{
    simpleusb_endpoint_t* endpoint = self->endpoint;
    if (!endpoint->isClient)
        return simpleusbStatusNotSupportedByServer;
    endpoint->isConnected = false;
    // A reply that came after an earlier connect gave up may have left a post behind; it must not
    // answer this request.
    while (osa_semaphore_wait(self->pendingConnectRequestSemaphore, 0) == osaStatusOK) {
    }
    simpleusb_packet_t* packet = simpleusb_endpoint_takeWorkingPacket(endpoint, timeoutMs);
    if (!packet)
        return simpleusbStatusResourceBusy;
    simpleusb_pendingConnectRequest_t request;
    request.packetIdClient = drawOutside(self, endpoint->localPacketId);
    request.packetIdServer = drawOutside(self, endpoint->lastInOrderReceivedPacketId);
    simpleusb_datastream_start(self->datastream, request.packetIdClient, request.packetIdServer);
    osa_mutex_lock(self->pendingConnectRequestMutex, osaWaitForever);
    self->pendingConnectRequest = &request;
    osa_mutex_unlock(self->pendingConnectRequestMutex);
    endpoint->lastInOrderReceivedPacketId = request.packetIdServer;

    packet->header.type = simpleusbPacketConnectionRequest;
    packet->header.packetId = request.packetIdClient;
    uint8_t head[8];
    susb_putLe32(head, endpoint->windowSize);
    head[4] = kMajorVersion;
    head[5] = kMinorVersion;
    head[6] = 0;
    head[7] = 0;
    bool built = simpleusb_packet_appendPayload(packet, head, sizeof head, endpoint->copyFunction);
    if (built && size != 0)
        built = simpleusb_packet_appendPayload(packet, data, size, endpoint->copyFunction);
    if (!built) {
        simpleusb_endpoint_releaseWorkingPacket(endpoint);
        clearPending(self); // the record lives on this stack
        SUSB_ERROR("Failed to construct connection request.");
        return simpleusbStatusInternalFailure;
    }
    const simpleusb_status_t sent = simpleusb_endpoint_sendPacket(endpoint, packet, keepPacketId, timeoutMs);
    simpleusb_endpoint_releaseWorkingPacket(endpoint);
    if (sent != simpleusbStatusOK) {
        clearPending(self);
        return sent;
    }
    const uint32_t waited = osa_semaphore_wait(self->pendingConnectRequestSemaphore, timeoutMs);
    osa_mutex_lock(self->pendingConnectRequestMutex, osaWaitForever);
    const bool accepted = waited == osaStatusOK && request.accepted;
    self->pendingConnectRequest = nullptr;
    osa_mutex_unlock(self->pendingConnectRequestMutex);
    return accepted ? simpleusbStatusOK : simpleusbStatusResourceBusy;
}

simpleusb_status_t sendConnectionReply(simpleusb_connection_t* self, uint32_t packetIdClient, uint32_t packetIdServer,
                                       const uint8_t* data, uint32_t size)
{
    simpleusb_endpoint_t* endpoint = self->endpoint;
    simpleusb_packet_t* packet = simpleusb_endpoint_takeWorkingPacket(endpoint, osaWaitForever);
    if (!packet) {
        SUSB_ERROR("Failed to take working packet");
        return simpleusbStatusInternalFailure;
    }
    const bool accepted =
        self->connectionRequestCallback ? self->connectionRequestCallback(self->connectionRequestUserData, data, size) : true;
    if (accepted)
        setUpLink(self, packetIdServer, packetIdClient);
    packet->header.type = simpleusbPacketConnectionReply;
    packet->header.packetId = packetIdServer;
    const uint8_t reply[3] = {uint8_t(accepted ? 1 : 0), kMajorVersion, kMinorVersion};
    simpleusb_packet_appendPayload(packet, reply, sizeof reply, endpoint->copyFunction);
    const simpleusb_status_t status = simpleusb_endpoint_sendPacket(endpoint, packet, keepPacketId, osaWaitForever);
    simpleusb_endpoint_releaseWorkingPacket(endpoint);
    if (status != simpleusbStatusOK) {
        endpoint->isConnected = false;
        SUSB_ERROR("Failed to send connection reply");
        return simpleusbStatusDriverError;
    }
    if (accepted && self->connectedCallback)
        self->connectedCallback(self->connectedUserData);
    return simpleusbStatusOK;
}

// Only the caller that clears the connected flag reports the end.
simpleusb_status_t leaveConnected(simpleusb_connection_t* self)
{
    if (!self->endpoint->isConnected.exchange(false))
        return simpleusbStatusNotConnected;
    simpleusb_datastream_stop(self->datastream);
    if (self->disconnectedCallback)
        self->disconnectedCallback(self->disconnectedUserData);
    return simpleusbStatusOK;
}

} // namespace

simpleusb_connection_t* simpleusb_connection_create(simpleusb_endpoint_t* endpoint, simpleusb_datastream_t* datastream,
                                                    simpleusb_platform_interface_t* platform)
{
    auto* self = susb_new<simpleusb_connection_t>();
    if (!self) {
        SUSB_ERROR("(self != NULL)");
        return nullptr;
    }
    self->endpoint = endpoint;
    self->datastream = datastream;
    self->platform = platform;
    if (endpoint->isClient) {
        self->pendingConnectRequestSemaphore = osa_semaphore_create(0);
        if (!self->pendingConnectRequestSemaphore) {
            SUSB_ERROR("(self->pendingConnectRequestSemaphore != NULL)");
            simpleusb_connection_destroy(self);
            return nullptr;
        }
        self->pendingConnectRequestMutex = osa_mutex_create();
        if (!self->pendingConnectRequestMutex) {
            SUSB_ERROR("(self->pendingConnectRequestMutex != NULL)");
            simpleusb_connection_destroy(self);
            return nullptr;
        }
    }
    return self;
}

void simpleusb_connection_destroy(simpleusb_connection_t* self)
{
    if (!self)
        return;
    if (self->pendingConnectRequestSemaphore)
        osa_semaphore_destroy(self->pendingConnectRequestSemaphore);
    if (self->pendingConnectRequestMutex)
        osa_mutex_destroy(self->pendingConnectRequestMutex);
    susb_delete(self);
}

simpleusb_status_t simpleusb_connection_connect(simpleusb_connection_t* self, uint32_t timeoutMs, const uint8_t* data,
                                                uint32_t size)
{
    return initiateConnection(self, timeoutMs, data, size);
}

bool simpleusb_connection_isRequestPending(simpleusb_connection_t* self)
{
    if (!self->pendingConnectRequestMutex)
        return false;
    osa_mutex_lock(self->pendingConnectRequestMutex, osaWaitForever);
    const bool pending = self->pendingConnectRequest != nullptr;
    osa_mutex_unlock(self->pendingConnectRequestMutex);
    return pending;
}

simpleusb_status_t simpleusb_connection_handleConnectionReply(simpleusb_connection_t* self,
                                                              const simpleusb_packet_t* packet)
{
    if (!self->endpoint->isClient)
        return simpleusbStatusNotSupportedByServer;
    osa_mutex_lock(self->pendingConnectRequestMutex, osaWaitForever);
    simpleusb_pendingConnectRequest_t* pending = self->pendingConnectRequest;
    if (!pending) {
        SUSB_ERROR("Received a connection reply while there is no pending connection request");
        osa_mutex_unlock(self->pendingConnectRequestMutex);
        return simpleusbStatusInternalFailure;
    }
    // simpleusb_connection_helper_parseConnectionReply
    if (packet->header.type != simpleusbPacketConnectionReply || packet->header.payloadSize != 3) {
        osa_mutex_unlock(self->pendingConnectRequestMutex);
        return simpleusbStatusConnectionFailed;
    }
    const uint8_t* payload = simpleusb_packet_getPayload(packet);
    SUSB_INFO("Received connectionAcceptanceCode (%d)", int(payload[0]));
    if (payload[1] != kMajorVersion)
        SUSB_ERROR("Major version is different between server (%d) and client (%d)", int(payload[1]), int(kMajorVersion));
    if (payload[2] != kMinorVersion)
        SUSB_WARNING("Minor version is different between server (%d) and client (%d)", int(payload[2]), int(kMinorVersion));
    const uint32_t packetIdClient = packet->header.ackedPacketId;
    const uint32_t packetIdServer = packet->header.packetId;
    if (payload[0] == 0)
        SUSB_WARNING("The simpleusb server refused the connection request");
    SUSB_INFO("Received a connection reply. packetIdClient:%d, packetIdServer:%d", int(packetIdClient), int(packetIdServer));
    if (packetIdClient != pending->packetIdClient || packetIdServer != pending->packetIdServer) {
        osa_mutex_unlock(self->pendingConnectRequestMutex);
        return simpleusbStatusConnectionFailed;
    }
    pending->accepted = payload[0] != 0;
    if (pending->accepted)
        setUpLink(self, packetIdClient, packetIdServer);
    osa_mutex_unlock(self->pendingConnectRequestMutex);
    osa_semaphore_post(self->pendingConnectRequestSemaphore);
    return simpleusbStatusOK;
}

simpleusb_status_t simpleusb_connection_handleConnectionRequest(simpleusb_connection_t* self,
                                                                const simpleusb_packet_t* packet)
{
    simpleusb_endpoint_t* endpoint = self->endpoint;
    if (endpoint->isClient)
        return simpleusbStatusNotSupportedByClient;
    // simpleusb_connection_helper_parseConnectionRequest
    if (packet->header.type != simpleusbPacketConnectionRequest || packet->header.payloadSize < 8) {
        SUSB_ERROR("Received an invalid connection-request packet");
        return simpleusbStatusInvalidPacket;
    }
    const uint8_t* payload = simpleusb_packet_getPayload(packet);
    const uint32_t packetIdClient = packet->header.packetId;
    const uint32_t packetIdServer = packet->header.ackedPacketId;
    const uint32_t clientWindow = susb_le32(payload);
    if (payload[4] != kMajorVersion)
        SUSB_ERROR("Major version is different between client (%d) and server (%d)", int(payload[4]), int(kMajorVersion));
    if (payload[5] != kMinorVersion)
        SUSB_WARNING("Minor version is different between client (%d) and server (%d)", int(payload[5]), int(kMinorVersion));
    const uint8_t* data = packet->header.payloadSize > 8 ? payload + 8 : nullptr;
    const uint32_t size = packet->header.payloadSize > 8 ? packet->header.payloadSize - 8u : 0u;
    if (endpoint->isConnected.exchange(false)) {
        simpleusb_datastream_stop(self->datastream);
        if (self->disconnectedCallback)
            self->disconnectedCallback(self->disconnectedUserData);
    }
    SUSB_INFO("Received a connection request. packetIdClient:%d, packetIdServer:%d, WindowSize:%d", int(packetIdClient),
              int(packetIdServer), int(clientWindow));
    if (susb_inWindow(packetIdClient, endpoint->localPacketId, endpoint->windowSize)) {
        SUSB_ERROR("Received an invalid connection-request packet");
        return simpleusbStatusInternalFailure;
    }
    endpoint->lastInOrderReceivedPacketId = packetIdClient;
    return sendConnectionReply(self, packetIdClient, packetIdServer, data, size);
}

simpleusb_status_t simpleusb_connection_disconnect(simpleusb_connection_t* self)
{
    simpleusb_endpoint_t* endpoint = self->endpoint;
    if (!endpoint->isConnected.exchange(false))
        return simpleusbStatusNotConnected;
    simpleusb_packet_t* packet = simpleusb_endpoint_takeWorkingPacket(endpoint, osaWaitForever);
    if (!packet)
        return simpleusbStatusResourceBusy;
    packet->header.type = simpleusbPacketDisconnect;
    const simpleusb_status_t status = simpleusb_endpoint_sendPacket(endpoint, packet, currentPacketId, osaWaitForever);
    simpleusb_endpoint_releaseWorkingPacket(endpoint);
    simpleusb_datastream_stop(self->datastream);
    return status;
}

simpleusb_status_t simpleusb_connection_handleDisconnect(simpleusb_connection_t* self, const simpleusb_packet_t*)
{
    return leaveConnected(self);
}

simpleusb_status_t simpleusb_connection_handleConnectionLost(simpleusb_connection_t* self)
{
    return leaveConnected(self);
}

void simpleusb_connection_lostFromKeepAlive(simpleusb_connection_t* connection)
{
    simpleusb_connection_handleConnectionLost(connection);
}
