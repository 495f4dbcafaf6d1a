/*
 * Serves small pieces of memory by size class. allocate takes the head of the class's free list if
 * there is one and otherwise carves from the current block, starting a new block when the rest is
 * too short. deallocate pushes the piece back on its list, keeping the link inside the piece
 * itself. Blocks are released only by the destructor, so no piece may be used after it.
 */
#include "support/CCSizeClassBlocks.h"

#include <cstdlib>

NS_CC_BEGIN

CCSizeClassBlocks::CCSizeClassBlocks()
    : m_freePieces{}
    , m_nextFree(nullptr)
    , m_blockEnd(nullptr)
    , m_lastBlock(nullptr)
{
}

CCSizeClassBlocks::~CCSizeClassBlocks()
{
    while (m_lastBlock)
    {
        BlockHeader* pBlock = m_lastBlock;
        // The link lies inside the block, so it is read before the block is freed.
        m_lastBlock = pBlock->previous;
        std::free(pBlock);
    }
}

std::size_t CCSizeClassBlocks::sizeClassOf(std::size_t size)
{
    // Rounds up: 1 to 16 bytes give class 1, 17 gives class 2 and 512 gives class 32.
    return (size + kGranuleBytes - 1) / kGranuleBytes;
}

// The rest of the old block is too small for this size; smaller pieces never look there.
bool CCSizeClassBlocks::startNewBlock()
{
    BlockHeader* pBlock = static_cast<BlockHeader*>(std::malloc(kBlockBytes));
    if (!pBlock)
    {
        return false;
    }
    pBlock->previous = m_lastBlock;
    m_lastBlock = pBlock;
    m_nextFree = reinterpret_cast<char*>(pBlock) + kGranuleBytes;
    m_blockEnd = reinterpret_cast<char*>(pBlock) + kBlockBytes;
    return true;
}

// The bytes skipped to place a piece stay unused.
void* CCSizeClassBlocks::carve(std::size_t bytes, PlacementGap placementGap)
{
    std::size_t gap = placementGap ? placementGap(m_nextFree, bytes) : 0;
    if (static_cast<std::size_t>(m_blockEnd - m_nextFree) < gap + bytes)
    {
        if (!startNewBlock())
        {
            return nullptr;
        }
        // The gap depends on the address, so it is asked for again in the new block.
        gap = placementGap ? placementGap(m_nextFree, bytes) : 0;
    }
    char* pPiece = m_nextFree + gap;
    m_nextFree = pPiece + bytes;
    return pPiece;
}

void* CCSizeClassBlocks::allocate(std::size_t size, PlacementGap placementGap)
{
    const std::size_t sizeClass = sizeClassOf(size);
    if (FreePiece* pFree = m_freePieces[sizeClass])
    {
        m_freePieces[sizeClass] = pFree->next;
        return pFree;
    }
    return carve(sizeClass * kGranuleBytes, placementGap);
}

void CCSizeClassBlocks::deallocate(void* pPiece, std::size_t size)
{
    const std::size_t sizeClass = sizeClassOf(size);
    FreePiece* pFree = static_cast<FreePiece*>(pPiece);
    pFree->next = m_freePieces[sizeClass];
    m_freePieces[sizeClass] = pFree;
}

NS_CC_END
