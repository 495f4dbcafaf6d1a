#ifndef SCRIPTING_LUA_LUABLOCKPOOL_H
#define SCRIPTING_LUA_LUABLOCKPOOL_H

#include <cstddef>

// Memory for one Lua state. Scripts make and drop small tables, strings and closures all the
// time, and the collector frees them in bursts: the general allocator's per-thread cache holds
// few of each size, so most of them went through its slower bins. Here each small size has a
// free list of its own, fed from large blocks; a block handed out carries no header, as Lua
// always says how large the memory it frees is. Blocks are kept until the pool goes, after
// the state is closed. Larger sizes go to the general allocator.
class LuaBlockPool
{
public:
    LuaBlockPool();
    ~LuaBlockPool();
    LuaBlockPool(const LuaBlockPool&) = delete;
    LuaBlockPool& operator=(const LuaBlockPool&) = delete;

    // Lua's allocation function; the user data is the pool.
    static void* reallocate(void* pPool, void* pMemory, std::size_t oldSize, std::size_t newSize);

private:
    static constexpr std::size_t kGranuleBytes = 16;
    static constexpr std::size_t kLargestPooledBytes = 512;
    static constexpr std::size_t kSizeClasses = kLargestPooledBytes / kGranuleBytes + 1;
    static constexpr std::size_t kBlockBytes = 64 * 1024;

    struct FreeMemory
    {
        FreeMemory* next;
    };

    struct BlockHeader
    {
        BlockHeader* previous;
    };

    static std::size_t sizeClassOf(std::size_t size);
    static bool isPooled(std::size_t size);
    void* allocate(std::size_t size);
    void deallocate(void* pMemory, std::size_t size);
    void* resize(void* pMemory, std::size_t oldSize, std::size_t newSize);
    void* carve(std::size_t sizeClass);

    FreeMemory* m_freeMemory[kSizeClasses];
    char* m_nextFree;
    char* m_blockEnd;
    BlockHeader* m_lastBlock;
};

#endif
