#pragma once

// Readers shared by the two moderation halves (private to the library).

#include "unifiedprotocol/Enumerations.h"
#include "unifiedprotocol/JsonRpcMessage.h"
#include "unifiedprotocol/ModuleFrame.h"

#include <json/value.h>

#include <string>

namespace unifiedprotocol {
namespace moderationreading {

// A value that is neither an object nor null raises the JSON library's logic error, as any member
// read of it would; callers catch it at the dispatch boundary and drop the message.
inline void requireObjectOrNull(const Json::Value& value)
{
    if (!value.isNull() && !value.isObject())
        (void)value.isMember("moderationSourceID");
}

// Any JSON number; a member of another type (null included) adds " :<key>-required type is double".
inline void getOptionalDoubleFromJson(const Json::Value& object, const char* key, double& out, std::string& errors)
{
    if (!object.isObject() || !object.isMember(key))
        return;
    const Json::Value& value = object[key];
    if (value.isNumeric() && !value.isBool())
        out = value.asDouble();
    else
        errors += std::string(" :") + key + "-required type is double";
}

// A required string: missing adds "<key> required:", a wrong type the reader's text.
inline void getRequiredStringFromJson(const Json::Value& object, const char* key, std::string& out,
                                      std::string& errors)
{
    if (!object.isObject() || !object.isMember(key)) {
        errors += std::string(key) + " required:";
        return;
    }
    getOptionalStringFromJson(object, key, out, errors);
}

// "mimeType" read into an empty text first, so that a missing one gives MIME_ANY.
inline MimeType readMimeType(const Json::Value& object, std::string& errors)
{
    std::string text;
    getOptionalStringFromJson(object, "mimeType", text, errors);
    return static_cast<MimeType>(stringToMimeType(text));
}

// The replies whose result is the string "OK": an error reply fills the head; anything but "OK" is
// isError with "NotOK". Returns whether the result was unreadable (not a string) for the caller's line.
inline bool readOkReply(const JsonRpcMessage& message, ReplyError& out)
{
    if (message.getType() == RPC_ERROR) {
        readReplyError(message, out);
        return false;
    }
    const Json::Value& result = message.result();
    const bool readable = result.isString();
    if (!readable || result.asString() != "OK") {
        out.isError = true;
        out.message = "NotOK";
    }
    return !readable;
}

} // namespace moderationreading
} // namespace unifiedprotocol
