#pragma once

#include <bunita/src/generic/log.h>

#include <cstdint>
#include <functional>

namespace bunita {

// A monotonic millisecond clock. Every timed decision of the audio side reads one handed in at
// construction, so tests can step time instead of sleeping.
using MsClock = std::function<uint64_t()>;

inline MsClock defaultMsClock() { return [] { return steadyTimeMs(); }; }

} // namespace bunita
