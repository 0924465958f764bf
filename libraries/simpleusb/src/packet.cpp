// Packets, packet containers and the endpoint that stamps and sends them.
#include "internal.h"

#include <cstring>

uint32_t susb_le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

void susb_putLe32(uint8_t* p, uint32_t value)
{
    p[0] = uint8_t(value);
    p[1] = uint8_t(value >> 8);
    p[2] = uint8_t(value >> 16);
    p[3] = uint8_t(value >> 24);
}

simpleusb_header_t simpleusb_header_parse(const uint8_t* bytes)
{
    simpleusb_header_t header;
    header.packetId = susb_le32(bytes);
    header.ackedPacketId = susb_le32(bytes + 4);
    header.type = bytes[8];
    header.reserved = bytes[9];
    header.payloadSize = uint16_t(bytes[10] | bytes[11] << 8);
    return header;
}

void simpleusb_defaultCopy(void* destination, const void* source, uint32_t size) { std::memcpy(destination, source, size); }

void simpleusb_packet_view(simpleusb_packet_t* packet, uint8_t* buffer, uint32_t size)
{
    packet->buffer = buffer;
    packet->bufferSize = size;
    packet->header = simpleusb_header_parse(buffer);
}

void simpleusb_packet_storeHeader(simpleusb_packet_t* packet)
{
    uint8_t* p = packet->buffer;
    susb_putLe32(p, packet->header.packetId);
    susb_putLe32(p + 4, packet->header.ackedPacketId);
    p[8] = packet->header.type;
    p[9] = 0;
    p[10] = uint8_t(packet->header.payloadSize);
    p[11] = uint8_t(packet->header.payloadSize >> 8);
}

uint32_t simpleusb_packet_getMaxPacketSize(const simpleusb_packet_t* packet) { return packet->bufferSize; }
uint32_t simpleusb_packet_getMaxPayloadSize(const simpleusb_packet_t* packet) { return packet->bufferSize - kSimpleusbHeaderSize; }
uint8_t* simpleusb_packet_getPayload(const simpleusb_packet_t* packet) { return packet->buffer + kSimpleusbHeaderSize; }

bool simpleusb_packet_appendPayload(simpleusb_packet_t* packet, const void* source, uint32_t size,
                                    simpleusb_copyFunction_t copy)
{
    if (uint64_t(packet->header.payloadSize) + size > simpleusb_packet_getMaxPayloadSize(packet)) {
        SUSB_ERROR("Not enough space left in packet to append data.");
        return false;
    }
    if (!source) {
        SUSB_ERROR("Invalid data pointer to append to payload.");
        return false;
    }
    (copy ? copy : simpleusb_defaultCopy)(simpleusb_packet_getPayload(packet) + packet->header.payloadSize, source, size);
    packet->header.payloadSize = uint16_t(packet->header.payloadSize + size);
    return true;
}

// The source's buffer is only read: its header copy is written straight into the destination.
bool simpleusb_packet_copy(simpleusb_packet_t* destination, const simpleusb_packet_t* source,
                           simpleusb_copyFunction_t copy)
{
    if (source->header.payloadSize > simpleusb_packet_getMaxPayloadSize(destination)) {
        SUSB_ERROR("Destination packet smaller than payload size of source packet");
        return false;
    }
    (copy ? copy : simpleusb_defaultCopy)(simpleusb_packet_getPayload(destination), simpleusb_packet_getPayload(source),
                                          source->header.payloadSize);
    destination->header = source->header;
    simpleusb_packet_storeHeader(destination);
    return true;
}

namespace {
void* osaAllocate(uint32_t size) { return osa_malloc(size); }
void osaRelease(void* block) { osa_free(block); }
} // namespace

simpleusb_packet_container_t* simpleusb_packet_container_create(uint32_t packetSize, void* (*allocator)(uint32_t),
                                                                void (*deallocator)(void*))
{
    if (!(packetSize > kSimpleusbHeaderSize)) {
        SUSB_ERROR("packetSize > sizeof(simpleusb_header_t)");
        return nullptr;
    }
    if ((allocator == nullptr) != (deallocator == nullptr)) {
        SUSB_ERROR("allocator != NULL && deallocator != NULL");
        return nullptr;
    }
    if (!allocator) {
        allocator = osaAllocate;
        deallocator = osaRelease;
    }
    auto* self = susb_new<simpleusb_packet_container_t>();
    uint8_t* buffer = self ? static_cast<uint8_t*>(allocator(packetSize)) : nullptr;
    if (!buffer) {
        SUSB_ERROR("Failed to initialize packet");
        susb_delete(self);
        return nullptr;
    }
    std::memset(buffer, 0, packetSize);
    simpleusb_packet_view(&self->packet, buffer, packetSize);
    self->deallocator = deallocator;
    return self;
}

void simpleusb_packet_container_destroy(simpleusb_packet_container_t* container)
{
    if (!container)
        return;
    container->deallocator(container->packet.buffer);
    susb_delete(container);
}

simpleusb_endpoint_t* simpleusb_endpoint_create(const simpleusb_config_t& config)
{
    if (!(config.packetSize != 0)) {
        SUSB_ERROR("config.packetSize != 0");
        return nullptr;
    }
    if (!(config.windowSize != 0)) {
        SUSB_ERROR("config.windowSize != 0");
        return nullptr;
    }
    auto* self = susb_new<simpleusb_endpoint_t>();
    if (!self) {
        SUSB_ERROR("(self != NULL)");
        return nullptr;
    }
    self->isClient = config.isClient;
    self->windowSize = config.windowSize;
    self->packetSize = config.packetSize;
    self->resendRequestTimeout = config.resendRequestTimeout;
    self->copyFunction = config.copyFunction ? config.copyFunction : simpleusb_defaultCopy;
    self->workingPacket = simpleusb_packet_container_create(config.packetSize, nullptr, nullptr);
    if (!self->workingPacket) {
        SUSB_ERROR("(self->workingPacket != NULL)");
        simpleusb_endpoint_destroy(self);
        return nullptr;
    }
    self->workingPacketMutex = osa_mutex_create();
    if (!self->workingPacketMutex) {
        SUSB_ERROR("(self->workingPacketMutex != NULL)");
        simpleusb_endpoint_destroy(self);
        return nullptr;
    }
    self->driverDataSendMutex = osa_mutex_create();
    if (!self->driverDataSendMutex) {
        SUSB_ERROR("(self->driverDataSendMutex != NULL)");
        simpleusb_endpoint_destroy(self);
        return nullptr;
    }
    return self;
}

void simpleusb_endpoint_destroy(simpleusb_endpoint_t* self)
{
    if (!self)
        return;
    simpleusb_packet_container_destroy(self->workingPacket);
    if (self->workingPacketMutex)
        osa_mutex_destroy(self->workingPacketMutex);
    if (self->driverDataSendMutex)
        osa_mutex_destroy(self->driverDataSendMutex);
    susb_delete(self);
}

simpleusb_packet_t* simpleusb_endpoint_takeWorkingPacket(simpleusb_endpoint_t* self, uint32_t timeoutMs)
{
    if (osa_mutex_lock(self->workingPacketMutex, timeoutMs) != osaStatusOK)
        return nullptr;
    simpleusb_packet_t* packet = &self->workingPacket->packet;
    packet->header.payloadSize = 0;
    return packet;
}

void simpleusb_endpoint_releaseWorkingPacket(simpleusb_endpoint_t* self) { osa_mutex_unlock(self->workingPacketMutex); }

simpleusb_status_t simpleusb_endpoint_sendPacket(simpleusb_endpoint_t* self, simpleusb_packet_t* packet,
                                                 simpleusb_idMode_t mode, uint32_t timeoutMs)
{
    if (!(self->driverDataSendCallback != nullptr)) {
        SUSB_ERROR("(self->driverDataSendCallback != NULL)");
        return simpleusbStatusUnknownError;
    }
    if (!(self->packetSize == simpleusb_packet_getMaxPacketSize(packet))) {
        SUSB_ERROR("self->packetSize == simpleusb_packet_getMaxPacketSize(packet)");
        return simpleusbStatusUnknownError;
    }
    if (osa_mutex_lock(self->driverDataSendMutex, timeoutMs) != osaStatusOK)
        return simpleusbStatusResourceBusy;
    if (mode == newPacketId)
        packet->header.packetId = ++self->localPacketId;
    else if (mode == currentPacketId)
        packet->header.packetId = self->localPacketId;
    packet->header.ackedPacketId = self->lastInOrderReceivedPacketId;
    simpleusb_packet_storeHeader(packet);
    const bool sent = self->driverDataSendCallback(self->driverDataSendUserData, packet->buffer, self->packetSize);
    self->lastSendTime = osa_getTime();
    osa_mutex_unlock(self->driverDataSendMutex);
    if (!sent) {
        SIMPLEUSB_TRACE_AT(4, "ERROR", "simpleusb_endpoint_sendPacket", "driverDataSendCallback failed for packetSize %u",
                           self->packetSize);
        return simpleusbStatusDriverError;
    }
    ++self->sentPacketCount;
    return simpleusbStatusOK;
}
