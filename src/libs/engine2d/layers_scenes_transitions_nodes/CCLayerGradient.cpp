/*
 * Turns the flat quad of CCLayerColor into a linear blend between two colours by giving each
 * corner its own share of them; the GPU fills in the rest. The start colour is the layer's
 * ordinary colour, while the end colour, both opacities and the direction are kept here. Setters
 * store their value and have updateColor work out the corners again, so the next draw shows the
 * change.
 */
#include "layers_scenes_transitions_nodes/CCLayerGradient.h"

#include <cmath>

#include "support/CCPointExtension.h"

NS_CC_BEGIN

namespace {

const ccColor4B kOpaqueBlack = {0, 0, 0, 255};
const CCPoint kTopToBottom(0.0f, -1.0f);

enum { kBottomLeft, kBottomRight, kTopLeft, kTopRight };

// Here t is the share of the start colour: 1 gives start and 0 gives end.
ccColor4F mix(const ccColor4F& start, const ccColor4F& end, float t)
{
    ccColor4F c;
    c.r = end.r + (start.r - end.r) * t;
    c.g = end.g + (start.g - end.g) * t;
    c.b = end.b + (start.b - end.b) * t;
    c.a = end.a + (start.a - end.a) * t;
    return c;
}

} // namespace

CCLayerGradient::CCLayerGradient()
    : m_endColor()
    , m_cStartOpacity(0)
    , m_cEndOpacity(0)
    , m_bCompressedInterpolation(false)
{
}

CCLayerGradient::~CCLayerGradient()
{
}

CCLayerGradient* CCLayerGradient::create()
{
    CCLayerGradient* pRet = new CCLayerGradient();
    if (pRet->init())
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_DELETE(pRet);
    return nullptr;
}

CCLayerGradient* CCLayerGradient::create(const ccColor4B& start, const ccColor4B& end)
{
    CCLayerGradient* pRet = new CCLayerGradient();
    if (pRet->initWithColor(start, end))
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_DELETE(pRet);
    return nullptr;
}

CCLayerGradient* CCLayerGradient::create(const ccColor4B& start, const ccColor4B& end, const CCPoint& v)
{
    CCLayerGradient* pRet = new CCLayerGradient();
    if (pRet->initWithColor(start, end, v))
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_DELETE(pRet);
    return nullptr;
}

bool CCLayerGradient::init()
{
    return initWithColor(kOpaqueBlack, kOpaqueBlack);
}

bool CCLayerGradient::initWithColor(const ccColor4B& start, const ccColor4B& end)
{
    return initWithColor(start, end, kTopToBottom);
}

bool CCLayerGradient::initWithColor(const ccColor4B& start, const ccColor4B& end, const CCPoint& v)
{
    // The fields must be set before the base init, which calls this class's updateColor.
    m_endColor.r = end.r;
    m_endColor.g = end.g;
    m_endColor.b = end.b;
    m_cEndOpacity = end.a;
    m_cStartOpacity = start.a;
    m_AlongVector = v;
    m_bCompressedInterpolation = true;
    // The start opacity travels in m_cStartOpacity, so the layer's own opacity begins at 255.
    // Passing start.a here too would apply it twice: 128 would come out as an alpha of about 0.25
    // instead of 0.5.
    return CCLayerColor::initWithColor(ccc4(start.r, start.g, start.b, 255));
}

void CCLayerGradient::updateColor()
{
    CCLayerColor::updateColor();

    const float h = ccpLength(m_AlongVector);
    // Without a direction the corners keep the flat start colour from the base call, and the
    // division below is avoided.
    if (h == 0.0f)
    {
        return;
    }
    const float c = sqrtf(2.0f);
    CCPoint u(m_AlongVector.x / h, m_AlongVector.y / h);
    if (m_bCompressedInterpolation)
    {
        // Stretches u until |u.x| + |u.y| equals c, so that the shares below run the full way from
        // 0 to 1. Downwards, (0, -1) becomes (0, -1.414): the bottom corners get 0, the pure end
        // colour, and the top ones 1, the pure start colour. Unstretched they would get about
        // 0.146 and 0.854, so neither pure colour would show.
        u = ccpMult(u, c / (fabsf(u.x) + fabsf(u.y)));
    }

    // The layer's opacity scales both ends: a start opacity of 128 under a displayed opacity of
    // 128 gives an alpha of about 0.25.
    const float opacity = _displayedOpacity / 255.0f;
    const ccColor4F start = {_displayedColor.r / 255.0f, _displayedColor.g / 255.0f, _displayedColor.b / 255.0f,
                             m_cStartOpacity * opacity / 255.0f};
    const ccColor4F end = {m_endColor.r / 255.0f, m_endColor.g / 255.0f, m_endColor.b / 255.0f,
                           m_cEndOpacity * opacity / 255.0f};

    // A corner's share of the start colour falls the further it lies along the vector. For (1, 1)
    // the bottom-left gets 1, the top-right 0 and the other two 0.5.
    m_pSquareColors[kBottomLeft] = mix(start, end, (c + u.x + u.y) / (2.0f * c));
    m_pSquareColors[kBottomRight] = mix(start, end, (c - u.x + u.y) / (2.0f * c));
    m_pSquareColors[kTopLeft] = mix(start, end, (c + u.x - u.y) / (2.0f * c));
    m_pSquareColors[kTopRight] = mix(start, end, (c - u.x - u.y) / (2.0f * c));
}

const ccColor3B& CCLayerGradient::getStartColor()
{
    return _realColor;
}

void CCLayerGradient::setStartColor(const ccColor3B& color)
{
    // No updateColor is needed here, because CCLayerColor::setColor calls it.
    setColor(color);
}

const ccColor3B& CCLayerGradient::getEndColor()
{
    return m_endColor;
}

void CCLayerGradient::setEndColor(const ccColor3B& color)
{
    m_endColor = color;
    updateColor();
}

GLubyte CCLayerGradient::getStartOpacity()
{
    return m_cStartOpacity;
}

void CCLayerGradient::setStartOpacity(GLubyte opacity)
{
    m_cStartOpacity = opacity;
    updateColor();
}

GLubyte CCLayerGradient::getEndOpacity()
{
    return m_cEndOpacity;
}

void CCLayerGradient::setEndOpacity(GLubyte opacity)
{
    m_cEndOpacity = opacity;
    updateColor();
}

const CCPoint& CCLayerGradient::getVector()
{
    return m_AlongVector;
}

void CCLayerGradient::setVector(const CCPoint& vector)
{
    // Only the direction counts, as updateColor divides by the length: (0, -5) looks the same as
    // (0, -1).
    m_AlongVector = vector;
    updateColor();
}

void CCLayerGradient::setCompressedInterpolation(bool compress)
{
    m_bCompressedInterpolation = compress;
    updateColor();
}

bool CCLayerGradient::isCompressedInterpolation()
{
    return m_bCompressedInterpolation;
}

NS_CC_END
