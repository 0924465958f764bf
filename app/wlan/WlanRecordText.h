#pragma once

// Text forms of the Wi-Fi service's records: the ones the manager's results carry (BSSID, GUID,
// addresses) and bracketed diagnostic forms that nothing prints today.
#include <wlanservice/wlanservice.h>

#include <string>

namespace wlan {

// Lower-case hexadecimal without leading zeros (codes in reason texts).
std::string hexText(std::uint32_t code);
// "%02X" six times.
std::string bssidText(const wlanservice::MacAddress& bssid);
// "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}".
std::string guidText(const wlanservice::Guid& guid);
// Presentation form of an IPv4 or IPv6 address; empty for no address or another family.
std::string addressText(const wlanservice::SocketAddress& address);
// "not_ready", "connected", ... "authenticating"; "unknown" past the last state.
std::string interfaceStateName(std::uint32_t state);

std::string associationText(const wlanservice::AssociationAttributes& attributes);
std::string securityText(const wlanservice::SecurityAttributes& attributes);
std::string connectionText(const wlanservice::ConnectionAttributes& attributes);
// reasonText: the text of the notification's reason code.
std::string connectionNotificationText(const wlanservice::ConnectionNotificationData& data,
                                       const std::string& reasonText);

} // namespace wlan
