#ifndef EXTENSIONS_EDITOR_ARMATURE_PHYSICS_COLLIDERBODY_H
#define EXTENSIONS_EDITOR_ARMATURE_PHYSICS_COLLIDERBODY_H

#include "ExtensionMacros.h"
#include "cocoa/CCObject.h"

struct cpShape;

NS_CC_EXT_BEGIN

class CCContourData;

// One contour of a collider detector and the polygon shape made from it.
class ColliderBody : public CCObject
{
public:
    explicit ColliderBody(CCContourData* contourData);
    // Takes the shape out of its space and frees it.
    ~ColliderBody() override;

    virtual cpShape* getShape() { return m_pShape; }
    virtual void setShape(cpShape* shape) { m_pShape = shape; }
    CCContourData* getContourData() { return m_pContourData; }
    // Frees the shape, taking it out of its space first.
    void freeShape();

private:
    cpShape* m_pShape;
    CCContourData* m_pContourData;
};

NS_CC_EXT_END

#endif
