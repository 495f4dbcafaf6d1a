// Another player's heroes view over the sample tables: the team rebuilt from positions, the
// items and skills it wears, the renown page switch, and the reply's bad data.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "Game/Layer/CheckOtherHero.h"
#include "Game/Layer/rewards/RewardPanelFixture.h"
#include "Game/Layer/renown/ShengwangLayer.h"
#include "Game/Record/Defence.h"
#include "Game/Record/Hero.h"
#include "Game/Record/Skill.h"
#include "Game/Record/Weapon.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UILabelAtlas.h"
#include "LogCapture.h"
#include "sprite_nodes/CCSprite.h"
#include "game.pb.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// Builds team replies by hand, passes them to CheckOtherHero::create and reads back the heroes,
// pages and frames that result. Positions in the reply steer everything: cards are ordered by
// them, while items and skills are numbered from 1 across the whole team, four to a hero. The
// index after the last hero selects the renown page, which shares the view with the hero page.
// create() puts the view on the running scene itself, so tests add nothing, and loops remove each
// view before building the next.
class CheckOtherHeroTest : public RewardPanelFixture
{
protected:
    // Ids follow the order of adding, c1, c2 and so on, which lets a log line name the card. The
    // card is returned so that a test can set further fields.
    static game::Card* card(game::m_ranks_show& team, int type, int position)
    {
        game::Card* card = team.add_cards();
        card->set_id("c" + std::to_string(team.cards_size()));
        card->set_card_type(type);
        card->set_position(position);
        card->set_level(3);
        return card;
    }

    // The position picks both hero and slot: 1 is the weapon of hero 1, and 6 = 4 + 2 is the
    // armour of hero 2.
    static void item(game::m_ranks_show& team, int type, int position)
    {
        game::Equip* item = team.add_equips();
        item->set_id("e" + std::to_string(team.equips_size()));
        item->set_equip_type(type);
        item->set_position(position);
        item->set_level(1);
        item->set_value(0);
    }

    // Positions count as for items: 7 = 4 + 3 is the third slot of hero 2, which GetSkill reads as
    // index 2.
    static void skill(game::m_ranks_show& team, int type, int position)
    {
        game::Skill* skill = team.add_skills();
        skill->set_id("k" + std::to_string(team.skills_size()));
        skill->set_skill_type(type);
        skill->set_position(position);
        skill->set_level(1);
        skill->set_exp(0);
    }

    // Cards of heroes 3, 1 and 2 at positions 3, 1 and 2.
    static game::m_ranks_show threeHeroes()
    {
        game::m_ranks_show team;
        // Added out of order, so a view that kept the reply's order would fail the position
        // checks.
        card(team, 3, 3);
        card(team, 1, 1);
        card(team, 2, 2);
        return team;
    }

    static std::vector<int> positionsOf(CheckOtherHero* view)
    {
        std::vector<int> positions;
        for (Hero* hero : view->heroes())
        {
            positions.push_back(hero->GetPosition());
        }
        return positions;
    }

    // Tells whether the node has a parent, not whether it is visible; null counts as off screen.
    static bool onScreen(CCNode* node) { return node && node->getParent() != nullptr; }
};

TEST_F(CheckOtherHeroTest, TheTeamStandsInPositionOrderOverTheRunningScene)
{
    CheckOtherHero* view = CheckOtherHero::create(threeHeroes());
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(CCDirector::sharedDirector()->getRunningScene(), view->getParent());
    EXPECT_EQ(CheckOtherHero::kZOrder, view->getZOrder());
    EXPECT_EQ(CheckOtherHero::kTouchPriority, view->getTouchPriority());
    EXPECT_EQ((std::vector<int>{1, 2, 3}), positionsOf(view));
    EXPECT_EQ(0u, view->selectedIndex());
    EXPECT_TRUE(view->heroPage()->isVisible());
}

TEST_F(CheckOtherHeroTest, ItemsAndSkillsGoToTheHeroOfTheirPosition)
{
    game::m_ranks_show team = threeHeroes();
    item(team, 3001, 6);
    // Positions start at 1, so 0 falls in no hero's range and the item is dropped.
    item(team, 2001, 0);
    // Position 5 is the first slot of hero 2, which is reserved for the hero's own skill 1001.
    skill(team, 1000, 5);
    skill(team, 1003, 7);
    CheckOtherHero* view = CheckOtherHero::create(team);
    ASSERT_NE(nullptr, view);
    // The heroes are sorted by position, so index 1 is hero 2 although its card was added last.
    Hero* second = view->heroes().at(1);
    ASSERT_NE(nullptr, second->GetArmor()) << "item 6 is the armour of hero 2";
    EXPECT_EQ(3001, second->GetArmor()->GetID());
    for (Hero* hero : view->heroes())
    {
        EXPECT_EQ(nullptr, hero->GetWeapon()) << "item 0 belongs to nobody";
    }
    ASSERT_NE(nullptr, second->GetSkill(0));
    EXPECT_EQ(1001, second->GetSkill(0)->GetID()) << "skill 5 is refused: slot 0 keeps the hero's own";
    ASSERT_NE(nullptr, second->GetSkill(2));
    EXPECT_EQ(1003, second->GetSkill(2)->GetID()) << "skill 7 is slot 2 of hero 2";
}

TEST_F(CheckOtherHeroTest, TheStripsLastEntryTurnsToTheRenownPageAndBack)
{
    CheckOtherHero* view = CheckOtherHero::create(threeHeroes());
    ASSERT_NE(nullptr, view);
    // Three heroes take indexes 0 to 2, which makes 3 the renown entry.
    view->selectHero(3);
    ShengwangLayer* renown = view->renownPage();
    ASSERT_NE(nullptr, renown);
    EXPECT_EQ(view, renown->getParent());
    EXPECT_EQ(CheckOtherHero::kRenownZOrder, renown->getZOrder());
    // A lower number is served first, so the renown page gets touches ahead of the view it lies
    // on.
    EXPECT_EQ(CheckOtherHero::kTouchPriority - 1, renown->getTouchPriority());
    EXPECT_FALSE(view->heroPage()->isVisible());
    view->selectHero(3);
    EXPECT_EQ(3u, view->selectedIndex()) << "the entry already selected changes nothing";
    view->selectHero(0);
    // The page leaves the view but is used again below, so the view must keep it alive while it is
    // detached.
    EXPECT_FALSE(onScreen(renown));
    EXPECT_TRUE(view->heroPage()->isVisible());
    view->selectHero(3);
    EXPECT_EQ(renown, view->renownPage()) << "the page is made once";
    EXPECT_EQ(view, renown->getParent());
    view->selectHero(9);
    EXPECT_EQ(3u, view->selectedIndex()) << "past the renown entry";
}

TEST_F(CheckOtherHeroTest, NoCardsOpensOnTheRenownPage)
{
    // Without cards the renown entry is itself index 0, the one the view opens on.
    game::m_ranks_show team;
    game::Renown* renown = team.add_renowns();
    renown->set_renown_type(23001);
    renown->set_level(2);
    renown->set_num(50);
    renown->set_upgrade_need(1);
    renown->set_upgrade_num(1);
    CheckOtherHero* view = CheckOtherHero::create(team);
    ASSERT_NE(nullptr, view);
    EXPECT_TRUE(onScreen(view->renownPage()));
    EXPECT_STREQ("50", view->renownPage()->totalLabel()->getStringValue());
}

TEST_F(CheckOtherHeroTest, BondsFollowTheFatesListAndAShortListIsReadNoFurther)
{
    // The reply holds no fates list at all, which must read as every bond being off.
    game::m_ranks_show team = threeHeroes();
    CheckOtherHero* grey = CheckOtherHero::create(team);
    ASSERT_NE(nullptr, grey);
    for (Hero* hero : grey->heroes())
    {
        for (int bond = 0; bond < Hero::kMaxFates; ++bond)
        {
            EXPECT_FALSE(hero->GetFateEnabled(bond));
        }
    }
    // One empty entry covers the first card; the other two have none, and the view must still be
    // made.
    team.add_card_fates();
    EXPECT_NE(nullptr, CheckOtherHero::create(team)) << "one entry for three cards";
}

TEST_F(CheckOtherHeroTest, SkillExperienceIsTruncatedAndKeptWithinAnInt)
{
    // Fractions are cut toward zero, so -2.5 gives -2. Values beyond an int stop at its limits and
    // NaN becomes 0, because converting either directly is undefined in C++. As a float,
    // 2147483647 rounds to 2147483648, hence the float comparison.
    const struct
    {
        float sent;
        float kept;
    } cases[] = {{7.8f, 7.0f}, {-2.5f, -2.0f}, {3.35e10f, 2147483647.0f}, {-3.35e10f, -2147483648.0f}, {NAN, 0.0f}};
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.sent);
        game::m_ranks_show team;
        // The card's skill experience goes to the hero's own skill, in slot 0.
        card(team, 2, 1)->set_skill_exp(row.sent);
        CheckOtherHero* view = CheckOtherHero::create(team);
        ASSERT_NE(nullptr, view);
        EXPECT_FLOAT_EQ(row.kept, view->heroes().at(0)->GetSkill(0)->getExp());
        view->removeFromParentAndCleanup(true);
    }
}

// Positions in the order they are sent, and those that must remain in the order the view holds
// them.
struct BadTeamCase
{
    const char* name;
    std::vector<int> positions;
    std::vector<int> kept;
};

TEST_F(CheckOtherHeroTest, HeroesWithoutAPlaceOfTheirOwnAreLeftOut)
{
    // The ten positions come in descending order to show that sorting precedes the cut: cutting
    // first would keep 3 to 10 instead of 1 to 8.
    const BadTeamCase cases[] = {
        {"a duplicate position keeps the first", {2, 1, 2}, {1, 2}},
        {"position 0 or below", {0, -3, 1}, {1}},
        {"more than eight: the first eight by position", {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const BadTeamCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        game::m_ranks_show team;
        for (int position : row.positions)
        {
            // The cards all use the same hero type, so nothing but the position can be the reason
            // for leaving one out.
            card(team, 1, position);
        }
        CheckOtherHero* view = CheckOtherHero::create(team);
        ASSERT_NE(nullptr, view);
        EXPECT_EQ(row.kept, positionsOf(view));
        view->removeFromParentAndCleanup(true);
    }
}

TEST_F(CheckOtherHeroTest, UnknownIdsAreLeftOutWithALogLine)
{
    // Capturing starts before create(), which writes the lines while it builds the team.
    testkit::LogCapture log;
    game::m_ranks_show team = threeHeroes();
    // The fourth card added, hence c4 in the log line.
    card(team, 99999, 4);
    item(team, 2999, 1);
    item(team, 7001, 2);
    skill(team, 1999, 3);
    CheckOtherHero* view = CheckOtherHero::create(team);
    ASSERT_NE(nullptr, view);
    EXPECT_EQ((std::vector<int>{1, 2, 3}), positionsOf(view));
    EXPECT_EQ(nullptr, view->heroes().at(0)->GetWeapon());
    EXPECT_TRUE(log.contains("Engine2d: CheckOtherHero: no hero 99999; card c4 left out"));
    EXPECT_TRUE(log.contains("Engine2d: CheckOtherHero: no item 2999; left out"));
    EXPECT_TRUE(log.contains("Engine2d: CheckOtherHero: no skill 1999; left out"));
}

TEST_F(CheckOtherHeroTest, TheColumnsShowEmptySlotsAndTheFramesOfWornThings)
{
    game::m_ranks_show team = threeHeroes();
    item(team, 2001, 1);
    CheckOtherHero* view = CheckOtherHero::create(team);
    ASSERT_NE(nullptr, view);
    EXPECT_TRUE(view->itemFrame(0)->isVisible()) << "the weapon's frame";
    EXPECT_FALSE(view->itemFrame(1)->isVisible()) << "no armour";
    EXPECT_FALSE(view->skillFrame(0)->isVisible()) << "a skill of one star has no frame of its own";
    EXPECT_FALSE(view->skillFrame(1)->isVisible());
    // Selecting another hero refills the columns: hero 2 wears no weapon, so the frame shown for
    // hero 1 must disappear again.
    view->selectHero(1);
    EXPECT_TRUE(view->skillFrame(0)->isVisible()) << "the own skill of hero 2, of two stars";
    EXPECT_FALSE(view->itemFrame(0)->isVisible());
}

TEST_F(CheckOtherHeroTest, TheCloseButtonTakesTheViewAway)
{
    CheckOtherHero* view = CheckOtherHero::create(threeHeroes());
    ASSERT_NE(nullptr, view);
    // Closing is tried from the renown page, so the button has to work while the hero page is
    // hidden.
    view->selectHero(3);
    tapWidget(view->closeButton());
    frame();
    EXPECT_EQ(0, childrenAtZ(CheckOtherHero::kZOrder));
}

} // namespace
