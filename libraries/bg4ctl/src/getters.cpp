#include "bg4ctl/getters.h"

#include "messaging.h"
#include "tracing.h"

#include <osa/osa.h>

#include <cstring>
#include <new>

namespace {

// Level the answering side requires of the requester, and the reply length (after type and status)
// the requesting side requires for status 0 (0: a blob, checked by its receiver).
constexpr uint32_t kGetterLevel[bg4ctl_getterTypeCount] = {2, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0};
constexpr uint32_t kMinimumReply[bg4ctl_getterTypeCount] = {128, 104, 104, 104, 984, 664, 4, 5000, 1, 17, 1540, 0, 0, 12, 0};
constexpr uint32_t kSignRequestSize[4] = {0, bg4ctl_hmacDataRoom + 4, bg4ctl_challengeRoom + 4,
                                          bg4ctl_challengeRoom + 4};

struct GetterSlot {
    void* function = nullptr;
    void* user = nullptr;
};

// Index of the slot of a type: 4 and 10 share one.
uint32_t slotOf(uint32_t type)
{
    return type == bg4ctl_getterCertificateV2 ? uint32_t(bg4ctl_getterCertificate) : type;
}

} // namespace

struct bg4ctl_getters {
    bg4ctl_context* context;
    GetterSlot replies[bg4ctl_getterTypeCount];
    GetterSlot handlers[bg4ctl_getterTypeCount];
};

bg4ctl_getters* bg4ctl_getters_create(bg4ctl_context* context)
{
    auto* self = new (std::nothrow) bg4ctl_getters{context, {}, {}};
    if (!self)
        BG4CTL_TRACE_ERROR("(self != NULL)");
    return self;
}

void bg4ctl_getters_destroy(bg4ctl_getters* self)
{
    if (!self) {
        BG4CTL_TRACE_ERROR("(self != NULL)");
        return;
    }
    delete self;
}

#define REGISTER_REPLY(name, type, Callback)                                                                           \
    void bg4ctl_getters_register##name##Reply(bg4ctl_getters* self, Callback f, void* user)                            \
    {                                                                                                                  \
        if (!self)                                                                                                     \
            return;                                                                                                    \
        self->replies[slotOf(type)] = {reinterpret_cast<void*>(f), user};                                              \
    }
#define REGISTER_HANDLER(name, type, HandlerType)                                                                          \
    void bg4ctl_getters_register##name##Handler(bg4ctl_getters* self, HandlerType f, void* user)                           \
    {                                                                                                                  \
        if (!self)                                                                                                     \
            return;                                                                                                    \
        self->handlers[slotOf(type)] = {reinterpret_cast<void*>(f), user};                                             \
    }
REGISTER_REPLY(PairingParameter, bg4ctl_getterPairingParameter, bg4ctl_getters_pairingParameterReply)
REGISTER_REPLY(Hmac, bg4ctl_getterHmac, bg4ctl_getters_bytesReply)
REGISTER_REPLY(Ecdsa, bg4ctl_getterEcdsa, bg4ctl_getters_bytesReply)
REGISTER_REPLY(SessionVerificationKey, bg4ctl_getterSessionVerificationKey, bg4ctl_getters_bytesReply)
REGISTER_REPLY(Certificate, bg4ctl_getterCertificate, bg4ctl_getters_bytesReply)
REGISTER_REPLY(ManufacturingInfo, bg4ctl_getterManufacturingInfo, bg4ctl_getters_manufacturingInfoReply)
REGISTER_REPLY(LedState, bg4ctl_getterLedState, bg4ctl_getters_wordReply)
REGISTER_REPLY(DebugCommand, bg4ctl_getterDebugCommand, bg4ctl_getters_textReply)
REGISTER_REPLY(Paired, bg4ctl_getterPaired, bg4ctl_getters_byteReply)
REGISTER_REPLY(ButtonIP, bg4ctl_getterButtonIP, bg4ctl_getters_ipAddressReply)
REGISTER_REPLY(ManufacturingInfoV2, bg4ctl_getterManufacturingInfoV2, bg4ctl_getters_versionedBlobReply)
REGISTER_REPLY(RoomdockConfig, bg4ctl_getterRoomdockConfig, bg4ctl_getters_blobReply)
REGISTER_REPLY(PeerTime, bg4ctl_getterPeerTime, bg4ctl_getters_peerTimeReply)
REGISTER_REPLY(ConnectionInfo, bg4ctl_getterConnectionInfo, bg4ctl_getters_blobReply)
REGISTER_HANDLER(PairingParameter, bg4ctl_getterPairingParameter, bg4ctl_getters_pairingParameterHandler)
REGISTER_HANDLER(Hmac, bg4ctl_getterHmac, bg4ctl_getters_signHandler)
REGISTER_HANDLER(Ecdsa, bg4ctl_getterEcdsa, bg4ctl_getters_signHandler)
REGISTER_HANDLER(SessionVerificationKey, bg4ctl_getterSessionVerificationKey, bg4ctl_getters_signHandler)
REGISTER_HANDLER(Certificate, bg4ctl_getterCertificate, bg4ctl_getters_certificateHandler)
REGISTER_HANDLER(ManufacturingInfo, bg4ctl_getterManufacturingInfo, bg4ctl_getters_manufacturingInfoHandler)
REGISTER_HANDLER(LedState, bg4ctl_getterLedState, bg4ctl_getters_wordHandler)
REGISTER_HANDLER(DebugCommand, bg4ctl_getterDebugCommand, bg4ctl_getters_debugHandler)
REGISTER_HANDLER(Paired, bg4ctl_getterPaired, bg4ctl_getters_byteHandler)
REGISTER_HANDLER(ButtonIP, bg4ctl_getterButtonIP, bg4ctl_getters_ipAddressHandler)
REGISTER_HANDLER(ManufacturingInfoV2, bg4ctl_getterManufacturingInfoV2, bg4ctl_getters_versionedBlobHandler)
REGISTER_HANDLER(RoomdockConfig, bg4ctl_getterRoomdockConfig, bg4ctl_getters_blobHandler)
REGISTER_HANDLER(PeerTime, bg4ctl_getterPeerTime, bg4ctl_getters_peerTimeHandler)
REGISTER_HANDLER(ConnectionInfo, bg4ctl_getterConnectionInfo, bg4ctl_getters_blobHandler)

// ---------------------------------------------------------------------------------------------
// Requesting side

bool bg4ctl_getters_sendGetterRequest(bg4ctl_getters* self, bg4ctl_iodevice* device, uint32_t type, const void* data,
                                      uint32_t length, uint32_t* packetCounter)
{
    if (!packetCounter) {
        BG4CTL_TRACE_ERROR("packetCounter is a null pointer!");
        return false;
    }
    if (!self)
        return false;
    return bg4ctl_sendComposed(self->context, device, bg4ctl_classGetterRequest, 0, nullptr, packetCounter, &type, 1,
                               data, length, osaWaitForever);
}

bool bg4ctl_getters_sendGetterReply(bg4ctl_getters* self, bg4ctl_iodevice* device, uint32_t packetCounter,
                                    uint32_t type, uint32_t status, const void* data, uint32_t length)
{
    if (!self)
        return false;
    const uint32_t words[2] = {type, status};
    return bg4ctl_sendComposed(self->context, device, bg4ctl_classGetterReply, 0, &packetCounter, nullptr, words, 2,
                               data, length, osaWaitForever);
}

namespace {

bool sendSigned(bg4ctl_getters* self, bg4ctl_iodevice* device, uint32_t type, const uint8_t* data, uint32_t length,
                uint32_t* packetCounter)
{
    if (!packetCounter) {
        BG4CTL_TRACE_ERROR("packetCounter is a null pointer!");
        return false;
    }
    if (!data) {
        BG4CTL_TRACE_ERROR("challenge is a null pointer!");
        return false;
    }
    const uint32_t room = kSignRequestSize[type] - 4;
    if (length > room) {
        BG4CTL_TRACE_ERROR("Invalid parameter.");
        return false;
    }
    uint8_t request[bg4ctl_hmacDataRoom + 4] = {};
    std::memcpy(request, data, length);
    bg4ctl_writeU32(request + room, length);
    return bg4ctl_getters_sendGetterRequest(self, device, type, request, room + 4, packetCounter);
}

} // namespace

bool bg4ctl_getters_getPairingParameter(bg4ctl_getters* self, bg4ctl_iodevice* device, const char* name,
                                        uint32_t* packetCounter)
{
    if (!name) {
        BG4CTL_TRACE_ERROR("Invalid parameter.");
        return false;
    }
    char request[64] = {};
    std::memcpy(request, name, bg4ctl_boundedLength(name, sizeof(request)));
    return bg4ctl_getters_sendGetterRequest(self, device, bg4ctl_getterPairingParameter, request, sizeof(request),
                                            packetCounter);
}

bool bg4ctl_getters_signHmacData(bg4ctl_getters* self, bg4ctl_iodevice* device, const uint8_t* data, uint32_t length,
                                 uint32_t* packetCounter)
{
    return sendSigned(self, device, bg4ctl_getterHmac, data, length, packetCounter);
}

bool bg4ctl_getters_signEcdsaData(bg4ctl_getters* self, bg4ctl_iodevice* device, const uint8_t* data,
                                  uint32_t length, uint32_t* packetCounter)
{
    return sendSigned(self, device, bg4ctl_getterEcdsa, data, length, packetCounter);
}

bool bg4ctl_getters_getSessionVerificationKey(bg4ctl_getters* self, bg4ctl_iodevice* device,
                                              const uint8_t* challenge, uint32_t length, uint32_t* packetCounter)
{
    return sendSigned(self, device, bg4ctl_getterSessionVerificationKey, challenge, length, packetCounter);
}

#define PLAIN_REQUEST(function, type)                                                                                  \
    bool function(bg4ctl_getters* self, bg4ctl_iodevice* device, uint32_t* packetCounter)                              \
    {                                                                                                                  \
        return bg4ctl_getters_sendGetterRequest(self, device, type, nullptr, 0, packetCounter);                        \
    }
PLAIN_REQUEST(bg4ctl_getters_getCertificate, bg4ctl_getterCertificate)
PLAIN_REQUEST(bg4ctl_getters_getManufacturingInfo, bg4ctl_getterManufacturingInfo)
PLAIN_REQUEST(bg4ctl_getters_getLedState, bg4ctl_getterLedState)
PLAIN_REQUEST(bg4ctl_getters_isPaired, bg4ctl_getterPaired)
PLAIN_REQUEST(bg4ctl_getters_getButtonIP, bg4ctl_getterButtonIP)
PLAIN_REQUEST(bg4ctl_getters_getManufacturingInfoV2, bg4ctl_getterManufacturingInfoV2)
PLAIN_REQUEST(bg4ctl_getters_getRoomdockConfig, bg4ctl_getterRoomdockConfig)
PLAIN_REQUEST(bg4ctl_getters_getConnectionInfo, bg4ctl_getterConnectionInfo)

bool bg4ctl_getters_runDebugCommand(bg4ctl_getters* self, bg4ctl_iodevice* device, const char* command,
                                    uint32_t* packetCounter)
{
    if (!command) {
        BG4CTL_TRACE_ERROR("debug command is a null pointer!");
        return false;
    }
    char request[bg4ctl_debugCommandSize] = {};
    std::memcpy(request, command, bg4ctl_boundedLength(command, sizeof(request)));
    return bg4ctl_getters_sendGetterRequest(self, device, bg4ctl_getterDebugCommand, request, sizeof(request),
                                            packetCounter);
}

bool bg4ctl_getters_getCertificateV2(bg4ctl_getters* self, bg4ctl_iodevice* device, uint32_t* packetCounter)
{
    bg4ctl_iodevice* target = self ? bg4ctl_resolveDevice(self->context, device) : device;
    if (target && bg4ctl_versionLowerThan(bg4ctl_iodevice_getPeerProtocolVersion(target), bg4ctl_makeVersion(1, 6)))
        return false;
    return bg4ctl_getters_sendGetterRequest(self, device, bg4ctl_getterCertificateV2, nullptr, 0, packetCounter);
}

bool bg4ctl_getters_getPeerTime(bg4ctl_getters* self, bg4ctl_iodevice* device, uint32_t argument,
                                uint32_t* packetCounter)
{
    uint8_t request[12] = {};
    bg4ctl_writeU32(request, osa_getTime());
    bg4ctl_writeU32(request + 4, argument);
    return bg4ctl_getters_sendGetterRequest(self, device, bg4ctl_getterPeerTime, request, sizeof(request),
                                            packetCounter);
}

// ---------------------------------------------------------------------------------------------
// Replies

namespace {

// The older, shorter manufacturing records rebuilt in the current layout; false when too short.
bool rebuildManufacturingInfo(const uint8_t* data, uint32_t length, uint32_t peerVersion,
                              bg4ctl_manufacturingInfo_V1_5_t* record)
{
    const uint32_t major = peerVersion >> 16;
    const uint32_t minor = peerVersion & 0xFFFFu;
    uint32_t needed = sizeof(bg4ctl_manufacturingInfo_V1_5_t);
    if (major <= 1 && minor <= 4)
        needed = minor <= 2 ? 444 : minor == 3 ? 456 : 464;
    if (length < needed)
        return false;
    std::memset(record, 0, sizeof(*record));
    if (needed == sizeof(bg4ctl_manufacturingInfo_V1_5_t)) {
        std::memcpy(record, data, sizeof(*record));
        return true;
    }
    std::memcpy(record, data, 444); // text fields 1 to 7, each copied whole with its padding
    if (needed >= 456) {
        record->number1 = bg4ctl_readU32(data + 448);
        record->number2 = bg4ctl_readU32(data + 452);
    }
    if (needed >= 464) {
        record->number3 = bg4ctl_readU32(data + 456);
        record->number4 = bg4ctl_readU32(data + 460);
    }
    std::memcpy(record->text8, record->text4, sizeof(record->text8));
    std::memcpy(record->text9, record->text5, sizeof(record->text9));
    return true;
}

} // namespace

void bg4ctl_getters_handleReply(void* user, const uint8_t* payload, uint32_t length,
                                const bg4ctl_messageContext* context)
{
    auto* self = static_cast<bg4ctl_getters*>(user);
    if (!self || !payload)
        return;
    // Type and status must be there before anything is read.
    if (length < 8) {
        bg4ctl_reportInvalidPayloadSize(self->context, context->device, context->packetCounter);
        return;
    }
    const uint32_t type = bg4ctl_readU32(payload);
    if (type >= bg4ctl_getterTypeCount)
        return;
    const GetterSlot slot = self->replies[slotOf(type)];
    if (!slot.function)
        return;
    uint32_t status = bg4ctl_readU32(payload + 4);
    const uint8_t* data = payload + 8;
    const uint32_t dataLength = length - 8;
    const uint32_t counter = context->packetCounter;

    // Blobs reach their callback only when they lie inside the reply; a successful reply whose blob
    // does not is an invalid payload.
    const bool blobType = type == bg4ctl_getterManufacturingInfoV2 || type == bg4ctl_getterRoomdockConfig ||
                          type == bg4ctl_getterConnectionInfo;
    const bg4ctl_keyvalueblob_t* blob = blobType ? bg4ctl_keyvalueblob_create_handle(data, dataLength) : nullptr;
    if (blobType && !blob && status == bg4ctl_getters_ok)
        status = bg4ctl_getters_invalidPayload;
    switch (type) {
    case bg4ctl_getterManufacturingInfoV2:
        reinterpret_cast<bg4ctl_getters_versionedBlobReply>(slot.function)(slot.user, status, blob,
                                                                           context->protocolVersion, counter);
        return;
    case bg4ctl_getterRoomdockConfig:
    case bg4ctl_getterConnectionInfo:
        reinterpret_cast<bg4ctl_getters_blobReply>(slot.function)(slot.user, status, blob, counter);
        return;
    case bg4ctl_getterManufacturingInfo: {
        bg4ctl_manufacturingInfo_V1_5_t record;
        bool present = false;
        if (status == bg4ctl_getters_ok) {
            present = rebuildManufacturingInfo(data, dataLength, context->protocolVersion, &record);
            if (!present)
                status = bg4ctl_getters_invalidPayload;
        }
        reinterpret_cast<bg4ctl_getters_manufacturingInfoReply>(slot.function)(
            slot.user, status, present ? &record : nullptr, context->protocolVersion, counter);
        return;
    }
    default:
        break;
    }

    bool valid = status == bg4ctl_getters_ok && dataLength >= kMinimumReply[type];
    // Length words are checked against their room: a larger one would lead a reader past the reply.
    uint32_t resultLength = 0;
    const uint8_t* result = data;
    if (valid) {
        switch (type) {
        case bg4ctl_getterHmac:
        case bg4ctl_getterEcdsa:
        case bg4ctl_getterSessionVerificationKey:
            resultLength = bg4ctl_readU32(data + bg4ctl_signatureRoom);
            valid = resultLength <= bg4ctl_signatureRoom;
            break;
        case bg4ctl_getterCertificate:
        case bg4ctl_getterCertificateV2:
            if (type == bg4ctl_getterCertificateV2 && dataLength >= kMinimumReply[bg4ctl_getterCertificateV2]) {
                resultLength = bg4ctl_readU32(data);
                result = data + 4;
                valid = resultLength <= bg4ctl_certificateV2Room;
            } else if (type == bg4ctl_getterCertificate) {
                resultLength = bg4ctl_readU32(data + bg4ctl_certificateRoom);
                valid = resultLength <= bg4ctl_certificateRoom;
            }
            break;
        default:
            break;
        }
    }
    if (status == bg4ctl_getters_ok && !valid)
        status = bg4ctl_getters_invalidPayload;

    switch (type) {
    case bg4ctl_getterPairingParameter: {
        bg4ctl_PairingConfiguration_t record;
        if (valid)
            std::memcpy(&record, data, sizeof(record));
        reinterpret_cast<bg4ctl_getters_pairingParameterReply>(slot.function)(slot.user, status,
                                                                              valid ? &record : nullptr, counter);
        break;
    }
    case bg4ctl_getterHmac:
    case bg4ctl_getterEcdsa:
    case bg4ctl_getterSessionVerificationKey:
    case bg4ctl_getterCertificate:
    case bg4ctl_getterCertificateV2:
        reinterpret_cast<bg4ctl_getters_bytesReply>(slot.function)(slot.user, status, valid ? result : nullptr,
                                                                   valid ? resultLength : 0, counter);
        break;
    case bg4ctl_getterLedState:
        reinterpret_cast<bg4ctl_getters_wordReply>(slot.function)(slot.user, status,
                                                                  valid ? bg4ctl_readU32(data) : 0, counter);
        break;
    case bg4ctl_getterDebugCommand: {
        // The text is handed on terminated, never beyond its 5000 bytes.
        char* text = nullptr;
        if (valid) {
            text = new char[bg4ctl_debugOutputSize + 1];
            std::memcpy(text, data, bg4ctl_debugOutputSize);
            text[bg4ctl_debugOutputSize] = '\0';
        }
        reinterpret_cast<bg4ctl_getters_textReply>(slot.function)(slot.user, status, text, counter);
        delete[] text;
        break;
    }
    case bg4ctl_getterPaired:
        reinterpret_cast<bg4ctl_getters_byteReply>(slot.function)(slot.user, status, valid ? data[0] : 0, counter);
        break;
    case bg4ctl_getterButtonIP: {
        bg4ctl_ipAddress_t address;
        if (valid)
            std::memcpy(&address, data, sizeof(address));
        reinterpret_cast<bg4ctl_getters_ipAddressReply>(slot.function)(slot.user, status, valid ? &address : nullptr,
                                                                       counter);
        break;
    }
    case bg4ctl_getterPeerTime: {
        const uint32_t peerTime = valid ? bg4ctl_readU32(data + 8) : 0;
        const uint32_t roundTrip = valid ? osa_getTime() - bg4ctl_readU32(data) : 0;
        reinterpret_cast<bg4ctl_getters_peerTimeReply>(slot.function)(slot.user, status, peerTime, roundTrip, counter);
        break;
    }
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Answering side

void bg4ctl_getters_handleRequest(void* user, const uint8_t* payload, uint32_t length,
                                  const bg4ctl_messageContext* context)
{
    auto* self = static_cast<bg4ctl_getters*>(user);
    if (!self || !payload)
        return;
    bg4ctl_iodevice* device = context->device;
    const uint32_t counter = context->packetCounter;
    if (length < 4) {
        bg4ctl_reportInvalidPayloadSize(self->context, device, counter);
        return;
    }
    const uint32_t type = bg4ctl_readU32(payload);
    auto reply = [&](uint32_t status, const void* data, uint32_t size) {
        bg4ctl_getters_sendGetterReply(self, device, counter, type, status, data, size);
    };
    if (type >= bg4ctl_getterTypeCount) {
        reply(bg4ctl_getters_notImplemented, nullptr, 0);
        return;
    }
    const uint32_t level = device ? bg4ctl_iodevice_getSecurityLevel(device) : 0;
    if (level < kGetterLevel[type]) {
        BG4CTL_TRACE_ERROR("Getter type %d not allowed in security level %d, should be at least %d", int(type),
                           int(level), int(kGetterLevel[type]));
        reply(bg4ctl_getters_unauthorized, nullptr, 0);
        return;
    }
    const uint8_t* data = payload + 4;
    const uint32_t dataLength = length - 4;
    const GetterSlot slot = self->handlers[slotOf(type)];
    if (type == bg4ctl_getterPeerTime) {
        if (dataLength < 12) {
            reply(bg4ctl_getters_invalidPayload, nullptr, 0);
            return;
        }
        uint8_t answer[12];
        std::memcpy(answer, data, 8);
        const uint32_t result =
            slot.function ? reinterpret_cast<bg4ctl_getters_peerTimeHandler>(slot.function)(slot.user,
                                                                                             bg4ctl_readU32(data + 4))
                          : 0;
        bg4ctl_writeU32(answer + 8, result);
        reply(bg4ctl_getters_ok, answer, sizeof(answer));
        return;
    }
    if (!slot.function) {
        reply(bg4ctl_getters_notImplemented, nullptr, 0);
        return;
    }
    const bool levelTwo = level >= 2;
    switch (type) {
    case bg4ctl_getterPairingParameter: {
        if (dataLength < 64) {
            reply(bg4ctl_getters_invalidPayload, nullptr, 0);
            return;
        }
        bg4ctl_PairingConfiguration_t record = {};
        std::memcpy(record.name, data, bg4ctl_boundedLength(reinterpret_cast<const char*>(data), 64));
        const uint32_t status =
            reinterpret_cast<bg4ctl_getters_pairingParameterHandler>(slot.function)(slot.user, &record);
        reply(status, &record, sizeof(record));
        return;
    }
    case bg4ctl_getterHmac:
    case bg4ctl_getterEcdsa:
    case bg4ctl_getterSessionVerificationKey: {
        const uint32_t room = kSignRequestSize[type] - 4;
        if (dataLength < room + 4 || bg4ctl_readU32(data + room) > room) {
            reply(bg4ctl_getters_invalidPayload, nullptr, 0);
            return;
        }
        uint8_t result[bg4ctl_signatureRoom + 4] = {};
        uint32_t resultLength = 0;
        uint32_t status = reinterpret_cast<bg4ctl_getters_signHandler>(slot.function)(
            slot.user, data, bg4ctl_readU32(data + room), result, &resultLength, bg4ctl_signatureRoom);
        if (resultLength > bg4ctl_signatureRoom) {
            status = bg4ctl_getters_fail;
            resultLength = 0;
        }
        bg4ctl_writeU32(result + bg4ctl_signatureRoom, resultLength);
        reply(status, result, sizeof(result));
        return;
    }
    case bg4ctl_getterCertificate:
    case bg4ctl_getterCertificateV2: {
        uint8_t result[bg4ctl_certificateV2Room + 4] = {};
        uint32_t certificateLength = 0;
        const bool v2 = type == bg4ctl_getterCertificateV2;
        const uint32_t room = v2 ? bg4ctl_certificateV2Room : bg4ctl_certificateRoom;
        uint32_t status = reinterpret_cast<bg4ctl_getters_certificateHandler>(slot.function)(
            slot.user, v2 ? result + 4 : result, &certificateLength, room);
        if (certificateLength > room) {
            status = bg4ctl_getters_fail;
            certificateLength = 0;
        }
        bg4ctl_writeU32(v2 ? result : result + room, certificateLength);
        reply(status, result, room + 4);
        return;
    }
    case bg4ctl_getterManufacturingInfo: {
        bg4ctl_manufacturingInfo_V1_5_t record = {};
        const uint32_t status =
            reinterpret_cast<bg4ctl_getters_manufacturingInfoHandler>(slot.function)(slot.user, &record, levelTwo);
        reply(status, &record, sizeof(record));
        return;
    }
    case bg4ctl_getterLedState: {
        uint32_t value = 0;
        const uint32_t status = reinterpret_cast<bg4ctl_getters_wordHandler>(slot.function)(slot.user, &value);
        uint8_t bytes[4];
        bg4ctl_writeU32(bytes, value);
        reply(status, bytes, 4);
        return;
    }
    case bg4ctl_getterDebugCommand: {
        if (dataLength < bg4ctl_debugCommandSize) {
            reply(bg4ctl_getters_invalidPayload, nullptr, 0);
            return;
        }
        char command[bg4ctl_debugCommandSize + 1] = {};
        std::memcpy(command, data, bg4ctl_debugCommandSize);
        auto* output = new char[bg4ctl_debugOutputSize]();
        const uint32_t status = reinterpret_cast<bg4ctl_getters_debugHandler>(slot.function)(
            slot.user, command, output, bg4ctl_debugOutputSize);
        reply(status, output, bg4ctl_debugOutputSize);
        delete[] output;
        return;
    }
    case bg4ctl_getterPaired: {
        uint8_t value = 0;
        const uint32_t status = reinterpret_cast<bg4ctl_getters_byteHandler>(slot.function)(slot.user, &value);
        reply(status, &value, 1);
        return;
    }
    case bg4ctl_getterButtonIP: {
        bg4ctl_ipAddress_t address = {};
        const uint32_t status =
            reinterpret_cast<bg4ctl_getters_ipAddressHandler>(slot.function)(slot.user, &address);
        reply(status, &address, sizeof(address));
        return;
    }
    case bg4ctl_getterManufacturingInfoV2:
    case bg4ctl_getterRoomdockConfig:
    case bg4ctl_getterConnectionInfo: {
        const bg4ctl_keyvalueblob_t* blob =
            type == bg4ctl_getterManufacturingInfoV2
                ? reinterpret_cast<bg4ctl_getters_versionedBlobHandler>(slot.function)(slot.user, levelTwo)
                : reinterpret_cast<bg4ctl_getters_blobHandler>(slot.function)(slot.user);
        if (blob)
            reply(bg4ctl_getters_ok, blob, bg4ctl_keyvalueblob_get_length(blob));
        else
            reply(bg4ctl_getters_fail, nullptr, 0);
        return;
    }
    default:
        reply(bg4ctl_getters_notImplemented, nullptr, 0);
        return;
    }
}

#undef REGISTER
#undef REGISTER_REPLY
#undef REGISTER_HANDLER
#undef PLAIN_REQUEST
