// One row of the passive-skill fragment list over the sample layout and tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCDirector.h"
#include "Common/CTouchSkill.h"
#include "Editor/GUI/UILayer.h"
#include "Game/Record/Skill.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "Editor/GUI/Layout.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Layer/rewards/RewardPanelFixture.h"
#include "Game/Layer/fragments/part_skill_item_layer.h"
#include "Game/Record/lists/pskill_item_data.h"
#include "Game/Record/lists/pskill_vitem.h"
#include "Game/Record/rows/cPartSkillItem.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// Drives one list row with hand-built groups and reads back what it shows. SetUp puts a page on
// the running scene and builds the row on it, with a callback into an Owner that records tags.
// Tests then build a group through fill, pass it to update_with_item, and check the row's labels,
// button textures, frame and icon. The row and its page are shared by all steps of a test, so
// repeated updates also show what an earlier group leaves behind.
constexpr int kRowTag = 7;

// The training scene's part: it owns the rows and hears their buttons.
class Owner : public CCObject
{
public:
    // The sender is cast without a check, so the callback has to pass a UIWidget; its tag is what
    // tells one row from another.
    void onAction(CCObject* sender) { tags.push_back(static_cast<UIWidget*>(sender)->getTag()); }
    std::vector<int> tags;
};

class PartSkillItemTest : public RewardPanelFixture
{
protected:
    void SetUp() override
    {
        RewardPanelFixture::SetUp();
        // The training scene's page, on screen.
        UILayer* screen = UILayer::create();
        page = Layout::create();
        // Paired with the release in TearDown, this keeps the page pointer valid for the whole
        // test, whatever the screen does with its own reference.
        page->retain();
        page->setSize(CCSize(640.0f, 960.0f));
        screen->addWidget(page);
        CCDirector::sharedDirector()->getRunningScene()->addChild(screen);
        // The row comes from new, so the test holds its reference and gives it up in TearDown. The
        // callback target is a fixture member, which is destroyed only after TearDown has run.
        row = new part_skill_item_layer(page, &owner, callfuncO_selector(Owner::onAction), 20.0f, 300.0f, kRowTag);
    }

    void TearDown() override
    {
        row->release();
        page->release();
        RewardPanelFixture::TearDown();
    }

    // A group of the skill needing `total` fragments, `held` of them held.
    static void fill(pskill_vitem& group, std::vector<pskill_item_data>& store, int skillId, int total, int held)
    {
        // The total is narrowed to eight signed bits, so a test must not ask for more than 127.
        const cPartSkillItem row = {9000, 0, static_cast<int8_t>(total), skillId, 0};
        // The group receives addresses of elements in the store. Reserving first keeps the vector
        // from reallocating, which would leave the addresses already handed over dangling.
        store.reserve(static_cast<size_t>(held) + 1);
        if (held == 0)
        {
            store.emplace_back(row, "none", 0);
            group.add_itemNULL(&store.back());
        }
        for (int i = 0; i < held; ++i)
        {
            cPartSkillItem fragment = row;
            // Each held fragment gets its own id: with three held they are 9000, 9001 and 9002.
            fragment.id += i;
            store.emplace_back(fragment, "f" + std::to_string(i), 1);
            group.add_item(&store.back());
        }
    }

    std::string label(const char* name) { return static_cast<UILabel*>(row->GetUIWidget(name))->getStringValue(); }

    Owner owner;
    Layout* page = nullptr;
    part_skill_item_layer* row = nullptr;
};

TEST_F(PartSkillItemTest, ShowsTheNeedAndTheHeldAndKeepsTheButtonUntilEveryFragmentIsHeld)
{
    pskill_vitem group;
    std::vector<pskill_item_data> store;
    fill(group, store, 1004, 4, 3);
    const std::string before = row->actionButton()->getNormalTextureName();
    // If the button already had this texture, the check after the 3 of 4 update could not tell a
    // kept button from a changed one.
    ASSERT_EQ(std::string::npos, before.find("CZ10.png"));
    row->update_with_item(group);
    EXPECT_EQ("4", label("need_ps_num"));
    EXPECT_EQ("3", label("own_ps_num"));
    EXPECT_EQ(before, row->actionButton()->getNormalTextureName());

    pskill_vitem full;
    std::vector<pskill_item_data> fullStore;
    fill(full, fullStore, 1004, 4, 4);
    row->update_with_item(full);
    // With 4 of 4 held, both the normal and the pressed texture switch; 3 of 4 changed neither.
    EXPECT_STREQ("res/CZ10.png", row->actionButton()->getNormalTextureName());
    EXPECT_STREQ("res/CZ10.png", row->actionButton()->getPressedTextureName());
}

TEST_F(PartSkillItemTest, TheFrameFollowsTheSkillsStar)
{
    const struct
    {
        int skillId;
        const char* frame;
    } cases[] = {{1001, "res/S_wk1.png"}, {1004, "res/S_wk4.png"}, {1005, "res/S_wk5.png"}};
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.skillId);
        pskill_vitem group;
        std::vector<pskill_item_data> store;
        fill(group, store, entry.skillId, 3, 1);
        // The same row takes 1001, 1004 and 1005 in turn, so each update has to replace the frame
        // set by the previous one.
        row->update_with_item(group);
        EXPECT_STREQ(entry.frame, row->skillFrame()->getTextureName());
    }
}

TEST_F(PartSkillItemTest, ASecondUpdateLeavesOneIconOfTheNewSkill)
{
    pskill_vitem first;
    std::vector<pskill_item_data> firstStore;
    fill(first, firstStore, 1004, 3, 1);
    row->update_with_item(first);
    pskill_vitem second;
    std::vector<pskill_item_data> secondStore;
    fill(second, secondStore, 1005, 2, 1);
    row->update_with_item(second);
    int icons = 0;
    CCArray* children = row->skillFrame()->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
    {
        // The frame may have children of other kinds, so only CTouchSkill ones are counted; an
        // icon left from 1004 would make the sum 2.
        icons += dynamic_cast<CTouchSkill*>(children->objectAtIndex(i)) ? 1 : 0;
    }
    EXPECT_EQ(1, icons);
    ASSERT_NE(nullptr, row->skillIcon());
    EXPECT_EQ(1005, row->skillIcon()->getSkill()->GetID());
}

TEST_F(PartSkillItemTest, TheActionButtonTellsItsOwnerTheRowsTag)
{
    frame();
    tapWidget(row->actionButton());
    // Comparing the whole vector also checks the number of calls: a tap reported twice would give
    // two entries of 7.
    EXPECT_EQ(std::vector<int>{kRowTag}, owner.tags);
}

TEST_F(PartSkillItemTest, AnUnknownSkillShowsNoIconButItsCounts)
{
    pskill_vitem group;
    std::vector<pskill_item_data> store;
    fill(group, store, 1999, 3, 1);
    row->update_with_item(group);
    EXPECT_EQ(nullptr, row->skillIcon());
    // The missing icon must not stop the update early: the total of 3 still reaches its label.
    EXPECT_EQ("3", label("need_ps_num"));
}

} // namespace
