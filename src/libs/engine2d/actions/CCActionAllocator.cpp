/*
 * Serves small actions from shared size-class blocks under a mutex and passes larger ones to the
 * general allocator. The size alone picks the route, so allocate and deallocate must apply the
 * same limit.
 */
#include "actions/CCActionAllocator.h"

#include <cstdint>
#include <new>

NS_CC_BEGIN

CCActionAllocator& CCActionAllocator::sharedAllocator()
{
    // Never destroyed: actions held by other statics may be freed after this one would go.
    static CCActionAllocator* s_pAllocator = new CCActionAllocator();
    return *s_pAllocator;
}

std::size_t CCActionAllocator::placementGap(const char* pFrom, std::size_t bytes)
{
    // No gap helps when nothing lies past the header or when the rest is longer than a line.
    if (bytes <= kSeldomSteppedBytes || bytes - kSeldomSteppedBytes > kCacheLineBytes)
    {
        return 0;
    }
    const std::size_t steppedStart =
        (reinterpret_cast<std::uintptr_t>(pFrom) + kSeldomSteppedBytes) % kCacheLineBytes;
    if (steppedStart + (bytes - kSeldomSteppedBytes) <= kCacheLineBytes)
    {
        return 0;
    }
    // Moves the stepped part to the next line start. For 80 bytes at a line start, it would cover
    // offsets 32 to 80, so the gap is 32.
    return kCacheLineBytes - steppedStart;
}

void* CCActionAllocator::allocate(std::size_t size)
{
    if (size > kLargestPooledBytes)
    {
        return ::operator new(size);
    }
    void* pMemory = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        pMemory = m_blocks.allocate(size, &placementGap);
    }
    if (!pMemory)
    {
        throw std::bad_alloc();
    }
    return pMemory;
}

void CCActionAllocator::deallocate(void* pMemory, std::size_t size)
{
    if (!pMemory)
    {
        return;
    }
    if (size > kLargestPooledBytes)
    {
        ::operator delete(pMemory);
        return;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_blocks.deallocate(pMemory, size);
}

NS_CC_END
