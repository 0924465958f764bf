// The speakerphone's report descriptor parser over arbitrary descriptors, then reports decoded
// and controls encoded with what it found.
#include <bunita/src/hid/hid_report_parser.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace bunita::hid;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const RdSpeakerphoneProtocolAllocator heap{
        [](size_t n) { return std::malloc(n); }, [](void* p) { std::free(p); },
        [](void* d, size_t dn, const void* s, size_t n) { std::memcpy(d, s, dn < n ? dn : n); }};
    if (size < 1)
        return 0;
    // First byte: how much of the rest is the descriptor; the remainder is reports.
    const size_t descriptorLength = size - 1 < data[0] * 2u ? size - 1 : data[0] * 2u;
    HidReportParser* parser = hidReportParserCreate(&heap);
    if (!parser)
        return 0;
    // Output is diagnostic text only; keep the fuzzer quiet.
    static FILE* quiet = std::freopen("/dev/null", "w", stdout);
    (void)quiet;
    hidReportParserParse(parser, data + 1, uint32_t(descriptorLength));
    const uint8_t* reports = data + 1 + descriptorLength;
    size_t left = size - 1 - descriptorLength;
    HidControlType types[kHidMaxReports * kHidMaxControls];
    while (left > 0) {
        const uint32_t length = 1 + reports[0] % 7;
        if (length > left)
            break;
        uint32_t count = 0;
        hidReportParserDecode(parser, reports, length, types, &count);
        if (count > hidReportParserControlCount(parser))
            std::abort();
        reports += length;
        left -= length;
    }
    for (HidControlType type = 0; type <= 11; ++type) {
        uint8_t* buffer = nullptr;
        uint32_t written = 0;
        hidReportParserEncodeAlloc(parser, type, &buffer, &written);
        if (written > hidReportParserMaxReportSize(parser) && written != 0 && buffer)
            std::abort();
        hidReportParserFreeBuffer(parser, buffer);
        char text[32];
        hidReportToText(uint64_t(type % 8) | (uint64_t(written) << 8), text, sizeof text);
    }
    hidReportParserDestroy(parser);
    return 0;
}
