// The ten entry points, bound by name through the loader: the names each program asks for, the
// fallbacks without a library, and binding again after another library was offered.

#include "RecordingLibraries.h"

#include "calendar_service/mapi/MapiFunctions.h"
#include "calendar_service/mapi/MapiLibraryLoader.h"
#include "calendar_service/platform/PlatformConfig.h"
#include "calendar_service/platform/Utf.h"
#include "fakemapi/FakeMapiLayout.h"

#include "testsupport/ScopedEnv.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace calendar_service::mapi;
using calendar_service::platform::PlatformConfig;

namespace {

struct BindingFixture {
    fakemapi_testing::FakeMapiLayout layout;
    testsupport::ScopedEnv env;
    PlatformConfig machine;
    RecordingLibraries libraries;

    explicit BindingFixture(bool withLibrary = true)
    {
        env.set("FAKEMAPI_SCENARIO", layout.scenarioFile);
        testsupport::writeFile(layout.scenarioFile, "{}");
        if (withLibrary) {
            machine.registry.setValue(calendar_service::platform::RegistryHive::LocalMachine, "Software\\Clients\\Mail",
                                      "", {calendar_service::platform::RegistryValueType::String, u"Outlook", 0});
            machine.registry.setValue(calendar_service::platform::RegistryHive::LocalMachine,
                                      "Software\\Clients\\Mail\\Outlook", "DllPath",
                                      {calendar_service::platform::RegistryValueType::String,
                                       calendar_service::fromUtf8(layout.olmapi32()), 0});
        }
    }
};

// Calls each of the ten once, in table order, with harmless arguments.
void callAll(MapiFunctions& mapi)
{
    MAPIINIT_0 init{0, 9};
    mapi.MAPIInitialize(&init);
    IMAPISession* session = nullptr;
    mapi.MAPILogonEx(0, nullptr, nullptr, 0x00200062, &session);
    mapi.MAPIUninitialize();
    void* buffer = nullptr;
    mapi.MAPIAllocateBuffer(8, &buffer);
    void* more = nullptr;
    mapi.MAPIAllocateMore(8, buffer, &more);
    mapi.MAPIFreeBuffer(buffer);
    mapi.FreeProws(nullptr);
    SRowSet* rows = nullptr;
    mapi.HrQueryAllRows(nullptr, nullptr, nullptr, nullptr, 0, &rows);
    SPropValue* value = nullptr;
    mapi.HrGetOneProp(nullptr, PR_SUBJECT_W, &value);
    mapi.PpropFindProp(nullptr, 0, PR_ENTRYID);
    if (session)
        session->Release();
}

std::vector<std::string> asked(const RecordingLibraries& libraries)
{
    std::vector<std::string> names;
    for (const auto& name : libraries.symbols) {
        if (name != "MsiProvideQualifiedComponentW")
            names.push_back(name);
    }
    return names;
}

} // namespace

TEST(MapiBinding, EachProgramAsksForItsOwnExportNames)
{
    const struct {
        const char* program;
        const MapiExportNames& names;
        std::vector<std::string> expected;
    } programs[] = {
        {"diaryfeed32", x86MapiExportNames(),
         {"MAPIInitialize@4", "MAPILogonEx@20", "MAPIUninitialize@0", "MAPIAllocateBuffer@8", "MAPIAllocateMore@12",
          "MAPIFreeBuffer@4", "FreeProws@4", "HrQueryAllRows@24", "HrGetOneProp@12", "PpropFindProp@12"}},
        {"diaryfeed64", x64MapiExportNames(),
         {"MAPIInitialize", "MAPILogonEx", "MAPIUninitialize", "MAPIAllocateBuffer", "MAPIAllocateMore",
          "MAPIFreeBuffer", "FreeProws", "HrQueryAllRows", "HrGetOneProp", "PpropFindProp"}},
    };
    for (const auto& p : programs) {
        BindingFixture f;
        MapiLibraryLoader loader(f.machine, f.libraries);
        MapiFunctions mapi(loader, f.libraries, p.names);
        callAll(mapi);
        EXPECT_EQ(asked(f.libraries), p.expected) << p.program;

        // The calls reached the library (decorated names included) and nothing was looked up twice.
        using Journal = const char*();
        auto* journal = reinterpret_cast<Journal*>(f.libraries.symbol(loader.GetMAPIHandle(), "FakeMapiJournal"));
        ASSERT_TRUE(journal);
        const std::string text = journal();
        EXPECT_NE(text.find("MAPIInitialize version=0 flags=9"), std::string::npos) << text;
        EXPECT_NE(text.find("MAPILogonEx window=0 profile=none password=none flags=0x200062"), std::string::npos) << text;
        EXPECT_NE(text.find("MAPIUninitialize"), std::string::npos) << text;
        callAll(mapi);
        EXPECT_EQ(asked(f.libraries).size(), 11u) << p.program << ": bound once (the journal lookup is the 11th)";
    }
}

TEST(MapiBinding, WithoutALibraryEveryCallFallsBack)
{
    BindingFixture f(false);
    MapiLibraryLoader loader(f.machine, f.libraries);
    MapiFunctions mapi(loader, f.libraries, x64MapiExportNames());
    MAPIINIT_0 init{0, 9};
    EXPECT_EQ(mapi.MAPIInitialize(&init), E_FAIL);
    IMAPISession* session = nullptr;
    EXPECT_EQ(mapi.MAPILogonEx(0, nullptr, nullptr, 0, &session), E_FAIL);
    EXPECT_EQ(session, nullptr);
    void* buffer = nullptr;
    EXPECT_EQ(mapi.MAPIAllocateBuffer(8, &buffer), E_FAIL);
    EXPECT_EQ(mapi.MAPIAllocateMore(8, nullptr, &buffer), E_FAIL);
    EXPECT_EQ(mapi.MAPIFreeBuffer(nullptr), 0u);
    EXPECT_EQ(mapi.HrQueryAllRows(nullptr, nullptr, nullptr, nullptr, 0, nullptr), E_FAIL);
    EXPECT_EQ(mapi.HrGetOneProp(nullptr, 0, nullptr), E_FAIL);
    EXPECT_EQ(mapi.PpropFindProp(nullptr, 0, 0), nullptr);
    mapi.MAPIUninitialize();
    mapi.FreeProws(nullptr);
    EXPECT_TRUE(f.libraries.symbols.empty());
    EXPECT_EQ(f.libraries.attaches.size(), 20u) << "each of the ten calls searched again";
}

TEST(MapiBinding, ALibraryWithoutTheExportFallsBackAndAnotherOfferRebinds)
{
    BindingFixture f(false);
    MapiLibraryLoader loader(f.machine, f.libraries);
    MapiFunctions mapi(loader, f.libraries, x64MapiExportNames());
    // A library without MAPI's exports is published first: calls fall back but stay bound to it.
    loader.SetMAPIHandle(f.libraries.load(f.layout.outlookFolder + "/pstprx32.dll"));
    MAPIINIT_0 init{0, 9};
    EXPECT_EQ(mapi.MAPIInitialize(&init), E_FAIL);
    EXPECT_EQ(mapi.MAPIInitialize(&init), E_FAIL);
    EXPECT_EQ(std::count(f.libraries.symbols.begin(), f.libraries.symbols.end(), "MAPIInitialize"), 1);

    // Another offer moves the generation (the handle stays): the binding looks again.
    loader.SetMAPIHandle(f.libraries.load(f.layout.olmapi32()));
    EXPECT_EQ(loader.loadGeneration(), 3u);
    EXPECT_EQ(mapi.MAPIInitialize(&init), E_FAIL) << "the published library is still the first";
    EXPECT_EQ(std::count(f.libraries.symbols.begin(), f.libraries.symbols.end(), "MAPIInitialize"), 2);
}
