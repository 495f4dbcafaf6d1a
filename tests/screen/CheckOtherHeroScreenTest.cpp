// Another player's heroes view against the stand-in: a returning player at the hub asks for
// a ranked player's team, and the reply opens the view as the rankings' handlers open it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UILabelAtlas.h"
#include "FigureTitle.h"
#include "Game/Layer/CheckOtherHero.h"
#include "Game/Layer/HeroCard_layer.h"
#include "Game/Layer/HeroHeadListLayer.h"
#include "Game/Layer/renown/ShengwangLayer.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Scene/SceneMgr.h"
#include "Game/Scene/SceneState.h"
#include "NodeScreenRect.h"
#include "PicturesOver.h"
#include "RoadSigns.h"
#include "ShownWidget.h"
#include "ScreenHarness.h"
#include "ShownCardValues.h"
#include "StandInServer.h"
#include "game.pb.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "misc_nodes/CCClippingNode.h"
#include "sprite_nodes/CCSprite.h"
#include "network/Client.h"
#include "network/MessageCenter.h"
#include "network/ReplyEvent.h"
#include "network/ReplyOf.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kVeteran[] = "veteran@example.com";
const char kVeteranPassword[] = "hero123";
const char kRankedPlayer[] = "1009";
const int kPastGuide = 14;
// A ladder entry without an account: three heroes of types 3, 4 and 5 at level 59.
const char kListedPlayer[] = "2003";

// What the game counts for a hero of the type at the level from its own tables, with the
// bonuses refinement gave it: the figures another player's view must show for that hero.
struct Reckoned
{
    int life, power, attack, defence;
};

Reckoned reckoned(int cardType, int level, const Reckoned& bonus)
{
    Hero hero;
    hero.SetID(cardType);
    hero.SetLevel(level);
    hero.SetBaseLife(hero.GetBaseLife() + bonus.life);
    hero.SetBasePower(hero.GetBasePower() + bonus.power);
    hero.SetBaseAttack(hero.GetBaseAttack() + bonus.attack);
    hero.SetBaseDefence(hero.GetBaseDefence() + bonus.defence);
    return {hero.GetBaseAndlevelLife(), hero.GetBaseAndlevelPower(), hero.GetBaseAndlevelAttack(),
            hero.GetBaseAndlevelDefence()};
}

// The card's four figures, each with the title the player reads beside it.
const struct
{
    const char* figure;
    const char* title;
} kCardFigures[] = {{"hero_life_textArea", "生命"},
                    {"hero_attack_textArea", "攻击"},
                    {"hero_defence_textArea", "防御"},
                    {"hero_power_textArea", "气势"}};

// The frames a skill's icon wears by its star.
const std::vector<std::string> kStarFrames = {"S_wk1.png", "S_wk2.png", "S_wk3.png", "S_wk4.png", "S_wk5.png"};

// Every hero's framed skill icons stay seen at their centres: the frame goes round the icon.
// Returns how many framed icons were looked at.
int expectFramedSkillsSeen(CheckOtherHero* view, const std::function<void()>& draw)
{
    int framed = 0;
    for (size_t hero = 0; hero < view->heroes().size(); ++hero)
    {
        view->selectHero(static_cast<int>(hero));
        draw();
        for (int slot = 0; slot < CheckOtherHero::kSlots; ++slot)
        {
            if (!view->skillFrame(slot)->isVisible() || !view->skillIcon(slot)->isVisible())
            {
                continue;
            }
            ++framed;
            const CCRect icon = testkit::nodeScreenRect(view->skillIcon(slot));
            const CCPoint centre(icon.getMidX(), icon.getMidY());
            EXPECT_EQ(0u, screentest::opaquePicturesOver(CCDirector::sharedDirector()->getRunningScene(),
                                                         view->skillIcon(slot), centre, kStarFrames)
                              .size())
                << "hero " << hero << "'s skill " << slot << " lies under a picture";
        }
    }
    return framed;
}

void expectShows(const Reckoned& expected, const Hero& shown)
{
    EXPECT_GT(expected.life, 0) << "the table gives hero " << shown.GetID() << " no life";
    EXPECT_EQ(expected.life, shown.GetDestLife()) << "hero " << shown.GetID();
    EXPECT_EQ(expected.power, shown.GetDestPower()) << "hero " << shown.GetID();
    EXPECT_EQ(expected.attack, shown.GetDestAttack()) << "hero " << shown.GetID();
    EXPECT_EQ(expected.defence, shown.GetDestDefence()) << "hero " << shown.GetID();
}

// What a ranking screen does on the reply: it opens the view with the team.
class RankingStandIn : public CCObject
{
public:
    void onCheckOtherPlayerHeros(void* msg)
    {
        if (const game::m_users_show* team = replyOf<game::m_users_show>(msg))
        {
            view = CheckOtherHero::create(*team);
        }
    }
    CheckOtherHero* view = nullptr;
};

class CheckOtherHeroScreenTest : public screentest::ScreenTest
{
protected:
    void TearDown() override
    {
        MessageCenter::getInstance()->removeAllObservers(&ranking);
        screentest::ScreenTest::TearDown();
    }

    void tapOn(UIWidget* widget)
    {
        ASSERT_NE(nullptr, widget);
        const CCRect rect = screenRect(widget);
        tapAt(CCPoint(rect.getMidX(), rect.getMidY()));
    }

    static int viewsOnScreen()
    {
        int views = 0;
        CCArray* children = CCDirector::sharedDirector()->getRunningScene()->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i)
        {
            views += dynamic_cast<CheckOtherHero*>(static_cast<CCNode*>(children->objectAtIndex(i))) ? 1 : 0;
        }
        return views;
    }

    RankingStandIn ranking;
};

TEST_F(CheckOtherHeroScreenTest, TheRankedPlayersTeamOpensAndItsStripTurnsToTheRenownPage)
{
    ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
    PlayerRecord::GetSingletonPtr()->setNewbie(kPastGuide);
    SceneMgr::getInstance()->changeSceneTo(SS_Main, false);
    ASSERT_TRUE(waitForScene(SS_Main));
    step(30);
    MessageCenter::getInstance()->addObserver(&ranking, ReplyEvent::kUsersShow,
                                              message_selector(RankingStandIn::onCheckOtherPlayerHeros));
    Client::getInstance()->resquest_crusades_hero(kRankedPlayer);
    ASSERT_TRUE(waitUntil([&] { return ranking.view != nullptr; }, "the ranked player's team"));
    ASSERT_EQ(1u, requests("GET", std::string("/users/") + kRankedPlayer).size());
    CheckOtherHero* view = ranking.view;
    ASSERT_EQ(3u, view->heroes().size()) << "positions 3, 1 and 2; the second hero at 2 left out";
    EXPECT_EQ(1, view->heroes()[0]->GetPosition());
    EXPECT_EQ(3, view->heroes()[2]->GetPosition());
    // The heroes at positions 1 and 3: types 1 and 3 at levels 12 and 9, with their bonuses.
    expectShows(reckoned(1, 12, {400, 12, 40, 25}), *view->heroes()[0]);
    expectShows(reckoned(3, 9, {300, 10, 30, 20}), *view->heroes()[2]);
    step(20);
    // Hero 1's table row gives its portrait no place of its own: it stands whole on the card.
    ASSERT_NE(nullptr, view->heroCard());
    CCSprite* portrait = view->heroCard()->getPortrait();
    ASSERT_TRUE(portrait->isVisible());
    CCClippingNode* clipper = view->heroCard()->getClipper();
    const CCRect stencil = clipper->getStencil()->boundingBox();
    const CCPoint cardLow = clipper->convertToWorldSpace(stencil.origin);
    const CCRect card(cardLow.x, cardLow.y, stencil.size.width, stencil.size.height);
    const CCRect shown = testkit::nodeScreenRect(portrait);
    EXPECT_TRUE(card.containsPoint(shown.origin) && card.containsPoint(CCPoint(shown.getMaxX(), shown.getMaxY())))
        << "portrait " << shown.getMinX() << ".." << shown.getMaxX() << " x " << shown.getMinY() << ".."
        << shown.getMaxY() << " on a card " << card.getMinX() << ".." << card.getMaxX() << " x " << card.getMinY()
        << ".." << card.getMaxY();
    EXPECT_TRUE(readableScreenshot("other_heroes.png").isNotUniform());
    EXPECT_GT(expectFramedSkillsSeen(view, [this] { step(2); }), 0);
    view->selectHero(0);
    step(2);
    for (const auto& figure : kCardFigures)
    {
        EXPECT_EQ("", screentest::figureTitleFault(view->heroCard(), figure.figure, figure.title));
    }

    HeroHeadListLayer* strip = nullptr;
    CCArray* children = view->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
    {
        strip = strip ? strip : dynamic_cast<HeroHeadListLayer*>(static_cast<CCNode*>(children->objectAtIndex(i)));
    }
    ASSERT_NE(nullptr, strip);
    ASSERT_NO_FATAL_FAILURE(tapOn(strip->getWidgetByName("HeroList1")));
    step(2);
    EXPECT_EQ(1u, view->selectedIndex());
    ASSERT_NO_FATAL_FAILURE(tapOn(strip->getRenownEntry()));
    step(20);
    EXPECT_EQ(3u, view->selectedIndex());
    // The selection visibly moves: the renown entry's marker rings the emblem, the heads' are hidden.
    const std::vector<UIWidget*>& markers = strip->getMarkers();
    ASSERT_EQ(4u, markers.size());
    for (size_t k = 0; k + 1 < markers.size(); ++k)
    {
        EXPECT_FALSE(markers[k]->isVisible()) << "head marker " << k;
    }
    const CCRect ring = screenRect(markers.back());
    const CCRect emblem = screenRect(strip->getRenownEntry());
    EXPECT_TRUE(markers.back()->isVisible());
    EXPECT_GT(ring.size.width, emblem.size.width + 4.0f) << "the marker hides behind the emblem";
    ASSERT_NE(nullptr, view->renownPage());
    EXPECT_EQ(view, view->renownPage()->getParent());
    EXPECT_STREQ("270", view->renownPage()->totalLabel()->getStringValue());
    EXPECT_TRUE(readableScreenshot("other_heroes_renown.png").isNotUniform());
    EXPECT_EQ(1, viewsOnScreen());
    ASSERT_NO_FATAL_FAILURE(tapOn(view->closeButton()));
    step(2);
    EXPECT_EQ(0, viewsOnScreen());
}

TEST_F(CheckOtherHeroScreenTest, AListedPlayersHeroesShowTheValuesOfTheirLevel)
{
    ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
    PlayerRecord::GetSingletonPtr()->setNewbie(kPastGuide);
    SceneMgr::getInstance()->changeSceneTo(SS_Main, false);
    ASSERT_TRUE(waitForScene(SS_Main));
    MessageCenter::getInstance()->addObserver(&ranking, ReplyEvent::kUsersShow,
                                              message_selector(RankingStandIn::onCheckOtherPlayerHeros));
    Client::getInstance()->resquest_crusades_hero(kListedPlayer);
    ASSERT_TRUE(waitUntil([&] { return ranking.view != nullptr; }, "the listed player's team"));
    const std::vector<Hero*>& heroes = ranking.view->heroes();
    ASSERT_EQ(3u, heroes.size());
    const int types[] = {3, 4, 5};
    for (size_t i = 0; i < heroes.size(); ++i)
    {
        expectShows(reckoned(types[i], 59, {0, 0, 0, 0}), *heroes[i]);
        // Every hero has a bond: the card's bond panel names it rather than lying blank.
        ranking.view->selectHero(static_cast<int>(i));
        step(2);
        UIWidget* bond = screentest::findShownWidget(ranking.view->heroCard(), "fate_label_0");
        ASSERT_NE(nullptr, bond) << "hero " << types[i] << " shows no bond";
        EXPECT_STRNE("", static_cast<UILabel*>(bond)->getStringValue()) << "hero " << types[i];
    }
    // Every hero the world grades, as the stand-in would show it at level 30.
    const standin::PlayerWorld world = server().world();
    for (const standin::CardGrade& grade : world.card_grades())
    {
        game::Card card;
        card.set_card_type(grade.card_type());
        card.set_level(30);
        const game::Card shown = standin::ShownCardValues::shown(world, card);
        Hero hero;
        hero.SetID(grade.card_type());
        hero.SetDestLife(shown.blood());
        hero.SetDestPower(shown.force());
        hero.SetDestAttack(shown.attack());
        hero.SetDestDefence(shown.defense());
        expectShows(reckoned(grade.card_type(), 30, {0, 0, 0, 0}), hero);
    }
}

} // namespace
