#ifndef SCRIPTING_LUA_LUAMEMORYBUDGET_H
#define SCRIPTING_LUA_LUAMEMORYBUDGET_H

#include <cstddef>

class LuaBlockPool;

// The memory one Lua state may hold. A script that asks for more than the limit gets Lua's
// "not enough memory" error, which pcall catches, instead of taking the machine's memory
// until the program is killed. Blocks come from a pool when one is given, otherwise from
// the general allocator.
class LuaMemoryBudget
{
public:
    // The engine setting of the limit in bytes; zero or less keeps the default.
    static const char kLimitSetting[];
    static const std::size_t kDefaultLimit;
    static std::size_t limitFromSettings();

    LuaMemoryBudget(std::size_t limit, LuaBlockPool* pool);

    // Lua's allocation function; the user data is the budget. A shrink or a free never fails.
    static void* reallocate(void* pBudget, void* pMemory, std::size_t oldSize, std::size_t newSize);

    std::size_t bytesInUse() const { return m_bytesInUse; }

private:
    bool exceedsLimit(std::size_t oldSize, std::size_t newSize) const;
    void* reallocateBlock(void* pMemory, std::size_t oldSize, std::size_t newSize);

    const std::size_t m_limit;
    LuaBlockPool* const m_pool;
    std::size_t m_bytesInUse;
};

#endif
