#include "bg4ctl/setters.h"

#include "messaging.h"
#include "tracing.h"

#include <osa/osa.h>

#include <cstring>
#include <new>

namespace {

constexpr uint32_t kSetterLevel[bg4ctl_setterTypeCount] = {0, 2, 2, 1, 1, 2, 2, 1, 0};

struct SetterSlot {
    void* function = nullptr;
    void* user = nullptr;
};

} // namespace

struct bg4ctl_setters {
    bg4ctl_context* context;
    SetterSlot handlers[bg4ctl_setterTypeCount];
    SetterSlot replies[bg4ctl_setterTypeCount];
};

bg4ctl_setters* bg4ctl_setters_create(bg4ctl_context* context)
{
    auto* self = new (std::nothrow) bg4ctl_setters{context, {}, {}};
    if (!self)
        BG4CTL_TRACE_ERROR("(self != NULL)");
    return self;
}

void bg4ctl_setters_destroy(bg4ctl_setters* self)
{
    if (!self) {
        BG4CTL_TRACE_ERROR("(self != NULL)");
        return;
    }
    delete self;
}

void bg4ctl_setters_registerReply(bg4ctl_setters* self, uint32_t type, bg4ctl_setters_statusReply f, void* user)
{
    if (self && type < bg4ctl_setterTypeCount && type != bg4ctl_setterProductionTest)
        self->replies[type] = {reinterpret_cast<void*>(f), user};
}

void bg4ctl_setters_registerProductionTestReply(bg4ctl_setters* self, bg4ctl_setters_productionTestReply f, void* user)
{
    if (self)
        self->replies[bg4ctl_setterProductionTest] = {reinterpret_cast<void*>(f), user};
}

void bg4ctl_setters_registerBlobHandler(bg4ctl_setters* self, uint32_t type, bg4ctl_setters_blobHandler f, void* user)
{
    if (self && (type == bg4ctl_setterRoomdockConfig || type == bg4ctl_setterManufacturingInfo ||
                 type == bg4ctl_setterPeripheralState))
        self->handlers[type] = {reinterpret_cast<void*>(f), user};
}

#define REGISTER_HANDLER(name, type, HandlerType)                                                                          \
    void bg4ctl_setters_register##name##Handler(bg4ctl_setters* self, HandlerType f, void* user)                           \
    {                                                                                                                  \
        if (self)                                                                                                      \
            self->handlers[type] = {reinterpret_cast<void*>(f), user};                                                 \
    }
REGISTER_HANDLER(ClientState, bg4ctl_setterClientState, bg4ctl_setters_clientStateHandler)
REGISTER_HANDLER(PairingConfig, bg4ctl_setterPairingConfig, bg4ctl_setters_pairingConfigHandler)
REGISTER_HANDLER(PairingLock, bg4ctl_setterPairingLock, bg4ctl_setters_pairingLockHandler)
REGISTER_HANDLER(ProductionTest, bg4ctl_setterProductionTest, bg4ctl_setters_productionTestHandler)
REGISTER_HANDLER(PKIBlob, bg4ctl_setterPKIBlob, bg4ctl_setters_bytesHandler)
REGISTER_HANDLER(ClearDataAssetType, bg4ctl_setterClearDataAssetType, bg4ctl_setters_assetTypeHandler)

bool bg4ctl_setters_sendSetterRequest(bg4ctl_setters* self, bg4ctl_iodevice* device, uint32_t type, const void* data,
                                      uint32_t length, uint32_t* packetCounter)
{
    if (!packetCounter) {
        BG4CTL_TRACE_ERROR("packetCounter is a null pointer!");
        return false;
    }
    if (!self)
        return false;
    return bg4ctl_sendComposed(self->context, device, bg4ctl_classSetterRequest, 0, nullptr, packetCounter, &type, 1,
                               data, length, osaWaitForever);
}

bool bg4ctl_setters_sendSetterReply(bg4ctl_setters* self, bg4ctl_iodevice* device, uint32_t packetCounter,
                                    uint32_t type, uint32_t status, const void* data, uint32_t length)
{
    if (!self)
        return false;
    const uint32_t words[2] = {type, status};
    return bg4ctl_sendComposed(self->context, device, bg4ctl_classSetterReply, 0, &packetCounter, nullptr, words, 2,
                               data, length, osaWaitForever);
}

bool bg4ctl_setters_setClientState(bg4ctl_setters* self, bg4ctl_iodevice* device, uint32_t state,
                                   uint32_t* packetCounter)
{
    uint8_t bytes[4];
    bg4ctl_writeU32(bytes, state);
    return bg4ctl_setters_sendSetterRequest(self, device, bg4ctl_setterClientState, bytes, 4, packetCounter);
}

bool bg4ctl_setters_setPairingConfig(bg4ctl_setters* self, bg4ctl_iodevice* device,
                                     const bg4ctl_PairingConfiguration_t* record, uint8_t flag,
                                     uint32_t* packetCounter)
{
    if (!record) {
        BG4CTL_TRACE_ERROR("pairingConfiguration is a null pointer!");
        return false;
    }
    uint8_t request[sizeof(bg4ctl_PairingConfiguration_t) + 1];
    std::memcpy(request, record, sizeof(*record));
    request[sizeof(*record)] = flag;
    return bg4ctl_setters_sendSetterRequest(self, device, bg4ctl_setterPairingConfig, request, sizeof(request),
                                            packetCounter);
}

bool bg4ctl_setters_setPairingLock(bg4ctl_setters* self, bg4ctl_iodevice* device, uint32_t* packetCounter)
{
    return bg4ctl_setters_sendSetterRequest(self, device, bg4ctl_setterPairingLock, nullptr, 0, packetCounter);
}

bool bg4ctl_setters_setProductionTest(bg4ctl_setters* self, bg4ctl_iodevice* device, uint32_t testType,
                                      const uint8_t* data, uint32_t length, uint32_t* packetCounter)
{
    if (length > bg4ctl_productionTestRoom || (!data && length > 0)) {
        BG4CTL_TRACE_ERROR("Invalid parameter.");
        return false;
    }
    uint8_t request[4 + bg4ctl_productionTestRoom + 4] = {};
    bg4ctl_writeU32(request, testType);
    if (length)
        std::memcpy(request + 4, data, length);
    bg4ctl_writeU32(request + 4 + bg4ctl_productionTestRoom, length);
    return bg4ctl_setters_sendSetterRequest(self, device, bg4ctl_setterProductionTest, request, sizeof(request),
                                            packetCounter);
}

bool bg4ctl_setters_setPKIBlob(bg4ctl_setters* self, bg4ctl_iodevice* device, const uint8_t* data, uint32_t length,
                               uint32_t* packetCounter)
{
    return bg4ctl_setters_sendSetterRequest(self, device, bg4ctl_setterPKIBlob, data, length, packetCounter);
}

namespace {
bool sendSetterBlob(bg4ctl_setters* self, bg4ctl_iodevice* device, uint32_t type, const bg4ctl_keyvalueblob_t* blob,
              uint32_t* packetCounter)
{
    if (!blob) {
        BG4CTL_TRACE_ERROR("Invalid parameter.");
        return false;
    }
    return bg4ctl_setters_sendSetterRequest(self, device, type, blob, bg4ctl_keyvalueblob_get_length(blob),
                                            packetCounter);
}
} // namespace

bool bg4ctl_setters_setRoomdockConfig(bg4ctl_setters* self, bg4ctl_iodevice* device,
                                      const bg4ctl_keyvalueblob_t* blob, uint32_t* packetCounter)
{
    return sendSetterBlob(self, device, bg4ctl_setterRoomdockConfig, blob, packetCounter);
}

bool bg4ctl_setters_clearDataAssetType(bg4ctl_setters* self, bg4ctl_iodevice* device, uint8_t assetType,
                                       uint32_t* packetCounter)
{
    return bg4ctl_setters_sendSetterRequest(self, device, bg4ctl_setterClearDataAssetType, &assetType, 1,
                                            packetCounter);
}

bool bg4ctl_setters_setManufacturingInfo(bg4ctl_setters* self, bg4ctl_iodevice* device,
                                         const bg4ctl_keyvalueblob_t* blob, uint32_t* packetCounter)
{
    return sendSetterBlob(self, device, bg4ctl_setterManufacturingInfo, blob, packetCounter);
}

bool bg4ctl_setters_setPeripheralState(bg4ctl_setters* self, bg4ctl_iodevice* device,
                                       const bg4ctl_keyvalueblob_t* blob, uint32_t* packetCounter)
{
    return sendSetterBlob(self, device, bg4ctl_setterPeripheralState, blob, packetCounter);
}

void bg4ctl_setters_handleReply(void* user, const uint8_t* payload, uint32_t length,
                                const bg4ctl_messageContext* context)
{
    auto* self = static_cast<bg4ctl_setters*>(user);
    if (!self || !payload)
        return;
    if (length < 8) {
        bg4ctl_reportInvalidPayloadSize(self->context, context->device, context->packetCounter);
        return;
    }
    const uint32_t type = bg4ctl_readU32(payload);
    if (type >= bg4ctl_setterTypeCount || !self->replies[type].function)
        return;
    const SetterSlot slot = self->replies[type];
    uint32_t status = bg4ctl_readU32(payload + 4);
    if (type != bg4ctl_setterProductionTest) {
        reinterpret_cast<bg4ctl_setters_statusReply>(slot.function)(slot.user, status, context->packetCounter);
        return;
    }
    const uint8_t* data = payload + 8;
    const uint32_t dataLength = length - 8;
    const bool valid = status == bg4ctl_setters_ok && dataLength >= bg4ctl_productionTestRoom + 4 &&
                       bg4ctl_readU32(data + bg4ctl_productionTestRoom) <= bg4ctl_productionTestRoom;
    if (status == bg4ctl_setters_ok && !valid)
        status = bg4ctl_setters_invalidPayload;
    reinterpret_cast<bg4ctl_setters_productionTestReply>(slot.function)(
        slot.user, status, valid ? data : nullptr, valid ? bg4ctl_readU32(data + bg4ctl_productionTestRoom) : 0,
        context->packetCounter);
}

void bg4ctl_setters_handleRequest(void* user, const uint8_t* payload, uint32_t length,
                                  const bg4ctl_messageContext* context)
{
    auto* self = static_cast<bg4ctl_setters*>(user);
    if (!self || !payload)
        return;
    bg4ctl_iodevice* device = context->device;
    const uint32_t counter = context->packetCounter;
    if (length < 4) {
        bg4ctl_reportInvalidPayloadSize(self->context, device, counter);
        return;
    }
    const uint32_t type = bg4ctl_readU32(payload);
    auto reply = [&](uint32_t status, const void* data = nullptr, uint32_t size = 0) {
        bg4ctl_setters_sendSetterReply(self, device, counter, type, status, data, size);
    };
    if (type >= bg4ctl_setterTypeCount) {
        reply(bg4ctl_setters_notImplemented);
        return;
    }
    const uint32_t level = device ? bg4ctl_iodevice_getSecurityLevel(device) : 0;
    if (level < kSetterLevel[type]) {
        BG4CTL_TRACE_ERROR("Setter type %d not allowed in security level %d, should be at least %d", int(type),
                           int(level), int(kSetterLevel[type]));
        reply(bg4ctl_setters_unauthorized);
        return;
    }
    const uint8_t* data = payload + 4;
    const uint32_t dataLength = length - 4;
    const SetterSlot slot = self->handlers[type];
    switch (type) {
    case bg4ctl_setterClientState:
        // Every request gets an answer, also without handler or state word.
        if (dataLength < 4)
            reply(bg4ctl_setters_invalidPayload);
        else if (!slot.function)
            reply(bg4ctl_setters_notImplemented);
        else
            reply(reinterpret_cast<bg4ctl_setters_clientStateHandler>(slot.function)(slot.user, bg4ctl_readU32(data)));
        return;
    case bg4ctl_setterPairingConfig: {
        if (dataLength < sizeof(bg4ctl_PairingConfiguration_t) + 1) {
            reply(bg4ctl_setters_invalidPayload);
            return;
        }
        if (!slot.function) {
            reply(bg4ctl_setters_notImplemented);
            return;
        }
        bg4ctl_PairingConfiguration_t record;
        std::memcpy(&record, data, sizeof(record));
        reply(reinterpret_cast<bg4ctl_setters_pairingConfigHandler>(slot.function)(slot.user, &record,
                                                                                   data[sizeof(record)]));
        return;
    }
    case bg4ctl_setterPairingLock:
        reply(slot.function ? reinterpret_cast<bg4ctl_setters_pairingLockHandler>(slot.function)(slot.user, device)
                            : uint32_t(bg4ctl_setters_notImplemented));
        return;
    case bg4ctl_setterProductionTest: {
        if (!slot.function) {
            reply(bg4ctl_setters_notImplemented);
            return;
        }
        const uint32_t requestSize = 4 + bg4ctl_productionTestRoom + 4;
        if (dataLength < requestSize || bg4ctl_readU32(data + 4 + bg4ctl_productionTestRoom) > bg4ctl_productionTestRoom) {
            reply(bg4ctl_setters_invalidPayload);
            return;
        }
        uint8_t result[bg4ctl_productionTestRoom + 4] = {};
        uint32_t resultLength = 0;
        uint32_t status = reinterpret_cast<bg4ctl_setters_productionTestHandler>(slot.function)(
            slot.user, bg4ctl_readU32(data), data + 4, bg4ctl_readU32(data + 4 + bg4ctl_productionTestRoom), result,
            &resultLength, bg4ctl_productionTestRoom);
        if (resultLength > bg4ctl_productionTestRoom) {
            status = bg4ctl_setters_fail;
            resultLength = 0;
        }
        bg4ctl_writeU32(result + bg4ctl_productionTestRoom, resultLength);
        reply(status, result, sizeof(result));
        return;
    }
    case bg4ctl_setterPKIBlob:
        reply(slot.function
                  ? reinterpret_cast<bg4ctl_setters_bytesHandler>(slot.function)(slot.user, data, dataLength)
                  : uint32_t(bg4ctl_setters_notImplemented));
        return;
    case bg4ctl_setterRoomdockConfig:
    case bg4ctl_setterManufacturingInfo:
    case bg4ctl_setterPeripheralState: {
        const bg4ctl_keyvalueblob_t* blob = bg4ctl_keyvalueblob_create_handle(data, dataLength);
        if (!blob)
            reply(bg4ctl_setters_invalidPayload);
        else if (!slot.function)
            reply(bg4ctl_setters_notImplemented);
        else
            reply(reinterpret_cast<bg4ctl_setters_blobHandler>(slot.function)(slot.user, blob));
        return;
    }
    case bg4ctl_setterClearDataAssetType:
        if (slot.function && dataLength >= 1)
            reply(reinterpret_cast<bg4ctl_setters_assetTypeHandler>(slot.function)(slot.user, data[0]));
        else
            reply(bg4ctl_setters_fail);
        return;
    default:
        reply(bg4ctl_setters_notImplemented);
        return;
    }
}

#undef REGISTER
#undef REGISTER_REPLY
#undef REGISTER_HANDLER
#undef PLAIN_REQUEST
