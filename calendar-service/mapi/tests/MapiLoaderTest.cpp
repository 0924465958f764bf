// The search for Outlook's MAPI library, through machine descriptions and the stand-in installer,
// stub and MAPI libraries.

#include "RecordingLibraries.h"

#include "calendar_service/mapi/MapiLibraryLoader.h"
#include "calendar_service/platform/PlatformConfig.h"
#include "calendar_service/platform/Utf.h"
#include "fakemapi/FakeMapiLayout.h"

#include "testsupport/ScopedEnv.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <sstream>
#include <thread>

using namespace calendar_service;
using namespace calendar_service::mapi;
using calendar_service::platform::PlatformConfig;
using fakemapi_testing::FakeMapiLayout;

namespace {

const char* kMailKey = "HKEY_LOCAL_MACHINE\\\\Software\\\\Clients\\\\Mail";
const char* kCategory2 = "{E83B4360-C208-4325-9504-0D23003A74A5}";
const char* kCategory5 = "{BC174BAD-2F53-4855-A1D5-0D575C19B1EA}";

std::string jsonText(const std::string& text) { return "\"" + text + "\""; }

struct LoaderFixture {
    FakeMapiLayout layout;
    testsupport::ScopedEnv env;
    PlatformConfig machine;
    RecordingLibraries libraries;

    LoaderFixture() { env.set("FAKEMAPI_SCENARIO", layout.scenarioFile); }

    // The installer knows Outlook under these categories (qualifier "outlook.exe" unless given).
    void installer(const std::vector<std::string>& categories, const std::string& qualifier = "outlook.exe",
                   const std::string& extra = "")
    {
        std::string json = "{\"installer\": {";
        for (std::size_t i = 0; i < categories.size(); ++i)
            json += (i ? "," : "") + jsonText(categories[i]) + ": {" + jsonText(qualifier) + ": " + jsonText(layout.outlookExe()) + "}";
        json += "}" + extra + "}";
        testsupport::writeFile(layout.scenarioFile, json);
    }

    void describeMachine(const std::string& registry, bool withSystemDirectory = true)
    {
        testsupport::writeFile(layout.machineFile,
                               "{\"registry\": {" + registry + "}"
                                   + (withSystemDirectory ? ", \"systemDirectory\": " + jsonText(layout.systemFolder) : "")
                                   + "}");
        std::string error;
        ASSERT_TRUE(PlatformConfig::load(layout.machineFile, machine, error)) << error;
    }

    std::vector<std::string> candidates()
    {
        MapiLibraryLoader loader(machine, libraries);
        std::vector<std::string> list;
        for (const auto& c : loader.MapiDllCandidates())
            list.push_back(toUtf8(c));
        return list;
    }
};

std::string mailClient(const std::string& values)
{
    return jsonText(kMailKey) + ": {\"\": {\"type\": \"REG_SZ\", \"data\": \"Microsoft Outlook\"}}, "
           + jsonText(std::string(kMailKey) + "\\\\Microsoft Outlook") + ": {" + values + "}";
}

std::string sz(const std::string& name, const std::string& data, const std::string& type = "REG_SZ")
{
    return jsonText(name) + ": {\"type\": " + jsonText(type) + ", \"data\": " + jsonText(data) + "}";
}

} // namespace

TEST(MapiLoader, CandidatesComeInTheSearchOrder)
{
    LoaderFixture f;
    f.env.set("DF_OFFICE", "/expanded/office");
    f.installer({kCategory2, kCategory5}, "outlook.exe",
                ", \"components\": {\"{COMPONENT-1}\": {\"1033\": \"/stub/answer/olmapi32.dll\"}}");
    f.describeMachine(mailClient(sz("DllPathEx", "%DF_OFFICE%/olmapi32.dll", "REG_EXPAND_SZ") + ", "
                                 + sz("DllPath", "/registry/dllpath/mapi.dll") + ", " + sz("MSIComponentID", "{COMPONENT-1}")
                                 + ", " + sz("MSIApplicationLCID", "1033")));
    const std::string outlook = f.layout.olmapi32();
    // Outlook under two categories gives two equal entries, in category order.
    EXPECT_EQ(f.candidates(), (std::vector<std::string>{"/expanded/office/olmapi32.dll", outlook, outlook,
                                                        "/registry/dllpath/mapi.dll", "/stub/answer/olmapi32.dll",
                                                        f.layout.systemFolder + "/mapi32.dll"}));
    // The stub was loaded from the system directory by absolute path and given back.
    EXPECT_EQ(f.libraries.loadsOf("/mapi32.dll"), std::vector<std::string>{f.layout.systemFolder + "/mapi32.dll"});
}

TEST(MapiLoader, CandidateEdgesThroughTheMachineDescription)
{
    const std::string long258(258 - 14, 'a'); // with "/olmapi32.dll" and "/": 258 characters
    const struct {
        const char* what;
        std::string registry;
        bool firstIsDllPathEx;
    } cases[] = {
        {"no mail key", "", false},
        {"mail key without a default client", jsonText(kMailKey) + ": {}", false},
        {"client named but its key missing",
         jsonText(kMailKey) + ": {\"\": {\"type\": \"REG_SZ\", \"data\": \"Nobody\"}}", false},
        {"DllPathEx a REG_DWORD", mailClient(jsonText("DllPathEx") + ": {\"type\": \"REG_DWORD\", \"data\": 5}"), false},
        {"DllPathEx expanding to 259 characters", mailClient(sz("DllPathEx", "/%DF_LONG%x/olmapi32.dll", "REG_EXPAND_SZ")),
         false},
        {"DllPathEx expanding to 258 characters", mailClient(sz("DllPathEx", "/%DF_LONG%/olmapi32.dll", "REG_EXPAND_SZ")),
         true},
        {"DllPathEx of 260 characters as stored", mailClient(sz("DllPathEx", "/" + std::string(259, 'b'))), false},
    };
    for (const auto& c : cases) {
        LoaderFixture f;
        f.env.set("DF_LONG", long258);
        f.installer({kCategory5});
        f.describeMachine(c.registry);
        std::vector<std::string> expected = {f.layout.olmapi32(), f.layout.systemFolder + "/mapi32.dll"};
        if (c.firstIsDllPathEx)
            expected.insert(expected.begin(), "/" + long258 + "/olmapi32.dll");
        EXPECT_EQ(f.candidates(), expected) << c.what;
    }
}

TEST(MapiLoader, InstallerIsAskedForTheX64ExecutableFirst)
{
    using JournalFunction = const char*();
    for (const char* qualifier : {"outlook.x64.exe", "outlook.exe"}) {
        LoaderFixture f;
        f.installer({kCategory2}, qualifier);
        f.describeMachine("");
        // Held here, so that its record of the questions outlives the loader.
        auto msi = f.libraries.load(f.layout.systemFolder + "/msi.dll");
        EXPECT_EQ(f.candidates(), (std::vector<std::string>{f.layout.olmapi32(), f.layout.systemFolder + "/mapi32.dll"}))
            << qualifier;
        // The installer library's own record of the questions, in order, for the one category it knows.
        auto* journalOf = reinterpret_cast<JournalFunction*>(f.libraries.symbol(msi, "FakeMsiJournal"));
        ASSERT_TRUE(journalOf);
        std::string asked;
        std::istringstream lines(journalOf());
        for (std::string line; std::getline(lines, line);) {
            if (line.find(kCategory2) != std::string::npos)
                asked += line.substr(line.find(' ', line.find('}')) + 1) + "\n";
        }
        const std::string length = " mode=0 length\n";
        const std::string fetch = " mode=0 buffer=" + std::to_string(f.layout.outlookExe().size() + 1) + "\n";
        if (std::string(qualifier) == "outlook.x64.exe")
            EXPECT_EQ(asked, "outlook.x64.exe" + length + "outlook.x64.exe" + fetch);
        else
            EXPECT_EQ(asked, "outlook.x64.exe" + length + "outlook.exe" + length + "outlook.x64.exe" + fetch
                                 + "outlook.exe" + fetch);
        f.libraries.release(msi);
    }
}

TEST(MapiLoader, WithoutSystemDirectoryNothingIsLoadedByName)
{
    LoaderFixture f;
    f.installer({kCategory2}, "outlook.exe", ", \"components\": {\"{C}\": {\"1\": \"/x.dll\"}}");
    f.describeMachine(mailClient(sz("MSIComponentID", "{C}") + ", " + sz("MSIApplicationLCID", "1")), false);
    EXPECT_TRUE(f.candidates().empty());
    EXPECT_TRUE(f.libraries.loads.empty()) << "no installer or stub library from a search path";
}

TEST(MapiLoader, LoadsTheFirstCandidateThatLoadsAndKeepsThePstProxy)
{
    LoaderFixture f;
    f.installer({kCategory2});
    f.describeMachine(mailClient(sz("DllPathEx", f.layout.dir.path() + "/missing/olmapi32.dll")));
    MapiLibraryLoader loader(f.machine, f.libraries);
    EXPECT_EQ(loader.loadGeneration(), 1u);
    const LibraryHandle handle = loader.GetPrivateMAPI();
    ASSERT_TRUE(handle);
    EXPECT_EQ(f.libraries.attaches, (std::vector<std::string>{"olmapi32.dll", "msmapi32.dll"}));
    EXPECT_EQ(f.libraries.loadsOf("olmapi32.dll"),
              (std::vector<std::string>{f.layout.dir.path() + "/missing/olmapi32.dll", f.layout.olmapi32()}));
    EXPECT_EQ(f.libraries.loadsOf("pstprx32.dll"), std::vector<std::string>{f.layout.outlookFolder + "/pstprx32.dll"});
    EXPECT_TRUE(loader.pstProxyHandle());
    EXPECT_EQ(loader.GetMAPIHandle(), handle);
    EXPECT_EQ(loader.loadGeneration(), 2u);

    const auto loads = f.libraries.loads.size();
    EXPECT_EQ(loader.GetPrivateMAPI(), handle);
    EXPECT_EQ(f.libraries.loads.size(), loads) << "a published library ends the search for good";
}

TEST(MapiLoader, AnAttachedLibraryWinsWithoutAnySearch)
{
    LoaderFixture f;
    f.installer({kCategory2});
    f.describeMachine(mailClient(sz("DllPathEx", "/elsewhere/olmapi32.dll")));
    const std::string resident = f.layout.dir.path() + "/resident-olmapi32.dll";
    fakemapi_testing::copyFile(f.layout.olmapi32(), resident);
    f.libraries.attached["olmapi32.dll"] = resident;
    MapiLibraryLoader loader(f.machine, f.libraries);
    ASSERT_TRUE(loader.GetPrivateMAPI());
    EXPECT_EQ(f.libraries.attaches, std::vector<std::string>{"olmapi32.dll"});
    // Only the PST proxy, found beside the Outlook the installer knows, was loaded: no candidate.
    EXPECT_TRUE(f.libraries.loadsOf("olmapi32.dll").empty());
    EXPECT_EQ(f.libraries.loadsOf("pstprx32.dll").size(), 1u);
    EXPECT_TRUE(f.libraries.loadsOf("/mapi32.dll").empty()) << "no stub or candidate was tried";
}

TEST(MapiLoader, NothingToLoadSearchesAgainNextTime)
{
    LoaderFixture f;
    f.installer({});
    f.describeMachine("");
    std::remove((f.layout.systemFolder + "/mapi32.dll").c_str());
    MapiLibraryLoader loader(f.machine, f.libraries);
    EXPECT_EQ(loader.GetPrivateMAPI(), nullptr);
    EXPECT_EQ(loader.GetPrivateMAPI(), nullptr);
    EXPECT_EQ(f.libraries.attaches.size(), 4u);
    EXPECT_EQ(f.libraries.loadsOf("/mapi32.dll").size(), 2u) << "the system directory's mapi32.dll, once per search";
    EXPECT_EQ(loader.loadGeneration(), 1u);
}

namespace {

// Hands out distinct tokens; no file is ever opened.
class TokenLibraries final : public calendar_service::platform::DynamicLibraries {
public:
    LibraryHandle load(const std::string&) override { return nullptr; }
    LibraryHandle attach(const std::string&) override { return nullptr; }
    void* symbol(LibraryHandle, const std::string&) override { return nullptr; }
    void release(LibraryHandle library) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        released.push_back(library);
    }
    std::mutex mutex;
    std::vector<LibraryHandle> released;
};

} // namespace

// Two threads offer a library at once: the first published stays, the other is given back, and
// both offers count in the load generation.
TEST(MapiLoader, RacingOffersPublishExactlyOne)
{
    int first = 0, second = 0;
    for (int round = 0; round < 200; ++round) {
        PlatformConfig machine;
        TokenLibraries libraries;
        MapiLibraryLoader loader(machine, libraries);
        std::atomic<int> ready{0};
        auto offer = [&](LibraryHandle token) {
            ++ready;
            while (ready.load() < 2) {
            }
            loader.SetMAPIHandle(token);
        };
        std::thread a(offer, &first), b(offer, &second);
        a.join();
        b.join();
        const LibraryHandle published = loader.GetMAPIHandle();
        ASSERT_TRUE(published == &first || published == &second);
        ASSERT_EQ(libraries.released.size(), 1u);
        EXPECT_EQ(libraries.released[0], published == &first ? static_cast<LibraryHandle>(&second) : &first);
        EXPECT_EQ(loader.loadGeneration(), 3u);
    }
}
