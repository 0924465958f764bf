#pragma once

#include <cstdint>
#include <string>

namespace calendar_service {

namespace mapi {
struct MapiExportNames;
}

// The program: log file, one instance per session, "-i <client pid>", the service until it ends.
// Exit code 0 after a normal run, when another instance runs, when logging cannot start or no
// port was free; -1 when an exception left the application.
int diaryfeedMain(int argc, char** argv, const mapi::MapiExportNames& exportNames);

// The entry steps, each usable alone.
bool initLogging();
// The id after the last valid "-i"; 0 when there is none.
std::uint32_t parseClientPid(int argc, char** argv);
int runCalendarService(std::uint32_t clientPid, const mapi::MapiExportNames& exportNames);

// The log folder: the per-user data folder + "/Velto/Lumaportal App/"; empty when unknown.
std::string logFolder();

} // namespace calendar_service
