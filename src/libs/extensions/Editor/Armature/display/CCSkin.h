#ifndef EXTENSIONS_EDITOR_ARMATURE_DISPLAY_CCSKIN_H
#define EXTENSIONS_EDITOR_ARMATURE_DISPLAY_CCSKIN_H

#include <string>

#include "Editor/Armature/datas/CCBaseData.h"
#include "ExtensionMacros.h"
#include "sprite_nodes/CCSprite.h"

NS_CC_EXT_BEGIN

class CCBone;

// A sprite that follows its bone. Its node transform holds the bone-to-armature transform of
// the skin, and its quad goes into the shared atlas of its texture when the armature draws.
class CCSkin : public CCSprite
{
public:
    static CCSkin* create();
    // Null when the frame is not in the sprite-frame cache.
    static CCSkin* createWithSpriteFrameName(const char* frameName);
    static CCSkin* create(const char* fileName);

    CCSkin();
    ~CCSkin() override;

    bool initWithSpriteFrameName(const char* frameName) override;
    bool initWithFile(const char* fileName) override;
    using CCSprite::initWithFile;

    virtual void setSkinData(const CCBaseData& data);
    virtual const CCBaseData& getSkinData() { return m_sSkinData; }
    void updateArmatureTransform();
    // Appends the skin's quad, in armature space, to its atlas.
    void updateTransform() override;
    CCAffineTransform nodeToWorldTransform() override;

    virtual CCBone* getBone() { return m_pBone; }
    virtual void setBone(CCBone* bone) { m_pBone = bone; }
    virtual const std::string& getDisplayName() { return m_strDisplayName; }

private:
    void takeSharedAtlas(const char* name);

    CCBaseData m_sSkinData;
    CCBone* m_pBone;
    CCAffineTransform m_tSkinTransform;
    std::string m_strDisplayName;
    // Held, so that a skin still on screen can draw after the armature caches were purged.
    CCTextureAtlas* m_pSharedAtlas;
};

NS_CC_EXT_END

#endif
