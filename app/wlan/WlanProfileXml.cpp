/*
 * Builds profile documents by joining strings: head() writes everything up to the opened
 * authEncryption element, and the two public builders add the credentials and close what head()
 * left open. isAutoConnectProfile works the other way, searching stored text for a marker.
 * Documents built here say manual, so it does not match them.
 */
#include "wlan/WlanProfileXml.h"

namespace wlan {

namespace {

// Leaves authEncryption, security, MSM and WLANProfile open, and the caller must close them in
// that order. The profile gets the SSID as its name, so it can be found by SSID later.
std::u16string head(const std::u16string& ssid)
{
    const std::u16string name = escapeXmlText(ssid);
    return u"<?xml version=\"1.0\" encoding=\"US-ASCII\"?>"
           u"<WLANProfile xmlns=\"http://www.microsoft.com/networking/WLAN/profile/v1\">"
           u"    <name>" + name + u"</name>"
           u"    <SSIDConfig>"
           u"        <SSID>"
           u"            <name>" + name + u"</name>"
           u"        </SSID>"
           u"    </SSIDConfig>"
           u"    <connectionType>ESS</connectionType>"
           u"    <connectionMode>manual</connectionMode>"
           u"    <MSM>"
           u"        <security>"
           u"            <authEncryption>";
}

} // namespace

std::u16string escapeXmlText(const std::u16string& text)
{
    std::u16string out;
    out.reserve(text.size());
    // Works on single UTF-16 units. Surrogates equal none of the three characters, so pairs pass
    // through whole. Quotes stay as they are, so the result suits element text but not attribute
    // values. Escape a value once: a second pass would escape the new ampersands too. For example,
    // a&b grows from 3 units to 7.
    for (const char16_t c : text) {
        switch (c) {
        case u'&':
            out += u"&amp;";
            break;
        case u'<':
            out += u"&lt;";
            break;
        case u'>':
            out += u"&gt;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::u16string openProfileXml(const std::u16string& ssid)
{
    return head(ssid) +
           u"                <authentication>open</authentication>"
           u"                <encryption>none</encryption>"
           u"                <useOneX>false</useOneX>"
           u"            </authEncryption>"
           u"        </security>"
           u"    </MSM>"
           u"</WLANProfile>";
}

// The three type strings are inserted without a check against known values. sharedKey follows the
// closed authEncryption, and both sit inside security.
std::u16string securedProfileXml(const std::u16string& ssid, const std::u16string& authentication,
                                 const std::u16string& encryption, const std::u16string& keyType,
                                 const std::u16string& key)
{
    return head(ssid) +
           u"                <authentication>" + escapeXmlText(authentication) + u"</authentication>"
           u"                <encryption>" + escapeXmlText(encryption) + u"</encryption>"
           u"                <useOneX>false</useOneX>"
           u"            </authEncryption>"
           u"            <sharedKey>"
           u"                <keyType>" + escapeXmlText(keyType) + u"</keyType>"
           u"                <protected>false</protected>"
           u"                <keyMaterial>" + escapeXmlText(key) + u"</keyMaterial>"
           u"            </sharedKey>"
           u"        </security>"
           u"    </MSM>"
           u"</WLANProfile>";
}

bool isAutoConnectProfile(const std::string& profileXmlUtf8)
{
    return profileXmlUtf8.find("<connectionMode>auto</connectionMode>") != std::string::npos;
}

} // namespace wlan
