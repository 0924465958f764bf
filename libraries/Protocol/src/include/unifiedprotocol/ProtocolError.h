#pragma once

#include <string>

namespace unifiedprotocol {

// The outcome of a reply, an error object read from a JSON-RPC error, or a failed-authentication announcement.
struct ProtocolError {
    bool set = false;
    int code = 1000;
    std::string message;
};

} // namespace unifiedprotocol
