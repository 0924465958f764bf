#pragma once

#include <cstdint>

// Milliseconds from a process-wide monotonic timer started by the first call (64 bits; the link's
// channels keep 32-bit differences of it).
uint64_t elapsedMsSinceFirstUse();

// The local clock of the Button clock exchange: seconds of the monotonic clock.
double localClockSeconds();
