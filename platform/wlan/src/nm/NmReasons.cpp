#include "nm/NmReasons.h"

#include "nm/NmWifiDevice.h"
#include "wlanservice/wlanservice.h"

namespace wlanservice::nm {

std::uint32_t reasonForDeviceFailure(std::uint32_t nmReason, std::uint32_t previousState, bool secured)
{
    const bool authenticating = previousState >= DevicePrepare && previousState <= DeviceNeedAuth;
    switch (nmReason) {
    case kNmReasonNoSecrets:
        return secured ? kReasonPskMismatchSuspected : kReasonUnknown;
    case kNmReasonSupplicantDisconnect:
    case kNmReasonSupplicantTimeout:
        return secured && authenticating ? kReasonPskMismatchSuspected : kReasonUnknown;
    case kNmReasonSsidNotFound:
        return kReasonNetworkNotAvailable;
    default:
        return kReasonUnknown;
    }
}

std::string nmReasonName(std::uint32_t nmReason)
{
    switch (nmReason) {
    case 0: return "none";
    case 1: return "unknown";
    case 7: return "no-secrets";
    case 8: return "supplicant-disconnect";
    case 9: return "supplicant-config-failed";
    case 10: return "supplicant-failed";
    case 11: return "supplicant-timeout";
    case 36: return "removed";
    case 37: return "sleeping";
    case 38: return "connection-removed";
    case 39: return "user-requested";
    case 40: return "carrier";
    case 41: return "connection-assumed";
    case 53: return "ssid-not-found";
    case 60: return "new-activation";
    default: return "reason " + std::to_string(nmReason);
    }
}

std::u16string reasonText(std::uint32_t reasonCode)
{
    switch (reasonCode) {
    case kReasonSuccess:
        return u"The operation was successful.";
    case kReasonPskMismatchSuspected:
        return u"The network rejected the key: a pre-shared key mismatch is suspected.";
    case kReasonNetworkNotAvailable:
        return u"The network is not available.";
    default:
        return u"The connection attempt failed.";
    }
}

} // namespace wlanservice::nm
