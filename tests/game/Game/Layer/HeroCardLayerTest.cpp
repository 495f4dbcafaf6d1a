// The hero card and the hero head list over the sample resources and design tables.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CCDirector.h"
#include "Common/StringManager.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Layer/HeroCard_layer.h"
#include "Game/Layer/HeroHeadListLayer.h"
#include "Game/Record/Hero.h"
#include "Game/SLayer/ShareScreenFixture.h"
#include "LogCapture.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "misc_nodes/CCClippingNode.h"
#include "sprite_nodes/CCSprite.h"
#include "xml/XmlHeroPosition.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// Heroes of the sample tables: star 5 with three bonds and a portrait centred on the card,
// star 4 with a portrait off centre and star 6, one of an unknown country, and an id the
// tables do not hold (star 0).
const int kStarFive = 32;
const int kStarFour = 45;
const int kStarOne = 998;
// The id that the tables do not hold; the frame test expects neither back nor border for it.
const int kStarSix = 6;
const int kUnknownCountry = 33;

// The caller owns the hero. Cards and lists take the raw pointer, so the returned object must stay
// alive while it is on display.
std::unique_ptr<Hero> heroOf(int id, int level = 1)
{
    std::unique_ptr<Hero> hero = std::make_unique<Hero>();
    hero->SetID(id);
    hero->SetLevel(level);
    return hero;
}

// Base for the card tests and, further down, for the head list tests, which share its skip and its
// scene.
class HeroCardTest : public slayerkit::ShareScreenFixture
{
protected:
    void SetUp() override
    {
        ShareScreenFixture::SetUp();
        if (!view)
        {
            GTEST_SKIP() << "no GL surface";
        }
    }

    // The card starts without a hero and belongs to the scene after autorelease, so tests do not
    // delete it.
    HeroCard_layer* newCard()
    {
        HeroCard_layer* card = new HeroCard_layer();
        EXPECT_TRUE(card->init());
        card->autorelease();
        CCDirector::sharedDirector()->getRunningScene()->addChild(card);
        return card;
    }

    // The cast is unchecked, so the name must be that of a label on the card.
    static std::string text(HeroCard_layer* card, const char* name)
    {
        return static_cast<UILabel*>(card->getWidgetByName(name))->getStringValue();
    }
    // As with text(), the name must fit the cast: here it has to be an image.
    static std::string texture(HeroCard_layer* card, const char* name)
    {
        return static_cast<UIImageView*>(card->getWidgetByName(name))->getTextureName();
    }
};

TEST_F(HeroCardTest, TheSameHeroAgainChangesNothing)
{
    HeroCard_layer* card = newCard();
    std::unique_ptr<Hero> hero = heroOf(kStarFive, 4);
    card->setHero(hero.get());
    EXPECT_EQ("4", text(card, "hero_level_textArea"));
    // The level changes behind the card's back. Showing the same hero again is no reason to
    // redraw, so the label stays at 4, and UpdateContent returns 0.
    hero->SetLevel(9);
    EXPECT_EQ(0, card->UpdateContent());
    card->setHero(hero.get());
    EXPECT_EQ("4", text(card, "hero_level_textArea"));
    EXPECT_EQ("", text(card, "hero_exp_textArea"));
}

// Each hero's level changes before it is shown again, so the level label tells whether the
// card was drawn anew.
TEST_F(HeroCardTest, ADifferentHeroRedrawsEvenWhenItWasShownBefore)
{
    HeroCard_layer* card = newCard();
    std::unique_ptr<Hero> a = heroOf(kStarFive);
    std::unique_ptr<Hero> b = heroOf(kStarFour);
    struct Step
    {
        Hero* hero;
        int level;
        bool redrawn;
    };
    // The card compares with the last hero shown and no earlier one. Hero a at 5 keeps the 3 on
    // display, while a at 11, after b, is drawn anew.
    const Step steps[] = {{a.get(), 3, true}, {a.get(), 5, false}, {b.get(), 7, true}, {a.get(), 11, true}};
    // The first step redraws, so this value is replaced before it is compared; after that it
    // carries the last drawn level through steps without a redraw.
    std::string shown = "1";
    for (const Step& step : steps)
    {
        step.hero->SetLevel(step.level);
        card->setHero(step.hero);
        shown = step.redrawn ? std::to_string(step.level) : shown;
        EXPECT_EQ(shown, text(card, "hero_level_textArea")) << "level " << step.level;
    }
}

// A hero and the place its portrait's center must take, measured from the card's center with y
// upward.
struct PortraitCase
{
    int hero;
    CCPoint position;
};

class HeroCardPortrait : public HeroCardTest, public ::testing::WithParamInterface<PortraitCase>
{
};

// The table gives the portrait's top-left corner in a 640 x 580 frame centred on the card,
// y downward: hero 32 (40, -30) and hero 45 (60, -10), both 560 x 640.
TEST_P(HeroCardPortrait, TopLeftCornerFromTheTableInsideTheClip)
{
    HeroCard_layer* card = newCard();
    std::unique_ptr<Hero> hero = heroOf(GetParam().hero);
    card->setHero(hero.get());
    CCSprite* portrait = card->getPortrait();
    ASSERT_TRUE(portrait->isVisible());
    // The size is checked first because the expected position below is worked out from half of it.
    EXPECT_FLOAT_EQ(560, portrait->getContentSize().width);
    EXPECT_FLOAT_EQ(640, portrait->getContentSize().height);
    EXPECT_FLOAT_EQ(GetParam().position.x, portrait->getPositionX());
    EXPECT_FLOAT_EQ(GetParam().position.y, portrait->getPositionY());
    // The portrait hangs in the clipper and the clipper in the background's renderer, so the
    // portrait is cut by the clip and moves with the card.
    EXPECT_EQ(card->getClipper(), portrait->getParent());
    EXPECT_EQ(card->getWidgetByName("card_background_image")->getRenderer(), card->getClipper()->getParent());
}

// The corner becomes a center by moving half a frame back and half a portrait on, with y turned
// upward. Hero 32: x = 40 - 320 + 280 = 0 and y = 290 + 30 - 320 = 0. Hero 45: x = 60 - 320 + 280
// = 20 and y = 290 + 10 - 320 = -20.
INSTANTIATE_TEST_SUITE_P(Table, HeroCardPortrait,
                         ::testing::Values(PortraitCase{kStarFive, CCPoint(40 - 320 + 280, 290 + 30 - 320)},
                                           PortraitCase{kStarFour, CCPoint(60 - 320 + 280, 290 + 10 - 320)}));

TEST_F(HeroCardTest, AHeroWithoutAPositionRowHasNoPortrait)
{
    HeroCard_layer* card = newCard();
    std::unique_ptr<Hero> placed = heroOf(kStarFive);
    // A hero with a portrait comes first, so the test shows that the old portrait is hidden and
    // not left on the next hero's card.
    card->setHero(placed.get());
    // Empties the shared position table, so hero 45 finds no row when it is shown.
    XmlHeroPosition::getInstance()->clear();
    std::unique_ptr<Hero> unplaced = heroOf(kStarFour);
    testkit::LogCapture log;
    card->setHero(unplaced.get());
    EXPECT_FALSE(card->getPortrait()->isVisible());
    EXPECT_TRUE(log.contains("Engine2d: HeroCard_layer: hero 45 has no portrait place or image; the card shows none"));
    // The missing portrait does not stop the rest of the card from being filled.
    EXPECT_EQ(unplaced->GetHeroName(), text(card, "txt_name"));
}

// An empty back stands for a card with neither image, in which case the border is not compared.
struct FrameCase
{
    int hero;
    const char* back;
    const char* border;
};

class HeroCardFrame : public HeroCardTest, public ::testing::WithParamInterface<FrameCase>
{
};

TEST_P(HeroCardFrame, BackAndBorderByStar)
{
    HeroCard_layer* card = newCard();
    std::unique_ptr<Hero> hero = heroOf(GetParam().hero);
    card->setHero(hero.get());
    // Both images are shown or hidden together, and textures are compared just for the shown case.
    const bool shown = *GetParam().back != '\0';
    EXPECT_EQ(shown, card->getWidgetByName("card_background_image")->isVisible());
    EXPECT_EQ(shown, card->getWidgetByName("img_border")->isVisible());
    if (shown)
    {
        EXPECT_EQ(GetParam().back, texture(card, "card_background_image"));
        EXPECT_EQ(GetParam().border, texture(card, "img_border"));
    }
}

// The names pair up: within one number, _2 is the back and _1 the border. Star 5 uses KP04 and
// star 6 uses KP05.
INSTANTIATE_TEST_SUITE_P(Table, HeroCardFrame,
                         ::testing::Values(FrameCase{2, "res/KP01_2.png", "res/KP01_1.png"},
                                           FrameCase{kStarFive, "res/KP04_2.png", "res/KP04_1.png"},
                                           FrameCase{kStarSix, "res/KP05_2.png", "res/KP05_1.png"},
                                           FrameCase{kStarOne, "", ""}));

TEST_F(HeroCardTest, ValuesNameAndCountryOfTheHero)
{
    HeroCard_layer* card = newCard();
    std::unique_ptr<Hero> hero = heroOf(kStarFive, 6);
    // Four different values, so a label filled from the wrong one is noticed.
    hero->SetDestLife(1234);
    hero->SetDestPower(56);
    hero->SetDestAttack(789);
    hero->SetDestDefence(321);
    card->setHero(hero.get());
    EXPECT_EQ("1234", text(card, "hero_life_textArea"));
    EXPECT_EQ("56", text(card, "hero_power_textArea"));
    EXPECT_EQ("789", text(card, "hero_attack_textArea"));
    EXPECT_EQ("321", text(card, "hero_defence_textArea"));
    EXPECT_EQ("6", text(card, "hero_level_textArea"));
    EXPECT_EQ(hero->GetHeroName(), text(card, "txt_name"));
    EXPECT_EQ("res/KP07.png", texture(card, "country_font_image"));

    // A country without a badge keeps the one shown before.
    std::unique_ptr<Hero> stranger = heroOf(kUnknownCountry);
    card->setHero(stranger.get());
    EXPECT_EQ("res/KP07.png", texture(card, "country_font_image"));
}

TEST_F(HeroCardTest, BondsAreBlackWhenActiveGreyOtherwiseAndTheRestHidden)
{
    HeroCard_layer* card = newCard();
    std::unique_ptr<Hero> hero = heroOf(kStarFive);
    // The argument is the bond's id, not its place: 7 is the second of the ids 6, 7 and 8, so
    // label 1 turns black.
    hero->SetFateEnabled(7);
    card->setHero(hero.get());
    // The bonds of hero 32 in label order; each id also forms the key of its text, such as V_6.
    const int bondIds[] = {6, 7, 8};
    for (int i = 0; i < 3; ++i)
    {
        UILabel* label = static_cast<UILabel*>(card->getWidgetByName(("fate_label_" + std::to_string(i)).c_str()));
        EXPECT_TRUE(label->isVisible()) << i;
        EXPECT_STREQ(StringManager::GetSingletonPtr()->GetString(("V_" + std::to_string(bondIds[i])).c_str()),
                     label->getStringValue());
        // Black is 0 and grey is 96; the red and blue parts are compared.
        const int expected = i == 1 ? 0 : 96;
        EXPECT_EQ(expected, label->getColor().r) << i;
        EXPECT_EQ(expected, label->getColor().b) << i;
    }
    // Hero 32 has three bonds, so labels from index 3 on have nothing to show.
    for (int i = 3; i < HeroCard_layer::kFateLabels; ++i)
    {
        EXPECT_FALSE(card->getWidgetByName(("fate_label_" + std::to_string(i)).c_str())->isVisible()) << i;
    }
}

// --- Head list ---------------------------------------------------------------------------

class TapRecorder : public CCObject
{
public:
    // The list calls this through its owner selector with the index of the tapped entry, heads
    // first and the renown entry last.
    void onHero(int index) { taps.push_back(index); }
    std::vector<int> taps;
};

// The list is given the owner's address and raw hero pointers, so both are kept as fixture members
// that outlast the test body.
class HeroHeadListTest : public HeroCardTest
{
protected:
    // Meant for one call per test with at most nine heroes, the length of ids. A second call would
    // add to the heroes already held.
    HeroHeadListLayer* newList(int heroCount)
    {
        const int ids[] = {kStarFive, kStarFour, 2, 3, kStarSix, 12, 18, 27, 151};
        for (int i = 0; i < heroCount; ++i)
        {
            m_heroes.push_back(heroOf(ids[i]));
            // Each hero is a separate heap object, so its pointer stays valid when the vector
            // grows and moves its elements.
            m_pointers.push_back(m_heroes.back().get());
        }
        HeroHeadListLayer* list = HeroHeadListLayer::create(m_pointers);
        list->m_pOwnerTarget = &m_owner;
        list->m_pOwnerCallback = heroheadtouched_selector(TapRecorder::onHero);
        CCDirector::sharedDirector()->getRunningScene()->addChild(list);
        frame();
        return list;
    }

    // One flag per entry in strip order, so the last one belongs to the renown entry.
    std::vector<bool> markersShown(HeroHeadListLayer* list)
    {
        std::vector<bool> shown;
        for (UIWidget* marker : list->getMarkers())
        {
            shown.push_back(marker->isVisible());
        }
        return shown;
    }

    TapRecorder m_owner;

private:
    std::vector<std::unique_ptr<Hero>> m_heroes;
    std::vector<Hero*> m_pointers;
};

TEST_F(HeroHeadListTest, ThreeHeroesPutTheRenownEntryAfterThem)
{
    HeroHeadListLayer* list = newList(3);
    UIWidget* renown = list->getRenownEntry();
    // The heads use 0 to 2, and the renown entry takes the next index as its tag.
    EXPECT_EQ(3, renown->getTag());
    EXPECT_FLOAT_EQ(432, renown->getPosition().x);
    EXPECT_FLOAT_EQ(60, renown->getPosition().y);
    // The width is 3 * 131 + 150 = 543, the same sum the nine-hero test writes out.
    EXPECT_FLOAT_EQ(543, list->getDragPanel()->getInnerContainerSize().width);
    // As a child of the inner container, the entry scrolls along with the heads.
    EXPECT_EQ(list->getDragPanel()->getInnerContainer(), renown->getParent());
    for (int slot = 0; slot < HeroHeadListLayer::kHeadSlots; ++slot)
    {
        EXPECT_EQ(slot < 3, list->getWidgetByName(("HeroList" + std::to_string(slot)).c_str())->isVisible()) << slot;
    }
    EXPECT_STREQ("res/S_wk10.png", static_cast<UIImageView*>(list->getWidgetByName("HeroList0"))->getTextureName());
    EXPECT_FALSE(list->getWidgetByName("btn_buzhen")->isVisible());
    EXPECT_EQ(HeroHeadListLayer::kTouchPriority, list->getTouchPriority());
}

// The strip asks for 150 points; the drag panel raises any content narrower than itself
// to its own width.
TEST_F(HeroHeadListTest, AnEmptyListShowsOnlyTheRenownEntry)
{
    // Capturing begins before the list is built, since the panel logs the forced width during that
    // step.
    testkit::LogCapture log;
    HeroHeadListLayer* list = newList(0);
    UIWidget* renown = list->getRenownEntry();
    EXPECT_EQ(0, renown->getTag());
    EXPECT_FLOAT_EQ(60, renown->getPosition().x);
    EXPECT_FLOAT_EQ(60, renown->getPosition().y);
    EXPECT_TRUE(log.contains("Engine2d: Inner width <= scrollview width, it will be force sized!"));
    EXPECT_FLOAT_EQ(list->getDragPanel()->getSize().width, list->getDragPanel()->getInnerContainerSize().width);
    // With no heads the renown entry is index 0, so that is what the owner hears.
    tapWidget(renown);
    EXPECT_EQ(std::vector<int>{0}, m_owner.taps);
}

TEST_F(HeroHeadListTest, TappingAHeadReportsItsIndexAndMovesTheMarker)
{
    HeroHeadListLayer* list = newList(3);
    // A new list marks nothing; the four flags stand for three heads and the renown entry.
    EXPECT_EQ((std::vector<bool>{false, false, false, false}), markersShown(list));
    tapWidget(list->getWidgetByName("HeroList1"));
    EXPECT_EQ(std::vector<int>{1}, m_owner.taps);
    EXPECT_EQ((std::vector<bool>{false, true, false, false}), markersShown(list));
    // The renown entry reports 3, the number of heroes, and takes the marker away from head 1.
    tapWidget(list->getRenownEntry());
    EXPECT_EQ((std::vector<int>{1, 3}), m_owner.taps);
    EXPECT_EQ((std::vector<bool>{false, false, false, true}), markersShown(list));
}

TEST_F(HeroHeadListTest, MoreHeroesThanSlotsShowTheFirstEight)
{
    testkit::LogCapture log;
    HeroHeadListLayer* list = newList(9);
    // The tag follows the heads shown, eight, and not the nine heroes passed in.
    EXPECT_EQ(8, list->getRenownEntry()->getTag());
    // The ninth hero adds no width: 8 * 131 + 150 = 1198.
    EXPECT_FLOAT_EQ(8 * 131 + 150, list->getDragPanel()->getInnerContainerSize().width);
    // Eight heads and the renown entry, each with a marker.
    EXPECT_EQ(9u, list->getMarkers().size());
    EXPECT_TRUE(log.contains("Engine2d: HeroHeadListLayer: 9 heroes, only the first 8 are shown"));
}

} // namespace
