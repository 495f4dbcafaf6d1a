#ifndef EXTENSIONS_EDITOR_GUI_LAYOUTPARAMETER_H
#define EXTENSIONS_EDITOR_GUI_LAYOUTPARAMETER_H

#include "ExtensionMacros.h"
#include "Editor/GUI/UIMargin.h"
#include "cocoa/CCObject.h"

NS_CC_EXT_BEGIN

// How a container of a linear or relative layout type places one child.
class LayoutParameter : public CCObject
{
public:
    static LayoutParameter* create();

    void setMargin(const UIMargin& margin) { m_margin = margin; }
    const UIMargin& getMargin() const { return m_margin; }

private:
    UIMargin m_margin;
};

NS_CC_EXT_END

#endif
