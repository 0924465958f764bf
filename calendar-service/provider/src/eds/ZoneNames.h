#pragma once

#include <string>

namespace calendar_service::provider::eds {

// The zone name ("Europe/Berlin") of this process's local time: TZ when it names a zone, else
// /etc/timezone, else the target of /etc/localtime; "UTC" when none says.
std::string localZoneName();

// The zone name that a Windows time-zone name ("Eastern Standard Time") stands for in its home
// region, from the Unicode consortium's table as ICU carries it; "" for a name it does not know.
std::string zoneNameForWindowsName(const std::string& windowsName);

} // namespace calendar_service::provider::eds
