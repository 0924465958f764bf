/*
 * Walks a HID report descriptor once and reduces it to the usage of its first top-level
 * application collection, its largest input and output report lengths, and whether it uses report
 * IDs. Global items update running values, local usages gather until the next main item, and main
 * items add bits to the current report or change the collection depth.
 */
#include "hid/hid.h"

#include <algorithm>
#include <map>

namespace hid {

// Short items only (long items are skipped): prefix byte = tag(4) type(2) size(2), size 3 means 4.
bool parseReportDescriptor(const uint8_t* data, size_t size, DescriptorSummary& summary)
{
    // Clears what the caller passed in. After a false result the summary may be partly filled and
    // is not to be used.
    summary = DescriptorSummary();
    uint32_t usagePage = 0, reportSize = 0, reportCount = 0, reportId = 0;
    std::vector<uint32_t> usages;
    std::vector<uint32_t> globalStack[3];
    int depth = 0;
    bool haveApplication = false;
    // Bits are summed per report ID, as several main items can make up one report. Without IDs
    // everything falls under 0.
    std::map<uint32_t, uint64_t> inputBits, outputBits;
    size_t i = 0;
    while (i < size) {
        const uint8_t prefix = data[i];
        if (prefix == 0xFE) { // long item
            if (i + 2 >= size)
                return false;
            // Three header bytes, then as many data bytes as the second header byte says.
            i += 3 + size_t(data[i + 1]);
            continue;
        }
        const size_t n = (prefix & 3) == 3 ? 4 : (prefix & 3);
        if (i + 1 + n > size)
            return false;
        uint32_t value = 0;
        // Little-endian. The bytes 75 08 have tag 7, type 1 and size 1, so reportSize becomes 8.
        for (size_t k = 0; k < n; ++k)
            value |= uint32_t(data[i + 1 + k]) << (8 * k);
        const uint8_t type = (prefix >> 2) & 3, tag = prefix >> 4;
        i += 1 + n;
        if (type == 1) { // global
            switch (tag) {
            case 0: usagePage = value; break;
            case 7: reportSize = value; break;
            case 8: reportId = value; summary.numberedReports = true; break;
            case 9: reportCount = value; break;
            case 10: // push
                globalStack[0].push_back(usagePage);
                globalStack[1].push_back(reportSize);
                globalStack[2].push_back(reportCount);
                break;
            case 11: // pop
                if (globalStack[0].empty())
                    return false;
                usagePage = globalStack[0].back();
                reportSize = globalStack[1].back();
                reportCount = globalStack[2].back();
                for (auto& s : globalStack)
                    s.pop_back();
                break;
            default: break;
            }
        } else if (type == 2) { // local
            // A 4-byte usage carries its own page in the upper half. A shorter one gets the
            // current page: page 0xFF00 and usage 1 give 0xFF000001.
            if (tag == 0)
                usages.push_back(n == 4 ? value : (usagePage << 16) | value);
        } else if (type == 0) { // main
            // Widened first, since the product of two 32-bit values can overflow 32 bits.
            const uint64_t bits = uint64_t(reportSize) * reportCount;
            switch (tag) {
            case 8: inputBits[reportId] += bits; break;
            case 9: outputBits[reportId] += bits; break;
            case 10: // collection
                // Value 1 is an application collection. Nested and later ones do not replace the
                // first.
                if (value == 1 && depth == 0 && !haveApplication) {
                    const uint32_t usage = usages.empty() ? 0 : usages.front();
                    summary.usagePage = uint16_t(usage >> 16 ? usage >> 16 : usagePage);
                    summary.usage = uint16_t(usage);
                    haveApplication = true;
                }
                ++depth;
                break;
            case 12: // end collection
                if (depth == 0)
                    return false;
                --depth;
                break;
            default: break;
            }
            // Local items apply to one main item only, so usages must not leak into the next.
            usages.clear();
        }
    }
    auto largest = [](const std::map<uint32_t, uint64_t>& bits) {
        uint64_t most = 0;
        for (const auto& entry : bits)
            most = std::max(most, entry.second);
        // Rounds up to whole bytes and adds the ID byte: 8184 bits give 1023 + 1 = 1024. No bits
        // give 0, meaning no such report. The cap keeps the result within int and bounds the
        // buffers that hid_open_path allocates from it.
        return most == 0 ? 0 : int(std::min<uint64_t>((most + 7) / 8 + 1, 1 << 20));
    };
    summary.inputReportLength = largest(inputBits);
    summary.outputReportLength = largest(outputBits);
    // A collection left open makes the descriptor malformed.
    return depth == 0;
}

} // namespace hid
