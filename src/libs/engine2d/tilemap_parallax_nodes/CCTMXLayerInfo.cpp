/*
 * Manages the lifetime of a parsed layer record, which holds a counted property dictionary and a
 * tile array it frees only while m_bOwnTiles is set.
 */
#include "tilemap_parallax_nodes/CCTMXLayerInfo.h"

#include <cstdlib>

#include "cocoa/CCDictionary.h"

NS_CC_BEGIN

CCTMXLayerInfo::CCTMXLayerInfo()
    : m_tLayerSize(CCSizeZero), m_pTiles(nullptr), m_bVisible(true), m_cOpacity(255), m_bOwnTiles(true),
      m_uMinGID(kCCTMXLayerInfoMinGid), m_uMaxGID(0), m_tOffset(CCPointZero), m_pProperties(new CCDictionary())
{
}

CCTMXLayerInfo::~CCTMXLayerInfo()
{
    CC_SAFE_RELEASE(m_pProperties);
    if (m_bOwnTiles)
    {
        free(m_pTiles);
    }
}

CCDictionary* CCTMXLayerInfo::getProperties()
{
    return m_pProperties;
}

void CCTMXLayerInfo::setProperties(CCDictionary* properties)
{
    // Retaining first keeps the dictionary alive when the one already held is passed in again.
    CC_SAFE_RETAIN(properties);
    CC_SAFE_RELEASE(m_pProperties);
    m_pProperties = properties;
}

NS_CC_END
