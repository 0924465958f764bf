/*
 * Reads JSON-RPC text into a message object. The text is parsed, its version is checked, and the
 * members present decide whether it is a request, a notification or a response. Errors are thrown
 * while the message is being filled, so after an exception a message passed in by the caller may
 * be partly changed.
 */
#include "unifiedprotocol/JsonRpcParser.h"

#include "Origin.h"
#include "unifiedprotocol/Exceptions.h"
#include "unifiedprotocol/JsonRpcMessage.h"
#include "unifiedprotocol/ModuleType.h"

#include <json/reader.h>

namespace unifiedprotocol {

bool JsonRpcParser::parseJson(const std::string& text, Json::Value& root)
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    Json::Reader reader;
    // The last argument turns off comment collection; a syntax error shows up as a false result,
    // which stringToJson turns into an exception.
    return reader.parse(text, root, false);
#pragma GCC diagnostic pop
}

void JsonRpcParser::stringToJson(const std::string& text, JsonRpcMessage& message)
{
    if (text.empty())
        throw JsonRpcException(-32700, "string is empty", UP_ORIGIN("unifiedprotocol::JsonRpcParser::stringToJson"));
    Json::Value root;
    if (!parseJson(text, root))
        throw JsonRpcException(-32700, UP_ORIGIN("unifiedprotocol::JsonRpcParser::stringToJson"));
    // Must run before parseObjectType, which looks up members without checking that the root is an
    // object.
    if (!validateVersion(root))
        throw JsonRpcException(-32603, "Json Rpc Version is not valid",
                               UP_ORIGIN("unifiedprotocol::JsonRpcParser::stringToJson"));
    parseObjectType(root, message);
}

bool JsonRpcParser::validateVersion(const Json::Value& root)
{
    // isObject comes first because isMember raises an error on an array or a number. A top-level
    // array is therefore rejected here.
    return root.isObject() && root.isMember("jsonrpc") && root["jsonrpc"].isString() &&
           root["jsonrpc"].asString() == JSONRPC_VERSION;
}

void JsonRpcParser::parseObjectType(const Json::Value& root, JsonRpcMessage& message)
{
    // A non-null method wins over everything else; {"method":null,"id":1} is handled as a
    // response.
    if (root.isMember("method") && !root["method"].isNull())
        parseRequestOrNotification(root, message);
    else if (root.isMember("id"))
        parseJsonResponse(root, message);
    else
        throw JsonRpcException(-32603, "Invalid Packet", UP_ORIGIN("unifiedprotocol::JsonRpcParser::parseObjectType"));
}

void JsonRpcParser::parseRequestOrNotification(const Json::Value& root, JsonRpcMessage& message)
{
    // asString raises Json::LogicError for an array or object; callers catch it as std::exception.
    message.setMethod(root["method"].asString());
    // Presence counts, not value: "id":null still makes a request, holding a null id.
    if (root.isMember("id")) {
        message.setType(RPC_REQUEST);
        parseRequest(root, message);
    } else {
        message.setType(RPC_NOTIFICATION);
        parseNotification(root, message);
    }
}

void JsonRpcParser::parseRequest(const Json::Value& root, JsonRpcMessage& message)
{
    validateAndSetRequestId(root, message);
    parseNotification(root, message);
}

void JsonRpcParser::parseNotification(const Json::Value& root, JsonRpcMessage& message)
{
    // Looking up an absent member of a const value yields a null value and inserts nothing, so
    // missing and null params end up the same.
    const Json::Value& params = root["params"];
    message.setParams(params.isNull() ? Json::Value() : params);
}

void JsonRpcParser::parseJsonResponse(const Json::Value& root, JsonRpcMessage& message)
{
    validateAndSetRequestId(root, message);
    const Json::Value& result = root["result"];
    const Json::Value& error = root["error"];
    if (!result.isNull())
        message.setType(RPC_REPLY);
    message.setResult(result.isNull() ? Json::Value() : result);
    if (!error.isNull())
        message.setType(RPC_ERROR);
    message.setError(error.isNull() ? Json::Value() : error);
    // Checked after the setters, so type, result and error are already stored when this throws.
    if (!result.isNull() && !error.isNull())
        throw JsonRpcException(-32605, "error and result can't be set at same time",
                               UP_ORIGIN("unifiedprotocol::JsonRpcParser::parseJsonResponse"));
}

// Stores the first kind that fits, from narrow to wide: 7 becomes int, 3000000000 uint, 5000000000
// int64, and 9223372036854775808 uint64. The order matters, because 7 would pass the wider tests
// too. Booleans, fractions, arrays and objects are refused.
void JsonRpcParser::validateAndSetRequestId(const Json::Value& root, JsonRpcMessage& message)
{
    const Json::Value& id = root["id"];
    if (id.isString())
        message.setId(JsonRpcID(id.asString()));
    else if (id.isInt())
        message.setId(JsonRpcID(static_cast<int>(id.asInt())));
    else if (id.isUInt())
        message.setId(JsonRpcID(static_cast<unsigned int>(id.asUInt())));
    else if (id.isInt64())
        message.setId(JsonRpcID(static_cast<int64_t>(id.asInt64())));
    else if (id.isUInt64())
        message.setId(JsonRpcID(static_cast<uint64_t>(id.asUInt64())));
    else if (id.isNull())
        message.setId(JsonRpcID());
    else
        throw JsonRpcException(-32603, "invalid id received",
                               UP_ORIGIN("unifiedprotocol::JsonRpcParser::validateAndSetRequestId"));
}

} // namespace unifiedprotocol
