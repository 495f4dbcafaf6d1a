#include "LuaBlockPool.h"

#include <cstdlib>
#include <cstring>

LuaBlockPool::LuaBlockPool()
    : m_freeMemory{}
    , m_nextFree(nullptr)
    , m_blockEnd(nullptr)
    , m_lastBlock(nullptr)
{
}

LuaBlockPool::~LuaBlockPool()
{
    while (m_lastBlock)
    {
        BlockHeader* pBlock = m_lastBlock;
        m_lastBlock = pBlock->previous;
        std::free(pBlock);
    }
}

std::size_t LuaBlockPool::sizeClassOf(std::size_t size)
{
    return (size + kGranuleBytes - 1) / kGranuleBytes;
}

bool LuaBlockPool::isPooled(std::size_t size)
{
    return size <= kLargestPooledBytes;
}

void* LuaBlockPool::reallocate(void* pPool, void* pMemory, std::size_t oldSize, std::size_t newSize)
{
    LuaBlockPool* pSelf = static_cast<LuaBlockPool*>(pPool);
    if (newSize == 0)
    {
        pSelf->deallocate(pMemory, oldSize);
        return nullptr;
    }
    if (!pMemory)
    {
        return pSelf->allocate(newSize);
    }
    return pSelf->resize(pMemory, oldSize, newSize);
}

// The rest of the old block is left unused when it is too small for this size.
void* LuaBlockPool::carve(std::size_t sizeClass)
{
    const std::size_t bytes = sizeClass * kGranuleBytes;
    if (static_cast<std::size_t>(m_blockEnd - m_nextFree) < bytes)
    {
        BlockHeader* pBlock = static_cast<BlockHeader*>(std::malloc(kBlockBytes));
        if (!pBlock)
        {
            return nullptr;
        }
        pBlock->previous = m_lastBlock;
        m_lastBlock = pBlock;
        m_nextFree = reinterpret_cast<char*>(pBlock) + kGranuleBytes;
        m_blockEnd = reinterpret_cast<char*>(pBlock) + kBlockBytes;
    }
    char* pMemory = m_nextFree;
    m_nextFree += bytes;
    return pMemory;
}

void* LuaBlockPool::allocate(std::size_t size)
{
    if (!isPooled(size))
    {
        return std::malloc(size);
    }
    const std::size_t sizeClass = sizeClassOf(size);
    if (FreeMemory* pFree = m_freeMemory[sizeClass])
    {
        m_freeMemory[sizeClass] = pFree->next;
        return pFree;
    }
    return carve(sizeClass);
}

void LuaBlockPool::deallocate(void* pMemory, std::size_t size)
{
    if (!pMemory)
    {
        return;
    }
    if (!isPooled(size))
    {
        std::free(pMemory);
        return;
    }
    const std::size_t sizeClass = sizeClassOf(size);
    FreeMemory* pFree = static_cast<FreeMemory*>(pMemory);
    pFree->next = m_freeMemory[sizeClass];
    m_freeMemory[sizeClass] = pFree;
}

// Lua counts on a shrink never failing: where no smaller memory can be had, the old memory
// is kept, and its size class is read from the smaller size when it is freed, which only
// leaves some of its bytes unused.
void* LuaBlockPool::resize(void* pMemory, std::size_t oldSize, std::size_t newSize)
{
    if (!isPooled(oldSize) && !isPooled(newSize))
    {
        void* pResized = std::realloc(pMemory, newSize);
        return pResized || newSize > oldSize ? pResized : pMemory;
    }
    if (isPooled(oldSize) && isPooled(newSize) && sizeClassOf(oldSize) == sizeClassOf(newSize))
    {
        return pMemory;
    }
    void* pResized = allocate(newSize);
    if (!pResized)
    {
        return newSize > oldSize ? nullptr : pMemory;
    }
    std::memcpy(pResized, pMemory, oldSize < newSize ? oldSize : newSize);
    deallocate(pMemory, oldSize);
    return pResized;
}
