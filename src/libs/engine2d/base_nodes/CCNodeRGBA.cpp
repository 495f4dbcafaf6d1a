/*
 * Works out the colour and opacity a node shows from its own values and those of its parent. A
 * setter stores the real value, looks up the parent's displayed value if this node cascades, and
 * passes it to the matching update method. That method scales the real value and hands the result
 * to the children, which do the same one level down. Opacity and colour run through separate flags
 * but share the parent lookup and the child walk.
 */
#include "base_nodes/CCNodeRGBA.h"

NS_CC_BEGIN

namespace {

const GLubyte kOpaque = 255;
const ccColor3B kWhite = {255, 255, 255};

// Treats 255 as the neutral factor and drops the fraction: 200 under a parent of 128 gives 25600 /
// 255.0 = 100.39, stored as 100.
GLubyte scaleChannel(GLubyte real, GLubyte parent)
{
    return static_cast<GLubyte>(real * parent / 255.0);
}

} // namespace

CCNodeRGBA::CCNodeRGBA()
    : _displayedOpacity(kOpaque)
    , _realOpacity(kOpaque)
    , _displayedColor(kWhite)
    , _realColor(kWhite)
    , _cascadeColorEnabled(false)
    , _cascadeOpacityEnabled(false)
{
}

CCNodeRGBA::~CCNodeRGBA()
{
}

CCNodeRGBA* CCNodeRGBA::create()
{
    CCNodeRGBA* pRet = new CCNodeRGBA();
    if (pRet->init())
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_DELETE(pRet);
    return nullptr;
}

bool CCNodeRGBA::init()
{
    if (!CCNode::init())
    {
        return false;
    }
    _displayedOpacity = _realOpacity = kOpaque;
    _displayedColor = _realColor = kWhite;
    _cascadeOpacityEnabled = _cascadeColorEnabled = false;
    return true;
}

// The cast yields null both for a missing parent and for one without the colour interface, so
// callers get null in those cases as well as when the parent's flag is off, and use the neutral
// value instead.
CCRGBAProtocol* CCNodeRGBA::cascadingParent(bool (CCRGBAProtocol::*isCascading)())
{
    CCRGBAProtocol* pParent = dynamic_cast<CCRGBAProtocol*>(m_pParent);
    if (pParent && (pParent->*isCascading)())
    {
        return pParent;
    }
    return nullptr;
}

GLubyte CCNodeRGBA::getOpacity()
{
    return _realOpacity;
}

GLubyte CCNodeRGBA::getDisplayedOpacity()
{
    return _displayedOpacity;
}

void CCNodeRGBA::setOpacity(GLubyte opacity)
{
    _displayedOpacity = _realOpacity = opacity;
    // With the flag off the displayed value stays equal to the real one, whatever the parent
    // shows.
    if (_cascadeOpacityEnabled)
    {
        CCRGBAProtocol* pParent = cascadingParent(&CCRGBAProtocol::isCascadeOpacityEnabled);
        updateDisplayedOpacity(pParent ? pParent->getDisplayedOpacity() : kOpaque);
    }
}

void CCNodeRGBA::updateDisplayedOpacity(GLubyte parentOpacity)
{
    // Scaling happens even when this node's own flag is off; the flag only decides whether the
    // result travels on to the children.
    _displayedOpacity = scaleChannel(_realOpacity, parentOpacity);
    if (!_cascadeOpacityEnabled || !m_pChildren)
    {
        return;
    }
    forEachRGBAChild([this](CCRGBAProtocol* pItem) { pItem->updateDisplayedOpacity(_displayedOpacity); });
}

void CCNodeRGBA::forEachRGBAChild(const std::function<void(CCRGBAProtocol*)>& visit)
{
    // Callers must have checked that the child list exists, since it is read here without a test.
    for (unsigned int i = 0; i < m_pChildren->count(); ++i)
    {
        CCObject* pChild = m_pChildren->data->arr[i];
        if (!pChild)
        {
            break;
        }
        if (CCRGBAProtocol* pItem = dynamic_cast<CCRGBAProtocol*>(pChild))
        {
            visit(pItem);
        }
    }
}

bool CCNodeRGBA::isCascadeOpacityEnabled()
{
    return _cascadeOpacityEnabled;
}

void CCNodeRGBA::setCascadeOpacityEnabled(bool cascadeOpacityEnabled)
{
    _cascadeOpacityEnabled = cascadeOpacityEnabled;
}

const ccColor3B& CCNodeRGBA::getColor()
{
    return _realColor;
}

const ccColor3B& CCNodeRGBA::getDisplayedColor()
{
    return _displayedColor;
}

void CCNodeRGBA::setColor(const ccColor3B& color)
{
    _displayedColor = _realColor = color;
    if (_cascadeColorEnabled)
    {
        CCRGBAProtocol* pParent = cascadingParent(&CCRGBAProtocol::isCascadeColorEnabled);
        updateDisplayedColor(pParent ? pParent->getDisplayedColor() : kWhite);
    }
}

void CCNodeRGBA::updateDisplayedColor(const ccColor3B& parentColor)
{
    _displayedColor.r = scaleChannel(_realColor.r, parentColor.r);
    _displayedColor.g = scaleChannel(_realColor.g, parentColor.g);
    _displayedColor.b = scaleChannel(_realColor.b, parentColor.b);
    // The null test also protects the walk below, as a node may have no child list.
    if (!_cascadeColorEnabled || !m_pChildren)
    {
        return;
    }
    forEachRGBAChild([this](CCRGBAProtocol* pItem) { pItem->updateDisplayedColor(_displayedColor); });
}

bool CCNodeRGBA::isCascadeColorEnabled()
{
    return _cascadeColorEnabled;
}

void CCNodeRGBA::setCascadeColorEnabled(bool cascadeColorEnabled)
{
    _cascadeColorEnabled = cascadeColorEnabled;
}

void CCNodeRGBA::setOpacityModifyRGB(bool bValue)
{
    CC_UNUSED_PARAM(bValue);
}

bool CCNodeRGBA::isOpacityModifyRGB()
{
    return false;
}

NS_CC_END
