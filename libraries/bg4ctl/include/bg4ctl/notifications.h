#pragma once

// Notifications (class 4): one-way messages of the Button (button events, log lines, status
// changes, event reports and room-dock status changes as key-value blobs) and the error report the
// core sends about a malformed or unauthorised message.
#include "bg4ctl/core.h"
#include "bg4ctl/keyvalueblob.h"

enum bg4ctl_notificationType : uint32_t {
    bg4ctl_notificationButtonEvent = 0,
    bg4ctl_notificationErrorReport = 1,
    bg4ctl_notificationLogMessage = 2,
    bg4ctl_notificationStatusChange = 3,
    bg4ctl_notificationEventReport = 4,
    bg4ctl_notificationRoomdockStatusChange = 5,
    bg4ctl_notificationTypeCount = 6,
    bg4ctl_notificationInvalid = 7,
};

constexpr uint32_t bg4ctl_notificationTextSize = 200;

struct bg4ctl_notifications;

typedef void (*bg4ctl_buttonEventCallback)(void* user, bg4ctl_iodevice* device, uint32_t buttonType,
                                           uint32_t buttonEvent);
// Texts reach callbacks terminated, at most 200 characters.
typedef void (*bg4ctl_errorReportCallback)(void* user, bg4ctl_iodevice* device, uint32_t code, const char* text,
                                           uint32_t packetCounter);
typedef void (*bg4ctl_logMessageCallback)(void* user, bg4ctl_iodevice* device, uint32_t level, const char* text);
typedef void (*bg4ctl_statusChangeCallback)(void* user, bg4ctl_iodevice* device, uint32_t status, bool flag);
// Only blobs that lie inside the received bytes reach the callback.
typedef void (*bg4ctl_blobCallback)(void* user, bg4ctl_iodevice* device, const bg4ctl_keyvalueblob_t* blob);

bg4ctl_notifications* bg4ctl_getNotifications(bg4ctl_context* context);

void bg4ctl_notifications_registerButtonEvent(bg4ctl_notifications* self, bg4ctl_buttonEventCallback f, void* user);
void bg4ctl_notifications_registerErrorReport(bg4ctl_notifications* self, bg4ctl_errorReportCallback f, void* user);
void bg4ctl_notifications_registerLogMessage(bg4ctl_notifications* self, bg4ctl_logMessageCallback f, void* user);
void bg4ctl_notifications_registerStatusChange(bg4ctl_notifications* self, bg4ctl_statusChangeCallback f, void* user);
void bg4ctl_notifications_registerEventReport(bg4ctl_notifications* self, bg4ctl_blobCallback f, void* user);
void bg4ctl_notifications_registerRoomdockStatusChange(bg4ctl_notifications* self, bg4ctl_blobCallback f, void* user);

// 0, 128 (null object, device or blob) or 130 (no buffer within the time-out).
uint32_t bg4ctl_notifications_sendNotification(bg4ctl_notifications* self, bg4ctl_iodevice* device, uint32_t type,
                                               uint32_t timeoutMs, const void* data, uint32_t length,
                                               uint32_t packetCounter);
uint32_t bg4ctl_notifications_sendButtonEvent(bg4ctl_notifications* self, bg4ctl_iodevice* device, uint32_t buttonType,
                                              uint32_t buttonEvent, uint32_t timeoutMs);
uint32_t bg4ctl_notifications_sendErrorReport(bg4ctl_notifications* self, bg4ctl_iodevice* device, uint32_t code,
                                              uint32_t timeoutMs, const char* text, uint32_t packetCounter);
uint32_t bg4ctl_notifications_sendLogMessage(bg4ctl_notifications* self, bg4ctl_iodevice* device, uint32_t level,
                                             const char* text, uint32_t timeoutMs);
uint32_t bg4ctl_notifications_sendStatusChange(bg4ctl_notifications* self, bg4ctl_iodevice* device, uint32_t status,
                                               bool flag, uint32_t timeoutMs);
uint32_t bg4ctl_notifications_sendEventReport(bg4ctl_notifications* self, bg4ctl_iodevice* device,
                                              const bg4ctl_keyvalueblob_t* blob, uint32_t timeoutMs);
uint32_t bg4ctl_notifications_sendRoomdockStatusChange(bg4ctl_notifications* self, bg4ctl_iodevice* device,
                                                       const bg4ctl_keyvalueblob_t* blob, uint32_t timeoutMs);

// The type of a notification payload: below 6 when it holds at least 4 bytes, else 7.
uint32_t bg4ctl_notificationHandler_getNotificationType(const uint8_t* payload, uint32_t length);

// Internal: made and registered for class 4 by bg4ctl_create.
bg4ctl_notifications* bg4ctl_notifications_create(bg4ctl_context* context);
void bg4ctl_notifications_destroy(bg4ctl_notifications* self);
void bg4ctl_notifications_handleMessage(void* user, const uint8_t* payload, uint32_t length,
                                        const bg4ctl_messageContext* context);
