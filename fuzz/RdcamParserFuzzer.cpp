// The room-dock camera framing's parser reading a hostile stream. Input: one control byte (the size
// of the pieces the stream arrives in, 1..256), then the stream. Every frame piece must lie inside
// the frame total it announces, and no piece may be delivered that did not arrive.
#include "roomdock/camera/rdcam.h"

#include <cstdlib>
#include <cstring>

namespace {

struct Tally {
    uint64_t delivered = 0;
};

void boundedCopy(void* d, size_t dn, const void* s, size_t sn) { std::memcpy(d, s, dn < sn ? dn : sn); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const size_t piece = size_t(data[0]) + 1;
    static const rdcam_allocator heap = {std::malloc, std::free, boundedCopy};
    Tally tally;
    rdcam_config config{1024, &heap, &tally};
    rdcam_handlers handlers{};
    handlers.on_frame_data = [](void* user, const uint8_t* d, uint64_t n, uint64_t total, uint64_t offset) {
        if (offset + n > total || (n > 0 && !d))
            std::abort();
        static_cast<Tally*>(user)->delivered += n;
    };
    handlers.on_info = [](void*, uint16_t, uint16_t, const char* text, uint8_t) {
        if (std::strlen(text) > RDCAM_INFO_TEXT_MAX)
            std::abort();
    };
    handlers.on_control_info = [](void*, const rdcam_control_info* info) {
        if (info->id > RDCAM_MAX_CONTROL_ID)
            std::abort();
    };
    handlers.on_status = [](void*, uint32_t status) {
        if (status > 6)
            std::abort();
    };
    rdcam_parser* parser = rdcam_parser_create(&config, &handlers);
    if (!parser)
        return 0;
    for (size_t at = 1; at < size; at += piece) {
        const size_t n = size - at < piece ? size - at : piece;
        parser->feed(parser, data + at, int64_t(n));
    }
    rdcam_parser_destroy(parser);
    if (tally.delivered > size)
        std::abort();
    return 0;
}
