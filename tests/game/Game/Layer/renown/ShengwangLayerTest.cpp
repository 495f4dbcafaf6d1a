// The renown page of another player's heroes view over the sample layout: medal levels, the
// total with its percentage types, the hero rows and the panels the medals open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UILabelAtlas.h"
#include "Game/Layer/rewards/RewardPanelFixture.h"
#include "Game/Layer/renown/ShengwangLayer.h"
#include "Game/Layer/renown/ShengwangPanels.h"
#include "Game/Record/Hero.h"
#include "game.pb.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// The page hands its panels this value less one, so the tests expect -172 from an opened panel.
constexpr int kPagePriority = -171;

// One recorded call of the detail hook. The values are copied out because the hook receives the
// renown only by reference.
struct Detail
{
    int priority;
    int type;
    int level;
    int need;
    int upgrade;
    bool obtained;
};

// Replaces the two hooks that open panels with recorders, so a click on a medal or on the list
// button can be checked by its arguments without building a panel.
class ShengwangLayerTest : public RewardPanelFixture
{
protected:
    void SetUp() override
    {
        RewardPanelFixture::SetUp();
        ShengwangPanels::showDetail = [this](int priority, const game::Renown& renown, bool obtained) {
            details.push_back({priority, renown.renown_type(), renown.level(), renown.upgrade_need(),
                               renown.upgrade_num(), obtained});
        };
        ShengwangPanels::showList = [this](int priority, const game::m_renowns_index& renowns) {
            // Packs both arguments into one number: priority -172 with one renown gives -172 *
            // 1000 + 1 = -171999.
            lists.push_back(priority * 1000 + renowns.renowns_size());
        };
        page = ShengwangLayer::create();
        // create() hands out an autoreleased object; this reference keeps the page alive until
        // TearDown gives it back.
        page->retain();
        page->setTouchPriority(kPagePriority);
    }

    void TearDown() override
    {
        page->release();
        // The recorders capture `this`, so they have to be taken out before the fixture is
        // destroyed.
        ShengwangPanels::reset();
        RewardPanelFixture::TearDown();
    }

    void add(int type, int level, int num)
    {
        game::Renown* renown = renowns.add_renowns();
        renown->set_renown_type(type);
        renown->set_level(level);
        renown->set_num(num);
        // Need and upgrade are 1 for each added renown, which sets them apart from the defaults
        // 10000, 10 and 5 of a renown the player lacks.
        renown->set_upgrade_need(1);
        renown->set_upgrade_num(1);
    }

    std::string level(int medal) { return page->levelLabel(medal)->getStringValue(); }
    std::string total() { return page->totalLabel()->getStringValue(); }

    ShengwangLayer* page = nullptr;
    game::m_renowns_index renowns;
    std::vector<Detail> details;
    std::vector<int> lists;
};

TEST_F(ShengwangLayerTest, MedalLevelsAndATotalWithItsPercentageType)
{
    add(23001, 3, 200);
    add(23002, 2, 15);
    add(23003, 1, 40);
    page->onRecvRenown(&renowns);
    // The medals do not follow the order of the types: 23001 is medal 4, 23002 medal 5 and 23003
    // medal 3.
    EXPECT_EQ("3", level(4));
    EXPECT_EQ("2", level(5));
    EXPECT_EQ("1", level(3));
    EXPECT_EQ("0", level(0)) << "a renown the player lacks";
    // 23002 counts as a percentage of the base renown 23001: 200 + 200 * 15 / 100 + 40 = 200 + 30
    // + 40 = 270.
    EXPECT_EQ("270", total());
}

TEST_F(ShengwangLayerTest, TheLaterBaseRenownIsTheBaseAndBothCount)
{
    add(23001, 1, 100);
    add(23002, 1, 50);
    add(23001, 2, 300);
    page->onRecvRenown(&renowns);
    // 100 + 150 + 300 = 550. The 50 per cent applies to the later base of 300 alone, not to the
    // sum of 400, which would give 600. It also stands before that base in the list, so it can be
    // worked out only once the whole list has been read.
    EXPECT_EQ(std::to_string(100 + 300 * 50 / 100 + 300), total());
    EXPECT_EQ("2", level(4));
}

TEST_F(ShengwangLayerTest, ATypeBeyondTheTableCountsWholeAndChangesNoMedal)
{
    // 23030 adds its 70 unchanged, while 23008 is a percentage and has no base to act on.
    add(23030, 9, 70);
    add(23008, 1, 50);
    page->onRecvRenown(&renowns);
    EXPECT_EQ("70", total()) << "no base renown: a percentage type adds nothing";
    for (int medal = 0; medal < ShengwangLayer::kMedals; ++medal)
    {
        EXPECT_EQ("0", level(medal));
    }
}

TEST_F(ShengwangLayerTest, HugeRenownsOfAPeerAreClampedNotWrapped)
{
    add(23001, 1, 2000000000);
    add(23002, 1, 2000000000);
    page->onRecvRenown(&renowns);
    // The percentage part alone is 2000000000 * 2000000000 / 100, far beyond 32 bits, so the total
    // has to stop at the largest int.
    EXPECT_EQ("2147483647", total());
}

TEST_F(ShengwangLayerTest, AMedalOpensItsRenownOrItsDefaults)
{
    add(23001, 3, 200);
    page->onRecvRenown(&renowns);
    // Button n belongs to medal n - 1: button 5 opens 23001, which was received, and button 4
    // opens 23003, which was not.
    page->onBtnWeiwang5Click(nullptr);
    page->onBtnWeiwang4Click(nullptr);
    ASSERT_EQ(2u, details.size());
    EXPECT_EQ(23001, details[0].type);
    EXPECT_TRUE(details[0].obtained);
    EXPECT_EQ(kPagePriority - 1, details[1].priority);
    EXPECT_EQ(23003, details[1].type);
    EXPECT_EQ(0, details[1].level);
    EXPECT_EQ(10000, details[1].need);
    EXPECT_EQ(10, details[1].upgrade);
    EXPECT_FALSE(details[1].obtained);
}

TEST_F(ShengwangLayerTest, TheListOpensOnlyWithRenowns)
{
    // Nothing has been received yet, so the list button must do nothing, while a medal already
    // opens with its defaults.
    page->onBtnAllClick(nullptr);
    EXPECT_TRUE(lists.empty());
    page->onBtnWeiwang6Click(nullptr);
    ASSERT_EQ(1u, details.size()) << "without data a medal shows its defaults";
    EXPECT_EQ(5, details[0].upgrade);
    add(23001, 3, 200);
    page->onRecvRenown(&renowns);
    page->onBtnAllClick(nullptr);
    EXPECT_EQ(std::vector<int>{(kPagePriority - 1) * 1000 + 1}, lists);
}

TEST_F(ShengwangLayerTest, HeroRowsStandFromTheTopAndAreNotAddedTwice)
{
    // The vector holds bare pointers to these locals. The page lives on until TearDown, when the
    // heroes are gone, so its clean-up must not read them.
    Hero first;
    first.SetID(1);
    Hero second;
    second.SetID(5);
    Hero third;
    third.SetID(3);
    std::vector<Hero*> heroes = {&first, &second, &third};
    page->setheros(heroes);
    page->setheros(heroes);
    const std::vector<UIWidget*>& rows = page->heroRows();
    // Three widgets for each of three heroes make 9, and 3 stars bring it to 12. The second
    // setheros call with the same heroes must leave it there and not double it to 24.
    ASSERT_EQ(12u, rows.size()) << "name, level and word for each, and a star for the heroes of two stars and more";
    EXPECT_FLOAT_EQ(580.0f, rows.front()->getPosition().y);
    EXPECT_FLOAT_EQ(490.0f, rows.back()->getPosition().y);
}

} // namespace
