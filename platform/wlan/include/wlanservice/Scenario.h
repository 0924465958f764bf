#pragma once

// What the simulated Wi-Fi service plays: interfaces with their radios (BSS entries with their
// information elements), the connection, stored profiles and scan behaviour; connect outcomes per
// SSID; scans the system starts by itself; the adapter answers of the IP layer.
#include "wlanservice/wlanservice.h"

#include <map>
#include <string>
#include <vector>

namespace wlanservice {

struct ScanBehaviour {
    enum Outcome { Complete, Fail, Never };
    Outcome outcome = Complete;
    std::uint32_t reason = kReasonSuccess; // of a failure
    int delayMs = 20;
    std::uint32_t refuse = kSuccess; // non-zero: the scan request answers this error
};

struct StoredProfile {
    std::u16string name;
    std::u16string xml;
    std::uint32_t flags = 0;
};

struct ScenarioInterface {
    InterfaceRecord record;
    bool connected = false;
    AssociationAttributes association; // the current connection while connected
    std::u16string connectedProfile;
    std::vector<BssEntry> bss;
    std::vector<StoredProfile> profiles;
    std::vector<std::u16string> refusedProfiles; // setProfile answers an error for these names
    ScanBehaviour scan;
};

struct ConnectNotification {
    bool hasSsid = false; // otherwise the SSID of the requested profile
    Ssid ssid;
    std::uint32_t code = kAcmConnectionComplete;
    std::uint32_t reason = kReasonSuccess;
    int delayMs = 20;
};

struct ConnectOutcome {
    std::uint32_t refuse = kSuccess; // non-zero: the request answers this error
    std::vector<ConnectNotification> notifications;
};

struct SystemScan {
    int interfaceIndex = 0;
    int afterMs = 0; // after the first registration for notifications
    std::uint32_t failReason = kReasonSuccess; // non-zero: a scan failure
};

struct Scenario {
    bool openable = true;
    std::vector<ScenarioInterface> interfaces;
    // By SSID bytes. A request for an SSID not listed completes when a radio of that SSID is
    // visible on the interface and fails with the unknown reason otherwise.
    std::map<std::string, ConnectOutcome> connectOutcomes;
    std::vector<SystemScan> systemScans;
    std::vector<std::uint32_t> adapterAnswers; // one per call, then success
    std::vector<AdapterAddresses> adapters;
    std::map<std::uint32_t, std::u16string> reasonTexts;
};

// Reads a scenario from JSON text; false with a message naming the place when it does not parse or
// a value is malformed. Every member is optional:
//   {"openable": true,
//    "interfaces": [{"guid": "{8-4-4-4-12 hex}", "description": "...", "state": "connected" | 0..7,
//        "connection": {"ssid": "...", "bssid": "001A2B3C4D5E", "signalQuality": 80, "profile": "..."},
//        "bss": [{"ssid": "..." | "ssidHex": "ff01", "bssid": "02:00:00:00:00:01", "rssi": -50,
//                 "linkQuality": 80, "timestamp": "<64-bit microseconds>", "frequencyKHz": 2412000,
//                 "ies": "<hex of the information elements>"}],
//        "profiles": [{"name": "...", "xml": "<WLANProfile ...>", "flags": 0}],
//        "refuseProfiles": ["..."],
//        "scan": {"outcome": "complete" | "fail" | "never", "reason": 65537, "delayMs": 20, "refuse": 0}}],
//    "connect": {"<SSID>": {"refuse": 0, "notifications": [{"code": "complete" | "fail" | 10 | 11,
//        "reason": "0x48014", "ssid": "<another SSID>", "delayMs": 20}]}},
//    "systemScans": [{"interface": 0, "afterMs": 100, "failReason": 0}],
//    "adapters": {"answers": [111], "list": [{"name": "{GUID}", "type": 71, "gateways": ["192.168.5.1"],
//        "dhcpServer": "192.168.5.2", "dnsServers": ["192.168.5.3"]}]},
//    "reasonTexts": {"0x48014": "..."}}
// Numbers may be JSON numbers or texts in decimal or "0x" hex.
bool parseScenario(const std::string& json, Scenario& scenario, std::string& error);

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" to a Guid.
bool parseGuid(const std::string& text, Guid& guid);

} // namespace wlanservice
