#pragma once

// The SimpleUSB packet link: a reliable, ordered byte stream over a lossy carrier of fixed-size
// units (the Button's HID reports). Flat functions over one opaque instance; nothing throws, results
// are small status codes, diagnostics go through osa_trace.
#include <cstdint>

typedef enum {
    simpleusbStatusOK = 0,
    simpleusbStatusInvalidParameter = 1,
    simpleusbStatusInvalidPacket = 2,
    simpleusbStatusNotSupportedByClient = 3,
    simpleusbStatusNotSupportedByServer = 4,
    simpleusbStatusResourceBusy = 5,
    simpleusbStatusDriverError = 6,
    simpleusbStatusConnectionFailed = 7,
    simpleusbStatusInternalFailure = 8,
    simpleusbStatusNotConnected = 9,
    simpleusbStatusUnknownError = 255,
} simpleusb_status_t;

typedef void (*simpleusb_copyFunction_t)(void* destination, const void* source, uint32_t size);

typedef struct {
    uint32_t isClient;             // 1 opens the link, 0 answers
    uint32_t windowSize;           // packets in the send and the receive window; not 0
    uint32_t packetSize;           // bytes of every carrier unit, header included; above 12
    uint32_t resendRequestTimeout; // ms before an unanswered resend request goes out again
    uint32_t packetizerTimeout;    // ms a partly filled packet waits for more data; 0: sent per call
    simpleusb_copyFunction_t copyFunction; // null: memcpy
} simpleusb_config_t;

typedef struct {
    uint32_t (*random)(uint32_t lower, uint32_t upper);
} simpleusb_platform_interface_t;

// Twenty 32-bit words; times are osa_getTime milliseconds.
typedef struct {
    uint32_t lastPacketTime;
    uint32_t lastDataPacketTime;
    uint32_t lastConnectionRequestTime;
    uint32_t lastConnectionReplyTime;
    uint32_t firstNewAckTime;
    uint32_t lastNewAckTime;
    uint32_t lastSendTime;
    uint32_t connectionRequests;
    uint32_t connectionReplies;
    uint32_t dataPackets;
    uint32_t resendRequests;
    uint32_t acks;
    uint32_t disconnects;
    uint32_t unknownPackets;
    uint32_t newAcks;
    uint32_t sentPackets;
    uint32_t sendWindowOccupied;
    uint32_t reserved;
    uint32_t payloadBytesLow;
    uint32_t payloadBytesHigh;
} simpleusb_statistics_t;

struct simpleusb_instance;
typedef struct simpleusb_instance simpleusb_t;

typedef void (*simpleusb_dataReceivedCallback_t)(void* userData, const uint8_t* payload, uint32_t size);
typedef bool (*simpleusb_driverDataSendCallback_t)(void* userData, const uint8_t* packet, uint32_t size);
typedef bool (*simpleusb_connectionRequestCallback_t)(void* userData, const uint8_t* data, uint32_t size);
typedef void (*simpleusb_eventCallback_t)(void* userData);

simpleusb_platform_interface_t* simpleusb_platform_interface_createDefault();
simpleusb_platform_interface_t* simpleusb_platform_interface_createCustom(uint32_t (*random)(uint32_t, uint32_t));

// The fourteen entries of the operation table, in its order.
simpleusb_t* simpleusb_create(simpleusb_config_t config);
uint32_t simpleusb_getMaxPayloadSize(simpleusb_t* instance);
void simpleusb_destroy(simpleusb_t* instance);
void simpleusb_setDataReceivedCallback(simpleusb_t* instance, simpleusb_dataReceivedCallback_t callback, void* userData);
void simpleusb_setDriverDataSendCallback(simpleusb_t* instance, simpleusb_driverDataSendCallback_t callback,
                                         void* userData);
void simpleusb_setConnectionRequestCallback(simpleusb_t* instance, simpleusb_connectionRequestCallback_t callback,
                                            void* userData);
void simpleusb_setConnectedCallback(simpleusb_t* instance, simpleusb_eventCallback_t callback, void* userData);
void simpleusb_setDisconnectedCallback(simpleusb_t* instance, simpleusb_eventCallback_t callback, void* userData);
simpleusb_status_t simpleusb_sendData(simpleusb_t* instance, const uint8_t* data, uint32_t size);
simpleusb_status_t simpleusb_handleDriverDataReceived(simpleusb_t* instance, const uint8_t* bytes, uint32_t size);
simpleusb_status_t simpleusb_disconnect(simpleusb_t* instance);
simpleusb_status_t simpleusb_handleConnectionLost(simpleusb_t* instance);
bool simpleusb_connect(simpleusb_t* instance, uint32_t timeoutMs, const uint8_t* data, uint32_t size);
bool simpleusb_preProcessPacket(simpleusb_t* instance, const uint8_t* bytes, uint32_t size);

// Outside the table. The instance owns the platform interface from then on (also on failure).
simpleusb_t* simpleusb_createCustomPlatform(simpleusb_config_t config, simpleusb_platform_interface_t* platform);
bool simpleusb_isConnected(simpleusb_t* instance);
simpleusb_status_t simpleusb_flush(simpleusb_t* instance);
simpleusb_status_t simpleusb_sendDataFlushed(simpleusb_t* instance, const uint8_t* data, uint32_t size,
                                             uint32_t timeoutMs);
uint32_t simpleusb_getStatistics(simpleusb_t* instance, simpleusb_statistics_t* statistics);
