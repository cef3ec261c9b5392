#include "platform/heap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void mapLargeBlocksApart() {
#if defined(__GLIBC__)
    // Setting the size also keeps the library from moving it, and the free room it keeps at the
    // heap's end from growing with it.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace platform
