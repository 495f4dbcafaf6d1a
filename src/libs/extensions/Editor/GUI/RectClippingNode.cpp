/*
 * Clips children to a rectangle, by scissor box when possible and by stencil otherwise. The size
 * setter redraws the stencil, and visit chooses the path for each frame. The culling callback
 * reports the same enabled and clipping flags that visit obeys, so the two must change together.
 */
#include "Editor/GUI/RectClippingNode.h"

#include <typeinfo>

#include "base_nodes/CCDrawCulling.h"
#include "draw_nodes/CCDrawNode.h"
#include "effects/CCGridBase.h"
#include "kazmath/GL/matrix.h"
#include "misc_nodes/CCRectScissor.h"

NS_CC_EXT_BEGIN

namespace {

const ccColor4F kStencilColour = {0.0f, 1.0f, 0.0f, 1.0f};
// The stencil rectangle is filled with the drawing node's half-point fringe around it, and
// the stencil takes every fragment of the fringe: the scissor box must cover it too.
const float kStencilFringe = 0.5f;
const GLfloat kNoAlphaTest = 1.0f;

// The clip only takes away from what the children draw: the node itself puts no colour
// anywhere.
CCDrawnArea clippingArea(CCNode* node, CCRect&)
{
    RectClippingNode* clip = static_cast<RectClippingNode*>(node);
    if (!clip->isEnabled())
    {
        return CCDrawnArea::kNothing;
    }
    return clip->isClippingEnabled() ? CCDrawnArea::kOwnRectClipped : CCDrawnArea::kOwnRect;
}

const bool kAreaDescribed = (CCDrawCulling::describe(typeid(RectClippingNode), clippingArea), true);

} // namespace

RectClippingNode* RectClippingNode::create()
{
    RectClippingNode* node = new RectClippingNode();
    if (!node->init())
    {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool RectClippingNode::init()
{
    m_pInnerStencil = CCDrawNode::create();
    if (m_pInnerStencil == nullptr)
    {
        return false;
    }
    // The base class receives the stencil with a shape already in it.
    drawRectangle();
    return CCClippingNode::init(m_pInnerStencil);
}

void RectClippingNode::drawRectangle()
{
    rect[0] = CCPoint(0.0f, 0.0f);
    rect[1] = CCPoint(m_clippingSize.width, 0.0f);
    rect[2] = CCPoint(m_clippingSize.width, m_clippingSize.height);
    rect[3] = CCPoint(0.0f, m_clippingSize.height);
    m_pInnerStencil->drawPolygon(rect, 4, kStencilColour, 0.0f, kStencilColour);
}

void RectClippingNode::setClippingSize(const CCSize& size)
{
    setContentSize(size);
    m_clippingSize = size;
    // Polygons add up in a draw node, so without clearing, a smaller rectangle would still clip to
    // the old larger one.
    m_pInnerStencil->clear();
    drawRectangle();
}

void RectClippingNode::visit()
{
    if (!m_bEnabled || !isVisible())
    {
        return;
    }
    if (!m_bClippingEnabled)
    {
        CCNode::visit();
        return;
    }
    // A false result means no children were drawn yet, so the stencil path can draw them without
    // doubling.
    if (!visitScissored())
    {
        CCClippingNode::visit();
    }
}

// A scissor box can replace the stencil only if the stencil is still the plain rectangle: same
// node, visible, untransformed, not inverted, with no alpha test and no active grid.
bool RectClippingNode::stencilIsOwnRectangle()
{
    return getStencil() == m_pInnerStencil && m_pInnerStencil->isVisible()
           && CCAffineTransformEqualToTransform(m_pInnerStencil->nodeToParentTransform(), CCAffineTransformIdentity)
           && !isInverted() && getAlphaThreshold() >= kNoAlphaTest && !(getGrid() && getGrid()->isActive());
}

bool RectClippingNode::visitScissored()
{
    if (!stencilIsOwnRectangle())
    {
        return false;
    }
    // A 100 by 50 clip becomes origin (-0.5, -0.5) and size 101 by 51.
    const CCRect drawn(-kStencilFringe, -kStencilFringe, m_clippingSize.width + 2.0f * kStencilFringe,
                       m_clippingSize.height + 2.0f * kStencilFringe);
    CCRectScissor scissor;
    kmGLPushMatrix();
    // The node's transform is needed only to place the box. It is popped before CCNode::visit,
    // which applies it again itself.
    transform();
    const bool scissored = m_clippingSize.width > 0.0f && m_clippingSize.height > 0.0f && scissor.begin(drawn);
    kmGLPopMatrix();
    if (!scissored)
    {
        return false;
    }
    CCNode::visit();
    // Ends the scissor only after the children are drawn, so later siblings are not clipped by it.
    scissor.end();
    return true;
}

NS_CC_EXT_END
