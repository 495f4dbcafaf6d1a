#include "Editor/GUI/GUIRenderer.h"

NS_CC_EXT_BEGIN

GUIRenderer* GUIRenderer::create()
{
    GUIRenderer* renderer = new GUIRenderer();
    if (!renderer->init())
    {
        delete renderer;
        return nullptr;
    }
    renderer->autorelease();
    return renderer;
}

void GUIRenderer::visit()
{
    if (m_bEnabled)
    {
        CCNodeRGBA::visit();
    }
}

NS_CC_EXT_END
