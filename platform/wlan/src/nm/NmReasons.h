#pragma once

// NetworkManager's device-state reasons in the reason codes the manager knows, and the texts of
// those codes. A key the network refused (NetworkManager asks again for secrets and has none, or
// the supplicant drops the link while authenticating) is the pre-shared-key mismatch; a network
// that is not there is "network not available"; everything else is the unknown reason, and
// NetworkManager's own reason goes to the log.
#include <cstdint>
#include <string>

namespace wlanservice::nm {

constexpr std::uint32_t kReasonNetworkNotAvailable = 0x30002;

// NMDeviceStateReason values this service looks at.
constexpr std::uint32_t kNmReasonNone = 0;
constexpr std::uint32_t kNmReasonNoSecrets = 7;
constexpr std::uint32_t kNmReasonSupplicantDisconnect = 8;
constexpr std::uint32_t kNmReasonSupplicantTimeout = 11;
constexpr std::uint32_t kNmReasonSsidNotFound = 53;

// previousState: the device state the failure came from; secured: the connection had a key.
std::uint32_t reasonForDeviceFailure(std::uint32_t nmReason, std::uint32_t previousState, bool secured);
// NetworkManager's name for its reason, for the log ("no-secrets").
std::string nmReasonName(std::uint32_t nmReason);
std::u16string reasonText(std::uint32_t reasonCode);

} // namespace wlanservice::nm
