#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace client {

// Plain records the REST handler's operations return by value; the caller owns them.

struct ModerationSource {
    int32_t id = 0;
    std::string name;
    std::string state;
};

struct PlacedSource {
    int32_t sourceId = 0;
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
};

struct DisplayInformation {
    int32_t displayId = 0;
    std::string displayName;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<PlacedSource> placedSources;
};

struct ShareableDesktop {
    int32_t id = 0;
    bool selectedForSharing = false;
    std::string displayType;
    std::string position;
};

} // namespace client
