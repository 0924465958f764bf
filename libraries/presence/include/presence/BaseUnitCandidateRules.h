#pragma once

#include <array>
#include <string>
#include <vector>

namespace wlan {
struct Network;
}

// Which scanned access points may be a Base Unit's own radio: the BSSID begins with one of the
// radios' OUIs and the SSID does not name an older receiver product line.
//
// The built-in values are placeholders from the locally administered address range (the maker's
// OUIs are not part of this code base); a deployment replaces them through machine-scope settings
// (see app/presence/CandidateRulesSettings.h).
inline constexpr std::array<const char*, 6> kBaseUnitOuiList = {"02A0C1", "02A0C2", "02A0C3",
                                                                "02A0C4", "02A0C5", "02A0C6"};
inline constexpr std::array<const char*, 6> kExcludedSsidPrefixes = {"LPM-",   "LPX-",   "LPC-",
                                                                     "OldRx",  "Legacy", "LPClassic"};

struct BaseUnitCandidateRules {
    std::vector<std::string> ouiList;              // six upper-case hexadecimal digits each
    std::vector<std::string> excludedSsidPrefixes; // compared without regard to case

    // The built-in lists above.
    static BaseUnitCandidateRules defaults();

    // True when the BSSID has more than six characters whose first six equal one OUI exactly and
    // the SSID begins with no excluded prefix (an SSID shorter than a prefix does not match it).
    bool isBaseUnitCandidate(const wlan::Network& network) const;
};
