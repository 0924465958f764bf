#include "upserver/UPHostFlowProtocolHandler.h"

#include <hostflowmodule/ClaimHostRoleResult.h>
#include <lol/lol.h>
#include <unifiedprotocol/Exceptions.h>

#include <exception>

UPHostFlowProtocolHandler::UPHostFlowProtocolHandler(UPServer* session,
                                                     std::shared_ptr<hostflow::HostFlowModuleClient> module)
    : m_session(session), m_module(std::move(module))
{
}

UPHostFlowProtocolHandler::~UPHostFlowProtocolHandler() = default;

void UPHostFlowProtocolHandler::sendRequestToClaimHostRole(bool allowedTakeOver)
{
    if (!m_module)
        return;
    try {
        const int32_t id = m_module->sendRequestToClaimHostRole(allowedTakeOver);
        LOL_DEBUG << "[UPHostFlowProtocolHandler::sendRequestToClaimHostRole] request ID:" << id;
    } catch (const std::exception& e) {
        LOL_WARNING << "[UPHostFlowProtocolHandler::sendRequestToClaimHostRole] Exception: " << e.what();
    }
}

void UPHostFlowProtocolHandler::moduleRemoved()
{
    LOL_INFO << "[UPHostFlowProtocolHandler::moduleRemoved]";
    m_module.reset();
    m_isHost.exchange(false);
}

void UPHostFlowProtocolHandler::onClaimHostRoleReply(int32_t result)
{
    LOL_INFO << "[UPHostFlowProtocolHandler::onClaimHostRoleReply] result="
             << hostflow::claimHostRoleResultToString(result);
    const bool succeeded = result == hostflow::CHR_OK;
    if (succeeded)
        m_isHost.exchange(true);
    emit sgClaimHostRoleReply(succeeded);
}

void UPHostFlowProtocolHandler::onHostRoleHasBeenClaimed(bool isAllowedSomeoneToTakeover)
{
    LOL_INFO << "[UPHostFlowProtocolHandler::onHostRoleHasBeenClaimed] isAllowedSomeoneToTakeover="
             << isAllowedSomeoneToTakeover;
    m_isHost.exchange(false);
    m_otherHostClaimed.exchange(true);
    emit sgHostRoleHasBeenClaimed(isAllowedSomeoneToTakeover);
}

void UPHostFlowProtocolHandler::onHostRoleClaimLost()
{
    LOL_INFO << "[UPHostFlowProtocolHandler::onHostRoleClaimLost]";
    m_otherHostClaimed.exchange(false);
    m_isHost.exchange(false);
    emit sgHostRoleClaimLost();
}
