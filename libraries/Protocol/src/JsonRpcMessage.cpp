/*
 * Converts between text and message by delegating to the parser and the generator, whose
 * exceptions reach the caller.
 */
#include "unifiedprotocol/JsonRpcMessage.h"

#include "unifiedprotocol/JsonRpcGenerator.h"
#include "unifiedprotocol/JsonRpcParser.h"

namespace unifiedprotocol {

JsonRpcMessage::JsonRpcMessage(const std::string& text) { JsonRpcParser::stringToJson(text, *this); }

std::string JsonRpcMessage::toString() const { return JsonRpcGenerator::jsonToString(*this); }

} // namespace unifiedprotocol
