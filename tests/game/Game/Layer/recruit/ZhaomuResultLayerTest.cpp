// The recruit result and the soul-recruit pop-up on the fixed clock, over the sample
// resources and design tables.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CCDirector.h"
#include "Common/StringManager.h"
#include "Editor/Armature/CCArmature.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UIRootWidget.h"
#include "Editor/GUI/UIShownOnScreen.h"
#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "Game/Layer/HeroCard_layer.h"
#include "Game/Layer/recruit/YuanshenZhaomuResultLayer.h"
#include "Game/Layer/recruit/ZhaomuResultLayer.h"
#include "Game/SLayer/GuideLayer.h"
#include "NodeScreenRect.h"
#include "Game/SLayer/ShareScreenFixture.h"
#include "LogCapture.h"
#include "TouchCountingLayer.h"
#include "cocoa/CCArray.h"
#include "game.pb.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "sprite_nodes/CCSprite.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// Ids as the sample tables see them: 151 brings the armature behind the card and 45 does not,
// while 777 must stay absent from the tables. The log lines expected further down spell out 777,
// so a new value has to be changed there too.
const int kStarFive = 151;
const int kStarFour = 45;
const int kUnknownHero = 777;
// Hero ids in the order of the wheel places: id 1 goes to place 0 and id 3 to place 2, which the
// frame textures are checked against. There are seven because one test needs an item more than the
// six places.
const int kWheelHeroes[] = {1, 2, 3, 4, 5, 6, 12};
// Stage 3 begins 5.2 s after the layer entered; a few frames more settle it.
const int kFramesToResult = 5 * 60 + 12 + 6;

// Builds a reply with one card, one gift and the first `items` wheel heroes. `items` must be 0 to
// 7, since the loop reads kWheelHeroes without a bound check. `index` is passed on as it is, so a
// test can send one that is no place.
game::m_explorations_create drawOf(int heroType, bool ghost, int items, int index)
{
    game::m_explorations_create draw;
    game::CardGift* card = draw.add_cards();
    card->set_id("c-9");
    card->set_card_type(heroType);
    card->set_ghost(ghost);
    // A draw paid out as souls carries 30, the number the soul tests look for on the card; a plain
    // draw carries 1, so "30" cannot come from its count.
    card->set_num(ghost ? 30 : 1);
    // The wheel needs a gift as well as items; a test that wants no wheel clears this entry again.
    draw.add_gifts()->set_gift_type(21001);
    for (int i = 0; i < items; ++i)
    {
        draw.add_items()->set_gift_type(kWheelHeroes[i]);
    }
    draw.set_index(index);
    return draw;
}

// Puts a touch counter under the layer and drives the layer by frames. showDraw stops right after
// the start, showResult goes on until the close button exists, and turnWheel then runs the wheel
// to its end.
class ZhaomuResultTest : public slayerkit::ShareScreenFixture
{
protected:
    void SetUp() override
    {
        ShareScreenFixture::SetUp();
        if (!view)
        {
            // A skip inside SetUp also keeps the test body from running, so no test meets a null
            // `below`.
            GTEST_SKIP() << "no GL surface";
        }
        // The counter lies at z-order 0, below the layer, so it counts just the touches the layer
        // lets through.
        below = testkit::TouchCountingLayer::create();
        CCDirector::sharedDirector()->getRunningScene()->addChild(below, 0);
    }

    // The data is set before show(). The layer gets the address of a message that is often a
    // temporary: in StagesComeAtTheirTimesAndSwallowTouches it is gone before the first frame
    // runs, so nothing may read it through that pointer later.
    ZhaomuResultLayer* showDraw(const game::m_explorations_create& draw)
    {
        ZhaomuResultLayer* layer = new ZhaomuResultLayer();
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and does
        // not compile in a function that returns a pointer.
        EXPECT_TRUE(layer->init());
        layer->autorelease();
        layer->setData(&draw);
        layer->show();
        return layer;
    }

    ZhaomuResultLayer* showResult(const game::m_explorations_create& draw)
    {
        ZhaomuResultLayer* layer = showDraw(draw);
        // 318 frames, which is 5.3 s at 60 frames a second, so 0.1 s after stage 3 begins.
        frames(kFramesToResult);
        EXPECT_NE(nullptr, layer->getCloseButton()) << "the result screen is up";
        return layer;
    }

    // Frames until the wheel stops; the moves the highlight made.
    int turnWheel(ZhaomuResultLayer* layer)
    {
        // Moves made before this call are missed. The expected counts therefore hold only if
        // kFramesToResult ends before the highlight's first move; a longer settling time would
        // lower them.
        int moves = 0;
        // The limit of 3600 frames, 60 s, ends the loop for a wheel that does not stop. A run of
        // 30 moves takes about 30 * 0.1 + 0.02 * 435 = 11.7 s, well inside it.
        for (int frame = 0; frame < 60 * 60 && layer->isWheelTurning(); ++frame)
        {
            const int place = layer->getHighlightPlace();
            // `this->` is needed because the loop counter hides the fixture's frame().
            this->frame();
            // Adds at most one move per frame. That loses nothing, as the shortest interval of 0.1
            // s spans about six frames.
            moves += layer->getHighlightPlace() != place ? 1 : 0;
        }
        return moves;
    }

    // True for exactly one child at the layer's z-order, so a layer left over from an earlier draw
    // would make it false as well.
    bool layerShown() { return childrenAtZ(ZhaomuResultLayer::kZOrder) == 1; }

    testkit::TouchCountingLayer* below = nullptr;
};

TEST_F(ZhaomuResultTest, StagesComeAtTheirTimesAndSwallowTouches)
{
    // showDraw is used here because the first checks fall in the middle of the animation, 1 s in.
    ZhaomuResultLayer* layer = showDraw(drawOf(kStarFour, false, 6, 1));
    frames(60);
    tap(CCPoint(320, 480));
    EXPECT_EQ(0, below->touches);
    EXPECT_EQ(nullptr, layer->getCloseButton());
    // Together with the first 60 frames this makes 6 s, past the 5.2 s at which stage 3 begins.
    frames(5 * 60);
    // These two are fatal because the next line reads the card's position through the pointer.
    ASSERT_NE(nullptr, layer->getCloseButton());
    ASSERT_NE(nullptr, layer->getCard());
    EXPECT_FLOAT_EQ(90, layer->getCard()->getPositionY());
    EXPECT_FALSE(takeEffects().empty()) << "the reveal clicks";
}

// `index` is the place the reply names and `stopMove` the number of the move that ends on it.
struct WheelCase
{
    int index;
    int stopMove;
};

class ZhaomuWheel : public ZhaomuResultTest, public ::testing::WithParamInterface<WheelCase>
{
};

// The intervals grow by 0.02 s from 0.1 s in single precision; from the 25th move on the
// wheel stops on its index.
TEST_P(ZhaomuWheel, StopsOnTheFirstMoveFromThe25thThatReachesItsIndex)
{
    ZhaomuResultLayer* layer = showResult(drawOf(kStarFour, false, 6, GetParam().index));
    // Without this check a wheel that had already stopped would show up only as a count of 0
    // moves.
    ASSERT_TRUE(layer->isWheelTurning());
    EXPECT_EQ(GetParam().stopMove, turnWheel(layer));
    EXPECT_EQ(GetParam().index, layer->getHighlightPlace());
    EXPECT_FALSE(layer->isWheelTurning());
    // The armature is a plain node under the frame's renderer and not a child widget, so the
    // search goes through the renderer. Its child array may be null when nothing was added, which
    // the loop condition covers.
    CCArray* played = layer->getPlaceFrame(GetParam().index)->getRenderer()->getChildren();
    bool stopArmature = false;
    for (unsigned int i = 0; played && i < played->count(); ++i)
    {
        CCArmature* armature = dynamic_cast<CCArmature*>(played->objectAtIndex(i));
        stopArmature = stopArmature || (armature && armature->getName() == "PMD");
    }
    EXPECT_TRUE(stopArmature);
}

// The numbers follow from move n landing on place n mod 6. Place 1 is met by move 25 itself (25
// mod 6 = 1), place 3 two moves later (27 mod 6 = 3), and place 0 has to wait for move 30.
INSTANTIATE_TEST_SUITE_P(Table, ZhaomuWheel,
                         ::testing::Values(WheelCase{1, 25}, WheelCase{0, 30}, WheelCase{3, 27}));

TEST_F(ZhaomuResultTest, SixPlacesAlongOneLine)
{
    ZhaomuResultLayer* layer = showResult(drawOf(kStarFour, false, 6, 1));
    for (int place = 0; place < ZhaomuResultLayer::kPlaces; ++place)
    {
        // The x values run 50, 158, 266, 374, 482, 590.
        EXPECT_FLOAT_EQ(50 + 108 * place, layer->getPlacePosition(place).x) << place;
        EXPECT_FLOAT_EQ(870, layer->getPlacePosition(place).y) << place;
        ASSERT_NE(nullptr, layer->getPlaceFrame(place));
        EXPECT_FLOAT_EQ(0.75f, layer->getPlaceFrame(place)->getScale());
        EXPECT_FLOAT_EQ(0.7f, layer->getPlaceIcon(place)->getScale());
    }
    // Place 2 holds kWheelHeroes[2], which is hero 3; the frame texture follows the star of the
    // hero on the place.
    EXPECT_STREQ("res/S_wk8.png", layer->getPlaceFrame(2)->getTextureName()) << "hero 3 has star 3";
    EXPECT_STREQ("res/S_wk7.png", layer->getPlaceFrame(0)->getTextureName()) << "hero 1 has star 2";
}

TEST_F(ZhaomuResultTest, ASeventhItemHasNoPlace)
{
    testkit::LogCapture log;
    ZhaomuResultLayer* six = showResult(drawOf(kStarFour, false, 6, 1));
    // Read before the close click, because the first layer and its widgets may not be used after
    // it. The count covers everything beside the highlight, so a frame or icon for a seventh item
    // would raise it.
    const unsigned int sixChildren = six->getHighlight()->getParent()->getChildren()->count();
    // The first layer has to go before the second is shown, so that two results never stand on the
    // screen together.
    six->onBtnCloseClick(nullptr);
    ZhaomuResultLayer* seven = showResult(drawOf(kStarFour, false, 7, 1));
    EXPECT_EQ(sixChildren, seven->getHighlight()->getParent()->getChildren()->count());
    EXPECT_TRUE(log.contains("Engine2d: ZhaomuResultLayer: 7 prizes for 6 places; the rest are not shown"));
    // Still 25 moves for index 1: the extra item does not lengthen the round. With seven places,
    // move 25 would land on place 4.
    EXPECT_EQ(25, turnWheel(seven));
}

TEST_F(ZhaomuResultTest, AnIndexOutsideThePlacesStopsOnPlaceZero)
{
    testkit::LogCapture log;
    ZhaomuResultLayer* layer = showResult(drawOf(kStarFour, false, 6, 9));
    // 30 moves is the count for place 0. An index wrapped round the places would give 9 mod 6 = 3
    // and stop after 27.
    EXPECT_EQ(30, turnWheel(layer));
    EXPECT_EQ(0, layer->getHighlightPlace());
    EXPECT_TRUE(log.contains("Engine2d: ZhaomuResultLayer: wheel index 9 is no place; the wheel stops on place 0"));
}

// Each case takes away one of the two lists the wheel needs and keeps the other.
struct NoWheelCase
{
    const char* name;
    bool gifts;
    int items;
};

class ZhaomuNoWheel : public ZhaomuResultTest, public ::testing::WithParamInterface<NoWheelCase>
{
};

TEST_P(ZhaomuNoWheel, WithoutGiftsOrItemsTheResultHasNoWheel)
{
    game::m_explorations_create draw = drawOf(kStarFour, false, GetParam().items, 1);
    if (!GetParam().gifts)
    {
        draw.clear_gifts();
    }
    ZhaomuResultLayer* layer = showResult(draw);
    EXPECT_EQ(nullptr, layer->getHighlight());
    EXPECT_FALSE(layer->isWheelTurning());
    // The card does not depend on the wheel and must still come up.
    EXPECT_NE(nullptr, layer->getCard());
}

// The lambda turns `name` into part of the test's name, where GoogleTest accepts no spaces or
// punctuation; a new case has to keep to letters and digits.
INSTANTIATE_TEST_SUITE_P(Table, ZhaomuNoWheel,
                         ::testing::Values(NoWheelCase{"GiftsWithoutItems", true, 0},
                                           NoWheelCase{"ItemsWithoutGifts", false, 6}),
                         [](const ::testing::TestParamInfo<NoWheelCase>& info) { return info.param.name; });

// The note, the count and the badge must appear together or not at all, so one flag stands for all
// three.
struct SoulCase
{
    bool ghost;
    bool noteShown;
};

class ZhaomuSoulNote : public ZhaomuResultTest, public ::testing::WithParamInterface<SoulCase>
{
};

TEST_P(ZhaomuSoulNote, ShownOnlyForADrawPaidOutAsSouls)
{
    ZhaomuResultLayer* layer = showResult(drawOf(kStarFour, GetParam().ghost, 6, 1));
    HeroCard_layer* card = layer->getCard();
    ASSERT_NE(nullptr, card);
    const std::string note = StringManager::GetSingletonPtr()->GetString("A274");
    bool noteSeen = false;
    bool countSeen = false;
    // The two texts hang under the card's root widget while the badge is a direct child of the
    // card node, hence two loops over different arrays.
    CCArray* widgets = card->getRootWidget()->getChildren();
    for (unsigned int i = 0; i < widgets->count(); ++i)
    {
        UILabel* label = dynamic_cast<UILabel*>(widgets->objectAtIndex(i));
        noteSeen = noteSeen || (label && note == label->getStringValue());
        // Wrapping one side in std::string compares the characters and not two pointers. For the
        // plain draw no other label on the card may read "30", or this check would fail.
        countSeen = countSeen || (label && std::string("30") == label->getStringValue());
    }
    bool badgeSeen = false;
    CCArray* children = card->getChildren();
    for (unsigned int i = 0; i < children->count(); ++i)
    {
        CCSprite* sprite = dynamic_cast<CCSprite*>(children->objectAtIndex(i));
        // The badge has no name to search by, so it is recognised by its place, (200, 460). Moving
        // it means changing these numbers too.
        badgeSeen = badgeSeen || (sprite && sprite->getPositionX() == 200 && sprite->getPositionY() == 460);
    }
    EXPECT_EQ(GetParam().noteShown, noteSeen);
    EXPECT_EQ(GetParam().noteShown, countSeen);
    EXPECT_EQ(GetParam().noteShown, badgeSeen);
}

INSTANTIATE_TEST_SUITE_P(Table, ZhaomuSoulNote, ::testing::Values(SoulCase{true, true}, SoulCase{false, false}));

// The note and its count read as one line, "… 30": the note fits its area on one line, so
// nothing wraps onto the close button under it, and the count starts within a character of
// where the note's centred text ends.
TEST_F(ZhaomuResultTest, TheSoulNoteIsOneLineItsCountFollows)
{
    ZhaomuResultLayer* layer = showResult(drawOf(kStarFour, true, 6, 1));
    ASSERT_NE(nullptr, layer->getCard());
    const std::string text = StringManager::GetSingletonPtr()->GetString("A274");
    UILabel* note = nullptr;
    UILabel* count = nullptr;
    CCArray* widgets = layer->getCard()->getRootWidget()->getChildren();
    for (unsigned int i = 0; i < widgets->count(); ++i)
    {
        UILabel* label = dynamic_cast<UILabel*>(widgets->objectAtIndex(i));
        note = label && text == label->getStringValue() ? label : note;
        count = label && std::string("30") == label->getStringValue() ? label : count;
    }
    ASSERT_NE(nullptr, note);
    ASSERT_NE(nullptr, count);
    const CCLabelTTF* shown = note->getLabelRenderer();
    // A second label with the same text, font and size but no dimensions cannot wrap, so its
    // content width is the natural length of the line.
    CCLabelTTF* oneLine = CCLabelTTF::create(text.c_str(), shown->getFontName(), shown->getFontSize());
    const float width = oneLine->getContentSize().width;
    EXPECT_LE(width, shown->getDimensions().width) << "the note wraps";
    // The text is centred on the label's position, so it ends half its width to the right. For
    // example, a 200 wide text at x 300 ends at 400, and with a font size of 20 the count must
    // start between 400 and 420.
    const float noteEnds = note->getPosition().x + width / 2;
    EXPECT_GE(count->getPosition().x, noteEnds) << "the count lies on the note";
    EXPECT_LE(count->getPosition().x - noteEnds, shown->getFontSize()) << "the count stands apart from the note";
}

TEST_F(ZhaomuResultTest, OnlyAStarFiveHeroGetsTheArmatureBehindTheCard)
{
    ZhaomuResultLayer* five = showResult(drawOf(kStarFive, false, 6, 1));
    ASSERT_NE(nullptr, five->getStarArmature());
    EXPECT_EQ("xinshou2", five->getStarArmature()->getName());
    // Closed first, so the second result starts on a screen without the first one.
    five->onBtnCloseClick(nullptr);
    ZhaomuResultLayer* four = showResult(drawOf(kStarFour, false, 6, 1));
    EXPECT_EQ(nullptr, four->getStarArmature());
}

// The shown labels with words under the widget, and their rectangles.
void collectWords(UIWidget* widget, std::vector<std::pair<std::string, CCRect>>& words)
{
    // A hidden widget ends the descent, so labels below it are left out even when they are marked
    // visible themselves.
    if (!widgetShownWithAncestors(widget))
    {
        return;
    }
    UILabel* label = dynamic_cast<UILabel*>(widget);
    if (label && label->getStringValue() && *label->getStringValue() != '\0')
    {
        // The rectangle is taken in screen coordinates from the renderer, the same measure used
        // for the bubble, so the two can be compared directly.
        words.emplace_back(label->getStringValue(), testkit::nodeScreenRect(label->getRenderer()));
    }
    CCArray* children = widget->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
    {
        // The cast is unchecked: the children of a widget have to be widgets themselves.
        collectWords(static_cast<UIWidget*>(children->objectAtIndex(i)), words);
    }
}

// The guide's step over the result points at 关闭 below the drawn card; its bubble must leave
// the card's name and figures in view.
TEST_F(ZhaomuResultTest, TheGuidesBubbleLeavesTheDrawnCardsWordsInView)
{
    // The guide's step is static state and must be set before the result is shown, since the guide
    // is expected to be up by the time showResult returns.
    GuideLayer::m_current_index = 6;
    ZhaomuResultLayer* layer = showResult(drawOf(kStarFour, false, 6, 1));
    ASSERT_NE(nullptr, GuideLayer::m_instance);
    ASSERT_TRUE(GuideLayer::m_instance->isShowing());
    ASSERT_NE(nullptr, layer->getCard());
    std::vector<std::pair<std::string, CCRect>> words;
    collectWords(layer->getCard()->getRootWidget(), words);
    // With no words collected the loop below would pass without checking anything.
    ASSERT_FALSE(words.empty());
    const CCRect bubble = testkit::nodeScreenRect(GuideLayer::m_instance->getBubble());
    for (const auto& word : words)
    {
        EXPECT_FALSE(bubble.intersectsRect(word.second)) << "the bubble covers \"" << word.first << "\"";
    }
}

TEST_F(ZhaomuResultTest, CloseRemovesTheLayerAndFreesTheScreen)
{
    ZhaomuResultLayer* layer = showResult(drawOf(kStarFour, false, 6, 1));
    // The wheel is run out first, so this covers closing after the prize has been reached.
    turnWheel(layer);
    tapWidget(layer->getCloseButton());
    // One frame is left for the removal before the children are counted.
    frame();
    EXPECT_FALSE(layerShown());
    tap(CCPoint(320, 480));
    // Exactly 1: the tap on the close button must not have reached the counter, only the one after
    // it.
    EXPECT_EQ(1, below->touches);
}

// Ids no table has: the hero is left out, the wheel place stays empty, and the layer still
// reaches its close button.
TEST_F(ZhaomuResultTest, UnknownIdsAreSkippedAndTheLayerStillEnds)
{
    testkit::LogCapture log;
    game::m_explorations_create draw = drawOf(kUnknownHero, false, 6, 1);
    // Item 2 gets the unknown id as well, so the card and one wheel place are tested in a single
    // reply.
    draw.mutable_items(2)->set_gift_type(kUnknownHero);
    ZhaomuResultLayer* layer = showResult(draw);
    EXPECT_EQ(nullptr, layer->getCard());
    EXPECT_EQ(nullptr, layer->getPlaceFrame(2));
    // The place after the gap is still filled: an unknown item leaves its own place empty and does
    // not shift the others.
    EXPECT_NE(nullptr, layer->getPlaceFrame(3));
    EXPECT_TRUE(log.contains("Engine2d: ZhaomuResultLayer: no hero 777 in the design tables; no hero is shown"));
    EXPECT_TRUE(
        log.contains("Engine2d: ZhaomuResultLayer: no hero 777 in the design tables; wheel place 2 stays empty"));
    // The highlight also steps over the empty place, so index 1 is reached on move 25 as usual.
    EXPECT_EQ(25, turnWheel(layer));
    tapWidget(layer->getCloseButton());
    frame();
    EXPECT_FALSE(layerShown());
}

TEST_F(ZhaomuResultTest, AReplyWithoutCardsShowsNoHeroCard)
{
    game::m_explorations_create draw = drawOf(kStarFour, false, 6, 1);
    draw.clear_cards();
    ZhaomuResultLayer* layer = showResult(draw);
    // The close button was already checked in showResult, so a reply without cards still runs
    // through all stages.
    EXPECT_EQ(nullptr, layer->getCard());
    tapWidget(layer->getCloseButton());
    frame();
    EXPECT_FALSE(layerShown());
}

// --- Soul recruit ------------------------------------------------------------------------

class YuanshenPopUp : public ZhaomuResultTest, public ::testing::WithParamInterface<int>
{
};

// 0.7 s to the head, 2.4 s more to the end: gone at 3.1 s whatever the type.
TEST_P(YuanshenPopUp, GoneAt3Point1SecondsThenTouchesReachBelow)
{
    // The test adds this pop-up to the scene itself, at the z-order that the later counts look at.
    YuanshenZhaomuResultLayer* layer = new YuanshenZhaomuResultLayer();
    ASSERT_TRUE(layer->init());
    layer->autorelease();
    layer->setData(GetParam());
    CCDirector::sharedDirector()->getRunningScene()->addChild(layer, YuanshenZhaomuResultLayer::kZOrder);
    frames(60);
    // At 1 s the head's time of 0.7 s has passed. Only type 32 among the tested values has a head
    // frame; for 0 and 1000 the pointer stays null.
    EXPECT_EQ(GetParam() == 32, layer->getHeadFrame() != nullptr);
    tap(CCPoint(320, 480));
    EXPECT_EQ(0, below->touches);
    // 122 frames on top of the first 60 make 182, about 3.03 s, just short of the end at frame
    // 186. The 8 frames below lead to 190, about 3.17 s.
    frames(3 * 60 + 6 - 60 - 4);
    EXPECT_EQ(1, childrenAtZ(YuanshenZhaomuResultLayer::kZOrder)) << "still up just before 3.1 s";
    // After these frames the pop-up has left the scene, so `layer` must not be used any more.
    frames(8);
    EXPECT_EQ(0, childrenAtZ(YuanshenZhaomuResultLayer::kZOrder));
    tap(CCPoint(320, 480));
    // The count is still for the whole test: the tap at 1 s was swallowed and only this one
    // arrives.
    EXPECT_EQ(1, below->touches);
}

INSTANTIATE_TEST_SUITE_P(Types, YuanshenPopUp, ::testing::Values(0, 32, 1000));

} // namespace
