/*
 * Checks how a MenuLayer places the widgets handed to it, titles itself, closes, and keeps touches
 * from what lies beneath. A test makes the menu with open(), fills it through initWithItems() and,
 * where taps matter, puts it on the fixture's scene with show(). The widgets live in a LayerBase
 * child of the menu, so lookups by name go through inner().
 */
#include <string>
#include <vector>

#include "Common/LayerBase.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UIRootWidget.h"
#include "Game/SLayer/MenuLayer.h"
#include "SharedLayerFixture.h"
#include "TouchCounter.h"
#include "cocoa/CCArray.h"

using engine2d::CCObject;
using engine2d::CCPoint;
using engine2d::extension::UIButton;
using engine2d::extension::UILabel;
using engine2d::extension::UIWidget;

namespace {

class MenuLayerTest : public slayerkit::SharedLayerFixture
{
protected:
    // Made as a caller makes it, and put on the running scene.
    MenuLayer* open()
    {
        // The new object starts with one reference, which autorelease() gives to the pool. A test
        // that never shows the menu thus has nothing to release.
        MenuLayer* menu = new MenuLayer();
        EXPECT_TRUE(menu->init());
        menu->autorelease();
        return menu;
    }

    void show(MenuLayer* menu) { scene->addChild(menu); }

    // Picks the first child that is a LayerBase by its type, so its index does not matter; null
    // when there is none.
    LayerBase* inner(MenuLayer* menu)
    {
        engine2d::CCArray* children = menu->getChildren();
        for (unsigned int i = 0; i < children->count(); ++i)
        {
            if (LayerBase* layer = dynamic_cast<LayerBase*>(children->objectAtIndex(i)))
            {
                return layer;
            }
        }
        return nullptr;
    }

    UIButton* item(const char* name)
    {
        UIButton* button = UIButton::create();
        button->setName(name);
        // With the flag left on, a widget takes the size of its texture, and this button has none;
        // off, the 200 by 80 holds.
        button->ignoreContentAdaptWithSize(false);
        button->setSize(engine2d::CCSize(200.0f, 80.0f));
        return button;
    }
};

TEST_F(MenuLayerTest, ThreeWidgetsStandInAColumnAboutTheCentre)
{
    MenuLayer* menu = open();
    UIButton* first = item("first");
    UIButton* second = item("second");
    UIButton* third = item("third");
    menu->initWithItems("Actions", first, second, third, nullptr);
    const engine2d::CCSize& size = inner(menu)->getContentSize();
    // Row i stands at half the height + 192 - 128 * i. With a height of 960 that is 672, 544 and
    // 416.
    const float expected[] = {size.height / 2 + 192, size.height / 2 + 64, size.height / 2 - 64};
    UIButton* widgets[] = {first, second, third};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FLOAT_EQ(size.width / 2, widgets[i]->getPosition().x) << i;
        EXPECT_FLOAT_EQ(expected[i], widgets[i]->getPosition().y) << i;
        EXPECT_EQ(widgets[i], inner(menu)->GetUIWidget(widgets[i]->getName())) << i;
    }
}

TEST_F(MenuLayerTest, NoWidgetsShowOnlyTheBlackTitleAndTheCloseButton)
{
    MenuLayer* menu = open();
    LayerBase* layer = inner(menu);
    // Counted after init(), as the layer has widgets of its own; an equal count later means the
    // empty list added none.
    const unsigned int before = layer->getRootWidget()->getChildren()->count();
    menu->initWithItems("Nothing here", nullptr);
    EXPECT_EQ(before, layer->getRootWidget()->getChildren()->count());
    UILabel* title = dynamic_cast<UILabel*>(layer->GetUIWidget("txt_title"));
    EXPECT_EQ("Nothing here", std::string(title->getStringValue()));
    const engine2d::ccColor3B& colour = title->getColor();
    // The channels are unsigned, so the sum is zero just when all three are.
    EXPECT_EQ(0, colour.r + colour.g + colour.b);
}

TEST_F(MenuLayerTest, ItsCloseButtonTakesItOff)
{
    MenuLayer* menu = open();
    menu->initWithItems("Actions", nullptr);
    show(menu);
    // Closing drops the scene's reference; this one keeps the menu valid for the getParent()
    // check.
    menu->retain();
    tap(centreOf(inner(menu)->GetUIWidget("btn_close")));
    EXPECT_EQ(nullptr, menu->getParent());
    menu->release();
}

TEST_F(MenuLayerTest, WhileOpenNothingBelowIsTouched)
{
    slayerkit::TouchCounter* below = slayerkit::TouchCounter::create();
    scene->addChild(below);
    MenuLayer* menu = open();
    menu->initWithItems("Actions", nullptr);
    show(menu);
    tap(CCPoint(5.0f, 5.0f));
    tap(CCPoint(320.0f, 480.0f));
    EXPECT_EQ(0, below->began);
    menu->removeFromParent();
    // The same corner tap now arrives, so the zero above came from the menu and not from a counter
    // out of reach.
    tap(CCPoint(5.0f, 5.0f));
    EXPECT_EQ(1, below->began);
}

TEST_F(MenuLayerTest, AWidgetOfTheColumnGetsItsTap)
{
    MenuLayer* menu = open();
    UIButton* first = item("first");
    first->setTouchEnabled(true);
    int released = 0;
    // A local struct cannot use the test's own variables, so the count comes in by pointer.
    // CCObject is the base that the selector's cast needs.
    struct Listener : CCObject
    {
        int* count;
        void onRelease(CCObject*) { ++*count; }
    } listener;
    listener.count = &released;
    first->setReleaseListener(&listener, callfuncO_selector(Listener::onRelease));
    menu->initWithItems("Actions", first, nullptr);
    show(menu);
    tap(centreOf(first));
    EXPECT_EQ(1, released);
}

} // namespace
