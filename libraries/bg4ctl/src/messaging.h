#pragma once

// Internal: how the message kinds build and queue one message.
#include "bg4ctl/core.h"

#include <cstddef>

// Takes a send buffer (waiting at most timeoutMs), writes the header, the leading words (type and,
// for replies, status) and the data, and queues it. False, with nothing queued, when no buffer
// comes or the payload would not fit; the buffer then goes back to its pool.
bool bg4ctl_sendComposed(bg4ctl_context* context, bg4ctl_iodevice* device, uint32_t messageClass, uint32_t priority,
                         const uint32_t* packetCounterIn, uint32_t* packetCounterOut, const uint32_t* words,
                         uint32_t wordCount, const void* data, uint32_t length, uint32_t timeoutMs);

// The error report about a message too short to be read (code 2, its packet counter, time-out 0).
void bg4ctl_reportInvalidPayloadSize(bg4ctl_context* context, bg4ctl_iodevice* device, uint32_t packetCounter);

// Bounded copy of a text field: at most size bytes, stops at the first NUL.
size_t bg4ctl_boundedLength(const char* text, size_t size);

// The given device, or the context's default device when it is null.
bg4ctl_iodevice* bg4ctl_resolveDevice(bg4ctl_context* context, bg4ctl_iodevice* device);
