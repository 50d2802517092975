#include "Heap.h"

#include <malloc.h>

namespace forms {

void holdHeapSettings() {
    // The C library's own default, held fixed: left to itself it raises the threshold past the
    // size of every large block freed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024); // NOLINT(concurrency-mt-unsafe)
}

} // namespace forms
