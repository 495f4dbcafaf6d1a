#ifndef ENGINE2D_TILEMAP_PARALLAX_NODES_CCPOINTOBJECT_H
#define ENGINE2D_TILEMAP_PARALLAX_NODES_CCPOINTOBJECT_H

#include "cocoa/CCGeometry.h"
#include "cocoa/CCObject.h"

NS_CC_BEGIN

class CCNode;

// How a parallax node moves one child: its ratio per axis and the offset added after.
class CCPointObject : public CCObject
{
public:
    static CCPointObject* pointWithCCPoint(const CCPoint& ratio, const CCPoint& offset);
    bool initWithCCPoint(const CCPoint& ratio, const CCPoint& offset);

    virtual const CCPoint& getRatio() { return m_tRatio; }
    virtual void setRatio(const CCPoint& ratio) { m_tRatio = ratio; }
    virtual const CCPoint& getOffset() { return m_tOffset; }
    virtual void setOffset(const CCPoint& offset) { m_tOffset = offset; }
    // The child is owned by the parallax node's children, not by this entry.
    virtual CCNode* getChild() { return m_pChild; }
    virtual void setChild(CCNode* child) { m_pChild = child; }

private:
    CCPoint m_tRatio;
    CCPoint m_tOffset;
    CCNode* m_pChild = nullptr;
};

NS_CC_END

#endif
