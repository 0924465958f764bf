#include "PeerHostFlowModule.h"

#include <hostflowmodule/HostFlowNames.h>
#include <unifiedprotocol/JsonRpcMessage.h>

#include <json/value.h>

using namespace unifiedprotocol;
namespace hn = hostflow::hostflownames;

namespace baseunitpeer {

void PeerHostFlowModule::handleMessage(const JsonRpcMessage& message, const std::vector<char>&)
{
    if (message.getType() != RPC_REQUEST || message.method() != hn::METHOD_CLAIM_HOST_ROLE)
        return;
    m_claims.push_back(message.params()[hn::ALLOWED_TAKE_OVER].asBool());
    JsonRpcMessage reply;
    reply.setType(RPC_REPLY);
    reply.setMethod(message.method());
    reply.setId(message.id());
    reply.setResult(m_claimResult);
    sendMessage(reply);
}

void PeerHostFlowModule::notifyHostRoleHasBeenClaimed(bool allowedTakeOver)
{
    JsonRpcMessage message;
    message.setType(RPC_NOTIFICATION);
    message.setMethod(hn::METHOD_HOST_ROLE_HAS_BEEN_CLAIMED);
    Json::Value params(Json::objectValue);
    params[hn::ALLOWED_TAKE_OVER] = allowedTakeOver;
    message.setParams(params);
    sendMessage(message);
}

void PeerHostFlowModule::notifyHostRoleClaimLost()
{
    JsonRpcMessage message;
    message.setType(RPC_NOTIFICATION);
    message.setMethod(hn::METHOD_HOST_ROLE_CLAIM_LOST);
    message.setParams(Json::Value(Json::objectValue));
    sendMessage(message);
}

} // namespace baseunitpeer
