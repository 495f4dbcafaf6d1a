#ifndef EXTENSIONS_EDITOR_ACTION_ACTIONTINTFRAME_H
#define EXTENSIONS_EDITOR_ACTION_ACTIONTINTFRAME_H

#include "Editor/Action/ActionFrame.h"
#include "ccTypes.h"

NS_CC_EXT_BEGIN

// A key frame that brings a widget to a colour.
class ActionTintFrame : public ActionFrame
{
public:
    ActionTintFrame();

    void setColor(const ccColor3B& color) { m_color = color; }
    const ccColor3B& getColor() const { return m_color; }

    CCActionInterval* getAction(float duration) override;

private:
    ccColor3B m_color;
};

NS_CC_EXT_END

#endif
