#include "bg4ctl/core.h"
#include "bg4ctl/file.h"
#include "bg4ctl/getters.h"
#include "bg4ctl/notifications.h"
#include "bg4ctl/setters.h"
#include "messaging.h"

#include <osa/osa.h>
#include <osa/queue.h>
#include <osa/trace.h>

#include <cstring>
#include <new>
#include <algorithm>
#include <exception>

#define BG4CTL_ERROR(text)                                                                                             \
    do {                                                                                                               \
        if (osa_traceLevel <= 4)                                                                                       \
            osa_trace(1, 4, "[%-25.25s:%4d] ERROR:%s \r\n", __func__, __LINE__, text);                                 \
    } while (0)

namespace {

struct QueueHalf {
    osaQueueHandle freePool[2] = {nullptr, nullptr}; // by priority: 0 urgent, 1 normal
    osaQueueHandle pending[2] = {nullptr, nullptr};
    osaSemaphoreHandle semaphore = nullptr;
    void (*callback)(void* user, bg4ctl_buffer* buffer) = nullptr;
    void* user = nullptr;
    std::atomic<bool>* running = nullptr;
};

struct MessageQueue {
    std::atomic<bool> running{true};
    QueueHalf receive;
    QueueHalf send;
};

void drainAndDestroy(osaQueueHandle queue)
{
    if (!queue)
        return;
    bg4ctl_buffer* buffer = nullptr;
    while (osa_queue_receive(queue, &buffer, 0) == osaStatusOK)
        bg4ctl_buffer_destroy(buffer);
    osa_queue_destroy(queue);
}

void destroyHalf(QueueHalf& half)
{
    for (int i = 0; i < 2; ++i) {
        drainAndDestroy(half.freePool[i]);
        drainAndDestroy(half.pending[i]);
    }
    if (half.semaphore)
        osa_semaphore_destroy(half.semaphore);
}

bool createHalf(QueueHalf& half, uint32_t bufferCount, std::atomic<bool>* running)
{
    half.running = running;
    for (int i = 0; i < 2; ++i) {
        half.freePool[i] = osa_queue_create(sizeof(bg4ctl_buffer*), bufferCount);
        half.pending[i] = osa_queue_create(sizeof(bg4ctl_buffer*), bufferCount);
        if (!half.freePool[i] || !half.pending[i])
            return false;
        for (uint32_t n = 0; n < bufferCount; ++n) {
            bg4ctl_buffer* buffer = bg4ctl_buffer_create();
            if (!buffer)
                return false;
            buffer->priority = uint32_t(i);
            if (osa_queue_send(half.freePool[i], &buffer) != osaStatusOK) {
                bg4ctl_buffer_destroy(buffer);
                return false;
            }
        }
    }
    half.semaphore = osa_semaphore_create(0);
    return half.semaphore != nullptr;
}

void push(bg4ctl_buffer* buffer, osaQueueHandle urgent, osaQueueHandle normal)
{
    const uint32_t status = buffer->priority == 0   ? osa_queue_send(urgent, &buffer)
                            : buffer->priority == 1 ? osa_queue_send(normal, &buffer)
                                                    : uint32_t(osaStatusError);
    if (status != osaStatusOK)
        BG4CTL_ERROR("status == osaStatusOK");
}

void threadEntry(QueueHalf* half)
{
    if (!half) {
        BG4CTL_ERROR("(queue != NULL)");
        return;
    }
    while (half->running->load()) {
        osa_semaphore_wait(half->semaphore, osaWaitForever);
        bg4ctl_buffer* buffer = nullptr;
        if (osa_queue_receive(half->pending[0], &buffer, 0) != osaStatusOK &&
            osa_queue_receive(half->pending[1], &buffer, 0) != osaStatusOK)
            continue;
        // A handler or completion that throws loses its message, not the worker.
        try {
            if (half->callback)
                half->callback(half->user, buffer);
        } catch (const std::exception& error) {
            if (osa_traceLevel <= 4)
                osa_trace(1, 4, "[%-25.25s:%4d] ERROR:exception while handling a message: %s \r\n", __func__,
                          __LINE__, error.what());
        } catch (...) {
            BG4CTL_ERROR("exception while handling a message");
        }
        push(buffer, half->freePool[0], half->freePool[1]);
    }
}

} // namespace

struct bg4ctl_iodevice {
    bg4ctl_context* context = nullptr;
    uint32_t securityLevel = 0;
    bg4ctl_driverSendCallback driverSend = nullptr;
    void* driverUser = nullptr;
    bg4ctl_buffer* receiveBuffer = nullptr;
    bg4ctl_buffer* (*bufferProvider)(void* user, uint32_t priority, uint32_t timeoutMs) = nullptr;
    void* providerUser = nullptr;
    void (*messageSink)(void* user, bg4ctl_buffer* buffer) = nullptr;
    void* sinkUser = nullptr;
    uint8_t connected = 0;
    osaMutexHandle mutex = nullptr;
    std::atomic<uint32_t> peerVersion{(99u << 16) | 99u}; // written by the receive worker, read anywhere
};

struct bg4ctl_context {
    bg4ctl_iodevice* defaultDevice = nullptr;
    MessageQueue* queue = nullptr;
    osaMutexHandle counterMutex = nullptr;
    bg4ctl_messageHandler* handler = nullptr;
    bg4ctl_notifications* notifications = nullptr;
    bg4ctl_getters* getters = nullptr;
    bg4ctl_setters* setters = nullptr;
    bg4ctl_file* file = nullptr;
    uint32_t nextCounter = 0;
};

uint32_t bg4ctl_readU32(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

void bg4ctl_writeU32(uint8_t* bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = uint8_t(value >> (8 * i));
}

bg4ctl_messageHeader bg4ctl_buffer_header(const bg4ctl_buffer* buffer)
{
    const uint8_t* m = buffer->message;
    return {bg4ctl_readU32(m), bg4ctl_readU32(m + 4), bg4ctl_readU32(m + 8), bg4ctl_readU32(m + 12),
            bg4ctl_readU32(m + 16)};
}

bg4ctl_buffer* bg4ctl_buffer_create()
{
    auto* buffer = static_cast<bg4ctl_buffer*>(osa_malloc(sizeof(bg4ctl_buffer)));
    if (!buffer) {
        BG4CTL_ERROR("(self != NULL)");
        return nullptr;
    }
    buffer->device = nullptr;
    bg4ctl_buffer_reset(buffer);
    return buffer;
}

void bg4ctl_buffer_destroy(bg4ctl_buffer* buffer)
{
    osa_free(buffer);
}

void bg4ctl_buffer_reset(bg4ctl_buffer* buffer)
{
    buffer->headerBytes = 0;
    buffer->payloadBytes = 0;
    std::memset(buffer->message, 0, bg4ctl_headerSize);
}

bool bg4ctl_buffer_append(bg4ctl_buffer* buffer, const void* data, uint32_t length)
{
    if (!data || length == 0)
        return true;
    if (length > bg4ctl_maxPayloadSize - buffer->payloadBytes)
        return false;
    std::memcpy(buffer->message + bg4ctl_headerSize + buffer->payloadBytes, data, length);
    buffer->payloadBytes += length;
    bg4ctl_writeU32(buffer->message + 16, bg4ctl_readU32(buffer->message + 16) + length);
    buffer->headerBytes = bg4ctl_headerSize;
    return true;
}

void bg4ctl_buffer_copy(bg4ctl_buffer* destination, const bg4ctl_buffer* source)
{
    destination->headerBytes = source->headerBytes;
    destination->payloadBytes = source->payloadBytes;
    std::memcpy(destination->message, source->message, bg4ctl_headerSize + source->payloadBytes);
}

bool bg4ctl_buffer_isComplete(const bg4ctl_buffer* buffer)
{
    return buffer->headerBytes == bg4ctl_headerSize &&
           buffer->payloadBytes == bg4ctl_readU32(buffer->message + 16);
}

uint32_t bg4ctl_buffer_messageLength(const bg4ctl_buffer* buffer)
{
    return bg4ctl_headerSize + bg4ctl_readU32(buffer->message + 16);
}

uint32_t bg4ctl_makeVersion(uint32_t major, uint32_t minor)
{
    return (major << 16) | (minor & 0xFFFFu);
}

bool bg4ctl_versionLowerThan(uint32_t a, uint32_t b)
{
    return (a >> 16) < (b >> 16) || ((a >> 16) == (b >> 16) && (a & 0xFFFFu) < (b & 0xFFFFu));
}

uint32_t bg4ctl_messageClass_getPriority(uint32_t messageClass, uint32_t type)
{
    switch (messageClass) {
    case 0: case 1: case 2: case 3: case 5: case 7:
        return 0;
    case 4:
        return type == 2 || type >= 6 ? 1 : 0;
    case 6:
        return type == 0 || type == 3 ? 0 : 1;
    default:
        BG4CTL_ERROR("false");
        return 1;
    }
}

uint32_t bg4ctl_message_getPriority(const bg4ctl_buffer* buffer)
{
    const uint32_t messageClass = bg4ctl_readU32(buffer->message + 4);
    const uint32_t type = buffer->payloadBytes >= 4 ? bg4ctl_readU32(buffer->message + bg4ctl_headerSize) : 0xFFFFFFFFu;
    return bg4ctl_messageClass_getPriority(messageClass, type);
}

void bg4ctl_messageHandler_register(bg4ctl_messageHandler* handler, uint32_t messageClass, bg4ctl_classHandler function,
                                    void* user)
{
    if (!handler || messageClass >= bg4ctl_classCount)
        return;
    handler->handlers[messageClass] = function;
    handler->users[messageClass] = user;
}

namespace {

// Receive worker: dispatch by class.
void dispatch(void* user, bg4ctl_buffer* buffer)
{
    auto* context = static_cast<bg4ctl_context*>(user);
    const bg4ctl_messageHeader header = bg4ctl_buffer_header(buffer);
    if (header.messageClass >= bg4ctl_classCount || !context->handler->handlers[header.messageClass])
        return;
    if (buffer->device)
        buffer->device->peerVersion = header.protocolVersion;
    const bg4ctl_messageContext messageContext{header.protocolVersion, buffer->device, header.packetCounter};
    context->handler->handlers[header.messageClass](context->handler->users[header.messageClass],
                                                    buffer->message + bg4ctl_headerSize, header.payloadSize,
                                                    &messageContext);
}

// Send worker: write through the device's driver when it is connected.
void driverSend(void*, bg4ctl_buffer* buffer)
{
    bg4ctl_iodevice* device = buffer->device;
    if (!device || !device->driverSend)
        return;
    osa_mutex_lock(device->mutex, osaWaitForever);
    const bool connected = device->connected != 0;
    osa_mutex_unlock(device->mutex);
    if (connected)
        device->driverSend(device->driverUser, buffer->message, bg4ctl_buffer_messageLength(buffer));
}

bg4ctl_buffer* provideReceiveBuffer(void* user, uint32_t priority, uint32_t timeoutMs)
{
    auto* context = static_cast<bg4ctl_context*>(user);
    bg4ctl_buffer* buffer = nullptr;
    if (priority > 1 || osa_queue_receive(context->queue->receive.freePool[priority], &buffer, timeoutMs) != osaStatusOK)
        return nullptr;
    bg4ctl_buffer_reset(buffer);
    buffer->priority = priority;
    return buffer;
}

void sinkReceived(void* user, bg4ctl_buffer* buffer)
{
    auto* context = static_cast<bg4ctl_context*>(user);
    push(buffer, context->queue->receive.pending[0], context->queue->receive.pending[1]);
    osa_semaphore_post(context->queue->receive.semaphore);
}

} // namespace

bg4ctl_context* bg4ctl_create(uint32_t bufferCount)
{
    auto* context = new (std::nothrow) bg4ctl_context;
    if (!context) {
        BG4CTL_ERROR("(self != NULL)");
        return nullptr;
    }
    auto* queue = new (std::nothrow) MessageQueue;
    if (!queue || bufferCount == 0 || !createHalf(queue->receive, bufferCount, &queue->running) ||
        !createHalf(queue->send, bufferCount, &queue->running)) {
        if (queue) {
            destroyHalf(queue->receive);
            destroyHalf(queue->send);
        }
        delete queue;
        delete context;
        BG4CTL_ERROR("(self != NULL)");
        return nullptr;
    }
    context->queue = queue;
    queue->receive.callback = &dispatch;
    queue->receive.user = context;
    queue->send.callback = &driverSend;
    queue->send.user = context;
    context->counterMutex = osa_mutex_create();
    context->handler = new bg4ctl_messageHandler{};
    context->handler->context = context;
    context->notifications = bg4ctl_notifications_create(context);
    context->getters = bg4ctl_getters_create(context);
    context->setters = bg4ctl_setters_create(context);
    context->file = bg4ctl_file_create(context);
    if (!context->counterMutex || !context->notifications || !context->getters || !context->setters ||
        !context->file) {
        bg4ctl_destroy(context);
        return nullptr;
    }
    bg4ctl_messageHandler_register(context->handler, bg4ctl_classNotification, &bg4ctl_notifications_handleMessage,
                                   context->notifications);
    bg4ctl_messageHandler_register(context->handler, bg4ctl_classGetterRequest, &bg4ctl_getters_handleRequest,
                                   context->getters);
    bg4ctl_messageHandler_register(context->handler, bg4ctl_classGetterReply, &bg4ctl_getters_handleReply,
                                   context->getters);
    bg4ctl_messageHandler_register(context->handler, bg4ctl_classSetterRequest, &bg4ctl_setters_handleRequest,
                                   context->setters);
    bg4ctl_messageHandler_register(context->handler, bg4ctl_classSetterReply, &bg4ctl_setters_handleReply,
                                   context->setters);
    bg4ctl_messageHandler_register(context->handler, bg4ctl_classFileRequest, &bg4ctl_fileHandler_handleFileRequest,
                                   context->file);
    bg4ctl_messageHandler_register(context->handler, bg4ctl_classFileReply, &bg4ctl_fileHandler_handleFileReply,
                                   context->file);
    return context;
}

void bg4ctl_destroy(bg4ctl_context* context)
{
    if (!context) {
        BG4CTL_ERROR("(self != NULL)");
        return;
    }
    if (context->defaultDevice)
        context->defaultDevice->context = nullptr;
    context->queue->running = false;
    destroyHalf(context->queue->receive);
    destroyHalf(context->queue->send);
    delete context->queue;
    delete context->handler;
    if (context->notifications)
        bg4ctl_notifications_destroy(context->notifications);
    if (context->getters)
        bg4ctl_getters_destroy(context->getters);
    if (context->setters)
        bg4ctl_setters_destroy(context->setters);
    if (context->file)
        bg4ctl_file_destroy(context->file);
    if (context->counterMutex)
        osa_mutex_destroy(context->counterMutex);
    delete context;
}

void bg4ctl_setIodevice(bg4ctl_context* context, bg4ctl_iodevice* device)
{
    context->defaultDevice = device;
    if (!device)
        return;
    device->context = context;
    device->bufferProvider = &provideReceiveBuffer;
    device->providerUser = context;
    device->messageSink = &sinkReceived;
    device->sinkUser = context;
    osa_mutex_lock(device->mutex, osaWaitForever);
    device->connected = 1;
    osa_mutex_unlock(device->mutex);
}

void bg4ctl_stop(bg4ctl_context* context)
{
    context->queue->running = false;
    osa_semaphore_post(context->queue->receive.semaphore);
    osa_semaphore_post(context->queue->send.semaphore);
}

void bg4ctl_receiveThreadEntry(bg4ctl_context* context)
{
    threadEntry(context ? &context->queue->receive : nullptr);
}

void bg4ctl_sendThreadEntry(bg4ctl_context* context)
{
    threadEntry(context ? &context->queue->send : nullptr);
}

bg4ctl_notifications* bg4ctl_getNotifications(bg4ctl_context* context)
{
    return context->notifications;
}

bg4ctl_getters* bg4ctl_getGetters(bg4ctl_context* context)
{
    return context->getters;
}

bg4ctl_setters* bg4ctl_getSetters(bg4ctl_context* context)
{
    return context->setters;
}

bg4ctl_file* bg4ctl_getFile(bg4ctl_context* context)
{
    return context->file;
}

bool bg4ctl_sendComposed(bg4ctl_context* context, bg4ctl_iodevice* device, uint32_t messageClass, uint32_t priority,
                         const uint32_t* packetCounterIn, uint32_t* packetCounterOut, const uint32_t* words,
                         uint32_t wordCount, const void* data, uint32_t length, uint32_t timeoutMs)
{
    if (!context)
        return false;
    if (length > bg4ctl_maxPayloadSize || wordCount * 4 > bg4ctl_maxPayloadSize - length)
        return false;
    bg4ctl_buffer* buffer =
        bg4ctl_createMessage(context, device, messageClass, priority, packetCounterIn, packetCounterOut, timeoutMs);
    if (!buffer) {
        BG4CTL_ERROR("(buffer != NULL)");
        return false;
    }
    for (uint32_t i = 0; i < wordCount; ++i) {
        uint8_t bytes[4];
        bg4ctl_writeU32(bytes, words[i]);
        bg4ctl_buffer_append(buffer, bytes, 4);
    }
    bg4ctl_buffer_append(buffer, data, length);
    return bg4ctl_sendMessage(context, buffer) == osaStatusOK;
}

void bg4ctl_reportInvalidPayloadSize(bg4ctl_context* context, bg4ctl_iodevice* device, uint32_t packetCounter)
{
    bg4ctl_notifications_sendErrorReport(context->notifications, device, 2, 0, "Invalid payload size", packetCounter);
}

bg4ctl_iodevice* bg4ctl_resolveDevice(bg4ctl_context* context, bg4ctl_iodevice* device)
{
    return device ? device : context ? context->defaultDevice : nullptr;
}

size_t bg4ctl_boundedLength(const char* text, size_t size)
{
    size_t n = 0;
    while (n < size && text[n] != '\0')
        ++n;
    return n;
}

bg4ctl_messageHandler* bg4ctl_getMessageHandler(bg4ctl_context* context)
{
    return context->handler;
}

bg4ctl_buffer* bg4ctl_createMessage(bg4ctl_context* context, bg4ctl_iodevice* device, uint32_t messageClass,
                                    uint32_t priority, const uint32_t* packetCounterIn, uint32_t* packetCounterOut,
                                    uint32_t timeoutMs)
{
    bg4ctl_buffer* buffer = nullptr;
    bool got = false;
    if (priority <= 1) {
        if (timeoutMs != osaWaitForever) {
            got = osa_queue_receive(context->queue->send.freePool[priority], &buffer, timeoutMs) == osaStatusOK;
        } else {
            // Without a limit the wait still ends when the context stops: the send worker that
            // would free a buffer is gone then, and a waiting worker could never be joined.
            while (!got && context->queue->running.load())
                got = osa_queue_receive(context->queue->send.freePool[priority], &buffer, 50) == osaStatusOK;
        }
    }
    if (!got) {
        BG4CTL_ERROR("No buffer available in the worker queue.");
        return nullptr;
    }
    bg4ctl_buffer_reset(buffer);
    buffer->priority = priority;
    uint32_t counter;
    if (packetCounterIn) {
        counter = *packetCounterIn;
    } else {
        osa_mutex_lock(context->counterMutex, osaWaitForever);
        counter = context->nextCounter++;
        osa_mutex_unlock(context->counterMutex);
    }
    bg4ctl_writeU32(buffer->message, bg4ctl_protocolVersion);
    bg4ctl_writeU32(buffer->message + 4, messageClass);
    bg4ctl_writeU32(buffer->message + 12, counter);
    if (packetCounterOut)
        *packetCounterOut = counter;
    buffer->device = device ? device : context->defaultDevice;
    return buffer;
}

uint32_t bg4ctl_sendMessage(bg4ctl_context* context, bg4ctl_buffer* buffer)
{
    push(buffer, context->queue->send.pending[0], context->queue->send.pending[1]);
    return osa_semaphore_post(context->queue->send.semaphore);
}

bg4ctl_iodevice* bg4ctl_iodevice_create()
{
    auto* device = new (std::nothrow) bg4ctl_iodevice;
    if (!device) {
        BG4CTL_ERROR("(self != NULL)");
        return nullptr;
    }
    device->receiveBuffer = bg4ctl_buffer_create();
    if (!device->receiveBuffer) {
        BG4CTL_ERROR("(self->receiveBuffer != NULL)");
        delete device;
        return nullptr;
    }
    device->mutex = osa_mutex_create();
    return device;
}

void bg4ctl_iodevice_destroy(bg4ctl_iodevice* device)
{
    if (!device) {
        BG4CTL_ERROR("(self != NULL)");
        return;
    }
    if (device->context && device->context->defaultDevice == device)
        device->context->defaultDevice = nullptr;
    osa_mutex_destroy(device->mutex);
    bg4ctl_buffer_destroy(device->receiveBuffer);
    delete device;
}

void bg4ctl_iodevice_setDriverSendCallback(bg4ctl_iodevice* device, bg4ctl_driverSendCallback function, void* user)
{
    device->driverSend = function;
    device->driverUser = user;
}

uint32_t bg4ctl_iodevice_handleDriverDataReceived(bg4ctl_iodevice* device, const uint8_t* data, uint32_t length,
                                                  uint32_t timeoutMs)
{
    if (!device) {
        BG4CTL_ERROR("(self != NULL)");
        return bg4ctl_failed;
    }
    // Nothing offered changes nothing: a half-received message stays.
    if (length == 0)
        return bg4ctl_ok;
    bg4ctl_buffer* receive = device->receiveBuffer;
    if (!data) {
        bg4ctl_buffer_reset(receive);
        return bg4ctl_failed;
    }
    uint32_t consumed = 0;
    while (consumed < length) {
        uint32_t taken = 0;
        const uint32_t offered = length - consumed;
        bool invalid = false;
        if (receive->headerBytes < bg4ctl_headerSize) {
            const uint32_t n = std::min(bg4ctl_headerSize - receive->headerBytes, offered);
            std::memcpy(receive->message + receive->headerBytes, data + consumed, n);
            receive->headerBytes += n;
            taken = n;
            if (receive->headerBytes == bg4ctl_headerSize) {
                const uint32_t payloadSize = bg4ctl_readU32(receive->message + 16);
                invalid = payloadSize == 0 || payloadSize > bg4ctl_maxPayloadSize;
            }
        }
        if (!invalid && receive->headerBytes == bg4ctl_headerSize) {
            const uint32_t payloadSize = bg4ctl_readU32(receive->message + 16);
            const uint32_t n = std::min(offered - taken, payloadSize - receive->payloadBytes);
            std::memcpy(receive->message + bg4ctl_headerSize + receive->payloadBytes, data + consumed + taken, n);
            receive->payloadBytes += n;
            taken += n;
        }
        if (invalid || taken == 0) {
            bg4ctl_buffer_reset(receive);
            return bg4ctl_failed;
        }
        consumed += taken;
        if (bg4ctl_buffer_isComplete(receive)) {
            bg4ctl_buffer* buffer = device->bufferProvider
                                        ? device->bufferProvider(device->providerUser,
                                                                 bg4ctl_message_getPriority(receive), timeoutMs)
                                        : nullptr;
            if (!buffer) {
                bg4ctl_buffer_reset(receive);
                return bg4ctl_noBuffer;
            }
            buffer->device = device;
            bg4ctl_buffer_copy(buffer, receive);
            bg4ctl_buffer_reset(receive);
            device->messageSink(device->sinkUser, buffer);
        }
    }
    return bg4ctl_ok;
}

void bg4ctl_iodevice_disconnect(bg4ctl_iodevice* device)
{
    osa_mutex_lock(device->mutex, osaWaitForever);
    device->connected = 0;
    osa_mutex_unlock(device->mutex);
    bg4ctl_buffer_reset(device->receiveBuffer);
}

void bg4ctl_iodevice_setSecurityLevel(bg4ctl_iodevice* device, uint32_t level)
{
    osa_mutex_lock(device->mutex, osaWaitForever);
    device->securityLevel = level;
    osa_mutex_unlock(device->mutex);
}

uint32_t bg4ctl_iodevice_getSecurityLevel(bg4ctl_iodevice* device)
{
    osa_mutex_lock(device->mutex, osaWaitForever);
    const uint32_t level = device->securityLevel;
    osa_mutex_unlock(device->mutex);
    return level;
}

uint32_t bg4ctl_iodevice_getPeerProtocolVersion(bg4ctl_iodevice* device)
{
    return device->peerVersion;
}
