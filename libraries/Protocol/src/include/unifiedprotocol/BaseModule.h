#pragma once

#include "unifiedprotocol/Module.h"

namespace unifiedprotocol {

// The "base" namespace module (capabilities, module set-up, closed modules, shown messages).
// So far only what the engine needs: whether both ends allow resuming a lost session. The capability
// exchange that fills these flags arrives with the full module.
class BaseModule : public Module {
public:
    BaseModule(Platform* platform, Protocol* protocol) : Module(platform, protocol) {}

    void handleResponse(const std::string& method, const JsonRpcMessage& reply, int context) override;
    void handleMessage(const JsonRpcMessage& message, const std::vector<char>& binary) override;
    void handleMessage(const JsonRpcMessage& message) override;

    // canResumeSession of this end's capabilities and of the capabilities the peer announced.
    virtual bool localCanResumeSession() const { return _localCanResumeSession; }
    virtual bool peerCanResumeSession() const { return _peerCanResumeSession; }

protected:
    bool _localCanResumeSession = false;
    bool _peerCanResumeSession = false;
};

} // namespace unifiedprotocol
