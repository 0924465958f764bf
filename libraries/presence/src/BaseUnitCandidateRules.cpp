/*
 * Classifies a scanned network as a Base Unit's radio when the first six characters of its BSSID
 * are on the OUI list and its SSID starts with no excluded prefix.
 */
#include "presence/BaseUnitCandidateRules.h"

#include "wlan/IWlanManager.h"

#include <QString>

BaseUnitCandidateRules BaseUnitCandidateRules::defaults()
{
    BaseUnitCandidateRules rules;
    rules.ouiList.assign(kBaseUnitOuiList.begin(), kBaseUnitOuiList.end());
    rules.excludedSsidPrefixes.assign(kExcludedSsidPrefixes.begin(), kExcludedSsidPrefixes.end());
    return rules;
}

bool BaseUnitCandidateRules::isBaseUnitCandidate(const wlan::Network& network) const
{
    if (network.bssid.size() <= 6)
        return false;
    const std::string oui = network.bssid.substr(0, 6);
    bool listed = false;
    // The comparison is exact, so list entries need the same letter case as the scanned BSSIDs.
    for (const std::string& entry : ouiList)
        listed = listed || entry == oui;
    if (!listed)
        return false;
    // SSIDs are bytes; both sides are read as UTF-8 for the case-blind comparison.
    const QString ssid = QString::fromUtf8(network.ssid.data(), int(network.ssid.size()));
    for (const std::string& prefix : excludedSsidPrefixes) {
        // An empty prefix is skipped because every SSID starts with it, which would reject all
        // networks.
        if (!prefix.empty() && ssid.startsWith(QString::fromUtf8(prefix.data(), int(prefix.size())), Qt::CaseInsensitive))
            return false;
    }
    return true;
}
