#include <zkt/libmath/aligned_allocate.h>

#include <zkt/libbase/check.h>

#include <cstdint>
#include <cstdlib>

namespace zkt::frameworks::math {

void* allocateAlignedBytes(size_t count, size_t elementSize)
{
    // aligned_alloc wants a multiple of the alignment; reject sizes that would wrap.
    const size_t limit = SIZE_MAX - c_storageAlignment;
    if (elementSize != 0 && count > limit / elementSize)
        ZKT_THROW(base::RuntimeError, "Failed to allocate memory!");
    size_t bytes = count * elementSize;
    bytes = (bytes + c_storageAlignment - 1) / c_storageAlignment * c_storageAlignment;
    void* block = std::aligned_alloc(c_storageAlignment, bytes == 0 ? c_storageAlignment : bytes);
    if (!block)
        ZKT_THROW(base::RuntimeError, "Failed to allocate memory!");
    return block;
}

void releaseAlignedBytes(void* block) { std::free(block); }

} // namespace zkt::frameworks::math
