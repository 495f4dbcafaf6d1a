// A reply its handler cannot read (another message in its place) still ends the wait the
// request began: every screen closes the loading layer it showed, whatever the reply, so the
// player does not sit out the layer's time-out.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CCDirector.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/LoadingLayer.h"
#include "Game/Scene/SceneMgr.h"
#include "Game/Scene/SceneState.h"
#include "Game/Scene/fragments/sc_experience.h"
#include "Editor/GUI/UIDragPanel.h"
#include "Editor/GUI/UIPageView.h"
#include "ScreenHarness.h"
#include "cocoa/CCArray.h"
#include "game.pb.h"
#include "network/ReplyEvent.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

const char kVeteran[] = "veteran@example.com";
const char kVeteranPassword[] = "hero123";
const int kPastGuide = 14;

struct RefusedReply
{
    const char* name;
    sceneState_t state;
    int event;
    // What the screen must show before the request is made, beyond being entered.
    std::function<void()> open;
};

void nothingMore()
{
}

// The crusade lives on the last page of the fragments' book.
void turnToTheCrusade()
{
    sc_experience* book = sc_experience::existing();
    const int lastPageTag = sc_experience::kFirstIconTag + static_cast<int>(book->pageView()->getPages()->count()) - 1;
    book->on_touch_up_icon(book->iconBar()->getChildByTag(lastPageTag));
}

const RefusedReply kReplies[] = {
    {"campaign_fight", SS_ChuangGuan, ReplyEvent::kTasksCreate, nothingMore},
    {"bag_box", SS_BaoGuo, ReplyEvent::kTreasuresCreate, nothingMore},
    {"bag_gift_pack", SS_BaoGuo, ReplyEvent::kGiftsCreate, nothingMore},
    {"mail_counter_attack", SS_XiaoXi, ReplyEvent::kFragmentsCreate, nothingMore},
    {"fragments_compound", SS_Experience, ReplyEvent::kSkillsCreate, nothingMore},
    {"fragments_opponents", SS_Experience, ReplyEvent::kFragmentsList, nothingMore},
    {"fragments_fight", SS_Experience, ReplyEvent::kFragmentsCreate, nothingMore},
    {"crusade_attack", SS_Experience, ReplyEvent::kCrusadesCreate, turnToTheCrusade},
};

class RefusedReplyScreenTest : public screentest::ScreenTest, public ::testing::WithParamInterface<RefusedReply>
{
};

TEST_P(RefusedReplyScreenTest, ClosesTheLoadingLayer)
{
    const RefusedReply& reply = GetParam();
    ASSERT_TRUE(launchLoggedIn(kVeteran, kVeteranPassword));
    PlayerRecord::GetSingletonPtr()->setNewbie(kPastGuide);
    SceneMgr::getInstance()->changeSceneTo(reply.state, false);
    ASSERT_TRUE(waitForScene(reply.state));
    step(2);
    reply.open();
    // What the screen asked for as it opened has come.
    ASSERT_TRUE(waitUntil([] { return LoadingLayer::m_instance == nullptr; }, "the screen's own lists"));
    step(2);
    LoadingLayer::show(LoadingLayer::kLoadingGirl, 0);
    ASSERT_NE(nullptr, LoadingLayer::m_instance);
    game::m_error refusal;
    refusal.set_error_code(9055);
    inject(reply.event, &refusal);
    step(1);
    EXPECT_EQ(nullptr, LoadingLayer::m_instance);
}

INSTANTIATE_TEST_SUITE_P(Handlers, RefusedReplyScreenTest, ::testing::ValuesIn(kReplies),
                         [](const ::testing::TestParamInfo<RefusedReply>& info) { return std::string(info.param.name); });

} // namespace
