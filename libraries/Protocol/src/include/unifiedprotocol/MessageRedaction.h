#pragma once

#include <string>

namespace unifiedprotocol {

// The text of a message fit for a log: the values of the members that carry challenges, proofs and
// data-plane keys ("serverChallenge", "clientChallenge", "messageAuth", "clientAuthVerify",
// "serverAuthVerify", "encryptionKey", "authenticationKey"), at any depth, become "<redacted>".
// Text that is not JSON is not echoed at all. Bounded by MessageLogLimits.h: a long message is
// named by its size, a long redacted text cut.
std::string redactMessageForLog(const std::string& jsonText);

} // namespace unifiedprotocol
