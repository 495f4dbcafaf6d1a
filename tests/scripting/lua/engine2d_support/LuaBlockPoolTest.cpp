#include "LuaBlockPool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

extern "C" {
#include "lauxlib.h"
#include "lualib.h"
}

namespace {

void* reallocate(LuaBlockPool& pool, void* pMemory, std::size_t oldSize, std::size_t newSize)
{
    return LuaBlockPool::reallocate(&pool, pMemory, oldSize, newSize);
}

std::vector<unsigned char> pattern(std::size_t size, unsigned char seed)
{
    std::vector<unsigned char> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
    {
        bytes[i] = static_cast<unsigned char>(seed + i * 7);
    }
    return bytes;
}

// A resize keeps the bytes both sizes share, whichever side of the pooled sizes each lies on.
TEST(LuaBlockPoolTest, ResizeKeepsTheSharedBytes)
{
    const struct
    {
        const char* name;
        std::size_t from;
        std::size_t to;
    } cases[] = {
        {"within one size class", 17, 30},
        {"small to larger small", 24, 480},
        {"small to large", 200, 5000},
        {"large to small", 5000, 100},
        {"large to larger", 1000, 9000},
        {"large to smaller large", 9000, 1000},
        {"small to smaller small", 480, 24},
    };
    LuaBlockPool pool;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<unsigned char> bytes = pattern(c.from, static_cast<unsigned char>(c.from));
        void* pMemory = reallocate(pool, nullptr, 0, c.from);
        ASSERT_NE(nullptr, pMemory);
        std::memcpy(pMemory, bytes.data(), c.from);
        pMemory = reallocate(pool, pMemory, c.from, c.to);
        ASSERT_NE(nullptr, pMemory);
        const std::size_t kept = c.from < c.to ? c.from : c.to;
        EXPECT_EQ(0, std::memcmp(pMemory, bytes.data(), kept));
        // The whole new size is usable.
        std::memset(pMemory, 0xab, c.to);
        EXPECT_EQ(nullptr, reallocate(pool, pMemory, c.to, 0));
    }
}

// Memory in use is never handed out twice, and freed memory goes to the next request of its
// size without overlapping what is still in use: every live block keeps its own fill while
// others are made and freed around it.
TEST(LuaBlockPoolTest, LiveBlocksNeverOverlap)
{
    struct LiveBlock
    {
        unsigned char* memory;
        std::size_t size;
        unsigned char fill;
    };
    LuaBlockPool pool;
    std::vector<LiveBlock> live;
    unsigned char nextFill = 0;
    const auto expectFillsKept = [&live] {
        for (const LiveBlock& block : live)
        {
            for (std::size_t i = 0; i < block.size; ++i)
            {
                ASSERT_EQ(block.fill, block.memory[i]) << "a block of " << block.size << " bytes, byte " << i;
            }
        }
    };
    for (int round = 0; round < 3; ++round)
    {
        for (std::size_t size = 1; size <= 600; size += 13)
        {
            auto* pMemory = static_cast<unsigned char*>(reallocate(pool, nullptr, 0, size));
            ASSERT_NE(nullptr, pMemory);
            // 1 to 251: neighbours made one after the other never share a fill.
            nextFill = static_cast<unsigned char>(nextFill % 251 + 1);
            std::memset(pMemory, nextFill, size);
            live.push_back(LiveBlock{pMemory, size, nextFill});
        }
        expectFillsKept();
        // Free every other block, so the next round takes freed memory among live blocks.
        std::vector<LiveBlock> kept;
        for (std::size_t i = 0; i < live.size(); ++i)
        {
            if (i % 2 == 0)
            {
                reallocate(pool, live[i].memory, live[i].size, 0);
            }
            else
            {
                kept.push_back(live[i]);
            }
        }
        live.swap(kept);
    }
    expectFillsKept();
    for (const LiveBlock& block : live)
    {
        reallocate(pool, block.memory, block.size, 0);
    }
}

// A Lua state runs on the pool through tables, strings and collections, and closes cleanly.
TEST(LuaBlockPoolTest, LuaStateRunsOnThePool)
{
    LuaBlockPool pool;
    lua_State* L = lua_newstate(&LuaBlockPool::reallocate, &pool);
    ASSERT_NE(nullptr, L);
    luaL_openlibs(L);
    const char* chunk = "local keep = {} "
                        "for i = 1, 20000 do "
                        "  local t = {i, i * 2, tostring(i), name = 'n' .. i} "
                        "  if i % 100 == 0 then keep[#keep + 1] = t end "
                        "  if i % 5000 == 0 then collectgarbage() end "
                        "end "
                        "local sum = 0 "
                        "for _, t in ipairs(keep) do sum = sum + t[2] + #t[3] + #t.name end "
                        "local parts = {} for i = 1, 3000 do parts[i] = string.rep('x', i % 700) end "
                        "return sum, #table.concat(parts)";
    ASSERT_EQ(0, luaL_dostring(L, chunk)) << lua_tostring(L, -1);
    // The kept tables: their doubled values, their strings' and names' lengths.
    double expectedSum = 0;
    for (int i = 100; i <= 20000; i += 100)
    {
        expectedSum += i * 2 + std::to_string(i).size() * 2 + 1;
    }
    EXPECT_EQ(expectedSum, lua_tonumber(L, -2));
    double expectedLength = 0;
    for (int i = 1; i <= 3000; ++i)
    {
        expectedLength += i % 700;
    }
    EXPECT_EQ(expectedLength, lua_tonumber(L, -1));
    lua_close(L);
}

} // namespace
