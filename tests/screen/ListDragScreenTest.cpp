// Every list screen dragged by the finger from its first row to its last and back, each drag
// beginning on a control of a row (a row's button where the row has one): the list follows
// the finger past the drag threshold and the control's press is cancelled, so no row acts.

#include <gtest/gtest.h>

#include <functional>
#include <string>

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
#include "ScreenHarness.h"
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
    // The lists the screen reads from the records on entering; the screens that ask for their
    // list as they enter need none.
    std::function<void()> request;
    std::function<bool()> loaded;
    std::function<SceneBase*()> make;
    std::function<UIDragPanel*(CCScene*)> list;
};

template <class Scene>
std::function<UIDragPanel*(CCScene*)> listOf(UIDragPanel* (Scene::*panel)() const)
{
    return [panel](CCScene* scene) {
        Scene* shown = dynamic_cast<Scene*>(scene);
        return shown ? (shown->*panel)() : nullptr;
    };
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

bool always()
{
    return true;
}

void askProps()
{
    Client::getInstance()->request_props_list();
}

bool propsHeld()
{
    return !PlayerRecord::GetSingletonPtr()->getConsumableList().empty();
}

const ListScreen kScreens[] = {
    {"bag", kRows, SS_BaoGuo, askProps, propsHeld, byState(SS_BaoGuo), listOf(&SC_BaoGuo::list)},
    {"mail", kRows, SS_XiaoXi, nothing, always, byState(SS_XiaoXi), listOf(&SC_XiaoXi::getListPanel)},
    {"friends", kRows, SS_EnChou, nothing, always, byState(SS_EnChou), listOf(&SC_EnChou::getListPanel)},
    {"market_items", kRows, SS_ShiJing, [] { Client::getInstance()->request_get_item_to_buy_list(); },
     [] { return item_to_buy_data::instance() && item_to_buy_data::instance()->get_num() > 0; },
     marketTab(SJ_DaoJu), listOf(&SC_ShiJing::getList)},
    {"market_packages", kRows, SS_ShiJing, [] { Client::getInstance()->request_get_package_bag_list(); },
     [] { return gift_bag_data::instance() && gift_bag_data::instance()->get_num() > 0; }, marketTab(SJ_LiBao),
     listOf(&SC_ShiJing::getList)},
    {"chat", kRows, SS_Chat, nothing, always, byState(SS_Chat), listOf(&sc_chat::getDragPanel)},
    {"arena", kRows, SS_PaiWei, nothing, always, byState(SS_PaiWei), listOf(&SC_Rank::ladderList)},
    {"equipment", kRows, SS_Zhuangbei,
     [] { Client::getInstance()->send("/equips", CCHttpRequest::kHttpGet, nullptr); },
     [] { return PlayerRecord::GetSingletonPtr()->GetWeaponNum() > 0; }, byState(SS_Zhuangbei),
     listOf(&SC_Zhuangbei::list)},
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
        const ListScreen& screen = GetParam();
        ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
        PlayerRecord::GetSingletonPtr()->setNewbie(kPastGuide);
        server().setListRows(screen.rows);
        screen.request();
        ASSERT_TRUE(waitUntil(screen.loaded, std::string(screen.name) + "'s lists"));
        SceneMgr::getInstance()->changeSceneToscene(screen.state, screen.make(), false);
        ASSERT_TRUE(waitUntil(
            [this] {
                UIDragPanel* list = shownList();
                return list && list->getInnerContainerSize().height > list->getSize().height &&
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
    EXPECT_TRUE(screentest::ListWalk::dragWalk(list, finger, [this] { step(1); },
                                               [&] { return noRowActed(scene, layers); }));
}

INSTANTIATE_TEST_SUITE_P(ListScreens, ListDragScreenTest, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<ListScreen>& info) { return std::string(info.param.name); });

} // namespace
