#ifndef EXTENSIONS_EDITOR_ARMATURE_DISPLAY_CCDECORATIVEDISPLAY_H
#define EXTENSIONS_EDITOR_ARMATURE_DISPLAY_CCDECORATIVEDISPLAY_H

#include "ExtensionMacros.h"
#include "cocoa/CCObject.h"

namespace engine2d {
class CCNode;
}

NS_CC_EXT_BEGIN

class CCColliderDetector;
class CCDisplayData;

// One display slot of a bone: its definition, its display node and, for textures with
// contours, its collider detector. Each setter retains the new value and releases the old.
class CCDecorativeDisplay : public CCObject
{
public:
    static CCDecorativeDisplay* create();

    CCDecorativeDisplay();
    ~CCDecorativeDisplay() override;

    virtual bool init() { return true; }

    virtual CCNode* getDisplay() { return m_pDisplay; }
    virtual void setDisplay(CCNode* display);
    virtual CCDisplayData* getDisplayData() { return m_pDisplayData; }
    virtual void setDisplayData(CCDisplayData* data);
    virtual CCColliderDetector* getColliderDetector() { return m_pColliderDetector; }
    virtual void setColliderDetector(CCColliderDetector* detector);

private:
    CCNode* m_pDisplay;
    CCDisplayData* m_pDisplayData;
    CCColliderDetector* m_pColliderDetector;
};

NS_CC_EXT_END

#endif
