#pragma once

#include <cstdint>

// USB identifiers of the Button: the vendor and the product ids of its Gen2, Gen3 and Gen4
// variants. The constants are the defaults; the values in use are settings
// ("Software\Velto\Lumaportal Client\Button": "VendorId", "Gen2ProductId", "Gen3ProductId",
// "Gen4ProductId", decimal or "0x" hexadecimal).
constexpr int kButtonVendorId = 0x2F4E;
constexpr int kButtonGen2ProductId = 0x0102;
constexpr int kButtonGen3ProductId = 0x0103;
constexpr int kButtonGen4ProductId = 0x0104;

struct ButtonIds {
    uint16_t vendorId = kButtonVendorId;
    uint16_t gen2ProductId = kButtonGen2ProductId;
    uint16_t gen3ProductId = kButtonGen3ProductId;
    uint16_t gen4ProductId = kButtonGen4ProductId;
};

// The ids from the user's settings, each falling back to its default.
ButtonIds buttonIds();
