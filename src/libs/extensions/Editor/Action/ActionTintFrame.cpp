/*
 * Turns a stored colour into an engine action that ends at it; the default white leaves textures
 * untinted.
 */
#include "Editor/Action/ActionTintFrame.h"

#include "actions/CCTintTo.h"

NS_CC_EXT_BEGIN

ActionTintFrame::ActionTintFrame() : m_color(ccc3(255, 255, 255))
{
    m_frameType = kKeyframeTint;
}

CCActionInterval* ActionTintFrame::getAction(float duration)
{
    return CCTintTo::create(duration, m_color.r, m_color.g, m_color.b);
}

NS_CC_EXT_END
