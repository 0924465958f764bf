#pragma once

#include <string>

namespace hostflow {

// The result of a host-role claim; its texts are the protocol's reply-status table ("OK",
// "RejectedNotAllowed", "UnknownError"), shared with unifiedprotocol::ReplyStatus.
enum ClaimHostRoleResult { CHR_OK = 0, CHR_REJECTED_NOT_ALLOWED = 1, CHR_UNKNOWN_ERROR = 2 };

// Exact match; any other text gives CHR_UNKNOWN_ERROR.
int claimHostRoleResultFromString(const std::string& text);
// Empty for a value outside the table.
std::string claimHostRoleResultToString(int value);

} // namespace hostflow
