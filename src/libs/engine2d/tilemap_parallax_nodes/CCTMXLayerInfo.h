#ifndef ENGINE2D_TILEMAP_PARALLAX_NODES_CCTMXLAYERINFO_H
#define ENGINE2D_TILEMAP_PARALLAX_NODES_CCTMXLAYERINFO_H

#include <string>

#include "cocoa/CCGeometry.h"
#include "cocoa/CCObject.h"

NS_CC_BEGIN

class CCDictionary;

// Lowest-GID start value a tile layer lowers while it reads its cells.
static const unsigned int kCCTMXLayerInfoMinGid = 100000;

// One tile layer as parsed: its cells (row-major, row 0 at the top) and attributes.
class CCTMXLayerInfo : public CCObject
{
public:
    CCTMXLayerInfo();
    ~CCTMXLayerInfo() override;

    virtual CCDictionary* getProperties();
    virtual void setProperties(CCDictionary* properties);

    std::string m_sName;
    CCSize m_tLayerSize;
    // malloc'd, width x height cells; null until a complete "data" element was read.
    unsigned int* m_pTiles;
    bool m_bVisible;
    unsigned char m_cOpacity;
    bool m_bOwnTiles;
    unsigned int m_uMinGID;
    unsigned int m_uMaxGID;
    CCPoint m_tOffset;

private:
    CCDictionary* m_pProperties;
};

NS_CC_END

#endif
