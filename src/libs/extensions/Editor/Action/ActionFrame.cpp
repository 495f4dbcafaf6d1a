/*
 * The base frame makes no action; ActionNode checks for the null before using it.
 */
#include "Editor/Action/ActionFrame.h"

#include "actions/CCActionInterval.h"

NS_CC_EXT_BEGIN

ActionFrame::ActionFrame() : m_frameType(0), m_frameIndex(0)
{
}

ActionFrame::~ActionFrame() = default;

CCActionInterval* ActionFrame::getAction(float)
{
    return nullptr;
}

NS_CC_EXT_END
