#pragma once

#include <memory>
#include <string>

namespace calendar_service::platform {

using LibraryHandle = void*;

// Loading code libraries at run time. Any thread may call; each successful load or attach takes
// one reference, which release gives back.
class DynamicLibraries {
public:
    virtual ~DynamicLibraries() = default;
    // The library at an absolute path; a relative path or bare name loads nothing (null), so that
    // no search path can choose the file. Null when the file is missing or not loadable here.
    virtual LibraryHandle load(const std::string& absolutePath) = 0;
    // A reference to a library that is already in the process, matched by its file name; never
    // loads one from disk.
    virtual LibraryHandle attach(const std::string& fileName) = 0;
    // The address of an export, null when absent. Names as the x86 build decorates them
    // ("MAPIInitialize@4") are asked for as such; where exports carry no decoration the back end
    // drops a trailing "@<digits>".
    virtual void* symbol(LibraryHandle library, const std::string& name) = 0;
    virtual void release(LibraryHandle library) = 0;
};

// The dynamic loader of this system (dlopen).
std::unique_ptr<DynamicLibraries> make_dynamic_libraries();

// "MAPIInitialize@4" -> "MAPIInitialize"; a name without such a suffix stays as it is.
std::string undecoratedName(const std::string& name);

} // namespace calendar_service::platform
