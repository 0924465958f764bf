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
    addSignalSafeOutput(STDOUT_FILENO, LineLayout::Console);
    return std::make_unique<Handlers::ConsoleHandler>(true);
}

LogHandlerPtr makeSyslogHandler()
{
    return std::make_unique<Handlers::SyslogHandler>();
}

LogHandlerPtr makeThreadSafeHandler(LogHandlerPtr handler)
{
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
    return std::make_unique<Handlers::RotatingFileHandler>(std::move(stream), path, backupCount, maxBytes);
}

} // namespace lol
