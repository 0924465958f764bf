#pragma once

#include <unifiedprotocol/Module.h>

#include <cstdint>
#include <list>
#include <memory>

namespace hostflow {

// Client half of the host-role extension "hostflow": claims the host role and hears when another
// client claimed it or when it is free again. Owned by the sharing session (shared owner), registered
// with the engine under "hostflow". Runs on the engine's thread; no locks.
//
// Errors (module 9) leave handleMessage / handleResponse towards the engine, which logs them and carries
// on; a peer value jsoncpp cannot convert does the same with Json::LogicError.
class HostFlowModuleClient : public unifiedprotocol::ExtensionModule {
public:
    class EventListener {
    public:
        virtual void moduleRemoved() = 0;
        // A ClaimHostRoleResult value.
        virtual void onClaimHostRoleReply(int32_t result) = 0;
        virtual void onHostRoleHasBeenClaimed(bool allowedTakeOver) = 0;
        virtual void onHostRoleClaimLost() = 0;
        virtual ~EventListener() = default;
    };

    HostFlowModuleClient(unifiedprotocol::Platform* platform, unifiedprotocol::Protocol* protocol,
                         unifiedprotocol::Version version);
    // Tells a live listener (moduleRemoved); never throws.
    ~HostFlowModuleClient() override;

    void handleResponse(const std::string& method, const unifiedprotocol::JsonRpcMessage& reply,
                        unifiedprotocol::UserData context) override;
    void handleMessage(const unifiedprotocol::JsonRpcMessage& message, const std::vector<char>& binary) override;
    void handleMessage(const unifiedprotocol::JsonRpcMessage& message) override;

    // Kept weakly; an empty pointer clears it.
    void setEventListener(const std::shared_ptr<EventListener>& listener);
    // Sends "hostflow.claimHostRole" and returns its id; engine refusals pass through, nothing is remembered then.
    int32_t sendRequestToClaimHostRole(bool allowedTakeOver);
    void handleResponse(const unifiedprotocol::JsonRpcMessage& reply);
    void handleClaimHostRoleReply(const unifiedprotocol::JsonRpcMessage& reply);
    void handleNotification(const unifiedprotocol::JsonRpcMessage& message);

    // Ids of claims sent and not answered yet, oldest first.
    const std::list<int32_t>& pendingClaims() const { return _pendingClaims; }

private:
    std::weak_ptr<EventListener> _eventListener;
    std::list<int32_t> _pendingClaims;
};

} // namespace hostflow
