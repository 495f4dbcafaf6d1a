#ifndef TESTS_SCREEN_SHOWNWIDGET_H
#define TESTS_SCREEN_SHOWNWIDGET_H

// Finding what the player sees: the widgets of the editor layouts on a running scene, as
// the screen harness and the road benchmark look them up by name.

#include <functional>
#include <string>

#include "cocoa/CCGeometry.h"

namespace engine2d {
class CCNode;
namespace extension {
class UIWidget;
}
} // namespace engine2d

namespace screentest {

// The node and every parent are visible.
bool nodeShown(engine2d::CCNode* node);
// The widget and its renderer, with every parent, are visible and on a running scene.
bool widgetShown(engine2d::extension::UIWidget* widget);
// Depth first through the node tree, later children (drawn on top) first, so the first
// match is the topmost shown widget of the name; null when none.
engine2d::extension::UIWidget* findShownWidget(engine2d::CCNode* node, const std::string& name);
// Every widget of every editor layout under the node, whether shown or not: the layers' widgets
// of later children first, each layer's tree from its root down.
void forEachLayoutWidget(engine2d::CCNode* node, const std::function<void(engine2d::extension::UIWidget*)>& visit);
// The middle of the widget in the screen's space.
engine2d::CCPoint worldCentre(engine2d::extension::UIWidget* widget);
// Where the widget's own size lies on the screen, whatever its renderer's content size.
engine2d::CCRect screenRect(engine2d::extension::UIWidget* widget);

} // namespace screentest

#endif
