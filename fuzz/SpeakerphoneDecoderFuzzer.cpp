// The speakerphone message decoder reading a hostile stream. Input: one control byte (the size of
// the pieces the stream arrives in, 1..256), then the stream. No message may be delivered before the
// gate is open, a three-state value stays 0..2, and the decoder never holds more than its buffer.
#include "roomdock/speakerphone/SpeakerphoneCodec.h"

#include <cstdlib>
#include <cstring>

namespace {

struct State {
    SpeakerphoneDecoder* decoder = nullptr;
};

void boundedCopy(void* d, size_t capacity, const void* s, size_t count) { std::memcpy(d, s, capacity < count ? capacity : count); }

void gateOpen(void* context)
{
    if (!speakerphoneDecoderVersionAccepted(static_cast<State*>(context)->decoder))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const size_t piece = size_t(data[0]) + 1;
    static const SpeakerphoneAllocator heap = {std::malloc, std::free, boundedCopy};
    SpeakerphoneDecoderCallbacks callbacks{};
    callbacks.micMute = [](void* c, uint8_t) { gateOpen(c); };
    callbacks.micActive = [](void* c, uint8_t) { gateOpen(c); };
    callbacks.hidReport = [](void* c, uint32_t, uint32_t) { gateOpen(c); };
    callbacks.requestTakeover = [](void* c) { gateOpen(c); };
    callbacks.threeStateReport = [](void* c, uint32_t value) {
        gateOpen(c);
        if (value > 2)
            std::abort();
    };
    State state;
    state.decoder = createSpeakerphoneDecoder(&heap, &callbacks, &state);
    if (!state.decoder)
        return 0;
    for (size_t at = 1; at < size; at += piece) {
        const size_t n = size - at < piece ? size - at : piece;
        state.decoder->feed(state.decoder, data + at, int64_t(n));
        if (state.decoder->fill > state.decoder->capacity || state.decoder->expected > state.decoder->capacity)
            std::abort();
    }
    destroySpeakerphoneDecoder(&state.decoder);
    return 0;
}
