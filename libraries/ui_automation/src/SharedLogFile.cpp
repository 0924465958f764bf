#include "SharedLogFile.h"

#include <lol/Handlers.h>

#include <map>
#include <memory>
#include <mutex>

namespace ui_automation {

namespace {

struct OpenFile {
    std::mutex mutex; // serialises the writes of every handler of the file
    lol::LogHandlerPtr handler;
};

class SharedFileHandler : public lol::LogHandler {
public:
    explicit SharedFileHandler(std::shared_ptr<OpenFile> file) : m_file(std::move(file)) {}
    void write(int level, const std::string& message, const lol::TimePoint& time) override
    {
        std::lock_guard<std::mutex> lock(m_file->mutex);
        m_file->handler->write(level, message, time);
    }

private:
    std::shared_ptr<OpenFile> m_file;
};

std::mutex g_mutex;
std::map<std::string, std::weak_ptr<OpenFile>> g_files;

} // namespace

lol::LogHandlerPtr sharedRotatingLogFile(const std::string& path, int backupCount, int64_t maxBytes)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    std::shared_ptr<OpenFile> file = g_files[path].lock();
    if (!file) {
        lol::LogHandlerPtr handler = lol::makeRotatingFileHandler(path, backupCount, maxBytes, true);
        if (!handler)
            return nullptr;
        file = std::make_shared<OpenFile>();
        file->handler = std::move(handler);
        g_files[path] = file;
    }
    return std::make_unique<SharedFileHandler>(std::move(file));
}

} // namespace ui_automation
