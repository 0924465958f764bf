#include "unifiedprotocol/ModuleFrame.h"

#include "Origin.h"
#include "unifiedprotocol/Exceptions.h"
#include "unifiedprotocol/JsonRpcMessage.h"
#include "unifiedprotocol/JsonUtils.h"
#include "unifiedprotocol/ProtocolError.h"

#include <json/value.h>

namespace unifiedprotocol {

void readReplyError(const JsonRpcMessage& message, ReplyError& out)
{
    ProtocolError error;
    error.code = out.code;
    error.message = out.message;
    parseErrorObject(message, error);
    out.isError = true;
    out.code = error.code;
    out.message = error.message;
}

void IncomingRequestState::ensureUnanswered(int module, const char* function) const
{
    if (isAnswered())
        throw InvalidOperationError(module, "Reply/error already sent for this request", __FILE__, function, __LINE__);
}

void throwListenerNotConfiguredError(int module, const char* function)
{
    throw ListenerNotConfiguredError(module, __FILE__, function, __LINE__);
}

namespace {

// The member when the object has it; null otherwise (a non-object never has members).
const Json::Value* member(const Json::Value& object, const std::string& key)
{
    if (!object.isObject() || !object.isMember(key))
        return nullptr;
    return &object[key];
}

void typeError(std::string& errors, const std::string& key, const char* type)
{
    errors += " :" + key + "-required type is " + type;
}

} // namespace

void getOptionalBoolFromJson(const Json::Value& object, const std::string& key, bool& out, std::string& errors)
{
    if (const Json::Value* value = member(object, key)) {
        if (value->isBool())
            out = value->asBool();
        else
            typeError(errors, key, "bool");
    }
}

void getOptionalIntFromJson(const Json::Value& object, const std::string& key, int32_t& out, std::string& errors)
{
    if (const Json::Value* value = member(object, key)) {
        if (!value->isNull() && value->isInt())
            out = value->asInt();
        else
            typeError(errors, key, "int");
    }
}

void getOptionalUIntFromJson(const Json::Value& object, const std::string& key, uint32_t& out, std::string& errors)
{
    if (const Json::Value* value = member(object, key)) {
        if (!value->isNull() && value->isUInt())
            out = value->asUInt();
        else
            typeError(errors, key, "uint");
    }
}

void getOptionalStringFromJson(const Json::Value& object, const std::string& key, std::string& out,
                               std::string& errors)
{
    if (const Json::Value* value = member(object, key)) {
        if (value->isString())
            out = value->asString();
        else
            typeError(errors, key, "string");
    }
}

JsonRpcMessage makeRequest(const std::string& method, const Json::Value& params)
{
    JsonRpcMessage message;
    message.setType(RPC_REQUEST);
    message.setMethod(method);
    message.setParams(params);
    return message;
}

JsonRpcMessage makeNotification(const std::string& method, const Json::Value& params)
{
    JsonRpcMessage message;
    message.setType(RPC_NOTIFICATION);
    message.setMethod(method);
    message.setParams(params);
    return message;
}

JsonRpcMessage makeReply(const JsonRpcID& id, const Json::Value& result)
{
    JsonRpcMessage message;
    message.setType(RPC_REPLY);
    message.setId(id);
    message.setResult(result);
    return message;
}

} // namespace unifiedprotocol
