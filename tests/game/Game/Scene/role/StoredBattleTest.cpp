// The stored battles of the opening story: which file contents push a fight, what the fight
// is given, and that the story's delayed next step always runs, held while the fight covers it.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "CCDirector.h"
#include "Game/Fight/FightScene.h"
#include "Game/Scene/SceneMgr.h"
#include "Game/Scene/role/StoredBattle.h"
#include "LogCapture.h"
#include "SceneShellFixture.h"
#include "actions/CCCallFunc.h"
#include "actions/CCDelayTime.h"
#include "actions/CCSequence.h"
#include "game.pb.h"
#include "platform/linux/CCFileUtilsLinux.h"

using namespace engine2d;

namespace {

// The step delay in seconds; the tests stop just short of it and then go just past it.
constexpr float kStepDelay = 2.0f;
constexpr int kFramesPerSecond = 60;

// Stands for the story layer: its next step waits for a delay on its own clock.
class StoryStandIn : public CCNode
{
public:
    static StoryStandIn* create()
    {
        // The autorelease below gives up the reference from new, so the node must be added to a
        // parent, which retains it, to outlive the current pool.
        StoryStandIn* node = new StoryStandIn();
        node->init();
        node->autorelease();
        return node;
    }
    void startDelay()
    {
        // The sequence runs on this node, so its time passes only while the node's scene is
        // running. That is what holds the step during a fight.
        runAction(CCSequence::createWithTwoActions(CCDelayTime::create(kStepDelay),
                                                   CCCallFunc::create(this, callfunc_selector(StoryStandIn::next))));
    }
    void next() { ++steps; }
    // Counts the steps instead of flagging them, so a step that ran twice would show.
    int steps = 0;
};

std::string sampleBattle()
{
    // The path starts from the fixed sample root and not from the root set in CCFileUtilsLinux, so
    // it still works after SetUp has redirected that. Binary mode keeps the serialized bytes
    // unchanged.
    std::ifstream in(std::string(SAMPLE_RESOURCE_ROOT) + "/res/" + StoredBattle::kFirstBattle, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string withoutTeamName()
{
    game::Battle battle;
    game::BattleReport* report = battle.mutable_report();
    // Setting renown makes the attack side present while its required name stays unset.
    report->mutable_attack()->set_renown(1);
    report->mutable_defense()->set_renown(1);
    report->mutable_defense()->set_name("b");
    // SerializeAsString requires complete messages; the partial form writes the bytes even though
    // a required field is missing.
    return battle.SerializePartialAsString();
}

std::string withExtraRank()
{
    game::Battle extra;
    extra.set_rank(-2);
    // Protobuf merges serialized messages that are joined end to end, and the last value of a
    // single field wins. The result is the sample report with rank -2.
    return sampleBattle() + extra.SerializeAsString();
}

bool logged(const testkit::LogCapture& log, const std::string& part)
{
    for (const std::string& line : log.lines())
    {
        if (line.find(part) != std::string::npos)
        {
            return true;
        }
    }
    return false;
}

struct Variant
{
    const char* name;
    // Null: no file at all.
    std::string (*content)();
    // Expected both as the result of play and as whether a fight is on screen; a refusal must also
    // leave a log line.
    bool pushed;
};

const Variant kVariants[] = {
    {"Valid", &sampleBattle, true},
    {"Empty", [] { return std::string(); }, false},
    {"Truncated", [] { const std::string all = sampleBattle(); return all.substr(0, all.size() / 2); }, false},
    {"MissingRequiredField", &withoutTeamName, false},
    {"ExtraFieldsMerge", &withExtraRank, true},
    {"MissingFile", nullptr, false},
};

class StoredBattles : public SceneShellFixture, public ::testing::WithParamInterface<Variant>
{
protected:
    void SetUp() override
    {
        SceneShellFixture::SetUp();
        PlaceholderScene* story = PlaceholderScene::create(SS_CreateRole);
        SceneMgr::getInstance()->changeSceneToscene(SS_CreateRole, story, false);
        frame();
        // The node is a child of the story scene, so a scene pushed on top pauses its delay.
        storyNode = StoryStandIn::create();
        story->addChild(storyNode);
        // From here on the resource root is the temporary directory, which holds just the battle
        // files that a test writes.
        CCFileUtilsLinux::setResourceRoot(battles.path());
    }
    void TearDown() override
    {
        // The root is shared by the whole process, so the sample root is put back for the tests
        // that follow.
        CCFileUtilsLinux::setResourceRoot(SAMPLE_RESOURCE_ROOT);
        SceneShellFixture::TearDown();
    }

    // The cast drops a part of a frame, so a duration can come out one frame short; the checks
    // keep a tenth of a second clear of the delay.
    void seconds(float duration) { frames(static_cast<int>(duration * kFramesPerSecond)); }

    // Frames until the fight has popped itself; false when it is still up after a minute.
    bool playFightToItsEnd()
    {
        for (int frame = 0; frame < kFightFrameLimit && runningFight() != nullptr; ++frame)
        {
            frames(1);
        }
        return runningFight() == nullptr;
    }

    // 3600 frames bound the loop, so a fight that does not end fails its test instead of hanging
    // it.
    static constexpr int kFightFrameLimit = 60 * 60;

    // Null means that another scene, such as the story placeholder, is running.
    FightScene* runningFight()
    {
        return dynamic_cast<FightScene*>(CCDirector::sharedDirector()->getRunningScene());
    }

    testkit::TempDir battles;
    StoryStandIn* storyNode = nullptr;
};

TEST_P(StoredBattles, PushesAFightOnlyForACompleteBattleAndTheStoryGoesOn)
{
    const Variant& variant = GetParam();
    if (variant.content)
    {
        battles.writeFile(std::string("res/") + StoredBattle::kSecondBattle, variant.content());
    }
    // Capturing starts before play, so that the line logged for a refused file is caught.
    testkit::LogCapture log;
    EXPECT_EQ(variant.pushed, StoredBattle::play(StoredBattle::kSecondBattle, true));
    // The delay starts whether or not a fight was pushed, because the story must go on after a
    // refused file as well.
    storyNode->startDelay();
    frame();
    EXPECT_EQ(variant.pushed, runningFight() != nullptr);
    EXPECT_EQ(variant.pushed, !logged(log, "stored battle"));

    // The delay is held while the fight covers the story.
    if (variant.pushed)
    {
        ASSERT_TRUE(playFightToItsEnd());
        // No step has run, however long the fight took, so the full delay is still to come.
        EXPECT_EQ(0, storyNode->steps);
    }
    seconds(kStepDelay - 0.1f);
    EXPECT_EQ(0, storyNode->steps);
    // 1.9 seconds and then 0.2 make 2.1, so the step has to fall inside this stretch, with or
    // without a fight before it.
    seconds(0.2f);
    EXPECT_EQ(nullptr, runningFight());
    EXPECT_EQ(1, storyNode->steps);
}

INSTANTIATE_TEST_SUITE_P(Files, StoredBattles, ::testing::ValuesIn(kVariants),
                         [](const ::testing::TestParamInfo<Variant>& info) { return std::string(info.param.name); });

// GoogleTest does not allow TEST_F and TEST_P in one suite, so the test without a parameter gets a
// fixture class of its own. It must not call GetParam.
class StoredBattleFight : public StoredBattles
{
};

TEST_F(StoredBattleFight, TheFightGetsTheReportTheRankAndTheFlags)
{
    battles.writeFile(std::string("res/") + StoredBattle::kFirstBattle, withExtraRank());
    ASSERT_TRUE(StoredBattle::play(StoredBattle::kFirstBattle, false));
    frame();
    FightScene* fight = runningFight();
    ASSERT_NE(nullptr, fight);
    game::Battle expected;
    // The expected report comes from the plain sample: the appended message changes the rank and
    // must leave the report as it was.
    ASSERT_TRUE(expected.ParseFromString(sampleBattle()));
    EXPECT_EQ(expected.report().SerializeAsString(), fight->getReport().SerializeAsString());
    EXPECT_EQ(-2, fight->getRank());
    EXPECT_FALSE(fight->getHoldTimer());
    EXPECT_FALSE(fight->getSkipAllowed());
    EXPECT_FALSE(fight->getFixedOwnName());
    EXPECT_EQ(SS_Fight, SceneMgr::getInstance()->GetCurrentSceneState());
    ASSERT_TRUE(playFightToItsEnd());
    // Once the fight has popped itself, the state must be that of the story scene again and not
    // stay at SS_Fight.
    EXPECT_EQ(SS_CreateRole, SceneMgr::getInstance()->GetCurrentSceneState());
}

} // namespace
