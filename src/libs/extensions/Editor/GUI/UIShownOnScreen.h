#ifndef EXTENSIONS_EDITOR_GUI_UISHOWNONSCREEN_H
#define EXTENSIONS_EDITOR_GUI_UISHOWNONSCREEN_H

#include "ExtensionMacros.h"

namespace engine2d {
class CCNode;
}

NS_CC_EXT_BEGIN

class UIWidget;

// Whether the node and every node above it are visible: a node under a hidden parent is not
// on the screen whatever its own flag says.
bool nodeShownWithAncestors(CCNode* node);
// The same for a widget: it and every widget above it visible, and its renderer on the screen.
bool widgetShownWithAncestors(UIWidget* widget);

NS_CC_EXT_END

#endif
