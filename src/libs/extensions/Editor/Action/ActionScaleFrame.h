/*
 * Holds separate horizontal and vertical factors, both 1 until set, and makes the scaling action
 * from their values at the time getAction is called, so later setter calls don't alter that
 * action.
 */
#ifndef EXTENSIONS_EDITOR_ACTION_ACTIONSCALEFRAME_H
#define EXTENSIONS_EDITOR_ACTION_ACTIONSCALEFRAME_H

#include "Editor/Action/ActionFrame.h"
NS_CC_EXT_BEGIN

// A key frame that brings a widget to a scale.
class ActionScaleFrame : public ActionFrame
{
public:
    ActionScaleFrame();

    void setScaleX(float scaleX) { m_scaleX = scaleX; }
    float getScaleX() const { return m_scaleX; }
    void setScaleY(float scaleY) { m_scaleY = scaleY; }
    float getScaleY() const { return m_scaleY; }

    CCActionInterval* getAction(float duration) override;

private:
    float m_scaleX;
    float m_scaleY;
};

NS_CC_EXT_END

#endif
