#pragma once

#include "unifiedprotocol/JsonRpcID.h"
#include "unifiedprotocol/Version.h"

#include <cstdint>
#include <string>
#include <vector>

namespace unifiedprotocol {

class JsonRpcMessage;
class Platform;
class Protocol;

// Base of every protocol module. Holds the Platform and the Protocol without owning either. Runs on
// the Protocol's thread; the Protocol calls it for requests and notifications of its namespace and for
// replies to the requests it sent.
// The caller's opaque, pointer-sized value kept with a pending request and handed back unchanged with
// its reply (the session passes pointers to its own records).
using UserData = std::intptr_t;

class Module {
public:
    Module(Platform* platform, Protocol* protocol) : _platform(platform), _protocol(protocol) {}
    virtual ~Module() = default;
    // A reply or error to a request this module sent, with that request's method and context value.
    virtual void handleResponse(const std::string& method, const JsonRpcMessage& reply, UserData context) = 0;
    virtual void handleMessage(const JsonRpcMessage& message, const std::vector<char>& binary) = 0;
    virtual void handleMessage(const JsonRpcMessage& message) = 0;
    // A timer the Protocol registered for this module expired.
    virtual void timerEvent(int timerId) { (void)timerId; }

    Platform* getPlatform() const { return _platform; }
    Protocol* getProtocol() const { return _protocol; }

protected:
    JsonRpcID sendRequest(JsonRpcMessage& message, Module* module, UserData context,
                          const std::vector<char>& binary = std::vector<char>());
    void sendMessage(JsonRpcMessage& message, const std::vector<char>& binary = std::vector<char>());

    Platform* _platform;
    Protocol* _protocol;
};

// A module registered with the Protocol by name (not created by the factory), with its own version.
class ExtensionModule : public Module {
public:
    ExtensionModule(Platform* platform, Protocol* protocol, Version version)
        : Module(platform, protocol), _version(version) {}
    Version getVersion() const { return _version; }

private:
    Version _version;
};

} // namespace unifiedprotocol
