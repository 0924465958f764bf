// The choice of the Wi-Fi service, in this order: a scenario named by LUMAPORTAL_WLAN_SCENARIO
// (tests and demonstrations); the machine-scope value "WiFiService" ("simulated": the simulation,
// playing the scenario file named by the machine-scope value "WiFiScenario" or one with no
// interfaces; "off": no Wi-Fi service); NetworkManager on the system bus when it manages a Wi-Fi
// device; else no Wi-Fi service. One log line says which and why.
#include "wlanservice/NetworkManagerWlanService.h"
#include "wlanservice/SimulatedWlanService.h"
#include "wlanservice/UnavailableWlanService.h"

#include <lol/lol.h>
#include <registry/RegistryKey.h>

#include <cstdlib>

namespace {

QString machineValue(const char* name)
{
    const registry::RegistryKey installer(registry::Hive::LocalMachine,
                                          QStringLiteral("Software\\Velto\\Lumaportal Installer"));
    return installer.value(QLatin1String(name)).toString().trimmed();
}

std::shared_ptr<wlanservice::WlanService> simulated(const std::string& path, const std::string& origin)
{
    if (path.empty()) {
        LOL_INFO << "[make_wlanservice] Simulated Wi-Fi service without interfaces (" << origin << ")";
        auto service = std::make_shared<wlanservice::SimulatedWlanService>(wlanservice::Scenario());
        wlanservice::SimulatedWlanService::setLastMade(service);
        return service;
    }
    std::string error;
    if (auto service = wlanservice::SimulatedWlanService::fromFile(path, error)) {
        LOL_INFO << "[make_wlanservice] Simulated Wi-Fi service playing the scenario " << path << " (" << origin << ")";
        wlanservice::SimulatedWlanService::setLastMade(service);
        return service;
    }
    LOL_WARNING << "[make_wlanservice] The Wi-Fi scenario " << path << " cannot be played: " << error;
    return nullptr;
}

} // namespace

std::shared_ptr<wlanservice::WlanService> make_wlanservice()
{
    const char* scenario = std::getenv("LUMAPORTAL_WLAN_SCENARIO");
    if (scenario && *scenario)
        if (auto service = simulated(scenario, "LUMAPORTAL_WLAN_SCENARIO"))
            return service;

    const QString forced = machineValue("WiFiService").toLower();
    if (forced == QLatin1String("off")) {
        LOL_INFO << "[make_wlanservice] No Wi-Fi service: the machine-scope value WiFiService says off";
        return std::make_shared<wlanservice::UnavailableWlanService>();
    }
    if (forced == QLatin1String("simulated")) {
        if (auto service = simulated(machineValue("WiFiScenario").toStdString(), "machine-scope value WiFiService"))
            return service;
        return std::make_shared<wlanservice::UnavailableWlanService>();
    }

    std::string why;
    if (auto service = wlanservice::NetworkManagerWlanService::create(std::string(), why)) {
        LOL_INFO << "[make_wlanservice] NetworkManager Wi-Fi service: " << why;
        return service;
    }
    LOL_INFO << "[make_wlanservice] No Wi-Fi service on this system: " << why;
    return std::make_shared<wlanservice::UnavailableWlanService>();
}
