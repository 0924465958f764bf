#pragma once

#include <cstdint>

namespace zkt::frameworks::base {

// Environment access with the platform's error numbers as results (0 on success).
// setenv with overwrite 0 leaves an existing variable (an empty one too) unchanged.
int setenv(const char* name, const char* value, int overwrite);
int unsetenv(const char* name);
// The current value, or null when unset. The caller's place is accepted for diagnostics.
const char* getEnvironmentVariable(const char* name, const char* callerFile, int32_t callerLine);

} // namespace zkt::frameworks::base
