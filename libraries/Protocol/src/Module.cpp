#include "unifiedprotocol/Module.h"

#include "unifiedprotocol/Protocol.h"

namespace unifiedprotocol {

JsonRpcID Module::sendRequest(JsonRpcMessage& message, Module* module, UserData context, const std::vector<char>& binary)
{
    return _protocol->sendRequest(message, module, context, binary);
}

void Module::sendMessage(JsonRpcMessage& message, const std::vector<char>& binary)
{
    _protocol->sendMessage(message, binary);
}

} // namespace unifiedprotocol
