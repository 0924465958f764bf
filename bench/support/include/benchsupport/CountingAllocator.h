#pragma once
// A counting operator new for the benches that report allocations per operation: linking the
// bench_counting_allocator library replaces the process's operator new and delete.
#include <cstdint>

namespace benchsupport {

// Allocations made through operator new (all threads) since the process started.
uint64_t allocationCount();

} // namespace benchsupport
