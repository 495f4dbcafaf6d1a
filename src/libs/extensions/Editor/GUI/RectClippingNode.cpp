#include "Editor/GUI/RectClippingNode.h"

#include "draw_nodes/CCDrawNode.h"

NS_CC_EXT_BEGIN

namespace {

const ccColor4F kStencilColour = {0.0f, 1.0f, 0.0f, 1.0f};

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
    m_pInnerStencil->clear();
    drawRectangle();
}

void RectClippingNode::visit()
{
    if (!m_bEnabled)
    {
        return;
    }
    if (m_bClippingEnabled)
    {
        CCClippingNode::visit();
    }
    else
    {
        CCNode::visit();
    }
}

NS_CC_EXT_END
