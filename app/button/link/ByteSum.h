#pragma once

#include <cstddef>
#include <cstdint>

// The report checksum: the sum of `count` bytes, each taken as 0..255, modulo 2^32. On the path of
// every report, so it adds 16 bytes a step.
uint32_t byteSum(const void* bytes, size_t count);
