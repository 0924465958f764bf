#pragma once

// Method and member names of the "hostflow" extension.

namespace hostflow {
namespace hostflownames {

constexpr const char* MODULE_NAME = "hostflow";
constexpr const char* METHOD_CLAIM_HOST_ROLE = "hostflow.claimHostRole";
constexpr const char* METHOD_HOST_ROLE_HAS_BEEN_CLAIMED = "hostflow.hostRoleHasBeenClaimed";
constexpr const char* METHOD_HOST_ROLE_CLAIM_LOST = "hostflow.hostRoleClaimLost";

constexpr const char* ALLOWED_TAKE_OVER = "allowedTakeOver";

} // namespace hostflownames
} // namespace hostflow
