#include "content_source/Config.h"

namespace content_source {

namespace {
Config* g_instance = nullptr;
}

Config::Config() = default;
Config::~Config() = default;

Config* Config::instance()
{
    if (!g_instance)
        g_instance = new Config;
    return g_instance;
}

void Config::releaseInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

} // namespace content_source
