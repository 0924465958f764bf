#pragma once

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// Memory that a session used comes back when it ends. glibc serves a block of 128 kB or more with
// mmap and unmaps it when freed, but each such free raises that threshold (up to 32 MB): after the
// first share, frame-sized buffers (captured screens, encoder pictures, data-plane records) come
// from the arenas of the threads that allocate them, and a freed block amid an arena stays in the
// process. A session whose share ended abnormally left about 10 MB so, every time. A fixed threshold
// keeps every block of 1 MiB or more in a mapping of its own, returned to the system when freed.
// Called first thing in main, by the client and by what measures its share as it runs.
inline void returnLargeBlocksToTheSystem()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}
