/*
 * Checks which widget receives a touch when widgets overlap, nest, are disabled, hidden or
 * clipped, and when several layers lie on top of each other. Widgets made by the fixture report to
 * one journal, and the names of those that heard a push-down, in order, are the result most tests
 * compare. The rest cover the layer's root widget, its search by name, two fingers at once and a
 * listener that disposes of its own layer during a touch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Editor/GUI/Layout.h"
#include "Editor/GUI/UIInputManager.h"
#include "Editor/GUI/UILayer.h"
#include "Editor/GUI/UIRootWidget.h"
#include "Editor/GUI/UIWidget.h"
#include "WidgetTestKit.h"
#include "cocoa/CCArray.h"

using namespace engine2d;
using namespace engine2d::extension;
using widgetkit::Journal;

namespace {

class UILayerTest : public widgetkit::WidgetScreenTest
{
protected:
    // The position is in the parent's coordinates and marks the widget's centre: at (100, 100)
    // with size 60 it covers 70 to 130 on both axes.
    UIWidget* touchable(UIWidget* parent, float x, float y, float width, float height, const char* name)
    {
        UIWidget* widget = UIWidget::create();
        widget->ignoreContentAdaptWithSize(false);
        widget->setSize(CCSize(width, height));
        widget->setPosition(CCPoint(x, y));
        widget->setTouchEnabled(true);
        widget->setName(name);
        parent->addChild(widget);
        journal.listenTo(widget);
        return widget;
    }

    // Names of the widgets that heard the push-down, in order.
    std::vector<std::string> pushed() const
    {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < journal.entries.size(); ++i)
        {
            // Entries and senders are filled in step, so one index serves both.
            if (journal.entries[i] == "push")
            {
                // The cast is unchecked: it holds because only widgets are given to the journal
                // here.
                names.push_back(static_cast<UIWidget*>(journal.senders[i])->getName());
            }
        }
        return names;
    }

    Journal journal;
};

TEST_F(UILayerTest, TheRootWidgetRunsAtTheWindowSizeFromTheStart)
{
    UILayer* fresh = UILayer::create();
    UIRootWidget* root = fresh->getRootWidget();
    ASSERT_NE(nullptr, root);
    // The layer has not been added to any scene, yet its root already runs.
    EXPECT_TRUE(root->isRunning());
    EXPECT_FLOAT_EQ(kWidth, root->getSize().width);
    EXPECT_FLOAT_EQ(kHeight, root->getSize().height);
    EXPECT_EQ("RootWidget", root->getDescription());
    // The link between the two trees: the root widget's renderer is an ordinary child node of the
    // layer.
    EXPECT_EQ(fresh, root->getRenderer()->getParent());
}

TEST_F(UILayerTest, TheLaterOfTwoOverlappingSiblingsTakesTheTouch)
{
    UIWidget* root = layer->getRootWidget();
    touchable(root, 100, 100, 60, 60, "first");
    touchable(root, 110, 100, 60, 60, "second");
    // x 105 lies in both widgets, which cover 70 to 130 and 80 to 140.
    tap(105, 100);
    EXPECT_EQ(std::vector<std::string>{"second"}, pushed());

    // A higher z-order outweighs the order of adding. The journal is not cleared, so the second
    // tap adds to the first.
    static_cast<UIWidget*>(root->getChildByName("first"))->setZOrder(2);
    tap(105, 100);
    EXPECT_EQ((std::vector<std::string>{"second", "first"}), pushed());
}

TEST_F(UILayerTest, TheDeepestWidgetUnderThePointTakesTheTouch)
{
    Layout* panel = Layout::create();
    panel->setSize(CCSize(200, 200));
    // A layout is placed by its lower left corner, so it covers 50 to 250 and its child's centre
    // is at 50 + 50 = 100 on the screen.
    panel->setPosition(CCPoint(50, 50));
    panel->setTouchEnabled(true);
    panel->setName("panel");
    layer->addWidget(panel);
    journal.listenTo(panel);
    touchable(panel, 50, 50, 40, 40, "child");

    tap(100, 100);
    // Still on the panel but off the child, which ends at 120.
    tap(200, 200);
    EXPECT_EQ((std::vector<std::string>{"child", "panel"}), pushed());
}

TEST_F(UILayerTest, DisabledWidgetsTakeNoTouches)
{
    UIWidget* disabled = touchable(layer->getRootWidget(), 200, 100, 40, 40, "disabled");
    // Disabling wins although the widget remains touch-enabled.
    disabled->setEnabled(false);
    tap(200, 100);
    EXPECT_TRUE(pushed().empty());
}

// A hidden widget on top of a shown one, as a hidden tab's buttons lie over the shown tab:
// however it is hidden, the tap goes to what the player sees.
struct HidingCase
{
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*hide)(UILayer* layer, UIWidget* panel, UIWidget* hidden);
    // The names expected to hear the tap; an empty list means that nobody does.
    std::vector<std::string> pushed;
};

const HidingCase kHidingCases[] = {
    {"the widget itself", [](UILayer*, UIWidget*, UIWidget* hidden) { hidden->setVisible(false); }, {"shown"}},
    {"its parent", [](UILayer*, UIWidget* panel, UIWidget*) { panel->setVisible(false); }, {"shown"}},
    {"its renderer, as a hide action does",
     [](UILayer*, UIWidget*, UIWidget* hidden) { hidden->getRenderer()->setVisible(false); }, {"shown"}},
    {"the layer", [](UILayer* layer, UIWidget*, UIWidget*) { layer->setVisible(false); }, {}},
    {"a node above the layer", [](UILayer* layer, UIWidget*, UIWidget*) { layer->getParent()->setVisible(false); }, {}},
    {"nothing", [](UILayer*, UIWidget*, UIWidget*) {}, {"hidden"}},
};

TEST_F(UILayerTest, AHiddenWidgetTakesNoTouchAndTheOneBelowItDoes)
{
    // Stands between the scene and each case's layer, so the case that hides a node above the
    // layer does not have to hide the scene.
    CCNode* holder = CCNode::create();
    scene->addChild(holder);
    for (const HidingCase& c : kHidingCases)
    {
        UILayer* top = UILayer::create();
        holder->addChild(top);
        touchable(top->getRootWidget(), 100, 100, 40, 40, "shown");
        Layout* panel = Layout::create();
        panel->setSize(CCSize(200, 200));
        panel->setPosition(CCPoint(50, 50));
        top->addWidget(panel);
        // Its screen centre is 50 + 50 = 100 on both axes, exactly over "shown".
        UIWidget* hidden = touchable(panel, 50, 50, 40, 40, "hidden");
        c.hide(top, panel, hidden);
        // Both lists are emptied together because they are read with one index. The old senders
        // also point to widgets of layers already removed.
        journal.entries.clear();
        journal.senders.clear();
        tap(100, 100);
        EXPECT_EQ(c.pushed, pushed()) << "hidden by " << c.name;
        // The holder is shared by all cases, so a case that hid it must not affect the next.
        // Whatever else was hidden goes away with its layer.
        holder->setVisible(true);
        top->removeFromParent();
    }
}

TEST_F(UILayerTest, AChildOutsideItsClippingLayoutIsPassedOverForItsParent)
{
    Layout* clip = Layout::create();
    clip->setSize(CCSize(100, 100));
    clip->setPosition(CCPoint(50, 50));
    clip->setClippingEnabled(true);
    clip->setTouchEnabled(true);
    clip->setName("clip");
    layer->addWidget(clip);
    journal.listenTo(clip);
    // Centred at x 50 + 100 = 150 on the screen and 60 wide, it covers 120 to 180, while the clip
    // ends at 150.
    touchable(clip, 100, 50, 60, 40, "sticking out");

    tap(140, 100);   // on the child, inside the clip
    tap(170, 100);   // on the child, past the clip's right edge
    // Nobody heard the second tap: the child is cut off there, and the point is outside its parent
    // as well.
    EXPECT_EQ(std::vector<std::string>{"sticking out"}, pushed());

    touchable(layer->getRootWidget(), 170, 100, 20, 20, "beside");
    tap(170, 100);
    EXPECT_EQ((std::vector<std::string>{"sticking out", "beside"}), pushed());
}

TEST_F(UILayerTest, TouchesOnNothingFallThroughToTheLayerBelow)
{
    UILayer* dialog = UILayer::create();
    // Added to the scene after the fixture's layer, so it lies above it and is offered touches
    // first.
    scene->addChild(dialog);
    touchable(dialog->getRootWidget(), 100, 100, 40, 40, "dialog button");
    touchable(layer->getRootWidget(), 100, 100, 40, 40, "covered");
    touchable(layer->getRootWidget(), 250, 300, 40, 40, "below");

    tap(100, 100);
    tap(250, 300);
    EXPECT_EQ((std::vector<std::string>{"dialog button", "below"}), pushed());
}

TEST_F(UILayerTest, ASecondFingerJoinsTheSelectionAndTheFirstEndEndsBoth)
{
    UIWidget* root = layer->getRootWidget();
    UIWidget* left = touchable(root, 80, 100, 40, 40, "left");
    UIWidget* right = touchable(root, 240, 100, 40, 40, "right");
    down(80, 100, 0);
    down(240, 100, 1);
    EXPECT_EQ(2u, layer->getInputManager()->getSelectedWidgets()->count());
    // Ending one finger clears the whole selection, even though the second is still down on the
    // other widget.
    up(80, 100, 0);
    EXPECT_EQ(0u, layer->getInputManager()->getSelectedWidgets()->count());
    EXPECT_FALSE(left->isFocused());
    EXPECT_FALSE(right->isFocused());
    // Finishes the second finger's touch, which would otherwise still be open when the test ends.
    cancel(240, 100, 1);
}

TEST_F(UILayerTest, GetWidgetByNameAndClear)
{
    UIWidget* root = layer->getRootWidget();
    UIWidget* a = touchable(root, 80, 100, 40, 40, "a");
    touchable(a, 0, 0, 10, 10, "b");
    // Found two levels down, so the search is not limited to the root's direct children.
    ASSERT_NE(nullptr, layer->getWidgetByName("b"));
    EXPECT_EQ(a, layer->getWidgetByName("b")->getParent());
    EXPECT_EQ(nullptr, layer->getWidgetByName("c"));
    layer->clear();
    EXPECT_EQ(0u, root->getChildren()->count());
    // Clearing removes the children but keeps the same root object, so pointers to the root stay
    // valid.
    EXPECT_EQ(root, layer->getRootWidget());
    EXPECT_EQ(nullptr, layer->getWidgetByName("a"));
}

// A screen closes its dialog from a button's release listener; the router must not touch
// the freed button afterwards.
class Closer : public CCObject
{
public:
    // Runs in the middle of the layer's own touch handling.
    void close(CCObject*) { dialog->dispose(); }

    UILayer* dialog = nullptr;
};

TEST_F(UILayerTest, AReleaseListenerMayDisposeOfItsOwnLayer)
{
    UILayer* dialog = UILayer::create();
    scene->addChild(dialog);
    UIWidget* button = touchable(dialog->getRootWidget(), 100, 100, 40, 40, "close");
    // A local object is enough here, since it lives until the tap and the frame are over.
    Closer closer;
    closer.dialog = dialog;
    button->setReleaseListener(&closer, callfuncO_selector(Closer::close));
    tap(100, 100);
    // A further frame must also run without the disposed layer.
    frame();
    // Only the fixture's layer is left in the scene.
    EXPECT_EQ(1u, scene->getChildrenCount());
}

TEST_F(UILayerTest, HidingTheLayerHidesItsRoot)
{
    layer->setVisible(false);
    EXPECT_FALSE(layer->isVisible());
    // The root's own flag is changed as well, so asking the root alone gives the right answer.
    EXPECT_FALSE(layer->getRootWidget()->isVisible());
}

} // namespace
