/*
 * Keeps an indexed list of retained layers, with the shown one attached as a child. The list-based
 * factories initialise the base layer, fill the list and show index 0; a switch then removes the
 * child found through m_nEnabledLayer and adds the requested one. Because that index is what finds
 * the layer to remove, hiding has to happen before the index changes.
 */
#include "layers_scenes_transitions_nodes/CCLayerMultiplex.h"

#include "ccMacros.h"

NS_CC_BEGIN

namespace {

const unsigned int kDefaultLayerCapacity = 5;
const char kInvalidIndex[] = "Invalid index in MultiplexLayer switchTo message";

} // namespace

CCLayerMultiplex::CCLayerMultiplex()
    : m_nEnabledLayer(0)
    , m_bHasLayerList(false)
{
}

CCLayerMultiplex::~CCLayerMultiplex()
{
    for (CCLayer* pLayer : m_layers)
    {
        // Slots emptied by switchToAndReleaseMe are null, and the macro skips them.
        CC_SAFE_RELEASE(pLayer);
    }
}

CCLayerMultiplex* CCLayerMultiplex::create()
{
    CCLayerMultiplex* pRet = new CCLayerMultiplex();
    if (pRet->CCLayer::init())
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_DELETE(pRet);
    return nullptr;
}

CCLayerMultiplex* CCLayerMultiplex::create(CCLayer* layer, ...)
{
    va_list args;
    va_start(args, layer);
    CCLayerMultiplex* pRet = new CCLayerMultiplex();
    const bool bOk = pRet->initWithLayers(layer, args);
    va_end(args);
    if (bOk)
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_DELETE(pRet);
    return nullptr;
}

CCLayerMultiplex* CCLayerMultiplex::createWithLayer(CCLayer* layer)
{
    // The null ends the argument list; without it initWithLayers would read past the last
    // argument.
    return CCLayerMultiplex::create(layer, nullptr);
}

CCLayerMultiplex* CCLayerMultiplex::createWithArray(CCArray* arrayOfLayers)
{
    CCLayerMultiplex* pRet = new CCLayerMultiplex();
    if (pRet->initWithArray(arrayOfLayers))
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_DELETE(pRet);
    return nullptr;
}

void CCLayerMultiplex::startLayerList(unsigned int capacity)
{
    m_layers.reserve(capacity);
    m_bHasLayerList = true;
}

void CCLayerMultiplex::showFirstLayer()
{
    m_nEnabledLayer = 0;
    addChild(m_layers[0]);
}

bool CCLayerMultiplex::initWithLayers(CCLayer* layer, va_list params)
{
    if (!CCLayer::init())
    {
        return false;
    }
    // This only reserves space: a sixth layer still fits, because the vector grows.
    startLayerList(kDefaultLayerCapacity);
    for (CCLayer* pLayer = layer; pLayer; pLayer = va_arg(params, CCLayer*))
    {
        addLayer(pLayer);
    }
    CCAssert(!m_layers.empty(), "");
    showFirstLayer();
    return true;
}

bool CCLayerMultiplex::initWithArray(CCArray* arrayOfLayers)
{
    if (!CCLayer::init())
    {
        return false;
    }
    CCAssert(arrayOfLayers != nullptr && arrayOfLayers->count() > 0, "");
    startLayerList(arrayOfLayers->count());
    for (unsigned int i = 0; i < arrayOfLayers->count(); ++i)
    {
        addLayer(static_cast<CCLayer*>(arrayOfLayers->objectAtIndex(i)));
    }
    showFirstLayer();
    return true;
}

void CCLayerMultiplex::addLayer(CCLayer* layer)
{
    CCAssert(m_bHasLayerList, "");
    // The list's own reference keeps a layer alive while it is not a child.
    CC_SAFE_RETAIN(layer);
    m_layers.push_back(layer);
}

void CCLayerMultiplex::hideShownLayer()
{
    // Passing true also stops the layer's actions; the layer itself survives through the list's
    // reference.
    removeChild(m_layers[m_nEnabledLayer], true);
}

void CCLayerMultiplex::show(unsigned int n)
{
    m_nEnabledLayer = n;
    addChild(m_layers[n]);
}

void CCLayerMultiplex::switchTo(unsigned int n)
{
    CCAssert(n < m_layers.size() && m_layers[n] != nullptr, kInvalidIndex);
    hideShownLayer();
    show(n);
}

void CCLayerMultiplex::switchToAndReleaseMe(unsigned int n)
{
    // The shown layer's slot is emptied here, so it cannot also be the one shown next.
    CCAssert(n < m_layers.size() && m_layers[n] != nullptr && n != m_nEnabledLayer, kInvalidIndex);
    hideShownLayer();
    // Comes after the removal, which needs the pointer, and before show, which overwrites the
    // index. With layer 0 shown, a call with 2 empties slot 0 and then shows layer 2.
    CC_SAFE_RELEASE_NULL(m_layers[m_nEnabledLayer]);
    show(n);
}

NS_CC_END
