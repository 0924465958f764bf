#include "bg4ctl/notifications.h"

#include <osa/trace.h>

#include <cstdio>
#include <cstring>
#include <new>

#define NOTIFY_ERROR(...)                                                                                              \
    do {                                                                                                               \
        if (osa_traceLevel <= 4) {                                                                                     \
            char text_[128];                                                                                           \
            std::snprintf(text_, sizeof(text_), __VA_ARGS__);                                                          \
            osa_trace(1, 4, "[%-25.25s:%4d] ERROR:%s \r\n", __func__, __LINE__, text_);                                \
        }                                                                                                              \
    } while (0)

namespace {
constexpr uint32_t kMinimumData[bg4ctl_notificationTypeCount] = {8, 204, 204, 8, 16, 16};
constexpr uint32_t kRequiredLevel[bg4ctl_notificationTypeCount] = {0, 0, 0, 0, 0, 0};

struct Slot {
    void* function = nullptr;
    void* user = nullptr;
};
} // namespace

struct bg4ctl_notifications {
    bg4ctl_context* context;
    Slot slots[bg4ctl_notificationTypeCount];
};

bg4ctl_notifications* bg4ctl_notifications_create(bg4ctl_context* context)
{
    auto* self = new (std::nothrow) bg4ctl_notifications{context, {}};
    if (!self)
        NOTIFY_ERROR("(self != NULL)");
    return self;
}

void bg4ctl_notifications_destroy(bg4ctl_notifications* self)
{
    if (!self) {
        NOTIFY_ERROR("(self != NULL)");
        return;
    }
    delete self;
}

#define REGISTER(name, type, Callback)                                                                                 \
    void bg4ctl_notifications_register##name(bg4ctl_notifications* self, Callback f, void* user)                      \
    {                                                                                                                  \
        if (!self)                                                                                                     \
            return;                                                                                                    \
        self->slots[type].function = reinterpret_cast<void*>(f);                                                       \
        self->slots[type].user = user;                                                                                 \
    }
REGISTER(ButtonEvent, bg4ctl_notificationButtonEvent, bg4ctl_buttonEventCallback)
REGISTER(ErrorReport, bg4ctl_notificationErrorReport, bg4ctl_errorReportCallback)
REGISTER(LogMessage, bg4ctl_notificationLogMessage, bg4ctl_logMessageCallback)
REGISTER(StatusChange, bg4ctl_notificationStatusChange, bg4ctl_statusChangeCallback)
REGISTER(EventReport, bg4ctl_notificationEventReport, bg4ctl_blobCallback)
REGISTER(RoomdockStatusChange, bg4ctl_notificationRoomdockStatusChange, bg4ctl_blobCallback)

uint32_t bg4ctl_notifications_sendNotification(bg4ctl_notifications* self, bg4ctl_iodevice* device, uint32_t type,
                                               uint32_t timeoutMs, const void* data, uint32_t length,
                                               uint32_t packetCounter)
{
    if (!self) {
        NOTIFY_ERROR("(self != NULL)");
        return bg4ctl_failed;
    }
    const uint32_t priority = bg4ctl_messageClass_getPriority(bg4ctl_classNotification, type);
    bg4ctl_buffer* buffer = bg4ctl_createMessage(self->context, device, bg4ctl_classNotification, priority,
                                                 &packetCounter, nullptr, timeoutMs);
    if (!buffer) {
        NOTIFY_ERROR("Could not get buffer to send notification of type %d", int(type));
        return bg4ctl_noBuffer;
    }
    if (type == bg4ctl_notificationButtonEvent || type == bg4ctl_notificationErrorReport)
        bg4ctl_writeU32(buffer->message + 8, 1);
    uint8_t typeBytes[4];
    bg4ctl_writeU32(typeBytes, type);
    bg4ctl_buffer_append(buffer, typeBytes, 4);
    if (!bg4ctl_buffer_append(buffer, data, length)) {
        // Too long for one message: the buffer goes back unsent through a dropped send.
        buffer->device = nullptr;
        bg4ctl_sendMessage(self->context, buffer);
        return bg4ctl_failed;
    }
    return bg4ctl_sendMessage(self->context, buffer) == 0 ? bg4ctl_ok : bg4ctl_failed;
}

namespace {

uint32_t sendPair(bg4ctl_notifications* self, bg4ctl_iodevice* device, uint32_t type, uint32_t a, uint32_t b,
                  uint32_t timeoutMs)
{
    uint8_t data[8];
    bg4ctl_writeU32(data, a);
    bg4ctl_writeU32(data + 4, b);
    return bg4ctl_notifications_sendNotification(self, device, type, timeoutMs, data, 8, 0);
}

uint32_t sendText(bg4ctl_notifications* self, bg4ctl_iodevice* device, uint32_t type, uint32_t value, const char* text,
                  uint32_t timeoutMs, uint32_t packetCounter)
{
    uint8_t data[4 + bg4ctl_notificationTextSize] = {};
    bg4ctl_writeU32(data, value);
    if (text)
        std::strncpy(reinterpret_cast<char*>(data + 4), text, bg4ctl_notificationTextSize);
    return bg4ctl_notifications_sendNotification(self, device, type, timeoutMs, data, sizeof(data), packetCounter);
}

uint32_t sendBlob(bg4ctl_notifications* self, bg4ctl_iodevice* device, uint32_t type, const bg4ctl_keyvalueblob_t* blob,
                  uint32_t timeoutMs)
{
    if (!device || !blob)
        return bg4ctl_failed;
    return bg4ctl_notifications_sendNotification(self, device, type, timeoutMs, blob,
                                                 bg4ctl_keyvalueblob_get_length(blob), 0);
}

} // namespace

uint32_t bg4ctl_notifications_sendButtonEvent(bg4ctl_notifications* self, bg4ctl_iodevice* device, uint32_t buttonType,
                                              uint32_t buttonEvent, uint32_t timeoutMs)
{
    return sendPair(self, device, bg4ctl_notificationButtonEvent, buttonType, buttonEvent, timeoutMs);
}

uint32_t bg4ctl_notifications_sendErrorReport(bg4ctl_notifications* self, bg4ctl_iodevice* device, uint32_t code,
                                              uint32_t timeoutMs, const char* text, uint32_t packetCounter)
{
    return sendText(self, device, bg4ctl_notificationErrorReport, code, text, timeoutMs, packetCounter);
}

uint32_t bg4ctl_notifications_sendLogMessage(bg4ctl_notifications* self, bg4ctl_iodevice* device, uint32_t level,
                                             const char* text, uint32_t timeoutMs)
{
    return sendText(self, device, bg4ctl_notificationLogMessage, level, text, timeoutMs, 0);
}

uint32_t bg4ctl_notifications_sendStatusChange(bg4ctl_notifications* self, bg4ctl_iodevice* device, uint32_t status,
                                               bool flag, uint32_t timeoutMs)
{
    return sendPair(self, device, bg4ctl_notificationStatusChange, status, flag ? 1 : 0, timeoutMs);
}

uint32_t bg4ctl_notifications_sendEventReport(bg4ctl_notifications* self, bg4ctl_iodevice* device,
                                              const bg4ctl_keyvalueblob_t* blob, uint32_t timeoutMs)
{
    return sendBlob(self, device, bg4ctl_notificationEventReport, blob, timeoutMs);
}

uint32_t bg4ctl_notifications_sendRoomdockStatusChange(bg4ctl_notifications* self, bg4ctl_iodevice* device,
                                                       const bg4ctl_keyvalueblob_t* blob, uint32_t timeoutMs)
{
    return sendBlob(self, device, bg4ctl_notificationRoomdockStatusChange, blob, timeoutMs);
}

uint32_t bg4ctl_notificationHandler_getNotificationType(const uint8_t* payload, uint32_t length)
{
    if (!payload) {
        NOTIFY_ERROR("(buffer != NULL)");
        return bg4ctl_notificationInvalid;
    }
    if (length < 4)
        return bg4ctl_notificationInvalid;
    const uint32_t type = bg4ctl_readU32(payload);
    return type < bg4ctl_notificationTypeCount ? type : bg4ctl_notificationInvalid;
}

void bg4ctl_notifications_handleMessage(void* user, const uint8_t* payload, uint32_t length,
                                        const bg4ctl_messageContext* context)
{
    auto* self = static_cast<bg4ctl_notifications*>(user);
    const uint32_t type = bg4ctl_notificationHandler_getNotificationType(payload, length);
    // No type (under 4 bytes) or an unknown one: dropped.
    if (!self || type >= bg4ctl_notificationTypeCount)
        return;
    bg4ctl_iodevice* device = context->device;
    const uint32_t level = device ? bg4ctl_iodevice_getSecurityLevel(device) : 0;
    if (level < kRequiredLevel[type]) {
        NOTIFY_ERROR("Notification type %d not allowed in security level %d, should be at least %d", int(type),
                     int(level), int(kRequiredLevel[type]));
        bg4ctl_notifications_sendErrorReport(self, device, 1, 0, "Unauthorized notification called.", 0);
        return;
    }
    const Slot& slot = self->slots[type];
    const uint8_t* data = payload + 4;
    const uint32_t dataLength = length - 4;
    if (!slot.function || dataLength < kMinimumData[type])
        return;
    char text[bg4ctl_notificationTextSize + 1];
    if (type == bg4ctl_notificationErrorReport || type == bg4ctl_notificationLogMessage) {
        std::memcpy(text, data + 4, bg4ctl_notificationTextSize);
        text[bg4ctl_notificationTextSize] = '\0';
    }
    switch (type) {
    case bg4ctl_notificationButtonEvent:
        reinterpret_cast<bg4ctl_buttonEventCallback>(slot.function)(slot.user, device, bg4ctl_readU32(data),
                                                                    bg4ctl_readU32(data + 4));
        break;
    case bg4ctl_notificationErrorReport:
        reinterpret_cast<bg4ctl_errorReportCallback>(slot.function)(slot.user, device, bg4ctl_readU32(data), text,
                                                                    context->packetCounter);
        break;
    case bg4ctl_notificationLogMessage:
        reinterpret_cast<bg4ctl_logMessageCallback>(slot.function)(slot.user, device, bg4ctl_readU32(data), text);
        break;
    case bg4ctl_notificationStatusChange:
        reinterpret_cast<bg4ctl_statusChangeCallback>(slot.function)(slot.user, device, bg4ctl_readU32(data),
                                                                     bg4ctl_readU32(data + 4) != 0);
        break;
    default: {
        // The Button's blob must lie inside the bytes received.
        const bg4ctl_keyvalueblob_t* blob = bg4ctl_keyvalueblob_create_handle(data, dataLength);
        if (blob)
            reinterpret_cast<bg4ctl_blobCallback>(slot.function)(slot.user, device, blob);
        break;
    }
    }
}
