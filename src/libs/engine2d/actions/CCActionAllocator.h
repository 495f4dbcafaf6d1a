#ifndef ENGINE2D_ACTIONS_CCACTIONALLOCATOR_H
#define ENGINE2D_ACTIONS_CCACTIONALLOCATOR_H

#include <cstddef>
#include <mutex>

#include "platform/CCPlatformMacros.h"
#include "support/CCSizeClassBlocks.h"

NS_CC_BEGIN

// Memory for actions. A looping action and the actions it holds are made one after the other
// and stepped together every frame: handed out from one large block in the order they are
// made, they sit side by side without the general allocator's headers between them, so a frame
// reads fewer cache lines. Freed memory is kept for the next action of the same size; blocks
// are kept for the life of the program. Sizes above kLargestPooledBytes go to the general
// allocator.
//
// A step reads little of an action's first kSeldomSteppedBytes (the object header: virtual
// table, ids, reference counts, original target) and most of the rest, which for a motion, a
// sequence, an ease or a loop fits in one cache line. So each pooled size is placed where its
// bytes past the header lie in one line whenever they fit in one: a step then reads one line
// of each action it goes through. Freed memory goes to the next action of its size, which
// keeps the placement.
class CCActionAllocator
{
public:
    static constexpr std::size_t kLargestPooledBytes = 256;
    static constexpr std::size_t kSeldomSteppedBytes = 32;
    static constexpr std::size_t kCacheLineBytes = 64;

    static CCActionAllocator& sharedAllocator();

    CCActionAllocator() = default;
    CCActionAllocator(const CCActionAllocator&) = delete;
    CCActionAllocator& operator=(const CCActionAllocator&) = delete;

    void* allocate(std::size_t size);
    // The size must be the one the memory was allocated with.
    void deallocate(void* pMemory, std::size_t size);

private:
    // How far past pFrom an action of the given pooled size is placed.
    static std::size_t placementGap(const char* pFrom, std::size_t bytes);

    CCSizeClassBlocks m_blocks;
    // Actions are made on the main thread, but nothing stops a loader thread from making one.
    std::mutex m_mutex;
};

NS_CC_END

#endif
