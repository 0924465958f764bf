#pragma once

#include <stddef.h>
#include <stdint.h>

// rdcam: framing of the room-dock camera link ("rd-camera protocol"). A serializer turns commands
// and video frames into bytes for a write callback; a parser turns received bytes back into
// messages for a table of handlers. Both directions of the link are here, the room dock's
// included. No sockets, threads, logging or global state; every allocation goes through the
// caller's allocator. An instance must not be used from two threads at once.
//
// Wire: each message starts with a 32-bit little-endian word, length (header included) in bits
// 0-23 and the type in bits 24-31; at most 68 bytes. A Frame message announcing T is followed by
// T bytes of 1024-byte transfers (12-byte UVC-style payload header, up to 1012 bytes of data).
#ifdef __cplusplus
extern "C" {
#endif

enum rdcam_msg_type {
    RDCAM_MSG_FRAME = 0,
    RDCAM_MSG_START = 1,
    RDCAM_MSG_STOP = 2,
    RDCAM_MSG_CONTROL_INFO = 3,
    RDCAM_MSG_SET_CONTROL = 4,
    RDCAM_MSG_VERSION = 5,
    RDCAM_MSG_VALUE_PAIR = 6,
    RDCAM_MSG_CONTROL_LIST_RESET = 7,
    RDCAM_MSG_STATUS = 8,
    RDCAM_MSG_INFO = 9,
    RDCAM_MSG_REQUEST_OWNERSHIP = 10,
};

enum rdcam_result {
    RDCAM_OK = 0,
    RDCAM_ERROR_VERSION = 1,
    RDCAM_ERROR_INVALID_BUFFER = 2,
    RDCAM_ERROR_INVALID_INSTANCE = 3,
    RDCAM_ERROR_INVALID_PARAM = 4,
    RDCAM_ERROR_UNKNOWN = 5,
};

// Library status values; the wire numbers them differently (library 2..6 = wire 0..4, 0 and 1 =
// wire 5 and 6).
enum rdcam_status {
    RDCAM_STATUS_STARTED = 2,
    RDCAM_STATUS_STOPPED = 3,
    RDCAM_STATUS_UNAVAILABLE = 4,
    RDCAM_STATUS_NO_CAMERA = 5,
    RDCAM_STATUS_BAD_FORMAT = 6,
};

enum {
    RDCAM_MAX_MESSAGE = 68,
    RDCAM_TRANSFER_SIZE = 1024,
    RDCAM_PAYLOAD_HEADER_SIZE = 12,
    RDCAM_TRANSFER_DATA = RDCAM_TRANSFER_SIZE - RDCAM_PAYLOAD_HEADER_SIZE,
    RDCAM_INFO_TEXT_MAX = 50,
    RDCAM_MAX_CONTROL_ID = 31,
};

typedef struct rdcam_allocator {
    void* (*alloc)(size_t size);
    void (*free)(void* pointer);
    // Copies min(destinationSize, sourceSize) bytes.
    void (*copy)(void* destination, size_t destinationSize, const void* source, size_t sourceSize);
} rdcam_allocator;

typedef struct rdcam_config {
    int32_t size_limit; // at least 68; recorded, no other use
    const rdcam_allocator* allocator;
    void* user; // handed back to every callback
} rdcam_config;

// The in-memory ControlInfo (values in order 1..6; on the wire 5 precedes 4).
typedef struct rdcam_control_info {
    uint32_t id;
    char name[32];
    uint32_t value[6];
} rdcam_control_info;

typedef struct rdcam_handlers {
    void (*on_start)(void* user, uint32_t format, uint32_t width, uint32_t height, uint32_t frame_rate);
    void (*on_stop)(void* user);
    void (*on_request_ownership)(void* user);
    void (*on_value_pair)(void* user, uint32_t first, uint32_t second);
    // A piece of the T bytes that follow a Frame message, at `offset` within them.
    void (*on_frame_data)(void* user, const uint8_t* data, uint64_t length, uint64_t total, uint64_t offset);
    void (*on_reset)(void* user);
    // `text` is NUL-terminated (at most 50 characters), whatever the peer sent.
    void (*on_info)(void* user, uint16_t first, uint16_t second, const char* text, uint8_t third);
    void (*on_control_info)(void* user, const rdcam_control_info* info); // valid during the call only
    void (*on_control_list_reset)(void* user);
    void (*on_set_control)(void* user, uint32_t id, uint32_t value);
    void (*on_status)(void* user, uint32_t status); // library value
} rdcam_handlers;

typedef struct rdcam_parser rdcam_parser;
struct rdcam_parser {
    int32_t (*feed)(rdcam_parser* parser, const uint8_t* data, int64_t length);
    void (*reset)(rdcam_parser* parser);
    rdcam_allocator allocator;
    void* user;
    uint8_t* buffer; // RDCAM_MAX_MESSAGE bytes
    uint32_t buffer_size;
    uint64_t received; // of the current message, or of the current frame in frame-data state
    uint64_t expected; // 4, the message length, or the frame total in frame-data state
    const rdcam_handlers* handlers;
    int32_t size_limit;
    int32_t state; // 0 header, 1 frame data
    rdcam_control_info control_info;
    uint32_t peer_major, peer_minor, peer_third, peer_fourth;
    char info_text[52];
};

typedef void (*rdcam_write_fn)(void* user, const uint8_t* data, uint64_t length);

typedef struct rdcam_serializer rdcam_serializer;
typedef struct rdcam_serializer_ops {
    int32_t (*send_start)(rdcam_serializer* s, int32_t format, int32_t width, int32_t height, int32_t frame_rate);
    int32_t (*send_stop)(rdcam_serializer* s);
    int32_t (*send_request_ownership)(rdcam_serializer* s);
    int32_t (*send_info)(rdcam_serializer* s, uint16_t first, uint16_t second, uint8_t third, const char* text);
    int32_t (*send_set_control)(rdcam_serializer* s, int32_t id, uint32_t value);
    int32_t (*send_control_list_reset)(rdcam_serializer* s);
    int32_t (*send_control_info)(rdcam_serializer* s, const rdcam_control_info* info);
    int32_t (*send_frame)(rdcam_serializer* s, const uint8_t* frame, int64_t length, uint32_t presentation_time);
    int32_t (*send_value_pair)(rdcam_serializer* s, uint32_t first, uint32_t second);
    int32_t (*send_version)(rdcam_serializer* s);
    int32_t (*send_status)(rdcam_serializer* s, uint32_t status);
} rdcam_serializer_ops;

struct rdcam_serializer {
    rdcam_serializer_ops ops;
    rdcam_allocator allocator;
    void* user;
    uint8_t* scratch; // RDCAM_MAX_MESSAGE bytes
    rdcam_write_fn* write_slot; // read at every write
    int32_t size_limit;
    uint32_t frame_counter;
};

rdcam_parser* rdcam_parser_create(const rdcam_config* config, const rdcam_handlers* handlers);
void rdcam_parser_destroy(rdcam_parser* parser);
// What parser->feed and parser->reset point at.
int32_t rdcam_parser_feed(rdcam_parser* parser, const uint8_t* data, int64_t length);
void rdcam_parser_reset(rdcam_parser* parser);

rdcam_serializer* rdcam_serializer_create(const rdcam_config* config, rdcam_write_fn* write_slot);
void rdcam_serializer_destroy(rdcam_serializer* serializer);

// Transfer bytes for a frame of n bytes (0 when it does not fit in 32 bits).
uint64_t rdcam_frame_wire_size(uint64_t n);
uint32_t rdcam_status_to_wire(uint32_t status); // 0xFFFFFFFF for an invalid value
uint32_t rdcam_status_from_wire(uint32_t wire); // 0xFFFFFFFF for an invalid value

#ifdef __cplusplus
}
#endif
