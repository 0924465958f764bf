// The pairing configuration's parameter table and the text form of each field.
#include "bg4ctl/PairingConfig.h"

namespace bg4ctl {

const char* const pairingParameterNames[pairingParameterCount] = {
    "application.operation_mode", "application.logLevel", "application.content_audio_enable",
    "application.shared_secret", "application.baseunit_uuid", "system.lastPairingEpochTime", "network.ssid",
    "network.passPhrase", "network.authentication", "network.freqList", "network.baseIP", "network.baseHostname",
    "network.baseLanMacAddress", "network.mode", "network.staticIP", "network.staticSubnetmask",
    "network.regionCodes", "network.cniEnabled", "debug.rtsThreshold", "debug.fragThreshold", "network.eapPassword",
    "network.identity", "network.privateKeyPassword", "systemload.iperfDurationSec", "systemload.iperfUDP",
    "systemload.iperfServer", "systemload.ledScenario", "systemload.txPower", "connection.meetingRoomName",
    "connection.meetingRoomLocation",
};

bool pairingParameterInApplicationPart(int index)
{
    return index <= 5 || index >= 28;
}

namespace {
template <typename E>
void assign(E& field, const std::string& text)
{
    field = fromString<E>(text);
}
} // namespace

std::string pairingParameterText(const PairingConfig& c, int index)
{
    switch (index) {
    case 0: return toString(c.operationMode);
    case 1: return toString(c.logLevel);
    case 2: return toString(c.contentAudioEnable);
    case 3: return c.sharedSecret;
    case 4: return c.baseUnitUuid;
    case 5: return toString(c.lastPairingEpochTime);
    case 6: return c.ssid;
    case 7: return c.passPhrase;
    case 8: return toString(c.authentication);
    case 9: return toString(c.freqList);
    case 10: return c.baseIP;
    case 11: return c.baseHostname;
    case 12: return c.baseLanMacAddress;
    case 13: return toString(c.networkMode);
    case 14: return c.staticIP;
    case 15: return c.staticSubnetmask;
    case 16: return toString(c.regionCode);
    case 17: return toString(c.cniEnabled);
    case 18: return toString(c.rtsThreshold);
    case 19: return toString(c.fragThreshold);
    case 20: return c.eapPassword;
    case 21: return c.identity;
    case 22: return c.privateKeyPassword;
    case 23: return toString(c.iperfDurationSec);
    case 24: return toString(c.iperfUDP);
    case 25: return toString(c.iperfServer);
    case 26: return toString(c.ledScenario);
    case 27: return toString(c.txPower);
    case 28: return c.meetingRoomName;
    case 29: return c.meetingRoomLocation;
    default: return std::string();
    }
}

void setPairingParameterText(PairingConfig& c, int index, const std::string& t)
{
    switch (index) {
    case 0: assign(c.operationMode, t); break;
    case 1: assign(c.logLevel, t); break;
    case 2: assign(c.contentAudioEnable, t); break;
    case 3: c.sharedSecret = t; break;
    case 4: c.baseUnitUuid = t; break;
    case 5: assign(c.lastPairingEpochTime, t); break;
    case 6: c.ssid = t; break;
    case 7: c.passPhrase = t; break;
    case 8: assign(c.authentication, t); break;
    case 9: assign(c.freqList, t); break;
    case 10: c.baseIP = t; break;
    case 11: c.baseHostname = t; break;
    case 12: c.baseLanMacAddress = t; break;
    case 13: assign(c.networkMode, t); break;
    case 14: c.staticIP = t; break;
    case 15: c.staticSubnetmask = t; break;
    case 16: assign(c.regionCode, t); break;
    case 17: assign(c.cniEnabled, t); break;
    case 18: assign(c.rtsThreshold, t); break;
    case 19: assign(c.fragThreshold, t); break;
    case 20: c.eapPassword = t; break;
    case 21: c.identity = t; break;
    case 22: c.privateKeyPassword = t; break;
    case 23: assign(c.iperfDurationSec, t); break;
    case 24: assign(c.iperfUDP, t); break;
    case 25: assign(c.iperfServer, t); break;
    case 26: assign(c.ledScenario, t); break;
    case 27: assign(c.txPower, t); break;
    case 28: c.meetingRoomName = t; break;
    case 29: c.meetingRoomLocation = t; break;
    default: break;
    }
}

} // namespace bg4ctl
