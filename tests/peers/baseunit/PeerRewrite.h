#pragma once
// Scripts for PeerOptions::rewriteOutgoing: change the first kind of message a broken Base Unit
// would get wrong. Each takes the peer's JSON text and gives back what to send instead.
#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>

#include <functional>
#include <memory>
#include <string>

namespace baseunitpeer {

using MessageMatch = std::function<bool(const Json::Value& message)>;
using MessageChange = std::function<void(Json::Value& message)>;

// Edits every message that `match` accepts; others pass unchanged.
inline std::function<std::string(const std::string&)> rewrite(MessageMatch match, MessageChange change)
{
    return [match, change](const std::string& text) {
        Json::Value message;
        Json::CharReaderBuilder builder;
        std::string errors;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        if (!reader->parse(text.data(), text.data() + text.size(), &message, &errors) || !match(message))
            return text;
        change(message);
        Json::StreamWriterBuilder writer;
        writer["indentation"] = "";
        return Json::writeString(writer, message);
    };
}

// Sends `replacement` (any text, JSON or not) in place of every message that `match` accepts.
inline std::function<std::string(const std::string&)> replaceText(MessageMatch match, std::string replacement)
{
    return [match, replacement](const std::string& text) {
        Json::Value message;
        Json::CharReaderBuilder builder;
        std::string errors;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        const bool parsed = reader->parse(text.data(), text.data() + text.size(), &message, &errors);
        return parsed && match(message) ? replacement : text;
    };
}

// A request or notification of this method.
inline MessageMatch method(const std::string& name)
{
    return [name](const Json::Value& m) { return m.isObject() && m.get("method", "").asString() == name; };
}

// A reply whose result holds this member ("boxType": the negotiation, "sessionID": the connect).
inline MessageMatch replyWith(const std::string& member)
{
    return [member](const Json::Value& m) {
        return m.isObject() && m["result"].isObject() && m["result"].isMember(member);
    };
}

// The answer "OK" to the client's module set-up.
inline MessageMatch setupReply()
{
    return [](const Json::Value& m) { return m.isObject() && m["result"].isString() && m["result"].asString() == "OK"; };
}

} // namespace baseunitpeer
