/*
 * Ties one enabled flag to both drawing and culling: a disabled node skips its whole visit,
 * children included, and reports to the culling code that it draws nothing.
 */
#include "Editor/GUI/GUIRenderer.h"

#include <typeinfo>

#include "base_nodes/CCDrawCulling.h"

NS_CC_EXT_BEGIN

namespace {

CCDrawnArea rendererArea(CCNode* node, CCRect&)
{
    return static_cast<GUIRenderer*>(node)->isEnabled() ? CCDrawnArea::kOwnRect : CCDrawnArea::kNothing;
}

// The comma expression runs the registration during static initialisation.
const bool kAreaDescribed = (CCDrawCulling::describe(typeid(GUIRenderer), rendererArea), true);

} // namespace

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
