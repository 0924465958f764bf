#include "content_source/audio/SoxrLibrary.h"

#include <lol/lol.h>

#include <dynlib/SharedObject.h>

#include <mutex>

namespace {

std::mutex g_mutex;
std::string g_preferredPath;
std::shared_ptr<const SoxrLibrary> g_default;
bool g_defaultTried = false;

} // namespace

SoxrLibrary::~SoxrLibrary() = default;

std::shared_ptr<const SoxrLibrary> SoxrLibrary::load(const std::string& path, std::string* error)
{
    auto object = dynlib::SharedObject::open(path, error);
    if (!object)
        return nullptr;
    std::shared_ptr<SoxrLibrary> lib(new SoxrLibrary);
    const dynlib::SharedObject& library = *object;
    lib->mvObject = std::move(object);
    std::string missing;
    if (!(library.resolve("soxr_create", lib->create, missing) && library.resolve("soxr_process", lib->process, missing) &&
          library.resolve("soxr_delete", lib->destroy, missing) && library.resolve("soxr_io_spec", lib->ioSpec, missing))) {
        if (error)
            *error = "missing entry point " + missing;
        return nullptr;
    }
    return lib;
}

std::shared_ptr<const SoxrLibrary> SoxrLibrary::defaultLibrary()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_defaultTried) {
        g_defaultTried = true;
        std::string error;
        if (!g_preferredPath.empty()) {
            g_default = load(g_preferredPath, &error);
            if (!g_default)
                LOL_WARNING << "[SoxrLibrary::defaultLibrary] " << error;
        }
        if (!g_default)
            g_default = load("libsoxr.so.0", &error);
        if (!g_default)
            LOL_ERROR << "[SoxrLibrary::defaultLibrary] No resampler library: " << error;
    }
    return g_default;
}

void SoxrLibrary::setPreferredPath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_preferredPath = path;
    g_default.reset();
    g_defaultTried = false;
}
