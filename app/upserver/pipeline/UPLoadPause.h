#pragma once

#include <cstdint>

// Pacing of the element threads by a load factor f (maximum processor load / 100): after work that
// took t ms a thread rests min((1 - f) * t / f, 1000) ms, truncated. f is clamped to [0.01, 1] so a
// load of 0 (or a negative or NaN value) never divides by zero: it gives the longest pause instead.
namespace UPLoadPause {
int64_t pauseMs(float loadFactor, int64_t workMs);
float clampLoadFactor(float loadFactor);
}

namespace UPLoadPause {
// The capturing thread's pause after a grab of `grabMs`: time already spent waiting for an item
// (`idleMs`) counts towards it.
int64_t capturePauseMs(float loadFactor, int64_t grabMs, int64_t idleMs);
}
