/*
 * Constants shared by the tile map code: the bit layout of a cell, and the codes for orientation,
 * layer encoding and the owner of a property.
 */
#ifndef ENGINE2D_TILEMAP_PARALLAX_NODES_CCTMXDEFINITIONS_H
#define ENGINE2D_TILEMAP_PARALLAX_NODES_CCTMXDEFINITIONS_H

#include <cstdint>

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

// A cell holds a GID in its low 29 bits and three flip flags above it.
enum ccTMXTileFlags_ : uint32_t
{
    kCCTMXTileHorizontalFlag = 0x80000000,
    kCCTMXTileVerticalFlag = 0x40000000,
    kCCTMXTileDiagonalFlag = 0x20000000,
    kCCFlipedAll = (kCCTMXTileHorizontalFlag | kCCTMXTileVerticalFlag | kCCTMXTileDiagonalFlag),
    // The mask is 0x1FFFFFFF: a cell of 0x80000005 is GID 5 flipped horizontally.
    kCCFlippedMask = ~(kCCFlipedAll)
};

enum
{
    CCTMXOrientationOrtho = 0,
    CCTMXOrientationHex = 1,
    CCTMXOrientationIso = 2,
};

enum
{
    // These are bits that can be combined; None is a bit of its own, not zero.
    TMXLayerAttribNone = 1 << 0,
    TMXLayerAttribBase64 = 1 << 1,
    TMXLayerAttribGzip = 1 << 2,
    TMXLayerAttribZlib = 1 << 3,
};

enum
{
    TMXPropertyNone,
    TMXPropertyMap,
    TMXPropertyLayer,
    TMXPropertyObjectGroup,
    TMXPropertyObject,
    TMXPropertyTile
};

NS_CC_END

#endif
