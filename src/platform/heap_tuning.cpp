#include "platform/heap_tuning.h"

#include <cstdlib>  // defines __GLIBC__ on glibc systems

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void keepFreedMemoryForLargeAnswers()
{
#if defined(__GLIBC__)
    // Big blocks (an answer's text, a list of records) come from the heap like the small ones
    // instead of pages mapped and unmapped per block; up to 256 MB of freed heap stays with the
    // program. When the heap cannot grow, glibc still falls back to mapping pages.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
#endif
    // Windows' heap keeps freed memory by itself.
}

void handFreedMemoryBack()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
