#pragma once

// The fixed texts of the Button's small enumerations, both ways, and the text forms of the optional
// integer and optional point in time of the pairing configuration. An unknown value gives the text
// of the table's largest value, an unknown text that value (region codes: see regionCodeNames).
#include "bg4ctl/StatusCode.h"
#include "bg4ctl/getters.h"

#include <cstdint>
#include <optional>
#include <string>

namespace bg4ctl {

enum class WsaAuth : int32_t {
    UnSupported = 0, WPA2_PSK, WPA2_EAP_TLS, WPA2_EAP_TTLS_NONE, WPA2_EAP_TTLS_MSCHAPv2, WPA2_EAP_TTLS_LEAP,
    WPA2_EAP_PEAP_NONE, WPA2_EAP_PEAP_MSCHAPv2, WPA2_EAP_PEAP_TLS, Unset = 9,
};
enum class ButtonState : int32_t {
    Error = 0, Sharing, ReadyToShare, Connecting, ButtonPressedWhileConnecting, PairingAndUpdatingOnGoing,
    PairingAndUpdatingReady, WaitingForClientToBeStarted, ButtonBusy, Invalid = 10,
};
enum class LogLevel : int32_t { None = 0, Info = 1, Debug = 2, Error = 3, Warning = 4, Unset = 5 };
enum class AddressMode : int32_t { Dhcp = 0, Static = 1, Unset = 2 };
enum class OperationMode : int32_t {
    Loopback = 0, LoopbackCopy, SimpleUsb, SimpleUsbLoopback, WirelessTest, DirectHidToTcp, BurnInTest,
    SystemLoadTest, InvalidMode, Unset = 9,
};
enum class TestCommand : int32_t {
    Iperf = 0, BurnInTestStart, BurnInTestStop, LedTestStart, LedTestStop, WriteSerialNumber, Virginize,
    SetPairingIperfTest, GetBadBlockCount, Reboot, GetStatistics, Invalid = 12,
};
enum class RegionCode : int32_t { EU = 0, NA, CN, ZH, RW, CNI, Unknown00 = 6, Unset = 7 };
enum class Switch : int32_t { True = 0, False = 1, Unset = 2 };

using OptionalInteger = std::optional<int32_t>;
// 100-ns ticks since 1 January 1970 UTC.
struct PointInTime {
    int64_t ticks = 0;
    bool operator==(const PointInTime& other) const { return ticks == other.ticks; }
};
using OptionalPointInTime = std::optional<PointInTime>;

std::string toString(WsaAuth value);
std::string toString(bg4ctl_ledState value);
std::string toString(ButtonState value);
std::string toString(LogLevel value);
std::string toString(AddressMode value);
std::string toString(OperationMode value);
std::string toString(TestCommand value);
std::string toString(RegionCode value);
std::string toString(statusCode value);
std::string toString(Switch value);
std::string toString(const OptionalInteger& value);
std::string toString(const OptionalPointInTime& value);

// fromString<E>(text): the value whose text equals text exactly.
template <typename E>
E fromString(const std::string& text);
template <> WsaAuth fromString<WsaAuth>(const std::string& text);
template <> bg4ctl_ledState fromString<bg4ctl_ledState>(const std::string& text);
template <> ButtonState fromString<ButtonState>(const std::string& text);
template <> LogLevel fromString<LogLevel>(const std::string& text);
template <> AddressMode fromString<AddressMode>(const std::string& text);
template <> OperationMode fromString<OperationMode>(const std::string& text);
template <> TestCommand fromString<TestCommand>(const std::string& text);
template <> RegionCode fromString<RegionCode>(const std::string& text);
template <> statusCode fromString<statusCode>(const std::string& text);
template <> Switch fromString<Switch>(const std::string& text);
// Set only when the whole text is one decimal number (leading blanks and a sign allowed) in range.
template <> OptionalInteger fromString<OptionalInteger>(const std::string& text);
// Whole seconds as the 32-bit unsigned conversion reads them ("-1" → 4294967295, "4294967296" → not set).
template <> OptionalPointInTime fromString<OptionalPointInTime>(const std::string& text);

PointInTime pointInTimeFromSeconds(int64_t seconds);
int64_t secondsFromPointInTime(const OptionalPointInTime& value);

} // namespace bg4ctl
