#pragma once

#include <stddef.h>
#include <stdint.h>

// Codec of the speakerphone control messages carried inside the room dock's TLS link. Each message
// is a 32-bit little-endian header word (length, header included, in bits 0-23, type in bits
// 24-31) and its payload; none is longer than 20 bytes. An encoder builds one message at a time and
// hands it to a write callback; a decoder reassembles a byte stream fed in arbitrary pieces and
// calls one callback per message type. Plain C, no sockets, threads, logs or locks: an instance is
// used by one thread at a time.
#ifdef __cplusplus
extern "C" {
#endif

// Two words carried unchanged by message type 2.
struct HidSpeakerphoneReport {
    uint32_t code;
    uint32_t value;
};

typedef enum SpeakerphoneMessageType {
    SpeakerphoneVersion = 0,
    SpeakerphoneMicMute = 1,
    SpeakerphoneHidReport = 2,
    SpeakerphoneMicActive = 3,
    SpeakerphoneRequestTakeover = 4,
    SpeakerphoneThreeStateReport = 5,
} SpeakerphoneMessageType;

typedef enum SpeakerphoneResult {
    SpeakerphoneOk = 0,
    SpeakerphoneNotAllowed = 1,
    SpeakerphoneInvalidBuffer = 2,
    SpeakerphoneInvalidInstance = 3,
    SpeakerphoneInvalidParam = 4,
    SpeakerphoneUnknownError = 5,
} SpeakerphoneResult;

enum { SPEAKERPHONE_MAX_MESSAGE = 20, SPEAKERPHONE_HEADER_SIZE = 4 };

typedef struct SpeakerphoneAllocator {
    void* (*allocate)(size_t size);
    void (*free)(void* memory);
    // Copies min(capacity, count) bytes.
    void (*boundedCopy)(void* destination, size_t capacity, const void* source, size_t count);
} SpeakerphoneAllocator;

typedef void (*SpeakerphoneWriteFn)(void* context, const uint8_t* bytes, int64_t length);

typedef struct SpeakerphoneEncoder SpeakerphoneEncoder;
struct SpeakerphoneEncoder {
    int (*version)(SpeakerphoneEncoder* encoder); // words 3, 3, 0, 0
    int (*micMute)(SpeakerphoneEncoder* encoder, uint8_t state);
    int (*hidReport)(SpeakerphoneEncoder* encoder, uint32_t code, uint32_t value); // code's low byte 1..7
    int (*micActive)(SpeakerphoneEncoder* encoder, uint8_t state);
    int (*requestTakeover)(SpeakerphoneEncoder* encoder);
    int (*threeStateReport)(SpeakerphoneEncoder* encoder, uint32_t value); // 0, 1 or 2
    SpeakerphoneAllocator allocator;
    void* context;
    uint32_t capacity;
    uint8_t* buffer;
    SpeakerphoneWriteFn write;
};

typedef struct SpeakerphoneDecoderCallbacks {
    void (*micMute)(void* context, uint8_t state);
    void (*hidReport)(void* context, uint32_t code, uint32_t value);
    void (*micActive)(void* context, uint8_t state);
    void (*requestTakeover)(void* context);
    void (*threeStateReport)(void* context, uint32_t value);
} SpeakerphoneDecoderCallbacks;

typedef struct SpeakerphoneDecoder SpeakerphoneDecoder;
struct SpeakerphoneDecoder {
    int (*feed)(SpeakerphoneDecoder* decoder, const uint8_t* bytes, int64_t length);
    void (*reset)(SpeakerphoneDecoder* decoder);
    SpeakerphoneAllocator allocator;
    void* context;
    uint8_t* buffer;
    uint32_t capacity;
    uint32_t fill;     // bytes held
    uint32_t expected; // 4 while a header is collected, then the message length
    SpeakerphoneDecoderCallbacks callbacks;
    uint32_t version[4]; // of the peer's last version message; the gate opens on version[0] == 3
};

SpeakerphoneEncoder* createSpeakerphoneEncoder(const SpeakerphoneAllocator* allocator, const SpeakerphoneWriteFn* write,
                                               void* context);
SpeakerphoneDecoder* createSpeakerphoneDecoder(const SpeakerphoneAllocator* allocator,
                                               const SpeakerphoneDecoderCallbacks* callbacks, void* context);
void destroySpeakerphoneEncoder(SpeakerphoneEncoder** encoder);
void destroySpeakerphoneDecoder(SpeakerphoneDecoder** decoder);

// Hands caller bytes to the write callback unchanged.
int speakerphoneEncoderWriteRaw(SpeakerphoneEncoder* encoder, const uint8_t* bytes, int64_t length);
// What decoder->feed and decoder->reset point at.
int speakerphoneDecoderFeed(SpeakerphoneDecoder* decoder, const uint8_t* bytes, int64_t length);
void speakerphoneDecoderReset(SpeakerphoneDecoder* decoder);
// One step of feed; *consumed tells how many bytes it took.
int speakerphoneDecoderStep(SpeakerphoneDecoder* decoder, const uint8_t* bytes, uint32_t length, uint32_t* consumed);
int speakerphoneDecoderVersionAccepted(const SpeakerphoneDecoder* decoder);
int speakerphoneDecoderCollecting(const SpeakerphoneDecoder* decoder);

// Header word helpers: type at most 255, length at most 0xFFFFFF.
int speakerphoneJoinHeader(uint32_t type, uint32_t length, uint32_t* word);
void speakerphoneSplitHeader(uint32_t word, uint32_t* type, uint32_t* length);

// "ok", "not allowed", ... ; "<unkown>" for any other value.
const char* speakerphoneResultText(int result);

#ifdef __cplusplus
}
#endif
