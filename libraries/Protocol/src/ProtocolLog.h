#pragma once

// Logging through the Platform, which may be absent.
#define UP_LOG(platform, level, ...)                                                                                 \
    do {                                                                                                             \
        if (platform)                                                                                                \
            (platform)->log(level, __VA_ARGS__);                                                                     \
    } while (0)
