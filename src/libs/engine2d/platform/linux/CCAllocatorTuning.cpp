#include "platform/linux/CCAllocatorTuning.h"

#include <malloc.h>

NS_CC_BEGIN

namespace {

const int kTrimThresholdBytes = 64 << 20;
// Fixing the trim threshold also fixes the mmap threshold, which glibc would otherwise raise
// on its own; blocks below this size come from the heap, where freeing keeps them mapped.
const int kMmapThresholdBytes = 32 << 20;

} // namespace

void ccKeepFreedMemoryForReuse()
{
    mallopt(M_TRIM_THRESHOLD, kTrimThresholdBytes);
    mallopt(M_MMAP_THRESHOLD, kMmapThresholdBytes);
}

NS_CC_END
