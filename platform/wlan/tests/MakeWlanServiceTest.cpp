// make_wlanservice's choice, one row per machine: the scenario, the machine-scope value, a
// NetworkManager with and without Wi-Fi devices, and no system bus at all.
#include <wifistandins/WifiStandIns.h>
#include <wlanservice/NetworkManagerWlanService.h>
#include <wlanservice/SimulatedWlanService.h>
#include <wlanservice/UnavailableWlanService.h>

#include <testsupport/LogCapture.h>
#include <testsupport/ScopedEnv.h>
#include <testsupport/TempDir.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using namespace wlanservice;

enum class Kind { NetworkManager, Simulated, Unavailable };

// Tries the concrete types in turn. A null pointer or some other type ends at the EXPECT and fails
// the test there, although Unavailable is still returned.
Kind kindOf(const std::shared_ptr<WlanService>& service)
{
    if (std::dynamic_pointer_cast<NetworkManagerWlanService>(service))
        return Kind::NetworkManager;
    if (std::dynamic_pointer_cast<SimulatedWlanService>(service))
        return Kind::Simulated;
    EXPECT_TRUE(std::dynamic_pointer_cast<UnavailableWlanService>(service));
    return Kind::Unavailable;
}

TEST(MakeWlanService, ChoosesInOrderAndSaysWhyOnce)
{
    wifistandins::WifiStandIns withDevice;
    wifistandins::WifiStandIns withoutDevice;
    ASSERT_TRUE(withDevice.ready()) << withDevice.error();
    ASSERT_TRUE(withoutDevice.ready()) << withoutDevice.error();
    ASSERT_TRUE(withDevice.device("wlan0", "02:00:00:00:00:01"));
    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("scenario.json"), R"({"interfaces": []})");
    // Nothing creates this path, so a connection to it has to fail.
    const std::string noBus = "unix:path=" + dir.file("no-system-bus");

    struct Row {
        const char* name;
        std::string bus;
        std::string scenario;
        std::string machineValue; // WiFiService
        Kind kind;
        const char* line;
    };
    // Where sources overlap, the row shows which one wins: the scenario row also has a device and
    // the value off, yet expects the simulation; the off row has a device, yet expects no service.
    const Row rows[] = {
        {"NetworkManager with a Wi-Fi device", withDevice.address(), "", "", Kind::NetworkManager,
         "[make_wlanservice] NetworkManager Wi-Fi service: 1 Wi-Fi device(s)"},
        {"NetworkManager without one", withoutDevice.address(), "", "", Kind::Unavailable,
         "[make_wlanservice] No Wi-Fi service on this system: NetworkManager manages no Wi-Fi device"},
        {"no system bus", noBus, "", "", Kind::Unavailable, "[make_wlanservice] No Wi-Fi service on this system: no system bus"},
        {"the scenario first", withDevice.address(), dir.file("scenario.json"), "off", Kind::Simulated,
         "[make_wlanservice] Simulated Wi-Fi service playing the scenario"},
        {"the machine says off", withDevice.address(), "", "off", Kind::Unavailable,
         "[make_wlanservice] No Wi-Fi service: the machine-scope value WiFiService says off"},
        {"the machine says simulated", withDevice.address(), "", "Simulated", Kind::Simulated,
         "[make_wlanservice] Simulated Wi-Fi service without interfaces (machine-scope value WiFiService)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        testsupport::TempDir machine;
        testsupport::ScopedEnv env;
        env.set("DBUS_SYSTEM_BUS_ADDRESS", row.bus);
        env.set("XDG_CONFIG_DIRS", machine.path());
        // Removed rather than left alone, so that a scenario set in the shell that runs the tests
        // can't decide the row.
        if (row.scenario.empty())
            env.unset("LUMAPORTAL_WLAN_SCENARIO");
        else
            env.set("LUMAPORTAL_WLAN_SCENARIO", row.scenario);
        // Rows with an empty value get no settings file at all; the others have it below the
        // directory XDG_CONFIG_DIRS names.
        if (!row.machineValue.empty()) {
            ASSERT_EQ(::mkdir((machine.path() + "/Velto").c_str(), 0700), 0);
            testsupport::writeFile(machine.file("Velto/Lumaportal Installer.conf"),
                                   "[General]\nWiFiService=" + row.machineValue + "\n");
        }
        // Cleared after the setup and before the call, so that the counts hold this row's lines
        // alone.
        testsupport::LogCapture::instance().clear();
        const auto service = make_wlanservice();
        EXPECT_EQ(kindOf(service), row.kind);
        EXPECT_EQ(testsupport::LogCapture::instance().count("[make_wlanservice]"), 1);
        EXPECT_EQ(testsupport::LogCapture::instance().count(row.line), 1);
    }
}

} // namespace
