/*
 * Builds the log handlers and returns them as LogHandlerPtr, so callers need not know the concrete
 * classes. A null result means there is nothing to write to.
 */
#include "lol/Handlers.h"

#include "lol/handlers/ConsoleHandler.h"
#include "lol/handlers/FileHandler.h"
#include "lol/handlers/RotatingFileHandler.h"
#include "lol/handlers/SyslogHandler.h"
#include "lol/handlers/ThreadSafeHandler.h"
#include "lol/PrivateFile.h"
#include "lol/SignalSafeLine.h"

#include <fstream>

#include <unistd.h>

namespace lol {

LogHandlerPtr makeConsoleHandler()
{
    // Lets writeSignalSafeLine reach the console too; repeated calls do no harm, as a known
    // descriptor keeps its first layout.
    addSignalSafeOutput(STDOUT_FILENO, LineLayout::Console);
    return std::make_unique<Handlers::ConsoleHandler>(true);
}

LogHandlerPtr makeSyslogHandler()
{
    return std::make_unique<Handlers::SyslogHandler>();
}

LogHandlerPtr makeThreadSafeHandler(LogHandlerPtr handler)
{
    // Passing null through lets a caller wrap another factory's result directly and check once at
    // the end.
    if (!handler)
        return nullptr;
    return std::make_unique<Handlers::ThreadSafeHandler>(std::move(handler));
}

LogHandlerPtr makeFileHandler(std::unique_ptr<std::ostream> stream)
{
    if (!stream || !stream->good())
        return nullptr;
    return std::make_unique<Handlers::FileHandler>(std::move(stream));
}

LogHandlerPtr makeRotatingFileHandler(const std::string& path, int backupCount, std::int64_t maxBytes, bool append)
{
    auto stream = openPrivateLogFile(path, append);
    if (!stream)
        return nullptr;
    // The handler comes first because the loop takes the path's parts from it. A backupCount of 3
    // covers backups 1 to 3; a missing one does not stop the loop.
    auto handler = std::make_unique<Handlers::RotatingFileHandler>(std::move(stream), path, backupCount, maxBytes);
    // The backups an older version left readable are set now, not only at the next rotation.
    for (int i = 1; i <= backupCount; ++i)
        makeFilePrivate(Handlers::RotatingFileHandler::backupName(handler->directory(), handler->baseName(),
                                                                  handler->extension(), i));
    return handler;
}

} // namespace lol
