#pragma once

#include "discovery/WiFiBeaconInfo.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// Reads the Base Unit element out of a beacon's information elements: element 221 whose data starts
// with the maker's OUI and a kind byte (0 JSON, 1 TLV version 1), then the payload. Keeps no state
// but the OUI; never throws; what it does not understand is skipped. Any thread.
class WiFiBeaconParser {
public:
    explicit WiFiBeaconParser(std::array<std::uint8_t, 3> makerOui);

    // The record of the last Base Unit element of the bytes (also when that one is not valid), or a
    // default record when there is none. A length byte that claims more than is left is cut short.
    WiFiBeaconInfo parse(const std::vector<std::uint8_t>& informationElements) const;

    // The JSON payload: empty gives a default record; anything else a valid record with `rawJson`,
    // and the fields that the text before the first zero byte names.
    static WiFiBeaconInfo parseJsonInfo(const std::uint8_t* payload, std::size_t length);
    // The TLV payload: empty gives a default record; an entry running past the end (or a lone type
    // byte at the end) ends the walk, makes the record invalid and is logged once.
    static WiFiBeaconInfo parseVeltoInfo_V1(const std::uint8_t* payload, std::size_t length);

private:
    std::array<std::uint8_t, 3> _oui;
};
