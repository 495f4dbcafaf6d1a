/*
 * Turns a stored angle into an engine action that ends at that angle, whatever the start.
 */
#include "Editor/Action/ActionRotationFrame.h"

#include "actions/CCRotateTo.h"

NS_CC_EXT_BEGIN

ActionRotationFrame::ActionRotationFrame() : m_rotation(0.0f)
{
    m_frameType = kKeyframeRotate;
}

CCActionInterval* ActionRotationFrame::getAction(float duration)
{
    return CCRotateTo::create(duration, m_rotation);
}

NS_CC_EXT_END
