#pragma once

#include <cstddef>

namespace bunitatest {

// Counts the allocations the calling thread makes between start and stop (the test binary
// replaces the global operator new; other threads are not counted).
void startCountingAllocations();
size_t stopCountingAllocations();

} // namespace bunitatest
