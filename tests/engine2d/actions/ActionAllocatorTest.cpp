#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "EngineReset.h"
#include "actions/CCActionAllocator.h"
#include "actions/CCActionManager.h"
#include "actions/CCMoveBy.h"
#include "actions/CCRepeatForever.h"
#include "actions/CCSequence.h"
#include "base_nodes/CCNode.h"
#include "cocoa/CCPoolManager.h"

using namespace engine2d;

namespace {

// Memory freed by one action goes to the next of its size, never into one that is alive:
// every live block keeps the bytes written into it while others of every size come and go.
TEST(ActionAllocatorTest, ReusesFreedMemoryWithoutTouchingLiveBlocks)
{
    CCActionAllocator allocator;
    struct Block
    {
        unsigned char* memory;
        std::size_t size;
        unsigned char fill;
    };
    std::vector<Block> live;
    const std::size_t sizes[] = {8, 72, 80, 96, 104, 250, 256, 300};
    for (int round = 0; round < 3000; ++round)
    {
        const std::size_t size = sizes[round % 8];
        unsigned char* memory = static_cast<unsigned char*>(allocator.allocate(size));
        ASSERT_EQ(0u, reinterpret_cast<std::uintptr_t>(memory) % alignof(std::max_align_t));
        const unsigned char fill = static_cast<unsigned char>(round);
        std::memset(memory, fill, size);
        live.push_back(Block{memory, size, fill});
        if (round % 3 == 2)
        {
            // Frees a block from the middle, so that the next ones of its size reuse it.
            const std::size_t victim = (round * 7) % live.size();
            allocator.deallocate(live[victim].memory, live[victim].size);
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(victim));
        }
    }
    for (const Block& block : live)
    {
        for (std::size_t i = 0; i < block.size; ++i)
        {
            ASSERT_EQ(block.fill, block.memory[i]) << block.size;
        }
    }
    // The next block of a freed one's size takes its place.
    auto isPooled = [](const Block& block) { return block.size <= CCActionAllocator::kLargestPooledBytes; };
    Block& pooled = *std::find_if(live.rbegin(), live.rend(), isPooled);
    void* freed = pooled.memory;
    allocator.deallocate(pooled.memory, pooled.size);
    pooled.memory = static_cast<unsigned char*>(allocator.allocate(pooled.size));
    EXPECT_EQ(freed, pooled.memory);
    for (const Block& block : live)
    {
        allocator.deallocate(block.memory, block.size);
    }
}

// Whatever the order sizes come in, and after freed memory is taken again, every pooled action
// is aligned for any member, overlaps no other, and has its bytes past the seldom stepped
// header in one cache line wherever they fit in one.
TEST(ActionAllocatorTest, PlacesEveryActionsSteppedBytesInOneLine)
{
    CCActionAllocator allocator;
    struct Block
    {
        std::uintptr_t start;
        std::size_t size;
    };
    std::vector<Block> live;
    auto allocate = [&](std::size_t size) {
        void* memory = allocator.allocate(size);
        live.push_back(Block{reinterpret_cast<std::uintptr_t>(memory), size});
    };
    const std::size_t step = 8;
    for (int round = 0; round < 40; ++round)
    {
        for (std::size_t size = step; size <= CCActionAllocator::kLargestPooledBytes; size += step)
        {
            allocate(size);
        }
        // Every other block goes back, to be taken again by the next round's block of its size.
        for (std::size_t i = live.size() - CCActionAllocator::kLargestPooledBytes / step; i < live.size(); i += 2)
        {
            allocator.deallocate(reinterpret_cast<void*>(live[i].start), live[i].size);
            live[i].size = 0;
        }
        live.erase(std::remove_if(live.begin(), live.end(), [](const Block& block) { return block.size == 0; }),
                   live.end());
    }

    const std::size_t line = CCActionAllocator::kCacheLineBytes;
    const std::size_t header = CCActionAllocator::kSeldomSteppedBytes;
    for (const Block& block : live)
    {
        ASSERT_EQ(0u, block.start % alignof(std::max_align_t)) << block.size;
        if (block.size > header && block.size - header <= line)
        {
            const std::uintptr_t firstStepped = block.start + header;
            const std::uintptr_t lastByte = block.start + block.size - 1;
            EXPECT_EQ(firstStepped / line, lastByte / line) << block.size;
        }
    }
    std::sort(live.begin(), live.end(), [](const Block& a, const Block& b) { return a.start < b.start; });
    for (std::size_t i = 1; i < live.size(); ++i)
    {
        ASSERT_LE(live[i - 1].start + live[i - 1].size, live[i].start) << live[i - 1].size << " " << live[i].size;
    }
    for (const Block& block : live)
    {
        allocator.deallocate(reinterpret_cast<void*>(block.start), block.size);
    }
}

// Loops made, released and made again while others run: the memory of a released loop goes
// to the next one, and a loop that stays runs as its twin, which lives through no such churn.
TEST(ActionAllocatorTest, LoopsComingAndGoingLeaveARunningLoopAsItsTwin)
{
    CCActionManager* manager = new CCActionManager();
    // Held by the manager alone, so that removing the loop frees its memory at once.
    auto loopOn = [manager](CCNode* node) {
        CCPoolManager::sharedPoolManager()->push();
        manager->addAction(CCRepeatForever::create(CCSequence::create(CCMoveBy::create(0.5f, CCPoint(9, 4)),
                                                                      CCMoveBy::create(0.3f, CCPoint(-9, -4)),
                                                                      nullptr)),
                           node, false);
        CCPoolManager::sharedPoolManager()->pop();
    };
    std::vector<CCNode*> nodes;
    for (int i = 0; i < 4; ++i)
    {
        nodes.push_back(new CCNode());
    }
    CCNode* twin = nodes[0];
    CCNode* kept = nodes[1];
    loopOn(twin);
    loopOn(kept);
    for (int frame = 0; frame < 120; ++frame)
    {
        CCNode* churned = nodes[2 + frame % 2];
        manager->removeAllActionsFromTarget(churned);
        loopOn(churned);
        manager->update(1.0f / 60);
        ASSERT_EQ(twin->getPosition().x, kept->getPosition().x) << frame;
        ASSERT_EQ(twin->getPosition().y, kept->getPosition().y) << frame;
    }
    EXPECT_EQ(1u, manager->numberOfRunningActionsInTarget(kept));
    manager->release();
    for (CCNode* node : nodes)
    {
        node->release();
    }
    testkit::purgeEngine();
}

} // namespace
