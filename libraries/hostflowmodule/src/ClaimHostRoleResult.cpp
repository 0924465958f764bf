/*
 * Maps host-role claim results to and from their texts through unifiedprotocol's reply-status
 * functions. Both pass plain ints along unchanged, which works only while the two enumerations
 * have equal numbers, as the static_assert demands.
 */
#include "hostflowmodule/ClaimHostRoleResult.h"

#include <unifiedprotocol/Enumerations.h>

namespace hostflow {

static_assert(int(CHR_OK) == int(unifiedprotocol::RS_OK) &&
                  int(CHR_REJECTED_NOT_ALLOWED) == int(unifiedprotocol::RS_REJECTED_NOT_ALLOWED) &&
                  int(CHR_UNKNOWN_ERROR) == int(unifiedprotocol::RS_UNKNOWN_ERROR),
              "one table of texts serves both enumerations");

int claimHostRoleResultFromString(const std::string& text) { return unifiedprotocol::stringToReplyStatus(text); }

std::string claimHostRoleResultToString(int value) { return unifiedprotocol::replyStatusToString(value); }

} // namespace hostflow
