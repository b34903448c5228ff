#include "platform/core/HeapSettings.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

bool KeepLargeBlocksSeparate() {
#if defined(__GLIBC__)
    // Setting the size by hand also ends its raising.
    return ::mallopt(M_MMAP_THRESHOLD, kSeparateBlockBytes) == 1;
#else
    return false;
#endif
}

} // namespace platform
