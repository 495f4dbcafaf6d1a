#ifndef SCRIPTING_LUA_LUABLOCKPOOL_H
#define SCRIPTING_LUA_LUABLOCKPOOL_H

#include <cstddef>

#include "support/CCSizeClassBlocks.h"

// Memory for one Lua state. Scripts make and drop small tables, strings and closures all the
// time, and the collector frees them in bursts: the general allocator's per-thread cache holds
// few of each size, so most of them went through its slower bins. Here each small size has a
// free list of its own; as Lua always says how large the memory it frees is, a block carries
// no header. Blocks are kept until the pool goes, after the state is closed. Larger sizes go
// to the general allocator.
class LuaBlockPool
{
public:
    // Lua's allocation function; the user data is the pool.
    static void* reallocate(void* pPool, void* pMemory, std::size_t oldSize, std::size_t newSize);

private:
    static bool isPooled(std::size_t size);
    void* allocate(std::size_t size);
    void deallocate(void* pMemory, std::size_t size);
    void* resize(void* pMemory, std::size_t oldSize, std::size_t newSize);

    engine2d::CCSizeClassBlocks m_blocks;
};

#endif
