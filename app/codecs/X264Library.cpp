#include "codecs/X264Library.h"

#include <dlfcn.h>

#include <mutex>

namespace {

std::mutex g_mutex;
std::string g_defaultPath = "libx264.so.164";
std::shared_ptr<const X264Library> g_default;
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

X264Library::~X264Library()
{
    if (mvHandle)
        dlclose(mvHandle);
}

std::shared_ptr<const X264Library> X264Library::load(const std::string& path, std::string* error)
{
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        if (error) {
            const char* text = dlerror();
            *error = text ? text : "dlopen failed";
        }
        return nullptr;
    }
    std::shared_ptr<X264Library> lib(new X264Library);
    lib->mvHandle = handle;
    std::string missing;
    const bool ok = resolve(handle, "x264_param_default_preset", lib->paramDefaultPreset, missing) &&
                    resolve(handle, "x264_param_parse", lib->paramParse, missing) &&
                    resolve(handle, "x264_picture_init", lib->pictureInit, missing) &&
                    resolve(handle, "x264_picture_alloc", lib->pictureAlloc, missing) &&
                    resolve(handle, "x264_picture_clean", lib->pictureClean, missing) &&
                    resolve(handle, "x264_encoder_open_164", lib->encoderOpen, missing) &&
                    resolve(handle, "x264_encoder_encode", lib->encoderEncode, missing) &&
                    resolve(handle, "x264_encoder_close", lib->encoderClose, missing) &&
                    resolve(handle, "x264_encoder_reconfig", lib->encoderReconfig, missing) &&
                    resolve(handle, "x264_encoder_parameters", lib->encoderParameters, missing);
    if (!ok) {
        if (error)
            *error = "missing entry point " + missing;
        return nullptr;
    }
    return lib;
}

std::shared_ptr<const X264Library> X264Library::defaultLibrary()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_defaultTried) {
        g_defaultTried = true;
        g_default = load(g_defaultPath);
    }
    return g_default;
}

void X264Library::setDefaultPath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_defaultPath = path;
    g_default.reset();
    g_defaultTried = false;
}

std::string X264Library::defaultPath()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_defaultPath;
}
