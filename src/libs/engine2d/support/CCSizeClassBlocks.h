#ifndef ENGINE2D_SUPPORT_CCSIZECLASSBLOCKS_H
#define ENGINE2D_SUPPORT_CCSIZECLASSBLOCKS_H

#include <cstddef>

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

// Pieces of memory in sizes rounded up to kGranuleBytes, carved from blocks of kBlockBytes that
// are kept until this goes. A freed piece goes on the list of its size and is the next one
// handed out for that size. Callers always know a piece's size when they free it, so pieces
// carry no header. Not locked: a caller shared between threads locks around it.
class CCSizeClassBlocks
{
public:
    static constexpr std::size_t kGranuleBytes = 16;
    static constexpr std::size_t kLargestPieceBytes = 512;
    static constexpr std::size_t kBlockBytes = 64 * 1024;

    // How many bytes past pFrom a piece of the given rounded size is to start.
    using PlacementGap = std::size_t (*)(const char* pFrom, std::size_t bytes);

    CCSizeClassBlocks();
    ~CCSizeClassBlocks();
    CCSizeClassBlocks(const CCSizeClassBlocks&) = delete;
    CCSizeClassBlocks& operator=(const CCSizeClassBlocks&) = delete;

    // Pieces of sizes of one class are interchangeable.
    static std::size_t sizeClassOf(std::size_t size);

    // A piece of up to kLargestPieceBytes: a freed one of its size, or one carved anew (placed
    // by the gap when one is given). Null only when no new block can be had.
    void* allocate(std::size_t size, PlacementGap placementGap = nullptr);
    // The size must be the one the piece was allocated with, or a smaller one.
    void deallocate(void* pPiece, std::size_t size);

private:
    static constexpr std::size_t kSizeClasses = kLargestPieceBytes / kGranuleBytes + 1;

    struct FreePiece
    {
        FreePiece* next;
    };

    // Each block starts with the link to the block before it, in a granule of its own.
    struct BlockHeader
    {
        BlockHeader* previous;
    };

    void* carve(std::size_t bytes, PlacementGap placementGap);
    bool startNewBlock();

    FreePiece* m_freePieces[kSizeClasses];
    char* m_nextFree;
    char* m_blockEnd;
    BlockHeader* m_lastBlock;
};

NS_CC_END

#endif
