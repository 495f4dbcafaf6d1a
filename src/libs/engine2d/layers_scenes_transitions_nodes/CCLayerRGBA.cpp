/*
 * Stores the colour and opacity set on the layer apart from the values displayed after a parent's
 * are multiplied in. A setter records the real value and, if the layer's cascade flag is on, takes
 * the parent's displayed value and recomputes. The update methods then pass the result down, so a
 * change travels from the changed node through its cascading descendants. Opacity and colour
 * follow the same path under separate flags.
 */
#include "layers_scenes_transitions_nodes/CCLayerRGBA.h"

NS_CC_BEGIN

namespace {

const GLubyte kOpaque = 255;
const ccColor3B kWhite = {255, 255, 255};

// Treats 255 as a factor of one, so an opaque or white parent leaves the value unchanged. The
// product is computed as int, so it cannot overflow a byte, and the division rounds down: 128
// under a parent of 128 gives 16384 / 255 = 64.
GLubyte scaleChannel(GLubyte real, GLubyte parent)
{
    return static_cast<GLubyte>(real * parent / 255);
}

} // namespace

CCLayerRGBA::CCLayerRGBA()
    : _displayedOpacity(kOpaque)
    , _realOpacity(kOpaque)
    , _displayedColor(kWhite)
    , _realColor(kWhite)
    , _cascadeOpacityEnabled(false)
    , _cascadeColorEnabled(false)
{
}

CCLayerRGBA::~CCLayerRGBA()
{
}

CCLayerRGBA* CCLayerRGBA::create()
{
    CCLayerRGBA* pRet = new CCLayerRGBA();
    if (pRet->init())
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_DELETE(pRet);
    return nullptr;
}

bool CCLayerRGBA::init()
{
    if (!CCLayer::init())
    {
        return false;
    }
    _displayedOpacity = _realOpacity = kOpaque;
    _displayedColor = _realColor = kWhite;
    setCascadeOpacityEnabled(false);
    setCascadeColorEnabled(false);
    return true;
}

CCRGBAProtocol* CCLayerRGBA::cascadingParent(bool (CCRGBAProtocol::*isCascading)())
{
    // CCNode and CCRGBAProtocol are separate bases, so only a dynamic cast can cross between them;
    // it gives null for a missing parent or one without the interface.
    CCRGBAProtocol* pParent = dynamic_cast<CCRGBAProtocol*>(m_pParent);
    if (pParent && (pParent->*isCascading)())
    {
        return pParent;
    }
    return nullptr;
}

GLubyte CCLayerRGBA::getOpacity()
{
    return _realOpacity;
}

GLubyte CCLayerRGBA::getDisplayedOpacity()
{
    return _displayedOpacity;
}

void CCLayerRGBA::setOpacity(GLubyte opacity)
{
    // With the cascade off this is the final value; otherwise it is recomputed below from the
    // parent, or from full opacity if no parent cascades.
    _displayedOpacity = _realOpacity = opacity;
    if (_cascadeOpacityEnabled)
    {
        CCRGBAProtocol* pParent = cascadingParent(&CCRGBAProtocol::isCascadeOpacityEnabled);
        updateDisplayedOpacity(pParent ? pParent->getDisplayedOpacity() : kOpaque);
    }
}

// Starts from the real opacity, not the displayed one, so repeated updates do not compound. The
// layer's own flag does not stop the parent's value from applying here; it only decides whether
// the result goes on to the children.
void CCLayerRGBA::updateDisplayedOpacity(GLubyte parentOpacity)
{
    _displayedOpacity = scaleChannel(_realOpacity, parentOpacity);
    if (!_cascadeOpacityEnabled || !m_pChildren)
    {
        return;
    }
    for (unsigned int i = 0; i < m_pChildren->data->num; ++i)
    {
        CCRGBAProtocol* pItem = dynamic_cast<CCRGBAProtocol*>(m_pChildren->data->arr[i]);
        if (pItem)
        {
            pItem->updateDisplayedOpacity(_displayedOpacity);
        }
    }
}

bool CCLayerRGBA::isCascadeOpacityEnabled()
{
    return _cascadeOpacityEnabled;
}

void CCLayerRGBA::setCascadeOpacityEnabled(bool cascadeOpacityEnabled)
{
    // Only the flag changes; displayed values stay as they are until the next setter or update
    // call.
    _cascadeOpacityEnabled = cascadeOpacityEnabled;
}

const ccColor3B& CCLayerRGBA::getColor()
{
    return _realColor;
}

const ccColor3B& CCLayerRGBA::getDisplayedColor()
{
    return _displayedColor;
}

void CCLayerRGBA::setColor(const ccColor3B& color)
{
    _displayedColor = _realColor = color;
    if (_cascadeColorEnabled)
    {
        CCRGBAProtocol* pParent = cascadingParent(&CCRGBAProtocol::isCascadeColorEnabled);
        updateDisplayedColor(pParent ? pParent->getDisplayedColor() : kWhite);
    }
}

// Scales each channel by itself: real red 200 under a parent red of 128 displays as 25600 / 255 =
// 100.
void CCLayerRGBA::updateDisplayedColor(const ccColor3B& parentColor)
{
    _displayedColor.r = scaleChannel(_realColor.r, parentColor.r);
    _displayedColor.g = scaleChannel(_realColor.g, parentColor.g);
    _displayedColor.b = scaleChannel(_realColor.b, parentColor.b);
    if (!_cascadeColorEnabled || !m_pChildren)
    {
        return;
    }
    for (unsigned int i = 0; i < m_pChildren->data->num; ++i)
    {
        CCRGBAProtocol* pItem = dynamic_cast<CCRGBAProtocol*>(m_pChildren->data->arr[i]);
        if (pItem)
        {
            pItem->updateDisplayedColor(_displayedColor);
        }
    }
}

bool CCLayerRGBA::isCascadeColorEnabled()
{
    return _cascadeColorEnabled;
}

void CCLayerRGBA::setCascadeColorEnabled(bool cascadeColorEnabled)
{
    _cascadeColorEnabled = cascadeColorEnabled;
}

void CCLayerRGBA::setOpacityModifyRGB(bool bValue)
{
    CC_UNUSED_PARAM(bValue);
}

bool CCLayerRGBA::isOpacityModifyRGB()
{
    return false;
}

NS_CC_END
