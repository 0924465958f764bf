#pragma once

#include "unifiedprotocol/ProtocolError.h"
#include "unifiedprotocol/Version.h"

#include <set>
#include <string>

namespace unifiedprotocol {

// The identification of one end of a connection.
struct ProtocolConfig {
    std::string vendor;
    std::string productRange;
    std::string productName;
    std::string productVersion;
    std::string guid;
    std::string os;
    std::string userName;
    std::set<Version> versions;
};

// What a "protocol.connect" request (server) or its reply's result (client) carries.
struct ConnectParams {
    std::string sessionID;
    std::string time;
    bool useForMedia = false;
    ProtocolConfig config;
    std::string correlationID;
};

// Handed to the client's listener when the connect reply arrives, success or error.
struct ConnectReplyParams {
    ProtocolError error;
    std::string sessionID;
    std::string time;
    ProtocolConfig config;
};

} // namespace unifiedprotocol
