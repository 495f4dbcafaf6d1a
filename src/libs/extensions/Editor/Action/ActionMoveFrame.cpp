/*
 * Builds the action that takes a node to the stored position within the duration.
 */
#include "Editor/Action/ActionMoveFrame.h"

#include "actions/CCMoveTo.h"

NS_CC_EXT_BEGIN

ActionMoveFrame::ActionMoveFrame()
{
    m_frameType = kKeyframeMove;
}

CCActionInterval* ActionMoveFrame::getAction(float duration)
{
    return CCMoveTo::create(duration, m_position);
}

NS_CC_EXT_END
