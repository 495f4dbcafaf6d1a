#ifndef EXTENSIONS_EDITOR_ARMATURE_DISPLAY_CCDISPLAYMANAGER_H
#define EXTENSIONS_EDITOR_ARMATURE_DISPLAY_CCDISPLAYMANAGER_H

#include "ExtensionMacros.h"
#include "cocoa/CCGeometry.h"
#include "cocoa/CCObject.h"

namespace engine2d {
class CCArray;
class CCNode;
class CCSprite;
}

NS_CC_EXT_BEGIN

class CCBone;
class CCBoneData;
class CCDecorativeDisplay;

// The display slots of one bone, at most one of them current; the current slot's display
// node is the bone's render node.
class CCDisplayManager : public CCObject
{
public:
    static CCDisplayManager* create(CCBone* bone);

    CCDisplayManager();
    ~CCDisplayManager() override;

    virtual bool init(CCBone* bone);
    virtual void initDisplayList(CCBoneData* boneData);

    // A negative index hides the display. The force flag, stored even when nothing else
    // changes, keeps key frames from switching the display.
    void changeDisplayByIndex(int index, bool force);
    virtual void setCurrentDecorativeDisplay(CCDecorativeDisplay* decoDisplay);
    virtual CCDecorativeDisplay* getCurrentDecorativeDisplay() { return m_pCurrentDecoDisplay; }
    virtual CCDecorativeDisplay* getDecorativeDisplayByIndex(int index);
    CCArray* getDecorativeDisplayList() { return m_pDecoDisplayList; }
    CCNode* getDisplayRenderNode() { return m_pDisplayRenderNode; }
    int getCurrentDisplayIndex() { return m_iDisplayIndex; }

    // Without a render node the call changes nothing.
    virtual void setVisible(bool visible);
    virtual bool isVisible() { return m_bVisible; }
    virtual bool containPoint(CCPoint& point);
    virtual bool containPoint(float x, float y);
    CCRect getBoundingBox();

    virtual bool getForceChangeDisplay() { return m_bForceChangeDisplay; }
    virtual void setForceChangeDisplay(bool force) { m_bForceChangeDisplay = force; }

    // Whether the point, taken into the sprite's space (written to outPoint), lies in its
    // content rectangle.
    static bool isSpriteContainPoint(CCSprite* sprite, const CCPoint& point, CCPoint& outPoint);

private:
    CCArray* m_pDecoDisplayList;
    CCNode* m_pDisplayRenderNode;
    CCDecorativeDisplay* m_pCurrentDecoDisplay;
    int m_iDisplayIndex;
    bool m_bForceChangeDisplay;
    bool m_bVisible;
    CCBone* m_pBone;
};

NS_CC_EXT_END

#endif
