#ifndef EXTENSIONS_EDITOR_GUI_UIROOTWIDGET_H
#define EXTENSIONS_EDITOR_GUI_UIROOTWIDGET_H

#include "Editor/GUI/Layout.h"

NS_CC_EXT_BEGIN

// The container at the top of a UI layer's tree, as large as the window.
class UIRootWidget : public Layout
{
public:
    static UIRootWidget* create();
    bool init() override;
    std::string getDescription() const override;
};

NS_CC_EXT_END

#endif
