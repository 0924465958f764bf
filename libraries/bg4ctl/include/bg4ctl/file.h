#pragma once

// File transfer messages (class 6 requests, class 7 replies): init (its packet counter names the
// transfer), data chunks and end with that counter, and get-file, which asks the peer to push a file.
#include "bg4ctl/core.h"

enum bg4ctl_fileStatus : uint32_t {
    bg4ctl_file_ok = 0,
    bg4ctl_file_fail = 1,
    bg4ctl_file_unauthorized = 2,
    bg4ctl_file_invalidPayload = 3,
    bg4ctl_file_notImplemented = 4,
    bg4ctl_file_answerLater = 5,
    bg4ctl_file_unsupportedVersion = 6,
    bg4ctl_file_connectionLost = 8,
};

enum bg4ctl_fileRequestType : uint32_t {
    bg4ctl_fileInit = 0,
    bg4ctl_fileData = 1,
    bg4ctl_fileEnd = 2,
    bg4ctl_fileGet = 3,
    bg4ctl_fileRequestTypeCount = 4,
    bg4ctl_fileRequestInvalid = 5,
};

typedef uint32_t bg4ctl_fileType;

struct bg4ctl_file;

struct bg4ctl_fileTransferContext {
    bg4ctl_iodevice* device;
    bg4ctl_file* file;
    uint32_t packetCounter;
};

// Reply callbacks (receive worker): init, data and end get (status, transfer counter); get-file (status).
typedef void (*bg4ctl_file_transferReply)(void* user, uint32_t status, uint32_t packetCounter);
typedef void (*bg4ctl_file_getReply)(void* user, uint32_t status);
// Answering handlers return the status; an end handler's 5 means the reply follows later.
typedef uint32_t (*bg4ctl_file_initHandler)(void* user, uint32_t fileType, const bg4ctl_fileTransferContext* transfer);
typedef uint32_t (*bg4ctl_file_dataHandler)(void* user, const uint8_t* data, uint32_t length,
                                            const bg4ctl_fileTransferContext* transfer);
typedef uint32_t (*bg4ctl_file_endHandler)(void* user, uint32_t value, const bg4ctl_fileTransferContext* transfer);
typedef uint32_t (*bg4ctl_file_getHandler)(void* user, uint32_t fileType);

bg4ctl_file* bg4ctl_getFile(bg4ctl_context* context);

constexpr uint32_t bg4ctl_file_getMaxChunkSize()
{
    return bg4ctl_maxPayloadSize - 4;
}

// The counter used, or false when nothing was queued (no buffer, null counter pointer, too long).
bool bg4ctl_file_sendRequest(bg4ctl_file* self, bg4ctl_iodevice* device, uint32_t type, uint32_t* packetCounter,
                             const void* data, uint32_t length);
bool bg4ctl_file_initTransfer(bg4ctl_file* self, bg4ctl_iodevice* device, bg4ctl_fileType fileType,
                              uint32_t* packetCounter);
bool bg4ctl_file_sendData(bg4ctl_file* self, bg4ctl_iodevice* device, uint32_t packetCounter, const uint8_t* data,
                          uint32_t length);
bool bg4ctl_file_endTransfer(bg4ctl_file* self, bg4ctl_iodevice* device, uint32_t packetCounter, uint32_t value);
bool bg4ctl_file_getFile(bg4ctl_file* self, bg4ctl_iodevice* device, bg4ctl_fileType fileType,
                         uint32_t* packetCounter);
bool bg4ctl_file_sendReply(bg4ctl_file* self, const bg4ctl_messageContext* context, uint32_t type, uint32_t status,
                           const void* data, uint32_t length);
bool bg4ctl_file_sendAsyncEndTransferReply(bg4ctl_file* self, bg4ctl_iodevice* device, uint32_t packetCounter,
                                           uint32_t status);

void bg4ctl_file_registerInitReply(bg4ctl_file* self, bg4ctl_file_transferReply f, void* user);
void bg4ctl_file_registerDataReply(bg4ctl_file* self, bg4ctl_file_transferReply f, void* user);
void bg4ctl_file_registerEndReply(bg4ctl_file* self, bg4ctl_file_transferReply f, void* user);
void bg4ctl_file_registerGetReply(bg4ctl_file* self, bg4ctl_file_getReply f, void* user);
void bg4ctl_file_registerInitHandler(bg4ctl_file* self, bg4ctl_file_initHandler f, void* user);
void bg4ctl_file_registerDataHandler(bg4ctl_file* self, bg4ctl_file_dataHandler f, void* user);
void bg4ctl_file_registerEndHandler(bg4ctl_file* self, bg4ctl_file_endHandler f, void* user);
void bg4ctl_file_registerGetHandler(bg4ctl_file* self, bg4ctl_file_getHandler f, void* user);

// The request type of a payload: below 4 when it holds at least 4 bytes, else 5.
uint32_t bg4ctl_fileHandler_getFileRequestType(const uint8_t* payload, uint32_t length);

// Internal: made and registered for classes 6 and 7 by bg4ctl_create.
bg4ctl_file* bg4ctl_file_create(bg4ctl_context* context);
void bg4ctl_file_destroy(bg4ctl_file* self);
void bg4ctl_fileHandler_handleFileRequest(void* user, const uint8_t* payload, uint32_t length,
                                          const bg4ctl_messageContext* context);
void bg4ctl_fileHandler_handleFileReply(void* user, const uint8_t* payload, uint32_t length,
                                        const bg4ctl_messageContext* context);
