#pragma once

#include <cstdint>

// Milliseconds since the first call in this process (monotonic, wraps after 49.7 days).
uint32_t elapsedMsSinceFirstUse();
