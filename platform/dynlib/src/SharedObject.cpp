/*
 * Wraps dlopen, dlsym and dlclose, so that an object exists only for a library that did load.
 */
#include "dynlib/SharedObject.h"

#include <dlfcn.h>

namespace dynlib {

std::unique_ptr<SharedObject> SharedObject::open(const std::string& path, std::string* error)
{
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        if (error) {
            // Read just once, since dlerror() clears its message and would answer null the second
            // time.
            const char* text = dlerror();
            *error = text ? text : "dlopen failed";
        }
        return nullptr;
    }
    return std::unique_ptr<SharedObject>(new SharedObject(handle));
}

SharedObject::~SharedObject()
{
    dlclose(mHandle);
}

void* SharedObject::symbol(const char* name) const
{
    return dlsym(mHandle, name);
}

} // namespace dynlib
