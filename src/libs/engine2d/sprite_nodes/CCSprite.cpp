/*
 * Draws a textured rectangle, either alone or as one quad of a batch node's atlas. The ways of
 * creating a sprite end in the three-argument initWithTexture, and later changes of rectangle,
 * flip or colour are written into one kept quad. Alone, that quad holds corners in the sprite's
 * own space and draw sends it to GL. In a batch, moves only mark the sprite and its descendants,
 * and updateTransform puts the corners into batch space and stores the quad in the atlas. A parent
 * has to be updated before its children, which read its batch transform and hidden flag.
 */
#include "sprite_nodes/CCSprite.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

#include "CCDirector.h"
#include "ccMacros.h"
#include "platform/CCImage.h"
#include "shaders/CCGLProgram.h"
#include "shaders/CCShaderCache.h"
#include "shaders/ccGLStateCache.h"
#include "sprite_nodes/CCAnimation.h"
#include "sprite_nodes/CCAnimationCache.h"
#include "sprite_nodes/CCAnimationFrame.h"
#include "sprite_nodes/CCClipVolume.h"
#include "sprite_nodes/CCOpaqueQuad.h"
#include "sprite_nodes/CCSpriteBatchNode.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureAtlas.h"
#include "textures/CCTextureCache.h"

NS_CC_BEGIN

namespace {

// The texture a sprite without one shows, kept in the texture cache under this key.
const char kWhiteTextureKey[] = "cc_2x2_white_image";
const int kWhiteTextureSide = 2;
const int kWhiteTextureBitsPerComponent = 8;
const unsigned char kWhiteTexturePixels[kWhiteTextureSide * kWhiteTextureSide * 4] = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
};

// Room for the "Invalid spriteFrameName" message; longer names are cut.
const size_t kFrameNameMessageSize = 256;

const ccColor4B kOpaqueWhite = { 255, 255, 255, 255 };

ccVertex3F applyTransform(const CCAffineTransform& t, float x, float y, float z)
{
    return vertex3(t.a * x + t.c * y + t.tx, t.b * x + t.d * y + t.ty, z);
}

uint32_t floatBits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// Whether a node turned and skewed by these angles is not turned or skewed at all. The angles'
// bits ORed together are zero only when each is +0; a -0 angle, which the node takes for no
// turn as well, is left to the node's general path, which computes the same transform.
bool isUnturned(float rotationX, float rotationY, float skewX, float skewY)
{
    return (floatBits(rotationX) | floatBits(rotationY) | floatBits(skewX) | floatBits(skewY)) == 0;
}

// The node-to-parent transform of an unturned, unskewed node: the node's own arithmetic with
// each turn's cosine at 1 and sine at 0, term for term, so the result is the same to the bit,
// without the node's general path, which costs a call and its turn, skew and offset branches
// for every moved sprite of a batch each frame.
CCAffineTransform unturnedTransform(const CCPoint& position, const CCPoint& anchorInPoints, bool ignoreAnchor,
                                    float scaleX, float scaleY)
{
    const float cosine = 1.0f;
    const float sine = 0.0f;
    float x = position.x;
    float y = position.y;
    if (ignoreAnchor)
    {
        // With the anchor ignored for placement, the position means the node's lower left corner;
        // adding the anchor here cancels the subtraction below at scale 1, while scaling still
        // happens about the anchor.
        x += anchorInPoints.x;
        y += anchorInPoints.y;
    }
    if (!anchorInPoints.equals(CCPointZero))
    {
        // Moves the origin so that the anchor lands on the position: position (100, 50), anchor
        // (10, 20) and scale 2 give (100 - 20, 50 - 40) = (80, 10).
        x += cosine * -anchorInPoints.x * scaleX + -sine * -anchorInPoints.y * scaleY;
        y += sine * -anchorInPoints.x * scaleX + cosine * -anchorInPoints.y * scaleY;
    }
    return CCAffineTransformMake(cosine * scaleX, sine * scaleX, -sine * scaleY, cosine * scaleY, x, y);
}

void setQuadColor(ccV3F_C4B_T2F_Quad& quad, const ccColor4B& color)
{
    quad.bl.colors = color;
    quad.br.colors = color;
    quad.tl.colors = color;
    quad.tr.colors = color;
}

GLubyte scaledByOpacity(GLubyte component, GLubyte opacity)
{
    // Truncates rather than rounds: 200 at opacity 128 is 200 * 0.50196 = 100.39, stored as 100.
    // At opacity 255 the factor is exactly 1, so a component comes back unchanged.
    return static_cast<GLubyte>(component * (opacity / 255.0f));
}

} // namespace

CCSprite::CCSprite()
    : m_pobTextureAtlas(nullptr)
    , m_uAtlasIndex(CCSpriteIndexNotInitialized)
    , m_pobBatchNode(nullptr)
    , m_bDirty(false)
    , m_bRecursiveDirty(false)
    , m_bHasChildren(false)
    , m_bShouldBeHidden(false)
    , m_transformToBatch(CCAffineTransformIdentity)
    , m_sBlendFunc{ GL_ONE, GL_ONE_MINUS_SRC_ALPHA }
    , m_pobTexture(nullptr)
    , m_bRectRotated(false)
    , m_sQuad()
    , m_bOpacityModifyRGB(true)
    , m_bFlipX(false)
    , m_bFlipY(false)
{
}

CCSprite::~CCSprite()
{
    // Only the texture is released here: setBatchNode stores the batch node and its atlas without
    // a retain, so both are borrowed.
    CC_SAFE_RELEASE(m_pobTexture);
}

// --- creation ---------------------------------------------------------------------------

namespace {

// Creates in two steps, construction and then the given init call. A sprite whose init succeeds is
// handed back autoreleased, so a caller that keeps it must retain it; one whose init fails is
// deleted at once and the caller gets null.
template <typename Init>
CCSprite* createSprite(Init init)
{
    CCSprite* sprite = new CCSprite();
    if (init(sprite))
    {
        sprite->autorelease();
        return sprite;
    }
    CC_SAFE_DELETE(sprite);
    return nullptr;
}

} // namespace

CCSprite* CCSprite::create()
{
    return createSprite([](CCSprite* s) { return s->init(); });
}

CCSprite* CCSprite::create(const char* pszFileName)
{
    return createSprite([=](CCSprite* s) { return s->initWithFile(pszFileName); });
}

CCSprite* CCSprite::create(const char* pszFileName, const CCRect& rect)
{
    return createSprite([=](CCSprite* s) { return s->initWithFile(pszFileName, rect); });
}

CCSprite* CCSprite::createWithTexture(CCTexture2D* pTexture)
{
    return createSprite([=](CCSprite* s) { return s->initWithTexture(pTexture); });
}

CCSprite* CCSprite::createWithTexture(CCTexture2D* pTexture, const CCRect& rect)
{
    return createSprite([=](CCSprite* s) { return s->initWithTexture(pTexture, rect); });
}

CCSprite* CCSprite::createWithSpriteFrame(CCSpriteFrame* pSpriteFrame)
{
    if (!pSpriteFrame)
    {
        return nullptr;
    }
    return createSprite([=](CCSprite* s) { return s->initWithSpriteFrame(pSpriteFrame); });
}

CCSprite* CCSprite::createWithSpriteFrameName(const char* pszSpriteFrameName)
{
    CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(pszSpriteFrameName);
    if (!frame)
    {
        char message[kFrameNameMessageSize];
        std::snprintf(message, sizeof(message), "Invalid spriteFrameName: %s",
                      pszSpriteFrameName ? pszSpriteFrameName : "(null)");
        CCAssert(frame != nullptr, message);
    }
    return createWithSpriteFrame(frame);
}

// --- initialisation ---------------------------------------------------------------------

bool CCSprite::init()
{
    return initWithTexture(nullptr, CCRectZero);
}

bool CCSprite::initWithTexture(CCTexture2D* pTexture)
{
    CCAssert(pTexture != nullptr, "Invalid texture for sprite");
    CCRect rect = CCRectZero;
    rect.size = pTexture->getContentSize();
    return initWithTexture(pTexture, rect);
}

bool CCSprite::initWithTexture(CCTexture2D* pTexture, const CCRect& rect)
{
    return initWithTexture(pTexture, rect, false);
}

bool CCSprite::initWithTexture(CCTexture2D* pTexture, const CCRect& rect, bool rotated)
{
    if (!CCNodeRGBA::init())
    {
        return false;
    }
    // Cleared before the setters below, which take their batched branch while a batch node is set:
    // setTexture would store nothing and setTextureRect would leave the corners to
    // updateTransform.
    m_pobBatchNode = nullptr;
    m_bRecursiveDirty = false;
    setDirty(false);

    m_bOpacityModifyRGB = true;
    m_sBlendFunc.src = GL_ONE;
    m_sBlendFunc.dst = GL_ONE_MINUS_SRC_ALPHA;
    m_bFlipX = false;
    m_bFlipY = false;

    setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_obOffsetPosition = CCPointZero;
    m_bHasChildren = false;

    std::memset(&m_sQuad, 0, sizeof(m_sQuad));
    setQuadColor(m_sQuad, kOpaqueWhite);

    setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor));

    // The texture goes first, since setTextureRect divides by its pixel size to get the texture
    // coordinates. Storing a new texture also replaces the blend factors set above with the pair
    // that suits its alpha.
    setTexture(pTexture);
    setTextureRect(rect, rotated, rect.size);
    setBatchNode(nullptr);
    return true;
}

bool CCSprite::initWithFile(const char* pszFilename)
{
    CCAssert(pszFilename != nullptr, "Invalid filename for sprite");
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(pszFilename);
    return texture ? initWithTexture(texture) : false;
}

bool CCSprite::initWithFile(const char* pszFilename, const CCRect& rect)
{
    CCAssert(pszFilename != nullptr, "");
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(pszFilename);
    return texture ? initWithTexture(texture, rect) : false;
}

bool CCSprite::initWithSpriteFrame(CCSpriteFrame* pSpriteFrame)
{
    CCAssert(pSpriteFrame != nullptr, "");
    const bool initialised = initWithTexture(pSpriteFrame->getTexture(), pSpriteFrame->getRect());
    // The init above ignores trimming and rotation and only sets up the node, shader and texture;
    // this call then applies the frame's offset, rotation and original size.
    setDisplayFrame(pSpriteFrame);
    return initialised;
}

bool CCSprite::initWithSpriteFrameName(const char* pszSpriteFrameName)
{
    CCAssert(pszSpriteFrameName != nullptr, "");
    CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(pszSpriteFrameName);
    return initWithSpriteFrame(frame);
}

// --- texture and blending ---------------------------------------------------------------

void CCSprite::setTexture(CCTexture2D* texture)
{
    // A batched sprite draws from the batch node's texture, so it can only be given that one.
    CCAssert(!m_pobBatchNode || (texture && texture->getName() == m_pobBatchNode->getTexture()->getName()),
             "CCSprite: Batched sprites should use the same texture as the batchnode");
    // Null is replaced by the shared white texture, so a sprite without a picture still has a
    // texture to draw with and shows its plain colour.
    if (!texture)
    {
        texture = whiteTexture();
    }
    if (!m_pobBatchNode && m_pobTexture != texture)
    {
        CC_SAFE_RETAIN(texture);
        CC_SAFE_RELEASE(m_pobTexture);
        m_pobTexture = texture;
        updateBlendFunc();
    }
}

CCTexture2D* CCSprite::getTexture()
{
    return m_pobTexture;
}

void CCSprite::setBlendFunc(ccBlendFunc blendFunc)
{
    // Holds until the sprite takes a different texture, when updateBlendFunc overwrites it, so a
    // custom blend has to be set after the texture.
    m_sBlendFunc = blendFunc;
}

ccBlendFunc CCSprite::getBlendFunc()
{
    return m_sBlendFunc;
}

CCTexture2D* CCSprite::whiteTexture()
{
    CCTextureCache* cache = CCTextureCache::sharedTextureCache();
    CCTexture2D* texture = cache->textureForKey(kWhiteTextureKey);
    if (texture)
    {
        return texture;
    }
    CCImage* image = new CCImage();
    const bool decoded = image->initWithImageData(const_cast<unsigned char*>(kWhiteTexturePixels),
                                                  sizeof(kWhiteTexturePixels), CCImage::kFmtRawData,
                                                  kWhiteTextureSide, kWhiteTextureSide,
                                                  kWhiteTextureBitsPerComponent);
    CCAssert(decoded, "The 2x2 empty texture was created unsuccessfully.");
    texture = cache->addUIImage(image, kWhiteTextureKey);
    image->release();
    return texture;
}

void CCSprite::updateBlendFunc()
{
    CCAssert(!m_pobBatchNode,
             "CCSprite: updateBlendFunc doesn't work when the sprite is rendered using a CCSpriteBatchNode");
    if (!m_pobTexture || !m_pobTexture->hasPremultipliedAlpha())
    {
        // Straight alpha: the blend multiplies the colour by alpha, so the opacity must not be
        // multiplied into the colour as well, or it would count twice.
        m_sBlendFunc.src = GL_SRC_ALPHA;
        m_sBlendFunc.dst = GL_ONE_MINUS_SRC_ALPHA;
        setOpacityModifyRGB(false);
    }
    else
    {
        // Premultiplied alpha: the blend adds the source colour as it stands, so fading has to
        // darken the vertex colour along with its alpha; updateColor does that while the flag is
        // set.
        m_sBlendFunc.src = GL_ONE;
        m_sBlendFunc.dst = GL_ONE_MINUS_SRC_ALPHA;
        setOpacityModifyRGB(true);
    }
}

// --- batching ---------------------------------------------------------------------------

CCSpriteBatchNode* CCSprite::getBatchNode()
{
    return m_pobBatchNode;
}

void CCSprite::setBatchNode(CCSpriteBatchNode* pobSpriteBatchNode)
{
    m_pobBatchNode = pobSpriteBatchNode;
    if (!m_pobBatchNode)
    {
        m_uAtlasIndex = CCSpriteIndexNotInitialized;
        m_pobTextureAtlas = nullptr;
        m_bRecursiveDirty = false;
        setDirty(false);
        // The corners may still be in batch space from updateTransform, while draw expects them in
        // the sprite's own space.
        setStandaloneVertices();
    }
    else
    {
        m_transformToBatch = CCAffineTransformIdentity;
        m_pobTextureAtlas = m_pobBatchNode->getTextureAtlas();
    }
}

void CCSprite::updateTransform()
{
    CCAssert(m_pobBatchNode,
             "updateTransform is only valid when CCSprite is being rendered using an CCSpriteBatchNode");
    // The flag is read and cleared in place, not through its virtual accessors: no sprite
    // overrides them, and this runs for every sprite of a batch each frame.
    if (m_bDirty)
    {
        // A direct child of the batch node is already placed in batch space and needs no parent
        // transform; a deeper sprite has to hang below another sprite, whose m_transformToBatch is
        // read below.
        const bool parentIsBatch = !m_pParent || m_pParent == m_pobBatchNode;
        CCSprite* parentSprite = parentIsBatch ? nullptr : dynamic_cast<CCSprite*>(m_pParent);
        CCAssert(parentIsBatch || parentSprite, "Logic error in CCSprite. Parent must be a CCSprite");

        if (!m_bVisible || (parentSprite && parentSprite->m_bShouldBeHidden))
        {
            // A hidden sprite keeps its place in the atlas, so it is made to vanish by collapsing
            // its corners into one point, which covers no pixels. The flag lets its children
            // collapse in turn, even when they are visible themselves.
            m_sQuad.br.vertices = m_sQuad.tl.vertices = m_sQuad.tr.vertices = m_sQuad.bl.vertices =
                vertex3(0, 0, 0);
            m_bShouldBeHidden = true;
        }
        else
        {
            m_bShouldBeHidden = false;
            // The sprite's own transform first, then its parent's way into the batch.
            // Read in place rather than copied out of the virtual getter: this runs for every
            // moved sprite of a batch each frame, and no sprite overrides the getter.
            if (!m_bTransformDirty)
            {
                m_transformToBatch = m_sTransform;
            }
            else if (isUnturned(m_fRotationX, m_fRotationY, m_fSkewX, m_fSkewY) && !m_bAdditionalTransformDirty)
            {
                // The node's own result, on a shorter path; kept as the node keeps it.
                m_sTransform = unturnedTransform(m_obPosition, m_obAnchorPointInPoints,
                                                 m_bIgnoreAnchorPointForPosition, m_fScaleX, m_fScaleY);
                m_bTransformDirty = false;
                m_transformToBatch = m_sTransform;
            }
            else
            {
                m_transformToBatch = computeNodeToParentTransform(nullptr);
            }
            if (parentSprite)
            {
                // Own transform first, then the parent's: a point the child's transform puts at
                // (10, 5) under a parent shifted by (100, 0) ends at (110, 5). The parent's value
                // has to be up to date by now, so parents are updated first.
                m_transformToBatch = CCAffineTransformConcat(m_transformToBatch, parentSprite->m_transformToBatch);
            }
            // The rectangle starts at the trimming offset, not at (0, 0). Each corner goes through
            // the matrix by itself, so turns and skews come out in the quad, and the vertex depth
            // is written into the corners, unlike in setStandaloneVertices.
            const float x1 = m_obOffsetPosition.x;
            const float y1 = m_obOffsetPosition.y;
            const float x2 = x1 + m_obRect.size.width;
            const float y2 = y1 + m_obRect.size.height;
            m_sQuad.bl.vertices = applyTransform(m_transformToBatch, x1, y1, m_fVertexZ);
            m_sQuad.br.vertices = applyTransform(m_transformToBatch, x2, y1, m_fVertexZ);
            m_sQuad.tl.vertices = applyTransform(m_transformToBatch, x1, y2, m_fVertexZ);
            m_sQuad.tr.vertices = applyTransform(m_transformToBatch, x2, y2, m_fVertexZ);
        }
        if (m_pobTextureAtlas)
        {
            m_pobTextureAtlas->updateQuad(&m_sQuad, m_uAtlasIndex);
        }
        // Cleared once the quad is stored, so that the next move can mark the sprite again:
        // markDirtyRecursivelyWhenBatched skips a sprite whose recursive flag is set.
        m_bRecursiveDirty = false;
        m_bDirty = false;
    }
    // A childless sprite, the usual case in a batch, has nothing below it to bring along.
    if (m_bHasChildren)
    {
        CCNodeRGBA::updateTransform();
    }
}

void CCSprite::setDirtyRecursively(bool bValue)
{
    m_bRecursiveDirty = bValue;
    setDirty(bValue);
    if (!m_bHasChildren || !m_pChildren)
    {
        return;
    }
    // Child sprites are reached even if they did not change themselves, because their corners are
    // stored in batch space and move with this sprite.
    for (unsigned int i = 0; i < m_pChildren->count(); i++)
    {
        if (CCSprite* child = dynamic_cast<CCSprite*>(m_pChildren->objectAtIndex(i)))
        {
            child->setDirtyRecursively(true);
        }
    }
}

void CCSprite::setReorderChildDirtyRecursively()
{
    if (m_bReorderChildDirty)
    {
        return;
    }
    m_bReorderChildDirty = true;
    // The ancestors up to the batch node are marked too, because sortAllChildren returns at once
    // on an unmarked sprite and would not get down to this one. Each ancestor's call climbs
    // further by itself, and the flag test at the top makes the repeated visits end at once.
    for (CCNode* node = m_pParent; node && node != m_pobBatchNode; node = node->getParent())
    {
        CCSprite* ancestor = dynamic_cast<CCSprite*>(node);
        if (!ancestor)
        {
            break;
        }
        ancestor->setReorderChildDirtyRecursively();
    }
}

void CCSprite::markDirtyRecursivelyWhenBatched()
{
    // Outside a batch there is nothing to mark, as the corners do not depend on the node's
    // transform. In a batch, a set recursive flag means the marking has been done, so changing
    // position, scale and rotation in one frame walks the children once.
    if (m_pobBatchNode && !m_bRecursiveDirty)
    {
        m_bRecursiveDirty = true;
        m_bDirty = true;
        if (m_bHasChildren)
        {
            setDirtyRecursively(true);
        }
    }
}

// --- rectangle, frame and flips ---------------------------------------------------------

void CCSprite::setTextureRect(const CCRect& rect)
{
    setTextureRect(rect, false, rect.size);
}

void CCSprite::setTextureRect(const CCRect& rect, bool rotated, const CCSize& untrimmedSize)
{
    // Stored before setTextureCoords, which picks its layout by this flag; likewise the content
    // size and rectangle are stored before the offset is worked out from them.
    m_bRectRotated = rotated;
    setContentSize(untrimmedSize);
    setVertexRect(rect);
    setTextureCoords(rect);

    CCPoint relativeOffset = m_obUnflippedOffsetPositionFromCenter;
    if (m_bFlipX)
    {
        relativeOffset.x = -relativeOffset.x;
    }
    if (m_bFlipY)
    {
        relativeOffset.y = -relativeOffset.y;
    }
    // Centres the trimmed rectangle in the untrimmed size and adds the frame's own offset: a 60 x
    // 40 rectangle in a 100 x 80 size with offset (5, -3) starts at (5 + 20, -3 + 20) = (25, 17).
    // With the X flip the offset is mirrored and x becomes -5 + 20 = 15.
    m_obOffsetPosition.x = relativeOffset.x + (m_obContentSize.width - m_obRect.size.width) / 2;
    m_obOffsetPosition.y = relativeOffset.y + (m_obContentSize.height - m_obRect.size.height) / 2;

    if (m_pobBatchNode)
    {
        setDirty(true);
    }
    else
    {
        setStandaloneVertices();
    }
}

void CCSprite::setStandaloneVertices()
{
    const float x1 = m_obOffsetPosition.x;
    const float y1 = m_obOffsetPosition.y;
    const float x2 = x1 + m_obRect.size.width;
    const float y2 = y1 + m_obRect.size.height;
    m_sQuad.bl.vertices = vertex3(x1, y1, 0);
    m_sQuad.br.vertices = vertex3(x2, y1, 0);
    m_sQuad.tl.vertices = vertex3(x1, y2, 0);
    m_sQuad.tr.vertices = vertex3(x2, y2, 0);
}

void CCSprite::setVertexRect(const CCRect& rect)
{
    m_obRect = rect;
}

void CCSprite::setTextureCoords(CCRect rect)
{
    rect = CC_RECT_POINTS_TO_PIXELS(rect);
    // A batched sprite samples the atlas's texture, so the coordinates are divided by that one's
    // size. Without a texture there is no size to divide by, and the old coordinates stay.
    CCTexture2D* texture = m_pobBatchNode ? (m_pobTextureAtlas ? m_pobTextureAtlas->getTexture() : nullptr)
                                          : m_pobTexture;
    if (!texture)
    {
        return;
    }
    const float atlasWidth = static_cast<float>(texture->getPixelsWide());
    const float atlasHeight = static_cast<float>(texture->getPixelsHigh());

    if (m_bRectRotated)
    {
        // The rectangle keeps the picture's upright size, but the atlas holds it turned a quarter
        // clockwise, so its width runs down the texture and its height across. Origin (32, 64) and
        // size 16 x 8 in a 128 x 128 texture give left 32 / 128 = 0.25, right 40 / 128 = 0.3125,
        // top 64 / 128 = 0.5 and bottom 80 / 128 = 0.625.
        float left = rect.origin.x / atlasWidth;
        float right = (rect.origin.x + rect.size.height) / atlasWidth;
        float top = rect.origin.y / atlasHeight;
        float bottom = (rect.origin.y + rect.size.width) / atlasHeight;
        // Since the picture's width lies along the texture's vertical, a horizontal flip swaps top
        // and bottom here, and a vertical one swaps left and right.
        if (m_bFlipX)
        {
            std::swap(top, bottom);
        }
        if (m_bFlipY)
        {
            std::swap(left, right);
        }
        m_sQuad.bl.texCoords = tex2(left, top);
        m_sQuad.br.texCoords = tex2(left, bottom);
        m_sQuad.tl.texCoords = tex2(right, top);
        m_sQuad.tr.texCoords = tex2(right, bottom);
    }
    else
    {
        float left = rect.origin.x / atlasWidth;
        float right = (rect.origin.x + rect.size.width) / atlasWidth;
        float top = rect.origin.y / atlasHeight;
        float bottom = (rect.origin.y + rect.size.height) / atlasHeight;
        if (m_bFlipX)
        {
            std::swap(left, right);
        }
        if (m_bFlipY)
        {
            std::swap(top, bottom);
        }
        // Texture v grows downwards in the picture while the quad's y grows upwards, so the
        // unflipped bottom corners take the larger v. The rectangle of the example above, stored
        // upright, spans 0.25 to 0.375 across and 0.5 to 0.5625 down.
        m_sQuad.bl.texCoords = tex2(left, bottom);
        m_sQuad.br.texCoords = tex2(right, bottom);
        m_sQuad.tl.texCoords = tex2(left, top);
        m_sQuad.tr.texCoords = tex2(right, top);
    }
}

void CCSprite::setDisplayFrame(CCSpriteFrame* pNewFrame)
{
    // setTextureRect reads this offset and divides by the size of the current texture, so offset
    // and texture are both set before it. The frame must not be null.
    m_obUnflippedOffsetPositionFromCenter = pNewFrame->getOffset();
    CCTexture2D* newTexture = pNewFrame->getTexture();
    if (newTexture != m_pobTexture)
    {
        setTexture(newTexture);
    }
    m_bRectRotated = pNewFrame->isRotated();
    setTextureRect(pNewFrame->getRect(), m_bRectRotated, pNewFrame->getOriginalSize());
}

bool CCSprite::isFrameDisplayed(CCSpriteFrame* pFrame)
{
    CCTexture2D* frameTexture = pFrame->getTexture();
    return frameTexture && m_pobTexture && m_obRect.equals(pFrame->getRect())
           && frameTexture->getName() == m_pobTexture->getName()
           && pFrame->getOffset().equals(m_obUnflippedOffsetPositionFromCenter);
}

CCSpriteFrame* CCSprite::displayFrame()
{
    // The frame factory takes pixels while the sprite keeps points, so the values are scaled back:
    // with a content scale factor of 2, a 50 x 20 rectangle is passed as 100 x 40.
    return CCSpriteFrame::createWithTexture(m_pobTexture, CC_RECT_POINTS_TO_PIXELS(m_obRect), m_bRectRotated,
                                            CC_POINT_POINTS_TO_PIXELS(m_obUnflippedOffsetPositionFromCenter),
                                            CC_SIZE_POINTS_TO_PIXELS(m_obContentSize));
}

void CCSprite::setFlipX(bool bFlipX)
{
    if (m_bFlipX != bFlipX)
    {
        m_bFlipX = bFlipX;
        // Runs the stored rectangle through again, which swaps the texture coordinates and mirrors
        // the trimming offset. The flip is not part of the node's transform, so children are not
        // mirrored with the sprite.
        setTextureRect(m_obRect, m_bRectRotated, m_obContentSize);
    }
}

void CCSprite::setFlipY(bool bFlipY)
{
    if (m_bFlipY != bFlipY)
    {
        m_bFlipY = bFlipY;
        setTextureRect(m_obRect, m_bRectRotated, m_obContentSize);
    }
}

// --- node overrides ---------------------------------------------------------------------

void CCSprite::setPosition(const CCPoint& pos)
{
    // This override, the transform setters after it and setVisible share one pattern: the node
    // stores the value, then a batched sprite and its descendants are marked so that the next
    // updateTransform rebuilds their corners in the atlas.
    CCNodeRGBA::setPosition(pos);
    markDirtyRecursivelyWhenBatched();
}

void CCSprite::setRotation(float fRotation)
{
    CCNodeRGBA::setRotation(fRotation);
    markDirtyRecursivelyWhenBatched();
}

void CCSprite::setRotationX(float fRotationX)
{
    CCNodeRGBA::setRotationX(fRotationX);
    markDirtyRecursivelyWhenBatched();
}

void CCSprite::setRotationY(float fRotationY)
{
    CCNodeRGBA::setRotationY(fRotationY);
    markDirtyRecursivelyWhenBatched();
}

void CCSprite::setSkewX(float sx)
{
    CCNodeRGBA::setSkewX(sx);
    markDirtyRecursivelyWhenBatched();
}

void CCSprite::setSkewY(float sy)
{
    CCNodeRGBA::setSkewY(sy);
    markDirtyRecursivelyWhenBatched();
}

void CCSprite::setScaleX(float fScaleX)
{
    CCNodeRGBA::setScaleX(fScaleX);
    markDirtyRecursivelyWhenBatched();
}

void CCSprite::setScaleY(float fScaleY)
{
    CCNodeRGBA::setScaleY(fScaleY);
    markDirtyRecursivelyWhenBatched();
}

void CCSprite::setScale(float fScale)
{
    CCNodeRGBA::setScale(fScale);
    markDirtyRecursivelyWhenBatched();
}

// The node stores both factors without going through the one-factor setters.
void CCSprite::setScale(float fScaleX, float fScaleY)
{
    CCNodeRGBA::setScale(fScaleX, fScaleY);
    markDirtyRecursivelyWhenBatched();
}

void CCSprite::setVertexZ(float fVertexZ)
{
    CCNodeRGBA::setVertexZ(fVertexZ);
    markDirtyRecursivelyWhenBatched();
}

void CCSprite::setAnchorPoint(const CCPoint& anchor)
{
    CCNodeRGBA::setAnchorPoint(anchor);
    markDirtyRecursivelyWhenBatched();
}

void CCSprite::setVisible(bool bVisible)
{
    CCNodeRGBA::setVisible(bVisible);
    markDirtyRecursivelyWhenBatched();
}

void CCSprite::ignoreAnchorPointForPosition(bool value)
{
    CCAssert(!m_pobBatchNode, "ignoreAnchorPointForPosition is invalid in CCSprite");
    CCNodeRGBA::ignoreAnchorPointForPosition(value);
}

void CCSprite::addChild(CCNode* pChild)
{
    CCNodeRGBA::addChild(pChild);
}

void CCSprite::addChild(CCNode* pChild, int zOrder)
{
    CCNodeRGBA::addChild(pChild, zOrder);
}

void CCSprite::addChild(CCNode* pChild, int zOrder, int tag)
{
    CCAssert(pChild != nullptr, "Argument must be non-NULL");
    if (m_pobBatchNode)
    {
        CCSprite* childSprite = dynamic_cast<CCSprite*>(pChild);
        CCAssert(childSprite, "CCSprite only supports CCSprites as children when using CCSpriteBatchNode");
        // A batch draws its quads with one texture, so a child has to show the same GL texture as
        // the atlas.
        CCAssert(childSprite->getTexture()
                     && childSprite->getTexture()->getName() == m_pobTextureAtlas->getTexture()->getName(),
                 "");
        m_pobBatchNode->appendChild(childSprite);
        if (!m_bReorderChildDirty)
        {
            setReorderChildDirtyRecursively();
        }
    }
    CCNodeRGBA::addChild(pChild, zOrder, tag);
    m_bHasChildren = true;
}

void CCSprite::reorderChild(CCNode* pChild, int zOrder)
{
    CCAssert(pChild != nullptr, "");
    CCAssert(m_pChildren && m_pChildren->containsObject(pChild), "");
    if (zOrder == pChild->getZOrder())
    {
        return;
    }
    if (m_pobBatchNode && !m_bReorderChildDirty)
    {
        setReorderChildDirtyRecursively();
        m_pobBatchNode->reorderBatch(true);
    }
    CCNodeRGBA::reorderChild(pChild, zOrder);
}

void CCSprite::removeChild(CCNode* pChild, bool bCleanup)
{
    // Only a child of this sprite has a quad this sprite's batch node placed.
    CCSprite* childSprite = dynamic_cast<CCSprite*>(pChild);
    if (m_pobBatchNode && childSprite && childSprite->getParent() == this)
    {
        // Taken out of the atlas first, because the node's removal can drop the last reference to
        // the child.
        m_pobBatchNode->removeSpriteFromAtlas(childSprite);
    }
    CCNodeRGBA::removeChild(pChild, bCleanup);
}

void CCSprite::removeAllChildrenWithCleanup(bool bCleanup)
{
    if (m_pobBatchNode && m_pChildren)
    {
        for (unsigned int i = 0; i < m_pChildren->count(); i++)
        {
            if (CCSprite* child = dynamic_cast<CCSprite*>(m_pChildren->objectAtIndex(i)))
            {
                m_pobBatchNode->removeSpriteFromAtlas(child);
            }
        }
    }
    CCNodeRGBA::removeAllChildrenWithCleanup(bCleanup);
    m_bHasChildren = false;
}

void CCSprite::sortAllChildren()
{
    if (!m_bReorderChildDirty || !m_pChildren)
    {
        return;
    }
    CCNodeRGBA::sortAllChildren();
    if (m_pobBatchNode)
    {
        for (unsigned int i = 0; i < m_pChildren->count(); i++)
        {
            // A batch needs the whole subtree in order, because its quads are drawn in atlas
            // order; a child sprite whose flag is clear returns at once.
            static_cast<CCNode*>(m_pChildren->objectAtIndex(i))->sortAllChildren();
        }
    }
}

void CCSprite::draw()
{
    CCAssert(!m_pobBatchNode, "If CCSprite is being rendered by CCSpriteBatchNode, CCSprite#draw SHOULD NOT be called");
    // Tested before the draw setup, so a sprite out of sight costs no GL state changes and is not
    // counted as a draw.
    if (isOutsideClipVolume())
    {
        return;
    }
    CC_NODE_DRAW_SETUP();

    // Blending an opaque picture over what lies below gives the picture itself, at the cost
    // of reading every pixel it covers.
    if (drawsOpaque())
    {
        ccGLBlendFunc(GL_ONE, GL_ZERO);
    }
    else
    {
        ccGLBlendFunc(m_sBlendFunc.src, m_sBlendFunc.dst);
    }
    ccGLBindTexture2D(m_pobTexture ? m_pobTexture->getName() : 0);
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_PosColorTex);

    const GLsizei stride = sizeof(m_sQuad.bl);
    // The attributes point straight into this sprite's quad. Its corners lie in memory as tl, bl,
    // tr, br, so a strip starting at tl gives the triangles tl-bl-tr and bl-tr-br from four
    // vertices, with no index list.
    const char* firstVertex = reinterpret_cast<const char*>(&m_sQuad.tl);
    glVertexAttribPointer(kCCVertexAttrib_Position, 3, GL_FLOAT, GL_FALSE, stride,
                          firstVertex + offsetof(ccV3F_C4B_T2F, vertices));
    glVertexAttribPointer(kCCVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                          firstVertex + offsetof(ccV3F_C4B_T2F, texCoords));
    glVertexAttribPointer(kCCVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          firstVertex + offsetof(ccV3F_C4B_T2F, colors));
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);

    CHECK_GL_ERROR_DEBUG();
    g_uNumberOfDraws++;
}

bool CCSprite::isOutsideClipVolume() const
{
    return ccQuadOutsideClipVolume(m_sQuad);
}

bool CCSprite::drawsOpaque()
{
    return ccQuadDrawsOpaque(m_pobTexture, m_sQuad, m_sBlendFunc, getShaderProgram());
}

// --- colour -----------------------------------------------------------------------------

void CCSprite::updateColor()
{
    ccColor4B color = { _displayedColor.r, _displayedColor.g, _displayedColor.b, _displayedOpacity };
    if (m_bOpacityModifyRGB)
    {
        color.r = scaledByOpacity(color.r, _displayedOpacity);
        color.g = scaledByOpacity(color.g, _displayedOpacity);
        color.b = scaledByOpacity(color.b, _displayedOpacity);
    }
    setQuadColor(m_sQuad, color);

    if (!m_pobBatchNode)
    {
        return;
    }
    // Without an atlas index there is no quad to overwrite, so the colour waits for
    // updateTransform. With one, the quad is stored at once, along with the corners last computed,
    // and the sprite needs no dirty flag.
    if (m_uAtlasIndex == CCSpriteIndexNotInitialized)
    {
        setDirty(true);
    }
    else
    {
        m_pobTextureAtlas->updateQuad(&m_sQuad, m_uAtlasIndex);
    }
}

void CCSprite::setColor(const ccColor3B& color3)
{
    // The node works out the displayed colour first and updateColor reads it; the other order
    // would write the previous colour into the quad. The same holds for the three colour and
    // opacity overrides that follow.
    CCNodeRGBA::setColor(color3);
    updateColor();
}

void CCSprite::updateDisplayedColor(const ccColor3B& parentColor)
{
    CCNodeRGBA::updateDisplayedColor(parentColor);
    updateColor();
}

void CCSprite::setOpacity(GLubyte opacity)
{
    CCNodeRGBA::setOpacity(opacity);
    updateColor();
}

void CCSprite::updateDisplayedOpacity(GLubyte parentOpacity)
{
    CCNodeRGBA::updateDisplayedOpacity(parentOpacity);
    updateColor();
}

void CCSprite::setOpacityModifyRGB(bool modify)
{
    if (m_bOpacityModifyRGB != modify)
    {
        m_bOpacityModifyRGB = modify;
        updateColor();
    }
}

bool CCSprite::isOpacityModifyRGB()
{
    return m_bOpacityModifyRGB;
}

void CCSprite::setDisplayFrameWithAnimationName(const char* animationName, int frameIndex)
{
    CCAssert(animationName, "CCSprite#setDisplayFrameWithAnimationName. animationName must not be NULL");
    CCAnimation* a = CCAnimationCache::sharedAnimationCache()->animationByName(animationName);
    CCAssert(a, "CCSprite#setDisplayFrameWithAnimationName: Frame not found");
    CCArray* frames = a->getFrames();
    CCAssert(frameIndex >= 0 && static_cast<unsigned int>(frameIndex) < frames->count(),
             "CCSprite#setDisplayFrame. Invalid frame");
    // Only the picture is taken from this entry; its delay and dictionary play no part. Indexes
    // count from 0, so an animation of 4 entries accepts 0 to 3.
    CCAnimationFrame* frame = static_cast<CCAnimationFrame*>(frames->objectAtIndex(static_cast<unsigned int>(frameIndex)));
    setDisplayFrame(frame->getSpriteFrame());
}

NS_CC_END
