/*
 * Keeps count of one Lua state's bytes by serving as its allocation function. A request is checked
 * against the limit, passed to the pool or the general allocator, and counted once it succeeds.
 * The count relies on Lua giving the true old size of a block.
 */
#include "LuaMemoryBudget.h"

#include <cstdlib>

#include "CCConfiguration.h"
#include "LuaBlockPool.h"

const char LuaMemoryBudget::kLimitSetting[] = "engine2d.lua.max_memory_bytes";
const std::size_t LuaMemoryBudget::kDefaultLimit = 256 * 1024 * 1024;

std::size_t LuaMemoryBudget::limitFromSettings()
{
    const double limit = engine2d::CCConfiguration::sharedConfiguration()->getNumber(
        kLimitSetting, static_cast<double>(kDefaultLimit));
    return limit > 0 ? static_cast<std::size_t>(limit) : kDefaultLimit;
}

LuaMemoryBudget::LuaMemoryBudget(std::size_t limit, LuaBlockPool* pool)
    : m_limit(limit)
    , m_pool(pool)
    , m_bytesInUse(0)
{
}

void* LuaMemoryBudget::reallocate(void* pBudget, void* pMemory, std::size_t oldSize, std::size_t newSize)
{
    LuaMemoryBudget* pSelf = static_cast<LuaMemoryBudget*>(pBudget);
    if (pSelf->exceedsLimit(oldSize, newSize))
    {
        return nullptr;
    }
    void* pResult = pSelf->reallocateBlock(pMemory, oldSize, newSize);
    // Null is a success only for a free. After a failed growth the old block still stands, so the
    // count stays too.
    if (pResult || newSize == 0)
    {
        pSelf->m_bytesInUse = pSelf->m_bytesInUse - oldSize + newSize;
    }
    return pResult;
}

bool LuaMemoryBudget::exceedsLimit(std::size_t oldSize, std::size_t newSize) const
{
    // Comparing differences avoids overflow. With a limit of 100 and 90 in use, growing a block
    // from 10 to 30 asks for 20 where 10 remain, and is refused.
    return newSize > oldSize && newSize - oldSize > m_limit - m_bytesInUse;
}

void* LuaMemoryBudget::reallocateBlock(void* pMemory, std::size_t oldSize, std::size_t newSize)
{
    if (m_pool)
    {
        return LuaBlockPool::reallocate(m_pool, pMemory, oldSize, newSize);
    }
    // Freed explicitly, since what realloc does with size 0 varies between C libraries.
    if (newSize == 0)
    {
        std::free(pMemory);
        return nullptr;
    }
    return std::realloc(pMemory, newSize);
}
