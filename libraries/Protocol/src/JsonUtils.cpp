#include "unifiedprotocol/JsonUtils.h"

#include "Origin.h"
#include "unifiedprotocol/Exceptions.h"
#include "unifiedprotocol/JsonRpcMessage.h"
#include "unifiedprotocol/MessageLogLimits.h"
#include "unifiedprotocol/ModuleType.h"
#include "unifiedprotocol/PeerText.h"
#include "unifiedprotocol/ProtocolError.h"

#include <json/value.h>

namespace unifiedprotocol {

namespace {

// The getters report with module number 3, as every caller of them expects.
[[noreturn]] void notConfigured(const std::string& key, const char* function)
{
    throw ParameterNotConfiguredError(MT_COMPOSITOR, key, UP_ORIGIN(function));
}

} // namespace

bool getBoolFromJson(const Json::Value& object, const std::string& key)
{
    if (!object.isObject() || !object.isMember(key) || !object[key].isBool())
        notConfigured(key, "unifiedprotocol::getBoolFromJson");
    return object[key].asBool();
}

int getIntFromJson(const Json::Value& object, const std::string& key)
{
    if (!object.isObject() || !object.isMember(key) || !object[key].isInt())
        notConfigured(key, "unifiedprotocol::getIntFromJson");
    return object[key].asInt();
}

unsigned int getUIntFromJson(const Json::Value& object, const std::string& key)
{
    if (!object.isObject() || !object.isMember(key) || !object[key].isUInt())
        notConfigured(key, "unifiedprotocol::getUIntFromJson");
    return object[key].asUInt();
}

std::string getStringFromJson(const Json::Value& object, const std::string& key)
{
    if (!object.isObject() || !object.isMember(key) || !object[key].isString())
        notConfigured(key, "unifiedprotocol::getStringFromJson");
    return object[key].asString();
}

void parseErrorObject(const JsonRpcMessage& message, ProtocolError& out)
{
    const Json::Value& error = message.error();
    out.set = true;
    if (!error.isObject())
        return;
    if (error.isMember("code") && error["code"].isUInt())
        out.code = static_cast<int>(error["code"].asUInt());
    if (error.isMember("message") && error["message"].isString())
        out.message = peerErrorText(error["message"].asString());
}

std::string peerErrorText(const std::string& raw)
{
    PeerText taken = takePeerText(raw, messageloglimits::kPeerErrorTextCharacters);
    if (taken.cut)
        taken.text += "\u2026";
    return std::move(taken.text);
}

void writeUInt16BigEndian(uint16_t value, char* out)
{
    out[0] = static_cast<char>((value >> 8) & 0xff);
    out[1] = static_cast<char>(value & 0xff);
}

void writeUInt32BigEndian(uint32_t value, char* out)
{
    out[0] = static_cast<char>((value >> 24) & 0xff);
    out[1] = static_cast<char>((value >> 16) & 0xff);
    out[2] = static_cast<char>((value >> 8) & 0xff);
    out[3] = static_cast<char>(value & 0xff);
}

uint16_t readUInt16BigEndian(const char* in)
{
    const auto* b = reinterpret_cast<const unsigned char*>(in);
    return static_cast<uint16_t>((b[0] << 8) | b[1]);
}

uint32_t readUInt32BigEndian(const char* in)
{
    const auto* b = reinterpret_cast<const unsigned char*>(in);
    return (static_cast<uint32_t>(b[0]) << 24) | (static_cast<uint32_t>(b[1]) << 16) |
           (static_cast<uint32_t>(b[2]) << 8) | static_cast<uint32_t>(b[3]);
}

} // namespace unifiedprotocol
