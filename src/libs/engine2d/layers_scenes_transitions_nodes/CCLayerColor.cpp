/*
 * Paints a layer's rectangle with vertex colours, blended over what is already drawn. Two arrays
 * feed the draw call: setContentSize keeps the corner positions in step with the size, and
 * updateColor keeps the corner colours in step with the displayed colour and opacity. Changes of
 * colour first go through CCLayerRGBA, which works out the displayed values, and then through the
 * virtual updateColor, where a subclass can give the corners different colours. One of the init
 * methods must run before drawing, since they set the shader program.
 */
#include "layers_scenes_transitions_nodes/CCLayerColor.h"

#include "CCDirector.h"
#include "ccMacros.h"
#include "shaders/CCGLProgram.h"
#include "shaders/CCShaderCache.h"
#include "shaders/ccGLStateCache.h"

NS_CC_BEGIN

namespace {

const ccColor4B kTransparentBlack = {0, 0, 0, 0};

// The order of a triangle strip: the first three corners make one triangle and the last three the
// other. In an order around the edge the two triangles would not fill the rectangle.
enum { kBottomLeft, kBottomRight, kTopLeft, kTopRight };

} // namespace

CCLayerColor::CCLayerColor()
    : m_pSquareVertices()
    , m_pSquareColors()
{
    // Holds only until initWithColor, which switches to blending by the source alpha.
    m_tBlendFunc.src = GL_ONE;
    m_tBlendFunc.dst = GL_ONE_MINUS_SRC_ALPHA;
}

CCLayerColor::~CCLayerColor()
{
}

CCLayerColor* CCLayerColor::create()
{
    CCLayerColor* pRet = new CCLayerColor();
    if (pRet->init())
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_DELETE(pRet);
    return nullptr;
}

CCLayerColor* CCLayerColor::create(const ccColor4B& color)
{
    CCLayerColor* pRet = new CCLayerColor();
    if (pRet->initWithColor(color))
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_DELETE(pRet);
    return nullptr;
}

CCLayerColor* CCLayerColor::create(const ccColor4B& color, GLfloat width, GLfloat height)
{
    CCLayerColor* pRet = new CCLayerColor();
    if (pRet->initWithColor(color, width, height))
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_DELETE(pRet);
    return nullptr;
}

bool CCLayerColor::init()
{
    CCSize winSize = CCDirector::sharedDirector()->getWinSize();
    return initWithColor(kTransparentBlack, winSize.width, winSize.height);
}

bool CCLayerColor::initWithColor(const ccColor4B& color)
{
    CCSize winSize = CCDirector::sharedDirector()->getWinSize();
    return initWithColor(color, winSize.width, winSize.height);
}

// The other init methods and the create functions end up here. A subclass whose updateColor reads
// fields of its own must set them before calling this, because updateColor runs inside it.
bool CCLayerColor::initWithColor(const ccColor4B& color, GLfloat width, GLfloat height)
{
    if (!CCLayer::init())
    {
        return false;
    }
    m_tBlendFunc.src = GL_SRC_ALPHA;
    m_tBlendFunc.dst = GL_ONE_MINUS_SRC_ALPHA;

    _displayedColor.r = _realColor.r = color.r;
    _displayedColor.g = _realColor.g = color.g;
    _displayedColor.b = _realColor.b = color.b;
    _displayedOpacity = _realOpacity = color.a;

    // CCLayer::init has already moved the corners to the window size through the virtual
    // setContentSize. The bottom-left corner and the zero sides of its neighbours are not written
    // again after this loop.
    for (ccVertex2F& vertex : m_pSquareVertices)
    {
        vertex.x = 0.0f;
        vertex.y = 0.0f;
    }
    updateColor();
    setContentSize(CCSize(width, height));
    setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionColor));
    return true;
}

ccBlendFunc CCLayerColor::getBlendFunc()
{
    return m_tBlendFunc;
}

void CCLayerColor::setBlendFunc(ccBlendFunc blendFunc)
{
    m_tBlendFunc = blendFunc;
}

void CCLayerColor::setContentSize(const CCSize& size)
{
    // Only the coordinates that depend on the size are written; a size of 200 by 100 gives (0, 0),
    // (200, 0), (0, 100) and (200, 100).
    m_pSquareVertices[kBottomRight].x = size.width;
    m_pSquareVertices[kTopLeft].y = size.height;
    m_pSquareVertices[kTopRight].x = size.width;
    m_pSquareVertices[kTopRight].y = size.height;
    CCLayer::setContentSize(size);
}

void CCLayerColor::changeWidthAndHeight(GLfloat w, GLfloat h)
{
    setContentSize(CCSize(w, h));
}

void CCLayerColor::changeWidth(GLfloat w)
{
    setContentSize(CCSize(w, m_obContentSize.height));
}

void CCLayerColor::changeHeight(GLfloat h)
{
    setContentSize(CCSize(m_obContentSize.width, h));
}

// Bytes become the 0 to 1 floats the shader takes: an opacity of 128 gives an alpha of about
// 0.502.
void CCLayerColor::updateColor()
{
    for (ccColor4F& corner : m_pSquareColors)
    {
        corner.r = _displayedColor.r / 255.0f;
        corner.g = _displayedColor.g / 255.0f;
        corner.b = _displayedColor.b / 255.0f;
        corner.a = _displayedOpacity / 255.0f;
    }
}

void CCLayerColor::setColor(const ccColor3B& color)
{
    // The base call must come first, as updateColor reads the displayed colour it leaves behind.
    CCLayerRGBA::setColor(color);
    updateColor();
}

void CCLayerColor::setOpacity(GLubyte opacity)
{
    CCLayerRGBA::setOpacity(opacity);
    updateColor();
}

// A colour or opacity that cascades down from a parent must show too, not only one set
// on the layer itself.
void CCLayerColor::updateDisplayedColor(const ccColor3B& parentColor)
{
    CCLayerRGBA::updateDisplayedColor(parentColor);
    updateColor();
}

void CCLayerColor::updateDisplayedOpacity(GLubyte parentOpacity)
{
    CCLayerRGBA::updateDisplayedOpacity(parentOpacity);
    updateColor();
}

bool CCLayerColor::drawsNothing()
{
    // Zero alpha leaves the pixels alone only under this blending, where the result is source * 0
    // + destination * 1. With GL_ONE as the source factor the colour would still be added, and
    // another shader may not take its alpha from the corners.
    if (m_tBlendFunc.src != GL_SRC_ALPHA || m_tBlendFunc.dst != GL_ONE_MINUS_SRC_ALPHA
        || getShaderProgram() != CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionColor))
    {
        return false;
    }
    for (const ccColor4F& corner : m_pSquareColors)
    {
        // One visible corner is enough, since its alpha spreads across the quad, as in a gradient
        // that fades out.
        if (corner.a > 0.0f)
        {
            return false;
        }
    }
    return true;
}

void CCLayerColor::draw()
{
    if (drawsNothing())
    {
        return;
    }
    ccGLEnable(m_eGLServerState);
    CCGLProgram* pProgram = getShaderProgram();
    CCAssert(pProgram, "No shader program set for this node");
    // Uniforms go to the program in use, so this has to come before setting them.
    pProgram->use();
    pProgram->setUniformsForBuiltins();

    ccGLEnableVertexAttribs(kCCVertexAttribFlag_Position | kCCVertexAttribFlag_Color);
    // Both pointers lead to the layer's own memory, which OpenGL reads during glDrawArrays; with a
    // buffer bound to GL_ARRAY_BUFFER they would be taken as offsets into it.
    glVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, m_pSquareVertices);
    glVertexAttribPointer(kCCVertexAttrib_Color, 4, GL_FLOAT, GL_FALSE, 0, m_pSquareColors);
    ccGLBlendFunc(m_tBlendFunc.src, m_tBlendFunc.dst);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, kCorners);

    g_uNumberOfDraws++;
}

NS_CC_END
