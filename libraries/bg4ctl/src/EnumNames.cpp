#include "bg4ctl/EnumNames.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <map>

namespace bg4ctl {

namespace {

using Table = std::map<int32_t, std::string>;

const Table wsaAuthNames = {{0, "wsaAuth_UnSupported"}, {1, "wsaAuth_WPA2_PSK"}, {2, "wsaAuth_WPA2_EAP_TLS"},
                            {3, "wsaAuth_WPA2_EAP_TTLS_NONE"}, {4, "wsaAuth_WPA2_EAP_TTLS_MSCHAPv2"},
                            {5, "wsaAuth_WPA2_EAP_TTLS_LEAP"}, {6, "wsaAuth_WPA2_EAP_PEAP_NONE"},
                            {7, "wsaAuth_WPA2_EAP_PEAP_MSCHAPv2"}, {8, "wsaAuth_WPA2_EAP_PEAP_TLS"}, {9, ""}};
const Table ledStateNames = {{0, "readyToShare"}, {1, "sharing"}, {2, "pairingAndUpdateInProgress"},
                             {3, "pairingAndUpdatePaired"}, {4, "pairingAndUpdateUpdated"},
                             {5, "pairingAndUpdateError"}, {6, "error"}, {7, "exiting"}, {8, "unreachable"},
                             {9, "invalid"}};
const Table buttonStateNames = {{0, "Error"}, {1, "Sharing"}, {2, "ReadyToShare"}, {3, "Connecting"},
                                {4, "ButtonPressedWhileConnecting"}, {5, "PairingAndUpdatingOnGoing"},
                                {6, "PairingAndUpdatingReady"}, {7, "WaitingForClientToBeStarted"},
                                {8, "ButtonBusy"}, {10, "Invalid"}};
const Table logLevelNames = {{0, "osa_logging_none"}, {1, "osa_logging_info"}, {2, "osa_logging_debug"},
                             {3, "osa_logging_error"}, {4, "osa_logging_warning"}, {5, ""}};
const Table addressModeNames = {{0, "dhcp"}, {1, "static"}, {2, ""}};
const Table operationModeNames = {{0, "dp_loopback"}, {1, "dp_loopbackcopy"}, {2, "dp_simpleusb"},
                                  {3, "dp_simpleusb_loopback"}, {4, "dp_wireless_test"},
                                  {5, "dp_direct_hid_to_tcp"}, {6, "dp_burn_in_test"}, {7, "dp_systemload_test"},
                                  {8, "dp_invalid_mode"}, {9, ""}};
const Table testCommandNames = {{0, "iperf"}, {1, "burnInTestStart"}, {2, "burnInTestStop"}, {3, "ledTestStart"},
                                {4, "ledTestStop"}, {5, "writeSerialNumber"}, {6, "virginize"},
                                {7, "setPairingIperfTest"}, {8, "getBadBlockCount"}, {9, "reboot"},
                                {10, "getStatistics"}, {12, "invalid"}};
const Table regionCodeNames = {{0, "EU"}, {1, "NA"}, {2, "CN"}, {3, "ZH"}, {4, "RW"}, {5, "CNI"}, {6, "00"}, {7, ""}};
const Table statusCodeNames = {{0, "Ok"}, {1, "Fail"}, {2, "Unauthorized"}, {3, "Not implemented"},
                               {4, "Bad implementation"}, {5, "Timeout"}, {6, "Invalid payload"},
                               {7, "Unsupported version"}, {8, "Connection lost"}, {9, "Unknown"}};
const Table switchNames = {{0, "true"}, {1, "false"}, {2, ""}};

std::string textOf(const Table& table, int32_t value)
{
    auto it = table.find(value);
    return it != table.end() ? it->second : table.rbegin()->second;
}

int32_t valueOf(const Table& table, const std::string& text)
{
    for (const auto& entry : table)
        if (entry.second == text)
            return entry.first;
    return table.rbegin()->first;
}

} // namespace

std::string toString(WsaAuth v) { return textOf(wsaAuthNames, int32_t(v)); }
std::string toString(bg4ctl_ledState v) { return textOf(ledStateNames, int32_t(v)); }
std::string toString(ButtonState v) { return textOf(buttonStateNames, int32_t(v)); }
std::string toString(LogLevel v) { return textOf(logLevelNames, int32_t(v)); }
std::string toString(AddressMode v) { return textOf(addressModeNames, int32_t(v)); }
std::string toString(OperationMode v) { return textOf(operationModeNames, int32_t(v)); }
std::string toString(TestCommand v) { return textOf(testCommandNames, int32_t(v)); }
std::string toString(statusCode v) { return textOf(statusCodeNames, int32_t(v)); }
std::string toString(Switch v) { return textOf(switchNames, int32_t(v)); }

std::string toString(RegionCode v)
{
    const std::string text = textOf(regionCodeNames, int32_t(v));
    if (!text.empty() || v == RegionCode::Unset)
        return text;
    return textOf(regionCodeNames, 6);
}

template <> WsaAuth fromString<WsaAuth>(const std::string& t) { return WsaAuth(valueOf(wsaAuthNames, t)); }
template <> bg4ctl_ledState fromString<bg4ctl_ledState>(const std::string& t)
{
    return bg4ctl_ledState(valueOf(ledStateNames, t));
}
template <> ButtonState fromString<ButtonState>(const std::string& t) { return ButtonState(valueOf(buttonStateNames, t)); }
template <> LogLevel fromString<LogLevel>(const std::string& t) { return LogLevel(valueOf(logLevelNames, t)); }
template <> AddressMode fromString<AddressMode>(const std::string& t) { return AddressMode(valueOf(addressModeNames, t)); }
template <> OperationMode fromString<OperationMode>(const std::string& t)
{
    return OperationMode(valueOf(operationModeNames, t));
}
template <> TestCommand fromString<TestCommand>(const std::string& t) { return TestCommand(valueOf(testCommandNames, t)); }
template <> statusCode fromString<statusCode>(const std::string& t) { return statusCode(valueOf(statusCodeNames, t)); }
template <> Switch fromString<Switch>(const std::string& t) { return Switch(valueOf(switchNames, t)); }

template <> RegionCode fromString<RegionCode>(const std::string& t)
{
    const int32_t value = valueOf(regionCodeNames, t);
    return RegionCode(value == 7 && !t.empty() ? 6 : value);
}

std::string toString(const OptionalInteger& value)
{
    return value ? std::to_string(*value) : std::string();
}

template <> OptionalInteger fromString<OptionalInteger>(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const long long n = std::strtoll(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != '\0' || errno == ERANGE || n < INT32_MIN || n > INT32_MAX)
        return std::nullopt;
    return int32_t(n);
}

std::string toString(const OptionalPointInTime& value)
{
    return value ? std::to_string(value->ticks / 10000000) : std::string();
}

// The unsigned conversion of a 32-bit long: a sign is accepted (negative numbers wrap), a
// magnitude above 2^32 - 1 is a range error.
template <> OptionalPointInTime fromString<OptionalPointInTime>(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    const char* p = text.c_str();
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    const char* digits = p;
    uint64_t magnitude = 0;
    bool range = false;
    while (std::isdigit(static_cast<unsigned char>(*p))) {
        magnitude = magnitude * 10 + uint64_t(*p++ - '0');
        if (magnitude > 0xFFFFFFFFull)
            range = true;
    }
    if (p == digits || *p != '\0' || range)
        return std::nullopt;
    const uint32_t seconds = negative ? uint32_t(0u - uint32_t(magnitude)) : uint32_t(magnitude);
    return PointInTime{int64_t(seconds) * 10000000};
}

PointInTime pointInTimeFromSeconds(int64_t seconds)
{
    return PointInTime{seconds * 10000000};
}

int64_t secondsFromPointInTime(const OptionalPointInTime& value)
{
    return value ? value->ticks / 10000000 : 0;
}

namespace {
statusCode translate(uint32_t status, bool file)
{
    switch (status) {
    case 0: return Ok;
    case 1: return Fail;
    case 2: return Unauthorized;
    case 3: return InvalidPayload;
    case 4: return NotImplemented;
    case 5: return file ? Fail : ConnectionLost;
    case 6: return file ? UnsupportedVersion : Fail;
    case 8: return file ? ConnectionLost : Fail;
    default: return Fail;
    }
}
} // namespace

statusCode fromGetterStatus(uint32_t status) { return translate(status, false); }
statusCode fromSetterStatus(uint32_t status) { return translate(status, false); }
statusCode fromFileStatus(uint32_t status) { return translate(status, true); }

} // namespace bg4ctl
