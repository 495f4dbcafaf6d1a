// The handbook's tiles on a stand-in host with a drag panel, as the handbook scene will
// hold them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCDirector.h"
#include "Editor/GUI/Layout.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UILayer.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/lists/handbook_data.h"
#include "Game/Record/lists/handbook_record.h"
#include "SceneShellFixture.h"
#include "TempDir.h"
#include "platform/linux/CCFileUtilsLinux.h"
#include "platform/linux/CCUserDefaultStore.h"
#include "support/user_default/CCUserDefault.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// What the handbook scene offers its tiles: a drag panel and an item handler.
class TileHost : public UILayer
{
public:
    // The host comes back autoreleased, so a caller has to get it retained, as SetUp does with
    // addChild, or the pool frees it. The panel has its size before any tile arrives, because the
    // grid's height depends on the view.
    static TileHost* create()
    {
        TileHost* host = new TileHost();
        host->init();
        host->autorelease();
        host->m_panel = UIDragPanel::create();
        // The sample layout's view.
        host->m_panel->setSize(CCSize(620, 685));
        host->addWidget(host->m_panel);
        return host;
    }

    UIDragPanel* get_hb_drag() { return m_panel; }
    // The tile is the sender, and its tag is its index in the shown group, not its id. The cast is
    // unchecked, so only widgets may be wired to this handler.
    void on_touch_item(CCObject* sender) { touched.push_back(static_cast<UIWidget*>(sender)->getTag()); }

    std::vector<int> touched;

private:
    UIDragPanel* m_panel = nullptr;
};

} // namespace

// The sample design tables and a book of the test's own under a temporary writable directory.
class HandbookTiles : public SceneShellFixture
{
protected:
    void SetUp() override
    {
        SceneShellFixture::SetUp();
        // Without a view nothing more is built and host stays null. TearDown still runs, so it has
        // to cope with a half-made fixture.
        if (!view)
        {
            return;
        }
        CCFileUtilsLinux::setWritableDirectory(writable.path());
        CDataManager::Create();
        host = TileHost::create();
        scene->addChild(host);
    }

    void TearDown() override
    {
        // The book is a global that would outlive the test. Clearing the pointer after the delete
        // keeps the next test off freed memory, and deleting null does nothing when no book was
        // made.
        delete g_handbook_record;
        g_handbook_record = nullptr;
        CDataManager::Destory();
        CCUserDefault::purgeSharedUserDefault();
        CCUserDefaultStore::purgeSharedStore();
        CCFileUtilsLinux::setWritableDirectory("");
        SceneShellFixture::TearDown();
    }

    // A book of heroes only: ids 1 to count, states as given (unknown beyond the list).
    void heroBook(int count, const std::vector<handbook_state_t>& states = {})
    {
        handbook_record* book = handbook_record::instance();
        for (hb_select_t group : {hb_select_hero, hb_select_skill, hb_select_equipment})
        {
            // The vectors hold raw pointers, so clear alone would leak the items. Every group
            // named here is emptied, which lets a test count on finding no skills.
            for (handbook_item* item : book->get_vec_by_select_type(group))
            {
                delete item;
            }
            book->get_vec_by_select_type(group).clear();
        }
        for (int id = 1; id <= count; ++id)
        {
            handbook_item* item = new handbook_item(id);
            // Ids start at 1 and states at 0: heroBook(2, {hb_state_owned}) gives id 1 states[0],
            // while id 2 looks for index 1, past the end, and becomes unknown.
            item->set_state(static_cast<size_t>(id - 1) < states.size() ? states[id - 1] : hb_state_unknown);
            book->get_vec_by_select_type(hb_select_hero).push_back(item);
        }
    }

    testkit::TempDir writable;
    TileHost* host = nullptr;
};

// Tiles stand four to a row, 155 apart, with rows 170 high. Twelve entries need 3 * 170 = 510,
// less than the view's 685, so the inner height stays 685. Index 5 is column 1 of row 1: x = 85 +
// 155 = 240, y = 685 - 70 - 170 = 445.
TEST_F(HandbookTiles, TwelveEntriesFillThreeRowsOfTheShortestPanel)
{
    heroBook(12);
    handbook_data data;
    data.prepare(hb_select_hero);
    data.set_sc(host, hb_select_hero);

    EXPECT_FLOAT_EQ(685, host->get_hb_drag()->getInnerContainerSize().height);
    EXPECT_FLOAT_EQ(620, host->get_hb_drag()->getInnerContainerSize().width);
    expectPoint(CCPoint(240, 445), data.find_item_by_index(5, hb_select_hero)->get_layout()->getPosition());
    EXPECT_EQ(12u, host->get_hb_drag()->getChildren()->count());
}

// Rows that fit a view of another height start at its top and leave it no slack to drag
// them into; rows past it scroll.
TEST_F(HandbookTiles, TheGridIsNeverShorterThanItsView)
{
    struct Case
    {
        float view;
        int entries;
        float innerHeight;
    };
    // The larger of view and rows wins: 12 entries need 510 and get 600 or 861, while 24 need 6 *
    // 170 = 1020 and 17 need 850, both more than their views.
    for (const Case& c : {Case{600, 12, 600}, Case{861, 12, 861}, Case{861, 24, 1020}, Case{600, 17, 850}})
    {
        SCOPED_TRACE(testing::Message() << c.entries << " entries on a view " << c.view << " high");
        heroBook(c.entries);
        // The view must have its new height before set_sc lays the tiles out in it.
        host->get_hb_drag()->setSize(CCSize(620, c.view));
        handbook_data data;
        data.prepare(hb_select_hero);
        data.set_sc(host, hb_select_hero);
        EXPECT_FLOAT_EQ(c.innerHeight, host->get_hb_drag()->getInnerContainerSize().height);
        expectPoint(CCPoint(85, c.innerHeight - 70),
                    data.find_item_by_index(0, hb_select_hero)->get_layout()->getPosition());
    }
}

// Four full rows and one tile more make 5 * 170 = 850, past the view of 685. Index 16 opens the
// last row: y = 850 - 70 - 4 * 170 = 100.
TEST_F(HandbookTiles, SeventeenEntriesMakeFiveRows)
{
    heroBook(17);
    handbook_data data;
    data.prepare(hb_select_hero);
    data.set_sc(host, hb_select_hero);

    EXPECT_FLOAT_EQ(850, host->get_hb_drag()->getInnerContainerSize().height);
    expectPoint(CCPoint(85, 780), data.find_item_by_index(0, hb_select_hero)->get_layout()->getPosition());
    expectPoint(CCPoint(85, 100), data.find_item_by_index(16, hb_select_hero)->get_layout()->getPosition());
}

// heroBook leaves the skill group empty, so a count of zero means that the three hero tiles were
// taken off. The value cast from 7 must leave the panel empty as well.
TEST_F(HandbookTiles, AnotherGroupEmptiesThePanelFirst)
{
    heroBook(3);
    handbook_data data;
    data.prepare(hb_select_hero);
    data.set_sc(host, hb_select_hero);
    data.set_sc(host, hb_select_skill);
    EXPECT_EQ(0u, host->get_hb_drag()->getChildren()->count());
    data.set_sc(host, static_cast<hb_select_t>(7));
    EXPECT_EQ(0u, host->get_hb_drag()->getChildren()->count());
}

TEST_F(HandbookTiles, TilesAreDrawnByStateAndStar)
{
    // Sample hero 1 has star 1, hero 3 star 3.
    heroBook(3, {hb_state_owned, hb_state_seen, hb_state_owned});
    handbook_data data;
    data.prepare(hb_select_hero);
    data.set_sc(host, hb_select_hero);
    CDataManager* design = CDataManager::Instance();

    handbook_item* owned = data.find_item_by_index(0, hb_select_hero);
    EXPECT_EQ("res/" + std::string(design->GetImageSById(1)), owned->get_icon()->getTextureName());
    // Heroes 1 and 3 are both owned, so the star alone accounts for S_wk7 here and S_wk8 at the
    // end.
    EXPECT_STREQ("res/S_wk7.png", owned->get_frame()->getTextureName());
    EXPECT_EQ(design->GetNameByID(1), owned->get_name()->getStringValue());
    EXPECT_FLOAT_EQ(0.83f, owned->get_icon()->getScale());
    expectPoint(CCPoint(0, -75), owned->get_name()->getPosition());
    EXPECT_EQ(0, owned->get_icon()->getTag());

    handbook_item* seen = data.find_item_by_index(1, hb_select_hero);
    const ccColor3B tint = seen->get_icon()->getColor();
    // The channels are single bytes; as ints they compare and print as numbers, not characters.
    EXPECT_EQ((std::vector<int>{128, 138, 135}), (std::vector<int>{tint.r, tint.g, tint.b}));
    EXPECT_STREQ("res/S_wk7.png", seen->get_frame()->getTextureName());

    EXPECT_STREQ("res/S_wk8.png", data.find_item_by_index(2, hb_select_hero)->get_frame()->getTextureName());
}

TEST_F(HandbookTiles, AnUnknownEntryShowsTheQuestionTileAndTakesNoTouch)
{
    heroBook(2, {hb_state_unknown, hb_state_owned});
    handbook_data data;
    data.prepare(hb_select_hero);
    data.set_sc(host, hb_select_hero);

    handbook_item* unknown = data.find_item_by_index(0, hb_select_hero);
    EXPECT_STREQ("res/S_wk17.png", unknown->get_icon()->getTextureName());
    EXPECT_STREQ("???", unknown->get_name()->getStringValue());
    EXPECT_STREQ("", unknown->get_frame()->getTextureName());
    EXPECT_FALSE(unknown->get_icon()->isTouchEnabled());
    EXPECT_TRUE(data.find_item_by_index(1, hb_select_hero)->get_icon()->isTouchEnabled());
}

TEST_F(HandbookTiles, ATouchedTileTellsTheHostItsIndex)
{
    heroBook(2, {hb_state_owned, hb_state_seen});
    handbook_data data;
    data.prepare(hb_select_hero);
    data.set_sc(host, hb_select_hero);
    frame();

    // The second tile must report 1, its index; a mix-up with the id would report 2.
    tapWidget(data.find_item_by_index(1, hb_select_hero)->get_icon());
    EXPECT_EQ((std::vector<int>{1}), host->touched);
}

// The items can be found without prepare or set_sc. Indices restart in each group, so id 1000 is
// at index 0 of the skills. The last check compares pointers and fails if the view shares the
// book's item.
TEST_F(HandbookTiles, TheViewCopiesTheBookInFileOrder)
{
    heroBook(2, {hb_state_owned});
    handbook_record::instance()->get_vec_by_select_type(hb_select_skill).push_back(new handbook_item(1000));
    handbook_data data;
    EXPECT_EQ(1, data.find_item_by_index(0, hb_select_hero)->get_id());
    EXPECT_EQ(hb_state_owned, data.find_item_by_index(0, hb_select_hero)->get_state());
    EXPECT_EQ(1000, data.find_item_by_index(0, hb_select_skill)->get_id());
    EXPECT_NE(handbook_record::instance()->get_vec_by_select_type(hb_select_hero)[0],
              data.find_item_by_index(0, hb_select_hero));
}

// The type is the id's thousands, so the cases sit at the edges: 999 gives 0 and 1000 gives 1. The
// lookup is static and needs no fixture.
TEST(HandbookItemTypes, IdsMapToTheirHandbookType)
{
    const std::vector<std::pair<int, int>> cases = {{1, 0},    {999, 0},  {1000, 1}, {1999, 1}, {2000, 2},
                                                    {3999, 3}, {4000, 4}, {5000, 5}, {5999, 5}};
    for (const auto& entry : cases)
    {
        EXPECT_EQ(entry.second, handbook_item::get_hb_type_by_id(entry.first)) << entry.first;
    }
}
