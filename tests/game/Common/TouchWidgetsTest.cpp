/*
 * Drives the touch widgets with simulated presses, drags and lifts, and checks which of them
 * react, what they show and what they let through. Widgets are put into the scene of the screen
 * fixture, and in several tests a counting floor layer with a later priority records the touches
 * that nobody above claimed. Item icons sit on a UI layer with a recording panel factory
 * installed, so a tap can be checked through the panel it opened. Images are compared through
 * their cached textures or their paths.
 */
#include <memory>
#include <string>

#include "CCDirector.h"
#include "Common/CCButton.h"
#include "Common/CTouchEquip.h"
#include "Common/CTouchHeroHead.h"
#include "Common/CTouchSkill.h"
#include "Common/MyMenu.h"
#include "Common/ResManager.h"
#include "Common/TSprite.h"
#include "Common/UIModalLayer.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILayer.h"
#include "Game/Record/Hero.h"
#include "Game/Record/Skill.h"
#include "Game/Record/Weapon.h"
#include "GameScreenTest.h"
#include "RecordingDetailPanel.h"
#include "TouchCountingLayer.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "sprite_nodes/CCSprite.h"
#include "support/CCPointExtension.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureCache.h"
#include "touch_dispatcher/CCTouchDispatcher.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// The floor below the widgets is asked after them.
const int kFloorPriority = 100;

// Counts activations of menu items.
class TapCounter : public CCObject
{
public:
    void onTap(CCObject*) { ++taps; }
    int taps = 0;
};

// Records what a touch sprite reports.
class SpriteListener : public CCObject
{
public:
    void onTouch(TSprite*, TouchEventType type) { events.push_back(type); }
    // Kept in order of arrival and as plain integers, so a whole gesture can be compared with one
    // list.
    std::vector<int> events;
};

// The cache gives the same texture object for the same path, which lets the tests compare images
// by pointer.
CCTexture2D* textureOf(const char* name)
{
    return CCTextureCache::sharedTextureCache()->addImage(ResManager::GetSingletonPtr()->GetImagePath(name));
}

CCTexture2D* spriteTexture(CCNode* node)
{
    // A null node or one that is not a sprite gives null, so a wrong renderer shows up as a failed
    // comparison instead of a crash.
    CCSprite* sprite = dynamic_cast<CCSprite*>(node);
    return sprite ? sprite->getTexture() : nullptr;
}

} // namespace

// The menu of a scrolling map, over a floor layer that sees what the menu lets through.
class MyMenuTest : public GameScreenTest
{
protected:
    void SetUp() override
    {
        GameScreenTest::SetUp();
        // A skip raised in the base set-up only ends that function. Without this check the code
        // below would go on to use a scene that may not exist.
        if (IsSkipped())
        {
            return;
        }
        floor = testkit::TouchCountingLayer::create(kFloorPriority);
        scene->addChild(floor);
        CCMenuItemImage* item = CCMenuItemImage::create(ResManager::GetSingletonPtr()->GetImagePath("S_wk1.png"),
                                                        ResManager::GetSingletonPtr()->GetImagePath("S_wk6.png"),
                                                        &counter, menu_selector(TapCounter::onTap));
        // The item list is variadic and ends at the null pointer.
        menu = MyMenu::create(item, nullptr);
        // With the menu at the origin, the item's position inside it is also the point to tap on
        // the screen.
        menu->setPosition(CCPointZero);
        item->setPosition(kItemCentre);
        scene->addChild(menu);
    }

    const CCPoint kItemCentre = ccp(200, 200);
    // The menu item keeps a pointer to this counter as its target. As a member of the fixture it
    // lives until after TearDown.
    TapCounter counter;
    testkit::TouchCountingLayer* floor = nullptr;
    MyMenu* menu = nullptr;
};

TEST_F(MyMenuTest, WithoutAVisibleWindowAcceptsTouchesAnywhere)
{
    tap(kItemCentre);
    EXPECT_EQ(1, counter.taps);
    EXPECT_EQ(0, floor->touches);
}

TEST_F(MyMenuTest, TouchesOutsideTheVisibleWindowReachWhatLiesBelow)
{
    // This window spans 300 to 500 on both axes, so the item at (200, 200) lies outside it and the
    // tap goes to the floor. The second window spans 100 to 300 and takes the tap in.
    menu->setVisibleRect(CCRect(300, 300, 200, 200));
    tap(kItemCentre);
    EXPECT_EQ(0, counter.taps);
    EXPECT_EQ(1, floor->touches);

    menu->setVisibleRect(CCRect(100, 100, 200, 200));
    tap(kItemCentre);
    EXPECT_EQ(1, counter.taps);
    // The counts add up over the test, so an unchanged 1 means that the second tap did not reach
    // the floor.
    EXPECT_EQ(1, floor->touches);
}

// The travel is the offset from the press to the lift, and taps is the number of activations
// expected from it.
struct DragCase
{
    const char* name;
    CCPoint travel;
    int taps;
};

class MyMenuDrag : public MyMenuTest, public ::testing::WithParamInterface<DragCase>
{
};

TEST_P(MyMenuDrag, OnlyATapThatStayedWithinTenPointsActivates)
{
    // A travel of 9.9 along x ends at (209.9, 200) and still activates the item; a travel of 10
    // ends at (210, 200) and does not.
    const CCPoint end = ccpAdd(kItemCentre, GetParam().travel);
    press(0, kItemCentre);
    drag(0, end);
    lift(0, end);
    EXPECT_EQ(GetParam().taps, counter.taps);
}

// The limit itself is already too far: ten is refused. The y travels are negative, so a comparison
// that ignored the sign of the movement would let YPastTen through.
const DragCase kDragCases[] = {
    {"Stayed", CCPoint(0, 0), 1},
    {"XJustUnderTen", CCPoint(9.9f, 0), 1},
    {"XTen", CCPoint(10, 0), 0},
    {"YJustUnderTen", CCPoint(0, -9.9f), 1},
    // The view's y conversion is off by a few millionths, so the y edge is tried past ten.
    {"YPastTen", CCPoint(0, -10.5f), 0},
};

INSTANTIATE_TEST_SUITE_P(Travel, MyMenuDrag, ::testing::ValuesIn(kDragCases),
                         [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

using CCButtonTest = GameScreenTest;

// A title set before the textures are loaded is dropped without creating a label. After loading,
// the label becomes a child of the button's item, not of the button itself, and sits at the centre
// of that item.
TEST_F(CCButtonTest, TitleNeedsTheTexturesFirst)
{
    CCButton* button = CCButton::create();
    button->setTitleText("before");
    EXPECT_EQ(nullptr, button->getTitleLabel());
    EXPECT_EQ(0u, button->getChildrenCount());

    ResManager* res = ResManager::GetSingletonPtr();
    button->loadTextures(res->GetImagePath("S_wk1.png"), res->GetImagePath("S_wk6.png"));
    button->setTitleText("after");
    CCLabelTTF* label = button->getTitleLabel();
    ASSERT_NE(nullptr, label);
    EXPECT_EQ(button->getItem(), label->getParent());
    EXPECT_STREQ("after", label->getString());
    const CCSize size = button->getItem()->getContentSize();
    EXPECT_TRUE(samePoint(ccp(size.width / 2, size.height / 2), label->getPosition()));
}

TEST_F(CCButtonTest, PositionMovesTheItemAndATapCallsTheEvent)
{
    TapCounter counter;
    CCButton* button = CCButton::create();
    ResManager* res = ResManager::GetSingletonPtr();
    button->loadTextures(res->GetImagePath("S_wk1.png"), res->GetImagePath("S_wk6.png"));
    button->addEvent(&counter, menu_selector(TapCounter::onTap));
    button->setPosition(ccp(400, 300));
    scene->addChild(button);
    // Setting the button's position moves its inner item, and it is the item that has to lie under
    // the tap.
    EXPECT_TRUE(samePoint(ccp(400, 300), button->getItem()->getPosition()));
    tap(ccp(400, 300));
    EXPECT_EQ(1, counter.taps);
}

using TSpriteTest = GameScreenTest;

TEST_F(TSpriteTest, ClaimsItsTextureAndRefusesJustOutsideIt)
{
    SpriteListener listener;
    TSprite* sprite = TSprite::paddleWithTexture(textureOf("S_wk1.png"));
    sprite->addTouchEventListener(&listener, tspritetouch_selector(SpriteListener::onTouch));
    sprite->setPosition(ccp(300, 300));
    scene->addChild(sprite);
    testkit::TouchCountingLayer* floor = testkit::TouchCountingLayer::create(kFloorPriority);
    scene->addChild(floor);
    // Taken from the texture, so the tap just outside follows the real image size. The sprite is
    // centred on x 300, which puts its right edge at 300 plus this half width.
    const float halfWidth = sprite->getTexture()->getContentSize().width / 2;

    press(0, ccp(300, 300));
    // Four points of movement are enough to report a move and to set the moved flag.
    drag(0, ccp(304, 300));
    lift(0, ccp(304, 300));
    // The extra parentheses keep the commas of the list from being read as separate macro
    // arguments.
    EXPECT_EQ((std::vector<int>{TOUCH_EVENT_BEGAN, TOUCH_EVENT_MOVED, TOUCH_EVENT_ENDED}), listener.events);
    EXPECT_TRUE(sprite->isMoved());
    EXPECT_EQ(0, floor->touches);

    tap(ccp(300 + halfWidth + 2, 300));
    // Still the three events of the first gesture: the tap two points past the edge gave the
    // sprite nothing and went to the floor.
    EXPECT_EQ(3u, listener.events.size());
    EXPECT_EQ(1, floor->touches);
}

TEST_F(TSpriteTest, LeavesTheDispatcherWhenItLeavesTheStage)
{
    TSprite* sprite = TSprite::paddleWithTexture(textureOf("S_wk1.png"));
    scene->addChild(sprite);
    CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
    // Entering the running scene registers the sprite for touches. Removal has to undo that, or
    // the dispatcher would keep a handler for a sprite that is no longer shown.
    EXPECT_NE(nullptr, dispatcher->findHandler(sprite));
    sprite->removeFromParent();
    EXPECT_EQ(nullptr, dispatcher->findHandler(sprite));
}

using UIModalLayerTest = GameScreenTest;

TEST_F(UIModalLayerTest, SwallowsEveryTouchAtItsPriority)
{
    testkit::TouchCountingLayer* floor = testkit::TouchCountingLayer::create(kFloorPriority);
    scene->addChild(floor);
    UIModalLayer* modal = UIModalLayer::create();
    ASSERT_NE(nullptr, modal);
    EXPECT_EQ(-180, modal->getTouchPriority());
    scene->addChild(modal);
    // Two points far apart, since the layer must hold back touches over the whole screen and not
    // only around some content.
    tap(ccp(10, 10));
    tap(ccp(600, 900));
    EXPECT_EQ(0, floor->touches);

    // With the layer gone the same point reaches the floor, which shows that it was the layer that
    // held the touches back.
    modal->removeFromParent();
    tap(ccp(10, 10));
    EXPECT_EQ(1, floor->touches);
}

// Icons on a UI layer, with a recording detail panel factory installed.
class CTouchItemTest : public GameScreenTest
{
protected:
    void SetUp() override
    {
        GameScreenTest::SetUp();
        if (IsSkipped())
        {
            return;
        }
        ItemDetailPanelFactory::install(&factory);
        layer = UILayer::create();
        scene->addChild(layer);
    }

    // Returns the item with its own type, so a test can create, place and keep it in one
    // statement. An icon has to be placed this way before a tap can reach it.
    template <class Item>
    Item* place(Item* item)
    {
        item->setPosition(kIconOrigin);
        layer->addWidget(item);
        return item;
    }

    // The centre of an icon placed at the origin below.
    const CCPoint kIconOrigin = ccp(100, 100);
    // An icon measures 120 by 122 and extends up and right from its position, so its centre is
    // (100 + 60, 100 + 61).
    const CCPoint kIconCentre = ccp(160, 161);
    RecordingPanelFactory factory;
    UILayer* layer = nullptr;
};

// Covers an icon that has no record yet. The frame and the image share the centre, which is half
// of 120 by 122.
TEST_F(CTouchItemTest, StartsWithThePlainFrameAtTheCentre)
{
    CTouchSkill* item = CTouchSkill::create();
    EXPECT_TRUE(sameSize(CCSize(120, 122), item->getCustomSize()));
    EXPECT_TRUE(samePoint(ccp(60, 61), item->getFrameButton()->getPosition()));
    EXPECT_TRUE(samePoint(item->getFrameButton()->getPosition(), item->getIcon()->getPosition()));
    EXPECT_FLOAT_EQ(0.9f, item->getIcon()->getScaleX());
    EXPECT_EQ(textureOf("S_wk1.png"), spriteTexture(item->getFrameButton()->getNormalRenderer()));
    EXPECT_EQ(textureOf("S_wk6.png"), spriteTexture(item->getFrameButton()->getPressedRenderer()));
}

TEST_F(CTouchItemTest, ARecordShowsTheFrameOfItsStarAndItsImage)
{
    Skill skill(1002);
    // The frame depends on the star, so the star is asserted first: a change in the skill data
    // then fails here and not as a puzzling texture mismatch.
    ASSERT_EQ(3, skill.GetStar());
    CTouchSkill* item = CTouchSkill::create();
    item->setSkill(&skill);
    EXPECT_EQ(textureOf("S_wk8.png"), spriteTexture(item->getFrameButton()->getNormalRenderer()));
    EXPECT_EQ(std::string(ResManager::GetSingletonPtr()->GetImagePath(skill.GetSImageName())),
              item->getIcon()->getTextureName());
    // With a skill set the image shrinks from the 0.9 of an empty icon to 0.8.
    EXPECT_FLOAT_EQ(0.8f, item->getIcon()->getScaleX());
}

// A star of 1 has no frame of its own, so the icon keeps the one it was created with.
TEST_F(CTouchItemTest, AStarWithoutAFrameKeepsThePlainOne)
{
    Skill skill(1000);
    ASSERT_EQ(1, skill.GetStar());
    CTouchSkill* item = CTouchSkill::create();
    item->setSkill(&skill);
    EXPECT_EQ(textureOf("S_wk1.png"), spriteTexture(item->getFrameButton()->getNormalRenderer()));
}

// Clearing the skill leaves the last image and frame on display, so the look of an icon does not
// tell whether it still has a record. A tap does: with no skill linked it opens no panel.
TEST_F(CTouchItemTest, ANullSkillOnlyClearsTheLink)
{
    Skill skill(1002);
    CTouchSkill* item = place(CTouchSkill::create());
    item->setSkill(&skill);
    const std::string icon = item->getIcon()->getTextureName();
    item->setSkill(nullptr);
    EXPECT_EQ(nullptr, item->getSkill());
    EXPECT_EQ(icon, item->getIcon()->getTextureName());
    EXPECT_EQ(textureOf("S_wk8.png"), spriteTexture(item->getFrameButton()->getNormalRenderer()));
    tap(kIconCentre);
    EXPECT_TRUE(factory.panels.empty());
}

TEST_F(CTouchItemTest, TappingAHeroOpensItsDetailPanelOverTheScene)
{
    Hero hero;
    hero.SetID(3);
    CTouchHeroHead* item = place(CTouchHeroHead::create());
    item->setHero(&hero);
    EXPECT_FLOAT_EQ(0.9f, item->getIcon()->getScaleX());
    tap(kIconCentre);
    // Asserted because front() on an empty vector is undefined.
    ASSERT_EQ(1u, factory.panels.size());
    RecordingDetailPanel* panel = factory.panels.front();
    EXPECT_EQ(&hero, panel->hero);
    EXPECT_EQ(-1, panel->teamIndex);
    EXPECT_TRUE(panel->removeOnClose);
    EXPECT_TRUE(panel->buttonsBound);
    // The panel is attached to the scene itself and not to the UI layer that holds the icon, with
    // z order 49.
    EXPECT_EQ(scene, panel->getParent());
    EXPECT_EQ(49, panel->getZOrder());
}

TEST_F(CTouchItemTest, TappingEquipmentOpensItOutsideTheLineUp)
{
    Weapon weapon(2000);
    CTouchEquip* item = place(CTouchEquip::create());
    item->setEquip(&weapon);
    tap(kIconCentre);
    ASSERT_EQ(1u, factory.panels.size());
    EXPECT_EQ(&weapon, factory.panels.front()->item);
    // Opened from a bare icon, the item belongs to no team and no slot, and both are reported as
    // -1.
    EXPECT_EQ(-1, factory.panels.front()->teamIndex);
    EXPECT_EQ(-1, factory.panels.front()->slot);
}
