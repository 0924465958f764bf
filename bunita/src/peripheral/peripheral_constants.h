#pragma once

#include <zkt/libbase/types/range.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace bunita::peripheral {

// Packed USB id: vendor id in the upper 16 bits, product id in the lower 16 bits.
constexpr uint32_t packUsbId(uint16_t vendorId, uint16_t productId) { return (uint32_t(vendorId) << 16) | productId; }

// Clamps the engine's metrics update rate (milliseconds).
static const zkt::frameworks::base::Range<unsigned int> kMetricsUpdateRateRange(1000u, 60000u);

// Outside USB speakerphones (name, packed id); no operation of the engine consults them.
static const std::vector<std::pair<std::string, uint32_t>> kSpeakerphoneTable = {
    {"Poly Sync 60", packUsbId(0x047F, 0x0160)},
    {"Poly Sync 40", packUsbId(0x047F, 0x015E)},
    {"Poly Sync 20", packUsbId(0x047F, 0x016D)},
};
static const std::vector<std::pair<std::string, uint32_t>> kSpeakerphoneTableExtra = {
    {"AVer VB342+", packUsbId(0x2574, 0x0990)},
};

// The room dock's own devices as pairs of packed ids (entry 2k the speaker device, 2k+1 the
// microphone device). The maker's ids are not known here: the table is empty until the host
// sets it, and then only speakerphones are candidates. An odd last entry is ignored.
std::vector<uint32_t> roomdockUsbIds();
void setRoomdockUsbIds(std::vector<uint32_t> ids);

} // namespace bunita::peripheral
