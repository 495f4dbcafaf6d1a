// The renown detail and list panels over the sample layouts: bonuses with and without the
// percentage sign, the next level's condition, the table's record of a renown the player
// lacks, and the list's grid.
#include <gtest/gtest.h>

#include <string>

#include "CCDirector.h"
#include "Common/CheckedFormat.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UIRootWidget.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UIScrollView.h"
#include "Game/Layer/rewards/RewardPanelFixture.h"
#include "Game/Layer/renown/ShengwangPanels.h"
#include "Game/Layer/renown/WeiwangInfoLayer.h"
#include "Game/Layer/renown/WeiwangListItem.h"
#include "Game/Layer/renown/WeiwangListLayer.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/rows/cLevelItem.h"
#include "game.pb.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// `num` is the bonus the panel shows now, `upgrade` the bonus of the next level and `need` the
// condition for reaching it.
game::Renown renownOf(int type, int level, int num, int need, int upgrade)
{
    game::Renown renown;
    renown.set_renown_type(type);
    renown.set_level(level);
    renown.set_num(num);
    renown.set_upgrade_need(need);
    renown.set_upgrade_num(upgrade);
    return renown;
}

// Works with the real panels: SetUp installs them behind the hooks, so that a click adds an actual
// layer to the scene, where topPanel finds it.
class WeiwangPanelsTest : public RewardPanelFixture
{
protected:
    void SetUp() override
    {
        RewardPanelFixture::SetUp();
        WeiwangListLayer::installRenownPanels();
    }

    void TearDown() override
    {
        // The hooks outlive the fixture, so they are put back before the next test.
        ShengwangPanels::reset();
        RewardPanelFixture::TearDown();
    }

    // The data goes in before show(). No reference is kept for the caller, so the pointer is good
    // only while the panel stays on the scene.
    WeiwangInfoLayer* detail(const game::Renown& renown, bool owned)
    {
        WeiwangInfoLayer* info = WeiwangInfoLayer::create();
        info->setData(renown, owned);
        info->show();
        return info;
    }

    static std::string label(UIWidget* root, const char* name)
    {
        // The cast is unchecked, so `name` must belong to a label that exists in the layout.
        return static_cast<UILabel*>(widgetIn(root, name))->getStringValue();
    }

    // Finds a panel that a click opened, since the click handler returns nothing. It goes through
    // the whole child list and keeps the last match, so with several panels of one type the one
    // furthest back in the list is returned; null means there is none.
    template <class Panel>
    static Panel* topPanel()
    {
        Panel* found = nullptr;
        CCArray* children = CCDirector::sharedDirector()->getRunningScene()->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i)
        {
            if (Panel* panel = dynamic_cast<Panel*>(static_cast<CCNode*>(children->objectAtIndex(i))))
            {
                found = panel;
            }
        }
        return found;
    }
};

// `bonus` and `next` are the exact texts for the fixed numbers 5 and 8; `percentNote` tells
// whether the note about percentages is visible.
struct BonusCase
{
    int type;
    const char* bonus;
    const char* next;
    bool percentNote;
};

class WeiwangBonus : public WeiwangPanelsTest, public ::testing::WithParamInterface<BonusCase>
{
};

TEST_P(WeiwangBonus, PercentageTypesShowTheSignAndTheNote)
{
    // Only the type changes between the cases, so a difference in the texts can come from nothing
    // else.
    WeiwangInfoLayer* info = detail(renownOf(GetParam().type, 2, 5, 3, 8), true);
    UIWidget* root = info->getRootWidget();
    EXPECT_EQ(GetParam().bonus, label(root, "txt_add"));
    EXPECT_EQ(GetParam().next, label(root, "txt_level_up"));
    EXPECT_EQ(GetParam().percentNote, widgetIn(root, "text_Role")->isVisible());
    EXPECT_EQ("2", label(root, "txt_level"));
    EXPECT_EQ("", label(root, "txt_4")) << "an owned renown";
    EXPECT_EQ(WeiwangInfoLayer::kZOrder, info->getZOrder());
}

// 23002 and 23010 are percentage types, 23003 and 23015 plain ones, so both kinds appear among the
// low and the higher type numbers.
INSTANTIATE_TEST_SUITE_P(Types, WeiwangBonus,
                         ::testing::Values(BonusCase{23002, "+5%", "+8%", true}, BonusCase{23003, "+5", "+8", false},
                                           BonusCase{23010, "+5%", "+8%", true}, BonusCase{23015, "+5", "+8", false}));

TEST_F(WeiwangPanelsTest, TheLastLevelHidesTheNextBonusAndNamesTheTopForOtherTypes)
{
    // Level 5 with need and upgrade at 0 is how the last level arrives here; there is no next
    // bonus to show, so its label, caption and picture are hidden.
    UIWidget* other = detail(renownOf(23010, 5, 30, 0, 0), true)->getRootWidget();
    EXPECT_FALSE(widgetIn(other, "txt_level_up")->isVisible());
    EXPECT_FALSE(widgetIn(other, "txt_3")->isVisible());
    EXPECT_FALSE(widgetIn(other, "img_add_leveup")->isVisible());
    EXPECT_EQ(text("Y_20"), label(other, "txt_confition"));
    EXPECT_EQ(text("A180"), label(other, "txt_2"));
    EXPECT_EQ(text("Y_51"), label(other, "txt_time"));
    // Type 23004 at the same level leaves the condition and its caption empty where 23010 gets a
    // text.
    UIWidget* counted = detail(renownOf(23004, 5, 30, 0, 0), true)->getRootWidget();
    EXPECT_EQ("", label(counted, "txt_confition"));
    EXPECT_EQ("", label(counted, "txt_2"));
}

TEST_F(WeiwangPanelsTest, TheNextConditionNamesTheChapterOrTheCount)
{
    UIWidget* campaign = detail(renownOf(23001, 1, 3, 205, 6), true)->getRootWidget();
    // For 23001 the need is a level id: 205 is shown through the text of level 201 and not as a
    // number.
    const cLevelItem* chapter = CDataManager::Instance()->GetLevel(201);
    ASSERT_NE(nullptr, chapter);
    EXPECT_EQ(CheckedFormat::Text(text("Y_2"), {chapter->GetText()}), label(campaign, "txt_confition"));
    EXPECT_EQ(text("Y_50"), label(campaign, "txt_time"));
    UIWidget* counted = detail(renownOf(23004, 1, 3, 40, 6), true)->getRootWidget();
    // For 23004 the need is a plain count, so 40 goes into the text as it is.
    EXPECT_EQ(CheckedFormat::Text(text("Y_8"), {40}), label(counted, "txt_confition"));
    EXPECT_EQ(text("Y_52"), label(detail(renownOf(23017, 1, 3, 4, 6), true)->getRootWidget(), "txt_time"));
}

TEST_F(WeiwangPanelsTest, AnUnownedMainTypeFromTheListShowsTheTableRecord)
{
    game::m_renowns_index renowns;
    *renowns.add_renowns() = renownOf(23001, 2, 20, 105, 30);
    WeiwangListLayer* list = WeiwangListLayer::create();
    list->setData(&renowns);
    list->show();
    // This layer numbers its medals differently from the page of another player: 23001 is label 5
    // here and medal 4 there.
    EXPECT_EQ("2", std::string(list->level(5)->getStringValue()));
    // The list holds 23001 alone, so this button asks for a renown the player lacks.
    list->onBtnWeiwang4Click(nullptr);
    WeiwangInfoLayer* info = topPanel<WeiwangInfoLayer>();
    ASSERT_NE(nullptr, info);
    EXPECT_FALSE(info->owned());
    EXPECT_EQ(WeiwangListLayer::kTouchPriority - 1, info->getTouchPriority());
    UIWidget* root = info->getRootWidget();
    EXPECT_EQ(text("A198"), label(root, "txt_4"));
    EXPECT_EQ("0", label(root, "txt_level"));
    // Level 0, the next bonus of 10 and the need of 10000 cannot come from the received list,
    // whose one entry has 2, 30 and 105; they are the record for a renown not yet owned.
    EXPECT_EQ("+10", label(root, "txt_level_up"));
    EXPECT_EQ(CheckedFormat::Text(text("Y_6"), {10000}), label(root, "txt_confition"));
}

TEST_F(WeiwangPanelsTest, TheGridFillsTheOtherTypesAndLeavesMissingOnesEmpty)
{
    game::m_renowns_index renowns;
    *renowns.add_renowns() = renownOf(23007, 1, 2, 3, 4);
    *renowns.add_renowns() = renownOf(23016, 1, 2, 3, 4);
    *renowns.add_renowns() = renownOf(23016, 4, 2, 3, 4);
    WeiwangListLayer* list = WeiwangListLayer::create();
    list->setData(&renowns);
    list->show();
    CCArray* cells = list->grid()->getInnerContainer()->getChildren();
    // One cell for each type from 23007 to 23024, whether it was received or not.
    ASSERT_EQ(18u, cells->count());
    // The cells stand in the order of the types, so the type less 23007 is the index; 23016 is
    // cell 9.
    auto cell = [cells](int type) { return static_cast<WeiwangListItem*>(cells->objectAtIndex(type - 23007)); };
    EXPECT_EQ(23007, cell(23007)->renown().renown_type());
    // Four cells to a row, 140 apart, counted from the top. 23011 is cell 4 and opens the second
    // row at y 560 - 140 = 420; 23024 is cell 17, so column 1 of row 4, at x 140 and y 560 - 4 *
    // 140 = 0.
    expectPoint(CCPoint(0.0f, 560.0f), cell(23007)->getPosition());
    expectPoint(CCPoint(0.0f, 420.0f), cell(23011)->getPosition());
    expectPoint(CCPoint(140.0f, 0.0f), cell(23024)->getPosition());
    // A type that was not received leaves a default message in its cell, with type 0, and its icon
    // takes no touch.
    EXPECT_EQ(0, cell(23015)->renown().renown_type());
    EXPECT_FALSE(cell(23015)->icon()->isTouchEnabled());
    EXPECT_EQ(4, cell(23016)->renown().level()) << "the last of a type wins";
    EXPECT_TRUE(cell(23016)->icon()->isTouchEnabled());
    cell(23016)->onWeiwangClick(nullptr);
    WeiwangInfoLayer* info = topPanel<WeiwangInfoLayer>();
    ASSERT_NE(nullptr, info);
    // A cell opens the panel with its own constant, not with a priority derived from the list.
    EXPECT_EQ(WeiwangListItem::kInfoTouchPriority, info->getTouchPriority());
}

TEST_F(WeiwangPanelsTest, WithoutAListTheLayerStaysAsBuilt)
{
    WeiwangListLayer* list = WeiwangListLayer::create();
    // Null is accepted: no cells are made, the levels keep the layout's "0" and a lookup by type
    // gives null.
    list->setData(nullptr);
    EXPECT_EQ(0u, list->grid()->getInnerContainer()->getChildren()->count());
    EXPECT_EQ("0", std::string(list->level(1)->getStringValue()));
    EXPECT_EQ(nullptr, list->getRenownByType(23006));
}

TEST_F(WeiwangPanelsTest, TheRenownPageOfAnotherPlayerOpensTheRealPanels)
{
    game::m_renowns_index renowns;
    *renowns.add_renowns() = renownOf(23006, 3, 20, 10, 30);
    // Calls the hooks the way the other player's page does, to prove that they lead to the real
    // layers and pass the priority on unchanged.
    ShengwangPanels::showList(-150, renowns);
    WeiwangListLayer* list = topPanel<WeiwangListLayer>();
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(-150, list->getTouchPriority());
    EXPECT_EQ("3", std::string(list->level(1)->getStringValue()));
    ShengwangPanels::showDetail(-151, renowns.renowns(0), true);
    ASSERT_NE(nullptr, topPanel<WeiwangInfoLayer>());
    EXPECT_EQ(-151, topPanel<WeiwangInfoLayer>()->getTouchPriority());
}

TEST_F(WeiwangPanelsTest, ATypeOutsideTheTablesIsLoggedAndShownWithoutACrash)
{
    // 23099 has no row in the tables, so what can be shown must come from the message and the
    // layout.
    UIWidget* root = detail(renownOf(23099, 1, 7, 0, 0), false)->getRootWidget();
    EXPECT_EQ(text("A198"), label(root, "txt_4"));
    const std::string icon = static_cast<UIImageView*>(widgetIn(root, "img_weiwang"))->getTextureName();
    // Searched for inside the name because the texture name may carry a folder in front.
    EXPECT_NE(std::string::npos, icon.find("B_cj01.png")) << "the layout's icon stays: " << icon;
    // A type that is not known is treated as a plain one: no percentage sign, and the same time
    // text Y_52 that 23017 gets.
    EXPECT_EQ("+7", label(root, "txt_add"));
    EXPECT_EQ(text("Y_52"), label(root, "txt_time"));
}

} // namespace
