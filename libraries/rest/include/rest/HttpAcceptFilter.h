#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Decides, on the accept thread, whether an accepted connection is served at all: arguments the
// peer's address and port and the server's own port. A refused connection is closed before
// anything is read from it or sent to it. An empty filter serves every connection.
using HttpAcceptFilter =
    std::function<bool(const std::string& peerAddress, uint16_t peerPort, uint16_t localPort)>;
