#include "unifiedprotocol/BaseModule.h"

namespace unifiedprotocol {

// The "base" namespace is not handled yet: messages and replies are ignored.
void BaseModule::handleResponse(const std::string&, const JsonRpcMessage&, int) {}
void BaseModule::handleMessage(const JsonRpcMessage&, const std::vector<char>&) {}
void BaseModule::handleMessage(const JsonRpcMessage&) {}

} // namespace unifiedprotocol
