#pragma once

// Fixed-depth queues of fixed-size elements and byte ring buffers of the osa layer.
#include "osa/osa.h"

struct osaQueueCell;
struct osaRingbufferCell;
typedef osaQueueCell* osaQueueHandle;
typedef osaRingbufferCell* osaRingbufferHandle;

// Null when the element size or the depth is 0, or their product does not fit in 32 bits.
osaQueueHandle osa_queue_create(uint32_t elementSize, uint32_t depth);
uint32_t osa_queue_destroy(osaQueueHandle queue);
// Copies one element in; osaStatusError when the queue is full.
uint32_t osa_queue_send(osaQueueHandle queue, const void* element);
// Copies one element out, waiting up to timeoutMs (osaWaitForever is an ordinary number here).
uint32_t osa_queue_receive(osaQueueHandle queue, void* destination, uint32_t timeoutMs);
// Drops every element; osaStatusError on an empty queue.
uint32_t osa_queue_flush(osaQueueHandle queue);
uint32_t osa_queue_getCount(osaQueueHandle queue);
uint32_t osa_queue_getFreeCount(osaQueueHandle queue);
// Sending to the front and peeking: not available on this platform.
uint32_t osa_queue_sendToFront(osaQueueHandle queue);
uint32_t osa_queue_peek(osaQueueHandle queue);

osaRingbufferHandle osa_ringbuffer_create(uint32_t capacity);
uint32_t osa_ringbuffer_destroy(osaRingbufferHandle ring);
uint32_t osa_ringbuffer_write(osaRingbufferHandle ring, const void* source, uint32_t size);
uint32_t osa_ringbuffer_read(osaRingbufferHandle ring, void* destination, uint32_t size);
uint32_t osa_ringbuffer_peek(osaRingbufferHandle ring, void* destination, uint32_t size);
// count bytes starting count bytes after the read position, not consumed; osaStatusError when
// third is 0 or count exceeds the bytes held (twice the count beyond them is refused too).
uint32_t osa_ringbuffer_peekAt(osaRingbufferHandle ring, uint32_t count, void* destination, uint32_t third);
uint32_t osa_ringbuffer_getUsed(osaRingbufferHandle ring);
uint32_t osa_ringbuffer_getFree(osaRingbufferHandle ring);
