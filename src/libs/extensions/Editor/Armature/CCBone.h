/*
 * Declares a bone that stands in two trees: in the bone tree, built with addChildBone, it hands
 * its transform down, and in the node tree it takes part in order, colour and opacity. The tween
 * data holds the current pose, and update turns it into the world info and the matrix, from which
 * the child bones work out their own. A changed pose takes effect at the next update, provided the
 * bone was marked dirty.
 */
#ifndef EXTENSIONS_EDITOR_ARMATURE_CCBONE_H
#define EXTENSIONS_EDITOR_ARMATURE_CCBONE_H

#include <string>

#include "ExtensionMacros.h"
#include "base_nodes/CCNodeRGBA.h"
#include "cocoa/CCAffineTransform.h"

namespace engine2d {
class CCArray;
}

NS_CC_EXT_BEGIN

class CCArmature;
class CCBaseData;
class CCBoneData;
class CCDisplayManager;
class CCFrameData;
class CCTween;

// How the armature blends a bone's sprite display; 0 is batched with the armature's own
// blend function, every other value is drawn on its own.
enum CCBlendType
{
    BLEND_NORMAL = 0,
    BLEND_LAYER,
    BLEND_DARKEN,
    BLEND_MULTIPLY,
    BLEND_LIGHTEN,
    BLEND_SCREEN,
    BLEND_OVERLAY,
    BLEND_HARD_LIGHT,
    BLEND_ADD,
    BLEND_SUBSTRACT,
    BLEND_DIFFERENCE,
    BLEND_INVERT,
    BLEND_ALPHA,
    BLEND_ERASE
};

// One bone of an armature. It is a node only for its z order, colour and opacity among the
// armature's children; the armature draws its current display itself.
class CCBone : public CCNodeRGBA
{
public:
    static CCBone* create();
    static CCBone* create(const char* name);

    CCBone();
    ~CCBone() override;

    bool init() override;
    virtual bool init(const char* name);

    virtual void setBoneData(CCBoneData* boneData);
    virtual CCBoneData* getBoneData() { return m_pBoneData; }
    virtual void setArmature(CCArmature* armature);
    virtual CCArmature* getArmature() { return m_pArmature; }
    virtual void setChildArmature(CCArmature* armature);
    virtual CCArmature* getChildArmature() { return m_pChildArmature; }

    void update(float delta) override;
    virtual void applyParentTransform(CCBone* parent);
    void updateColor();
    void updateZOrder();
    void setZOrder(int zOrder) override;

    void setColor(const ccColor3B& color) override;
    void setOpacity(GLubyte opacity) override;
    void updateDisplayedColor(const ccColor3B& parentColor) override;
    void updateDisplayedOpacity(GLubyte parentOpacity) override;

    void addChildBone(CCBone* child);
    void removeChildBone(CCBone* bone, bool recursion);
    using CCNodeRGBA::removeFromParent;
    // Leaves the parent bone; the inherited overload without an argument concerns the node parent
    // instead.
    void removeFromParent(bool recursion);
    // Sets the pointer alone; addChildBone and removeChildBone keep it in step with the parent's
    // child list.
    void setParentBone(CCBone* parent) { m_pParentBone = parent; }
    CCBone* getParentBone() { return m_pParentBone; }

    void changeDisplayByIndex(int index, bool force);

    virtual void setTransformDirty(bool dirty) { m_bBoneTransformDirty = dirty; }
    virtual bool isTransformDirty() { return m_bBoneTransformDirty; }
    // The matrix as of the last update; changes made since then do not show yet.
    virtual CCAffineTransform nodeToArmatureTransform() { return m_tWorldTransform; }
    CCAffineTransform nodeToWorldTransform() override;
    virtual CCArray* getColliderBodyList();

    virtual CCDisplayManager* getDisplayManager() { return m_pDisplayManager; }
    virtual void setDisplayManager(CCDisplayManager* manager) { m_pDisplayManager = manager; }
    virtual bool getIgnoreMovementBoneData() { return m_bIgnoreMovementBoneData; }
    virtual void setIgnoreMovementBoneData(bool ignore) { m_bIgnoreMovementBoneData = ignore; }
    virtual int getBlendType() { return m_eBlendType; }
    virtual void setBlendType(int blendType) { m_eBlendType = blendType; }
    virtual CCFrameData* getTweenData() { return m_pTweenData; }
    CCTween* getTween() { return m_pTween; }
    virtual const std::string& getName() { return m_strName; }
    virtual void setName(const std::string& name) { m_strName = name; }
    virtual CCBaseData* getWorldInfo() { return m_pWorldInfo; }

private:
    // From format 0.3 on, key frames are relative to the bone's bind pose.
    bool usesCombinedData();
    void composeWorldInfo();

    CCBoneData* m_pBoneData;
    // Not retained, so the armature has to outlive its use here.
    CCArmature* m_pArmature;
    CCArmature* m_pChildArmature;
    CCDisplayManager* m_pDisplayManager;
    // When set, a movement without key frames for this bone leaves its display and tween as they
    // were.
    bool m_bIgnoreMovementBoneData;
    int m_eBlendType;
    CCTween* m_pTween;
    CCFrameData* m_pTweenData;
    std::string m_strName;
    // Not retained; the parent's destructor sets it to null.
    CCBone* m_pParentBone;
    // Starts true so that the first update builds the matrix.
    bool m_bBoneTransformDirty;
    CCAffineTransform m_tWorldTransform;
    // The same pose as the matrix, kept as separate position, scale and skew because children
    // combine with those values.
    CCBaseData* m_pWorldInfo;
};

NS_CC_EXT_END

#endif
