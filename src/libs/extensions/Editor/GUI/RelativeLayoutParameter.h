#ifndef EXTENSIONS_EDITOR_GUI_RELATIVELAYOUTPARAMETER_H
#define EXTENSIONS_EDITOR_GUI_RELATIVELAYOUTPARAMETER_H

#include <string>

#include "Editor/GUI/LayoutParameter.h"

NS_CC_EXT_BEGIN

// Values 1 to 7 place a child against its parent, 8 to 19 against a sibling found by
// relative name (left of, right of, above or below it).
enum UIRelativeAlign
{
    RELATIVE_ALIGN_NONE = 0,
    RELATIVE_ALIGN_PARENT_TOP_LEFT = 1,
    RELATIVE_ALIGN_PARENT_TOP_CENTER_HORIZONTAL = 2,
    RELATIVE_ALIGN_PARENT_TOP_RIGHT = 3,
    RELATIVE_ALIGN_PARENT_LEFT_BOTTOM = 4,
    RELATIVE_ALIGN_PARENT_CENTER = 5,
    RELATIVE_ALIGN_PARENT_CENTER_HORIZONTAL = 6,
    RELATIVE_ALIGN_PARENT_CENTER_VERTICAL = 7,
    RELATIVE_LOCATION_LEFT_OF_TOPALIGN = 8,
    RELATIVE_LOCATION_LEFT_OF_CENTER = 9,
    RELATIVE_LOCATION_LEFT_OF_BOTTOMALIGN = 10,
    RELATIVE_LOCATION_RIGHT_OF_TOPALIGN = 11,
    RELATIVE_LOCATION_RIGHT_OF_CENTER = 12,
    RELATIVE_LOCATION_RIGHT_OF_BOTTOMALIGN = 13,
    RELATIVE_LOCATION_ABOVE_LEFTALIGN = 14,
    RELATIVE_LOCATION_ABOVE_CENTER = 15,
    RELATIVE_LOCATION_ABOVE_RIGHTALIGN = 16,
    RELATIVE_LOCATION_BELOW_LEFTALIGN = 17,
    RELATIVE_LOCATION_BELOW_CENTER = 18,
    RELATIVE_LOCATION_BELOW_RIGHTALIGN = 19
};

class RelativeLayoutParameter : public LayoutParameter
{
public:
    static RelativeLayoutParameter* create();

    void setAlign(int align) { m_eRelativeAlign = align; }
    int getAlign() const { return m_eRelativeAlign; }
    // The sibling this child is placed against, by that sibling's relative name.
    void setRelativeToWidgetName(const char* name) { m_strRelativeWidgetName = name ? name : ""; }
    const char* getRelativeToWidgetName() const { return m_strRelativeWidgetName.c_str(); }
    // The name by which siblings refer to this child.
    void setRelativeName(const char* name) { m_strRelativeLayoutName = name ? name : ""; }
    const char* getRelativeName() const { return m_strRelativeLayoutName.c_str(); }

private:
    int m_eRelativeAlign = RELATIVE_ALIGN_NONE;
    std::string m_strRelativeWidgetName;
    std::string m_strRelativeLayoutName;
};

NS_CC_EXT_END

#endif
