#include "calendar_service/platform/DynamicLibraries.h"

#include <dlfcn.h>

namespace calendar_service::platform {

namespace {

// Exports of ELF libraries carry no argument-size decoration.
class DlDynamicLibraries final : public DynamicLibraries {
public:
    LibraryHandle load(const std::string& absolutePath) override
    {
        if (absolutePath.empty() || absolutePath.front() != '/')
            return nullptr;
        return dlopen(absolutePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    }

    LibraryHandle attach(const std::string& fileName) override
    {
        if (fileName.empty() || fileName.find('/') != std::string::npos)
            return nullptr;
        return dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    }

    void* symbol(LibraryHandle library, const std::string& name) override
    {
        if (!library)
            return nullptr;
        return dlsym(library, undecoratedName(name).c_str());
    }

    void release(LibraryHandle library) override
    {
        if (library)
            dlclose(library);
    }
};

} // namespace

std::string undecoratedName(const std::string& name)
{
    const std::size_t at = name.rfind('@');
    if (at == std::string::npos || at == 0 || at + 1 == name.size())
        return name;
    if (name.find_first_not_of("0123456789", at + 1) != std::string::npos)
        return name;
    return name.substr(0, at);
}

std::unique_ptr<DynamicLibraries> make_dynamic_libraries() { return std::make_unique<DlDynamicLibraries>(); }

} // namespace calendar_service::platform
