#pragma once

// The profile documents the WLAN manager stores to join a network with the caller's credentials
// (one line of UTF-16, manual connection mode), and the marker of stored auto-connect profiles.
// Every inserted value is escaped as character data, so no value can add or change an element.
#include <string>

namespace wlan {

std::u16string openProfileXml(const std::u16string& ssid);
// The key lands in keyMaterial unprotected: the system protects it when it stores the profile.
std::u16string securedProfileXml(const std::u16string& ssid, const std::u16string& authentication,
                                 const std::u16string& encryption, const std::u16string& keyType,
                                 const std::u16string& key);
// "<connectionMode>auto</connectionMode>" exactly (case and spacing), anywhere in the document.
bool isAutoConnectProfile(const std::string& profileXmlUtf8);
// "&", "<" and ">" as entity references.
std::u16string escapeXmlText(const std::u16string& text);

} // namespace wlan
