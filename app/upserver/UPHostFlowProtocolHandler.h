#pragma once

#include <QObject>

#include <hostflowmodule/HostFlowModuleClient.h>

#include <atomic>
#include <cstdint>
#include <memory>

class UPServer;

// The session's listener of the "hostflow" extension: sends the host-role claim and turns the
// module's callbacks into Qt signals. Held by the session with shared ownership (the module keeps
// it weakly). Connection thread only, except isHost/hasOtherHostClaimed, which any thread may read.
class UPHostFlowProtocolHandler : public QObject, public hostflow::HostFlowModuleClient::EventListener {
    Q_OBJECT
public:
    UPHostFlowProtocolHandler(UPServer* session, std::shared_ptr<hostflow::HostFlowModuleClient> module);
    ~UPHostFlowProtocolHandler() override;

    // Sends "hostflow.claimHostRole"; the outcome comes back as sgClaimHostRoleReply. After the module
    // went away nothing is sent, logged or emitted.
    void sendRequestToClaimHostRole(bool allowedTakeOver);

    bool isHost() const { return m_isHost.load(); }
    bool hasOtherHostClaimed() const { return m_otherHostClaimed.load(); }

    // hostflow::HostFlowModuleClient::EventListener
    void moduleRemoved() override;
    void onClaimHostRoleReply(int32_t result) override;
    void onHostRoleHasBeenClaimed(bool isAllowedSomeoneToTakeover) override;
    void onHostRoleClaimLost() override;

signals:
    void sgClaimHostRoleReply(bool succeeded);
    void sgHostRoleHasBeenClaimed(bool isAllowedSomeoneToTakeover);
    void sgHostRoleClaimLost();

private:
    UPServer* m_session;
    std::shared_ptr<hostflow::HostFlowModuleClient> m_module;
    std::atomic<bool> m_isHost{false};
    std::atomic<bool> m_otherHostClaimed{false};
};
