/*
 * Turns service records into strings with functions that share no state. Small formatters print
 * into fixed buffers sized for their longest result, and the bracketed forms are joined from them,
 * connectionText nesting associationText and securityText.
 */
#include "wlan/WlanRecordText.h"

#include "wlan/TextConversion.h"

#include <arpa/inet.h>
#include <sys/socket.h>

#include <cstdio>

namespace wlan {

namespace {

std::string ssidText(const wlanservice::Ssid& ssid) { return wlanservice::ssidBytes(ssid); }

// Decimal, unlike hexText: reason code 0x48014 comes out here as 294932.
std::string number(unsigned long long value) { return std::to_string(value); }

} // namespace

std::string hexText(std::uint32_t code)
{
    // A 32-bit value needs at most 8 digits and the terminator. No 0x is added: 170 gives "aa",
    // and the caller writes any prefix.
    char text[12];
    std::snprintf(text, sizeof text, "%x", code);
    return text;
}

std::string bssidText(const wlanservice::MacAddress& bssid)
{
    // Twelve digits and the terminator, with no separators between the bytes.
    char text[13];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X%02X%02X", bssid[0], bssid[1], bssid[2], bssid[3], bssid[4],
                  bssid[5]);
    return text;
}

std::string guidText(const wlanservice::Guid& guid)
{
    // 38 characters and the terminator. The first two bytes of data4 form the fourth group, the
    // other six the last one.
    char text[39];
    const auto& d = guid.data4;
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", guid.data1, guid.data2,
                  guid.data3, d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7]);
    return text;
}

std::string addressText(const wlanservice::SocketAddress& address)
{
    // The family decides how many bytes inet_ntop reads, 4 or 16, so other values are turned away
    // before the call.
    if (address.family != AF_INET && address.family != AF_INET6)
        return std::string();
    // The IPv6 length is the larger of the two, so one buffer serves both families.
    char text[INET6_ADDRSTRLEN] = {};
    if (!::inet_ntop(address.family, address.bytes.data(), text, sizeof text))
        return std::string();
    return text;
}

std::string interfaceStateName(std::uint32_t state)
{
    // Indexed by the state's number, so the order matters. The bound 8 below must change together
    // with the table: 7 gives "authenticating", 8 gives "unknown".
    static const char* const names[] = {"not_ready",    "connected",   "ad_hoc_network_formed",
                                        "disconnecting", "disconnected", "associating",
                                        "discovering",  "authenticating"};
    return state < 8 ? names[state] : "unknown";
}

std::string associationText(const wlanservice::AssociationAttributes& a)
{
    return "WLAN_ASSOCIATION_ATTRIBUTES[dot11Ssid=" + ssidText(a.ssid) + ", dot11BssType=" + number(a.bssType) +
           ", dot11Bssid=" + bssidText(a.bssid) + ", dot11PhyType=" + number(a.phyType) +
           ", uDot11PhyIndex=" + number(a.phyIndex) + ", wlanSignalQuality=" + number(a.signalQuality) +
           ", ulRxRate=" + number(a.rxRate) + ", ulTxRate=" + number(a.txRate) + "]";
}

std::string securityText(const wlanservice::SecurityAttributes& s)
{
    return "WLAN_SECURITY_ATTRIBUTES[Enabled=" + number(s.enabled) + ", OneXEnabled=" + number(s.oneXEnabled) +
           ", AuthAlgorithm=" + number(s.authAlgorithm) + ", CipherAlgorithm=" + number(s.cipherAlgorithm) + "]";
}

std::string connectionText(const wlanservice::ConnectionAttributes& c)
{
    return "WLAN_CONNECTION_ATTRIBUTES[State=" + interfaceStateName(c.state) +
           ", wlanConnectionMode=" + number(c.connectionMode) + ", ProfileName=" + utf16ToUtf8(c.profileName) + ", " +
           associationText(c.association) + ", " + securityText(c.security) + "]";
}

// The reason appears twice, as a decimal code and as the caller's text, for example
// wlanReasonCode(294932)=refused. The Forms test compares the whole string, so a changed label or
// order must be changed there too.
std::string connectionNotificationText(const wlanservice::ConnectionNotificationData& n, const std::string& reasonText)
{
    return "WLAN_CONNECTION_NOTIFICATION_DATA[wlanConnectionMode=" + number(n.connectionMode) +
           ", strProfileName=" + utf16ToUtf8(n.profileName) + ", dot11Ssid=" + ssidText(n.ssid) +
           ", dot11BssType=" + number(n.bssType) + ", bSecurityEnabled=" + number(n.securityEnabled) +
           ", wlanReasonCode(" + number(n.reasonCode) + ")=" + reasonText + ", dwFlags=" + number(n.flags) + "]";
}

} // namespace wlan
