/*
 * Turns a message object into JSON-RPC text. The message type selects a builder, which checks the
 * required fields while filling a JSON object, and the finished object is then written in compact
 * form. A field that breaks the rules raises JsonRpcException, so no text is returned for an
 * invalid message.
 */
#include "unifiedprotocol/JsonRpcGenerator.h"

#include "Origin.h"
#include "unifiedprotocol/Exceptions.h"
#include "unifiedprotocol/JsonRpcMessage.h"
#include "unifiedprotocol/ModuleType.h"

#include <json/writer.h>

namespace unifiedprotocol {

namespace {

// Picks the getter that matches the stored kind, since the getters refuse any other, and so keeps
// width and sign in the JSON number. A null id falls into the default branch and writes nothing;
// both callers reject it beforehand.
void setId(const JsonRpcID& id, Json::Value& json, const char* function)
{
    try {
        switch (id.getType()) {
        case ID_INT: json["id"] = Json::Value(id.asInt()); break;
        case ID_UINT: json["id"] = Json::Value(id.asUint()); break;
        case ID_INT64: json["id"] = Json::Value(static_cast<Json::Int64>(id.asInt64())); break;
        case ID_UINT64: json["id"] = Json::Value(static_cast<Json::UInt64>(id.asUint64())); break;
        case ID_STRING: json["id"] = Json::Value(id.asString()); break;
        default: break;
        }
    } catch (const JsonRpcIdConversionError& e) {
        // Callers thus see a single exception type; the code is -32600 even when the id belongs to
        // a response.
        throw JsonRpcException(-32600, e.getDetailedMessage(), UP_ORIGIN(function));
    }
}

} // namespace

std::string JsonRpcGenerator::writeCompact(const Json::Value& json)
{
    // FastWriter gives the wire bytes peers expect (sorted members, \u escapes, trailing line feed);
    // jsoncpp 1.9.5 marks it deprecated without a builder producing the same output.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    Json::FastWriter writer;
    std::string text = writer.write(json);
#pragma GCC diagnostic pop
    // FastWriter passes DEL (0x7f) through raw while every other control character is escaped; peers
    // write it as \u007f. A raw 0x7f byte can only stand inside a string (it is never part of a UTF-8
    // sequence nor of JSON syntax), so escaping every one is exact.
    std::string::size_type at = 0;
    while ((at = text.find('\x7f', at)) != std::string::npos) {
        text.replace(at, 1, "\\u007f");
        // Steps over the six characters just inserted; a DEL at index 3 becomes an escape at 3-8
        // and the search resumes at 9.
        at += 6;
    }
    return text;
}

std::string JsonRpcGenerator::jsonToString(const JsonRpcMessage& message)
{
    Json::Value json;
    // Builders throw halfway through, after "jsonrpc" has been set, so a local value keeps a
    // partial object from reaching the caller.
    buildJsonRpc(message, json);
    return writeCompact(json);
}

void JsonRpcGenerator::buildJsonRpc(const JsonRpcMessage& message, Json::Value& json)
{
    switch (message.getType()) {
    case RPC_REQUEST: buildRequest(message, json); break;
    case RPC_NOTIFICATION: buildNotification(message, json); break;
    // Replies and errors share one builder, which goes by the result and error fields and not by
    // the type.
    case RPC_REPLY:
    case RPC_ERROR: buildResponse(message, json); break;
    default:
        throw JsonRpcException(-32700, "Invalid Message Type has set",
                               UP_ORIGIN("unifiedprotocol::JsonRpcGenerator::buildJsonRpc"));
    }
}

void JsonRpcGenerator::buildRequest(const JsonRpcMessage& message, Json::Value& json)
{
    json["jsonrpc"] = JSONRPC_VERSION;
    if (message.method().empty())
        throw JsonRpcException(-32600, "method is not set", UP_ORIGIN("unifiedprotocol::JsonRpcGenerator::buildRequest"));
    json["method"] = message.method();
    if (message.id().isNull())
        throw JsonRpcException(-32600, "Invalid id", UP_ORIGIN("unifiedprotocol::JsonRpcGenerator::buildRequest"));
    setId(message.id(), json, "unifiedprotocol::JsonRpcGenerator::buildRequest");
    // Only a null value is left out; an empty array or object is still written as params.
    if (!message.params().isNull())
        json["params"] = message.params();
}

// Differs from a request in that no id is written, even if the message holds one; the parser tells
// the two apart by that member.
void JsonRpcGenerator::buildNotification(const JsonRpcMessage& message, Json::Value& json)
{
    json["jsonrpc"] = JSONRPC_VERSION;
    if (message.method().empty())
        throw JsonRpcException(-32604, UP_ORIGIN("unifiedprotocol::JsonRpcGenerator::buildNotification"));
    json["method"] = message.method();
    if (!message.params().isNull())
        json["params"] = message.params();
}

void JsonRpcGenerator::buildResponse(const JsonRpcMessage& message, Json::Value& json)
{
    json["jsonrpc"] = JSONRPC_VERSION;
    if (message.id().isNull())
        throw JsonRpcException(-32605, "id must be number or string",
                               UP_ORIGIN("unifiedprotocol::JsonRpcGenerator::buildResponse"));
    setId(message.id(), json, "unifiedprotocol::JsonRpcGenerator::buildResponse");
    // Result and error exclude each other; the parser applies the same rule to incoming text, with
    // the same code.
    if (!message.result().isNull() && !message.error().isNull())
        throw JsonRpcException(-32605, "result and error set at same time",
                               UP_ORIGIN("unifiedprotocol::JsonRpcGenerator::buildResponse"));
    if (!message.result().isNull())
        json["result"] = message.result();
    if (!message.error().isNull())
        json["error"] = message.error();
}

} // namespace unifiedprotocol
