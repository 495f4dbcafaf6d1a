// The renown title pop-up on the headless screen with the sample layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCDirector.h"
#include "Common/ShellHooks.h"
#include "Common/StringManager.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILabel.h"
#include "Editor/GUI/UILabelAtlas.h"
#include "EventProbe.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/PresentLayer.h"
#include "Game/Scene/SceneMgr.h"
#include "SceneShellFixture.h"
#include "game.pb.h"
#include "network/DataContainer.h"
#include "network/GameEvent.h"
#include "network/Gift.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// show() adds the pop-up at this order and the close-button test counts the children there, so a
// count of 0 means the pop-up has left the scene.
constexpr int kBaseSceneZOrder = 18;

// Holds the three renown fields the tests compare, so a whole kept list can be checked with one
// EXPECT_EQ. The two upgrade fields that keep() also sets take no part in the comparison.
struct Kept
{
    int type;
    int level;
    int num;
    bool operator==(const Kept& other) const
    {
        return type == other.type && level == other.level && num == other.num;
    }
};

// Lets gtest print readable rows when a list differs. It has to sit in the same namespace as Kept,
// or argument-dependent lookup would not find it.
std::ostream& operator<<(std::ostream& out, const Kept& kept)
{
    return out << "{" << kept.type << ", " << kept.level << ", " << kept.num << "}";
}

} // namespace

class PresentPopUp : public SceneShellFixture
{
protected:
    // Builds the player's list in the order of the rows. An empty vector still sets a list, which
    // is not the same as skipping this call: without it getRenowns() returns null.
    void keep(const std::vector<Kept>& renowns)
    {
        game::m_renowns_index list;
        for (const Kept& kept : renowns)
        {
            game::Renown* renown = list.add_renowns();
            renown->set_renown_type(kept.type);
            renown->set_level(kept.level);
            renown->set_num(kept.num);
            renown->set_upgrade_need(0);
            renown->set_upgrade_num(0);
        }
        PlayerRecord::GetSingletonPtr()->setRenowns(list);
    }

    // Reads the record's list back in its own order. The result of getRenowns() is dereferenced
    // unchecked, so a test has to call keep() before this.
    static std::vector<Kept> kept()
    {
        std::vector<Kept> out;
        for (const game::Renown& renown : PlayerRecord::GetSingletonPtr()->getRenowns()->renowns())
        {
            out.push_back({renown.renown_type(), renown.level(), renown.num()});
        }
        return out;
    }

    // As the base scene shows a granted title.
    PresentLayer* show(int type, int count, int level)
    {
        PresentLayer* layer = static_cast<PresentLayer*>(ShellHooks::makePresentLayer(Gift(type, count, level, "")));
        // A null layer goes back to the caller as it is, so the test's own ASSERT_NE can report
        // it.
        if (layer)
        {
            scene->addChild(layer, kBaseSceneZOrder);
            frame();
        }
        return layer;
    }

    // The cast is unchecked, so the caller must name the class the layout gives the widget. A name
    // the layer lacks comes back as null, which labelText() and number() would dereference.
    template <class Widget = UIWidget>
    static Widget* widget(PresentLayer* layer, const char* name)
    {
        return static_cast<Widget*>(layer->getWidgetByName(name));
    }
    static std::string labelText(PresentLayer* layer, const char* name)
    {
        return widget<UILabel>(layer, name)->getStringValue();
    }
    static std::string number(PresentLayer* layer, const char* name)
    {
        return widget<UILabelAtlas>(layer, name)->getStringValue();
    }
    // Expected words come from the loaded string table, so the tests hold whatever wording the
    // table has.
    static std::string text(const char* key) { return StringManager::GetSingletonPtr()->GetString(key); }
};

// Level 1 marks a title gained for the first time: {23002, 1, 50} is appended behind the entry
// already kept, with the gift's count stored as its num. The picture follows the type, s_cj02 for
// 23002 here and s_cj08 for 23008 in the upgrade test.
TEST_F(PresentPopUp, AFirstTitleShowsOneCardWithItsMarkerAndIsKept)
{
    keep({{23001, 2, 10}});
    PresentLayer* layer = show(23002, 50, 1);
    ASSERT_NE(nullptr, layer);

    EXPECT_STREQ("res/s_cj02.png", widget<UIImageView>(layer, "shengwang_view")->getTextureName());
    EXPECT_EQ(text("Y_3"), labelText(layer, "sheng_name"));
    EXPECT_TRUE(widget(layer, "Img_per")->isVisible());
    EXPECT_EQ("50", number(layer, "shengwang_num"));
    EXPECT_EQ((std::vector<Kept>{{23001, 2, 10}, {23002, 1, 50}}), kept());
    EXPECT_EQ(PresentLayer::kTouchPriority, layer->getTouchPriority());
}

TEST_F(PresentPopUp, TheMarkerFollowsTheTable)
{
    for (int type : {23003, 23025})
    {
        PresentLayer* layer = show(type, 5, 1);
        ASSERT_NE(nullptr, layer);
        EXPECT_FALSE(widget(layer, "Img_per")->isVisible()) << type;
        // Taken off before the next round, so the two pop-ups never share the scene.
        layer->removeFromParentAndCleanup(true);
    }
    // The scan runs well past both ends of the marked types and the whole vector is compared, so a
    // type wrongly marked fails the test just as a missing one does.
    std::vector<int> marked;
    for (int type = 22990; type <= 24000; ++type)
    {
        if (PresentLayer::hasMarker(type))
        {
            marked.push_back(type);
        }
    }
    EXPECT_EQ((std::vector<int>{23002, 23008, 23009, 23010, 23011, 23012, 23013, 23014, 23019, 23020, 23021, 23022}),
              marked);
}

// A level above 1 is an upgrade. The widgets ending in 2 show the title as it was kept, level 2
// with 80, so the layer has to read the old entry before raising it. The entry is then overwritten
// in place: its num becomes 120, not 80 + 120, and no second row appears.
TEST_F(PresentPopUp, AnUpgradeShowsBothCardsAndRaisesTheKeptTitle)
{
    keep({{23008, 2, 80}});
    PresentLayer* layer = show(23008, 120, 3);
    ASSERT_NE(nullptr, layer);

    EXPECT_EQ("120", number(layer, "shengwang_num"));
    EXPECT_EQ("3" + text("A60"), labelText(layer, "level"));
    EXPECT_TRUE(widget(layer, "level")->isVisible());
    EXPECT_EQ("80", number(layer, "shengwang_num2"));
    EXPECT_EQ("2" + text("A60"), labelText(layer, "level2"));
    EXPECT_STREQ("res/s_cj08.png", widget<UIImageView>(layer, "shengwang_view2")->getTextureName());
    EXPECT_TRUE(widget(layer, "Img_per")->isVisible());
    EXPECT_TRUE(widget(layer, "Img_per2")->isVisible());
    EXPECT_TRUE(widget(layer, "img_Point")->isVisible());
    EXPECT_TRUE(widget(layer, "image_bg2")->isVisible());
    EXPECT_FLOAT_EQ(320 + 140, widget(layer, "image_bg")->getPosition().x);
    EXPECT_EQ((std::vector<Kept>{{23008, 3, 120}}), kept());
}

// With no kept entry of type 23008 there are no old values to show, so the old card falls back to
// number 1 and level 1. The list stays as it was: unlike a level 1 gift, an upgrade does not
// append a title.
TEST_F(PresentPopUp, AnUpgradeOfATitleNotKeptShowsOneAndOneAndChangesNothing)
{
    keep({{23001, 2, 10}});
    PresentLayer* layer = show(23008, 120, 3);
    ASSERT_NE(nullptr, layer);

    EXPECT_EQ("1", number(layer, "shengwang_num2"));
    EXPECT_EQ("1" + text("A60"), labelText(layer, "level2"));
    EXPECT_EQ((std::vector<Kept>{{23001, 2, 10}}), kept());
}

// keep() is left out on purpose, so the record has no list at all. The pop-up must still be built,
// and must not create a list to hold its title.
TEST_F(PresentPopUp, WithoutAKeptListTheFirstCardAddsNothing)
{
    ASSERT_NE(nullptr, show(23002, 50, 1));
    EXPECT_EQ(nullptr, PlayerRecord::GetSingletonPtr()->getRenowns());
}

// The layer itself is made even for a type outside the titles, but none of its widgets are loaded.
// That is why the first check wants a layer and the second a null widget.
TEST_F(PresentPopUp, AGiftThatIsNoTitleBuildsNothing)
{
    PresentLayer* layer = show(21002, 50, 1);
    ASSERT_NE(nullptr, layer);
    EXPECT_EQ(nullptr, layer->getWidgetByName("shengwang_view"));
}

// setData() takes the presents stored in the DataContainer instead of a Gift and adds the layer to
// the scene itself. The 500 passed to it is the z-order, unrelated to the count of 500 in the
// first present. That present is passed over as no title, 23002 is shown and kept, and 23003 is
// neither shown nor kept.
TEST_F(PresentPopUp, FromTheKeptPresentsOnlyTheFirstTitleShows)
{
    keep({});
    DataContainer* state = DataContainer::getInstance();
    state->setRenownData(21002, "", 500, 0);
    state->setRenownData(23002, "", 50, 1);
    state->setRenownData(23003, "", 60, 1);
    // Raised beforehand, so that the later check proves setData() lowered it.
    state->setRenown(true);
    PresentLayer* layer = PresentLayer::create();
    layer->setData(500);

    EXPECT_EQ(scene, layer->getParent());
    EXPECT_EQ(500, layer->getZOrder());
    EXPECT_EQ(1, childrenAtZ(500));
    EXPECT_EQ(text("Y_3"), labelText(layer, "sheng_name"));
    EXPECT_FALSE(state->getRenown());
    EXPECT_EQ((std::vector<Kept>{{23002, 1, 50}}), kept());
}

// Here the layer stays without a parent, whereas makePresentLayer() hands out a layer for the same
// type.
TEST_F(PresentPopUp, KeptPresentsWithoutATitleAddNothing)
{
    DataContainer::getInstance()->setRenownData(21002, "", 500, 0);
    PresentLayer* layer = PresentLayer::create();
    layer->setData(500);
    EXPECT_EQ(nullptr, layer->getParent());
}

// One event is queued for two closings. The first button takes kShowPresents off the queue, and
// the second finds the queue empty and so announces kDeferredQueueEnd.
TEST_F(PresentPopUp, BothCloseButtonsPushTheNextQueuedEventAndClose)
{
    EventProbe presents(GameEvent::kShowPresents);
    EventProbe end(GameEvent::kDeferredQueueEnd);
    DataContainer::getInstance()->addTest(GameEvent::kShowPresents);

    tapWidget(widget(show(23002, 50, 1), "close_btn"));
    EXPECT_EQ(0, childrenAtZ(kBaseSceneZOrder));
    EXPECT_EQ(1, presents.count);

    tapWidget(widget(show(23002, 50, 1), "guanbi_btn"));
    EXPECT_EQ(0, childrenAtZ(kBaseSceneZOrder));
    EXPECT_EQ(1, end.count);
}

TEST_F(PresentPopUp, TheLookButtonLeadsToTheRenownScene)
{
    registerPlaceholders({SS_Main, SS_Weiwang});
    SceneMgr::getInstance()->changeSceneToscene(SS_Main, PlaceholderScene::create(SS_Main), false);
    frame();
    // show() adds to this member, so it has to follow the scene change; otherwise the pop-up would
    // land on a scene that is no longer running.
    scene = CCDirector::sharedDirector()->getRunningScene();
    EventProbe end(GameEvent::kDeferredQueueEnd);

    tapWidget(widget(show(23002, 50, 1), "look_btn"));
    frames(3);

    EXPECT_EQ(SS_Weiwang, SceneMgr::getInstance()->GetCurrentSceneState());
    // The queue is empty, so closing would have announced its end. A count of 0 shows that the
    // look button leaves without touching the queue.
    EXPECT_EQ(0, end.count);
}
