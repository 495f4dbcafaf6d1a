#include "actions/CCActionAllocator.h"

#include <cstddef>
#include <cstdint>
#include <new>

NS_CC_BEGIN

CCActionAllocator& CCActionAllocator::sharedAllocator()
{
    // Never destroyed: actions held by other statics may be freed after this one would go.
    static CCActionAllocator* s_pAllocator = new CCActionAllocator();
    return *s_pAllocator;
}

CCActionAllocator::CCActionAllocator()
    : m_freeMemory{}
    , m_nextFree(nullptr)
    , m_blockEnd(nullptr)
    , m_lastBlock(nullptr)
{
}

CCActionAllocator::~CCActionAllocator()
{
    while (m_lastBlock)
    {
        BlockHeader* pBlock = m_lastBlock;
        m_lastBlock = pBlock->previous;
        ::operator delete(pBlock);
    }
}

std::size_t CCActionAllocator::sizeClassOf(std::size_t size)
{
    return (size + kGranuleBytes - 1) / kGranuleBytes;
}

std::size_t CCActionAllocator::placementGap(const char* pFrom, std::size_t bytes)
{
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
    return kCacheLineBytes - steppedStart;
}

// The rest of the old block is too small for this size; smaller actions never look there.
void CCActionAllocator::startNewBlock()
{
    BlockHeader* pBlock = static_cast<BlockHeader*>(::operator new(kBlockBytes));
    pBlock->previous = m_lastBlock;
    m_lastBlock = pBlock;
    m_nextFree = reinterpret_cast<char*>(pBlock) + kGranuleBytes;
    m_blockEnd = reinterpret_cast<char*>(pBlock) + kBlockBytes;
}

void* CCActionAllocator::allocate(std::size_t size)
{
    if (size > kLargestPooledBytes)
    {
        return ::operator new(size);
    }
    const std::size_t sizeClass = sizeClassOf(size);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (FreeMemory* pFree = m_freeMemory[sizeClass])
    {
        m_freeMemory[sizeClass] = pFree->next;
        return pFree;
    }
    const std::size_t bytes = sizeClass * kGranuleBytes;
    // The bytes skipped to place an action stay unused: less than a line.
    std::size_t gap = placementGap(m_nextFree, bytes);
    if (static_cast<std::size_t>(m_blockEnd - m_nextFree) < gap + bytes)
    {
        startNewBlock();
        gap = placementGap(m_nextFree, bytes);
    }
    char* pMemory = m_nextFree + gap;
    m_nextFree = pMemory + bytes;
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
    const std::size_t sizeClass = sizeClassOf(size);
    std::lock_guard<std::mutex> lock(m_mutex);
    FreeMemory* pFree = static_cast<FreeMemory*>(pMemory);
    pFree->next = m_freeMemory[sizeClass];
    m_freeMemory[sizeClass] = pFree;
}

NS_CC_END
