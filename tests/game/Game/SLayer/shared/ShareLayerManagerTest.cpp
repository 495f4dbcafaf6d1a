/*
 * Checks how the layer manager builds the nine shared layers, moves them between hosts and holds
 * back touches after a move. Placeholders stand in for several layers and record the calls they
 * get, so tests compare whole call lists and clear them between steps. The manager builds its
 * layers when it is first asked for, so factory registrations have to come before that. Attaching
 * a layer closes a touch gate that a timer opens half a second later. The marquee and the message
 * box each remember their current host, and much of the testing is about when that memory is kept
 * or dropped.
 */
#include <string>
#include <vector>

#include "AssertCatcher.h"
#include "CCDirector.h"
#include "Common/SceneBase.h"
#include "Game/SLayer/shared/CLevelUpLayer.h"
#include "Game/SLayer/shared/MessageBoxLayer.h"
#include "Game/SLayer/shared/ShareLayerFactory.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/SLayer/shared/ShareLayerPlaceholder.h"
#include "LogCapture.h"
#include "Game/SLayer/SharedLayerFixture.h"
#include "actions/CCDelayTime.h"

using engine2d::CCNode;
using engine2d::CCPoint;
using engine2d::CCScene;
using Calls = std::vector<std::string>;

namespace {

const CCPoint kOrigin(0.0f, 0.0f);
// The tags cover 100 to 108, so 99 and 109 in the tests below are the nearest values outside.
const int kTags[] = {101, 100, 102, 103, 104, 105, 106, 107, 108};

class ShareLayerManagerTest : public slayerkit::SharedLayerFixture
{
protected:
    // Frames until the tab bar's gate opens, in seconds; gives up after two seconds.
    double secondsUntilGateOpens()
    {
        // Reads the fixture's stepped clock, so the result is simulated time and does not depend
        // on the machine's speed.
        const double start = clock.now();
        // The limit keeps a gate that never opens from hanging the test. The returned time alone
        // does not tell opening from giving up, so check the gate as well.
        for (int i = 0; i < 120 && !manager()->isTouchEnabled(); ++i)
        {
            frame();
        }
        return clock.now() - start;
    }
};

TEST_F(ShareLayerManagerTest, BuildsTheNineLayersTaggedInTheirOrderWithTouchOff)
{
    ShareLayerManager* shared = manager();
    for (int tag : kTags)
    {
        ShareLayer* layer = shared->GetLayer(static_cast<shareLayer_t>(tag));
        EXPECT_EQ(tag, layer->getTag());
        EXPECT_FALSE(layer->isTouchEnabled()) << tag;
        EXPECT_EQ(nullptr, layer->getParent()) << tag;
    }
    EXPECT_NE(nullptr, dynamic_cast<MessageBoxLayer*>(shared->GetLayer(SL_MessageBox)));
    EXPECT_NE(nullptr, dynamic_cast<CLevelUpLayer*>(shared->GetLayer(SL_LevelUp)));
    // The strip gets the board before it joins the list.
    EXPECT_EQ(Calls{"SetData 105"}, placeholder(SL_PlayerInfo)->GetCalls());
    EXPECT_FALSE(shared->isTouchEnabled());
}

TEST_F(ShareLayerManagerTest, ALayerRegisteredForATagReplacesItsPlaceholder)
{
    // Static so that the lambda can count without capturing anything.
    static int made = 0;
    ShareLayerFactory::Register(SL_HeroInfo, []() -> ShareLayer* {
        ++made;
        return new ShareLayerPlaceholder();
    });
    // Builds the layers while the registration is in force.
    manager();
    // Registering null brings the placeholder back, so the registration does not reach later
    // tests.
    ShareLayerFactory::Register(SL_HeroInfo, nullptr);
    EXPECT_EQ(1, made);
    EXPECT_NE(nullptr, placeholder(SL_HeroInfo));
}

TEST_F(ShareLayerManagerTest, EachTagNamesTheLayoutItsLayerIsBuiltFrom)
{
    ShareLayerFactory::Register(SL_HeroInfo, []() -> ShareLayer* { return new ShareLayerPlaceholder(); },
                                "HeroInfo.json");
    EXPECT_EQ("HeroInfo.json", ShareLayerFactory::LayoutOf(SL_HeroInfo));
    // The layout name is ignored when there is no maker.
    ShareLayerFactory::Register(SL_HeroInfo, nullptr, "HeroInfo.json");
    EXPECT_EQ("", ShareLayerFactory::LayoutOf(SL_HeroInfo)) << "a placeholder is built from no layout";
    EXPECT_EQ(MessageBoxLayer::layoutDeclaration().layout, ShareLayerFactory::LayoutOf(SL_MessageBox));
    EXPECT_EQ(CLevelUpLayer::layoutDeclaration().layout, ShareLayerFactory::LayoutOf(SL_LevelUp));
    EXPECT_ENGINE_ASSERT(ShareLayerFactory::LayoutOf(static_cast<shareLayer_t>(109)), "should not run here!");
}

TEST_F(ShareLayerManagerTest, ATagOutsideTheSharedLayersIsRefused)
{
    EXPECT_ENGINE_ASSERT(manager()->AddLayer(scene, static_cast<shareLayer_t>(109), kOrigin, 0),
                         "should not run here!");
    EXPECT_ENGINE_ASSERT(ShareLayerFactory::Register(static_cast<shareLayer_t>(99), nullptr), "should not run here!");
    // A lookup fails with its own message, as it searches the built layers instead of asking the
    // factory.
    EXPECT_ENGINE_ASSERT(manager()->GetLayer(static_cast<shareLayer_t>(99)), "no shared layer has this tag");
}

TEST_F(ShareLayerManagerTest, AttachingCallsTheHookThenAddsAtThePositionAndZOrder)
{
    manager()->AddLayer(scene, SL_HeroInfo, CCPoint(12.0f, 34.0f), 7);
    ShareLayerPlaceholder* heroInfo = placeholder(SL_HeroInfo);
    EXPECT_EQ(scene, heroInfo->getParent());
    EXPECT_EQ(7, heroInfo->getZOrder());
    EXPECT_FLOAT_EQ(12.0f, heroInfo->getPositionX());
    EXPECT_FLOAT_EQ(34.0f, heroInfo->getPositionY());
    // The hook is given the host, and the placeholder notes that host's tag.
    EXPECT_EQ(Calls{"DOAddLayer " + std::to_string(scene->getTag())}, heroInfo->GetCalls());
}

TEST_F(ShareLayerManagerTest, ThePlayerBoardEndsAtZOrderTwoWhateverWasAsked)
{
    // Values below, at and above 2 all have to end at 2. The layer is taken off after each round
    // so that each value gets a real attach.
    for (int zOrder : {-5, 0, 2, 40})
    {
        manager()->AddLayer(scene, SL_SelfInfoBoard, kOrigin, zOrder);
        EXPECT_EQ(2, manager()->GetLayer(SL_SelfInfoBoard)->getZOrder()) << zOrder;
        manager()->RemoveChild(scene, SL_SelfInfoBoard);
    }
}

TEST_F(ShareLayerManagerTest, DetachingAllTakesEveryLayerOffTheHostOnlyAndForgetsTheMarqueeScene)
{
    SceneBase* elsewhere = gameScene();
    // A null text moves the marquee into the scene without queueing anything.
    manager()->UpdateBroadcast(elsewhere, nullptr);
    manager()->AddLayer(scene, SL_MainLabel, kOrigin, 0);
    manager()->AddLayer(scene, SL_HeroList, kOrigin, 0);
    manager()->AddLayer(scene, SL_LevelUp, kOrigin, 0);
    CCNode* other = CCNode::create();
    scene->addChild(other);
    // This host is itself a child of the scene, which shows that detaching reaches only the layers
    // sitting directly on the given host.
    manager()->AddLayer(other, SL_Recharge, kOrigin, 0);

    manager()->RemoveChild(scene, SL_All);
    for (shareLayer_t tag : {SL_MainLabel, SL_HeroList, SL_LevelUp})
    {
        EXPECT_EQ(nullptr, manager()->GetLayer(tag)->getParent()) << tag;
        EXPECT_FALSE(manager()->GetLayer(tag)->isTouchEnabled()) << tag;
    }
    EXPECT_EQ(Calls({"DOAddLayer " + std::to_string(scene->getTag()), "DORemoveLayer " + std::to_string(scene->getTag())}),
              placeholder(SL_MainLabel)->GetCalls());
    EXPECT_EQ(other, manager()->GetLayer(SL_Recharge)->getParent());
    // The marquee stays where it is, but it no longer knows its scene.
    EXPECT_EQ(elsewhere, manager()->GetLayer(SL_Broadcast)->getParent());
    EXPECT_EQ(nullptr, placeholder(SL_Broadcast)->GetCurrentSceneBase());
}

TEST_F(ShareLayerManagerTest, DetachedLayersKeepTheirActions)
{
    manager()->AddLayer(scene, SL_HeroInfo, kOrigin, 0);
    ShareLayer* heroInfo = manager()->GetLayer(SL_HeroInfo);
    heroInfo->runAction(engine2d::CCDelayTime::create(5.0f));
    manager()->RemoveChild(scene, SL_HeroInfo);
    // The layer is removed without cleanup; a removal with cleanup would have stopped the action
    // and left 0.
    EXPECT_EQ(1u, heroInfo->numberOfRunningActions());
    // A running action keeps its target alive in the action manager, so it is stopped before the
    // test ends.
    heroInfo->stopAllActions();
}

TEST_F(ShareLayerManagerTest, TheMarqueeMovesIntoANewSceneAndOnlyQueuesInTheOneThatHoldsIt)
{
    SceneBase* first = gameScene();
    manager()->UpdateBroadcast(first, nullptr);
    ShareLayerPlaceholder* marquee = placeholder(SL_Broadcast);
    EXPECT_EQ(first, marquee->getParent());
    EXPECT_EQ(1, marquee->getZOrder());
    EXPECT_EQ(first, marquee->GetCurrentSceneBase());
    // The null text queued nothing, so attaching is the only call.
    EXPECT_EQ(Calls{"DOAddLayer " + std::to_string(first->getTag())}, marquee->GetCalls());

    marquee->ClearCalls();
    manager()->UpdateBroadcast(first, "news");
    // The scene already holds the marquee, so it is not taken off and added again; only the text
    // goes in.
    EXPECT_EQ(Calls{"PushContent news"}, marquee->GetCalls());

    marquee->ClearCalls();
    SceneBase* second = gameScene();
    manager()->UpdateBroadcast(second, "more");
    // The order counts: the marquee leaves the old scene, joins the new one, and only then
    // receives the text.
    EXPECT_EQ(Calls({"DORemoveLayer " + std::to_string(first->getTag()), "DOAddLayer " + std::to_string(second->getTag()),
                     "PushContent more"}),
              marquee->GetCalls());
    EXPECT_EQ(second, marquee->getParent());
    EXPECT_EQ(second, marquee->GetCurrentSceneBase());
}

TEST_F(ShareLayerManagerTest, TheMarqueeTicksThroughTheManager)
{
    manager()->messUpdate();
    EXPECT_EQ(Calls{"update"}, placeholder(SL_Broadcast)->GetCalls());
}

TEST_F(ShareLayerManagerTest, TheGateClosesOnAttachAndOpensHalfASecondLater)
{
    // Calls the opening step directly to start from an open gate, since a new manager starts with
    // it closed.
    manager()->setTouchEanbled(0.0f);
    ASSERT_TRUE(manager()->isTouchEnabled());
    manager()->AddLayer(scene, SL_MainLabel, kOrigin, 0);
    EXPECT_FALSE(manager()->isTouchEnabled());
    const double waited = secondsUntilGateOpens();
    EXPECT_TRUE(manager()->isTouchEnabled());
    EXPECT_GE(waited, 0.5 - 1e-6);
    // The gate opens on the first frame at or past the half second, so it can be up to one frame
    // late. The tiny margin covers rounding in the summed frame times.
    EXPECT_LE(waited, 0.5 + testkit::FixedStepClock::kFrame + 1e-6);
    // Once open it stays open: the timer went with its first call.
    frames(60);
    EXPECT_TRUE(manager()->isTouchEnabled());
}

TEST_F(ShareLayerManagerTest, MovingTheMarqueeOrTheBoxClosesTheGateToo)
{
    manager()->setTouchEanbled(0.0f);
    manager()->UpdateBroadcast(gameScene(), nullptr);
    EXPECT_FALSE(manager()->isTouchEnabled());
    secondsUntilGateOpens();
    slayerkit::RecordingObserver observer;
    manager()->PopupMessage(scene, "text", &observer, MB_Confirm);
    EXPECT_FALSE(manager()->isTouchEnabled());
    secondsUntilGateOpens();
    manager()->PopupMessage(scene, "again", &observer, MB_Confirm);
    // The box already sits on this host, so nothing is attached and the gate stays open.
    EXPECT_TRUE(manager()->isTouchEnabled());
}

TEST_F(ShareLayerManagerTest, ASecondPopupOnTheSameHostKeepsTheFirstObserver)
{
    slayerkit::RecordingObserver first;
    slayerkit::RecordingObserver second;
    manager()->PopupMessage(scene, "one", &first, MB_Confirm);
    manager()->PopupMessage(scene, "two", &second, MB_Confirm);
    MessageBoxLayer* box = dynamic_cast<MessageBoxLayer*>(manager()->GetLayer(SL_MessageBox));
    EXPECT_EQ(scene, box->getParent());
    // Presses the button directly, so the closed touch gate plays no part. The answer goes to the
    // observer that came with the attach, even though the second popup named another.
    box->OnTouchReleaseConfirm(nullptr);
    EXPECT_EQ(Calls{"confirm"}, first.calls);
    EXPECT_TRUE(second.calls.empty());
}

TEST_F(ShareLayerManagerTest, AfterTheBoxIsDetachedTheNextHostGetsItsOwnObserver)
{
    slayerkit::RecordingObserver first;
    slayerkit::RecordingObserver second;
    // Both ways of detaching, by the box's own tag and by all layers at once, must make the box
    // forget its host.
    for (shareLayer_t detach : {SL_MessageBox, SL_All})
    {
        first.calls.clear();
        second.calls.clear();
        manager()->PopupMessage(scene, "one", &first, MB_Confirm);
        manager()->RemoveChild(scene, detach);
        MessageBoxLayer* box = dynamic_cast<MessageBoxLayer*>(manager()->GetLayer(SL_MessageBox));
        // Were the host still remembered, the next popup on it would count as a repeat and keep
        // the first observer.
        EXPECT_EQ(nullptr, box->GetCurNode()) << detach;
        // The same host again, as a host made at a reused address would look.
        manager()->PopupMessage(scene, "two", &second, MB_Confirm);
        EXPECT_EQ(scene, box->getParent()) << detach;
        box->OnTouchReleaseConfirm(nullptr);
        EXPECT_TRUE(first.calls.empty()) << detach;
        EXPECT_EQ(Calls{"confirm"}, second.calls) << detach;
        // Leaves the box without a host, so the next round starts from the same state.
        manager()->RemoveChild(scene, SL_MessageBox);
    }
}

TEST_F(ShareLayerManagerTest, ThePopupMovesTheBoxFromItsLastHostAndShowsIt)
{
    slayerkit::RecordingObserver observer;
    CCNode* first = CCNode::create();
    scene->addChild(first);
    manager()->PopupMessage(first, "one", &observer, MB_YesNo);
    // Hidden first, so that the next popup has to make it visible and touchable again as well as
    // move it.
    manager()->HideMessageBox();
    MessageBoxLayer* box = dynamic_cast<MessageBoxLayer*>(manager()->GetLayer(SL_MessageBox));
    EXPECT_FALSE(box->isVisible());
    manager()->PopupMessage(scene, "two", &observer, MB_YesNo);
    EXPECT_EQ(scene, box->getParent());
    EXPECT_EQ(0, box->getZOrder());
    EXPECT_EQ(scene, box->GetCurNode());
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(box->isTouchEnabled());
}

TEST_F(ShareLayerManagerTest, HeroInfoSelectsTheFirstSlotAndLinksTheDetailPanel)
{
    // Built before the capture starts, so that log lines from building the layers do not get
    // counted.
    manager();
    testkit::LogCapture log;
    manager()->setHeroInfo();
    // The list first selects slot 0 and is then handed the detail panel, noted by its tag 104.
    EXPECT_EQ(Calls({"UpdateHeroClick 0", "SetHeroInfoLayer 104"}), placeholder(SL_HeroList)->GetCalls());
    ASSERT_EQ(4u, log.lines().size());
    EXPECT_EQ("Engine2d: ShareLayerManager::setHeroInfo()  start ...", log.lines()[0]);
    // A result of 0 from rfind started at position 0 means the line begins with this prefix. What
    // follows it is not compared.
    EXPECT_EQ(0u, log.lines()[1].rfind("Engine2d: m_myHeroList : ", 0));
    EXPECT_EQ(0u, log.lines()[2].rfind("Engine2d: m_heroInfoLayer : ", 0));
    EXPECT_EQ("Engine2d: ShareLayerManager::setHeroInfo()  end ...", log.lines()[3]);
}

TEST_F(ShareLayerManagerTest, SelfInfoRefreshesThePlayerBoard)
{
    manager()->setSelfInfo();
    EXPECT_EQ(Calls{"SetPlayerData"}, placeholder(SL_SelfInfoBoard)->GetCalls());
}

} // namespace
