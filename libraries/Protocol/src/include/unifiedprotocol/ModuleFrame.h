#pragma once

// What every feature-module half shares: the head of reply records, the incoming-request handle's
// answered state, the weak listener slot, and the optional member readers.

#include "unifiedprotocol/JsonRpcID.h"
#include "unifiedprotocol/Module.h"

#include <json/forwards.h>

#include <cstdint>
#include <memory>
#include <string>

namespace unifiedprotocol {

// Head of every reply record a sender half hands to its listener.
struct ReplyError {
    bool isError = false;
    int32_t code = 1000;
    std::string message;
};

// Fills the head from a JSON-RPC error message: isError set, "code" when unsigned, "message" when a string.
void readReplyError(const JsonRpcMessage& message, ReplyError& out);

// State shared by every incoming-request handle: the request id, whose kind becomes none once the
// request has been answered. A handle released unanswered sends nothing.
class IncomingRequestState {
public:
    explicit IncomingRequestState(JsonRpcID id) : _id(std::move(id)) {}
    const JsonRpcID& getId() const { return _id; }
    bool isAnswered() const { return _id.getType() == ID_NULL; }
    // Throws InvalidOperationError (module, "Reply/error already sent for this request") when answered.
    void ensureUnanswered(int module, const char* function) const;
    void markAnswered() { _id = JsonRpcID(); }

private:
    JsonRpcID _id;
};

// The weak listener form: the half never extends the listener's life.
template <typename Listener>
class WeakListenerSlot {
public:
    void set(const std::shared_ptr<Listener>& listener) { _listener = listener; }
    // Throws ListenerNotConfiguredError (module) when unset or gone.
    std::shared_ptr<Listener> get(int module, const char* function) const
    {
        std::shared_ptr<Listener> listener = _listener.lock();
        if (!listener)
            throwListenerNotConfigured(module, function);
        return listener;
    }

private:
    [[noreturn]] static void throwListenerNotConfigured(int module, const char* function);
    std::weak_ptr<Listener> _listener;
};

[[noreturn]] void throwListenerNotConfiguredError(int module, const char* function);

template <typename Listener>
void WeakListenerSlot<Listener>::throwListenerNotConfigured(int module, const char* function)
{
    throwListenerNotConfiguredError(module, function);
}

// Optional typed readers of one member. An absent key (or a value that is not an object) changes
// nothing; a member of the wrong type (null included) leaves the destination and appends
// " :<key>-required type is <type>" to the error text. They never throw.
void getOptionalBoolFromJson(const Json::Value& object, const std::string& key, bool& out, std::string& errors);
void getOptionalIntFromJson(const Json::Value& object, const std::string& key, int32_t& out, std::string& errors);
void getOptionalUIntFromJson(const Json::Value& object, const std::string& key, uint32_t& out, std::string& errors);
void getOptionalStringFromJson(const Json::Value& object, const std::string& key, std::string& out,
                               std::string& errors);

// Message builders: a request or notification with the method and params (null params are left out on
// the wire), and a reply with the id and result.
JsonRpcMessage makeRequest(const std::string& method, const Json::Value& params);
JsonRpcMessage makeNotification(const std::string& method, const Json::Value& params);
JsonRpcMessage makeReply(const JsonRpcID& id, const Json::Value& result);

} // namespace unifiedprotocol
