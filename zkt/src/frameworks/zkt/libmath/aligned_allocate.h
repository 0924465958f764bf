#pragma once

#include <cstddef>

namespace zkt::frameworks::math {

constexpr size_t c_storageAlignment = 128;

// count elements' worth of uninitialised storage aligned to 128 bytes; RuntimeError
// "Failed to allocate memory!" when the size overflows or the allocation fails.
void* allocateAlignedBytes(size_t count, size_t elementSize);
// Frees a block of allocateAlignedBytes; null is ignored.
void releaseAlignedBytes(void* block);

template <typename T>
T* allocateAlignedMemory(size_t count)
{
    return static_cast<T*>(allocateAlignedBytes(count, sizeof(T)));
}

template <typename T>
void releaseAlignedMemory(T* block)
{
    releaseAlignedBytes(block);
}

} // namespace zkt::frameworks::math
