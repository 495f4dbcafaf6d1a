#include "LuaBlockPool.h"

#include <cstdlib>
#include <cstring>

using engine2d::CCSizeClassBlocks;

bool LuaBlockPool::isPooled(std::size_t size)
{
    return size <= CCSizeClassBlocks::kLargestPieceBytes;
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

void* LuaBlockPool::allocate(std::size_t size)
{
    return isPooled(size) ? m_blocks.allocate(size) : std::malloc(size);
}

void LuaBlockPool::deallocate(void* pMemory, std::size_t size)
{
    if (!pMemory)
    {
        return;
    }
    if (isPooled(size))
    {
        m_blocks.deallocate(pMemory, size);
        return;
    }
    std::free(pMemory);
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
    if (isPooled(oldSize) && isPooled(newSize)
        && CCSizeClassBlocks::sizeClassOf(oldSize) == CCSizeClassBlocks::sizeClassOf(newSize))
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
