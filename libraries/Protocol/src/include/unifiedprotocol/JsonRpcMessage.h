#pragma once

#include "unifiedprotocol/JsonRpcID.h"

#include <json/value.h>

#include <cstdint>
#include <string>

namespace unifiedprotocol {

enum JsonRpcMessageType : int32_t {
    RPC_NONE = 0,         // freshly built, or a parsed response with neither result nor error
    RPC_REQUEST = 1,      // method and id; expects a reply
    RPC_NOTIFICATION = 2, // method, no id
    RPC_REPLY = 3,        // id and result
    RPC_ERROR = 4         // id and error object
};

// One JSON-RPC 2.0 message in memory. The engine fills the method of an incoming reply or error from
// the pending request it answers; on the wire responses carry no method.
class JsonRpcMessage {
public:
    JsonRpcMessage() = default;
    // Parses text; every JsonRpcException of the reader propagates.
    explicit JsonRpcMessage(const std::string& text);

    int32_t getType() const { return _type; }
    void setType(int32_t type) { _type = type; }
    std::string getMethod() const { return _method; }
    void setMethod(std::string method) { _method = std::move(method); }
    JsonRpcID getId() const { return _id; }
    void setId(JsonRpcID id) { _id = std::move(id); }
    Json::Value getParams() const { return _params; }
    void setParams(Json::Value params) { _params = std::move(params); }
    Json::Value getResult() const { return _result; }
    void setResult(Json::Value result) { _result = std::move(result); }
    Json::Value getError() const { return _error; }
    void setError(Json::Value error) { _error = std::move(error); }

    // Cheap read access for the engine and modules.
    const std::string& method() const { return _method; }
    const JsonRpcID& id() const { return _id; }
    const Json::Value& params() const { return _params; }
    const Json::Value& result() const { return _result; }
    const Json::Value& error() const { return _error; }

    // The JSON-RPC text (compact, sorted members, trailing line feed); throws what the generator throws.
    std::string toString() const;

private:
    int32_t _type = RPC_NONE;
    std::string _method;
    JsonRpcID _id;
    Json::Value _result;
    Json::Value _params;
    Json::Value _error;
};

} // namespace unifiedprotocol
