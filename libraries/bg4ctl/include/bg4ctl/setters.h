#pragma once

// Setters (class 2 requests, class 3 replies): the requesting side asks the peer to change
// something and gets the status back (and, for the production test, a result); the answering side
// checks the requester's level and answers through the type's handler. Request functions answer
// whether a message was queued.
#include "bg4ctl/core.h"
#include "bg4ctl/getters.h"
#include "bg4ctl/keyvalueblob.h"

enum bg4ctl_settersStatus : uint32_t {
    bg4ctl_setters_ok = 0,
    bg4ctl_setters_fail = 1,
    bg4ctl_setters_unauthorized = 2,
    bg4ctl_setters_invalidPayload = 3,
    bg4ctl_setters_notImplemented = 4,
    bg4ctl_setters_connectionLost = 5,
};

enum bg4ctl_setterType : uint32_t {
    bg4ctl_setterClientState = 0,
    bg4ctl_setterPairingConfig = 1,
    bg4ctl_setterPairingLock = 2,
    bg4ctl_setterProductionTest = 3,
    bg4ctl_setterPKIBlob = 4,
    bg4ctl_setterRoomdockConfig = 5,
    bg4ctl_setterClearDataAssetType = 6,
    bg4ctl_setterManufacturingInfo = 7,
    bg4ctl_setterPeripheralState = 8,
    bg4ctl_setterTypeCount = 9,
};

typedef uint32_t bg4ctl_setClientState_t;
typedef uint32_t bg4ctl_ProductionTestType;

constexpr uint32_t bg4ctl_productionTestRoom = 100;

struct bg4ctl_setters;

// Reply callbacks (receive worker).
typedef void (*bg4ctl_setters_statusReply)(void* user, uint32_t status, uint32_t counter);
typedef void (*bg4ctl_setters_productionTestReply)(void* user, uint32_t status, const uint8_t* result,
                                                   uint32_t length, uint32_t counter);

// Answering handlers (receive worker); they return the status to send.
typedef uint32_t (*bg4ctl_setters_clientStateHandler)(void* user, uint32_t state);
typedef uint32_t (*bg4ctl_setters_pairingConfigHandler)(void* user, const bg4ctl_PairingConfiguration_t* record,
                                                        uint8_t flag);
typedef uint32_t (*bg4ctl_setters_pairingLockHandler)(void* user, bg4ctl_iodevice* device);
typedef uint32_t (*bg4ctl_setters_productionTestHandler)(void* user, uint32_t testType, const uint8_t* data,
                                                         uint32_t length, uint8_t* result, uint32_t* resultLength,
                                                         uint32_t roomSize);
typedef uint32_t (*bg4ctl_setters_bytesHandler)(void* user, const uint8_t* data, uint32_t length);
typedef uint32_t (*bg4ctl_setters_blobHandler)(void* user, const bg4ctl_keyvalueblob_t* blob);
typedef uint32_t (*bg4ctl_setters_assetTypeHandler)(void* user, uint8_t assetType);

bg4ctl_setters* bg4ctl_getSetters(bg4ctl_context* context);

bool bg4ctl_setters_sendSetterRequest(bg4ctl_setters* self, bg4ctl_iodevice* device, uint32_t type, const void* data,
                                      uint32_t length, uint32_t* packetCounter);
bool bg4ctl_setters_sendSetterReply(bg4ctl_setters* self, bg4ctl_iodevice* device, uint32_t packetCounter,
                                    uint32_t type, uint32_t status, const void* data, uint32_t length);
bool bg4ctl_setters_setClientState(bg4ctl_setters* self, bg4ctl_iodevice* device, uint32_t state,
                                   uint32_t* packetCounter);
bool bg4ctl_setters_setPairingConfig(bg4ctl_setters* self, bg4ctl_iodevice* device,
                                     const bg4ctl_PairingConfiguration_t* record, uint8_t flag,
                                     uint32_t* packetCounter);
bool bg4ctl_setters_setPairingLock(bg4ctl_setters* self, bg4ctl_iodevice* device, uint32_t* packetCounter);
// False without sending when the data is over 100 bytes (or null with a length).
bool bg4ctl_setters_setProductionTest(bg4ctl_setters* self, bg4ctl_iodevice* device, uint32_t testType,
                                      const uint8_t* data, uint32_t length, uint32_t* packetCounter);
bool bg4ctl_setters_setPKIBlob(bg4ctl_setters* self, bg4ctl_iodevice* device, const uint8_t* data, uint32_t length,
                               uint32_t* packetCounter);
bool bg4ctl_setters_setRoomdockConfig(bg4ctl_setters* self, bg4ctl_iodevice* device,
                                      const bg4ctl_keyvalueblob_t* blob, uint32_t* packetCounter);
bool bg4ctl_setters_clearDataAssetType(bg4ctl_setters* self, bg4ctl_iodevice* device, uint8_t assetType,
                                       uint32_t* packetCounter);
bool bg4ctl_setters_setManufacturingInfo(bg4ctl_setters* self, bg4ctl_iodevice* device,
                                         const bg4ctl_keyvalueblob_t* blob, uint32_t* packetCounter);
bool bg4ctl_setters_setPeripheralState(bg4ctl_setters* self, bg4ctl_iodevice* device,
                                       const bg4ctl_keyvalueblob_t* blob, uint32_t* packetCounter);

// Reply callback of any type but 3, and of type 3.
void bg4ctl_setters_registerReply(bg4ctl_setters* self, uint32_t type, bg4ctl_setters_statusReply f, void* user);
void bg4ctl_setters_registerProductionTestReply(bg4ctl_setters* self, bg4ctl_setters_productionTestReply f,
                                                void* user);

void bg4ctl_setters_registerClientStateHandler(bg4ctl_setters* self, bg4ctl_setters_clientStateHandler f, void* user);
void bg4ctl_setters_registerPairingConfigHandler(bg4ctl_setters* self, bg4ctl_setters_pairingConfigHandler f,
                                                 void* user);
void bg4ctl_setters_registerPairingLockHandler(bg4ctl_setters* self, bg4ctl_setters_pairingLockHandler f, void* user);
void bg4ctl_setters_registerProductionTestHandler(bg4ctl_setters* self, bg4ctl_setters_productionTestHandler f,
                                                  void* user);
void bg4ctl_setters_registerPKIBlobHandler(bg4ctl_setters* self, bg4ctl_setters_bytesHandler f, void* user);
// Types 5, 7 and 8.
void bg4ctl_setters_registerBlobHandler(bg4ctl_setters* self, uint32_t type, bg4ctl_setters_blobHandler f, void* user);
void bg4ctl_setters_registerClearDataAssetTypeHandler(bg4ctl_setters* self, bg4ctl_setters_assetTypeHandler f,
                                                      void* user);

// Internal: made and registered for classes 2 and 3 by bg4ctl_create.
bg4ctl_setters* bg4ctl_setters_create(bg4ctl_context* context);
void bg4ctl_setters_destroy(bg4ctl_setters* self);
void bg4ctl_setters_handleRequest(void* user, const uint8_t* payload, uint32_t length,
                                  const bg4ctl_messageContext* context);
void bg4ctl_setters_handleReply(void* user, const uint8_t* payload, uint32_t length,
                                const bg4ctl_messageContext* context);
