#include "platform/linux/CCAllocatorTuning.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

NS_CC_BEGIN

namespace {

// Above the reserved stretch below, so that freeing never hands it back.
const int kTrimThresholdBytes = 512 << 20;
// Fixing the trim threshold also fixes the mmap threshold, which glibc would otherwise raise
// on its own; blocks below this size come from the heap, where freeing keeps them mapped.
const int kMmapThresholdBytes = 32 << 20;
// The heap's first stretch, reserved at once (address space only) and marked for huge pages.
const int kHugePageHeapBytes = 256 << 20;
// A block the fresh heap cannot hold, so that asking for it makes the heap grow by the pad.
const std::size_t kHeapGrowingBlockBytes = 16 << 20;
const std::uintptr_t kHugePageBytes = 2 << 20;
const int kDefaultTopPadBytes = 128 << 10;

// Building a scene decodes pictures and hands them to the driver: megabytes of memory
// touched for the first time. Faulted in 4 KB at a time that costs more than the decoding,
// most of all on virtual machines; marked for huge pages it comes 2 MB at a time. Where the
// kernel gives no huge pages, or the allocator does not grow the heap with brk (sanitizer
// builds), nothing changes.
void reserveHeapOnHugePages()
{
    mallopt(M_TOP_PAD, kHugePageHeapBytes);
    const std::uintptr_t before = reinterpret_cast<std::uintptr_t>(sbrk(0));
    // Held through a volatile pointer: a block freed unused may otherwise never be asked for.
    void* volatile block = malloc(kHeapGrowingBlockBytes);
    free(block);
    const std::uintptr_t after = reinterpret_cast<std::uintptr_t>(sbrk(0));
    mallopt(M_TOP_PAD, kDefaultTopPadBytes);
    const std::uintptr_t first = (before + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
    const std::uintptr_t last = after & ~(kHugePageBytes - 1);
    if (after > before && last > first)
    {
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    }
}

} // namespace

void ccKeepFreedMemoryForReuse()
{
    mallopt(M_TRIM_THRESHOLD, kTrimThresholdBytes);
    mallopt(M_MMAP_THRESHOLD, kMmapThresholdBytes);
    reserveHeapOnHugePages();
}

NS_CC_END
