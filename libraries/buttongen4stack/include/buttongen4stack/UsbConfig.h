#pragma once

#include <cstdint>
#include <string>

namespace buttongen4stack {

struct UsbConfig {
    bool isServer = false;   // false: this side opens the link
    int16_t windowSize = 5;  // packets in the send and the receive window
    std::string diagramName; // not empty: a traffic diagram "<name>.html" is written
};

} // namespace buttongen4stack
