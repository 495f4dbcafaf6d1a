/*
 * Checks the stores that hold a player's skill fragments, shop offers, gift bags and
 * fragment-fight opponents. The first three are reached through create() and instance(), and their
 * tests run on a player record fixture; the opponents are plain objects built in each test.
 * Expected totals and orders follow from the design rows: fragments 9001 to 9004 make up one
 * skill, 9011 and 9012 another. Prices often serve as tags that tell otherwise equal items apart.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Record/lists/fight_pskill_data.h"
#include "Game/Record/lists/gift_bag_data.h"
#include "Game/Record/lists/item_to_buy_data.h"
#include "Game/Record/lists/pskill_data.h"
#include "Game/Record/lists/pskill_vitem.h"
#include "LogCapture.h"
#include "PlayerRecordFixture.h"

using testkit::LogCapture;

namespace {

const int kSkillA = 1101;
const int kSkillB = 1102;

using FragmentStore = PlayerRecordFixture;

// Two units of fragment 9001 arrive under different unit ids. Both count in get_fragment_num(),
// but the group counts distinct fragment ids, so it holds 1 of the 4 its skill needs.
TEST_F(FragmentStore, OneSkillCountsEachFragmentIdOnce)
{
    pskill_data* store = pskill_data::create();
    store->add_item(9001, "u1", 1);
    store->add_item(9001, "u2", 1);
    EXPECT_EQ(2u, store->get_fragment_num());
    ASSERT_EQ(1u, store->get_item_num());
    const pskill_vitem* group = store->get_item_by_index(0);
    EXPECT_EQ(kSkillA, group->get_skill_id());
    EXPECT_EQ(1, group->get_num());
    EXPECT_EQ(4, group->get_total());
    EXPECT_EQ(1, store->getItemNumBySkillID(kSkillA));
}

// A count of 0 still creates the group, so the skill is listed with its total of 2 and nothing
// held. When 9012 later comes with a count of 2, the held number rises to 1, not 2, because it
// counts fragment ids and not units.
TEST_F(FragmentStore, AFragmentOfNoCountMakesItsSkillKnown)
{
    pskill_data* store = pskill_data::create();
    store->add_item(9011, "u", 0);
    ASSERT_EQ(1u, store->get_item_num());
    const pskill_vitem* group = store->get_item_by_index(0);
    EXPECT_EQ(kSkillB, group->get_skill_id());
    EXPECT_EQ(0, group->get_num());
    EXPECT_EQ(2, group->get_total());
    EXPECT_EQ(0, store->getItemNumBySkillID(kSkillB));
    store->add_item(9012, "v", 0);
    EXPECT_EQ(0, store->getItemNumBySkillID(kSkillB)) << "no count is not held";
    store->add_item(9012, "w", 2);
    EXPECT_EQ(1, store->getItemNumBySkillID(kSkillB));
    EXPECT_EQ(0, store->getItemNumBySkillID(kSkillA));
}

// Fragments 9003 and 9001 are added in reverse, yet the missing ones come out as 9002, 9004: the
// result is built in table order and does not depend on arrival.
TEST_F(FragmentStore, MissingFragmentsFollowTheTableOrder)
{
    pskill_data* store = pskill_data::create();
    store->add_item(9003, "c", 1);
    store->add_item(9001, "a", 1);
    std::vector<int> missing;
    store->get_item_by_index(0)->get_need_pskill_id(missing);
    EXPECT_EQ((std::vector<int>{9002, 9004}), missing);
    EXPECT_TRUE(store->get_item_by_index(0)->check_exist_pskill_id(9003));
    EXPECT_FALSE(store->get_item_by_index(0)->check_exist_pskill_id(9002));
}

// Group order is arrival order, not id order: 9011 comes first, so its skill 1102 stands before
// 1101.
TEST_F(FragmentStore, GroupsKeepTheirFirstAppearanceAndAnIndexPastTheEndIsNone)
{
    pskill_data* store = pskill_data::create();
    store->add_item(9011, "b", 1);
    store->add_item(9002, "a", 1);
    ASSERT_EQ(2u, store->get_item_num());
    EXPECT_EQ(kSkillB, store->get_item_by_index(0)->get_skill_id());
    EXPECT_EQ(kSkillA, store->get_item_by_index(1)->get_skill_id());
    EXPECT_EQ(nullptr, store->get_item_by_index(2));
    // Clearing must empty both the groups and the fragments behind them, which are counted
    // separately.
    store->clearAll();
    EXPECT_EQ(0u, store->get_item_num());
    EXPECT_EQ(0u, store->get_fragment_num());
}

TEST_F(FragmentStore, AFragmentWithoutARowIsLoggedAndLeftOut)
{
    pskill_data* store = pskill_data::create();
    // The capture has to exist before add_item() runs, as the line is logged during that call.
    LogCapture log;
    store->add_item(9099, "x", 1);
    EXPECT_EQ(0u, store->get_fragment_num());
    EXPECT_EQ(0u, store->get_item_num());
    EXPECT_TRUE(log.contains("Engine2d: pskill_data: fragment 9099 has no row in the fragment table and is left out"));
}

// instance() never creates the store, it returns null until create() has run. A second create()
// hands back the same object, so callers may repeat it without losing what was added.
TEST_F(FragmentStore, InstanceExistsFromCreateUntilDestory)
{
    EXPECT_EQ(nullptr, pskill_data::instance());
    pskill_data* made = pskill_data::create();
    made->add_item(9001, "a", 1);
    EXPECT_EQ(made, pskill_data::create());
    EXPECT_EQ(made, pskill_data::instance());
    pskill_data::destory();
    EXPECT_EQ(nullptr, pskill_data::instance());
}

using ShopList = PlayerRecordFixture;

// Reads the current shop list as its prices. The sort test numbers the prices in order of arrival,
// so the result shows where each item went.
std::vector<int> shopOrder()
{
    std::vector<int> order;
    const item_to_buy_data* shop = item_to_buy_data::instance();
    for (int i = 0; i < shop->get_num(); ++i)
    {
        order.push_back(shop->get_item(i)->price);
    }
    return order;
}

// Items 6077 and 6078 have no design row and lead as 3, 6; then come the two of type 6002 as 2, 5
// and the two of 6001 as 1, 4. Within each group the smaller price stays first, which needs a
// stable sort.
TEST_F(ShopList, HighestGradeFirstWithRowlessItemsLeadingAndTiesInArrivalOrder)
{
    item_to_buy_data* shop = item_to_buy_data::create();
    shop->add_item(6001, 1, 0, 0);
    shop->add_item(6002, 2, 0, 0);
    shop->add_item(6077, 3, 0, 0);
    shop->add_item(6001, 4, 0, 0);
    shop->add_item(6002, 5, 0, 0);
    shop->add_item(6078, 6, 0, 0);
    LogCapture log;
    shop->SortBuyVec();
    EXPECT_EQ((std::vector<int>{3, 6, 2, 5, 1, 4}), shopOrder());
    EXPECT_FALSE(log.lines().empty()) << "the lookup names the missing rows";
    // After the sort, index 0 is a rowless item and index 2 the first 6002, so the first goes
    // before the second. Indexes 2 and 3 are both 6002, and the comparison must be false for
    // equals or it is no valid ordering for a sort.
    EXPECT_TRUE(item_to_buy_data::SortByStar(shop->get_item(0), shop->get_item(2)));
    EXPECT_FALSE(item_to_buy_data::SortByStar(shop->get_item(2), shop->get_item(3)));
}

TEST_F(ShopList, ItemsKeepEveryValueAndAnIndexPastTheEndIsNone)
{
    item_to_buy_data* shop = item_to_buy_data::create();
    shop->add_item(6001, 100, 80, 20);
    ASSERT_EQ(1, shop->get_num());
    const item_to_buy_item* item = shop->get_item(0);
    EXPECT_EQ(6001, item->gift_type);
    EXPECT_EQ(100, item->price);
    EXPECT_EQ(80, item->discount);
    EXPECT_EQ(20, item->off);
    // The index is signed, so both ends are checked: 1 is just past the single item and -1 is
    // before it.
    EXPECT_EQ(nullptr, shop->get_item(1));
    EXPECT_EQ(nullptr, shop->get_item(-1));
    item_to_buy_data::destory();
    EXPECT_EQ(nullptr, item_to_buy_data::instance());
}

using GiftBags = PlayerRecordFixture;

// Of the bags priced 10, 20 and 30, the first and last share type 7001. Removing that type once
// takes the bag priced 10 and leaves 20, 30 in their order; a type that is not there changes
// nothing.
TEST_F(GiftBags, RemoveItemTakesTheFirstBagOfTheType)
{
    gift_bag_data* bags = gift_bag_data::create();
    bags->add_item(7001, 10, 0, 0);
    bags->add_item(7002, 20, 0, 0);
    bags->add_item(7001, 30, 0, 0);
    bags->remove_item(7001);
    ASSERT_EQ(2, bags->get_num());
    EXPECT_EQ(20, bags->get_item(0)->price);
    EXPECT_EQ(30, bags->get_item(1)->price);
    bags->remove_item(7999);
    EXPECT_EQ(2, bags->get_num());
    EXPECT_EQ(nullptr, bags->get_item(2));
    EXPECT_EQ(bags, gift_bag_data::instance());
}

// Builds an opponent with cards in places 0 and 2, leaving place 1 at its starting value. The
// names given here are short, so strncpy fills the rest of the copied range with zeros and the
// name is terminated.
fight_pskill_item opponent(int level, const char* name, const std::string& userId)
{
    fight_pskill_item made;
    made.level = level;
    std::strncpy(made.name, name, sizeof(made.name) - 1);
    made.cards[0] = 1;
    made.cards[2] = 3;
    made.frag_type = 9002;
    made.user_id = userId;
    return made;
}

// The first opponent passed is a temporary, so the store has to keep its own copy. The address
// check proves the same for the second, and the field checks show that it replaced the first
// completely.
TEST(FragmentFightOpponents, SettingASlotTwiceKeepsACopyOfTheSecond)
{
    fight_pskill_data opponents;
    EXPECT_EQ(nullptr, opponents.get_data(1));
    fight_pskill_item second = opponent(7, "second", "u2");
    opponents.set_data(1, opponent(5, "first", "u1"));
    opponents.set_data(1, second);
    const fight_pskill_item* held = opponents.get_data(1);
    ASSERT_NE(nullptr, held);
    EXPECT_NE(&second, held);
    EXPECT_EQ(7, held->level);
    EXPECT_STREQ("second", held->name);
    EXPECT_EQ(3, held->cards[2]);
    EXPECT_EQ(9002, held->frag_type);
    EXPECT_EQ("u2", held->user_id);
    // Filling slot 1 leaves slot 0 empty, and 3 is past the last slot, so both give null.
    EXPECT_EQ(nullptr, opponents.get_data(0));
    EXPECT_EQ(nullptr, opponents.get_data(3));
    opponents.clear_data();
    EXPECT_EQ(nullptr, opponents.get_data(1));
}

TEST(FragmentFightOpponents, AnOpponentStartsAtLevelOneOfFragmentTypeOne)
{
    const fight_pskill_item fresh;
    EXPECT_EQ(1, fresh.level);
    EXPECT_EQ(1, fresh.frag_type);
    EXPECT_EQ('\0', fresh.name[0]);
    EXPECT_EQ(0, fresh.cards[1]);
}

struct NameCase
{
    std::string given;
    std::string kept;
};

// At most 63 bytes are kept, and a cut never splits a UTF-8 character.
TEST(FragmentFightOpponents, ANameIsCutToTheFieldOnAWholeCharacter)
{
    const std::string sixtyThree(63, 'a');
    // "长" takes three bytes: 21 of them fill 63, a 22nd would not fit.
    std::string wide;
    for (int i = 0; i < 22; ++i)
    {
        wide += "长";
    }
    // In the fifth case the leading "a" shifts the wide characters by one byte: 1 + 21 * 3 = 64 is
    // too long, so 20 of them stay and the name ends at 61 bytes, not 63.
    const NameCase cases[] = {{"short", "short"},
                              {sixtyThree, sixtyThree},
                              {sixtyThree + "b", sixtyThree},
                              {wide, wide.substr(0, 63)},
                              {"a" + wide, "a" + wide.substr(0, 60)},
                              {"", ""}};
    for (const NameCase& nameCase : cases)
    {
        fight_pskill_item opponent;
        opponent.setName(nameCase.given);
        EXPECT_EQ(nameCase.kept, std::string(opponent.name)) << nameCase.given;
    }
}

// Valid slots are 0 to 2. Both neighbours of that range are tried, each must log its own number,
// and no slot may be filled by mistake.
TEST(FragmentFightOpponents, AnOpponentForASlotOutsideTheThreeIsIgnoredWithALogLine)
{
    testkit::LogCapture log;
    fight_pskill_data opponents;
    opponents.set_data(3, opponent(1, "x", "y"));
    opponents.set_data(-1, opponent(1, "x", "y"));
    EXPECT_TRUE(log.contains("Engine2d: fight_pskill_data: no opponent slot 3, the opponent is ignored"));
    EXPECT_TRUE(log.contains("Engine2d: fight_pskill_data: no opponent slot -1, the opponent is ignored"));
    for (int slot = 0; slot < 3; ++slot)
    {
        EXPECT_EQ(nullptr, opponents.get_data(slot));
    }
}

} // namespace
