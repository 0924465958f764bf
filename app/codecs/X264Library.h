#pragma once

#include <cstdint>

#include <x264.h>

#include <memory>
#include <string>

static_assert(X264_BUILD == 164, "the encoder is written against x264 build 164");

namespace dynlib {
class SharedObject;
}

// The x264 entry points the encoder uses, resolved with dlopen from one library file. Nothing links
// x264 at build time: start-up names the folder it unpacked the library to (setDefaultPath); tests
// and benchmarks load the system's "libx264.so.164".
struct X264Library {
    decltype(&x264_param_default_preset) paramDefaultPreset = nullptr;
    decltype(&x264_param_parse) paramParse = nullptr;
    decltype(&x264_picture_init) pictureInit = nullptr;
    decltype(&x264_picture_alloc) pictureAlloc = nullptr;
    decltype(&x264_picture_clean) pictureClean = nullptr;
    decltype(&x264_encoder_open) encoderOpen = nullptr; // x264_encoder_open_164
    decltype(&x264_encoder_encode) encoderEncode = nullptr;
    decltype(&x264_encoder_close) encoderClose = nullptr;
    decltype(&x264_encoder_reconfig) encoderReconfig = nullptr;
    decltype(&x264_encoder_parameters) encoderParameters = nullptr;

    ~X264Library();
    X264Library(const X264Library&) = delete;
    X264Library& operator=(const X264Library&) = delete;

    // Null (with the reason in `error`) when the file cannot be loaded or lacks an entry point.
    static std::shared_ptr<const X264Library> load(const std::string& path, std::string* error = nullptr);
    // The library of the default path, loaded once per process (null when missing).
    static std::shared_ptr<const X264Library> defaultLibrary();
    // Start-up's library file; "libx264.so.164" (the dynamic loader's search) until set.
    static void setDefaultPath(const std::string& path);
    static std::string defaultPath();

private:
    X264Library() = default;
    std::unique_ptr<dynlib::SharedObject> mvObject;
};
