#pragma once

#include "unifiedprotocol/ModuleVersionFlags.h"
#include "unifiedprotocol/Module.h"

namespace unifiedprotocol {

// The receiver (server) half of module 10. Placeholder until the module's behaviour lands: it keeps the
// Platform, the Protocol and its version flags and ignores every message and reply.
class RoomDockModuleServer : public Module {
public:
    RoomDockModuleServer(Platform* platform, Protocol* protocol, RoomDockFeatures features)
        : Module(platform, protocol), _features(features)
    {
    }

    void handleResponse(const std::string&, const JsonRpcMessage&, int) override {}
    void handleMessage(const JsonRpcMessage&, const std::vector<char>&) override {}
    void handleMessage(const JsonRpcMessage& message) override { handleMessage(message, std::vector<char>()); }
    const RoomDockFeatures& getFeatures() const { return _features; }

private:
    RoomDockFeatures _features;
};

} // namespace unifiedprotocol
