#include "tilemap_parallax_nodes/CCTMXTilesetInfo.h"

#include <cmath>

#include "tilemap_parallax_nodes/CCTMXDefinitions.h"

NS_CC_BEGIN

namespace {

// Beyond this a column count no longer fits the unsigned arithmetic below.
const float kMaxTilesPerRow = 4294967295.0f;

} // namespace

CCTMXTilesetInfo::CCTMXTilesetInfo()
    : m_uFirstGid(0), m_tTileSize(CCSizeZero), m_uSpacing(0), m_uMargin(0), m_tImageSize(CCSizeZero)
{
}

CCRect CCTMXTilesetInfo::rectForGID(unsigned int gid)
{
    const float columns = (m_tImageSize.width - 2.0f * static_cast<float>(m_uMargin) + static_cast<float>(m_uSpacing))
                          / (m_tTileSize.width + static_cast<float>(m_uSpacing));
    // A file can give sizes that leave no column (or none that is a number): there is no
    // tile to point at then.
    if (!(columns >= 1.0f && columns < kMaxTilesPerRow))
    {
        return CCRectZero;
    }
    const unsigned int tilesPerRow = static_cast<unsigned int>(columns);
    const unsigned int index = (gid & kCCFlippedMask) - m_uFirstGid;
    CCRect rect;
    rect.size = m_tTileSize;
    rect.origin.x = static_cast<float>(index % tilesPerRow) * (m_tTileSize.width + static_cast<float>(m_uSpacing))
                    + static_cast<float>(m_uMargin);
    rect.origin.y = static_cast<float>(index / tilesPerRow) * (m_tTileSize.height + static_cast<float>(m_uSpacing))
                    + static_cast<float>(m_uMargin);
    return rect;
}

NS_CC_END
