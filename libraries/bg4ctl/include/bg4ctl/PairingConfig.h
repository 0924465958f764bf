#pragma once

// bg4ctl::PairingConfig: the Button's pairing configuration as one record. Every field starts
// unset, which renders as the empty text.
#include "bg4ctl/EnumNames.h"

#include <string>

namespace bg4ctl {

struct PairingConfig {
    Switch contentAudioEnable = Switch::Unset;
    LogLevel logLevel = LogLevel::Unset;
    AddressMode networkMode = AddressMode::Unset;
    WsaAuth authentication = WsaAuth::Unset;
    OperationMode operationMode = OperationMode::Unset;
    RegionCode regionCode = RegionCode::Unset;
    Switch cniEnabled = Switch::Unset;
    std::string staticIP;
    std::string staticSubnetmask;
    std::string baseHostname;
    std::string baseLanMacAddress;
    std::string baseIP;
    std::string ssid;
    OptionalInteger freqList;
    std::string passPhrase;
    std::string eapPassword;
    std::string identity;
    std::string privateKeyPassword;
    std::string sharedSecret;
    std::string baseUnitUuid;
    std::string meetingRoomLocation;
    std::string meetingRoomName;
    OptionalPointInTime lastPairingEpochTime;
    OptionalInteger rtsThreshold;
    OptionalInteger fragThreshold;
    OptionalInteger iperfDurationSec;
    Switch iperfUDP = Switch::Unset;
    Switch iperfServer = Switch::Unset;
    OptionalInteger ledScenario;
    OptionalInteger txPower;
};

// The 30 parameter names by index, and the text of a field / a field from its text.
constexpr int pairingParameterCount = 30;
extern const char* const pairingParameterNames[pairingParameterCount];
std::string pairingParameterText(const PairingConfig& config, int index);
void setPairingParameterText(PairingConfig& config, int index, const std::string& text);
// Batch A (application part, also sent alone) or batch B (network, debug and system load).
bool pairingParameterInApplicationPart(int index);

} // namespace bg4ctl
