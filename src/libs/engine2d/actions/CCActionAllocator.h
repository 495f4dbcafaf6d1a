#ifndef ENGINE2D_ACTIONS_CCACTIONALLOCATOR_H
#define ENGINE2D_ACTIONS_CCACTIONALLOCATOR_H

#include <cstddef>
#include <mutex>

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

// Memory for actions. A looping action and the actions it holds are made one after the other
// and stepped together every frame: handed out from one large block in the order they are
// made, they sit side by side without the general allocator's headers between them, so a frame
// reads fewer cache lines. Freed memory is kept for the next action of the same size; blocks
// are kept for the life of the program. Sizes above kLargestPooledBytes go to the general
// allocator.
class CCActionAllocator
{
public:
    static constexpr std::size_t kLargestPooledBytes = 256;

    static CCActionAllocator& sharedAllocator();

    CCActionAllocator();
    ~CCActionAllocator();
    CCActionAllocator(const CCActionAllocator&) = delete;
    CCActionAllocator& operator=(const CCActionAllocator&) = delete;

    void* allocate(std::size_t size);
    // The size must be the one the memory was allocated with.
    void deallocate(void* pMemory, std::size_t size);

private:
    static constexpr std::size_t kGranuleBytes = 16;
    static constexpr std::size_t kSizeClasses = kLargestPooledBytes / kGranuleBytes + 1;
    static constexpr std::size_t kBlockBytes = 64 * 1024;

    struct FreeMemory
    {
        FreeMemory* next;
    };

    // Each block starts with the link to the block before it, in a granule of its own.
    struct BlockHeader
    {
        BlockHeader* previous;
    };

    static std::size_t sizeClassOf(std::size_t size);
    void* takeFromNewBlock(std::size_t bytes);

    FreeMemory* m_freeMemory[kSizeClasses];
    char* m_nextFree;
    char* m_blockEnd;
    BlockHeader* m_lastBlock;
    // Actions are made on the main thread, but nothing stops a loader thread from making one.
    std::mutex m_mutex;
};

NS_CC_END

#endif
