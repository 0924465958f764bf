#include "bg4ctl/file.h"

#include "messaging.h"
#include "tracing.h"

#include <osa/osa.h>

#include <new>

namespace {

constexpr uint32_t kFileLevel = 2;

struct FileSlot {
    void* function = nullptr;
    void* user = nullptr;
};

} // namespace

struct bg4ctl_file {
    bg4ctl_context* context;
    FileSlot handlers[bg4ctl_fileRequestTypeCount];
    FileSlot replies[bg4ctl_fileRequestTypeCount];
};

bg4ctl_file* bg4ctl_file_create(bg4ctl_context* context)
{
    auto* self = new (std::nothrow) bg4ctl_file{context, {}, {}};
    if (!self)
        BG4CTL_TRACE_ERROR("(self != NULL)");
    return self;
}

void bg4ctl_file_destroy(bg4ctl_file* self)
{
    if (!self) {
        BG4CTL_TRACE_ERROR("(self != NULL)");
        return;
    }
    delete self;
}

#define REGISTER(name, array, type, Function)                                                                          \
    void bg4ctl_file_register##name(bg4ctl_file* self, Function f, void* user)                                         \
    {                                                                                                                  \
        if (self)                                                                                                      \
            self->array[type] = {reinterpret_cast<void*>(f), user};                                                    \
    }
REGISTER(InitReply, replies, bg4ctl_fileInit, bg4ctl_file_transferReply)
REGISTER(DataReply, replies, bg4ctl_fileData, bg4ctl_file_transferReply)
REGISTER(EndReply, replies, bg4ctl_fileEnd, bg4ctl_file_transferReply)
REGISTER(GetReply, replies, bg4ctl_fileGet, bg4ctl_file_getReply)
REGISTER(InitHandler, handlers, bg4ctl_fileInit, bg4ctl_file_initHandler)
REGISTER(DataHandler, handlers, bg4ctl_fileData, bg4ctl_file_dataHandler)
REGISTER(EndHandler, handlers, bg4ctl_fileEnd, bg4ctl_file_endHandler)
REGISTER(GetHandler, handlers, bg4ctl_fileGet, bg4ctl_file_getHandler)

bool bg4ctl_file_sendRequest(bg4ctl_file* self, bg4ctl_iodevice* device, uint32_t type, uint32_t* packetCounter,
                             const void* data, uint32_t length)
{
    if (!self)
        return false;
    const bool newCounter = type == bg4ctl_fileInit || type == bg4ctl_fileGet;
    uint32_t counter = packetCounter ? *packetCounter : 0;
    return bg4ctl_sendComposed(self->context, device, bg4ctl_classFileRequest,
                               bg4ctl_messageClass_getPriority(bg4ctl_classFileRequest, type),
                               newCounter ? nullptr : &counter, packetCounter, &type, 1, data, length,
                               osaWaitForever);
}

bool bg4ctl_file_initTransfer(bg4ctl_file* self, bg4ctl_iodevice* device, bg4ctl_fileType fileType,
                              uint32_t* packetCounter)
{
    if (!packetCounter) {
        BG4CTL_TRACE_ERROR("packetCounter is a null pointer!");
        return false;
    }
    uint8_t bytes[4];
    bg4ctl_writeU32(bytes, fileType);
    return bg4ctl_file_sendRequest(self, device, bg4ctl_fileInit, packetCounter, bytes, 4);
}

bool bg4ctl_file_sendData(bg4ctl_file* self, bg4ctl_iodevice* device, uint32_t packetCounter, const uint8_t* data,
                          uint32_t length)
{
    if (length > bg4ctl_file_getMaxChunkSize())
        return false;
    return bg4ctl_file_sendRequest(self, device, bg4ctl_fileData, &packetCounter, data, length);
}

bool bg4ctl_file_endTransfer(bg4ctl_file* self, bg4ctl_iodevice* device, uint32_t packetCounter, uint32_t value)
{
    uint8_t bytes[4];
    bg4ctl_writeU32(bytes, value);
    return bg4ctl_file_sendRequest(self, device, bg4ctl_fileEnd, &packetCounter, bytes, 4);
}

bool bg4ctl_file_getFile(bg4ctl_file* self, bg4ctl_iodevice* device, bg4ctl_fileType fileType,
                         uint32_t* packetCounter)
{
    uint32_t counter = 0;
    uint8_t bytes[4];
    bg4ctl_writeU32(bytes, fileType);
    return bg4ctl_file_sendRequest(self, device, bg4ctl_fileGet, packetCounter ? packetCounter : &counter, bytes, 4);
}

namespace {
bool sendReplyTo(bg4ctl_file* self, bg4ctl_iodevice* device, uint32_t counter, uint32_t type, uint32_t status,
                 const void* data, uint32_t length)
{
    if (!self)
        return false;
    const uint32_t words[2] = {type, status};
    return bg4ctl_sendComposed(self->context, device, bg4ctl_classFileReply, 0, &counter, nullptr, words, 2, data,
                               length, osaWaitForever);
}
} // namespace

bool bg4ctl_file_sendReply(bg4ctl_file* self, const bg4ctl_messageContext* context, uint32_t type, uint32_t status,
                           const void* data, uint32_t length)
{
    return context && sendReplyTo(self, context->device, context->packetCounter, type, status, data, length);
}

bool bg4ctl_file_sendAsyncEndTransferReply(bg4ctl_file* self, bg4ctl_iodevice* device, uint32_t packetCounter,
                                           uint32_t status)
{
    return sendReplyTo(self, device, packetCounter, bg4ctl_fileEnd, status, nullptr, 0);
}

uint32_t bg4ctl_fileHandler_getFileRequestType(const uint8_t* payload, uint32_t length)
{
    if (!payload) {
        BG4CTL_TRACE_ERROR("(buffer != NULL)");
        return bg4ctl_fileRequestInvalid;
    }
    if (length < 4)
        return bg4ctl_fileRequestInvalid;
    const uint32_t type = bg4ctl_readU32(payload);
    return type < bg4ctl_fileRequestTypeCount ? type : bg4ctl_fileRequestInvalid;
}

void bg4ctl_fileHandler_handleFileRequest(void* user, const uint8_t* payload, uint32_t length,
                                          const bg4ctl_messageContext* context)
{
    auto* self = static_cast<bg4ctl_file*>(user);
    if (!self || !payload)
        return;
    if (length < 4) {
        bg4ctl_reportInvalidPayloadSize(self->context, context->device, context->packetCounter);
        return;
    }
    const uint32_t type = bg4ctl_readU32(payload);
    auto reply = [&](uint32_t status) { bg4ctl_file_sendReply(self, context, type, status, nullptr, 0); };
    if (type >= bg4ctl_fileRequestTypeCount) {
        reply(bg4ctl_file_notImplemented);
        return;
    }
    const uint32_t level = context->device ? bg4ctl_iodevice_getSecurityLevel(context->device) : 0;
    if (level < kFileLevel) {
        BG4CTL_TRACE_ERROR("file request type %d not allowed in security level %d, should be at least %d", int(type),
                           int(level), int(kFileLevel));
        reply(bg4ctl_file_unauthorized);
        return;
    }
    const FileSlot slot = self->handlers[type];
    if (!slot.function) {
        reply(bg4ctl_file_notImplemented);
        return;
    }
    const uint8_t* data = payload + 4;
    const uint32_t dataLength = length - 4;
    const bg4ctl_fileTransferContext transfer{context->device, self, context->packetCounter};
    switch (type) {
    case bg4ctl_fileInit:
        if (dataLength < 4)
            reply(bg4ctl_file_invalidPayload);
        else
            reply(reinterpret_cast<bg4ctl_file_initHandler>(slot.function)(slot.user, bg4ctl_readU32(data), &transfer));
        return;
    case bg4ctl_fileData: {
        const uint32_t status =
            reinterpret_cast<bg4ctl_file_dataHandler>(slot.function)(slot.user, data, dataLength, &transfer);
        if (status != bg4ctl_file_ok)
            reply(status);
        return;
    }
    case bg4ctl_fileEnd: {
        if (dataLength < 4) {
            reply(bg4ctl_file_invalidPayload);
            return;
        }
        const uint32_t status =
            reinterpret_cast<bg4ctl_file_endHandler>(slot.function)(slot.user, bg4ctl_readU32(data), &transfer);
        if (status != bg4ctl_file_answerLater)
            reply(status);
        return;
    }
    default:
        if (dataLength < 4)
            reply(bg4ctl_file_invalidPayload);
        else
            reply(reinterpret_cast<bg4ctl_file_getHandler>(slot.function)(slot.user, bg4ctl_readU32(data)));
        return;
    }
}

void bg4ctl_fileHandler_handleFileReply(void* user, const uint8_t* payload, uint32_t length,
                                        const bg4ctl_messageContext* context)
{
    auto* self = static_cast<bg4ctl_file*>(user);
    if (!self || !payload)
        return;
    if (length < 8) {
        bg4ctl_reportInvalidPayloadSize(self->context, context->device, context->packetCounter);
        return;
    }
    const uint32_t type = bg4ctl_readU32(payload);
    if (type >= bg4ctl_fileRequestTypeCount || !self->replies[type].function)
        return;
    const FileSlot slot = self->replies[type];
    const uint32_t status = bg4ctl_readU32(payload + 4);
    if (type == bg4ctl_fileGet)
        reinterpret_cast<bg4ctl_file_getReply>(slot.function)(slot.user, status);
    else
        reinterpret_cast<bg4ctl_file_transferReply>(slot.function)(slot.user, status, context->packetCounter);
}

#undef REGISTER
#undef REGISTER_REPLY
#undef REGISTER_HANDLER
#undef PLAIN_REQUEST
