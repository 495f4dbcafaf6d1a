#ifndef EXTENSIONS_EDITOR_ACTION_ACTIONROTATIONFRAME_H
#define EXTENSIONS_EDITOR_ACTION_ACTIONROTATIONFRAME_H

#include "Editor/Action/ActionFrame.h"
NS_CC_EXT_BEGIN

// A key frame that brings a widget to a rotation in degrees.
class ActionRotationFrame : public ActionFrame
{
public:
    ActionRotationFrame();

    void setRotation(float rotation) { m_rotation = rotation; }
    float getRotation() const { return m_rotation; }

    CCActionInterval* getAction(float duration) override;

private:
    float m_rotation;
};

NS_CC_EXT_END

#endif
