#ifndef DATAPUMP_FRAMEMUX_H
#define DATAPUMP_FRAMEMUX_H

/* The frame codec of the data pump: frames of a 4-byte header (16-bit little-endian payload length,
   channel id, 8-bit sequence number), the payload and zero padding to a multiple of 4 bytes. A C
   component with its own allocator; one handle is used by one sender and one receiver at a time. */
#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct FrameMuxAllocator {
    void* (*allocate)(size_t size);
    void (*free)(void* pointer);
} FrameMuxAllocator;

typedef void (*FrameMuxOutput)(void* user, const uint8_t* data, uint16_t length);
typedef void (*FrameMuxFrame)(void* user, const uint8_t* data, uint16_t length, uint8_t channelId);

typedef struct FrameMux FrameMux;
struct FrameMux {
    bool (*setOutputCallback)(FrameMux* self, FrameMuxOutput callback, void* user);
    bool (*setFrameCallback)(FrameMux* self, FrameMuxFrame callback, void* user);
    /* Frames n (1..65535) bytes for a channel and hands header, aligned payload and padded tail to
       the output callback, in order. The sequence number is used up even without a callback. */
    bool (*send)(FrameMux* self, const uint8_t* data, uint16_t n, uint8_t channelId);
    /* Takes one received piece of any size; payload reaches the frame callback as it arrives (a
       frame may come in several parts; a frame of length 0 gives one call with 0 bytes). */
    bool (*feed)(FrameMux* self, const uint8_t* data, uint16_t n);
    uint16_t (*headerSize)(FrameMux* self);
};

/* Null when the allocator or one of its functions is null or an allocation fails. */
FrameMux* framemux_create(const FrameMuxAllocator* allocator);
/* Frees the handle and its buffers and clears *handle; nothing for a null handle. */
void framemux_destroy(FrameMux** handle);

#ifdef __cplusplus
}
#endif

#endif
