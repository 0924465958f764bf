/*
 * Opens an x264 shared object at run time and fills a table of function pointers from it, all or
 * nothing. On top sits a process-wide default: a path, the table loaded from it and a flag that
 * the load was tried, which change together under one mutex. The first request after a path change
 * does the load, and later ones get the same result, even a null one.
 */
#include "codecs/X264Library.h"

#include <dynlib/SharedObject.h>

#include <mutex>

namespace {

std::mutex g_mutex;
std::string g_defaultPath = "libx264.so.164";
std::shared_ptr<const X264Library> g_default;
bool g_defaultTried = false;

} // namespace

// Defined here because the header only forward-declares SharedObject, and the unique_ptr member
// needs the complete type to delete it.
X264Library::~X264Library() = default;

std::shared_ptr<const X264Library> X264Library::load(const std::string& path, std::string* error)
{
    auto object = dynlib::SharedObject::open(path, error);
    if (!object)
        return nullptr;
    std::shared_ptr<X264Library> lib(new X264Library);
    const dynlib::SharedObject& library = *object;
    lib->mvObject = std::move(object);
    std::string missing;
    // The chain stops at the first name that fails, so the error names that one. The open call
    // needs its _164 suffix spelled out, since x264.h's macro does not reach into strings.
    const bool ok = library.resolve("x264_param_default_preset", lib->paramDefaultPreset, missing) &&
                    library.resolve("x264_param_parse", lib->paramParse, missing) &&
                    library.resolve("x264_picture_init", lib->pictureInit, missing) &&
                    library.resolve("x264_picture_alloc", lib->pictureAlloc, missing) &&
                    library.resolve("x264_picture_clean", lib->pictureClean, missing) &&
                    library.resolve("x264_encoder_open_164", lib->encoderOpen, missing) &&
                    library.resolve("x264_encoder_encode", lib->encoderEncode, missing) &&
                    library.resolve("x264_encoder_close", lib->encoderClose, missing) &&
                    library.resolve("x264_encoder_reconfig", lib->encoderReconfig, missing) &&
                    library.resolve("x264_encoder_parameters", lib->encoderParameters, missing);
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
        // Set whatever the load gives, so a missing library is not searched for again until
        // setDefaultPath clears the flag.
        g_defaultTried = true;
        g_default = load(g_defaultPath);
    }
    return g_default;
}

void X264Library::setDefaultPath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_defaultPath = path;
    // Holders of the old library keep it through their own shared_ptr.
    g_default.reset();
    g_defaultTried = false;
}

std::string X264Library::defaultPath()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_defaultPath;
}
