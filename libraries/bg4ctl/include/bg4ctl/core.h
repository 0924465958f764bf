#pragma once

// The Gen4 control message engine: preallocated message buffers, a 20-byte little-endian header
// (protocol version, class, flags, packet counter, payload size), queues by priority, reassembly of
// the received byte stream and dispatch by class on two worker threads.
#include <atomic>
#include <cstdint>

constexpr uint32_t bg4ctl_headerSize = 20;
constexpr uint32_t bg4ctl_maxPayloadSize = 5980;
constexpr uint32_t bg4ctl_protocolVersion = 0x00010006;
constexpr uint32_t bg4ctl_classCount = 8;

enum bg4ctl_messageClass : uint32_t {
    bg4ctl_classGetterRequest = 0,
    bg4ctl_classGetterReply = 1,
    bg4ctl_classSetterRequest = 2,
    bg4ctl_classSetterReply = 3,
    bg4ctl_classNotification = 4,
    bg4ctl_classUnused = 5,
    bg4ctl_classFileRequest = 6,
    bg4ctl_classFileReply = 7,
};

enum bg4ctl_coreResult : uint32_t {
    bg4ctl_ok = 0,
    bg4ctl_failed = 128,
    bg4ctl_noBuffer = 130,
};

struct bg4ctl_iodevice;
struct bg4ctl_context;

struct bg4ctl_buffer {
    bg4ctl_iodevice* device;
    uint32_t priority;
    uint32_t headerBytes;
    uint32_t payloadBytes;
    uint8_t message[bg4ctl_headerSize + bg4ctl_maxPayloadSize];
};

// The header fields of a message held in a buffer.
struct bg4ctl_messageHeader {
    uint32_t protocolVersion;
    uint32_t messageClass;
    uint32_t flags;
    uint32_t packetCounter;
    uint32_t payloadSize;
};

struct bg4ctl_messageContext {
    uint32_t protocolVersion;
    bg4ctl_iodevice* device;
    uint32_t packetCounter;
};

typedef void (*bg4ctl_classHandler)(void* user, const uint8_t* payload, uint32_t length,
                                    const bg4ctl_messageContext* context);
typedef int32_t (*bg4ctl_driverSendCallback)(void* user, const uint8_t* message, uint32_t length);

struct bg4ctl_messageHandler {
    bg4ctl_context* context;
    bg4ctl_classHandler handlers[bg4ctl_classCount];
    void* users[bg4ctl_classCount];
};

// Little-endian helpers of the wire format.
uint32_t bg4ctl_readU32(const uint8_t* bytes);
void bg4ctl_writeU32(uint8_t* bytes, uint32_t value);

bg4ctl_messageHeader bg4ctl_buffer_header(const bg4ctl_buffer* buffer);
bg4ctl_buffer* bg4ctl_buffer_create();
void bg4ctl_buffer_destroy(bg4ctl_buffer* buffer);
void bg4ctl_buffer_reset(bg4ctl_buffer* buffer);
// Appends behind the payload held; null or 0 bytes succeed and do nothing; what does not fit
// entirely fails and changes nothing.
bool bg4ctl_buffer_append(bg4ctl_buffer* buffer, const void* data, uint32_t length);
void bg4ctl_buffer_copy(bg4ctl_buffer* destination, const bg4ctl_buffer* source);
bool bg4ctl_buffer_isComplete(const bg4ctl_buffer* buffer);
// The message's length on the wire: 20 + payload size.
uint32_t bg4ctl_buffer_messageLength(const bg4ctl_buffer* buffer);

// Null for a buffer count of 0 or when anything cannot be made.
bg4ctl_context* bg4ctl_create(uint32_t bufferCount);
void bg4ctl_destroy(bg4ctl_context* context);
void bg4ctl_setIodevice(bg4ctl_context* context, bg4ctl_iodevice* device);
void bg4ctl_stop(bg4ctl_context* context);
void bg4ctl_receiveThreadEntry(bg4ctl_context* context);
void bg4ctl_sendThreadEntry(bg4ctl_context* context);
bg4ctl_messageHandler* bg4ctl_getMessageHandler(bg4ctl_context* context);

// A free send buffer of the priority with the header set (version 1.6, class, the given counter or
// the context's next one); null after the time-out.
bg4ctl_buffer* bg4ctl_createMessage(bg4ctl_context* context, bg4ctl_iodevice* device, uint32_t messageClass,
                                    uint32_t priority, const uint32_t* packetCounterIn, uint32_t* packetCounterOut,
                                    uint32_t timeoutMs);
uint32_t bg4ctl_sendMessage(bg4ctl_context* context, bg4ctl_buffer* buffer);
uint32_t bg4ctl_messageClass_getPriority(uint32_t messageClass, uint32_t type);
uint32_t bg4ctl_message_getPriority(const bg4ctl_buffer* buffer);

uint32_t bg4ctl_makeVersion(uint32_t major, uint32_t minor);
bool bg4ctl_versionLowerThan(uint32_t a, uint32_t b);

// Registers the handler of a class (a class above 7 is ignored).
void bg4ctl_messageHandler_register(bg4ctl_messageHandler* handler, uint32_t messageClass, bg4ctl_classHandler function,
                                    void* user);

bg4ctl_iodevice* bg4ctl_iodevice_create();
void bg4ctl_iodevice_destroy(bg4ctl_iodevice* device);
void bg4ctl_iodevice_setDriverSendCallback(bg4ctl_iodevice* device, bg4ctl_driverSendCallback function, void* user);
// Feeds received bytes: 0, 128 (invalid header: the rest of the call is dropped) or 130 (no free
// receive buffer: the message is lost). Length 0 changes nothing and returns 0.
uint32_t bg4ctl_iodevice_handleDriverDataReceived(bg4ctl_iodevice* device, const uint8_t* data, uint32_t length,
                                                  uint32_t timeoutMs);
void bg4ctl_iodevice_disconnect(bg4ctl_iodevice* device);
void bg4ctl_iodevice_setSecurityLevel(bg4ctl_iodevice* device, uint32_t level);
uint32_t bg4ctl_iodevice_getSecurityLevel(bg4ctl_iodevice* device);
uint32_t bg4ctl_iodevice_getPeerProtocolVersion(bg4ctl_iodevice* device);
