/*
 * Builds autoreleased entries that start without a child, so the caller has to set one before the
 * parallax node reads it.
 */
#include "tilemap_parallax_nodes/CCPointObject.h"

NS_CC_BEGIN

CCPointObject* CCPointObject::pointWithCCPoint(const CCPoint& ratio, const CCPoint& offset)
{
    CCPointObject* point = new CCPointObject();
    point->initWithCCPoint(ratio, offset);
    point->autorelease();
    return point;
}

bool CCPointObject::initWithCCPoint(const CCPoint& ratio, const CCPoint& offset)
{
    m_tRatio = ratio;
    m_tOffset = offset;
    m_pChild = nullptr;
    return true;
}

NS_CC_END
