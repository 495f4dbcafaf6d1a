#ifndef EXTENSIONS_EDITOR_ARMATURE_CCARMATURE_H
#define EXTENSIONS_EDITOR_ARMATURE_CCARMATURE_H

#include <set>
#include <string>
#include <vector>

#include "ExtensionMacros.h"
#include "base_nodes/CCBlendProtocol.h"
#include "base_nodes/CCNodeRGBA.h"

struct cpBody;
struct cpShape;

namespace engine2d {
class CCArray;
class CCDictionary;
class CCSpriteBatchNode;
class CCTextureAtlas;
}

NS_CC_EXT_BEGIN

class CCArmatureAnimation;
class CCArmatureData;
class CCBone;
class CCMovementData;

// The node of one skeletal animation, built by name from the registered armature and
// animation data. It advances its movement player and bones every frame and draws every
// bone's current display itself, batching the quads of skins that share an atlas.
class CCArmature : public CCNodeRGBA, public CCBlendProtocol
{
public:
    // Null when nothing is registered under the name.
    static CCArmature* create();
    static CCArmature* create(const char* name);
    static CCArmature* create(const char* name, CCBone* parentBone);

    CCArmature();
    ~CCArmature() override;

    bool init() override;
    virtual bool init(const char* name);
    virtual bool init(const char* name, CCBone* parentBone);

    virtual void addBone(CCBone* bone, const char* parentName);
    virtual CCBone* getBone(const char* name) const;
    virtual void changeBoneParent(CCBone* bone, const char* parentName);
    virtual void removeBone(CCBone* bone, bool recursion);
    CCDictionary* getBoneDic() { return m_pBoneDic; }
    CCArray* getTopBoneList() { return m_pTopBoneList; }

    void update(float dt) override;
    void draw() override;
    void visit() override;
    CCAffineTransform nodeToParentTransform() override;

    // In the armature's own coordinates: the union of the bones' display boxes.
    virtual CCRect boundingBox();
    virtual void updateOffsetPoint();
    const CCPoint& getOffsetPoint() const { return m_pOffsetPoint; }

    void setBlendFunc(ccBlendFunc blendFunc) override { m_sBlendFunc = blendFunc; }
    ccBlendFunc getBlendFunc() override { return m_sBlendFunc; }

    virtual void setAnimation(CCArmatureAnimation* animation) { m_pAnimation = animation; }
    virtual CCArmatureAnimation* getAnimation() { return m_pAnimation; }
    virtual CCArmatureData* getArmatureData() { return m_pArmatureData; }
    // Held while the armature lives: its bones read it after the data cache may have let go.
    virtual void setArmatureData(CCArmatureData* data);
    virtual CCSpriteBatchNode* getBatchNode() { return m_pBatchNode; }
    virtual void setBatchNode(CCSpriteBatchNode* batchNode) { m_pBatchNode = batchNode; }
    virtual const std::string& getName() { return m_strName; }
    virtual void setName(const std::string& name) { m_strName = name; }
    virtual CCTextureAtlas* getTextureAtlas() { return m_pAtlas; }
    virtual void setTextureAtlas(CCTextureAtlas* atlas) { m_pAtlas = atlas; }
    virtual CCBone* getParentBone() { return m_pParentBone; }
    virtual void setParentBone(CCBone* parentBone) { m_pParentBone = parentBone; }
    virtual float getVersion() { return m_fVersion; }
    virtual void setVersion(float version) { m_fVersion = version; }
    virtual bool getArmatureTransformDirty() { return m_bArmatureTransformDirty; }

    // The body receives the collision shapes of the bones' contours; the caller keeps the
    // body and its space alive while the armature holds them.
    virtual void setBody(cpBody* body);
    virtual cpBody* getBody() { return m_pBody; }
    // The shapes of the body, empty without one.
    virtual std::vector<cpShape*> getShapeList();

private:
    CCBone* createBone(const char* boneName, std::set<std::string>& building);
    void buildFromData(const char* name);
    void buildEmpty();
    void showFirstFrame(CCBone* bone, CCMovementData* firstMovement);
    void prepareDraw();
    void flushAtlas();
    // Returns false when the atlas cannot grow and drawing must stop.
    bool drawSkin(CCBone* bone, CCNode* node);
    void drawChildArmature(CCArmature* armature);
    void visitForeign(CCNode* node);
    void applyBlendType(int blendType);

    CCArmatureData* m_pArmatureData;
    CCSpriteBatchNode* m_pBatchNode;
    std::string m_strName;
    CCTextureAtlas* m_pAtlas;
    CCBone* m_pParentBone;
    float m_fVersion;
    bool m_bArmatureTransformDirty;
    CCDictionary* m_pBoneDic;
    CCArray* m_pTopBoneList;
    ccBlendFunc m_sBlendFunc;
    CCPoint m_pOffsetPoint;
    CCArmatureAnimation* m_pAnimation;
    cpBody* m_pBody;
};

NS_CC_EXT_END

#endif
