/*
 * Finds zone names in two ways that share no state: the process's own from its environment and
 * system files, the first usable source winning, and a Windows name's through ICU. The Windows
 * lookup answers an unknown name with an empty string, while the local one ends at UTC.
 */
#include "ZoneNames.h"

#include <unicode/ucal.h>
#include <unicode/ustring.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace calendar_service::provider::eds {

namespace {

// "Area/City" from a path that holds a zoneinfo folder, or the text itself when it is no path.
std::string zoneFromPath(std::string text)
{
    const std::string folder = "zoneinfo/";
    const std::size_t at = text.find(folder);
    if (at != std::string::npos)
        return text.substr(at + folder.size());
    // An absolute path outside a zoneinfo folder names no zone, so localZoneName() goes on to its
    // next source.
    if (!text.empty() && text[0] == '/')
        return std::string();
    return text;
}

} // namespace

std::string localZoneName()
{
    if (const char* tz = std::getenv("TZ"); tz && *tz) {
        std::string name = tz[0] == ':' ? tz + 1 : tz;
        name = zoneFromPath(name);
        // A POSIX rule ("CET-1CEST") names no zone.
        if (!name.empty() && name.find_first_of("0123456789,") == std::string::npos)
            return name;
    }
    std::ifstream etc("/etc/timezone");
    std::string line;
    if (std::getline(etc, line) && !line.empty())
        return line;
    char target[PATH_MAX] = {};
    const ssize_t n = ::readlink("/etc/localtime", target, sizeof(target) - 1);
    if (n > 0) {
        // readlink() writes no terminator: the count it returns sets the length.
        const std::string name = zoneFromPath(std::string(target, static_cast<std::size_t>(n)));
        if (!name.empty())
            return name;
    }
    return "UTC";
}

std::string zoneNameForWindowsName(const std::string& windowsName)
{
    if (windowsName.empty() || windowsName.size() > 100)
        return std::string();
    UChar windows[128] = {};
    // At most 127 units are copied, so the zeroed last one still ends the text.
    u_uastrncpy(windows, windowsName.c_str(), 127);
    UChar zone[128] = {};
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = ucal_getTimeZoneIDForWindowsID(windows, -1, nullptr, zone, 127, &status);
    if (U_FAILURE(status) || length <= 0)
        return std::string();
    char text[128] = {};
    u_austrncpy(text, zone, 127);
    return text;
}

} // namespace calendar_service::provider::eds
