#pragma once

// Getters (class 0 requests, class 1 replies): the requesting side sends a type and its request
// data and later gets the reply, checked for its minimum size, through the type's reply callback;
// the answering side checks the requester's level, fills the reply through the type's handler and
// sends it. Request functions answer whether a message was queued: a refused request sends nothing
// and no reply will come for it.
#include "bg4ctl/core.h"
#include "bg4ctl/keyvalueblob.h"

enum bg4ctl_gettersStatus : uint32_t {
    bg4ctl_getters_ok = 0,
    bg4ctl_getters_fail = 1,
    bg4ctl_getters_unauthorized = 2,
    bg4ctl_getters_invalidPayload = 3,
    bg4ctl_getters_notImplemented = 4,
    bg4ctl_getters_connectionLost = 5,
};

enum bg4ctl_getterType : uint32_t {
    bg4ctl_getterPairingParameter = 0,
    bg4ctl_getterHmac = 1,
    bg4ctl_getterEcdsa = 2,
    bg4ctl_getterSessionVerificationKey = 3,
    bg4ctl_getterCertificate = 4,
    bg4ctl_getterManufacturingInfo = 5,
    bg4ctl_getterLedState = 6,
    bg4ctl_getterDebugCommand = 7,
    bg4ctl_getterPaired = 8,
    bg4ctl_getterButtonIP = 9,
    bg4ctl_getterCertificateV2 = 10,
    bg4ctl_getterManufacturingInfoV2 = 11,
    bg4ctl_getterRoomdockConfig = 12,
    bg4ctl_getterPeerTime = 13,
    bg4ctl_getterConnectionInfo = 14,
    bg4ctl_getterTypeCount = 15,
};

enum bg4ctl_ledState : uint32_t {
    bg4ctl_led_readyToShare = 0,
    bg4ctl_led_sharing = 1,
    bg4ctl_led_pairingAndUpdateInProgress = 2,
    bg4ctl_led_pairingAndUpdatePaired = 3,
    bg4ctl_led_pairingAndUpdateUpdated = 4,
    bg4ctl_led_pairingAndUpdateError = 5,
    bg4ctl_led_error = 6,
    bg4ctl_led_exiting = 7,
    bg4ctl_led_unreachable = 8,
    bg4ctl_led_invalid = 9,
};

constexpr uint32_t bg4ctl_hmacDataRoom = 5000;
constexpr uint32_t bg4ctl_challengeRoom = 100;
constexpr uint32_t bg4ctl_signatureRoom = 100;
constexpr uint32_t bg4ctl_certificateRoom = 980;
constexpr uint32_t bg4ctl_certificateV2Room = 1536;
constexpr uint32_t bg4ctl_debugCommandSize = 48;
constexpr uint32_t bg4ctl_debugOutputSize = 5000;

struct bg4ctl_PairingConfiguration_t {
    char name[64];
    char value[64];
};
static_assert(sizeof(bg4ctl_PairingConfiguration_t) == 128, "wire record");

// Text fields are zero-padded and need not be terminated; numbers are little-endian on the wire.
struct bg4ctl_manufacturingInfo_V1_5_t {
    char text1[32];
    char text2[32];
    char text3[48];
    char text4[100];
    char text5[100];
    char text6[32];
    char text7[100];
    uint8_t unused[4];
    uint32_t number1;
    uint32_t number2;
    uint32_t number3;
    uint32_t number4;
    char text8[100];
    char text9[100];
};
static_assert(sizeof(bg4ctl_manufacturingInfo_V1_5_t) == 664, "wire record");

struct bg4ctl_ipAddress_t {
    uint8_t bytes[17];
};
static_assert(sizeof(bg4ctl_ipAddress_t) == 17, "wire record");

struct bg4ctl_getters;
struct bg4ctl_getterHandler;

// Reply callbacks (receive worker); the last argument is the reply's packet counter.
typedef void (*bg4ctl_getters_pairingParameterReply)(void* user, uint32_t status,
                                                     const bg4ctl_PairingConfiguration_t* record, uint32_t counter);
typedef void (*bg4ctl_getters_bytesReply)(void* user, uint32_t status, const uint8_t* bytes, uint32_t length,
                                          uint32_t counter);
typedef void (*bg4ctl_getters_manufacturingInfoReply)(void* user, uint32_t status,
                                                      const bg4ctl_manufacturingInfo_V1_5_t* record,
                                                      uint32_t peerVersion, uint32_t counter);
typedef void (*bg4ctl_getters_wordReply)(void* user, uint32_t status, uint32_t value, uint32_t counter);
typedef void (*bg4ctl_getters_textReply)(void* user, uint32_t status, const char* text, uint32_t counter);
typedef void (*bg4ctl_getters_byteReply)(void* user, uint32_t status, uint8_t value, uint32_t counter);
typedef void (*bg4ctl_getters_ipAddressReply)(void* user, uint32_t status, const bg4ctl_ipAddress_t* address,
                                              uint32_t counter);
typedef void (*bg4ctl_getters_versionedBlobReply)(void* user, uint32_t status, const bg4ctl_keyvalueblob_t* blob,
                                                  uint32_t peerVersion, uint32_t counter);
typedef void (*bg4ctl_getters_blobReply)(void* user, uint32_t status, const bg4ctl_keyvalueblob_t* blob,
                                         uint32_t counter);
typedef void (*bg4ctl_getters_peerTimeReply)(void* user, uint32_t status, uint32_t result, uint32_t roundTripMs,
                                             uint32_t counter);

// Answering handlers (receive worker); they return the status to send.
typedef uint32_t (*bg4ctl_getters_pairingParameterHandler)(void* user, bg4ctl_PairingConfiguration_t* record);
typedef uint32_t (*bg4ctl_getters_signHandler)(void* user, const uint8_t* data, uint32_t length, uint8_t* result,
                                               uint32_t* resultLength, uint32_t roomSize);
typedef uint32_t (*bg4ctl_getters_certificateHandler)(void* user, uint8_t* room, uint32_t* length, uint32_t roomSize);
typedef uint32_t (*bg4ctl_getters_manufacturingInfoHandler)(void* user, bg4ctl_manufacturingInfo_V1_5_t* record,
                                                            bool levelTwo);
typedef uint32_t (*bg4ctl_getters_wordHandler)(void* user, uint32_t* value);
typedef uint32_t (*bg4ctl_getters_debugHandler)(void* user, const char* command, char* output, uint32_t size);
typedef uint32_t (*bg4ctl_getters_byteHandler)(void* user, uint8_t* value);
typedef uint32_t (*bg4ctl_getters_ipAddressHandler)(void* user, bg4ctl_ipAddress_t* address);
typedef const bg4ctl_keyvalueblob_t* (*bg4ctl_getters_versionedBlobHandler)(void* user, bool levelTwo);
typedef const bg4ctl_keyvalueblob_t* (*bg4ctl_getters_blobHandler)(void* user);
typedef uint32_t (*bg4ctl_getters_peerTimeHandler)(void* user, uint32_t argument);

bg4ctl_getters* bg4ctl_getGetters(bg4ctl_context* context);

// Requesting side: true when the request was queued; *packetCounter then holds its counter.
bool bg4ctl_getters_sendGetterRequest(bg4ctl_getters* self, bg4ctl_iodevice* device, uint32_t type, const void* data,
                                      uint32_t length, uint32_t* packetCounter);
bool bg4ctl_getters_sendGetterReply(bg4ctl_getters* self, bg4ctl_iodevice* device, uint32_t packetCounter,
                                    uint32_t type, uint32_t status, const void* data, uint32_t length);
bool bg4ctl_getters_getPairingParameter(bg4ctl_getters* self, bg4ctl_iodevice* device, const char* name,
                                        uint32_t* packetCounter);
bool bg4ctl_getters_signHmacData(bg4ctl_getters* self, bg4ctl_iodevice* device, const uint8_t* data, uint32_t length,
                                 uint32_t* packetCounter);
bool bg4ctl_getters_signEcdsaData(bg4ctl_getters* self, bg4ctl_iodevice* device, const uint8_t* data,
                                  uint32_t length, uint32_t* packetCounter);
bool bg4ctl_getters_getSessionVerificationKey(bg4ctl_getters* self, bg4ctl_iodevice* device,
                                              const uint8_t* challenge, uint32_t length, uint32_t* packetCounter);
bool bg4ctl_getters_getCertificate(bg4ctl_getters* self, bg4ctl_iodevice* device, uint32_t* packetCounter);
bool bg4ctl_getters_getManufacturingInfo(bg4ctl_getters* self, bg4ctl_iodevice* device, uint32_t* packetCounter);
bool bg4ctl_getters_getLedState(bg4ctl_getters* self, bg4ctl_iodevice* device, uint32_t* packetCounter);
bool bg4ctl_getters_runDebugCommand(bg4ctl_getters* self, bg4ctl_iodevice* device, const char* command,
                                    uint32_t* packetCounter);
bool bg4ctl_getters_isPaired(bg4ctl_getters* self, bg4ctl_iodevice* device, uint32_t* packetCounter);
bool bg4ctl_getters_getButtonIP(bg4ctl_getters* self, bg4ctl_iodevice* device, uint32_t* packetCounter);
// False without sending when the device's peer speaks a version below 1.6.
bool bg4ctl_getters_getCertificateV2(bg4ctl_getters* self, bg4ctl_iodevice* device, uint32_t* packetCounter);
bool bg4ctl_getters_getManufacturingInfoV2(bg4ctl_getters* self, bg4ctl_iodevice* device, uint32_t* packetCounter);
bool bg4ctl_getters_getRoomdockConfig(bg4ctl_getters* self, bg4ctl_iodevice* device, uint32_t* packetCounter);
bool bg4ctl_getters_getPeerTime(bg4ctl_getters* self, bg4ctl_iodevice* device, uint32_t argument,
                                uint32_t* packetCounter);
bool bg4ctl_getters_getConnectionInfo(bg4ctl_getters* self, bg4ctl_iodevice* device, uint32_t* packetCounter);

// Reply callback registrations (types 4 and 10 share one).
void bg4ctl_getters_registerPairingParameterReply(bg4ctl_getters* self, bg4ctl_getters_pairingParameterReply f, void* user);
void bg4ctl_getters_registerHmacReply(bg4ctl_getters* self, bg4ctl_getters_bytesReply f, void* user);
void bg4ctl_getters_registerEcdsaReply(bg4ctl_getters* self, bg4ctl_getters_bytesReply f, void* user);
void bg4ctl_getters_registerSessionVerificationKeyReply(bg4ctl_getters* self, bg4ctl_getters_bytesReply f, void* user);
void bg4ctl_getters_registerCertificateReply(bg4ctl_getters* self, bg4ctl_getters_bytesReply f, void* user);
void bg4ctl_getters_registerManufacturingInfoReply(bg4ctl_getters* self, bg4ctl_getters_manufacturingInfoReply f,
                                                   void* user);
void bg4ctl_getters_registerLedStateReply(bg4ctl_getters* self, bg4ctl_getters_wordReply f, void* user);
void bg4ctl_getters_registerDebugCommandReply(bg4ctl_getters* self, bg4ctl_getters_textReply f, void* user);
void bg4ctl_getters_registerPairedReply(bg4ctl_getters* self, bg4ctl_getters_byteReply f, void* user);
void bg4ctl_getters_registerButtonIPReply(bg4ctl_getters* self, bg4ctl_getters_ipAddressReply f, void* user);
void bg4ctl_getters_registerManufacturingInfoV2Reply(bg4ctl_getters* self, bg4ctl_getters_versionedBlobReply f,
                                                     void* user);
void bg4ctl_getters_registerRoomdockConfigReply(bg4ctl_getters* self, bg4ctl_getters_blobReply f, void* user);
void bg4ctl_getters_registerPeerTimeReply(bg4ctl_getters* self, bg4ctl_getters_peerTimeReply f, void* user);
void bg4ctl_getters_registerConnectionInfoReply(bg4ctl_getters* self, bg4ctl_getters_blobReply f, void* user);

// Answering handler registrations (types 4 and 10 share one).
void bg4ctl_getters_registerPairingParameterHandler(bg4ctl_getters* self, bg4ctl_getters_pairingParameterHandler f,
                                                    void* user);
void bg4ctl_getters_registerHmacHandler(bg4ctl_getters* self, bg4ctl_getters_signHandler f, void* user);
void bg4ctl_getters_registerEcdsaHandler(bg4ctl_getters* self, bg4ctl_getters_signHandler f, void* user);
void bg4ctl_getters_registerSessionVerificationKeyHandler(bg4ctl_getters* self, bg4ctl_getters_signHandler f,
                                                          void* user);
void bg4ctl_getters_registerCertificateHandler(bg4ctl_getters* self, bg4ctl_getters_certificateHandler f, void* user);
void bg4ctl_getters_registerManufacturingInfoHandler(bg4ctl_getters* self, bg4ctl_getters_manufacturingInfoHandler f,
                                                     void* user);
void bg4ctl_getters_registerLedStateHandler(bg4ctl_getters* self, bg4ctl_getters_wordHandler f, void* user);
void bg4ctl_getters_registerDebugCommandHandler(bg4ctl_getters* self, bg4ctl_getters_debugHandler f, void* user);
void bg4ctl_getters_registerPairedHandler(bg4ctl_getters* self, bg4ctl_getters_byteHandler f, void* user);
void bg4ctl_getters_registerButtonIPHandler(bg4ctl_getters* self, bg4ctl_getters_ipAddressHandler f, void* user);
void bg4ctl_getters_registerManufacturingInfoV2Handler(bg4ctl_getters* self, bg4ctl_getters_versionedBlobHandler f,
                                                       void* user);
void bg4ctl_getters_registerRoomdockConfigHandler(bg4ctl_getters* self, bg4ctl_getters_blobHandler f, void* user);
void bg4ctl_getters_registerPeerTimeHandler(bg4ctl_getters* self, bg4ctl_getters_peerTimeHandler f, void* user);
void bg4ctl_getters_registerConnectionInfoHandler(bg4ctl_getters* self, bg4ctl_getters_blobHandler f, void* user);

// Internal: made and registered for classes 0 and 1 by bg4ctl_create.
bg4ctl_getters* bg4ctl_getters_create(bg4ctl_context* context);
void bg4ctl_getters_destroy(bg4ctl_getters* self);
void bg4ctl_getters_handleRequest(void* user, const uint8_t* payload, uint32_t length,
                                  const bg4ctl_messageContext* context);
void bg4ctl_getters_handleReply(void* user, const uint8_t* payload, uint32_t length,
                                const bg4ctl_messageContext* context);
