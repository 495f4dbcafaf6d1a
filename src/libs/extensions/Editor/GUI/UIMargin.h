#ifndef EXTENSIONS_EDITOR_GUI_UIMARGIN_H
#define EXTENSIONS_EDITOR_GUI_UIMARGIN_H

#include "ExtensionMacros.h"

NS_CC_EXT_BEGIN

// Space kept around a widget placed by a linear or relative layout.
struct UIMargin
{
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    UIMargin() = default;
    UIMargin(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}
};

NS_CC_EXT_END

#endif
