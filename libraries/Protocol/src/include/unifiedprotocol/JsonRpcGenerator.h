#pragma once

#include <json/forwards.h>

#include <string>

namespace unifiedprotocol {

class JsonRpcMessage;

// Turns messages into JSON-RPC text. Stateless; every failure is a JsonRpcException.
class JsonRpcGenerator {
public:
    // Compact text with members in byte-wise name order, non-ASCII as \u escapes and one trailing line feed.
    static std::string jsonToString(const JsonRpcMessage& message);
    static void buildJsonRpc(const JsonRpcMessage& message, Json::Value& json);
    static void buildRequest(const JsonRpcMessage& message, Json::Value& json);
    static void buildNotification(const JsonRpcMessage& message, Json::Value& json);
    static void buildResponse(const JsonRpcMessage& message, Json::Value& json);
    // The writer used for every control message (shared with the log redaction).
    static std::string writeCompact(const Json::Value& json);
};

} // namespace unifiedprotocol
