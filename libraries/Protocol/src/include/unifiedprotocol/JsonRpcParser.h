#pragma once

#include <json/forwards.h>

#include <string>

namespace unifiedprotocol {

class JsonRpcMessage;

// Turns JSON-RPC text into a message. Stateless; every check failure is a JsonRpcException, and
// fields filled before a failure stay set. A "method" member that is an array or object makes the
// JSON library raise its own Json::LogicError, which callers catch as std::exception.
class JsonRpcParser {
public:
    static void stringToJson(const std::string& text, JsonRpcMessage& message);
    static bool validateVersion(const Json::Value& root);
    static void parseObjectType(const Json::Value& root, JsonRpcMessage& message);
    static void parseRequestOrNotification(const Json::Value& root, JsonRpcMessage& message);
    static void parseRequest(const Json::Value& root, JsonRpcMessage& message);
    static void parseNotification(const Json::Value& root, JsonRpcMessage& message);
    static void parseJsonResponse(const Json::Value& root, JsonRpcMessage& message);
    static void validateAndSetRequestId(const Json::Value& root, JsonRpcMessage& message);
    // The classic reader in its default configuration; false when the text is not JSON.
    static bool parseJson(const std::string& text, Json::Value& root);
};

} // namespace unifiedprotocol
