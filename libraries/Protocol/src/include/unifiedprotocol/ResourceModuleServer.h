#pragma once

#include "unifiedprotocol/Module.h"

namespace unifiedprotocol {

// The receiver (server) half of module 4. Placeholder until the module's behaviour lands: it keeps the
// Platform and the Protocol and ignores every message and reply.
class ResourceModuleServer : public Module {
public:
    ResourceModuleServer(Platform* platform, Protocol* protocol) : Module(platform, protocol) {}

    void handleResponse(const std::string&, const JsonRpcMessage&, int) override {}
    void handleMessage(const JsonRpcMessage&, const std::vector<char>&) override {}
    void handleMessage(const JsonRpcMessage& message) override { handleMessage(message, std::vector<char>()); }
};

} // namespace unifiedprotocol
