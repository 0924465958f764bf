/*
 * Builds and decodes messages that start with a little-endian word: the type in the top byte, the
 * total length in the low 24 bits. The encode functions lay out a payload and pass it to build,
 * which assembles the message in the encoder's one buffer and calls the write function. The
 * decoder handles a message in place when it arrives whole and gathers it in its own buffer when
 * it is split, with fill and expected recording the progress. Until a Version message with first
 * word 3 has arrived, it refuses all other messages.
 */
#include "SpeakerphoneCodec.h"

#include <string.h>

namespace {

// Total message lengths indexed by type, header included: type 0 is 4 + 16 = 20 and type 2 is 4 +
// 8 = 12. A new type needs an entry here, since build uses the type as an index without a check.
const uint32_t kLength[6] = {20, 5, 12, 5, 4, 8};
// Stands in for the type when there is no full header. A real type is a single byte, so the two
// cannot collide.
constexpr uint32_t kTooShort = 0xFFFFFFFFu;

// Each byte is widened before the shift, as a top byte of 0x80 or more would not fit a signed int.
// Working by bytes also makes the result independent of the host's byte order and of alignment.
uint32_t get32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
void put32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

bool complete(const SpeakerphoneAllocator* a) { return a && a->allocate && a->free && a->boundedCopy; }

// Header of a message of `length` bytes into buffer; refuses what cannot be a header.
int writeHeader(uint8_t* buffer, uint32_t capacity, uint32_t type, uint32_t length)
{
    // A length above 24 bits would spill into the type byte.
    if (!buffer || capacity < 4 || length < 4 || length > 0xFFFFFFu || type > SpeakerphoneThreeStateReport)
        return SpeakerphoneInvalidBuffer;
    // Type 2 with length 12 gives 0x0200000C, on the wire 0C 00 00 02.
    put32(buffer, type << 24 | length);
    return SpeakerphoneOk;
}

int build(SpeakerphoneEncoder* e, uint32_t type, const uint8_t* payload, uint32_t payloadLength)
{
    if (!e)
        return SpeakerphoneInvalidInstance;
    const uint32_t length = kLength[type];
    if (!e->write || !e->buffer || e->capacity < length)
        return SpeakerphoneInvalidBuffer;
    const int header = writeHeader(e->buffer, e->capacity, type, length);
    if (header != SpeakerphoneOk)
        return header;
    // Skipped for a message that is only a header, whose payload pointer is null.
    if (payloadLength > 0)
        e->allocator.boundedCopy(e->buffer + 4, e->capacity - 4, payload, payloadLength);
    // The next message overwrites this buffer, so the receiver has to use or copy the bytes before
    // another message is built.
    e->write(e->context, e->buffer, length);
    return SpeakerphoneOk;
}

int encodeVersion(SpeakerphoneEncoder* e)
{
    // Four words go out: 3, 3, 0, 0.
    uint8_t p[16] = {};
    put32(p, 3);
    put32(p + 4, 3);
    return build(e, SpeakerphoneVersion, p, sizeof p);
}

int encodeMicMute(SpeakerphoneEncoder* e, uint8_t state) { return build(e, SpeakerphoneMicMute, &state, 1); }
int encodeMicActive(SpeakerphoneEncoder* e, uint8_t state) { return build(e, SpeakerphoneMicActive, &state, 1); }
int encodeRequestTakeover(SpeakerphoneEncoder* e) { return build(e, SpeakerphoneRequestTakeover, nullptr, 0); }

int encodeHidReport(SpeakerphoneEncoder* e, uint32_t code, uint32_t value)
{
    // Tested ahead of the code so that a null encoder is reported as such even when the code is
    // invalid too.
    if (!e)
        return SpeakerphoneInvalidInstance;
    // Only the low byte is limited, to 1 through 7; the upper bits pass unchecked. 0x0107 is
    // accepted and 0x0100 refused.
    const uint32_t low = code & 0xFF;
    if (low == 0 || low > 7)
        return SpeakerphoneInvalidBuffer;
    uint8_t p[8];
    put32(p, code);
    put32(p + 4, value);
    return build(e, SpeakerphoneHidReport, p, sizeof p);
}

int encodeThreeState(SpeakerphoneEncoder* e, uint32_t value)
{
    if (!e)
        return SpeakerphoneInvalidInstance;
    if (value > 2)
        return SpeakerphoneInvalidBuffer;
    uint8_t p[4];
    put32(p, value);
    return build(e, SpeakerphoneThreeStateReport, p, sizeof p);
}

// One complete message of n bytes.
int handle(SpeakerphoneDecoder* d, const uint8_t* m, uint32_t n)
{
    // n is the length the header claims and can be 0 to 3, in which case no type is read.
    const uint32_t type = n >= 4 ? m[3] : kTooShort;
    // Comes before all other checks, so a message that is too short also gets "not allowed" while
    // the gate is closed. The version starts out as zeros, which means closed.
    if (type != SpeakerphoneVersion && d->version[0] != 3)
        return SpeakerphoneNotAllowed;
    const SpeakerphoneDecoderCallbacks& cb = d->callbacks;
    switch (type) {
    case SpeakerphoneVersion:
        // Each Version message replaces the stored one. One shorter than 20 bytes stores zeros and
        // so closes the gate again, yet the result is Ok.
        for (int i = 0; i < 4; ++i)
            d->version[i] = n >= 20 ? get32(m + 4 + 4 * i) : 0;
        return SpeakerphoneOk;
    case SpeakerphoneMicMute:
    case SpeakerphoneMicActive: {
        // Only a minimum is required here and in the cases below; extra bytes in a longer message
        // are ignored.
        if (n < 5)
            return SpeakerphoneInvalidBuffer;
        auto callback = type == SpeakerphoneMicMute ? cb.micMute : cb.micActive;
        if (callback)
            callback(d->context, m[4]);
        return SpeakerphoneOk;
    }
    case SpeakerphoneHidReport:
        if (n < 12)
            return SpeakerphoneInvalidBuffer;
        if (cb.hidReport)
            cb.hidReport(d->context, get32(m + 4), get32(m + 8));
        return SpeakerphoneOk;
    case SpeakerphoneRequestTakeover:
        if (cb.requestTakeover)
            cb.requestTakeover(d->context);
        return SpeakerphoneOk;
    case SpeakerphoneThreeStateReport: {
        if (n < 8)
            return SpeakerphoneInvalidBuffer;
        const uint32_t value = get32(m + 4);
        if (value > 2)
            return SpeakerphoneInvalidBuffer;
        if (cb.threeStateReport)
            cb.threeStateReport(d->context, value);
        return SpeakerphoneOk;
    }
    case kTooShort:
        return SpeakerphoneInvalidBuffer;
    default:
        return SpeakerphoneOk; // unknown type: skipped
    }
}

// Makes the decoder wait for a new header. The stored version is left alone, so the gate stays as
// it was.
void idle(SpeakerphoneDecoder* d)
{
    d->fill = 0;
    d->expected = SPEAKERPHONE_HEADER_SIZE;
}

} // namespace

extern "C" {

SpeakerphoneEncoder* createSpeakerphoneEncoder(const SpeakerphoneAllocator* allocator, const SpeakerphoneWriteFn* write,
                                               void* context)
{
    // The write pointer must not be null, but the function it points to may be; build then refuses
    // each message.
    if (!complete(allocator) || !write)
        return nullptr;
    auto* e = static_cast<SpeakerphoneEncoder*>(allocator->allocate(sizeof(SpeakerphoneEncoder)));
    if (!e)
        return nullptr;
    memset(e, 0, sizeof *e);
    e->buffer = static_cast<uint8_t*>(allocator->allocate(SPEAKERPHONE_MAX_MESSAGE));
    if (!e->buffer) {
        allocator->free(e);
        return nullptr;
    }
    e->version = encodeVersion;
    e->micMute = encodeMicMute;
    e->hidReport = encodeHidReport;
    e->micActive = encodeMicActive;
    e->requestTakeover = encodeRequestTakeover;
    e->threeStateReport = encodeThreeState;
    // The allocator and the write function are copied, so the caller's structures need not outlive
    // this call.
    e->allocator = *allocator;
    e->context = context;
    e->capacity = SPEAKERPHONE_MAX_MESSAGE;
    e->write = *write;
    return e;
}

SpeakerphoneDecoder* createSpeakerphoneDecoder(const SpeakerphoneAllocator* allocator,
                                               const SpeakerphoneDecoderCallbacks* callbacks, void* context)
{
    if (!complete(allocator) || !callbacks)
        return nullptr;
    auto* d = static_cast<SpeakerphoneDecoder*>(allocator->allocate(sizeof(SpeakerphoneDecoder)));
    if (!d)
        return nullptr;
    // Clears the memory the allocator returned, which also sets the version to zeros and so starts
    // with the gate closed.
    memset(d, 0, sizeof *d);
    d->buffer = static_cast<uint8_t*>(allocator->allocate(SPEAKERPHONE_MAX_MESSAGE));
    if (!d->buffer) {
        allocator->free(d);
        return nullptr;
    }
    d->feed = speakerphoneDecoderFeed;
    d->reset = speakerphoneDecoderReset;
    d->allocator = *allocator;
    d->context = context;
    d->capacity = SPEAKERPHONE_MAX_MESSAGE;
    d->callbacks = *callbacks;
    idle(d);
    return d;
}

void destroySpeakerphoneEncoder(SpeakerphoneEncoder** encoder)
{
    if (!encoder || !*encoder)
        return;
    // The free function is taken out first because it is stored in the object about to be
    // released. The buffer goes before the object for the same reason.
    void (*release)(void*) = (*encoder)->allocator.free;
    release((*encoder)->buffer);
    release(*encoder);
    *encoder = nullptr;
}

void destroySpeakerphoneDecoder(SpeakerphoneDecoder** decoder)
{
    if (!decoder || !*decoder)
        return;
    void (*release)(void*) = (*decoder)->allocator.free;
    release((*decoder)->buffer);
    release(*decoder);
    *decoder = nullptr;
}

// Passes the bytes straight to the write function, without a header, a length limit or a copy into
// the encoder's buffer.
int speakerphoneEncoderWriteRaw(SpeakerphoneEncoder* encoder, const uint8_t* bytes, int64_t length)
{
    if (!encoder)
        return SpeakerphoneInvalidInstance;
    if (!encoder->write || !bytes || length <= 0)
        return SpeakerphoneInvalidBuffer;
    encoder->write(encoder->context, bytes, length);
    return SpeakerphoneOk;
}

// Takes one message, or part of one, from the input and reports in consumed how far the caller may
// advance. When it returns Ok, consumed is at least 1, which is what lets the feed loop end: a
// claimed length of 0 never gets Ok from handle.
int speakerphoneDecoderStep(SpeakerphoneDecoder* d, const uint8_t* in, uint32_t remaining, uint32_t* consumed)
{
    *consumed = 0;
    // Nothing is gathered yet and the whole header is here, so the message can be read in place
    // without copying.
    if (d->fill == 0 && remaining >= d->expected) {
        const uint32_t length = get32(in) & 0xFFFFFFu;
        if (length > d->capacity)
            return SpeakerphoneInvalidParam;
        // The message continues in a later piece. If 7 bytes of a 12-byte message are here, fill
        // becomes 7 and expected 12, and the next step takes the remaining 5.
        if (length > remaining) {
            d->allocator.boundedCopy(d->buffer, d->capacity, in, remaining);
            d->fill = remaining;
            d->expected = length;
            *consumed = remaining;
            return SpeakerphoneOk;
        }
        const int result = handle(d, in, length);
        if (result == SpeakerphoneOk)
            *consumed = length;
        return result;
    }
    uint32_t n = d->expected - d->fill;
    if (n > remaining)
        n = remaining;
    d->allocator.boundedCopy(d->buffer + d->fill, d->capacity - d->fill, in, n);
    d->fill += n;
    *consumed = n;
    if (d->fill < d->expected)
        return SpeakerphoneOk;
    // Only the header has been gathered, so the real length becomes known just now. Fed byte by
    // byte, a 5-byte message gets here at its fourth byte, expected becomes 5, and the fifth byte
    // completes it.
    if (d->expected == SPEAKERPHONE_HEADER_SIZE) {
        const uint32_t length = get32(d->buffer) & 0xFFFFFFu;
        if (length > d->capacity) {
            // Drops the gathered header, so the next feed starts on a new message.
            idle(d);
            return SpeakerphoneInvalidParam;
        }
        if (length > SPEAKERPHONE_HEADER_SIZE) {
            d->expected = length;
            return SpeakerphoneOk;
        }
        d->expected = length; // 4: complete; below 4: complete and too short
    }
    const int result = handle(d, d->buffer, d->expected);
    // Done only after handle, which reads from the buffer, and whatever the result, so a refused
    // message does not stay behind.
    idle(d);
    return result;
}

int speakerphoneDecoderFeed(SpeakerphoneDecoder* d, const uint8_t* bytes, int64_t length)
{
    if (!bytes || length <= 0)
        return SpeakerphoneInvalidBuffer;
    if (!d)
        return SpeakerphoneInvalidInstance;
    // Pieces beyond 4 GiB do not occur on this link; they are taken as the 32-bit count.
    uint32_t remaining = uint32_t(length);
    while (remaining > 0) {
        uint32_t consumed = 0;
        const int result = speakerphoneDecoderStep(d, bytes, remaining, &consumed);
        // The first failure ends the feed, and the rest of this piece is not decoded.
        if (result != SpeakerphoneOk)
            return result;
        bytes += consumed;
        remaining -= consumed;
    }
    return SpeakerphoneOk;
}

void speakerphoneDecoderReset(SpeakerphoneDecoder* decoder)
{
    if (decoder)
        idle(decoder);
}

int speakerphoneDecoderVersionAccepted(const SpeakerphoneDecoder* decoder) { return decoder && decoder->version[0] == 3; }
// True while part of a message is waiting for the rest.
int speakerphoneDecoderCollecting(const SpeakerphoneDecoder* decoder) { return decoder && decoder->fill > 0; }

int speakerphoneJoinHeader(uint32_t type, uint32_t length, uint32_t* word)
{
    // Checks only that both values fit the word; unlike writeHeader it allows types beyond the
    // known ones and lengths below 4.
    if (!word || type > 0xFF || length > 0xFFFFFFu)
        return SpeakerphoneInvalidParam;
    *word = type << 24 | length;
    return SpeakerphoneOk;
}

void speakerphoneSplitHeader(uint32_t word, uint32_t* type, uint32_t* length)
{
    // Either output may be null when the caller wants just the other one.
    if (type)
        *type = word >> 24;
    if (length)
        *length = word & 0xFFFFFFu;
}

// Returns string literals, so the caller must not release them, and unlisted codes get a text as
// well, never null.
const char* speakerphoneResultText(int result)
{
    switch (result) {
    case SpeakerphoneOk:
        return "ok";
    case SpeakerphoneNotAllowed:
        return "not allowed";
    case SpeakerphoneInvalidBuffer:
        return "invalid buffer";
    case SpeakerphoneInvalidInstance:
        return "invalid instance";
    case SpeakerphoneInvalidParam:
        return "invalid param";
    case SpeakerphoneUnknownError:
        return "unknown error";
    default:
        return "<unkown>";
    }
}
}
