#ifndef ENGINE2D_SPRITE_NODES_CCSPRITE_H
#define ENGINE2D_SPRITE_NODES_CCSPRITE_H

#include "base_nodes/CCTextureProtocol.h"
#include "base_nodes/CCNodeRGBA.h"
#include "ccTypes.h"
#include "cocoa/CCAffineTransform.h"

NS_CC_BEGIN

class CCSpriteBatchNode;
class CCSpriteFrame;
class CCTexture2D;
class CCTextureAtlas;

// Atlas index of a sprite whose quad has no slot in an atlas.
static const unsigned int CCSpriteIndexNotInitialized = 0xFFFFFFFF;

// A node that shows one rectangle of a texture as a textured quad. Standalone, it keeps
// its quad in its own space and draws it itself. Batched (a descendant of a
// CCSpriteBatchNode), its quad lives in the batch node's atlas in the batch node's space,
// and the sprite only rewrites it there when a change has marked it dirty.
class CCSprite : public CCNodeRGBA, public CCTextureProtocol
{
public:
    CCSprite();
    ~CCSprite() override;

    static CCSprite* create();
    static CCSprite* create(const char* pszFileName);
    static CCSprite* create(const char* pszFileName, const CCRect& rect);
    static CCSprite* createWithTexture(CCTexture2D* pTexture);
    static CCSprite* createWithTexture(CCTexture2D* pTexture, const CCRect& rect);
    static CCSprite* createWithSpriteFrame(CCSpriteFrame* pSpriteFrame);
    static CCSprite* createWithSpriteFrameName(const char* pszSpriteFrameName);

    bool init() override;
    virtual bool initWithTexture(CCTexture2D* pTexture);
    virtual bool initWithTexture(CCTexture2D* pTexture, const CCRect& rect);
    virtual bool initWithTexture(CCTexture2D* pTexture, const CCRect& rect, bool rotated);
    virtual bool initWithSpriteFrame(CCSpriteFrame* pSpriteFrame);
    virtual bool initWithSpriteFrameName(const char* pszSpriteFrameName);
    virtual bool initWithFile(const char* pszFilename);
    virtual bool initWithFile(const char* pszFilename, const CCRect& rect);

    // Texture and blending.
    void setTexture(CCTexture2D* texture) override;
    CCTexture2D* getTexture() override;
    void setBlendFunc(ccBlendFunc blendFunc) override;
    ccBlendFunc getBlendFunc() override;

    // Batching.
    virtual CCSpriteBatchNode* getBatchNode();
    virtual void setBatchNode(CCSpriteBatchNode* pobSpriteBatchNode);
    CCTextureAtlas* getTextureAtlas() { return m_pobTextureAtlas; }
    void setTextureAtlas(CCTextureAtlas* pobTextureAtlas) { m_pobTextureAtlas = pobTextureAtlas; }
    unsigned int getAtlasIndex() const { return m_uAtlasIndex; }
    void setAtlasIndex(unsigned int uAtlasIndex) { m_uAtlasIndex = uAtlasIndex; }

    // The rectangle shown, its frame and orientation.
    virtual void setTextureRect(const CCRect& rect);
    virtual void setTextureRect(const CCRect& rect, bool rotated, const CCSize& untrimmedSize);
    virtual void setVertexRect(const CCRect& rect);
    virtual void setDisplayFrame(CCSpriteFrame* pNewFrame);
    virtual bool isFrameDisplayed(CCSpriteFrame* pFrame);
    virtual CCSpriteFrame* displayFrame();
    // Shows the frame at the index of an animation in the animation cache.
    virtual void setDisplayFrameWithAnimationName(const char* animationName, int frameIndex);
    virtual bool isDirty() const { return m_bDirty; }
    virtual void setDirty(bool bDirty) { m_bDirty = bDirty; }
    const CCRect& getTextureRect() const { return m_obRect; }
    bool isTextureRectRotated() const { return m_bRectRotated; }
    const CCPoint& getOffsetPosition() const { return m_obOffsetPosition; }
    ccV3F_C4B_T2F_Quad getQuad() const { return m_sQuad; }

    void setFlipX(bool bFlipX);
    bool isFlipX() const { return m_bFlipX; }
    void setFlipY(bool bFlipY);
    bool isFlipY() const { return m_bFlipY; }

    // Node operations: a batched sprite marks its quad for rewriting after each of them.
    // The node's other position setters all end in setPosition(point).
    using CCNodeRGBA::setPosition;
    void setPosition(const CCPoint& pos) override;
    void setRotation(float fRotation) override;
    void setRotationX(float fRotationX) override;
    void setRotationY(float fRotationY) override;
    void setSkewX(float sx) override;
    void setSkewY(float sy) override;
    void setScaleX(float fScaleX) override;
    void setScaleY(float fScaleY) override;
    void setScale(float fScale) override;
    void setScale(float fScaleX, float fScaleY) override;
    void setVertexZ(float fVertexZ) override;
    void setAnchorPoint(const CCPoint& anchor) override;
    void setVisible(bool bVisible) override;
    void ignoreAnchorPointForPosition(bool value) override;

    void addChild(CCNode* pChild) override;
    void addChild(CCNode* pChild, int zOrder) override;
    void addChild(CCNode* pChild, int zOrder, int tag) override;
    void removeChild(CCNode* pChild, bool bCleanup) override;
    void removeAllChildrenWithCleanup(bool bCleanup) override;
    void reorderChild(CCNode* pChild, int zOrder) override;
    void sortAllChildren() override;

    void draw() override;
    void updateTransform() override;

    // Colour.
    void setColor(const ccColor3B& color3) override;
    void updateDisplayedColor(const ccColor3B& parentColor) override;
    void setOpacity(GLubyte opacity) override;
    void updateDisplayedOpacity(GLubyte parentOpacity) override;
    void setOpacityModifyRGB(bool modify) override;
    bool isOpacityModifyRGB() override;

    virtual void setDirtyRecursively(bool bValue);
    virtual void setReorderChildDirtyRecursively();

protected:
    virtual void setTextureCoords(CCRect rect);
    virtual void updateBlendFunc();
    void updateColor();

private:
    void markDirtyRecursivelyWhenBatched();
    void setStandaloneVertices();
    CCTexture2D* whiteTexture();
    bool isOutsideClipVolume() const;
    bool drawsOpaque();

    CCTextureAtlas* m_pobTextureAtlas;
    unsigned int m_uAtlasIndex;
    CCSpriteBatchNode* m_pobBatchNode;
    bool m_bDirty;
    bool m_bRecursiveDirty;
    bool m_bHasChildren;
    bool m_bShouldBeHidden;
    CCAffineTransform m_transformToBatch;
    ccBlendFunc m_sBlendFunc;
    CCTexture2D* m_pobTexture;
    CCRect m_obRect;
    bool m_bRectRotated;
    CCPoint m_obOffsetPosition;
    CCPoint m_obUnflippedOffsetPositionFromCenter;
    ccV3F_C4B_T2F_Quad m_sQuad;
    bool m_bOpacityModifyRGB;
    bool m_bFlipX;
    bool m_bFlipY;
};

NS_CC_END

#endif
