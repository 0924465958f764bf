/*
 * Reads a USB HID report descriptor into a table of reports, each with its ID, sizes and the bit
 * positions of its known controls, and uses that table to decode, encode and measure reports.
 * Parsing collects controls in the first uncounted slot; a report ID item or the end of the
 * descriptor closes the slot and counts it if it passes the checks. The other parser calls see
 * counted entries only, so nothing decodes before a successful parse. Separate functions pack a
 * report into one 64-bit value, unpack it and print it.
 */
#include <bunita/src/hid/hid_report_parser.h>

#include <cstdio>

namespace bunita::hid {

namespace {

// Resets only the running state; parse clears the table and reportCount itself. Clearing
// overflowReported allows one overflow message per parse.
void clearParseState(HidReportParser* parser)
{
    parser->itemPrefix = 0;
    parser->itemData = 0;
    parser->cursor = nullptr;
    parser->length = 0;
    parser->consumed = 0;
    parser->inputBits = 0;
    parser->outputBits = 0;
    parser->usageIndex = 0;
    parser->relevantPage = false;
    parser->reportId = 0;
    parser->reportSize = 0;
    parser->reportCountItem = 0;
    parser->overflowReported = false;
}

void reportOverflow(HidReportParser* parser)
{
    if (!parser->overflowReported)
        std::printf("HidReportParser: Error: too many reports or controls!\n");
    parser->overflowReported = true;
}

// Fills the slot at index reportCount, which the other calls cannot see until finishEntry counts
// it. An eleventh control in a report is dropped with a message, and the first ten stay.
void appendControl(HidReportParser* parser, uint32_t type, uint32_t bit)
{
    if (parser->reportCount >= kHidMaxReports) {
        reportOverflow(parser);
        return;
    }
    HidReportEntry& entry = parser->reports[parser->reportCount];
    if (entry.controlCount >= kHidMaxControls) {
        reportOverflow(parser);
        return;
    }
    entry.reportId = parser->reportId;
    entry.controls[entry.controlCount].type = type;
    entry.controls[entry.controlCount].bit = bit;
    ++entry.controlCount;
}

// Counts the open slot as a finished report or empties it for reuse. Sizes must be whole bytes
// because lengths are later computed as bits / 8: two 1-bit keys alone give 2 bits and fail, with
// 6 padding bits they give 8 and pass. A missing ID fails too, since decode matches on the ID
// byte.
void finishEntry(HidReportParser* parser)
{
    if (parser->reportCount >= kHidMaxReports)
        return;
    HidReportEntry& entry = parser->reports[parser->reportCount];
    if (entry.controlCount == 0)
        return;
    bool failed = false;
    if (parser->inputBits % 8 != 0) {
        std::printf("HidReportParser: Error parsing the report descriptor, input report size is not a multiple of 8!\n");
        failed = true;
    }
    if (parser->outputBits % 8 != 0) {
        std::printf(
            "HidReportParser: Error parsing the report descriptor, output report size is not a multiple of 8!\n");
        failed = true;
    }
    if (entry.reportId == 0) {
        std::printf("HidReportParser: Error parsing the report descriptor, no report id found!\n");
        failed = true;
    }
    if (failed) {
        entry.controlCount = 0;
        return;
    }
    entry.inputBits = parser->inputBits;
    entry.outputBits = parser->outputBits;
    ++parser->reportCount;
}

// A usage comes before the main item that says whether it is input or output, so both positions
// are computed and the kind of control selects one. With 8 input bits already counted, the third
// usage of a list (usageIndex 2) lands on bit 10.
void mapUsage(HidReportParser* parser, uint8_t usage)
{
    const uint32_t atInput = parser->usageIndex + parser->inputBits;
    const uint32_t atOutput = parser->usageIndex + parser->outputBits;
    switch (usage) {
    case 0x2F:
        appendControl(parser, kHidMicMute, atInput);
        break;
    case 0xE9:
        appendControl(parser, kHidVolumeUp, atInput);
        break;
    case 0xEA:
        appendControl(parser, kHidVolumeDown, atInput);
        break;
    case 0xE2:
        appendControl(parser, kHidVolumeMute, atInput);
        break;
    case 0x17:
        appendControl(parser, kHidOffHook, atOutput);
        break;
    case 0x09:
        appendControl(parser, kHidMute, atOutput);
        break;
    default:
        break;
    }
    // Unmapped usages advance too, or later controls in the list would get too low a bit.
    ++parser->usageIndex;
}

// Ends a field: its width is added to bits and the next usage list starts at index 0. If just one
// of size and count is missing it is taken as 1, so size 8 without a count adds 8. Both values
// carry over to later fields of the same report.
void mainItem(HidReportParser* parser, uint32_t& bits)
{
    if (parser->reportSize == 0 && parser->reportCountItem != 0)
        parser->reportSize = 1;
    if (parser->reportCountItem == 0) {
        if (parser->reportSize != 0)
            parser->reportCountItem = 1;
        else
            std::printf("HidReportParser: Error: No report size and report count defined!\n");
    }
    bits += uint32_t(parser->reportSize) * parser->reportCountItem;
    parser->usageIndex = 0;
}

const HidReportEntry* entryWith(const HidReportParser* parser, HidControlType type)
{
    for (uint32_t r = 0; r < parser->reportCount; ++r)
        for (uint32_t c = 0; c < parser->reports[r].controlCount; ++c)
            if (parser->reports[r].controls[c].type == type)
                return &parser->reports[r];
    return nullptr;
}

} // namespace

HidReportParser* hidReportParserCreate(const RdSpeakerphoneProtocolAllocator* allocator)
{
    if (!allocator || !allocator->alloc || !allocator->free || !allocator->copy)
        return nullptr;
    auto* parser = static_cast<HidReportParser*>(allocator->alloc(sizeof(HidReportParser)));
    if (!parser)
        return nullptr;
    // alloc returns raw memory and no constructor runs, so every field is set by hand. A new field
    // has to be set here or in clearParseState.
    for (HidReportEntry& entry : parser->reports) {
        entry.inputBits = 0;
        entry.outputBits = 0;
        entry.reportId = 0;
        for (HidControl& control : entry.controls)
            control = HidControl{0, 0};
        entry.controlCount = 0;
    }
    parser->reportCount = 0;
    parser->allocator = allocator;
    clearParseState(parser);
    return parser;
}

void hidReportParserDestroy(HidReportParser* parser)
{
    if (parser)
        parser->allocator->free(parser);
}

void hidReportParserFreeBuffer(HidReportParser* parser, uint8_t* buffer)
{
    if (parser && buffer)
        parser->allocator->free(buffer);
}

bool hidReportParserParse(HidReportParser* parser, const uint8_t* descriptor, uint32_t length)
{
    if (!parser || !descriptor || length == 0)
        return false;
    for (HidReportEntry& entry : parser->reports) {
        entry.controlCount = 0;
        entry.reportId = 0;
    }
    parser->reportCount = 0;
    clearParseState(parser);
    parser->cursor = descriptor;
    parser->length = length;
    while (parser->consumed < parser->length) {
        const uint8_t prefix = parser->cursor[0];
        // The two low prefix bits code a data length of 0, 1, 2 or 4. Prefix 0x75 has code 1, so
        // the item takes 2 bytes; 0x26 has code 2 and is passed over as 3 bytes.
        const uint32_t size = (prefix & 3) == 3 ? 4 : (prefix & 3);
        if (parser->consumed + 1 + size > parser->length)
            break; // truncated item
        parser->itemPrefix = prefix;
        parser->itemData = size == 1 ? parser->cursor[1] : 0;
        parser->cursor += 1 + size;
        parser->consumed += 1 + size;
        switch (prefix) {
        case 0x05:
            parser->relevantPage = parser->itemData == 0x08 || parser->itemData == 0x0B || parser->itemData == 0x0C;
            break;
        case 0x06:
            parser->relevantPage = false;
            break;
        case 0x09:
            if (parser->relevantPage)
                mapUsage(parser, parser->itemData);
            break;
        case 0x75:
            parser->reportSize = parser->itemData;
            break;
        case 0x95:
            parser->reportCountItem = parser->itemData;
            break;
        case 0x81:
            mainItem(parser, parser->inputBits);
            break;
        case 0x91:
            mainItem(parser, parser->outputBits);
            break;
        case 0x85:
            // Closing comes first, as finishEntry still needs the bit counts of the previous
            // report.
            finishEntry(parser);
            parser->inputBits = 0;
            parser->outputBits = 0;
            parser->reportSize = 0;
            parser->reportCountItem = 0;
            parser->reportId = parser->itemData;
            parser->usageIndex = 0;
            break;
        default:
            break;
        }
    }
    // No further report ID item closes the last report. This also runs after a truncated item, so
    // what was read up to there is kept.
    finishEntry(parser);
    return parser->reportCount > 0;
}

int hidReportParserDecode(HidReportParser* parser, const uint8_t* report, uint32_t length, HidControlType* types,
                          uint32_t* count)
{
    if (!parser || !report || length == 0 || !types || !count)
        return -4;
    *count = 0;
    types[0] = kHidInvalid;
    if (parser->reportCount == 0)
        return -3;
    bool mismatch = false;
    for (uint32_t r = 0; r < parser->reportCount; ++r) {
        const HidReportEntry& entry = parser->reports[r];
        if (entry.reportId != report[0])
            continue;
        // One ID byte and at most 4 payload bytes, which fill the 32-bit value from the lowest
        // bits up: report 01 02 gives value 2, so the control at bit 1 is set.
        if (length < 1 || length > 5)
            return -3;
        uint32_t value = 0;
        for (uint32_t i = 1; i < length; ++i)
            value |= uint32_t(report[i]) << (8 * (i - 1));
        for (uint32_t c = 0; c < entry.controlCount; ++c) {
            const HidControl& control = entry.controls[c];
            if (!(value & (uint32_t(1) << (control.bit % 32))))
                continue;
            types[(*count)++] = control.type;
            // Only controls that are set are checked for size: with 8 input bits the length must
            // be 2. The control is kept in any case; a mismatch just changes the result to -5.
            if (hidControlIsInput(control.type))
                mismatch = mismatch || length != entry.inputBits / 8 + 1;
            else if (hidControlIsOutput(control.type))
                mismatch = mismatch || length != entry.outputBits / 8 + 1;
            else
                mismatch = true;
        }
    }
    // An unknown ID and a report with no control bit set look the same here, so released keys also
    // return -3.
    if (types[0] == kHidInvalid)
        return -3;
    return mismatch ? -5 : 0;
}

// Appends at offset *written, so the caller must set it first, to 0 for an empty buffer. Each
// place where the control occurs adds one report; if a later one fails, the earlier ones stay in
// the buffer and stay counted.
int hidReportParserEncode(HidReportParser* parser, HidControlType type, uint8_t* buffer, uint32_t bufferSize,
                          uint32_t* written)
{
    if (!parser || !buffer || !written || type == kHidInvalid || !hidReportParserHasControl(parser, type))
        return -2;
    bool any = false;
    for (uint32_t r = 0; r < parser->reportCount; ++r) {
        const HidReportEntry& entry = parser->reports[r];
        for (uint32_t c = 0; c < entry.controlCount; ++c) {
            if (entry.controls[c].type != type)
                continue;
            uint32_t payload;
            if (hidControlIsInput(type))
                payload = entry.inputBits / 8;
            else if (hidControlIsOutput(type))
                payload = entry.outputBits / 8;
            else
                return -2;
            if (entry.controls[c].bit >= 32)
                return -2;
            // The first comparison keeps the unsigned subtraction from wrapping.
            if (bufferSize < *written || bufferSize - *written < payload + 1)
                return -2;
            // Bit 9 with a 2-byte payload gives mask 0x200, written after the ID as 00 02.
            const uint32_t mask = uint32_t(1) << entry.controls[c].bit;
            uint8_t* out = buffer + *written;
            out[0] = entry.reportId;
            for (uint32_t i = 0; i < payload; ++i)
                out[1 + i] = i < 4 ? uint8_t(mask >> (8 * i)) : 0;
            *written += payload + 1;
            any = true;
        }
    }
    return any ? 0 : -2;
}

// Sizes the buffer for one report of the largest kind, so a control found in two reports may not
// fit and gives -2. The buffer is still the caller's to free then, and *written must be set
// beforehand here too.
int hidReportParserEncodeAlloc(HidReportParser* parser, HidControlType type, uint8_t** buffer, uint32_t* written)
{
    if (!parser || !buffer || !written)
        return -2;
    const uint32_t size = hidReportParserMaxReportSize(parser);
    *buffer = static_cast<uint8_t*>(parser->allocator->alloc(size == 0 ? 1 : size));
    if (!*buffer)
        return -2;
    return hidReportParserEncode(parser, type, *buffer, size, written);
}

uint32_t hidReportParserMaxReportSize(const HidReportParser* parser)
{
    if (!parser)
        return 0;
    // Input and output are separate reports, so the larger one counts, not the sum: 16 input and 8
    // output bits give 2 bytes plus 1 for the ID.
    uint32_t largest = 0;
    for (uint32_t r = 0; r < parser->reportCount; ++r) {
        const uint32_t in = parser->reports[r].inputBits / 8;
        const uint32_t out = parser->reports[r].outputBits / 8;
        largest = in > largest ? in : largest;
        largest = out > largest ? out : largest;
    }
    return largest == 0 ? 0 : largest + 1;
}

uint32_t hidReportParserControlCount(const HidReportParser* parser)
{
    if (!parser)
        return 0;
    uint32_t total = 0;
    for (uint32_t r = 0; r < parser->reportCount; ++r)
        total += parser->reports[r].controlCount;
    return total;
}

uint32_t hidReportParserReportLength(const HidReportParser* parser, HidControlType type)
{
    if (!parser)
        return 0;
    const HidReportEntry* entry = entryWith(parser, type);
    if (!entry)
        return 0;
    if (hidControlIsInput(type))
        return entry->inputBits / 8 + 1;
    if (hidControlIsOutput(type))
        return entry->outputBits / 8 + 1;
    return 1;
}

bool hidReportParserHasControl(const HidReportParser* parser, HidControlType type)
{
    return parser && type != kHidInvalid && entryWith(parser, type) != nullptr;
}

bool hidControlIsInput(HidControlType type)
{
    return type < 4;
}

bool hidControlIsOutput(HidControlType type)
{
    return type >= 4 && type <= 9;
}

const char* hidControlName(HidControlType type)
{
    switch (type) {
    case 0:
        return "Mic Mute";
    case 1:
        return "Volume Up";
    case 2:
        return "Volume Down";
    case 3:
        return "Volume Mute";
    case 4:
        return "OffHook";
    case 6:
        return "Hold";
    case 7:
        return "Mute";
    case 10:
        return "INVALID";
    default:
        return "UNKNOWN!";
    }
}

bool hidReportPack(const uint8_t* bytes, uint32_t n, uint64_t* packed)
{
    // The length byte and 7 report bytes fill the 64 bits exactly, which sets the limit.
    if (!bytes || !packed || n == 0 || n > 7)
        return false;
    uint64_t value = n;
    for (uint32_t i = 0; i < n; ++i)
        value |= uint64_t(bytes[i]) << (8 * (i + 1));
    *packed = value;
    return true;
}

// Writes only n bytes, so the caller supplies room for 7 and clears it first if the rest matters.
// Length 0 is accepted here, unlike in hidReportPack.
bool hidReportUnpack(uint64_t packed, uint8_t* bytes)
{
    const uint32_t n = uint32_t(packed & 0xff);
    if (!bytes || n > 7)
        return false;
    for (uint32_t i = 0; i < n; ++i)
        bytes[i] = uint8_t(packed >> (8 * (i + 1)));
    return true;
}

bool hidReportCopy(const uint64_t* source, uint64_t* destination)
{
    if (!source || !destination || (*source & 0xff) > 7)
        return false;
    *destination = *source;
    return true;
}

bool hidReportToText(uint64_t packed, char* text, size_t size)
{
    if (!text || size == 0)
        return false;
    const uint32_t n = uint32_t(packed & 0xff);
    if (n > 7) {
        text[0] = '\0';
        return false;
    }
    size_t used = 0;
    const auto put = [&](const char* format, unsigned value, bool literal) {
        if (used + 1 >= size)
            return;
        const int written = literal ? std::snprintf(text + used, size - used, "%s", format)
                                    : std::snprintf(text + used, size - used, format, value);
        // snprintf returns the untruncated length, so used is capped to stay on the terminator
        // inside the buffer.
        if (written > 0)
            used += size_t(written) < size - used ? size_t(written) : size - used - 1;
    };
    put("[", 0, true);
    for (uint32_t i = 0; i < n; ++i)
        put("%01x,", unsigned(uint8_t(packed >> (8 * (i + 1)))), false);
    put("]", 0, true);
    // Bytes 01 0a print as [1,a,], which is 6 characters. An empty report prints [], 2 characters,
    // and gives false.
    return used > 3;
}

} // namespace bunita::hid
