#include "wlanservice/SimulatedWlanService.h"
#include "wlanservice/UnavailableWlanService.h"

#include <lol/lol.h>

#include <cstdlib>

std::shared_ptr<wlanservice::WlanService> make_wlanservice()
{
    const char* scenario = std::getenv("LUMAPORTAL_WLAN_SCENARIO");
    if (scenario && *scenario) {
        std::string error;
        if (auto simulated = wlanservice::SimulatedWlanService::fromFile(scenario, error)) {
            LOL_INFO << "[make_wlanservice] Simulated Wi-Fi service playing the scenario " << scenario;
            wlanservice::SimulatedWlanService::setLastMade(simulated);
            return simulated;
        }
        LOL_WARNING << "[make_wlanservice] The Wi-Fi scenario " << scenario << " cannot be played: " << error;
    }
    LOL_INFO << "[make_wlanservice] No Wi-Fi service on this system (LUMAPORTAL_WLAN_SCENARIO names no scenario)";
    return std::make_shared<wlanservice::UnavailableWlanService>();
}
