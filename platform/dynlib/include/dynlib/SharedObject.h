#pragma once

#include <memory>
#include <string>

namespace dynlib {

// A shared library opened with dlopen (RTLD_NOW | RTLD_LOCAL) and closed when the object goes.
// Entry points are resolved by name into typed function pointers.
class SharedObject {
public:
    // Null, with the loader's reason in `error`, when the file cannot be loaded.
    static std::unique_ptr<SharedObject> open(const std::string& path, std::string* error = nullptr);
    ~SharedObject();
    SharedObject(const SharedObject&) = delete;
    SharedObject& operator=(const SharedObject&) = delete;

    // Sets `target` to the entry point `name`; false (and `missing` = name) when there is none.
    template <typename F>
    bool resolve(const char* name, F& target, std::string& missing) const
    {
        target = reinterpret_cast<F>(symbol(name));
        if (!target)
            missing = name;
        return target != nullptr;
    }

private:
    explicit SharedObject(void* handle) : mHandle(handle) {}
    void* symbol(const char* name) const;

    void* mHandle;
};

} // namespace dynlib
