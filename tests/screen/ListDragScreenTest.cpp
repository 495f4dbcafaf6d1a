// Every list screen dragged by the finger from its first row to its last and back, each drag
// beginning on a control of a row (a row's button where the row has one): the list follows
// the finger past the drag threshold and the control's press is cancelled, so no row acts.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/lists/gift_bag_data.h"
#include "Game/Record/lists/item_to_buy_data.h"
#include "Game/SLayer/LoadingLayer.h"
#include "Game/Scene/SceneMgr.h"
#include "Game/Scene/SceneState.h"
#include "Game/Scene/arena/SC_Rank.h"
#include "Game/Scene/bag/SC_BaoGuo.h"
#include "Game/Scene/equipment/SC_Zhuangbei.h"
#include "Game/Scene/market/SC_ShiJing.h"
#include "Game/Scene/social/SC_EnChou.h"
#include "Game/Scene/social/SC_XiaoXi.h"
#include "Game/Scene/social/sc_chat.h"
#include "ListWalk.h"
#include "LongLists.h"
#include "ScreenHarness.h"
#include "ShownWidget.h"
#include "cocoa/CCArray.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "network/Client.h"
#include "network/HttpRequest.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kVeteran[] = "veteran@example.com";
const char kVeteranPassword[] = "hero123";
const int kPastGuide = 14;
// The stand-in's lists this long run to several views on every screen.
const int kRows = 20;

struct ListScreen
{
    const char* name;
    int rows;
    sceneState_t state;
    // The lists the screen reads from the records on entering, and how many rows the records
    // hold of them; the screens that ask for their list as they enter need neither.
    std::function<void()> request;
    std::function<size_t()> held;
    std::function<SceneBase*()> make;
    std::function<UIDragPanel*(CCScene*)> list;
    // Whether a row leaves room beside its controls for a finger; a row that is a control
    // across its width takes every drag on a control.
    bool roomBesideControls = true;
};

template <class Scene>
std::function<UIDragPanel*(CCScene*)> listOf(UIDragPanel* (Scene::*panel)() const)
{
    return [panel](CCScene* scene) {
        Scene* shown = dynamic_cast<Scene*>(scene);
        return shown ? (shown->*panel)() : nullptr;
    };
}

// A list the screen keeps no handle of, found by its name in the layout.
std::function<UIDragPanel*(CCScene*)> listNamed(const char* name)
{
    return [name](CCScene* scene) { return dynamic_cast<UIDragPanel*>(screentest::findShownWidget(scene, name)); };
}

std::function<SceneBase*()> byState(sceneState_t state)
{
    return [state] { return SceneMgr::getInstance()->makeScene(state); };
}

std::function<SceneBase*()> marketTab(int tab)
{
    return [tab] {
        SC_ShiJing* scene = new SC_ShiJing();
        scene->init();
        scene->autorelease();
        scene->setTabIndex(tab);
        return scene;
    };
}

void nothing()
{
}

void askProps()
{
    Client::getInstance()->request_props_list();
}

size_t propsHeld()
{
    return PlayerRecord::GetSingletonPtr()->getConsumableList().size();
}

const ListScreen kScreens[] = {
    {"bag", kRows, SS_BaoGuo, askProps, propsHeld, byState(SS_BaoGuo), listOf(&SC_BaoGuo::list)},
    {"mail", kRows, SS_XiaoXi, nothing, nullptr, byState(SS_XiaoXi), listOf(&SC_XiaoXi::getListPanel)},
    {"friends", kRows, SS_EnChou, nothing, nullptr, byState(SS_EnChou), listOf(&SC_EnChou::getListPanel)},
    {"market_items", kRows, SS_ShiJing, [] { Client::getInstance()->request_get_item_to_buy_list(); },
     [] { return item_to_buy_data::instance() ? static_cast<size_t>(item_to_buy_data::instance()->get_num()) : 0u; },
     marketTab(SJ_DaoJu), listOf(&SC_ShiJing::getList)},
    {"market_packages", kRows, SS_ShiJing, [] { Client::getInstance()->request_get_package_bag_list(); },
     [] { return gift_bag_data::instance() ? static_cast<size_t>(gift_bag_data::instance()->get_num()) : 0u; },
     marketTab(SJ_LiBao), listOf(&SC_ShiJing::getList)},
    {"chat", kRows, SS_Chat, nothing, nullptr, byState(SS_Chat), listOf(&sc_chat::getDragPanel)},
    {"arena", kRows, SS_PaiWei, nothing, nullptr, byState(SS_PaiWei), listOf(&SC_Rank::ladderList), false},
    {"equipment", kRows, SS_Zhuangbei,
     [] { Client::getInstance()->send("/equips", CCHttpRequest::kHttpGet, nullptr); },
     [] { return static_cast<size_t>(PlayerRecord::GetSingletonPtr()->GetWeaponNum()); }, byState(SS_Zhuangbei),
     listOf(&SC_Zhuangbei::list)},
    {"settings", kRows, SS_SheZhi, nothing, nullptr, byState(SS_SheZhi), listNamed("SheZhi_Drag")},
};

class ListDragScreenTest : public screentest::ScreenTest, public ::testing::WithParamInterface<ListScreen>
{
protected:
    UIDragPanel* shownList()
    {
        CCScene* running = CCDirector::sharedDirector()->getRunningScene();
        return runningState() == GetParam().state ? GetParam().list(running) : nullptr;
    }

    // Enters the screen and waits until its list is longer than its view.
    void enterScreen()
    {
        ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
        PlayerRecord::GetSingletonPtr()->setNewbie(kPastGuide);
        ASSERT_NO_FATAL_FAILURE(enterWithRows(GetParam().rows, 0, 0.0f));
    }

    // The stand-in's lists made that long and the screen entered afresh, once the records hold
    // more than `heldBefore` rows; waits until the screen's list is longer than its view and
    // than `longerThan`.
    void enterWithRows(int rows, size_t heldBefore, float longerThan)
    {
        const ListScreen& screen = GetParam();
        server().setListRows(rows);
        screen.request();
        ASSERT_TRUE(waitUntil([&] { return !screen.held || screen.held() > heldBefore; },
                              std::string(screen.name) + "'s lists"));
        SceneMgr::getInstance()->changeSceneToscene(screen.state, screen.make(), false);
        ASSERT_TRUE(waitUntil(
            [&] {
                UIDragPanel* list = shownList();
                return list && list->getInnerContainerSize().height > std::max(list->getSize().height, longerThan) &&
                       list->getInnerContainer()->getChildren()->count() > 0 && LoadingLayer::m_instance == nullptr;
            },
            std::string(screen.name) + "'s list longer than its view"));
        step(2);
    }

    // What a row's action would have left: a request's loading layer, a dialog on the scene,
    // another scene.
    ::testing::AssertionResult noRowActed(CCScene* scene, unsigned int layers)
    {
        if (LoadingLayer::m_instance != nullptr)
        {
            return ::testing::AssertionFailure() << "a row's action sent a request";
        }
        if (CCDirector::sharedDirector()->getRunningScene() != scene || scene->getChildrenCount() != layers)
        {
            return ::testing::AssertionFailure() << "a row's action opened something";
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_P(ListDragScreenTest, DragsBeginningOnRowsScrollToTheLastRowAndBackWithoutARowActing)
{
    ASSERT_NO_FATAL_FAILURE(enterScreen());
    UIDragPanel* list = shownList();
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    const unsigned int layers = scene->getChildrenCount();
    const screentest::ListWalk::Finger finger{[this](const CCPoint& at) { fingerDown(at); },
                                              [this](const CCPoint& at) { fingerMove(at); },
                                              [this](const CCPoint& at) { fingerUp(at); }};
    std::vector<screentest::ListWalk::Grip> grips = {screentest::ListWalk::Grip::kControl};
    if (GetParam().roomBesideControls)
    {
        grips.push_back(screentest::ListWalk::Grip::kBesideControls);
    }
    for (screentest::ListWalk::Grip grip : grips)
    {
        EXPECT_TRUE(screentest::ListWalk::dragWalk(list, finger, [this] { step(1); },
                                                   [&] { return noRowActed(scene, layers); }, grip));
    }
}

// What a frame of a list screen costs: the draw calls it makes and the nodes of the scene it
// visits, at their most over a few drags into the list.
struct FrameCost
{
    unsigned int draws = 0;
    size_t nodes = 0;
};

size_t nodesUnder(CCNode* node)
{
    size_t count = 1;
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; children != nullptr && i < children->count(); ++i)
    {
        count += nodesUnder(static_cast<CCNode*>(children->objectAtIndex(i)));
    }
    return count;
}

// The lists a returning player meets first, each also measured at a hundred thousand rows.
class LongListScreenTest : public ListDragScreenTest
{
};

const ListScreen kLongListScreens[] = {kScreens[0], kScreens[1], kScreens[2]};

TEST_P(LongListScreenTest, FramesWhileDraggingCostTheSameAtAHundredThousandRowsAsAtTwenty)
{
    // A drag of most of a view brings in rows that were not built on entering.
    const int kDrags = 1;
    // The rows in view say other things at the other length (longer numbers, the note that
    // says how much of a long list is shown): an eighth more is allowed, a cost that grows
    // with the list's length is not.
    const auto within = [](size_t many, size_t few) { return many <= few + few / 8; };
    const screentest::ListWalk::Finger finger{[this](const CCPoint& at) { fingerDown(at); },
                                              [this](const CCPoint& at) { fingerMove(at); },
                                              [this](const CCPoint& at) { fingerUp(at); }};
    const auto dragAndCount = [&](FrameCost& cost) {
        const auto countedFrame = [&] {
            g_uNumberOfDraws = 0;
            step(1);
            cost.draws = std::max(cost.draws, g_uNumberOfDraws);
            cost.nodes = std::max(cost.nodes, nodesUnder(CCDirector::sharedDirector()->getRunningScene()));
        };
        return screentest::ListWalk::dragTowardsTheEnd(shownList(), kDrags, finger, countedFrame);
    };
    ASSERT_NO_FATAL_FAILURE(enterScreen());
    FrameCost few;
    ASSERT_TRUE(dragAndCount(few));
    const size_t heldFew = GetParam().held ? GetParam().held() : 0;
    const float heightFew = shownList()->getInnerContainerSize().height;
    ASSERT_NO_FATAL_FAILURE(enterWithRows(standin::LongLists::kMaxRows, heldFew, heightFew));
    FrameCost many;
    ASSERT_TRUE(dragAndCount(many));
    EXPECT_GT(few.draws, 0u);
    EXPECT_PRED2(within, many.draws, few.draws);
    EXPECT_PRED2(within, many.nodes, few.nodes);
}

INSTANTIATE_TEST_SUITE_P(ListScreens, ListDragScreenTest, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<ListScreen>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(LongLists, LongListScreenTest, ::testing::ValuesIn(kLongListScreens),
                         [](const ::testing::TestParamInfo<ListScreen>& info) { return std::string(info.param.name); });

} // namespace
