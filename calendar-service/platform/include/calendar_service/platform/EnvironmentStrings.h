#pragma once

#include <cstdint>
#include <string>

namespace calendar_service::platform {

// Replaces every "%NAME%" whose variable is set in the process environment by its value; a
// reference to an unset variable stays as written. Returns the length of the expansion plus one
// (room for a terminator), as the system call the loader was written against reports it.
std::uint32_t expandEnvironmentStrings(const std::u16string& source, std::u16string& expanded);

} // namespace calendar_service::platform
