#ifndef EXTENSIONS_EDITOR_GUI_LINEARLAYOUTPARAMETER_H
#define EXTENSIONS_EDITOR_GUI_LINEARLAYOUTPARAMETER_H

#include "Editor/GUI/LayoutParameter.h"

NS_CC_EXT_BEGIN

// Across the flow of a linear layout: a vertical layout reads 3 (right) and 6 (centre),
// a horizontal one 4 (bottom) and 5 (centre); anything else keeps the left or top.
enum UILinearGravity
{
    LINEAR_GRAVITY_NONE = 0,
    LINEAR_GRAVITY_LEFT = 1,
    LINEAR_GRAVITY_TOP = 2,
    LINEAR_GRAVITY_RIGHT = 3,
    LINEAR_GRAVITY_BOTTOM = 4,
    LINEAR_GRAVITY_CENTER_VERTICAL = 5,
    LINEAR_GRAVITY_CENTER_HORIZONTAL = 6
};

class LinearLayoutParameter : public LayoutParameter
{
public:
    static LinearLayoutParameter* create();

    void setGravity(int gravity) { m_eLinearGravity = gravity; }
    int getGravity() const { return m_eLinearGravity; }

private:
    int m_eLinearGravity = LINEAR_GRAVITY_NONE;
};

NS_CC_EXT_END

#endif
