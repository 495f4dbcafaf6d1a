#ifndef EXTENSIONS_EDITOR_ACTION_ACTIONFADEFRAME_H
#define EXTENSIONS_EDITOR_ACTION_ACTIONFADEFRAME_H

#include "Editor/Action/ActionFrame.h"
NS_CC_EXT_BEGIN

// A key frame that brings a widget to an opacity.
class ActionFadeFrame : public ActionFrame
{
public:
    ActionFadeFrame();

    void setOpacity(int opacity) { m_opacity = opacity; }
    int getOpacity() const { return m_opacity; }

    CCActionInterval* getAction(float duration) override;

private:
    int m_opacity;
};

NS_CC_EXT_END

#endif
