#ifndef ENGINE2D_TILEMAP_PARALLAX_NODES_CCTMXTILESETINFO_H
#define ENGINE2D_TILEMAP_PARALLAX_NODES_CCTMXTILESETINFO_H

#include <string>

#include "cocoa/CCGeometry.h"
#include "cocoa/CCObject.h"

NS_CC_BEGIN

// One tileset of a map: tiles cut from one picture, owning the GIDs from its first GID up.
class CCTMXTilesetInfo : public CCObject
{
public:
    CCTMXTilesetInfo();

    // The tile's rectangle in the image, in pixels; tiles run left to right, then down.
    // The zero rectangle when the image holds no whole tile column.
    CCRect rectForGID(unsigned int gid);

    std::string m_sName;
    unsigned int m_uFirstGid;
    CCSize m_tTileSize;
    unsigned int m_uSpacing;
    unsigned int m_uMargin;
    std::string m_sSourceImage;
    CCSize m_tImageSize;
};

NS_CC_END

#endif
