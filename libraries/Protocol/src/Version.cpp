#include "unifiedprotocol/Version.h"

#include <stdexcept>

namespace unifiedprotocol {

const Version HIGHEST_PROTOCOL_VERSION(1, 12);

bool operator==(const Version& a, const Version& b) { return a.major == b.major && a.minor == b.minor; }
bool operator!=(const Version& a, const Version& b) { return !(a == b); }
bool operator<(const Version& a, const Version& b)
{
    return a.major != b.major ? a.major < b.major : a.minor < b.minor;
}
bool operator<=(const Version& a, const Version& b) { return !(b < a); }
bool operator>(const Version& a, const Version& b) { return b < a; }
bool operator>=(const Version& a, const Version& b) { return !(a < b); }

std::string versionToString(const Version& version)
{
    return std::to_string(version.major) + "." + std::to_string(version.minor);
}

namespace {

int toInt(const std::string& part)
{
    try {
        return std::stoi(part);
    } catch (const std::invalid_argument&) {
        throw std::invalid_argument("invalid stoi argument");
    } catch (const std::out_of_range&) {
        throw std::out_of_range("stoi argument out of range");
    }
}

} // namespace

Version versionFromString(const std::string& text)
{
    const auto dot = text.find('.');
    const std::string first = text.substr(0, dot);
    if (dot == std::string::npos)
        throw std::invalid_argument("invalid stoi argument");
    std::string second = text.substr(dot + 1);
    const auto nextDot = second.find('.');
    if (nextDot != std::string::npos)
        second = second.substr(0, nextDot);
    const int major = toInt(first);
    const int minor = toInt(second);
    return Version(static_cast<uint16_t>(major), static_cast<uint16_t>(minor));
}

bool readPeerVersion(const std::string& text, Version& out)
{
    const auto dot = text.find('.');
    if (dot == std::string::npos)
        return false;
    std::string second = text.substr(dot + 1);
    second = second.substr(0, second.find('.'));
    try {
        const long major = std::stol(text.substr(0, dot));
        const long minor = std::stol(second);
        if (major < 0 || major > 65535 || minor < 0 || minor > 65535)
            return false;
        out = Version(static_cast<uint16_t>(major), static_cast<uint16_t>(minor));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace unifiedprotocol
