#include <zkt/libbase/environment.h>

#include <cerrno>
#include <cstdlib>

namespace zkt::frameworks::base {

int setenv(const char* name, const char* value, int overwrite)
{
    if (!name)
        return EINVAL;
    if (overwrite == 0 && std::getenv(name) != nullptr)
        return 0;
    return ::setenv(name, value ? value : "", 1) == 0 ? 0 : errno;
}

int unsetenv(const char* name)
{
    if (!name)
        return EINVAL;
    return ::unsetenv(name) == 0 ? 0 : errno;
}

const char* getEnvironmentVariable(const char* name, const char* /*callerFile*/, int32_t /*callerLine*/)
{
    return name ? std::getenv(name) : nullptr;
}

} // namespace zkt::frameworks::base
