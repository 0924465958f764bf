#pragma once

#include <unifiedprotocol/Module.h>

#include <string>
#include <vector>

namespace baseunitpeer {

// The Base Unit's half of the "hostflow" extension: answers each "hostflow.claimHostRole" with the
// scripted result text and sends the two host-role notifications on demand. Peer thread only.
class PeerHostFlowModule : public unifiedprotocol::ExtensionModule {
public:
    using ExtensionModule::ExtensionModule;

    // The result of the next claims: "OK", "RejectedNotAllowed" or "UnknownError" (any text goes out as given).
    void setClaimResult(std::string result) { m_claimResult = std::move(result); }
    // The "allowedTakeOver" flag of every claim received, in order.
    const std::vector<bool>& claims() const { return m_claims; }

    void notifyHostRoleHasBeenClaimed(bool allowedTakeOver);
    void notifyHostRoleClaimLost();

    void handleResponse(const std::string&, const unifiedprotocol::JsonRpcMessage&, unifiedprotocol::UserData) override {}
    void handleMessage(const unifiedprotocol::JsonRpcMessage& message, const std::vector<char>&) override;
    void handleMessage(const unifiedprotocol::JsonRpcMessage& message) override { handleMessage(message, {}); }

private:
    std::string m_claimResult = "OK";
    std::vector<bool> m_claims;
};

} // namespace baseunitpeer
