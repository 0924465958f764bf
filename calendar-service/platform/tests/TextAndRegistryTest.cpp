#include "calendar_service/platform/DynamicLibraries.h"
#include "calendar_service/platform/EnvironmentStrings.h"
#include "calendar_service/platform/PlatformConfig.h"
#include "calendar_service/platform/Utf.h"

#include "testsupport/ScopedEnv.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

using namespace calendar_service;
using namespace calendar_service::platform;

TEST(Utf, ConversionsReplaceWhatTheyCannotCarry)
{
    const struct {
        std::u16string utf16;
        std::string utf8;
    } both[] = {
        {u"", ""},
        {u"Plain", "Plain"},
        {u"Caf\u00e9 \u20ac", "Caf\xc3\xa9 \xe2\x82\xac"},
        {u"\U0001F600", "\xf0\x9f\x98\x80"}, // a surrogate pair
    };
    for (const auto& c : both) {
        EXPECT_EQ(toUtf8(c.utf16), c.utf8);
        EXPECT_EQ(fromUtf8(c.utf8), c.utf16);
    }
    EXPECT_EQ(toUtf8(std::u16string(u"a") + char16_t(0xD800) + u"b"), "a\xef\xbf\xbd" "b");   // lone high surrogate
    EXPECT_EQ(toUtf8(std::u16string(1, char16_t(0xDC00))), "\xef\xbf\xbd");                   // lone low surrogate
    EXPECT_EQ(fromUtf8("a\xff" "b"), u"a\uFFFDb");         // a byte that starts nothing
    EXPECT_EQ(fromUtf8("\xc0\xaf"), u"\uFFFD\uFFFD");      // an overlong "/"
    EXPECT_EQ(fromUtf8("\xed\xa0\x80"), u"\uFFFD\uFFFD\uFFFD"); // an encoded surrogate
    EXPECT_EQ(fromUtf8("\xe2\x82"), u"\uFFFD\uFFFD");      // cut short
}

TEST(EnvironmentStrings, ExpandsSetVariablesAndKeepsTheRest)
{
    testsupport::ScopedEnv env;
    env.set("DF_FOLDER", "/opt/outlook");
    env.set("DF_EMPTY", "");
    env.unset("DF_UNSET");
    const struct {
        std::u16string source, expanded;
    } cases[] = {
        {u"%DF_FOLDER%/olmapi32.dll", u"/opt/outlook/olmapi32.dll"},
        {u"%DF_UNSET%/x", u"%DF_UNSET%/x"},
        {u"a%DF_EMPTY%b", u"ab"},
        {u"%DF_UNSET%DF_FOLDER%", u"%DF_UNSET%DF_FOLDER%"}, // the closing "%" opens nothing
        {u"100%", u"100%"},
        {u"%%", u"%%"},
        {u"", u""},
    };
    for (const auto& c : cases) {
        std::u16string expanded;
        EXPECT_EQ(expandEnvironmentStrings(c.source, expanded), c.expanded.size() + 1) << toUtf8(c.source);
        EXPECT_EQ(expanded, c.expanded) << toUtf8(c.source);
    }
}

TEST(DynamicLibraries, DecorationIsDroppedOnlyWhenItIsOne)
{
    const struct {
        const char* name;
        const char* plain;
    } cases[] = {{"MAPIInitialize@4", "MAPIInitialize"}, {"HrQueryAllRows@24", "HrQueryAllRows"},
                 {"MAPIUninitialize@0", "MAPIUninitialize"}, {"MAPIInitialize", "MAPIInitialize"},
                 {"name@", "name@"}, {"@4", "@4"}, {"a@b4", "a@b4"}, {"a@4@8", "a@4"}};
    for (const auto& c : cases)
        EXPECT_EQ(undecoratedName(c.name), c.plain) << c.name;

    auto libraries = make_dynamic_libraries();
    EXPECT_EQ(libraries->load("libc.so.6"), nullptr) << "bare names are never searched for";
    EXPECT_EQ(libraries->attach("/lib/x86_64-linux-gnu/libc.so.6"), nullptr) << "attach takes file names only";
    EXPECT_EQ(libraries->attach("surely-not-loaded.dll"), nullptr);
}

TEST(PlatformConfig, ReadsTypedValuesWithoutRegardToCase)
{
    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("machine.json"), R"({
        "registry": {
            "HKEY_CLASSES_ROOT\\Outlook.Application": {},
            "HKLM\\Software\\Clients\\Mail": {"": {"type": "REG_SZ", "data": "Microsoft Outlook"}},
            "HKEY_LOCAL_MACHINE\\Software\\Clients\\Mail\\Microsoft Outlook": {
                "DllPathEx": {"type": "REG_EXPAND_SZ", "data": "%X%\\olmapi32.dll"},
                "Count": {"type": "REG_DWORD", "data": 7},
                "Blob": {"type": "REG_BINARY", "data": "00"}
            }
        },
        "systemDirectory": "/sys32"
    })");
    PlatformConfig config;
    std::string error;
    ASSERT_TRUE(PlatformConfig::load(dir.file("machine.json"), config, error)) << error;
    EXPECT_EQ(config.systemDirectory, "/sys32");
    const Registry& registry = config.registry;

    EXPECT_TRUE(registry.openKey(RegistryHive::ClassesRoot, u"outlook.application"));
    EXPECT_FALSE(registry.openKey(RegistryHive::LocalMachine, u"Outlook.Application")) << "hives are apart";
    const auto mail = registry.openKey(RegistryHive::LocalMachine, u"SOFTWARE\\Clients\\Mail");
    ASSERT_TRUE(mail);
    const auto name = registry.queryValue(*mail, u"");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->type, RegistryValueType::String);
    EXPECT_EQ(name->text, u"Microsoft Outlook");
    const auto client = registry.openSubKey(*mail, name->text);
    ASSERT_TRUE(client);
    EXPECT_EQ(registry.queryValue(*client, u"dllpathex")->type, RegistryValueType::ExpandString);
    EXPECT_EQ(registry.queryValue(*client, u"DllPathEx")->text, u"%X%\\olmapi32.dll");
    EXPECT_EQ(registry.queryValue(*client, u"Count")->number, 7u);
    EXPECT_EQ(registry.queryValue(*client, u"Blob")->type, RegistryValueType::Other);
    EXPECT_FALSE(registry.queryValue(*client, u"DllPath"));
    EXPECT_FALSE(registry.openSubKey(*mail, u""));

    const struct {
        const char* content;
    } broken[] = {{"not json"}, {"[1, 2]"}, {R"({"registry": {"HKEY_CURRENT_USER\\X": {}}})"}};
    for (const auto& b : broken) {
        testsupport::writeFile(dir.file("broken.json"), b.content);
        EXPECT_FALSE(PlatformConfig::load(dir.file("broken.json"), config, error)) << b.content;
    }
    EXPECT_FALSE(PlatformConfig::load(dir.file("missing.json"), config, error));
    EXPECT_EQ(config.systemDirectory, "/sys32") << "a failed load leaves the description as it was";

    testsupport::ScopedEnv env;
    env.unset(kPlatformFileVariable);
    const PlatformConfig nothing = PlatformConfig::fromEnvironment();
    EXPECT_FALSE(nothing.registry.openKey(RegistryHive::ClassesRoot, u"Outlook.Application"));
    EXPECT_TRUE(nothing.systemDirectory.empty());
}
