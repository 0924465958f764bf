#include "rdcam.h"

#include <string.h>

namespace {

const uint32_t kMessageSize[11] = {8, 20, 4, 68, 12, 20, 12, 4, 8, 60, 4};
const uint32_t kWireOfStatus[7] = {5, 6, 0, 1, 2, 3, 4};
const uint32_t kStatusOfWire[7] = {2, 3, 4, 5, 6, 0, 1};
constexpr uint32_t kInvalid = 0xFFFFFFFFu;

uint32_t get32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t get16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
void put32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}
void put16(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

bool allocatorComplete(const rdcam_allocator* a) { return a && a->alloc && a->free && a->copy; }

void toHeaderState(rdcam_parser* p)
{
    p->state = 0;
    p->received = 0;
    p->expected = 4;
}

// One complete message of `length` bytes.
int32_t dispatch(rdcam_parser* p, const uint8_t* m, uint64_t length)
{
    const bool malformed = length < 4;
    const uint32_t type = malformed ? kInvalid : m[3];
    if (type != RDCAM_MSG_VERSION && p->peer_major != 2)
        return RDCAM_ERROR_VERSION;
    if (malformed)
        return RDCAM_ERROR_INVALID_BUFFER;
    if (type > RDCAM_MSG_REQUEST_OWNERSHIP)
        return RDCAM_OK;
    if (length < kMessageSize[type])
        return RDCAM_ERROR_INVALID_BUFFER;
    const rdcam_handlers* h = p->handlers;
    switch (type) {
    case RDCAM_MSG_FRAME: {
        const uint32_t total = get32(m + 4);
        if (total == 0) { // nothing follows: one empty piece, and the header state stays
            if (h->on_frame_data)
                h->on_frame_data(p->user, m + length, 0, 0, 0);
            return RDCAM_OK;
        }
        p->state = 1;
        p->received = 0;
        p->expected = total;
        return RDCAM_OK;
    }
    case RDCAM_MSG_START: {
        const uint32_t format = get32(m + 4), width = get32(m + 8), height = get32(m + 12), rate = get32(m + 16);
        if (format != 0)
            return RDCAM_OK;
        if (width == 0 || height == 0 || rate == 0)
            return RDCAM_ERROR_INVALID_BUFFER;
        if (h->on_start)
            h->on_start(p->user, format, width, height, rate);
        return RDCAM_OK;
    }
    case RDCAM_MSG_STOP:
        if (h->on_stop)
            h->on_stop(p->user);
        return RDCAM_OK;
    case RDCAM_MSG_CONTROL_INFO: {
        const uint32_t id = get32(m + 4);
        if (id > RDCAM_MAX_CONTROL_ID)
            return RDCAM_OK;
        rdcam_control_info& info = p->control_info;
        info.id = id;
        p->allocator.copy(info.name, sizeof info.name, m + 8, 32);
        info.value[0] = get32(m + 40);
        info.value[1] = get32(m + 44);
        info.value[2] = get32(m + 48);
        info.value[4] = get32(m + 52);
        info.value[3] = get32(m + 56);
        info.value[5] = get32(m + 64);
        if (h->on_control_info)
            h->on_control_info(p->user, &info);
        return RDCAM_OK;
    }
    case RDCAM_MSG_SET_CONTROL: {
        const uint32_t id = get32(m + 4);
        if (id > RDCAM_MAX_CONTROL_ID)
            return RDCAM_OK;
        if (h->on_set_control)
            h->on_set_control(p->user, id, get32(m + 8));
        return RDCAM_OK;
    }
    case RDCAM_MSG_VERSION:
        p->peer_major = get32(m + 4);
        p->peer_minor = get32(m + 8);
        p->peer_third = get32(m + 12);
        p->peer_fourth = get32(m + 16);
        return RDCAM_OK;
    case RDCAM_MSG_VALUE_PAIR:
        if (h->on_value_pair)
            h->on_value_pair(p->user, get32(m + 4), get32(m + 8));
        return RDCAM_OK;
    case RDCAM_MSG_CONTROL_LIST_RESET:
        if (h->on_control_list_reset)
            h->on_control_list_reset(p->user);
        return RDCAM_OK;
    case RDCAM_MSG_STATUS: {
        const uint32_t wire = get32(m + 4);
        if (wire > 6)
            return RDCAM_OK;
        if (h->on_status)
            h->on_status(p->user, kStatusOfWire[wire]);
        return RDCAM_OK;
    }
    case RDCAM_MSG_INFO:
        // The peer's text need not be terminated: hand on a terminated copy of at most 50 characters.
        memset(p->info_text, 0, sizeof p->info_text);
        p->allocator.copy(p->info_text, RDCAM_INFO_TEXT_MAX, m + 9, 51);
        if (h->on_info)
            h->on_info(p->user, get16(m + 4), get16(m + 6), p->info_text, m[8]);
        return RDCAM_OK;
    case RDCAM_MSG_REQUEST_OWNERSHIP:
        if (h->on_request_ownership)
            h->on_request_ownership(p->user);
        return RDCAM_OK;
    }
    return RDCAM_OK;
}

// Header state: consumes bytes into *used; returns the step's result.
int32_t headerStep(rdcam_parser* p, const uint8_t* in, uint64_t remaining, uint64_t* used)
{
    *used = 0;
    if (p->received == 0 && remaining >= p->expected) {
        const uint32_t length = get32(in) & 0xFFFFFFu;
        if (length > RDCAM_MAX_MESSAGE)
            return RDCAM_ERROR_INVALID_PARAM;
        if (length <= remaining) {
            const int32_t result = dispatch(p, in, length);
            if (result == RDCAM_OK)
                *used = length;
            return result;
        }
        p->allocator.copy(p->buffer, p->buffer_size, in, size_t(remaining));
        p->received = remaining;
        p->expected = length;
        *used = remaining;
        return RDCAM_OK;
    }
    uint64_t n = p->expected - p->received;
    if (n > remaining)
        n = remaining;
    p->allocator.copy(p->buffer + p->received, size_t(p->buffer_size - p->received), in, size_t(n));
    p->received += n;
    *used = n;
    if (p->received < p->expected)
        return RDCAM_OK;
    if (p->expected == 4) {
        const uint32_t length = get32(p->buffer) & 0xFFFFFFu;
        if (length > RDCAM_MAX_MESSAGE) {
            toHeaderState(p);
            *used = 0;
            return RDCAM_ERROR_INVALID_PARAM;
        }
        if (length > 4) {
            p->expected = length;
            return RDCAM_OK;
        }
        if (length < 4) {
            // Malformed: what dispatch says of a message too short to have a type.
            toHeaderState(p);
            *used = 0;
            return dispatch(p, p->buffer, length);
        }
    }
    // A whole message is buffered. Frame switches to frame-data state; every other outcome, a
    // failure included, leaves an empty buffer awaiting the next header.
    const int32_t result = dispatch(p, p->buffer, p->expected);
    if (result != RDCAM_OK)
        *used = 0;
    if (p->state == 0)
        toHeaderState(p);
    return result;
}

uint64_t frameStep(rdcam_parser* p, const uint8_t* in, uint64_t remaining)
{
    uint64_t chunk = p->expected - p->received;
    if (chunk > remaining)
        chunk = remaining;
    if (p->handlers->on_frame_data)
        p->handlers->on_frame_data(p->user, in, chunk, p->expected, p->received);
    p->received += chunk;
    if (p->received == p->expected)
        toHeaderState(p);
    return chunk;
}

// ---- serializer ----

void writeOut(rdcam_serializer* s, const uint8_t* data, uint64_t length)
{
    rdcam_write_fn write = *s->write_slot;
    if (write && data && length > 0)
        write(s->user, data, length);
}

uint8_t* begin(rdcam_serializer* s, uint32_t type)
{
    memset(s->scratch, 0, RDCAM_MAX_MESSAGE);
    put32(s->scratch, kMessageSize[type] | type << 24);
    return s->scratch;
}

void finish(rdcam_serializer* s, uint32_t type) { writeOut(s, s->scratch, kMessageSize[type]); }

int32_t sendStart(rdcam_serializer* s, int32_t format, int32_t width, int32_t height, int32_t rate)
{
    if (!s)
        return RDCAM_ERROR_INVALID_INSTANCE;
    if (width <= 0 || height <= 0 || rate <= 0)
        return RDCAM_ERROR_INVALID_PARAM;
    if (format != 0)
        return RDCAM_OK;
    uint8_t* m = begin(s, RDCAM_MSG_START);
    put32(m + 4, 0);
    put32(m + 8, uint32_t(width));
    put32(m + 12, uint32_t(height));
    put32(m + 16, uint32_t(rate));
    finish(s, RDCAM_MSG_START);
    return RDCAM_OK;
}

int32_t sendEmpty(rdcam_serializer* s, uint32_t type)
{
    if (!s)
        return RDCAM_ERROR_INVALID_INSTANCE;
    begin(s, type);
    finish(s, type);
    return RDCAM_OK;
}

int32_t sendStop(rdcam_serializer* s) { return sendEmpty(s, RDCAM_MSG_STOP); }
int32_t sendRequestOwnership(rdcam_serializer* s) { return sendEmpty(s, RDCAM_MSG_REQUEST_OWNERSHIP); }
int32_t sendControlListReset(rdcam_serializer* s) { return sendEmpty(s, RDCAM_MSG_CONTROL_LIST_RESET); }

int32_t sendInfo(rdcam_serializer* s, uint16_t first, uint16_t second, uint8_t third, const char* text)
{
    if (!s)
        return RDCAM_ERROR_INVALID_INSTANCE;
    const size_t length = text ? strnlen(text, RDCAM_INFO_TEXT_MAX + 1) : 0;
    if (length > RDCAM_INFO_TEXT_MAX)
        return RDCAM_ERROR_INVALID_PARAM;
    uint8_t* m = begin(s, RDCAM_MSG_INFO);
    put16(m + 4, first);
    put16(m + 6, second);
    m[8] = third;
    if (length > 0)
        s->allocator.copy(m + 9, 51, text, length);
    finish(s, RDCAM_MSG_INFO);
    return RDCAM_OK;
}

int32_t sendSetControl(rdcam_serializer* s, int32_t id, uint32_t value)
{
    if (!s)
        return RDCAM_ERROR_INVALID_INSTANCE;
    if (id < 0 || id > RDCAM_MAX_CONTROL_ID)
        return RDCAM_OK;
    uint8_t* m = begin(s, RDCAM_MSG_SET_CONTROL);
    put32(m + 4, uint32_t(id));
    put32(m + 8, value);
    finish(s, RDCAM_MSG_SET_CONTROL);
    return RDCAM_OK;
}

int32_t sendControlInfo(rdcam_serializer* s, const rdcam_control_info* info)
{
    if (!s)
        return RDCAM_ERROR_INVALID_INSTANCE;
    if (!info)
        return RDCAM_ERROR_INVALID_PARAM;
    if (info->id > RDCAM_MAX_CONTROL_ID)
        return RDCAM_OK;
    uint8_t* m = begin(s, RDCAM_MSG_CONTROL_INFO);
    put32(m + 4, info->id);
    s->allocator.copy(m + 8, 32, info->name, sizeof info->name);
    put32(m + 40, info->value[0]);
    put32(m + 44, info->value[1]);
    put32(m + 48, info->value[2]);
    put32(m + 52, info->value[4]);
    put32(m + 56, info->value[3]);
    put32(m + 64, info->value[5]);
    finish(s, RDCAM_MSG_CONTROL_INFO);
    return RDCAM_OK;
}

int32_t sendFrame(rdcam_serializer* s, const uint8_t* frame, int64_t length, uint32_t presentationTime)
{
    if (!s)
        return RDCAM_ERROR_INVALID_INSTANCE;
    if (!frame || length <= 0)
        return RDCAM_ERROR_INVALID_PARAM;
    const uint64_t total = rdcam_frame_wire_size(uint64_t(length));
    if (total == 0)
        return RDCAM_ERROR_INVALID_PARAM;
    uint8_t* m = begin(s, RDCAM_MSG_FRAME);
    put32(m + 4, uint32_t(total));
    finish(s, RDCAM_MSG_FRAME);
    const uint8_t flags = uint8_t(0x8C | (s->frame_counter & 1));
    ++s->frame_counter;
    uint64_t remaining = uint64_t(length);
    const uint8_t* at = frame;
    while (remaining > 0) {
        const uint64_t chunk = remaining < uint64_t(RDCAM_TRANSFER_DATA) ? remaining : uint64_t(RDCAM_TRANSFER_DATA);
        uint8_t header[RDCAM_PAYLOAD_HEADER_SIZE] = {RDCAM_PAYLOAD_HEADER_SIZE,
                                                     uint8_t(flags | (remaining <= RDCAM_TRANSFER_DATA ? 0x02 : 0))};
        put32(header + 2, presentationTime);
        writeOut(s, header, sizeof header);
        writeOut(s, at, chunk);
        at += chunk;
        remaining -= chunk;
    }
    return RDCAM_OK;
}

int32_t sendValuePair(rdcam_serializer* s, uint32_t first, uint32_t second)
{
    if (!s)
        return RDCAM_ERROR_INVALID_INSTANCE;
    uint8_t* m = begin(s, RDCAM_MSG_VALUE_PAIR);
    put32(m + 4, first);
    put32(m + 8, second);
    finish(s, RDCAM_MSG_VALUE_PAIR);
    return RDCAM_OK;
}

int32_t sendVersion(rdcam_serializer* s)
{
    if (!s)
        return RDCAM_ERROR_INVALID_INSTANCE;
    uint8_t* m = begin(s, RDCAM_MSG_VERSION);
    put32(m + 4, 2);
    put32(m + 8, 3);
    finish(s, RDCAM_MSG_VERSION);
    return RDCAM_OK;
}

int32_t sendStatus(rdcam_serializer* s, uint32_t status)
{
    if (!s)
        return RDCAM_ERROR_INVALID_INSTANCE;
    const uint32_t wire = rdcam_status_to_wire(status);
    if (wire == kInvalid)
        return RDCAM_OK;
    uint8_t* m = begin(s, RDCAM_MSG_STATUS);
    put32(m + 4, wire);
    finish(s, RDCAM_MSG_STATUS);
    return RDCAM_OK;
}

} // namespace

extern "C" {

uint64_t rdcam_frame_wire_size(uint64_t n)
{
    const uint64_t rest = n % RDCAM_TRANSFER_DATA;
    const uint64_t total = n / RDCAM_TRANSFER_DATA * RDCAM_TRANSFER_SIZE + (rest ? rest + RDCAM_PAYLOAD_HEADER_SIZE : 0);
    return total > 0xFFFFFFFFull ? 0 : total;
}

uint32_t rdcam_status_to_wire(uint32_t status) { return status <= 6 ? kWireOfStatus[status] : kInvalid; }
uint32_t rdcam_status_from_wire(uint32_t wire) { return wire <= 6 ? kStatusOfWire[wire] : kInvalid; }

rdcam_parser* rdcam_parser_create(const rdcam_config* config, const rdcam_handlers* handlers)
{
    if (!config || !allocatorComplete(config->allocator) || config->size_limit < RDCAM_MAX_MESSAGE || !handlers)
        return nullptr;
    const rdcam_allocator& a = *config->allocator;
    auto* p = static_cast<rdcam_parser*>(a.alloc(sizeof(rdcam_parser)));
    if (!p)
        return nullptr;
    memset(p, 0, sizeof *p);
    p->buffer = static_cast<uint8_t*>(a.alloc(RDCAM_MAX_MESSAGE));
    if (!p->buffer) {
        a.free(p);
        return nullptr;
    }
    memset(p->buffer, 0, RDCAM_MAX_MESSAGE);
    p->feed = rdcam_parser_feed;
    p->reset = rdcam_parser_reset;
    p->allocator = a;
    p->user = config->user;
    p->buffer_size = RDCAM_MAX_MESSAGE;
    p->handlers = handlers;
    p->size_limit = config->size_limit;
    toHeaderState(p);
    return p;
}

void rdcam_parser_destroy(rdcam_parser* parser)
{
    if (!parser)
        return;
    void (*release)(void*) = parser->allocator.free;
    release(parser->buffer);
    release(parser);
}

int32_t rdcam_parser_feed(rdcam_parser* p, const uint8_t* data, int64_t length)
{
    if (!data || length <= 0)
        return RDCAM_ERROR_INVALID_BUFFER;
    if (!p)
        return RDCAM_ERROR_INVALID_INSTANCE;
    uint64_t remaining = uint64_t(length);
    while (remaining > 0) {
        if (p->state == 1) {
            const uint64_t used = frameStep(p, data, remaining);
            data += used;
            remaining -= used;
            continue;
        }
        uint64_t used = 0;
        const int32_t result = headerStep(p, data, remaining, &used);
        if (result != RDCAM_OK)
            return result;
        data += used;
        remaining -= used;
    }
    return RDCAM_OK;
}

void rdcam_parser_reset(rdcam_parser* parser)
{
    if (!parser)
        return;
    toHeaderState(parser);
    if (parser->handlers->on_reset)
        parser->handlers->on_reset(parser->user);
}

rdcam_serializer* rdcam_serializer_create(const rdcam_config* config, rdcam_write_fn* write_slot)
{
    if (!config || !allocatorComplete(config->allocator) || config->size_limit < RDCAM_MAX_MESSAGE || !write_slot)
        return nullptr;
    const rdcam_allocator& a = *config->allocator;
    auto* s = static_cast<rdcam_serializer*>(a.alloc(sizeof(rdcam_serializer)));
    if (!s)
        return nullptr;
    memset(s, 0, sizeof *s);
    s->scratch = static_cast<uint8_t*>(a.alloc(RDCAM_MAX_MESSAGE));
    if (!s->scratch) {
        a.free(s);
        return nullptr;
    }
    s->ops = rdcam_serializer_ops{sendStart,       sendStop,       sendRequestOwnership, sendInfo,
                                  sendSetControl,  sendControlListReset, sendControlInfo, sendFrame,
                                  sendValuePair,   sendVersion,    sendStatus};
    s->allocator = a;
    s->user = config->user;
    s->write_slot = write_slot;
    s->size_limit = config->size_limit;
    s->frame_counter = 0;
    return s;
}

void rdcam_serializer_destroy(rdcam_serializer* serializer)
{
    if (!serializer)
        return;
    void (*release)(void*) = serializer->allocator.free;
    release(serializer->scratch);
    release(serializer);
}
}
