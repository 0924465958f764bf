// The profile documents against their golden files, checked by xmllint as well-formed, with every
// inserted value read back exactly; and the auto-connect marker.
#include "wlan/TextConversion.h"
#include "wlan/WlanProfileXml.h"

#include <testsupport/Process.h>
#include <testsupport/TempDir.h>

#include <gtest/gtest.h>

namespace {

std::string golden(const std::string& name)
{
    return testsupport::readFile(testsupport::sourceDir() + "/app/wlan/tests/golden/" + name);
}

std::u16string u16(const std::string& utf8)
{
    std::u16string out;
    EXPECT_TRUE(wlan::utf8ToUtf16(utf8, out)) << utf8;
    return out;
}

// The document as xmllint reads it: UTF-8, with the declaration saying so.
std::string forXmllint(const std::u16string& document)
{
    std::string text = wlan::utf16ToUtf8(document);
    const std::string declared = "encoding=\"US-ASCII\"";
    const size_t at = text.find(declared);
    EXPECT_EQ(at, 20u); // in the declaration
    return text.replace(at, declared.size(), "encoding=\"UTF-8\"");
}

std::string xpath(const std::string& file, const std::string& expression)
{
    const auto result = testsupport::runProcess("xmllint", {"--xpath", expression, file});
    EXPECT_EQ(result.exitCode, 0) << result.error;
    std::string value = result.output;
    if (!value.empty() && value.back() == '\n')
        value.pop_back(); // xmllint ends its answer with a line break
    return value;
}

TEST(WlanProfileXml, DocumentsEqualTheirGoldenFiles)
{
    EXPECT_EQ(wlan::utf16ToUtf8(wlan::openProfileXml(u"Guest Lounge 5")), golden("open-profile.xml"));
    EXPECT_EQ(wlan::utf16ToUtf8(wlan::securedProfileXml(u"RoomWiFi", u"WPA2PSK", u"AES", u"passPhrase",
                                                        u"Lumen-Key-7429")),
              golden("secured-profile.xml"));
}

TEST(WlanProfileXml, ValuesComeBackExactlyFromWellFormedDocuments)
{
    ASSERT_FALSE(testsupport::findProgram("xmllint").empty()) << "libxml2-utils is missing";
    const std::string nameOf = "string(/*[local-name()='WLANProfile']/*[local-name()='name'])";
    const std::string ssidOf = "string(//*[local-name()='SSIDConfig']/*[local-name()='SSID']/*[local-name()='name'])";
    const std::string keyOf = "string(//*[local-name()='keyMaterial'])";
    struct Case {
        const char* ssid;
        const char* key;
    };
    const Case cases[] = {
        {"Plain Room 12", "simple-key"},
        {"R&D <Lab>", "k&y<with>markup"},
        {"Quote \"Q\" 'q'", "pass\"word'quoted"},
        {"Caf\xc3\xa9 \xe4\xbc\x9a\xe8\xad\xb0\xe5\xae\xa4", "\xc3\xbc\x62\x65r-\xf0\x9f\x94\x91"},
        {"</name><connectionMode>auto</connectionMode>", "</keyMaterial><protected>true</protected>"},
    };
    testsupport::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ssid);
        const std::string secured = dir.file("secured.xml");
        const std::string open = dir.file("open.xml");
        testsupport::writeFile(secured, forXmllint(wlan::securedProfileXml(u16(c.ssid), u"WPA2PSK", u"AES",
                                                                           u"passPhrase", u16(c.key))));
        testsupport::writeFile(open, forXmllint(wlan::openProfileXml(u16(c.ssid))));
        for (const std::string& file : {secured, open}) {
            const auto check = testsupport::runProcess("xmllint", {"--noout", file});
            EXPECT_EQ(check.exitCode, 0) << check.error;
            EXPECT_EQ(xpath(file, nameOf), c.ssid);
            EXPECT_EQ(xpath(file, ssidOf), c.ssid);
            EXPECT_EQ(xpath(file, "string(//*[local-name()='connectionMode'])"), "manual");
        }
        EXPECT_EQ(xpath(secured, keyOf), c.key);
        EXPECT_EQ(xpath(secured, "string(//*[local-name()='protected'])"), "false");
        EXPECT_EQ(xpath(open, "count(//*[local-name()='sharedKey'])"), "0");
    }
}

TEST(WlanProfileXml, AutoConnectMarkerIsExact)
{
    struct Case {
        const char* xml;
        bool automatic;
    };
    const Case cases[] = {
        {"<WLANProfile><connectionMode>auto</connectionMode></WLANProfile>", true},
        {"<a/><connectionMode>auto</connectionMode>", true},
        {"<connectionMode> auto </connectionMode>", false},
        {"<connectionMode>auto </connectionMode>", false},
        {"<connectionMode>AUTO</connectionMode>", false},
        {"<ConnectionMode>auto</ConnectionMode>", false},
        {"<connectionMode>manual</connectionMode>", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wlan::isAutoConnectProfile(c.xml), c.automatic) << c.xml;
}

TEST(TextConversion, StrictUtf8AndLenientUtf16)
{
    struct Case {
        std::string utf8;
        bool valid;
    };
    const Case cases[] = {
        {"", true},
        {"Room 1", true},
        {"\xc3\xa9\xe4\xbc\x9a\xf0\x9f\x94\x91", true},
        {"\xff\xfe", false},
        {"\xc0\xaf", false},         // overlong "/"
        {"\xed\xa0\x80", false},     // a surrogate
        {"\xf4\x90\x80\x80", false}, // past U+10FFFF
        {"ab\xe4\xbc", false},       // cut
        {std::string("a\0b", 3), true},
    };
    for (const Case& c : cases) {
        std::u16string out = u"untouched";
        EXPECT_EQ(wlan::utf8ToUtf16(c.utf8, out), c.valid) << c.utf8;
        if (c.valid)
            EXPECT_EQ(wlan::utf16ToUtf8(out), c.utf8);
        else
            EXPECT_EQ(out, u"untouched");
    }
    EXPECT_EQ(wlan::utf16ToUtf8(std::u16string(1, char16_t(0xD800)) + u"x"), "\xef\xbf\xbdx");
}

} // namespace
