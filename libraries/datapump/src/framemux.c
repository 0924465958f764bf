#include "datapump/framemux.h"

#include <string.h>

enum { ALIGNMENT = 4, HEADER_SIZE = 4 };

typedef struct FrameMuxImpl {
    FrameMux ops; /* first: the handle is the operations */
    FrameMuxAllocator allocator;
    FrameMuxOutput output;
    void* outputUser;
    FrameMuxFrame frame;
    void* frameUser;
    uint8_t sequence;
    uint8_t* sendHeader;  /* 4 bytes */
    uint8_t* sendPadding; /* 4 bytes */
    uint8_t* receiveHeader; /* 4 bytes */
    uint16_t headerMissing;
    uint16_t payloadPending;
    uint16_t paddingPending;
    uint8_t receiveChannel;
} FrameMuxImpl;

static bool setOutputCallback(FrameMux* self, FrameMuxOutput callback, void* user)
{
    if (!self)
        return false;
    FrameMuxImpl* impl = (FrameMuxImpl*)self;
    impl->output = callback;
    impl->outputUser = user;
    return true;
}

static bool setFrameCallback(FrameMux* self, FrameMuxFrame callback, void* user)
{
    if (!self)
        return false;
    FrameMuxImpl* impl = (FrameMuxImpl*)self;
    impl->frame = callback;
    impl->frameUser = user;
    return true;
}

static bool sendFrame(FrameMux* self, const uint8_t* data, uint16_t n, uint8_t channelId)
{
    if (!self || !data || n == 0)
        return false;
    FrameMuxImpl* impl = (FrameMuxImpl*)self;
    impl->sendHeader[0] = (uint8_t)(n & 0xFF);
    impl->sendHeader[1] = (uint8_t)(n >> 8);
    impl->sendHeader[2] = channelId;
    impl->sendHeader[3] = impl->sequence++;
    if (!impl->output)
        return true;
    impl->output(impl->outputUser, impl->sendHeader, HEADER_SIZE);
    const uint16_t tail = n % ALIGNMENT;
    const uint16_t aligned = (uint16_t)(n - tail);
    if (aligned > 0)
        impl->output(impl->outputUser, data, aligned);
    if (tail != 0) {
        memset(impl->sendPadding, 0, ALIGNMENT);
        memcpy(impl->sendPadding, data + aligned, tail);
        impl->output(impl->outputUser, impl->sendPadding, ALIGNMENT);
    }
    return true;
}

static bool feed(FrameMux* self, const uint8_t* data, uint16_t n)
{
    if (!self || !data)
        return false;
    FrameMuxImpl* impl = (FrameMuxImpl*)self;
    uint16_t offset = 0;
    while (offset < n) {
        if (impl->payloadPending == 0) {
            while (impl->paddingPending > 0 && offset < n) {
                --impl->paddingPending;
                ++offset;
            }
            while (impl->headerMissing > 0 && offset < n) {
                impl->receiveHeader[HEADER_SIZE - impl->headerMissing] = data[offset++];
                --impl->headerMissing;
            }
            if (impl->headerMissing > 0)
                break;
            impl->receiveChannel = impl->receiveHeader[2];
            impl->payloadPending = (uint16_t)(impl->receiveHeader[0] | impl->receiveHeader[1] << 8);
            impl->paddingPending = (uint16_t)((ALIGNMENT - impl->payloadPending % ALIGNMENT) % ALIGNMENT);
            impl->headerMissing = HEADER_SIZE;
            if (impl->payloadPending == 0) {
                if (impl->frame)
                    impl->frame(impl->frameUser, data + offset, 0, impl->receiveChannel);
                continue;
            }
        }
        const uint16_t available = (uint16_t)(n - offset);
        const uint16_t take = available < impl->payloadPending ? available : impl->payloadPending;
        if (take == 0)
            break;
        if (impl->frame)
            impl->frame(impl->frameUser, data + offset, take, impl->receiveChannel);
        impl->payloadPending = (uint16_t)(impl->payloadPending - take);
        offset = (uint16_t)(offset + take);
    }
    return true;
}

static uint16_t headerSize(FrameMux* self)
{
    (void)self;
    return HEADER_SIZE;
}

FrameMux* framemux_create(const FrameMuxAllocator* allocator)
{
    if (!allocator || !allocator->allocate || !allocator->free)
        return NULL;
    FrameMuxImpl* impl = (FrameMuxImpl*)allocator->allocate(sizeof(FrameMuxImpl));
    if (!impl)
        return NULL;
    memset(impl, 0, sizeof(*impl));
    impl->allocator = *allocator;
    impl->sendHeader = (uint8_t*)allocator->allocate(HEADER_SIZE);
    impl->sendPadding = (uint8_t*)allocator->allocate(ALIGNMENT);
    impl->receiveHeader = (uint8_t*)allocator->allocate(HEADER_SIZE);
    if (!impl->sendHeader || !impl->sendPadding || !impl->receiveHeader) {
        FrameMux* handle = &impl->ops;
        framemux_destroy(&handle);
        return NULL;
    }
    memset(impl->sendHeader, 0, HEADER_SIZE);
    memset(impl->sendPadding, 0, ALIGNMENT);
    memset(impl->receiveHeader, 0, HEADER_SIZE);
    impl->headerMissing = HEADER_SIZE;
    impl->ops.setOutputCallback = setOutputCallback;
    impl->ops.setFrameCallback = setFrameCallback;
    impl->ops.send = sendFrame;
    impl->ops.feed = feed;
    impl->ops.headerSize = headerSize;
    return &impl->ops;
}

void framemux_destroy(FrameMux** handle)
{
    if (!handle || !*handle)
        return;
    FrameMuxImpl* impl = (FrameMuxImpl*)*handle;
    void (*release)(void*) = impl->allocator.free;
    if (impl->sendHeader)
        release(impl->sendHeader);
    if (impl->sendPadding)
        release(impl->sendPadding);
    if (impl->receiveHeader)
        release(impl->receiveHeader);
    release(impl);
    *handle = NULL;
}
