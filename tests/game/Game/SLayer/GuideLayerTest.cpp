/*
 * Drives the guide through its steps on a game screen and checks which step shows, what ends it
 * and where its parts stand. The state is static and shared: m_current_index names the step that
 * startGuide will show, m_guide_list holds the rows, and m_instance is the live layer, which a
 * close drops and guide() builds again. Tests therefore set the index first, then start a step,
 * then look at it through shown(). A counting layer below the guide tells whether a touch was let
 * through, and frames() moves the animations on.
 */
#include <string>

#include "CCDirector.h"
#include "Common/ShellHooks.h"
#include "Common/StringManager.h"
#include "Editor/Armature/CCArmature.h"
#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "Game/Record/PlayerRecord.h"
#include "Editor/GUI/UIButton.h"
#include "Game/SLayer/GuideLayer.h"
#include "Game/SLayer/MessageLayer.h"
#include "GameScreenTest.h"
#include "TouchCountingLayer.h"
#include "draw_nodes/CCDrawNode.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCLayerColor.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "sprite_nodes/CCSprite.h"
#include "support/CCPointExtension.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// The radius the arrow test keeps clear. The area that lets touches through is another shape,
// tested on its own with offsets from the hole's centre.
const float kHoleRadius = 50.0f;

// Builds a layer when none is live, which also fills m_guide_list. Some tests call it for that
// alone, before they read or change a row.
GuideLayer* guide()
{
    return GuideLayer::getInstance();
}

// Reads m_instance directly, because guide() would build a layer and so hide that there was none.
// A layer without a parent doesn't count as shown, even if it still says it is showing.
GuideLayer* shown()
{
    GuideLayer* layer = GuideLayer::m_instance;
    return layer && layer->isShowing() && layer->getParent() ? layer : nullptr;
}

} // namespace

class GuideLayerTest : public GameScreenTest
{
protected:
    void SetUp() override
    {
        GameScreenTest::SetUp();
        // A skip in the base's SetUp returns here and does not end this function, so the scene
        // must not be touched in that case.
        if (IsSkipped())
        {
            return;
        }
        // Lies below the guide, which sits at z-order 201, and so counts the touches the guide
        // lets through.
        below = testkit::TouchCountingLayer::create();
        scene->addChild(below);
    }

    // Compares the layer with its row in the list. This holds at the normal design height; on a
    // taller screen the hole is moved away from the row's position.
    void expectStep(int step)
    {
        GuideLayer* layer = shown();
        ASSERT_NE(nullptr, layer) << "no step shown";
        EXPECT_EQ(scene, layer->getParent());
        EXPECT_EQ(201, layer->getZOrder());
        EXPECT_EQ(GuideLayer::m_guide_list[step].text, layer->getTextLabel()->getString());
        EXPECT_TRUE(samePoint(GuideLayer::m_guide_list[step].pos, layer->getHole()->getPosition()));
    }

    testkit::TouchCountingLayer* below = nullptr;
};

TEST_F(GuideLayerTest, ShowsOnlyTheExpectedStep)
{
    // Step 4 is expected, so starting step 5 shows nothing. Closing step 4 moves the index on to
    // 5, and the same call then works.
    GuideLayer::m_current_index = 4;
    guide()->startGuide(5);
    EXPECT_EQ(nullptr, shown());
    guide()->close(4);
    EXPECT_EQ(5, GuideLayer::m_current_index);
    guide()->startGuide(5);
    expectStep(5);
    EXPECT_EQ(-230, shown()->getTouchPriority());
}

TEST_F(GuideLayerTest, ClosingACheckpointRaisesTheNewbieCounter)
{
    PlayerRecord* record = PlayerRecord::GetSingletonPtr();
    // Step 3 is a checkpoint: closing it takes the counter from 2 to 3 and drops the layer.
    record->setNewbie(2);
    GuideLayer::m_current_index = 3;
    guide()->startGuide(3);
    guide()->close(3);
    EXPECT_EQ(3, record->getNewbie());
    EXPECT_EQ(4, GuideLayer::m_current_index);
    EXPECT_EQ(nullptr, GuideLayer::m_instance);

    // No step is shown here: guide() builds a new layer just to close step 4. The index moves on,
    // but the counter stays, since step 4 is no checkpoint.
    guide()->close(4);
    EXPECT_EQ(3, record->getNewbie());
    EXPECT_EQ(5, GuideLayer::m_current_index);

    // Step 5 is expected now, so closing step 7 changes nothing.
    guide()->close(7);
    EXPECT_EQ(5, GuideLayer::m_current_index);
}

TEST_F(GuideLayerTest, EveryCheckpointCountsOnce)
{
    PlayerRecord* record = PlayerRecord::GetSingletonPtr();
    record->setNewbie(2);
    GuideLayer::m_current_index = 0;
    for (int step = 0; step <= 56; ++step)
    {
        guide()->close(step);
    }
    // The counter starts at 2 and ends at 14, so closing all 57 steps in order raises it by 12.
    // The index ends at 57, one past the last row.
    EXPECT_EQ(14, record->getNewbie());
    EXPECT_EQ(57, GuideLayer::m_current_index);
}

TEST_F(GuideLayerTest, TheHoleLetsTouchesThroughAndTheRestIsSwallowed)
{
    GuideLayer::m_current_index = 4;
    guide()->startGuide(4);
    const CCPoint hole = GuideLayer::m_guide_list[4].pos;
    // The open area is a square and not a circle: a tap 29 across and 29 down is about 41 points
    // from the centre and passes, while one 31 points straight to the side is swallowed.
    tap(ccpAdd(hole, ccp(29, -29)));
    EXPECT_EQ(1, below->touches);
    tap(ccpAdd(hole, ccp(31, 0)));
    tap(ccp(100, 600));
    EXPECT_EQ(1, below->touches);
    expectStep(4);
}

// A message over a step (a failed request's offer to try again) takes the touches its
// buttons need; the step stays.
TEST_F(GuideLayerTest, AMessageOverAStepTakesTheTouches)
{
    GuideLayer::m_current_index = 4;
    guide()->startGuide(4);
    MessageLayer::show("lost", MessageLayer::kTypeClose);
    UIButton* confirm = MessageLayer::m_instance->getConfirmButton();
    // The button's position is relative to its parent, so the parent's renderer turns it into a
    // point on the screen.
    tap(confirm->getParent()->getRenderer()->convertToWorldSpace(confirm->getPosition()));
    // The message closes only if its button got the tap, so the step beneath did not swallow it.
    EXPECT_EQ(nullptr, MessageLayer::m_instance);
    expectStep(4);
}

TEST_F(GuideLayerTest, ATouchDuringTheFirstStepMovesOnToTheNext)
{
    GuideLayer::m_current_index = 0;
    guide()->startGuide(0);
    expectStep(0);
    // Step 0 needs no close from outside: the touch itself ends it, is swallowed, and brings up
    // step 1 without a call to startGuide.
    tap(ccp(320, 480));
    EXPECT_EQ(0, below->touches);
    EXPECT_EQ(1, GuideLayer::m_current_index);
    expectStep(1);

    // The layer that shows step 1 goes with its close.
    guide()->close(1);
    // The instance is cleared at once. After a frame the counting layer is the scene's one child,
    // so no layer of step 0 has been left behind.
    EXPECT_EQ(nullptr, GuideLayer::m_instance);
    frame();
    EXPECT_EQ(1u, scene->getChildrenCount());
}

class GuideTouchEnd : public GuideLayerTest, public ::testing::WithParamInterface<int>
{
};

// Unlike step 0, these steps pass the ending touch on to the layer below, and no next step
// appears. The newbie counter stays at 5, so neither of them is a checkpoint.
TEST_P(GuideTouchEnd, AnyTouchEndsTheStepAndReachesTheScreen)
{
    PlayerRecord::GetSingletonPtr()->setNewbie(5);
    const int step = GetParam();
    GuideLayer::m_current_index = step;
    guide()->startGuide(step);
    expectStep(step);
    tap(ccp(320, 480));
    EXPECT_EQ(1, below->touches);
    EXPECT_EQ(step + 1, GuideLayer::m_current_index);
    EXPECT_EQ(nullptr, GuideLayer::m_instance);
    EXPECT_EQ(5, PlayerRecord::GetSingletonPtr()->getNewbie());
}

INSTANTIATE_TEST_SUITE_P(Steps, GuideTouchEnd, ::testing::Values(47, 56),
                         [](const ::testing::TestParamInfo<int>& info) { return "Step" + std::to_string(info.param); });

TEST_F(GuideLayerTest, AStepTakenAwayByASceneChangeBlocksUntilItIsClosed)
{
    GuideLayer::m_current_index = 5;
    guide()->startGuide(5);
    // The old scene goes and the guide loses its parent, but step 5 has not been closed and is
    // still the expected one.
    CCDirector::sharedDirector()->replaceScene(CCScene::create());
    frames(2);
    EXPECT_EQ(nullptr, guide()->getParent());
    // Starting the same step again doesn't put it into the new scene. After close(5), step 6 can
    // be shown there.
    guide()->startGuide(5);
    EXPECT_EQ(nullptr, guide()->getParent());

    guide()->close(5);
    guide()->startGuide(6);
    ASSERT_NE(nullptr, shown());
    EXPECT_EQ(CCDirector::sharedDirector()->getRunningScene(), shown()->getParent());
}

TEST_F(GuideLayerTest, ForcedDisplayLeavesTheExpectedStep)
{
    GuideLayer::m_current_index = 34;
    // A forced step ignores the expected index, and forceClose drops the layer without moving that
    // index on.
    guide()->forceStartGuide(29);
    expectStep(29);
    EXPECT_EQ(34, GuideLayer::m_current_index);
    guide()->forceClose();
    EXPECT_EQ(nullptr, GuideLayer::m_instance);
    EXPECT_EQ(34, GuideLayer::m_current_index);
}

// A step, the way it is started and the height its bubble must have; the x is 320 in every case.
// Steps 38 and 40 appear twice because their heights depend on whether they are forced: 855
// against 550, and 320 against 300.
struct BubbleCase
{
    const char* name;
    int step;
    bool forced;
    float height;
};

class GuideBubble : public GuideLayerTest, public ::testing::WithParamInterface<BubbleCase>
{
};

TEST_P(GuideBubble, StandsAtTheHeightOfItsStep)
{
    const BubbleCase& c = GetParam();
    // startGuide shows a step only when it is the expected one, so the index is set to it first.
    GuideLayer::m_current_index = c.step;
    if (c.forced)
    {
        guide()->forceStartGuide(c.step);
    }
    else
    {
        guide()->startGuide(c.step);
    }
    ASSERT_NE(nullptr, shown());
    EXPECT_TRUE(samePoint(ccp(320, c.height), shown()->getBubble()->getPosition()));
}

// Steps 2 and 12 hang the bubble 165 points under their hole, just below the pointed stage's row.
const BubbleCase kBubbleCases[] = {
    {"Step12", 12, false, 320 - 165}, {"Step2", 2, false, 460 - 165},  {"Step38", 38, false, 855},
    {"Step38Forced", 38, true, 550},  {"Step40", 40, false, 320},      {"Step40Forced", 40, true, 300},
    {"Step27", 27, false, 460},       {"Step42", 42, false, 250},      {"Step20Forced", 20, true, 250},
    {"Step5", 5, false, 480},         {"Step6", 6, false, 860},        {"Step22", 22, false, 285},
    {"Step26", 26, false, 325},       {"Step28", 28, false, 120},      {"Step33", 33, false, 855},
};

INSTANTIATE_TEST_SUITE_P(Steps, GuideBubble, ::testing::ValuesIn(kBubbleCases),
                         [](const ::testing::TestParamInfo<BubbleCase>& info) { return std::string(info.param.name); });

// The pointer value put into a row, and the arrow's offset from the hole's centre, rotation and
// flip that must follow from it.
struct ArrowCase
{
    const char* name;
    int pointer;
    CCPoint offset;
    float rotation;
    bool flipY;
};

class GuideArrow : public GuideLayerTest, public ::testing::WithParamInterface<ArrowCase>
{
};

TEST_P(GuideArrow, StandsBesideTheHoleByItsPointer)
{
    const ArrowCase& c = GetParam();
    GuideLayer::m_current_index = 5;
    // Called first so that the rows exist when the pointer of row 5 is overwritten. startGuide
    // then works on this same layer.
    guide();
    GuideLayer::m_guide_list[5].pointer = c.pointer;
    guide()->startGuide(5);
    ASSERT_NE(nullptr, shown());
    CCSprite* arrow = shown()->getArrow();
    EXPECT_TRUE(samePoint(ccpAdd(GuideLayer::m_guide_list[5].pos, c.offset), arrow->getPosition()));
    EXPECT_FLOAT_EQ(c.rotation, arrow->getRotation());
    EXPECT_EQ(c.flipY, arrow->isFlipY());
    // The picture points along its height: swollen to its largest its tip stays out of the hole,
    // so the control in the hole shows whole, and at rest it ends within a hole's radius of the
    // rim, so it points at that control and not at whatever lies beyond.
    const float kLargestSwell = 1.1f;
    // With an offset of 120 points, the first check below allows a half length of at most 70 /
    // 1.1, about 63.6, and the second needs at least 20.
    const float halfLength = arrow->getContentSize().height / 2;
    EXPECT_LE(kHoleRadius, ccpLength(c.offset) - halfLength * kLargestSwell);
    EXPECT_GE(2 * kHoleRadius, ccpLength(c.offset) - halfLength);
}

const ArrowCase kArrowCases[] = {
    {"Above", 0, CCPoint(0, 120), 0, false},
    {"Below", 1, CCPoint(0, -120), 0, true},
    {"Left", 2, CCPoint(-120, 0), 270, false},
    {"Right", 3, CCPoint(120, 0), 90, false},
};

INSTANTIATE_TEST_SUITE_P(Pointers, GuideArrow, ::testing::ValuesIn(kArrowCases),
                         [](const ::testing::TestParamInfo<ArrowCase>& info) { return std::string(info.param.name); });

TEST_F(GuideLayerTest, ArrowBobsAwayFromTheHoleAndBack)
{
    GuideLayer::m_current_index = 4;
    guide()->startGuide(4);
    CCSprite* arrow = shown()->getArrow();
    const CCPoint start = arrow->getPosition();
    // A full swing takes 60 frames. After 30 the arrow is 30 points higher and at its smallest;
    // after 60 it is back where it began and at its largest, the 1.1 that the arrow test allows
    // for.
    frames(30);
    EXPECT_NEAR(start.y + 30, arrow->getPosition().y, 1.0f);
    EXPECT_NEAR(0.9f, arrow->getScaleX(), 0.02f);
    frames(30);
    EXPECT_NEAR(start.y, arrow->getPosition().y, 1.0f);
    EXPECT_NEAR(1.1f, arrow->getScaleX(), 0.02f);
}

TEST_F(GuideLayerTest, TallerScreensMoveHoleArrowAndBubble)
{
    useDesignHeight(1136);
    GuideLayer::m_current_index = 8;
    guide()->startGuide(8);
    ASSERT_NE(nullptr, shown());
    const CCPoint pos = GuideLayer::m_guide_list[8].pos;
    // The screen is 1136 - 960 = 176 points taller. The hole and the arrow of step 8 move up by
    // all of it, the bubble by half, which is 88.
    EXPECT_TRUE(samePoint(ccp(pos.x, pos.y + 176), shown()->getHole()->getPosition()));
    EXPECT_TRUE(samePoint(ccp(pos.x, pos.y - 120 + 176), shown()->getArrow()->getPosition()));
    EXPECT_TRUE(samePoint(ccp(320, 300 + 88), shown()->getBubble()->getPosition()));

    // Each close works only on the expected step, so steps 8 to 11 are closed in turn to reach 12.
    guide()->close(8);
    guide()->close(9);
    guide()->close(10);
    guide()->close(11);
    guide()->startGuide(12);
    // The hole of step 12 moves by half the extra height and not by all of it, so the shift
    // depends on the step.
    EXPECT_TRUE(samePoint(ccp(520, 320 + 88), shown()->getHole()->getPosition()));
}

TEST_F(GuideLayerTest, AFreshLayerHoldsTheSameFiftySevenRows)
{
    GuideLayer::m_current_index = 3;
    // The first guide() fills the list, the close drops that layer, and the next guide() builds
    // another. The size of 57 shows that the rows are not added a second time.
    guide()->close(3);
    guide();
    ASSERT_EQ(57u, GuideLayer::m_guide_list.size());
    for (int step = 0; step < 57; ++step)
    {
        // Rows are looked up by index, so each row's own step number has to match its place.
        EXPECT_EQ(step, GuideLayer::m_guide_list[step].step);
    }
    const std::string shared = StringManager::GetSingletonPtr()->GetString("X_50");
    EXPECT_EQ(shared, GuideLayer::m_guide_list[8].text);
    EXPECT_EQ(shared, GuideLayer::m_guide_list[10].text);
    EXPECT_TRUE(samePoint(ccp(553, 723), GuideLayer::m_guide_list[10].pos));
    EXPECT_EQ(std::string(StringManager::GetSingletonPtr()->GetString("X_93")), GuideLayer::m_guide_list[56].text);
}

// Words a step must not say because its screen shows the opposite: the refresh step comes while
// every listed opponent holds the very fragment the player lacks.
TEST_F(GuideLayerTest, NoStepsWordsContradictItsScreen)
{
    struct Contradiction
    {
        int step;
        const char* words;
    };
    const Contradiction contradictions[] = {{35, "别的对手"}, {35, "不合适"}, {35, "没有"}};
    guide();
    for (const Contradiction& contradiction : contradictions)
    {
        // at() throws if the row is missing, where plain indexing would read past the end.
        EXPECT_EQ(std::string::npos, GuideLayer::m_guide_list.at(contradiction.step).text.find(contradiction.words))
            << "step " << contradiction.step << " says " << contradiction.words;
    }
}

TEST_F(GuideLayerTest, TheFirstStepsMascotMakesWayForTheGuidesOwn)
{
    GuideLayer::m_current_index = 0;
    guide()->startGuide(0);
    ASSERT_NE(nullptr, shown()->getMascot());
    EXPECT_EQ("fan_enter_bomb", shown()->getMascot()->getName());
    // By now the opening mascot has finished and the guide's own has taken its place inside the
    // bubble.
    frames(35);
    ASSERT_NE(nullptr, shown()->getMascot());
    EXPECT_EQ("niu", shown()->getMascot()->getName());
    EXPECT_EQ(shown()->getBubble(), shown()->getMascot()->getParent());
    // The speaker stands inside the box, clear of its edges.
    CCArmature* mascot = shown()->getMascot();
    // The mascot's box is in its own space. The transform brings it into the bubble's space, where
    // the bubble runs from 0 to its content size.
    const CCRect speaker = CCRectApplyAffineTransform(mascot->boundingBox(), mascot->nodeToParentTransform());
    const CCSize box = shown()->getBubble()->getContentSize();
    // An empty box would pass the edge checks below, so it is ruled out first.
    EXPECT_GT(speaker.size.width, 0.0f);
    EXPECT_GE(speaker.getMinX(), 0.0f);
    EXPECT_LE(speaker.getMaxX(), box.width);
    EXPECT_GE(speaker.getMinY(), 0.0f);
    EXPECT_LE(speaker.getMaxY(), box.height);
}

TEST_F(GuideLayerTest, TheBaseScenesHookStartsTheLevelFiveStep)
{
    // No step is numbered 100, so the hook has to set the index to 49 itself before the step can
    // show.
    GuideLayer::m_current_index = 100;
    ShellHooks::startGuideStep(49);
    EXPECT_EQ(49, GuideLayer::m_current_index);
    expectStep(49);
}

TEST_F(GuideLayerTest, TheHoleIsClearAndTheRestDarkened)
{
    // With white behind everything, a pixel shows directly how much the guide darkens it. The 155
    // expected outside the hole is what a black cover of opacity 100 leaves: 255 * (1 - 100 /
    // 255).
    scene->addChild(CCLayerColor::create(ccc4(255, 255, 255, 255)), -1);
    GuideLayer::m_current_index = 20;
    guide()->startGuide(20);
    seenFrame();
    const testkit::RGBA clear = pixelAt(GuideLayer::m_guide_list[20].pos);
    EXPECT_EQ(255, clear.r);
    EXPECT_EQ(255, clear.g);
    const testkit::RGBA dark = pixelAt(ccp(100, 800));
    EXPECT_NEAR(155, dark.r, 3);
    EXPECT_NEAR(155, dark.b, 3);
}

TEST_F(GuideLayerTest, ARowDrawnOverAnotherReplacesIt)
{
    GuideLayer::m_current_index = 34;
    guide()->forceStartGuide(29);
    // Forced onto the layer that already shows row 29. If that row's darkening, bubble and arrow
    // stayed, the count below would be seven and not four.
    guide()->forceStartGuide(12);
    expectStep(12);
    // The widget root, then the darkening, the bubble and the arrow of the last row only.
    EXPECT_EQ(4u, shown()->getChildrenCount());
}
