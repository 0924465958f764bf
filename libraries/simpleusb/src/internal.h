#pragma once

// The components of one SimpleUSB instance. Shared across the carrier's receiving thread, the
// transport's worker, application threads and the osa timer threads: every field that more than
// one of them touches without a lock is atomic.
#include "simpleusb/simpleusb.h"

#include <osa/osa.h>
#include <osa/timer.h>
#include <osa/trace.h>

#include <atomic>
#include <cstdio>
#include <new>
#include <utility>

#define SIMPLEUSB_TRACE_AT(level, kind, tag, ...)                                                                      \
    do {                                                                                                               \
        if (osa_traceLevel <= (level)) {                                                                               \
            char text_[192];                                                                                           \
            std::snprintf(text_, sizeof(text_), __VA_ARGS__);                                                          \
            osa_trace(2, (level), "[%-25.25s:%4d] " kind ":%s \r\n", (tag), __LINE__, text_);                         \
        }                                                                                                              \
    } while (0)
#define SUSB_ERROR(...) SIMPLEUSB_TRACE_AT(4, "ERROR", __func__, __VA_ARGS__)
#define SUSB_WARNING(...) SIMPLEUSB_TRACE_AT(3, "WARNING", __func__, __VA_ARGS__)
#define SUSB_INFO(...) SIMPLEUSB_TRACE_AT(2, "INFO", __func__, __VA_ARGS__)

// Objects live in osa memory.
template <typename T, typename... A>
T* susb_new(A&&... args)
{
    void* memory = osa_malloc(sizeof(T));
    return memory ? new (memory) T(std::forward<A>(args)...) : nullptr;
}
template <typename T>
void susb_delete(T* object)
{
    if (object) {
        object->~T();
        osa_free(object);
    }
}

// Window tests on wrapping 32-bit ids.
inline bool susb_inWindow(uint32_t id, uint32_t start, uint32_t size) { return uint32_t(id - start) < size; }
inline bool susb_inRange(uint32_t id, uint32_t first, uint32_t last) { return uint32_t(id - first) <= uint32_t(last - first); }

enum : uint8_t {
    simpleusbPacketConnectionRequest = 'c',
    simpleusbPacketConnectionReply = 'C',
    simpleusbPacketData = 'd',
    simpleusbPacketAck = 'a',
    simpleusbPacketResendRequest = 'r',
    simpleusbPacketDisconnect = 'D',
};
constexpr uint32_t kSimpleusbHeaderSize = 12;

struct simpleusb_header_t {
    uint32_t packetId = 0;
    uint32_t ackedPacketId = 0;
    uint8_t type = 0;
    uint8_t reserved = 0;
    uint16_t payloadSize = 0;
};

// A view over a packet buffer with a working copy of its header.
struct simpleusb_packet_t {
    uint8_t* buffer = nullptr;
    uint32_t bufferSize = 0;
    simpleusb_header_t header;
};

uint32_t susb_le32(const uint8_t* p);
void susb_putLe32(uint8_t* p, uint32_t value);
simpleusb_header_t simpleusb_header_parse(const uint8_t* bytes);
void simpleusb_packet_view(simpleusb_packet_t* packet, uint8_t* buffer, uint32_t size);
void simpleusb_packet_storeHeader(simpleusb_packet_t* packet);
uint32_t simpleusb_packet_getMaxPacketSize(const simpleusb_packet_t* packet);
uint32_t simpleusb_packet_getMaxPayloadSize(const simpleusb_packet_t* packet);
uint8_t* simpleusb_packet_getPayload(const simpleusb_packet_t* packet);
bool simpleusb_packet_appendPayload(simpleusb_packet_t* packet, const void* source, uint32_t size,
                                    simpleusb_copyFunction_t copy);
bool simpleusb_packet_copy(simpleusb_packet_t* destination, const simpleusb_packet_t* source,
                           simpleusb_copyFunction_t copy);
void simpleusb_defaultCopy(void* destination, const void* source, uint32_t size);

struct simpleusb_packet_container_t {
    simpleusb_packet_t packet;
    void (*deallocator)(void*) = nullptr;
};
simpleusb_packet_container_t* simpleusb_packet_container_create(uint32_t packetSize, void* (*allocator)(uint32_t),
                                                                void (*deallocator)(void*));
void simpleusb_packet_container_destroy(simpleusb_packet_container_t* container);

enum simpleusb_idMode_t { newPacketId = 0, currentPacketId = 1, keepPacketId = 2 };

struct simpleusb_endpoint_t {
    uint32_t isClient = 0;
    uint32_t windowSize = 0;
    uint32_t packetSize = 0;
    uint32_t resendRequestTimeout = 0;
    std::atomic<uint32_t> localPacketId{0};
    std::atomic<uint32_t> lastInOrderReceivedPacketId{0};
    std::atomic<uint32_t> remoteAckedPacketId{0};
    std::atomic<bool> isConnected{false};
    simpleusb_packet_container_t* workingPacket = nullptr;
    osaMutexHandle workingPacketMutex = nullptr;
    simpleusb_driverDataSendCallback_t driverDataSendCallback = nullptr;
    void* driverDataSendUserData = nullptr;
    osaMutexHandle driverDataSendMutex = nullptr;
    simpleusb_copyFunction_t copyFunction = nullptr;
    std::atomic<uint32_t> lastSendTime{0};
    std::atomic<uint32_t> sentPacketCount{0};
};
simpleusb_endpoint_t* simpleusb_endpoint_create(const simpleusb_config_t& config);
void simpleusb_endpoint_destroy(simpleusb_endpoint_t* self);
simpleusb_packet_t* simpleusb_endpoint_takeWorkingPacket(simpleusb_endpoint_t* self, uint32_t timeoutMs);
void simpleusb_endpoint_releaseWorkingPacket(simpleusb_endpoint_t* self);
simpleusb_status_t simpleusb_endpoint_sendPacket(simpleusb_endpoint_t* self, simpleusb_packet_t* packet,
                                                 simpleusb_idMode_t mode, uint32_t timeoutMs);

// A ring of windowSize slots standing for the ids first .. first + windowSize - 1.
struct simpleusb_windowqueue_slot_t {
    bool occupied = false;
    simpleusb_packet_container_t* packet = nullptr;
};
struct simpleusb_windowqueue_t {
    uint32_t windowSize = 0;
    simpleusb_windowqueue_slot_t* packets = nullptr;
    uint32_t firstPacketId = 0;
    uint32_t firstIndex = 0;
    uint32_t occupiedCount = 0;
    osaMutexHandle mutex = nullptr;
};
simpleusb_windowqueue_t* simpleusb_windowqueue_create(uint32_t windowSize, uint32_t packetSize);
void simpleusb_windowqueue_destroy(simpleusb_windowqueue_t* self);
simpleusb_packet_t* simpleusb_windowqueue_getPacket(simpleusb_windowqueue_t* self, uint32_t id);
void simpleusb_windowqueue_markOccupied(simpleusb_windowqueue_t* self, uint32_t id);
bool simpleusb_windowqueue_isOccupied(simpleusb_windowqueue_t* self, uint32_t id);
uint32_t simpleusb_windowqueue_getOccupiedCount(simpleusb_windowqueue_t* self);
uint32_t simpleusb_windowqueue_getFirstPacketId(simpleusb_windowqueue_t* self);
void simpleusb_windowqueue_moveWindow(simpleusb_windowqueue_t* self, uint32_t newFirstPacketId);
// Runs fn on the slot of id under the queue's lock, so that no move relabels it meanwhile; false
// when id is outside the window.
bool simpleusb_windowqueue_withPacket(simpleusb_windowqueue_t* self, uint32_t id,
                                      void (*fn)(void* context, simpleusb_packet_t* packet), void* context);
uint32_t simpleusb_windowqueue_helper_arrayIndexToPacketId(uint32_t index, uint32_t firstPacketId, uint32_t firstIndex,
                                                           uint32_t windowSize);

typedef void (*simpleusb_deliverCallback_t)(void* userData, simpleusb_packet_t* packet);
typedef simpleusb_status_t (*simpleusb_resendCallback_t)(void* userData, uint32_t first, uint32_t last);

struct simpleusb_reorderqueue_t {
    simpleusb_windowqueue_t* windowQueue = nullptr;
    std::atomic<uint32_t> lastInOrderPacketId{0};
    uint32_t lastDeliveredPacketId = 0;
    simpleusb_deliverCallback_t deliverCallback = nullptr;
    void* deliverUserData = nullptr;
    simpleusb_resendCallback_t resendCallback = nullptr;
    void* resendUserData = nullptr;
    simpleusb_copyFunction_t copyFunction = nullptr;
    osaMutexHandle mutex = nullptr;
};
simpleusb_reorderqueue_t* simpleusb_reorderqueue_create(uint32_t windowSize, uint32_t packetSize,
                                                        simpleusb_copyFunction_t copy);
void simpleusb_reorderqueue_destroy(simpleusb_reorderqueue_t* self);
bool simpleusb_reorderqueue_pushPacket(simpleusb_reorderqueue_t* self, simpleusb_packet_t* packet);
void simpleusb_reorderqueue_reset(simpleusb_reorderqueue_t* self, uint32_t id);
uint32_t simpleusb_reorderqueue_getLastInOrderPacketId(simpleusb_reorderqueue_t* self);

struct simpleusb_connection_t;

struct simpleusb_ack_t {
    simpleusb_endpoint_t* endpoint = nullptr;
    std::atomic<simpleusb_connection_t*> connection{nullptr};
    std::atomic<uint32_t> lastAckSent{0};
    std::atomic<uint8_t> keepAliveCounter{0};
    std::atomic<bool> packetReceived{false};
    std::atomic<bool> ackSent{false};
    osaTimerHandle ackTimeoutTimer = nullptr;
};
simpleusb_ack_t* simpleusb_ack_create(simpleusb_endpoint_t* endpoint);
void simpleusb_ack_stopTimer(simpleusb_ack_t* self);
void simpleusb_ack_destroy(simpleusb_ack_t* self);
void simpleusb_ack_attachConnection(simpleusb_ack_t* self, simpleusb_connection_t* connection);
void simpleusb_ack_packetReceived(simpleusb_ack_t* self);
void simpleusb_ack_packetSent(simpleusb_ack_t* self);
void simpleusb_ack_alive(simpleusb_ack_t* self);
void simpleusb_ack_reset(simpleusb_ack_t* self, uint32_t id);
simpleusb_status_t simpleusb_ack_sendAck(simpleusb_ack_t* self);
void simpleusb_ack_tick(simpleusb_ack_t* self);
void simpleusb_ack_incrementKeepAliveCounterAndDisconnectIfExceeded(simpleusb_ack_t* self);

struct simpleusb_resendrequest_t {
    std::atomic<uint32_t> firstId{0};
    std::atomic<uint32_t> lastId{0};
    osaTimerHandle timer = nullptr;
    simpleusb_endpoint_t* endpoint = nullptr;
    std::atomic<bool> active{false};
};
simpleusb_resendrequest_t* simpleusb_resendrequest_create(simpleusb_endpoint_t* endpoint, osaTimerCallback timer_cb,
                                                          void* context);
void simpleusb_resendrequest_destroy(simpleusb_resendrequest_t* self);
simpleusb_status_t simpleusb_resendrequest_send(simpleusb_resendrequest_t* self, uint32_t first, uint32_t last);
simpleusb_status_t simpleusb_resendrequest_sendExistingRawRequest(simpleusb_resendrequest_t* self);
void simpleusb_resendrequest_dataPacketArrived(simpleusb_resendrequest_t* self, const simpleusb_packet_t* packet);
void simpleusb_resendrequest_timerExpired(simpleusb_resendrequest_t* self, uint32_t lastInOrder, uint32_t windowSize);
void simpleusb_resendrequest_cancel(simpleusb_resendrequest_t* self);

typedef simpleusb_status_t (*simpleusb_flushCallback_t)(void* userData, simpleusb_packet_t* packet);
typedef simpleusb_status_t (*simpleusb_needTargetCallback_t)(void* userData, uint32_t timeoutMs);

struct simpleusb_packetizer_t {
    simpleusb_packet_t* target = nullptr;
    uint32_t packetizerTimeout = 0;
    osaTimerHandle timer = nullptr;
    osaMutexHandle mutex = nullptr;
    simpleusb_flushCallback_t flushCallback = nullptr;
    void* flushUserData = nullptr;
    simpleusb_needTargetCallback_t needTargetCallback = nullptr;
    void* needTargetUserData = nullptr;
    simpleusb_copyFunction_t copyFunction = nullptr;
};
simpleusb_packetizer_t* simpleusb_packetizer_create(uint32_t packetizerTimeout, simpleusb_copyFunction_t copy);
void simpleusb_packetizer_destroy(simpleusb_packetizer_t* self);
simpleusb_status_t simpleusb_packetizer_packetizeData(simpleusb_packetizer_t* self, const uint8_t* data, uint32_t size,
                                                      uint32_t timeoutMs);
simpleusb_status_t simpleusb_packetizer_flush(simpleusb_packetizer_t* self);
void simpleusb_packetizer_setTarget(simpleusb_packetizer_t* self, simpleusb_packet_t* packet);
void simpleusb_packetizer_clearTarget(simpleusb_packetizer_t* self);

struct simpleusb_datastream_t {
    simpleusb_endpoint_t* endpoint = nullptr;
    simpleusb_ack_t* ack = nullptr;
    simpleusb_reorderqueue_t* reorderqueue = nullptr;
    simpleusb_windowqueue_t* resendqueue = nullptr;
    simpleusb_packetizer_t* packetizer = nullptr;
    simpleusb_resendrequest_t* resendrequest = nullptr;
    osaSemaphoreHandle sendWindowSemaphore = nullptr;
    std::atomic<bool> sendWindowSemaphoreValid{true};
    simpleusb_dataReceivedCallback_t dataReceivedCallback = nullptr;
    void* dataReceivedUserData = nullptr;
    osaMutexHandle remoteAckedPacketIdMutex = nullptr;
};
simpleusb_datastream_t* simpleusb_datastream_create(simpleusb_endpoint_t* endpoint, simpleusb_ack_t* ack,
                                                    simpleusb_reorderqueue_t* reorderqueue,
                                                    simpleusb_windowqueue_t* resendqueue,
                                                    simpleusb_packetizer_t* packetizer);
void simpleusb_datastream_destroy(simpleusb_datastream_t* self);
void simpleusb_datastream_start(simpleusb_datastream_t* self, uint32_t localId, uint32_t remoteId);
void simpleusb_datastream_stop(simpleusb_datastream_t* self);
simpleusb_status_t simpleusb_datastream_sendData(simpleusb_datastream_t* self, const uint8_t* data, uint32_t size,
                                                 uint32_t timeoutMs);
simpleusb_status_t simpleusb_datastream_flush(simpleusb_datastream_t* self);
bool simpleusb_datastream_handleIncomingPacketHeader(simpleusb_datastream_t* self, const simpleusb_header_t& header);
void simpleusb_datastream_processAckToMoveSendWindow(simpleusb_datastream_t* self, uint32_t ackedId);
simpleusb_status_t simpleusb_datastream_handleDataPacket(simpleusb_datastream_t* self, simpleusb_packet_t* packet);
simpleusb_status_t simpleusb_datastream_handleResendRequest(simpleusb_datastream_t* self, simpleusb_packet_t* packet);
simpleusb_status_t simpleusb_datastream_requestResend(simpleusb_datastream_t* self, uint32_t first, uint32_t last);
simpleusb_status_t simpleusb_datastream_setNewTargetPacket(simpleusb_datastream_t* self, uint32_t timeoutMs);

struct simpleusb_pendingConnectRequest_t {
    uint32_t packetIdClient = 0;
    uint32_t packetIdServer = 0;
    bool accepted = false;
};

struct simpleusb_connection_t {
    simpleusb_endpoint_t* endpoint = nullptr;
    simpleusb_datastream_t* datastream = nullptr;
    simpleusb_platform_interface_t* platform = nullptr;
    simpleusb_pendingConnectRequest_t* pendingConnectRequest = nullptr;
    osaSemaphoreHandle pendingConnectRequestSemaphore = nullptr;
    osaMutexHandle pendingConnectRequestMutex = nullptr;
    simpleusb_connectionRequestCallback_t connectionRequestCallback = nullptr;
    void* connectionRequestUserData = nullptr;
    simpleusb_eventCallback_t connectedCallback = nullptr;
    void* connectedUserData = nullptr;
    simpleusb_eventCallback_t disconnectedCallback = nullptr;
    void* disconnectedUserData = nullptr;
};
simpleusb_connection_t* simpleusb_connection_create(simpleusb_endpoint_t* endpoint, simpleusb_datastream_t* datastream,
                                                    simpleusb_platform_interface_t* platform);
void simpleusb_connection_destroy(simpleusb_connection_t* self);
simpleusb_status_t simpleusb_connection_connect(simpleusb_connection_t* self, uint32_t timeoutMs, const uint8_t* data,
                                                uint32_t size);
simpleusb_status_t simpleusb_connection_disconnect(simpleusb_connection_t* self);
simpleusb_status_t simpleusb_connection_handleConnectionLost(simpleusb_connection_t* self);
simpleusb_status_t simpleusb_connection_handleConnectionRequest(simpleusb_connection_t* self,
                                                                const simpleusb_packet_t* packet);
simpleusb_status_t simpleusb_connection_handleConnectionReply(simpleusb_connection_t* self,
                                                              const simpleusb_packet_t* packet);
simpleusb_status_t simpleusb_connection_handleDisconnect(simpleusb_connection_t* self, const simpleusb_packet_t* packet);
bool simpleusb_connection_isRequestPending(simpleusb_connection_t* self);

struct simpleusb_instance {
    simpleusb_endpoint_t* endpoint = nullptr;
    simpleusb_connection_t* connection = nullptr;
    simpleusb_ack_t* ack = nullptr;
    simpleusb_datastream_t* datastream = nullptr;
    simpleusb_platform_interface_t* platform = nullptr;
    simpleusb_driverDataSendCallback_t sendCallback = nullptr;
    void* sendUserData = nullptr;
    std::atomic<uint32_t> lastSeenPacketId{0};
    std::atomic<uint32_t> statistics[20];
};
