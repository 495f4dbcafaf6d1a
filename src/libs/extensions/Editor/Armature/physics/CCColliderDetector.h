#ifndef EXTENSIONS_EDITOR_ARMATURE_PHYSICS_CCCOLLIDERDETECTOR_H
#define EXTENSIONS_EDITOR_ARMATURE_PHYSICS_CCCOLLIDERDETECTOR_H

#include "ExtensionMacros.h"
#include "cocoa/CCAffineTransform.h"
#include "cocoa/CCObject.h"

struct cpBody;

namespace engine2d {
class CCArray;
}

NS_CC_EXT_BEGIN

class CCBone;
class CCContourData;

// Turns the contours of a sprite display into sensor polygons on a physics body. The
// shapes are in the body's space exactly while the detector is active, that is while its
// display is current, and carry their bone as user data.
class CCColliderDetector : public CCObject
{
public:
    static CCColliderDetector* create();
    static CCColliderDetector* create(CCBone* bone);

    CCColliderDetector();
    ~CCColliderDetector() override;

    virtual bool init();
    virtual bool init(CCBone* bone);

    void addContourData(CCContourData* contourData);
    void addContourDataList(CCArray* contourDataList);
    CCArray* getColliderBodyList() { return m_pColliderBodyList; }

    // Makes one shape per contour on the body, in place of the shapes of an earlier body.
    virtual void setBody(cpBody* body);
    virtual cpBody* getBody() { return m_pBody; }
    void setActive(bool active);
    bool getActive() { return m_bActive; }
    // Moves every shape to its contour mapped through the transform.
    void updateTransform(const CCAffineTransform& t);

    virtual CCBone* getBone() { return m_pBone; }
    virtual void setBone(CCBone* bone) { m_pBone = bone; }

private:
    void freeShapes();
    void addShapesToSpace();
    void removeShapesFromSpace();

    CCArray* m_pColliderBodyList;
    CCBone* m_pBone;
    cpBody* m_pBody;
    bool m_bActive;
};

NS_CC_EXT_END

#endif
