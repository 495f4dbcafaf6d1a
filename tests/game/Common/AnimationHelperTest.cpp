/*
 * Plays AnimationHelper's effects on nodes and widgets and checks what they add, when the next
 * stage appears and what is left afterwards. The fixture puts an empty target node on the running
 * scene; a test starts an effect, advances the scene by a number of frames and inspects the
 * children. Table-driven tests reduce those children to name, position and scale so that many
 * skill ids share one check. Shake and flash actions are stepped by hand instead, without the
 * scene's frames. The guide tests also depend on GuideLayer's static step index, which they set
 * before the effect starts.
 */
#include <functional>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "Common/AnimationHelper.h"
#include "Common/EnemyTile.h"
#include "Common/ResManager.h"
#include "Editor/Armature/CCArmature.h"
#include "Editor/Armature/animation/CCArmatureAnimation.h"
#include "Editor/Armature/utils/CCArmatureDataManager.h"
#include "Editor/GUI/UIImageView.h"
#include "Editor/GUI/UILayer.h"
#include "Editor/GUI/UIWidget.h"
#include "Game/SLayer/GuideLayer.h"
#include "GameScreenTest.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "TouchCountingLayer.h"
#include "actions/CCSequence.h"
#include "base_nodes/CCNode.h"
#include "cocoa/CCArray.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "particle_nodes/CCParticleSystemQuad.h"
#include "platform/linux/CCFileUtilsLinux.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "support/CCPointExtension.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// What one child of an effect's target shows: an armature by name, or particles.
struct Shown
{
    std::string name;
    CCPoint position;
    float scaleX;
    float scaleY;
};

// Reads the children in list order, so the expected lists must name them in that order too. A
// child that is neither an armature nor a quad particle system, such as a plain sprite, is
// reported as "other".
std::vector<Shown> shownOn(CCNode* target)
{
    std::vector<Shown> shown;
    CCArray* children = target->getChildren();
    // getChildren may return null for a node without children, which then gives an empty list.
    for (unsigned int i = 0; children && i < children->count(); ++i)
    {
        CCNode* child = static_cast<CCNode*>(children->objectAtIndex(i));
        std::string name = "other";
        if (CCArmature* armature = dynamic_cast<CCArmature*>(child))
        {
            name = armature->getName();
        }
        else if (dynamic_cast<CCParticleSystemQuad*>(child))
        {
            name = "particles";
        }
        shown.push_back({name, child->getPosition(), child->getScaleX(), child->getScaleY()});
    }
    return shown;
}

::testing::AssertionResult sameShown(const std::vector<Shown>& expected, const std::vector<Shown>& actual)
{
    // Equal sizes are settled first, so the loop below can index both lists with one counter.
    if (expected.size() != actual.size())
    {
        return ::testing::AssertionFailure() << expected.size() << " children expected, " << actual.size() << " shown";
    }
    for (size_t i = 0; i < expected.size(); ++i)
    {
        const Shown& e = expected[i];
        const Shown& a = actual[i];
        // The two scales are packed into a point so that samePoint compares them the same way as
        // the positions.
        if (e.name != a.name || !samePoint(e.position, a.position) ||
            !samePoint(ccp(e.scaleX, e.scaleY), ccp(a.scaleX, a.scaleY)))
        {
            return ::testing::AssertionFailure() << "child " << i << ": expected " << e.name << " at ("
                                                 << e.position.x << ", " << e.position.y << ") scale (" << e.scaleX
                                                 << ", " << e.scaleY << "), got " << a.name << " at (" << a.position.x
                                                 << ", " << a.position.y << ") scale (" << a.scaleX << ", "
                                                 << a.scaleY << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

// An enemy tile of the fight playback: a widget with a head image.
class StandInEnemyTile : public UIWidget, public EnemyTile
{
public:
    // Follows the engine's create convention: the tile is autoreleased, so a caller that wants to
    // keep it must add it to a parent or retain it. The head sits at (40, 70), the place where the
    // enter burst is expected later.
    static StandInEnemyTile* create()
    {
        StandInEnemyTile* tile = new StandInEnemyTile();
        tile->init();
        tile->autorelease();
        tile->m_head = UIImageView::create();
        tile->m_head->setPosition(ccp(40, 70));
        // m_head is a plain pointer; being a child of the tile is what keeps the image alive.
        tile->addChild(tile->m_head);
        return tile;
    }
    UIWidget* getHeadImg() override { return m_head; }

private:
    UIImageView* m_head = nullptr;
};

const int kFramesPerSecond = 60;

} // namespace

// Effects played on a node of the running scene.
class AnimationHelperTest : public GameScreenTest
{
protected:
    void SetUp() override
    {
        GameScreenTest::SetUp();
        // A skip in the base SetUp returns from that method alone, so it has to be checked again
        // here before the scene is used.
        if (IsSkipped())
        {
            return;
        }
        target = CCNode::create();
        scene->addChild(target);
    }

    // Turns a time into whole frames at 60 per second, with 0.5 added to round to the nearest. For
    // example, 0.1 s becomes 6 frames and 0.52 s, which is 31.2 frames, becomes 31.
    void seconds(float duration) { frames(static_cast<int>(duration * kFramesPerSecond + 0.5f)); }

    CCNode* target = nullptr;
};

// Both flag values are tried, because the helper is a shared instance and could still hold the
// value of an earlier call.
TEST_F(AnimationHelperTest, AnIdWithoutEffectOnlyStoresTheMirrorFlag)
{
    AnimationHelper::playSkillAnimation(target, 1040, true);
    EXPECT_EQ(0u, target->getChildrenCount());
    EXPECT_TRUE(AnimationHelper::getInstance()->isMirror());
    AnimationHelper::playSkillAnimation(target, 1040, false);
    EXPECT_FALSE(AnimationHelper::getInstance()->isMirror());
}

struct SkillCase
{
    const char* name;
    int id;
    bool mirror;
    std::vector<Shown> shown;
};

// The fixture already derives from gtest's Test class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class SkillEffectStart : public AnimationHelperTest, public ::testing::WithParamInterface<SkillCase>
{
};

// No frame runs between the call and the check, so the table lists just what the call itself adds.
// Stages that come after a delay, or on the next frame, are not part of it.
TEST_P(SkillEffectStart, AddsItsFirstStageAtOnce)
{
    AnimationHelper::playSkillAnimation(target, GetParam().id, GetParam().mirror);
    EXPECT_TRUE(sameShown(GetParam().shown, shownOn(target)));
}

const CCPoint kCentre(320, 480);

// Where mirroring turns an effect around, the horizontal scale becomes negative and the size
// stays: 1030 goes from 3 to -3. Skill 1028 keeps a positive scale although it is mirrored. Skill
// 1049 stands 200 above the centre, and 1057 puts three copies 320 apart in one column.
const SkillCase kSkillCases[] = {
    {"Skill1026", 1026, false, {{"hanbingluanwu1", kCentre, 1, 1}}},
    {"Skill1027", 1027, false, {{"hytx_flower", kCentre, 1, 1}}},
    {"Skill1028", 1028, true, {{"fan_single_skill_1028", kCentre, 2, 2}}},
    {"Skill1029", 1029, false, {{"fan_single_skill_1029", kCentre, 3, 3}}},
    {"Skill1030Mirrored", 1030, true, {{"fan_single_skill_1030", kCentre, -3, 3}}},
    {"Skill1031", 1031, false, {{"cangleixi", kCentre, 1, 1}}},
    {"Skill1048Mirrored", 1048, true, {{"fan_single_skill_1048", kCentre, -1, 1}}},
    {"Skill1049", 1049, false, {{"fan_single_skill_1049", CCPoint(320, 680), 1, 1}}},
    {"Skill1050", 1050, false, {{"fan_single_skill_1050", kCentre, 2, 2}}},
    {"Skill1051", 1051, false, {{"fan_single_skill_1051", kCentre, 2, 2}}},
    {"Skill1054Mirrored", 1054, true, {{"particles", kCentre, -1, 1}}},
    {"Skill1055", 1055, false, {{"wjqf_fang", kCentre, 2, 2}}},
    {"Skill1056", 1056, false, {{"dragon", kCentre, 2, 2}}},
    {"Skill1057Mirrored", 1057, true,
     {{"fan_group_skill_1057", CCPoint(320, 800), -1, 1},
      {"fan_group_skill_1057", CCPoint(320, 480), -1, 1},
      {"fan_group_skill_1057", CCPoint(320, 160), -1, 1}}},
};

INSTANTIATE_TEST_SUITE_P(Ids, SkillEffectStart, ::testing::ValuesIn(kSkillCases),
                         [](const ::testing::TestParamInfo<SkillCase>& info) { return std::string(info.param.name); });

struct StagedCase
{
    const char* name;
    int id;
    bool mirror;
    float secondsToNextStage;
    Shown first;
    Shown second;
};

class SkillEffectStages : public AnimationHelperTest, public ::testing::WithParamInterface<StagedCase>
{
};

// Checks just before and just after the delay ends. With 0.7 s, the first look comes after 0.65 s,
// or 39 frames, and finds one child; 6 more frames reach 0.75 s, where the second child must be
// there and the first must still be in place.
TEST_P(SkillEffectStages, AddTheNextStageWhenItsDelayEnds)
{
    const StagedCase& c = GetParam();
    AnimationHelper::playSkillAnimation(target, c.id, c.mirror);
    seconds(c.secondsToNextStage - 0.05f);
    EXPECT_TRUE(sameShown({c.first}, shownOn(target)));
    seconds(0.1f);
    EXPECT_TRUE(sameShown({c.first, c.second}, shownOn(target)));
}

// In 1025 the second stage faces the opposite way from the first, so mirroring swaps the signs of
// both. In the mirrored 1055 the first stage alone is turned.
const StagedCase kStagedCases[] = {
    {"Skill1025", 1025, false, 0.7f, {"maojianta", kCentre, 1, 1}, {"maojianta", kCentre, -1, 1}},
    {"Skill1025Mirrored", 1025, true, 0.7f, {"maojianta", kCentre, -1, 1}, {"maojianta", kCentre, 1, 1}},
    {"Skill1055Mirrored", 1055, true, 1.3f, {"wjqf_fang", kCentre, -2, 2}, {"wjqf_diu", kCentre, 2, 2}},
};

INSTANTIATE_TEST_SUITE_P(Ids, SkillEffectStages, ::testing::ValuesIn(kStagedCases),
                         [](const ::testing::TestParamInfo<StagedCase>& info) { return std::string(info.param.name); });

TEST_F(AnimationHelperTest, GroupSkillRepeatsWhileSingleOnesPlayAsExported)
{
    AnimationHelper::playSkillAnimation(target, 1057, false);
    AnimationHelper::playSkillAnimation(target, 1056, false);
    CCArray* children = target->getChildren();
    ASSERT_EQ(4u, children->count());
    // The indices follow the order of the calls: the three copies of 1057 come first, then the
    // dragon of 1056.
    for (unsigned int i = 0; i < 3; ++i)
    {
        CCArmature* group = static_cast<CCArmature*>(children->objectAtIndex(i));
        EXPECT_NE(ANIMATION_NO_LOOP, group->getAnimation()->getLoopType()) << i;
        EXPECT_EQ(99, group->getZOrder());
    }
    CCArmature* dragon = static_cast<CCArmature*>(children->objectAtIndex(3));
    EXPECT_EQ(ANIMATION_NO_LOOP, dragon->getAnimation()->getLoopType());
}

// The glow is missing right after the call and appears with the first frame, which is why one
// frame runs before the children are counted.
TEST_F(AnimationHelperTest, IceSkillGlowsThenAddsItsThirdStage)
{
    AnimationHelper::playSkillAnimation(target, 1026, false);
    frame();
    ASSERT_EQ(2u, target->getChildrenCount());
    CCNode* glow = nullptr;
    // The glow is picked out by its type, so the test doesn't depend on its place in the child
    // list.
    for (unsigned int i = 0; i < 2; ++i)
    {
        CCNode* child = static_cast<CCNode*>(target->getChildren()->objectAtIndex(i));
        if (!dynamic_cast<CCArmature*>(child))
        {
            glow = child;
        }
    }
    ASSERT_NE(nullptr, glow);
    EXPECT_TRUE(samePoint(ccp(320, 250), glow->getPosition()));
    EXPECT_EQ(98, glow->getZOrder());
    // By now the third stage has been added as the last child, and the glow has grown to three
    // times its size.
    seconds(2.3f);
    ASSERT_EQ(3u, target->getChildrenCount());
    EXPECT_EQ("hanbingluanwu2", static_cast<CCArmature*>(target->getChildren()->lastObject())->getName());
    EXPECT_NEAR(3.0f, glow->getScale(), 1e-4);
}

// This effect is a plain sprite that is mirrored by flipping its image, so its scale stays
// positive, unlike the armatures.
TEST_F(AnimationHelperTest, HitBurstGoesAwayAfterItsFrames)
{
    AnimationHelper::playSkillAnimation(target, 1, true);
    ASSERT_EQ(1u, target->getChildrenCount());
    CCSprite* hit = static_cast<CCSprite*>(target->getChildren()->objectAtIndex(0));
    EXPECT_TRUE(hit->isFlipX());
    EXPECT_FLOAT_EQ(2.0f, hit->getScale());
    // Seven frames of 0.06 s take 0.42 s; the extra 0.1 s leaves room for the removal after the
    // last one.
    seconds(7 * 0.06f + 0.1f);
    EXPECT_EQ(0u, target->getChildrenCount());
}

// The arguments are a delay, a repeat count, the time of one shake and its horizontal and vertical
// distance. Half of the shake time goes into moving out and half into coming back.
TEST_F(AnimationHelperTest, ShakeMovesThereAndBack)
{
    target->setPosition(ccp(100, 100));
    CCSequence* bob = AnimationHelper::getShakeAnimation(0, 1, 0.8f, 0, -20);
    ASSERT_NE(nullptr, bob);
    EXPECT_FLOAT_EQ(0.8f, bob->getDuration());
    bob->startWithTarget(target);
    // The first step of an interval action just starts its clock, so a zero step is spent on it;
    // otherwise the 0.4 s that follow would be lost.
    bob->step(0);
    bob->step(0.4f);
    EXPECT_TRUE(samePoint(ccp(100, 80), target->getPosition()));
    bob->step(0.4f);
    EXPECT_TRUE(samePoint(ccp(100, 100), target->getPosition()));

    // The delay adds to the duration: 0.3 + 0.2 = 0.5 s. The target stays at 100 during the delay,
    // reaches 120 after another 0.1 s and is back at 100 after the last 0.1 s.
    CCSequence* hit = AnimationHelper::getShakeAnimation(0.3f, 1, 0.2f, 20, 0);
    EXPECT_FLOAT_EQ(0.5f, hit->getDuration());
    hit->startWithTarget(target);
    hit->step(0);
    hit->step(0.3f);
    EXPECT_TRUE(samePoint(ccp(100, 100), target->getPosition()));
    hit->step(0.1f);
    EXPECT_TRUE(samePoint(ccp(120, 100), target->getPosition()));
    hit->step(0.1f);
    EXPECT_TRUE(samePoint(ccp(100, 100), target->getPosition()));

    // A repeat count of zero gives no action at all, so callers must be ready for null.
    EXPECT_EQ(nullptr, AnimationHelper::getShakeAnimation(0, 0, 1, 1, 1));
}

TEST_F(AnimationHelperTest, FlashFadesToTheOpacityAndOut)
{
    CCSprite* image = CCSprite::create(ResManager::GetSingletonPtr()->GetImagePath("S_wk1.png"));
    // After the delay of 0.3 s, the remaining 0.2 s are split into 0.1 s of fading to 128 and 0.1
    // s of fading out.
    CCSequence* flash = AnimationHelper::getFlashAnimation(0.3f, 1, 0.2f, 128);
    EXPECT_FLOAT_EQ(0.5f, flash->getDuration());
    flash->startWithTarget(image);
    flash->step(0);
    flash->step(0.3f);
    EXPECT_EQ(255, image->getOpacity());
    // Halfway to 128; the fade out then runs from full opacity to none, as fades out do.
    flash->step(0.05f);
    // (255 + 128) / 2 is 191.5, and the tolerance of 1 covers the rounding to a whole opacity.
    EXPECT_NEAR(191, image->getOpacity(), 1);
    // This step finishes the fade to 128 in its first half and is midway through the fade out in
    // its second, so about half of 255 is left.
    flash->step(0.1f);
    EXPECT_NEAR(127, image->getOpacity(), 1);
    flash->step(0.05f);
    EXPECT_EQ(0, image->getOpacity());
}

// The helper doesn't look for a mark that is already there, so two calls leave two marks with the
// same tag. Code that takes a mark away by its tag has to allow for more than one.
TEST_F(AnimationHelperTest, EachHintMarkCallAddsOneMore)
{
    UIWidget* widget = UIWidget::create();
    AnimationHelper::addAnimationForTishi(widget);
    AnimationHelper::addAnimationForTishi(widget);
    CCArray* children = widget->getRenderer()->getChildren();
    ASSERT_EQ(2u, children->count());
    for (unsigned int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(AnimationHelper::kHintMarkTag, static_cast<CCNode*>(children->objectAtIndex(i))->getTag());
    }
    // A node that isn't a widget is left without a mark.
    AnimationHelper::addAnimationForTishi(target);
    EXPECT_EQ(0u, target->getChildrenCount());
}

TEST_F(AnimationHelperTest, CompoundEffectBlocksTouchesThenAsksForStepForty)
{
    testkit::TouchCountingLayer* floor = testkit::TouchCountingLayer::create();
    scene->addChild(floor);
    // The step is set before the effect starts, since the guide that follows is shown for this
    // index.
    GuideLayer::m_current_index = 40;
    AnimationHelper::playCanshuAnimation();
    tap(ccp(320, 480));
    // The tap lands on the centre of the screen, where the floor layer would have counted it if
    // the effect had let it through.
    EXPECT_EQ(0, floor->touches);
    // The effect lasts about 2 s: at 1.9 s there is no guide yet, and at 2.1 s it must be on the
    // scene.
    seconds(1.9f);
    EXPECT_EQ(nullptr, GuideLayer::m_instance);

    seconds(0.2f);
    ASSERT_NE(nullptr, GuideLayer::m_instance);
    EXPECT_TRUE(GuideLayer::m_instance->isShowing());
    EXPECT_EQ(scene, GuideLayer::m_instance->getParent());
    // Only the target, the floor and the guide are left on the scene.
    EXPECT_EQ(3u, scene->getChildrenCount());
}

// At step 27 the effect still plays and is removed after its 2 s, and a guide instance is created.
// That instance isn't showing and isn't a child of the scene, whose one remaining child is the
// target.
TEST_F(AnimationHelperTest, UpgradeEffectShowsOnlyAtTheExpectedStep)
{
    GuideLayer::m_current_index = 27;
    AnimationHelper::playEquipUpdateAnimation();
    EXPECT_EQ(2u, scene->getChildrenCount());
    seconds(2.1f);
    EXPECT_EQ(1u, scene->getChildrenCount());
    ASSERT_NE(nullptr, GuideLayer::m_instance);
    EXPECT_FALSE(GuideLayer::m_instance->isShowing());
}

// A null widget must end the call before the armature data is loaded, which is why the data
// manager is asked for it afterwards. With a widget, the armature hangs on the widget's renderer,
// mirrored and looping.
TEST_F(AnimationHelperTest, PlayAnimationWithoutWidgetLoadsNothing)
{
    CCArmatureDataManager* armatures = CCArmatureDataManager::sharedArmatureDataManager();
    EXPECT_EQ(nullptr, AnimationHelper::playAnimation(nullptr, "xinshou2", "xinshou2", 1, 0, true, false, CCPointZero));
    EXPECT_EQ(nullptr, armatures->getArmatureData("xinshou2"));

    UIWidget* widget = UIWidget::create();
    CCArmature* armature =
        AnimationHelper::playAnimation(widget, "xinshou2", "xinshou2", 1, 0, true, true, ccp(5, 6));
    ASSERT_NE(nullptr, armature);
    EXPECT_EQ(widget->getRenderer(), armature->getParent());
    EXPECT_TRUE(samePoint(ccp(5, 6), armature->getPosition()));
    EXPECT_FLOAT_EQ(-1.0f, armature->getScaleX());
    EXPECT_NE(ANIMATION_NO_LOOP, armature->getAnimation()->getLoopType());
}

// A widget that isn't an EnemyTile and a null pointer are both ignored. The burst takes its
// position from the tile's head image.
TEST_F(AnimationHelperTest, EnterBurstPlaysOnEnemyTilesOnly)
{
    UIWidget* plain = UIWidget::create();
    AnimationHelper::playEnterBomb(plain, 0);
    AnimationHelper::playEnterBomb(nullptr, 0);
    EXPECT_EQ(0u, plain->getRenderer()->getChildrenCount());

    StandInEnemyTile* tile = StandInEnemyTile::create();
    UILayer* layer = UILayer::create();
    layer->addWidget(tile);
    scene->addChild(layer);
    // The renderer may already hold children such as the head image, so the burst is measured
    // against this count and not against zero.
    const unsigned int before = tile->getRenderer()->getChildrenCount();
    AnimationHelper::playEnterBomb(tile, 0.2f);
    ASSERT_EQ(before + 1, tile->getRenderer()->getChildrenCount());
    CCNode* burst = static_cast<CCNode*>(tile->getRenderer()->getChildren()->lastObject());
    EXPECT_TRUE(samePoint(ccp(40, 70), burst->getPosition()));
    // The delay, eight frames of 0.08 s and a margin add up to 0.94 s, which is 56 frames.
    seconds(0.2f + 8 * 0.08f + 0.1f);
    EXPECT_EQ(before, tile->getRenderer()->getChildrenCount());
}

TEST_F(AnimationHelperTest, LightningRemovesItselfAndItsFrames)
{
    target->setContentSize(CCSize(640, 300));
    AnimationHelper::playLightningAnimation(target, 0.1f);
    ASSERT_EQ(1u, target->getChildrenCount());
    CCNode* lightning = static_cast<CCNode*>(target->getChildren()->objectAtIndex(0));
    // The lightning is centred on the target: half of 640 x 300 is (320, 150).
    EXPECT_TRUE(samePoint(ccp(320, 150), lightning->getPosition()));
    EXPECT_EQ(9, lightning->getZOrder());
    seconds(0.1f + 7 * 0.08f + 0.1f);
    EXPECT_EQ(0u, target->getChildrenCount());
    // The effect must also take its frames out of the shared cache, or they would stay in memory
    // after the sprite is gone.
    EXPECT_EQ(nullptr, CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("ma_sd0001.png"));
}

// The burst starts nearly transparent at opacity 10 and ends fully opaque. Unlike the hit burst,
// it stays on the target when its frames have run out, so its removal is left to others.
TEST_F(AnimationHelperTest, DamageBurstStaysOnItsLastFrame)
{
    target->setContentSize(CCSize(100, 60));
    AnimationHelper::playFightDamage_1027(target, 0.1f);
    ASSERT_EQ(1u, target->getChildrenCount());
    CCSprite* burst = static_cast<CCSprite*>(target->getChildren()->objectAtIndex(0));
    EXPECT_TRUE(samePoint(ccp(50, 30), burst->getPosition()));
    EXPECT_EQ(10, burst->getOpacity());
    // Two waits of 0.1 s, three rounds of twelve frames at 0.08 s, which is 2.88 s, and a margin
    // of 0.2 s make 3.28 s.
    seconds(0.1f + 0.1f + 3 * 12 * 0.08f + 0.2f);
    EXPECT_EQ(1u, target->getChildrenCount());
    EXPECT_EQ(255, burst->getOpacity());
}

// A damaged install or update without an effect's sheet: the effect is skipped with a line
// naming the sheet and the frame, and the fight goes on.
TEST_F(AnimationHelperTest, EffectWithoutItsSheetIsSkippedWithALogLine)
{
    struct Case
    {
        const char* name;
        // A callable lets one loop run effects whose functions take different arguments.
        std::function<void(CCNode*)> play;
        const char* line;
    };
    const Case cases[] = {
        {"duel lightning", [](CCNode* node) { AnimationHelper::playLightningAnimation(node, 0.1f); },
         "effect skipped: res/anim/shandian.plist has no frame ma_sd0007.png"},
        {"hit burst", [](CCNode* node) { AnimationHelper::playSkillAnimation(node, 1, false); },
         "has no frame pt0001.png"},
        {"damage burst", [](CCNode* node) { AnimationHelper::playFightDamage_1027(node, 0.1f); },
         "has no frame hytx_bomb0001.png"},
    };
    testkit::TempDir emptyResources;
    // An empty directory as the resource root makes the sheets impossible to find. The TempDir is
    // declared outside the loop so that the directory outlasts the cases.
    CCFileUtilsLinux::setResourceRoot(emptyResources.path());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case gets its own capture, so the count of one line below covers this effect alone.
        testkit::LogCapture log;
        c.play(target);
        EXPECT_EQ(0u, target->getChildrenCount());
        EXPECT_EQ(1, log.countContaining(c.line));
        // Running on for a second lets anything a skipped effect might have left scheduled take
        // its turn before the next case.
        seconds(1.0f);
    }
}
