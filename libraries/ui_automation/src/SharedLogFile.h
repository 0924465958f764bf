#pragma once

#include <lol/LogHandler.h>

#include <string>

namespace ui_automation {

// A handler that writes to the rotating log file at `path`. Every handler of one path shares one
// open file (and one rotation) while any of them lives, so the accessibility objects of both Teams
// generations can log to the same file; writes are serialised. Null when the file cannot be opened.
lol::LogHandlerPtr sharedRotatingLogFile(const std::string& path, int backupCount, int64_t maxBytes);

} // namespace ui_automation
