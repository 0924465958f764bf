#pragma once

// The Wi-Fi connections NetworkManager stores that apply to one device, as profiles: named by
// their connection id, this service's own (marked in their "user" setting) listed before the
// user's. Only this service's own connections are ever changed or deleted.
#include "nm/NmBus.h"
#include "nm/NmWifiDevice.h"

#include <vector>

namespace wlanservice::nm {

struct NmProfile {
    QString path;
    QString name;
    QString uuid;
    bool ours = false;
    SettingsMap settings; // without secrets
};

bool listProfiles(NmBus& bus, const NmWifiDevice& device, std::vector<NmProfile>& profiles, BusError* error);
// The profile the name stands for: this service's own first, then the user's.
const NmProfile* findProfile(const std::vector<NmProfile>& profiles, const QString& name);

} // namespace wlanservice::nm
