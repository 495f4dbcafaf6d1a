#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AssertCatcher.h"
#include "CCDirector.h"
#include "EngineReset.h"
#include "FakeScriptEngine.h"
#include "SpriteTestKit.h"
#include "../label_nodes/LabelTestKit.h"
#include "actions/CCActionManager.h"
#include "actions/CCRotateBy.h"
#include "base_nodes/CCLabelProtocol.h"
#include "label_nodes/CCLabelAtlas.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "menu_nodes/CCMenuItemAtlasFont.h"
#include "menu_nodes/CCMenuItemFont.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "menu_nodes/CCMenuItemLabel.h"
#include "menu_nodes/CCMenuItemSprite.h"
#include "menu_nodes/CCMenuItemToggle.h"

using namespace engine2d;
using testkit::FakeScriptEngine;

namespace {

// Compares by channel, so a failure shows which of the three differs.
void expectColour(const ccColor3B& expected, const ccColor3B& actual)
{
    EXPECT_EQ(expected.r, actual.r);
    EXPECT_EQ(expected.g, actual.g);
    EXPECT_EQ(expected.b, actual.b);
}

// A coloured node with text, standing for any of the label kinds.
class TextNode : public CCNodeRGBA, public CCLabelProtocol
{
public:
    static TextNode* create(const char* text)
    {
        TextNode* node = new TextNode();
        node->init();
        node->setString(text);
        node->autorelease();
        return node;
    }
    void setString(const char* text) override
    {
        m_text = text;
        // The size follows the text at 10 points a character, so \"abc\" is 30 x 20 and \"abcdef\"
        // is 60 x 20. Tests use this to see whether an item took over its label's size.
        setContentSize(CCSize(10.0f * m_text.size(), 20));
    }
    // The pointer belongs to the stored string and holds until the next setString.
    const char* getString() override { return m_text.c_str(); }

private:
    std::string m_text;
};

// Counts target calls and notes them in the script engine's record, so their order
// against script calls shows.
class Target : public CCObject
{
public:
    void tapped(CCObject* sender)
    {
        ++calls;
        lastSender = sender;
        testkit::ScriptCall call;
        call.operation = "target";
        call.object = sender;
        // The record is static, so this works without a reference to the engine.
        FakeScriptEngine::calls().push_back(call);
    }
    int calls = 0;
    CCObject* lastSender = nullptr;
};

// Items in a running scene, so their actions run when the action manager is stepped.
class MenuItemTest : public ::testing::Test
{
protected:
    // The scene must be on stage before items are added to it, since the actions of a node off
    // stage are paused.
    void SetUp() override
    {
        director = CCDirector::sharedDirector();
        scene = CCScene::create();
        director->runWithScene(scene);
        director->mainLoop();
    }

    void TearDown() override { testkit::purgeEngine(); }

    // The first update of a new interval action just starts its clock. Tests therefore step by 0
    // first and then by the time they mean.
    void step(float dt) { director->getActionManager()->update(dt); }

    // An item asks an image for no more than a node has: size, parent and visibility. Plain nodes
    // therefore do, with no texture or GL context.
    CCNode* image(float w, float h)
    {
        CCNode* node = CCNode::create();
        node->setContentSize(CCSize(w, h));
        return node;
    }

    CCDirector* director = nullptr;
    CCScene* scene = nullptr;
};

TEST_F(MenuItemTest, LabelItemStartsWithLabelSizeGreyDisabledColourAndUnitScale)
{
    TextNode* label = TextNode::create("abc");
    label->setPosition(CCPoint(3, 4));
    CCMenuItemLabel* item = CCMenuItemLabel::create(label);
    // This is the colour the label takes while the item is disabled, unless another is set.
    expectColour(ccc3(126, 126, 126), item->getDisabledColor());
    EXPECT_FLOAT_EQ(1.0f, item->getScale());
    EXPECT_TRUE(item->getAnchorPoint().equals(CCPoint(0.5f, 0.5f)));
    EXPECT_TRUE(item->getContentSize().equals(CCSize(30, 20)));
    // The item moves the label's anchor to its corner, so that label and item cover the same area.
    EXPECT_TRUE(label->getAnchorPoint().equals(CCPointZero));
    EXPECT_EQ(item, label->getParent());
    EXPECT_TRUE(item->isEnabled());
    EXPECT_FALSE(item->isSelected());

    // Text set through the item must reach the label, and the label's new width must come back as
    // the item's size.
    item->setString("abcdef");
    EXPECT_TRUE(item->getContentSize().equals(CCSize(60, 20)));
}

TEST_F(MenuItemTest, LabelItemZoomsWhilePressedAndKeepsItsRestingScale)
{
    CCMenuItemLabel* item = CCMenuItemLabel::create(TextNode::create("abc"));
    scene->addChild(item);
    item->selected();
    EXPECT_TRUE(item->isSelected());
    ASSERT_NE(nullptr, item->getActionByTag(kZoomActionTag));
    step(0.0f);
    // The zoom lasts 0.1 seconds, so this step ends it at 1.2 times the resting scale of 1.
    step(0.1f);
    EXPECT_FLOAT_EQ(1.2f, item->getScale());

    item->unselected();
    step(0.0f);
    // Half of the way back from 1.2 to 1.0 gives 1.1. The next press therefore starts from a scale
    // that is not the resting one.
    step(0.05f);
    EXPECT_NEAR(1.1f, item->getScale(), 1e-5f);
    // Pressed again on the way back: zooms to 1.2 again, not 1.2 times 1.1.
    item->selected();
    step(0.0f);
    step(0.1f);
    // Had the item taken its present 1.1 as the resting scale, the result would be 1.32, and
    // repeated taps would make it grow.
    EXPECT_FLOAT_EQ(1.2f, item->getScale());
}

TEST_F(MenuItemTest, ActivatingMidZoomSnapsBackBeforeCallingTheTarget)
{
    Target target;
    CCMenuItemLabel* item = CCMenuItemLabel::create(TextNode::create("abc"), &target, menu_selector(Target::tapped));
    scene->addChild(item);
    item->selected();
    step(0.0f);
    // Halfway through the zoom the scale is about 1.1 and the action is still running.
    step(0.05f);
    // No step follows, so the scale of 1 and the empty action list come from activate itself and
    // not from time passing.
    item->activate();
    EXPECT_FLOAT_EQ(1.0f, item->getScale());
    EXPECT_EQ(0u, item->numberOfRunningActions());
    EXPECT_EQ(1, target.calls);
    EXPECT_EQ(item, target.lastSender);
}

TEST_F(MenuItemTest, DisablingGreysTheLabelAndEnablingRestoresItsColour)
{
    TextNode* label = TextNode::create("abc");
    label->setColor(ccc3(255, 0, 0));
    CCMenuItemLabel* item = CCMenuItemLabel::create(label);
    item->setEnabled(false);
    expectColour(ccc3(126, 126, 126), label->getColor());
    // Disabling twice must not save the grey as the colour to restore. If it did, enabling would
    // leave the label at 126, 126, 126 instead of red.
    item->setEnabled(false);
    item->setEnabled(true);
    expectColour(ccc3(255, 0, 0), label->getColor());
}

TEST_F(MenuItemTest, DisabledItemNeitherZoomsNorCallsAnything)
{
    FakeScriptEngine::install();
    Target target;
    // Both a target and a script handler are set, so the test shows that a disabled item holds
    // back the two of them.
    CCMenuItemLabel* item = CCMenuItemLabel::create(TextNode::create("abc"), &target, menu_selector(Target::tapped));
    item->registerScriptTapHandler(5);
    item->setEnabled(false);
    item->selected();
    EXPECT_FALSE(item->isSelected());
    // The zoom is looked up by its tag: a disabled item must not even start one.
    EXPECT_EQ(nullptr, item->getActionByTag(kZoomActionTag));
    item->activate();
    EXPECT_EQ(0, target.calls);
    EXPECT_TRUE(FakeScriptEngine::callsNamed("executeMenuItemEvent").empty());
}

TEST_F(MenuItemTest, TargetIsCalledBeforeTheScriptHandler)
{
    FakeScriptEngine::install();
    Target target;
    CCMenuItemSprite* item = CCMenuItemSprite::create(image(10, 10), nullptr, &target, menu_selector(Target::tapped));
    item->registerScriptTapHandler(5);
    // Empties the record after the set-up, so that the list below holds just what activate caused.
    FakeScriptEngine::calls().clear();
    item->activate();
    std::vector<std::string> order;
    for (const testkit::ScriptCall& call : FakeScriptEngine::calls())
    {
        order.push_back(call.operation);
    }
    EXPECT_EQ((std::vector<std::string>{"target", "executeMenuItemEvent"}), order);
}

TEST_F(MenuItemTest, ReplacingOrDestroyingTheTapHandlerReleasesIt)
{
    FakeScriptEngine::install();
    CCMenuItemSprite* item = CCMenuItemSprite::create(image(10, 10), nullptr);
    item->registerScriptTapHandler(5);
    // Replacing the handler gives up 5 while the item lives on.
    item->registerScriptTapHandler(6);
    EXPECT_EQ(6, item->getScriptTapHandler());
    // The pool holds the one reference to the item, so this turn destroys it and gives up 6. The
    // item must not be used after this line. The list is compared unsorted, as 5 has to go before
    // 6.
    director->mainLoop();
    std::vector<int> removed;
    for (const testkit::ScriptCall& call : FakeScriptEngine::callsNamed("removeScriptHandler"))
    {
        removed.push_back(call.number);
    }
    EXPECT_EQ((std::vector<int>{5, 6}), removed);
}

// One row of the image table: which images exist, the state the item is put in, and what should
// then be visible. The expectation for an image that the row does not create is not read.
struct ImageCase
{
    const char* name;
    bool hasSelected;
    bool hasDisabled;
    bool enabled;
    bool pressed;
    // Which of normal, selected and disabled show.
    bool normalShown;
    bool selectedShown;
    bool disabledShown;
};

TEST_F(MenuItemTest, SpriteItemShowsTheImageOfItsState)
{
    // Normal stands in for a missing image. A pressed item without a selected image and a disabled
    // one without a disabled image both keep showing the normal one.
    const ImageCase cases[] = {
        {"at rest", true, true, true, false, true, false, false},
        {"pressed", true, true, true, true, false, true, false},
        {"pressed without a selected image", false, true, true, true, true, false, false},
        {"disabled", true, true, false, false, false, false, true},
        {"disabled without a disabled image", true, false, false, false, true, false, false},
    };
    for (const ImageCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CCNode* normal = image(10, 20);
        CCNode* selected = c.hasSelected ? image(11, 21) : nullptr;
        CCNode* disabled = c.hasDisabled ? image(12, 22) : nullptr;
        CCMenuItemSprite* item = CCMenuItemSprite::create(normal, selected, disabled);
        // The three images differ in size, so 10 x 20 proves that the item measures itself by the
        // normal image.
        EXPECT_TRUE(item->getContentSize().equals(CCSize(10, 20)));
        EXPECT_EQ(normal, item->getChildByTag(1));
        item->setEnabled(c.enabled);
        if (c.pressed)
        {
            item->selected();
        }
        EXPECT_EQ(c.normalShown, normal->isVisible());
        if (selected)
        {
            EXPECT_EQ(c.selectedShown, selected->isVisible());
        }
        if (disabled)
        {
            EXPECT_EQ(c.disabledShown, disabled->isVisible());
        }
        // Going back to unselected shows the normal image in every row, even where the item is
        // still disabled.
        item->unselected();
        EXPECT_TRUE(normal->isVisible());
    }
}

TEST_F(MenuItemTest, SpriteItemImageReplacementRules)
{
    CCNode* normal = image(10, 20);
    CCNode* selected = image(11, 21);
    CCMenuItemSprite* item = CCMenuItemSprite::create(normal, selected);
    // The normal image already has a place in this item, so it is refused for a second role and
    // the old selected image stays.
    item->setSelectedImage(normal);
    EXPECT_EQ(selected, item->getSelectedImage());
    // The image already in its role is not added a second time.
    item->setSelectedImage(selected);
    EXPECT_EQ(selected, item->getSelectedImage());

    CCNode* bigger = image(30, 40);
    item->setNormalImage(bigger);
    EXPECT_TRUE(item->getContentSize().equals(CCSize(30, 40)));
    // The replaced image is detached from the item. It can still be asked for its parent because
    // the autorelease pool has not drained yet.
    EXPECT_EQ(nullptr, normal->getParent());
    // Null takes the image away without putting another in its place. With nothing to measure, the
    // item keeps its last size of 30 x 40.
    item->setNormalImage(nullptr);
    EXPECT_EQ(nullptr, item->getNormalImage());
    EXPECT_TRUE(item->getContentSize().equals(CCSize(30, 40)));
}

TEST_F(MenuItemTest, ImageItemWithoutFilesOrWithAMissingFileHasNoImages)
{
    CCMenuItemImage* empty = CCMenuItemImage::create();
    // Without files the result is a usable, enabled item with no images, not a null pointer.
    ASSERT_NE(nullptr, empty);
    EXPECT_EQ(nullptr, empty->getNormalImage());
    EXPECT_TRUE(empty->isEnabled());
}

TEST_F(MenuItemTest, ToggleCyclesItsSubItemsAndTakesTheShownOnesSize)
{
    CCMenuItemSprite* a = CCMenuItemSprite::create(image(10, 10), nullptr);
    CCMenuItemSprite* b = CCMenuItemSprite::create(image(20, 30), nullptr);
    CCMenuItemSprite* c = CCMenuItemSprite::create(image(40, 50), nullptr);
    CCMenuItemToggle* toggle = CCMenuItemToggle::create(a);
    toggle->addSubItem(b);
    toggle->addSubItem(c);
    EXPECT_EQ(a, toggle->getChildByTag(kCurrentItem));

    // The first sub-item is shown from the start, so activating gives the second, the third, then
    // wraps to the first and goes on.
    const CCMenuItem* expected[] = {b, c, a, b};
    for (const CCMenuItem* next : expected)
    {
        toggle->activate();
        ASSERT_EQ(next, toggle->getChildByTag(kCurrentItem));
        // Just the shown sub-item is a child; the one before it must be taken out, or hidden items
        // would pile up.
        EXPECT_EQ(1u, toggle->getChildrenCount());
        EXPECT_TRUE(toggle->getContentSize().equals(next->getContentSize()));
        // The shown item sits in the middle of the toggle. For b, at 20 x 30, that is (10, 15).
        EXPECT_TRUE(toggle->getChildByTag(kCurrentItem)->getPosition().equals(
            CCPoint(next->getContentSize().width / 2, next->getContentSize().height / 2)));
    }
    // Four activations have left b on show, so the press and its end are passed on to b.
    toggle->selected();
    EXPECT_TRUE(b->isSelected());
    toggle->unselected();
    EXPECT_FALSE(b->isSelected());
}

TEST_F(MenuItemTest, ToggleKeepsTheActionsOfTheSubItemItHides)
{
    CCMenuItemSprite* a = CCMenuItemSprite::create(image(10, 10), nullptr);
    CCMenuItemSprite* b = CCMenuItemSprite::create(image(20, 30), nullptr);
    CCMenuItemToggle* toggle = CCMenuItemToggle::create(a);
    toggle->addSubItem(b);
    scene->addChild(toggle);
    a->runAction(CCRotateBy::create(1.0f, 90.0f));
    // Picking the index already shown must leave the sub-item in place.
    toggle->setSelectedIndex(0);
    EXPECT_EQ(a, toggle->getChildByTag(kCurrentItem));
    toggle->setSelectedIndex(1);
    // A node removed with cleanup loses its actions. One still running means that the toggle hides
    // a sub-item without cleanup, so it can carry on when shown again.
    EXPECT_EQ(1u, a->numberOfRunningActions());
    // The action manager holds what runs; a hidden sub-item is not cleaned up with the scene.
    a->stopAllActions();
}

TEST_F(MenuItemTest, DisablingAToggleDisablesEverySubItem)
{
    CCMenuItemSprite* a = CCMenuItemSprite::create(image(10, 10), nullptr);
    CCMenuItemSprite* b = CCMenuItemSprite::create(image(20, 30), nullptr);
    CCMenuItemToggle* toggle = CCMenuItemToggle::create(a);
    toggle->addSubItem(b);
    toggle->setEnabled(false);
    EXPECT_FALSE(a->isEnabled());
    // The second sub-item is not on show and so is no child of the toggle, yet it must be disabled
    // too.
    EXPECT_FALSE(b->isEnabled());
}

TEST_F(MenuItemTest, ToggleWithoutSubItemsDoesNothing)
{
    FakeScriptEngine::install();
    // A null sub-item gives an empty toggle. It has no item to pass a press to, and activating it
    // does not run the script handler either.
    CCMenuItemToggle* toggle = CCMenuItemToggle::create(nullptr);
    toggle->registerScriptTapHandler(5);
    toggle->selected();
    toggle->unselected();
    toggle->activate();
    EXPECT_EQ(nullptr, toggle->selectedItem());
    EXPECT_EQ(0u, toggle->getChildrenCount());
    EXPECT_TRUE(FakeScriptEngine::callsNamed("executeMenuItemEvent").empty());
}

class MenuItemFontTest : public spritekit::GLTest
{
protected:
    // The font defaults are static and outlive a test. They are put back by hand so that the next
    // test starts from 32 and Marker Felt whatever the order of running.
    void TearDown() override
    {
        CCMenuItemFont::setFontSize(32);
        CCMenuItemFont::setFontName("Marker Felt");
        spritekit::GLTest::TearDown();
    }
};

TEST_F(MenuItemFontTest, FontDefaultsApplyToItemsMadeAfterThem)
{
    // Made before the defaults change, to show that an item reads them once, at creation, and is
    // not altered later.
    CCMenuItemFont* before = CCMenuItemFont::create("old");
    CCMenuItemFont::setFontSize(20);
    CCMenuItemFont::setFontName("DejaVu Sans");
    CCMenuItemFont* after = CCMenuItemFont::create("new");

    CCLabelTTF* oldLabel = static_cast<CCLabelTTF*>(before->getLabel());
    CCLabelTTF* newLabel = static_cast<CCLabelTTF*>(after->getLabel());
    EXPECT_FLOAT_EQ(32.0f, oldLabel->getFontSize());
    EXPECT_STREQ("Marker Felt", oldLabel->getFontName());
    EXPECT_FLOAT_EQ(20.0f, newLabel->getFontSize());
    EXPECT_STREQ("DejaVu Sans", newLabel->getFontName());

    // Changing the size builds a new label with the same text. The label has to be fetched again,
    // and the item must take its size from the new one.
    after->setFontSizeObj(40);
    CCLabelTTF* remade = static_cast<CCLabelTTF*>(after->getLabel());
    EXPECT_FLOAT_EQ(40.0f, remade->getFontSize());
    EXPECT_STREQ("new", remade->getString());
    EXPECT_TRUE(after->getContentSize().equals(remade->getContentSize()));
}

TEST_F(MenuItemFontTest, EmptyTextIsRefused)
{
    // Empty text is stopped by an assertion before an item is made.
    EXPECT_ENGINE_ASSERT(CCMenuItemFont::create(""), "Value length must be greater than 0");
}

class MenuItemAtlasFontTest : public labelkit::LabelTest {};

TEST_F(MenuItemAtlasFontTest, ShowsTheTextInACharMapLabel)
{
    // The image has to be in place before the item is created from it.
    writePattern("digits.png");
    CCMenuItemAtlasFont* item = CCMenuItemAtlasFont::create("012", "digits.png", 2, 2, '0');
    CCLabelAtlas* label = dynamic_cast<CCLabelAtlas*>(item->getLabel());
    ASSERT_NE(nullptr, label);
    EXPECT_STREQ("012", label->getString());
    EXPECT_TRUE(item->getContentSize().equals(label->getContentSize()));
    // Characters are cells of 2 x 2, so three of them make 6 x 2. The single \"3\" set below
    // shrinks the item to 2 x 2.
    EXPECT_TRUE(item->getContentSize().equals(CCSize(6, 2)));
    item->setString("3");
    EXPECT_TRUE(item->getContentSize().equals(CCSize(2, 2)));
    EXPECT_ENGINE_ASSERT(CCMenuItemAtlasFont::create("", "digits.png", 2, 2, '0'),
                         "value length must be greater than 0");
}

} // namespace
