#pragma once

#include "lol/LogHandler.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

namespace lol {

// "Level\t[time\t]message" to standard output.
LogHandlerPtr makeConsoleHandler();
// "[TAG] [thread-id-hex] message" to standard output, composed first and written at once.
LogHandlerPtr makeSyslogHandler();
// Serialises the inner handler's writes with the one process-wide handler mutex.
LogHandlerPtr makeThreadSafeHandler(LogHandlerPtr handler);
// "[TAG] message time" to the stream; null when the stream is not good.
LogHandlerPtr makeFileHandler(std::unique_ptr<std::ostream> stream);
// The client's log file with rotation, readable by its user alone, as are the backups that are
// there when it opens (of an older version, say); null when the file cannot be opened.
LogHandlerPtr makeRotatingFileHandler(const std::string& path, int backupCount, std::int64_t maxBytes,
                                      bool append);

} // namespace lol
