#include "content_source/Config.h"

#include "content_source/ConfigWin.h"

#include <lol/lol.h>

#include <cctype>

namespace content_source {

namespace {
Config* g_instance = nullptr;
}

Config::Config()
{
    LOL_DEBUG << "content_source::Config::Config()";
}

Config::~Config()
{
    LOL_DEBUG << "content_source::Config::~Config()";
}

Config* Config::getInstance()
{
    if (!g_instance) {
        g_instance = new ConfigWin;
        g_instance->initialize();
    }
    return g_instance;
}

Config* Config::instance()
{
    return g_instance;
}

void Config::releaseInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

QRect Config::screenRectAt(int32_t x, int32_t y) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const QRect& r : m_screens)
        if (r.contains(x, y))
            return r;
    return QRect(); // corners (0, 0, -1, -1)
}

bool endsWithNoCase(const std::string& text, const std::string& suffix)
{
    if (suffix.empty() || suffix.size() > text.size())
        return false;
    const size_t offset = text.size() - suffix.size();
    for (size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[offset + i])) != std::tolower(static_cast<unsigned char>(suffix[i])))
            return false;
    return true;
}

bool Config::isExcludedTitle(const std::string& title) const
{
    for (const auto& entry : m_excludedTitles)
        if (endsWithNoCase(title, entry))
            return true;
    return false;
}

void Config::onWorkAreaResized(int screen)
{
    lol::logf(lol::Debug, "[content_source::Config::onWorkAreaResized](%d)", screen);
    updateScreens();
}

void Config::setScreenGeometries(std::vector<QRect> geometries)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_screens = std::move(geometries);
}

} // namespace content_source
