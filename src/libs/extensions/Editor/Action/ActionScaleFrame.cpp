/*
 * Turns a stored pair of scale factors into an engine action that ends at them; 1 is unscaled.
 */
#include "Editor/Action/ActionScaleFrame.h"

#include "actions/CCScaleTo.h"

NS_CC_EXT_BEGIN

ActionScaleFrame::ActionScaleFrame() : m_scaleX(1.0f), m_scaleY(1.0f)
{
    m_frameType = kKeyframeScale;
}

CCActionInterval* ActionScaleFrame::getAction(float duration)
{
    return CCScaleTo::create(duration, m_scaleX, m_scaleY);
}

NS_CC_EXT_END
