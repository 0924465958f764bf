#pragma once

#include <cstdint>
#include <string>

namespace meetingia {

// What a meeting application shares: a screen ("Desktop", its 1-based id) or a window ("Window",
// its handle widened with sign).
struct DetectedSource {
    int64_t sourceId = 0;
    std::string sourceType;
    bool operator==(const DetectedSource& o) const { return sourceId == o.sourceId && sourceType == o.sourceType; }
    bool operator!=(const DetectedSource& o) const { return !(*this == o); }
};

inline const char* const kSourceTypeDesktop = "Desktop";
inline const char* const kSourceTypeWindow = "Window";

} // namespace meetingia
