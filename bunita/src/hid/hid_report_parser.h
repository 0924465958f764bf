#pragma once

#include <cstddef>
#include <cstdint>

namespace bunita::hid {

// The parser allocates and copies only through these.
struct RdSpeakerphoneProtocolAllocator {
    void* (*alloc)(size_t size);
    void (*free)(void* pointer);
    // Copies min(destinationSize, count) bytes.
    void (*copy)(void* destination, size_t destinationSize, const void* source, size_t count);
};

using HidControlType = uint32_t;
constexpr HidControlType kHidMicMute = 0;
constexpr HidControlType kHidVolumeUp = 1;
constexpr HidControlType kHidVolumeDown = 2;
constexpr HidControlType kHidVolumeMute = 3;
constexpr HidControlType kHidOffHook = 4;
constexpr HidControlType kHidHold = 6;
constexpr HidControlType kHidMute = 7;
constexpr HidControlType kHidInvalid = 10;

constexpr uint32_t kHidMaxReports = 10;
constexpr uint32_t kHidMaxControls = 10;

struct HidControl {
    uint32_t type;
    uint32_t bit;
};

struct HidReportEntry {
    uint32_t inputBits;
    uint32_t outputBits;
    uint8_t reportId;
    HidControl controls[kHidMaxControls];
    uint32_t controlCount;
};

// Where a speakerphone's telephony keys and lamps sit, per report ID.
struct HidReportParser {
    HidReportEntry reports[kHidMaxReports];
    uint32_t reportCount;
    const RdSpeakerphoneProtocolAllocator* allocator;
    // Parse state.
    uint8_t itemPrefix;
    uint8_t itemData;
    const uint8_t* cursor;
    uint32_t length;
    uint32_t consumed;
    uint32_t inputBits;
    uint32_t outputBits;
    uint32_t usageIndex;
    bool relevantPage;
    uint8_t reportId;
    uint8_t reportSize;
    uint8_t reportCountItem;
    bool overflowReported;
};

HidReportParser* hidReportParserCreate(const RdSpeakerphoneProtocolAllocator* allocator);
void hidReportParserDestroy(HidReportParser* parser);
void hidReportParserFreeBuffer(HidReportParser* parser, uint8_t* buffer);
// True when at least one report with controls was read. Errors go to standard output.
bool hidReportParserParse(HidReportParser* parser, const uint8_t* descriptor, uint32_t length);
// 0, -5 (decoded with a size mismatch), -3 (nothing decoded, bad length), -4 (bad arguments).
// types needs room for hidReportParserControlCount entries.
int hidReportParserDecode(HidReportParser* parser, const uint8_t* report, uint32_t length, HidControlType* types,
                          uint32_t* count);
// 0, or -2 (unknown type, no room, a bit the 32-bit mask cannot hold).
int hidReportParserEncode(HidReportParser* parser, HidControlType type, uint8_t* buffer, uint32_t bufferSize,
                          uint32_t* written);
// The buffer is allocated in every case; release it with hidReportParserFreeBuffer.
int hidReportParserEncodeAlloc(HidReportParser* parser, HidControlType type, uint8_t** buffer, uint32_t* written);
uint32_t hidReportParserMaxReportSize(const HidReportParser* parser);
uint32_t hidReportParserControlCount(const HidReportParser* parser);
uint32_t hidReportParserReportLength(const HidReportParser* parser, HidControlType type);
bool hidReportParserHasControl(const HidReportParser* parser, HidControlType type);

bool hidControlIsInput(HidControlType type);
bool hidControlIsOutput(HidControlType type);
const char* hidControlName(HidControlType type);

// Packed report: length n (at most 7) in the low byte, the n report bytes above it.
bool hidReportPack(const uint8_t* bytes, uint32_t n, uint64_t* packed);
bool hidReportUnpack(uint64_t packed, uint8_t* bytes);
bool hidReportCopy(const uint64_t* source, uint64_t* destination);
// "[" then "%01x," per byte then "]"; true when more than 3 characters were written.
bool hidReportToText(uint64_t packed, char* text, size_t size);

} // namespace bunita::hid
