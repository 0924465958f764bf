#pragma once

#include <cstdint>

namespace zkt::frameworks::concurrency {

// The operating system's id of the calling thread (never 0).
uint32_t currentThreadId();

} // namespace zkt::frameworks::concurrency
