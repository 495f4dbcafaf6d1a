/*
 * Builds fades to the stored opacity, cut to one byte: 0 to 255 pass unchanged.
 */
#include "Editor/Action/ActionFadeFrame.h"

#include "actions/CCFadeTo.h"

NS_CC_EXT_BEGIN

ActionFadeFrame::ActionFadeFrame() : m_opacity(255)
{
    m_frameType = kKeyframeFade;
}

CCActionInterval* ActionFadeFrame::getAction(float duration)
{
    return CCFadeTo::create(duration, static_cast<unsigned char>(m_opacity));
}

NS_CC_EXT_END
