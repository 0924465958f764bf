#pragma once

#include <cstdint>
#include <string>

namespace buttongen4stack {

struct UsbConfig {
    bool isServer = false;   // false: this side opens the link
    int16_t windowSize = 5;  // packets in the send and the receive window
    std::string diagramName; // not empty: a traffic diagram "<name>.html" is written
    uint32_t connectTimeoutMs = 1000; // how long `start` waits for the other side to accept the link
};

} // namespace buttongen4stack
