#pragma once

#include "calendar_service/platform/Registry.h"

#include <string>

namespace calendar_service::platform {

// What the calendar service reads of the machine where the desktop system would give it: the
// registry keys of Outlook and of the default mail client, and the system directory (where the
// installer and MAPI stub libraries are looked for). It comes from a JSON file:
//   {"registry": {"HKEY_LOCAL_MACHINE\\Software\\Clients\\Mail": {"": {"type": "REG_SZ", "data": "..."}},
//                 "HKEY_CLASSES_ROOT\\Outlook.Application": {}},
//    "systemDirectory": "/absolute/folder"}
// Value types: "REG_SZ", "REG_EXPAND_SZ" (text), "REG_DWORD" (number); any other type is kept as
// an unreadable value. Without a file the machine has no Outlook and no mail client.
struct PlatformConfig {
    Registry registry;
    std::string systemDirectory; // empty: none

    // The file named by DIARYFEED_PLATFORM; unset, unreadable or malformed gives an empty machine
    // (the last two are logged as a warning).
    static PlatformConfig fromEnvironment();
    // False with a reason when the file cannot be read or parsed.
    static bool load(const std::string& path, PlatformConfig& config, std::string& error);
};

constexpr const char* kPlatformFileVariable = "DIARYFEED_PLATFORM";

} // namespace calendar_service::platform
