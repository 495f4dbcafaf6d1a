/*
 * Draws a run of textured quads from one atlas with a single colour uniform. Initialisation
 * creates the atlas, derives blending and colour handling from the texture's alpha format, counts
 * the cells that fit, and fetches the shader uniform that draw fills in. The unscaled colour is
 * kept beside the one held by the base class, because premultiplied textures need the colour
 * scaled by opacity. Setting colour, opacity or the modify flag therefore passes through setColor,
 * which keeps the two in step.
 */
#include "base_nodes/CCAtlasNode.h"

#include "ccMacros.h"
#include "platform/CCGLDispatch.h"
#include "shaders/CCGLProgram.h"
#include "shaders/CCShaderCache.h"
#include "shaders/ccGLStateCache.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureAtlas.h"
#include "textures/CCTextureCache.h"

NS_CC_BEGIN

namespace {

const ccBlendFunc kPremultipliedBlend = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
const ccBlendFunc kStraightAlphaBlend = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
const float kChannelMax = 255.0f;
const ccColor3B kWhite = {255, 255, 255};

} // namespace

CCAtlasNode::CCAtlasNode()
    : m_uItemsPerRow(0)
    , m_uItemsPerColumn(0)
    , m_uItemWidth(0)
    , m_uItemHeight(0)
    , m_tColorUnmodified(kWhite)
    , m_pTextureAtlas(nullptr)
    , m_bIsOpacityModifyRGB(false)
    , m_tBlendFunc(kPremultipliedBlend)
    , m_uQuadsToDraw(0)
    , m_nUniformColor(0)
    , m_bIgnoreContentScaleFactor(false)
{
}

CCAtlasNode::~CCAtlasNode()
{
    // The node owns one reference to its atlas, taken by new in initWithTexture or by the retain
    // in setTextureAtlas.
    CC_SAFE_RELEASE(m_pTextureAtlas);
}

CCAtlasNode* CCAtlasNode::create(const char* tile, unsigned int tileWidth, unsigned int tileHeight,
                                 unsigned int itemsToRender)
{
    CCAtlasNode* pRet = new CCAtlasNode();
    if (pRet->initWithTileFile(tile, tileWidth, tileHeight, itemsToRender))
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_DELETE(pRet);
    return nullptr;
}

bool CCAtlasNode::initWithTileFile(const char* tile, unsigned int tileWidth, unsigned int tileHeight,
                                   unsigned int itemsToRender)
{
    CCAssert(tile != nullptr, "title should not be null");
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(tile);
    // A null texture from a failed load is turned into a false result there.
    return initWithTexture(texture, tileWidth, tileHeight, itemsToRender);
}

bool CCAtlasNode::initWithTexture(CCTexture2D* texture, unsigned int tileWidth, unsigned int tileHeight,
                                  unsigned int itemsToRender)
{
    m_uItemWidth = tileWidth;
    m_uItemHeight = tileHeight;
    m_tColorUnmodified = kWhite;
    m_bIsOpacityModifyRGB = true;
    // Must come before updateBlendFunc, which replaces this value just for textures without
    // premultiplied alpha.
    m_tBlendFunc = kPremultipliedBlend;

    // Drops the atlas of an earlier initialisation, so running it again does not leak.
    CC_SAFE_RELEASE_NULL(m_pTextureAtlas);
    m_pTextureAtlas = new CCTextureAtlas();
    if (!texture || !m_pTextureAtlas->initWithTexture(texture, itemsToRender))
    {
        CCLog("engine2d: Could not initialize CCAtlasNode. Invalid Texture.");
        CC_SAFE_RELEASE_NULL(m_pTextureAtlas);
        return false;
    }

    // These three read the texture through the atlas, so they can run only once the atlas has been
    // initialised.
    updateBlendFunc();
    updateOpacityModifyRGB();
    calculateMaxItems();
    m_uQuadsToDraw = itemsToRender;

    setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTexture_uColor));
    m_nUniformColor = glGetUniformLocation(getShaderProgram()->getProgram(), "u_color");
    return true;
}

void CCAtlasNode::calculateMaxItems()
{
    CCTexture2D* texture = m_pTextureAtlas->getTexture();
    CCSize size = m_bIgnoreContentScaleFactor ? texture->getContentSizeInPixels() : texture->getContentSize();
    // The cast drops a partial cell: a height of 100 with items of 32 gives 3. An item size of 0
    // gives 0 cells instead of a division by zero.
    m_uItemsPerColumn = m_uItemHeight ? static_cast<unsigned int>(size.height / m_uItemHeight) : 0;
    m_uItemsPerRow = m_uItemWidth ? static_cast<unsigned int>(size.width / m_uItemWidth) : 0;
}

void CCAtlasNode::updateAtlasValues()
{
    // Reaching this base version means a subclass has not supplied its own.
    CCAssert(false, "CCAtlasNode:Abstract updateAtlasValue not overridden");
}

void CCAtlasNode::draw()
{
    CC_NODE_DRAW_SETUP();
    ccGLBlendFunc(m_tBlendFunc.src, m_tBlendFunc.dst);

    // The uniform takes channels from 0 to 1, so a byte of 255 becomes 1.0.
    GLfloat colors[4] = {_displayedColor.r / kChannelMax, _displayedColor.g / kChannelMax,
                         _displayedColor.b / kChannelMax, _displayedOpacity / kChannelMax};
    getShaderProgram()->setUniformLocationWith4fv(m_nUniformColor, colors, 1);
    m_pTextureAtlas->drawNumberOfQuads(m_uQuadsToDraw, 0);
}

const ccColor3B& CCAtlasNode::getColor()
{
    if (m_bIsOpacityModifyRGB)
    {
        // The base class holds the colour already scaled by opacity, so callers are given back the
        // one they set.
        return m_tColorUnmodified;
    }
    return CCNodeRGBA::getColor();
}

void CCAtlasNode::setColor(const ccColor3B& color3)
{
    ccColor3B tmp = color3;
    m_tColorUnmodified = color3;
    if (m_bIsOpacityModifyRGB)
    {
        // Multiplying before the integer division keeps the precision: 200 at opacity 128 is 25600
        // / 255, stored as 100.
        tmp.r = static_cast<GLubyte>(tmp.r * _displayedOpacity / 255);
        tmp.g = static_cast<GLubyte>(tmp.g * _displayedOpacity / 255);
        tmp.b = static_cast<GLubyte>(tmp.b * _displayedOpacity / 255);
    }
    CCNodeRGBA::setColor(tmp);
}

void CCAtlasNode::setOpacity(GLubyte opacity)
{
    // Comes first because setColor below scales by the displayed opacity.
    CCNodeRGBA::setOpacity(opacity);
    // With premultiplied alpha the colour carries the opacity too.
    if (m_bIsOpacityModifyRGB)
    {
        // Starting from the unscaled colour keeps repeated opacity changes from darkening it step
        // by step.
        setColor(m_tColorUnmodified);
    }
}

void CCAtlasNode::setOpacityModifyRGB(bool bValue)
{
    // Read before the flag changes, since getColor picks its source by the flag. Switching from
    // true to false thus hands setColor the full colour, not the scaled one.
    ccColor3B oldColor = getColor();
    m_bIsOpacityModifyRGB = bValue;
    setColor(oldColor);
}

bool CCAtlasNode::isOpacityModifyRGB()
{
    return m_bIsOpacityModifyRGB;
}

void CCAtlasNode::updateOpacityModifyRGB()
{
    m_bIsOpacityModifyRGB = m_pTextureAtlas->getTexture()->hasPremultipliedAlpha();
}

void CCAtlasNode::setIgnoreContentScaleFactor(bool bIgnoreContentScaleFactor)
{
    m_bIgnoreContentScaleFactor = bIgnoreContentScaleFactor;
}

ccBlendFunc CCAtlasNode::getBlendFunc()
{
    return m_tBlendFunc;
}

void CCAtlasNode::setBlendFunc(ccBlendFunc blendFunc)
{
    m_tBlendFunc = blendFunc;
}

void CCAtlasNode::updateBlendFunc()
{
    if (!m_pTextureAtlas->getTexture()->hasPremultipliedAlpha())
    {
        m_tBlendFunc = kStraightAlphaBlend;
    }
}

CCTexture2D* CCAtlasNode::getTexture()
{
    return m_pTextureAtlas ? m_pTextureAtlas->getTexture() : nullptr;
}

void CCAtlasNode::setTexture(CCTexture2D* texture)
{
    // Needs an existing atlas, unlike getTexture, which answers null without one. The new texture
    // must be in place before the two updates ask for its alpha format.
    m_pTextureAtlas->setTexture(texture);
    updateBlendFunc();
    updateOpacityModifyRGB();
}

CCTextureAtlas* CCAtlasNode::getTextureAtlas()
{
    return m_pTextureAtlas;
}

void CCAtlasNode::setTextureAtlas(CCTextureAtlas* textureAtlas)
{
    // Retaining before releasing keeps the atlas alive when the same one is passed in again.
    CC_SAFE_RETAIN(textureAtlas);
    CC_SAFE_RELEASE(m_pTextureAtlas);
    m_pTextureAtlas = textureAtlas;
}

unsigned int CCAtlasNode::getQuadsToDraw()
{
    return m_uQuadsToDraw;
}

void CCAtlasNode::setQuadsToDraw(unsigned int quadsToDraw)
{
    m_uQuadsToDraw = quadsToDraw;
}

NS_CC_END
