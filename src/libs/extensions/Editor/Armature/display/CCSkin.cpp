/*
 * Positions a sprite by its skin data and its bone, and draws it by adding a quad to an atlas
 * obtained for its texture. setSkinData() stores the skin's own transform,
 * updateArmatureTransform() joins it with the bone's into m_sTransform, and updateTransform() maps
 * the corners through the result. The two named init methods also fetch the atlas; a skin from
 * create() without a file name does not.
 */
#include "Editor/Armature/display/CCSkin.h"

#include "Editor/Armature/CCArmature.h"
#include "Editor/Armature/CCBone.h"
#include "Editor/Armature/utils/CCSpriteFrameCacheHelper.h"
#include "ccMacros.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "textures/CCTextureAtlas.h"

NS_CC_EXT_BEGIN

namespace {

const float kRadiansToDegrees = 57.29578f;

// Depth passes through unchanged. A quarter turn with a = 0, b = 1, c = -1, d = 0 and a
// translation of (10, 20) takes (3, 0) to (10, 23).
ccVertex3F mapCorner(const CCAffineTransform& t, float x, float y, float z)
{
    return vertex3(t.a * x + t.c * y + t.tx, t.b * x + t.d * y + t.ty, z);
}

} // namespace

CCSkin* CCSkin::create()
{
    CCSkin* skin = new CCSkin();
    if (skin->init())
    {
        skin->autorelease();
        return skin;
    }
    delete skin;
    return nullptr;
}

CCSkin* CCSkin::createWithSpriteFrameName(const char* frameName)
{
    CCSkin* skin = new CCSkin();
    if (skin->initWithSpriteFrameName(frameName))
    {
        skin->autorelease();
        return skin;
    }
    delete skin;
    return nullptr;
}

CCSkin* CCSkin::create(const char* fileName)
{
    CCSkin* skin = new CCSkin();
    if (skin->initWithFile(fileName))
    {
        skin->autorelease();
        return skin;
    }
    delete skin;
    return nullptr;
}

CCSkin::CCSkin()
    : m_pBone(nullptr)
    , m_tSkinTransform(CCAffineTransformIdentity)
    , m_pSharedAtlas(nullptr)
{
}

CCSkin::~CCSkin()
{
    CC_SAFE_RELEASE(m_pSharedAtlas);
}

bool CCSkin::initWithSpriteFrameName(const char* frameName)
{
    // The name comes from an export file, so a frame missing from the cache is refused here
    // rather than left to the sprite, which cannot start from no frame.
    if (!frameName || !CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName))
    {
        CCLog("CCSkin: no sprite frame named %s", frameName ? frameName : "");
        return false;
    }
    if (!CCSprite::initWithSpriteFrameName(frameName))
    {
        return false;
    }
    // Comes after the base init, since the atlas is looked up by the texture that the init has
    // just set.
    takeSharedAtlas(frameName);
    return true;
}

bool CCSkin::initWithFile(const char* fileName)
{
    if (!CCSprite::initWithFile(fileName))
    {
        return false;
    }
    takeSharedAtlas(fileName);
    return true;
}

void CCSkin::takeSharedAtlas(const char* name)
{
    CCTextureAtlas* atlas = CCSpriteFrameCacheHelper::sharedSpriteFrameCacheHelper()->getTexureAtlasWithTexture(getTexture());
    // Retained before the old atlas is released, because a repeated init can yield the same atlas
    // again.
    CC_SAFE_RETAIN(atlas);
    CC_SAFE_RELEASE(m_pSharedAtlas);
    m_pSharedAtlas = atlas;
    setTextureAtlas(atlas);
    m_strDisplayName = name;
}

void CCSkin::setSkinData(const CCBaseData& data)
{
    m_sSkinData.copy(&data);
    setScaleX(m_sSkinData.scaleX);
    setScaleY(m_sSkinData.scaleY);
    // The data holds radians and the node wants degrees, with the sign of the Y part turned round:
    // 0.5 in both fields gives about 28.65 for X and -28.65 for Y.
    setRotationX(m_sSkinData.skewX * kRadiansToDegrees);
    setRotationY(-m_sSkinData.skewY * kRadiansToDegrees);
    setPosition(CCPoint(m_sSkinData.x, m_sSkinData.y));
    // The setters above mark the node's transform as out of date, so this call rebuilds it from
    // the skin data alone, overwriting m_sTransform. The bone's part is therefore missing until
    // updateArmatureTransform() puts it back.
    m_tSkinTransform = nodeToParentTransform();
    updateArmatureTransform();
}

void CCSkin::updateArmatureTransform()
{
    // Starts from the saved skin transform, not from m_sTransform, or the bone's transform would
    // pile up with each call. The skin's transform applies first, then the bone's.
    m_sTransform = m_pBone ? CCAffineTransformConcat(m_tSkinTransform, m_pBone->nodeToArmatureTransform())
                           : m_tSkinTransform;
}

void CCSkin::updateTransform()
{
    // Starting from the sprite's own quad keeps its colours and texture coordinates; only the
    // corner positions are replaced.
    ccV3F_C4B_T2F_Quad quad = getQuad();
    if (isVisible())
    {
        const CCPoint& offset = getOffsetPosition();
        const CCSize& size = getTextureRect().size;
        // An offset of (2, 3) and a 10 by 20 texture rectangle give corners from (2, 3) to (12,
        // 23), before mapping.
        const float x1 = offset.x;
        const float y1 = offset.y;
        const float x2 = x1 + size.width;
        const float y2 = y1 + size.height;
        quad.bl.vertices = mapCorner(m_sTransform, x1, y1, m_fVertexZ);
        quad.br.vertices = mapCorner(m_sTransform, x2, y1, m_fVertexZ);
        quad.tl.vertices = mapCorner(m_sTransform, x1, y2, m_fVertexZ);
        quad.tr.vertices = mapCorner(m_sTransform, x2, y2, m_fVertexZ);
    }
    else
    {
        // A hidden skin still adds its quad, but with all four corners on one point it covers no
        // pixels.
        quad.bl.vertices = quad.br.vertices = quad.tl.vertices = quad.tr.vertices = vertex3(0.0f, 0.0f, 0.0f);
    }
    CCTextureAtlas* atlas = getTextureAtlas();
    if (atlas)
    {
        // Writing at the index equal to the current count appends: with 3 quads present, this one
        // goes to index 3 and the count becomes 4. The order of calls thus sets the drawing order.
        atlas->updateQuad(&quad, atlas->getTotalQuads());
    }
}

CCAffineTransform CCSkin::nodeToWorldTransform()
{
    CCArmature* armature = m_pBone ? m_pBone->getArmature() : nullptr;
    // m_sTransform already includes the bone, so only the armature's world transform is added.
    return armature ? CCAffineTransformConcat(m_sTransform, armature->nodeToWorldTransform()) : m_sTransform;
}

NS_CC_EXT_END
