#include "content_source/audio/SoxrLibrary.h"

#include <lol/lol.h>

#include <dlfcn.h>

#include <mutex>

namespace {

std::mutex g_mutex;
std::string g_preferredPath;
std::shared_ptr<const SoxrLibrary> g_default;
bool g_defaultTried = false;

template <typename F>
bool resolve(void* handle, const char* name, F& target, std::string& missing)
{
    target = reinterpret_cast<F>(dlsym(handle, name));
    if (!target)
        missing = name;
    return target != nullptr;
}

} // namespace

SoxrLibrary::~SoxrLibrary()
{
    if (mvHandle)
        dlclose(mvHandle);
}

std::shared_ptr<const SoxrLibrary> SoxrLibrary::load(const std::string& path, std::string* error)
{
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        if (error) {
            const char* text = dlerror();
            *error = text ? text : "dlopen failed";
        }
        return nullptr;
    }
    std::shared_ptr<SoxrLibrary> lib(new SoxrLibrary);
    lib->mvHandle = handle;
    std::string missing;
    if (!(resolve(handle, "soxr_create", lib->create, missing) && resolve(handle, "soxr_process", lib->process, missing) &&
          resolve(handle, "soxr_delete", lib->destroy, missing) && resolve(handle, "soxr_io_spec", lib->ioSpec, missing))) {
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
