// The story's step machine (index, talks, ends, chapter ids) and the role creation scene
// around it: layer types, the movie's finish, the skip button's table and the newbie step
// it leaves behind.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCDirector.h"
#include "Common/PlayMusicMgr.h"
#include "Common/StringManager.h"
#include "Common/VideoPlayerManager.h"
#include "Editor/Armature/CCArmature.h"
#include "Editor/Armature/animation/CCArmatureAnimation.h"
#include "Editor/GUI/UIButton.h"
#include "Editor/GUI/UIImageView.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/GuideLayer.h"
#include "Game/Scene/role/CreateNameLayer.h"
#include "Game/Fight/FightScene.h"
#include "Game/Scene/role/RoleCreationHooks.h"
#include "Game/Scene/role/SC_CreateRole.h"
#include "Game/Scene/SceneMgr.h"
#include "Game/Scene/role/SelectRoleLayer.h"
#include "Game/Scene/role/StoredBattle.h"
#include "Game/Scene/role/StoryLayer.h"
#include "DesignDataFixture.h"
#include "LogCapture.h"
#include "SceneShellFixture.h"
#include "ScopedSetting.h"
#include "network/Client.h"
#include "network/GameEvent.h"
#include "network/MessageCenter.h"
#include "platform/CCFileUtils.h"
#include "platform/linux/CCFileUtilsLinux.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// Drives the story's step machine directly and through the role creation scene, then checks what
// is shown and where the static index ends up. A step plays for the current index and moves the
// index on at once, so an expected index is one above the step just played. Finishing a talk plays
// the following step, which adds one more. The story's index, the guide's state and the hooks are
// shared by the whole process, so the fixture resets them after a test. Scene tests first enter
// role creation through the scene manager, then change the layer type, press skip or push the
// movie's message.
constexpr int kFramesPerSecond = 60;

// Expected texts go through the same string table by key, so the checks hold whatever wording the
// table has.
std::string text(const std::string& key)
{
    return StringManager::GetSingletonPtr()->GetString(key.c_str());
}

// Runs a story on a scene shell with design data loaded. The tests read and write static state, so
// one that adds new static state must also reset it in TearDown.
class StoryTest : public SceneShellFixture
{
protected:
    void SetUp() override
    {
        SceneShellFixture::SetUp();
        StoryLayer::m_index = 0;
        // Skipping to the hub and leaving role creation both change to SS_Main, so a placeholder
        // has to be registered for that state.
        registerPlaceholders({SS_Main});
        // The talks' speakers take their pictures from the design data.
        CDataManager::Create();
    }
    void TearDown() override
    {
        // Static, so without this the next test's scene would start from whatever step this one
        // reached.
        StoryLayer::m_index = 0;
        SelectRoleLayer::is_animationing = false;
        RoleCreationHooks::reset();
        GuideLayer::purge();
        GuideLayer::m_current_index = 0;
        GuideLayer::m_guide_list.clear();
        VideoPlayerManager::purge();
        Client::purge();
        // The base tears its scenes down while the design data still exists; the data is destroyed
        // only afterwards.
        SceneShellFixture::TearDown();
        CDataManager::Destory();
        DesignDataFixture::clearXmlTables();
    }

    // A fresh story layer on the running scene.
    StoryLayer* story()
    {
        // Once a story has ended the instance is null, so this call makes a new layer. That lets a
        // loop ask for a fresh story on each pass.
        StoryLayer* layer = StoryLayer::getInstance();
        // A node can have one parent only, so a layer that is already attached must not be added
        // again.
        if (!layer->getParent())
        {
            CCDirector::sharedDirector()->getRunningScene()->addChild(layer);
        }
        return layer;
    }

    // Clicks through every line of the shown talk until it ends.
    void finishTalk(TalkLayer* talk)
    {
        // The last click ends the talk and takes it out of the scene; this reference keeps it
        // valid until the loop is over.
        talk->retain();
        const size_t lines = talk->m_talks.size();
        for (size_t i = 0; i < lines; ++i)
        {
            talk->onBtnContinueClick(talk);
        }
        talk->release();
    }

    // Role creation running through the scene manager, as the login hands over to it.
    SC_CreateRole* enterRoleCreation(int layerType)
    {
        SC_CreateRole::Register();
        // The layer type is set before the scene change, so the scene comes up with that layer.
        // With kStory this also plays step 0 and leaves the index at 1.
        RoleCreationHooks::setLayerType(layerType);
        SceneMgr::getInstance()->changeSceneTo(SS_CreateRole, false);
        // The change is not complete when the call returns; the running scene is read only after a
        // few frames.
        frames(3);
        SC_CreateRole* scene = dynamic_cast<SC_CreateRole*>(CCDirector::sharedDirector()->getRunningScene());
        // A fatal assertion needs a function returning void, so this one only records the failure
        // and callers check the pointer again with ASSERT_NE.
        EXPECT_NE(nullptr, scene);
        return scene;
    }

    // The cast drops any part of a frame and the extra frame covers a timer that starts counting
    // one frame late: 2.0 seconds become 121 frames.
    void seconds(float duration) { frames(static_cast<int>(duration * kFramesPerSecond) + 1); }

    // The hub step's list requests go to a closed port on this machine.
    testkit::ScopedSetting closedServer{Client::kServerUrlSetting, "http://127.0.0.1:1"};
};

// --- step machine ---

TEST_F(StoryTest, LastIntroTalkOnAFreshLayerEndsWithGuideStepZero)
{
    GuideLayer::m_current_index = 0;
    StoryLayer* layer = story();
    // Plays step 12 on a layer that has shown nothing before, so the picture must be transparent
    // while the talk is visible.
    layer->setStoryProgress(StoryLayer::kLastIntroStep);
    EXPECT_EQ(0, layer->getBackground()->getOpacity());
    TalkLayer* talk = layer->getTalkLayer();
    ASSERT_NE(nullptr, talk);
    EXPECT_TRUE(talk->isVisible());
    EXPECT_EQ(12, talk->m_storyId);
    ASSERT_EQ(5u, talk->m_talks.size());
    EXPECT_EQ(text("X_37"), talk->m_talks[0].text);
    EXPECT_EQ(text("X_137"), talk->m_talks[0].name);
    EXPECT_EQ(3, talk->m_talks[0].id);
    // Already 13 while step 12's talk is still on show, because the index moves when the step
    // starts.
    EXPECT_EQ(13, StoryLayer::m_index);

    // Ending the talk plays step 13, which has no talk: the story instance goes, the index becomes
    // 14 and the guide appears.
    finishTalk(talk);
    EXPECT_EQ(nullptr, StoryLayer::m_instance);
    EXPECT_EQ(14, StoryLayer::m_index);
    ASSERT_NE(nullptr, GuideLayer::m_instance);
    EXPECT_TRUE(GuideLayer::m_instance->isShowing());
}

TEST_F(StoryTest, TheIndexAdvancesOnEveryCall)
{
    // SetUp left the index at 0, so the two calls below play steps 0 and 1.
    StoryLayer* layer = story();
    layer->onStoryProgress();
    layer->onStoryProgress();
    EXPECT_EQ(2, StoryLayer::m_index);
    // Step 1's butterflies and blossom hang below the picture itself.
    EXPECT_EQ(1 + StoryLayer::kButterflyCount,
              static_cast<int>(layer->getBackground()->getVirtualRenderer()->getChildrenCount()));
    // Step 1's talk, not step 0's, is the one the layer holds now.
    EXPECT_EQ(12u, layer->getTalkLayer()->m_talks.size());
}

// Chapter story ids with the number of their lines; others end the story at once.
struct ChapterCase
{
    int id;
    // Zero marks an id without a talk, for which the story must end inside the call itself.
    size_t lines;
};

// Talks exist for twenty ids, 10001 to 11901 in steps of 100. The last four rows lie just outside
// that pattern: a second id within a chapter, one step past the last chapter, one below the first,
// and the intro step after the last talk.
const ChapterCase kChapterCases[] = {{10001, 7}, {10101, 5}, {10201, 6}, {10301, 4}, {10401, 4}, {10501, 5}, {10601, 5},
                                     {10701, 6}, {10801, 5}, {10901, 4}, {11001, 5}, {11101, 7}, {11201, 6}, {11301, 4},
                                     {11401, 6}, {11501, 7}, {11601, 5}, {11701, 4}, {11801, 3}, {11901, 4},
                                     {10002, 0}, {12001, 0}, {10000, 0}, {13, 0}};

TEST_F(StoryTest, ChapterIdsPlayTheirTalkAndOthersEndAtOnce)
{
    for (const ChapterCase& chapter : kChapterCases)
    {
        // Names the id in any failure message, since all rows share the same checks.
        SCOPED_TRACE(chapter.id);
        StoryLayer* layer = story();
        // The layer leaves the scene when its story ends, and its parent is still read after that.
        layer->retain();
        layer->setStoryProgress(chapter.id);
        // Holds for both kinds of id: the index moves on even when there is nothing to play.
        EXPECT_EQ(chapter.id + 1, StoryLayer::m_index);
        if (chapter.lines == 0)
        {
            EXPECT_EQ(nullptr, layer->getParent());
            EXPECT_EQ(nullptr, StoryLayer::m_instance);
        }
        else
        {
            TalkLayer* talk = layer->getTalkLayer();
            ASSERT_NE(nullptr, talk);
            EXPECT_EQ(chapter.id, talk->m_storyId);
            EXPECT_EQ(chapter.lines, talk->m_talks.size());
            EXPECT_EQ(0, layer->getBackground()->getOpacity());
            finishTalk(talk);
            EXPECT_EQ(nullptr, StoryLayer::m_instance);
            // The talk's end plays the next id, which has no talk and ends the story. For 10001
            // the index goes to 10002 at the start and to 10003 when 10002 is played.
            EXPECT_EQ(chapter.id + 2, StoryLayer::m_index);
        }
        layer->release();
    }
}

TEST_F(StoryTest, ChapterSpeakersAreNamedByTheirHeroKey)
{
    StoryLayer* layer = story();
    layer->setStoryProgress(11301);
    // Refers to the talk's own vector, so the story must not move on while the rows are being
    // read.
    const std::vector<talk_data_t>& rows = layer->getTalkLayer()->m_talks;
    ASSERT_EQ(4u, rows.size());
    EXPECT_EQ(10, rows[0].id);
    EXPECT_FALSE(rows[0].lower);
    EXPECT_EQ(text("R83"), rows[0].text);
    EXPECT_EQ(text("J19"), rows[0].name);
    // A speaker id of -1 comes with an empty name, unlike the first line, whose name is found by
    // key.
    EXPECT_EQ(-1, rows[1].id);
    EXPECT_TRUE(rows[1].lower);
    EXPECT_EQ("", rows[1].name);
}

// Step 9 opens with the chosen hero's line; any other id shows the four fixed lines only.
struct HeroLineCase
{
    int heroId;
    // A string table key, not the text itself.
    const char* firstText;
    size_t lines;
};

// Adds the parameter to the story fixture, so each hero gets its own SetUp and TearDown and no
// index or hero id carries over.
class StoryHeroLine : public StoryTest, public ::testing::WithParamInterface<HeroLineCase>
{
};

TEST_P(StoryHeroLine, StepNineShowsTheChosenHerosLineFirst)
{
    SC_CreateRole* scene = SC_CreateRole::getInstance();
    // Must come before step 9 starts, because the talk's lines are chosen when the step is played.
    scene->setHeroId(GetParam().heroId);
    StoryLayer* layer = story();
    layer->setStoryProgress(StoryLayer::kAfterHeroChoice);
    const std::vector<talk_data_t>& rows = layer->getTalkLayer()->m_talks;
    ASSERT_EQ(GetParam().lines, rows.size());
    EXPECT_EQ(text(GetParam().firstText), rows[0].text);
    // The fixed lines follow the hero's own, so the last line is the same for every case.
    EXPECT_EQ(text("X_35"), rows.back().text);
}

// Four heroes have their own line ahead of the fixed ones, giving 1 + 4 = 5. Ids 0 and 1 have
// none, so the talk starts at X_32 and has 4.
INSTANTIATE_TEST_SUITE_P(Heroes, StoryHeroLine,
                         ::testing::Values(HeroLineCase{28, "X_28", 5}, HeroLineCase{97, "X_29", 5},
                                           HeroLineCase{168, "X_30", 5}, HeroLineCase{244, "X_31", 5},
                                           HeroLineCase{0, "X_32", 4}, HeroLineCase{1, "X_32", 4}));

TEST_F(StoryTest, LoopedArmaturesKeepPlayingPastTheirMovement)
{
    StoryLayer* layer = story();
    CCArmature* looped = StoryLayer::playAnimation(layer->getBackground(), "xinshou2", "xinshou2", 1, 0, true, false,
                                                   CCPoint(0, 0));
    // Differs from the first in three arguments: it does not loop, it is mirrored, which shows as
    // a scale of -1 across, and it stands at (5, 6).
    CCArmature* once = StoryLayer::playAnimation(layer->getBackground(), "xinshou2", "xinshou2", 1, 0, false, true,
                                                 CCPoint(5, 6));
    ASSERT_NE(nullptr, looped);
    ASSERT_NE(nullptr, once);
    EXPECT_FLOAT_EQ(-1.0f, once->getScaleX());
    expectPoint(CCPoint(5, 6), once->getPosition());
    // Longer than the movement lasts, so the unlooped armature has finished by then and the looped
    // one must still be running.
    seconds(2.0f);
    EXPECT_FALSE(looped->getAnimation()->getIsComplete());
    EXPECT_TRUE(once->getAnimation()->getIsComplete());
    // Without a parent there is nothing to hang the armature on, and the call returns null.
    EXPECT_EQ(nullptr, StoryLayer::playAnimation(nullptr, "xinshou2", "xinshou2", 1, 0, true, false, CCPoint(0, 0)));
}

TEST_F(StoryTest, StepFiveArmaturesGoBeforeTheSecondFight)
{
    StoryLayer* layer = story();
    layer->setStoryProgress(5);
    ASSERT_NE(nullptr, layer->getArmature1());
    ASSERT_NE(nullptr, layer->getArmature2());
    CCArmature* first = layer->getArmature1();
    // The next step removes the armature from its parent; the reference lets the test ask for that
    // parent afterwards.
    first->retain();
    // No fight: the battle file is not there.
    testkit::TempDir empty;
    // The resource root is shared by the process, so it is swapped only around the one call that
    // looks for the battle file and put back straight after.
    CCFileUtilsLinux::setResourceRoot(empty.path());
    layer->setStoryProgress(StoryLayer::kSecondFightStep);
    CCFileUtilsLinux::setResourceRoot(SAMPLE_RESOURCE_ROOT);
    // Both the layer's pointers and the node's place in the scene are checked: clearing the
    // pointers alone would leave the armature on screen.
    EXPECT_EQ(nullptr, layer->getArmature1());
    EXPECT_EQ(nullptr, layer->getArmature2());
    EXPECT_EQ(nullptr, first->getParent());
    first->release();
}

TEST_F(StoryTest, ABattleThatDoesNotParseStillLeadsToTheNextStep)
{
    StoryLayer* layer = story();
    testkit::TempDir resources;
    // Here the file is found but cannot be parsed, unlike the step 5 test, where it is absent.
    resources.writeFile(std::string("res/") + StoredBattle::kFirstBattle, "\xff\xff\xff");
    CCFileUtilsLinux::setResourceRoot(resources.path());
    layer->setStoryProgress(StoryLayer::kFirstFightStep);
    CCFileUtilsLinux::setResourceRoot(SAMPLE_RESOURCE_ROOT);
    frame();
    EXPECT_EQ(nullptr, dynamic_cast<FightScene*>(CCDirector::sharedDirector()->getRunningScene()));
    // Step 3 has been played and nothing more: the next step does not follow in the same frame.
    EXPECT_EQ(4, StoryLayer::m_index);
    // The story moves on by itself after a delay. Two seconds are enough for step 4 to start and
    // show its four lines.
    seconds(2.0f);
    EXPECT_EQ(5, StoryLayer::m_index);
    ASSERT_NE(nullptr, layer->getTalkLayer());
    EXPECT_EQ(4u, layer->getTalkLayer()->m_talks.size());
}

// --- role creation scene ---

TEST_F(StoryTest, StepEightWhileTheHeroChoiceShowsOnlyAdvancesTheIndex)
{
    SC_CreateRole* scene = enterRoleCreation(SC_CreateRole::kStory);
    ASSERT_NE(nullptr, scene);
    scene->setLayerType(SC_CreateRole::kSelectRole);
    CCNode* choice = scene->getCurrentLayer();
    ASSERT_NE(nullptr, dynamic_cast<SelectRoleLayer*>(choice));
    StoryLayer::m_index = StoryLayer::kHeroChoiceStep;
    // The earlier story went when the hero choice replaced it, so this makes a new layer that
    // belongs to no scene. Its step must not disturb the choice on show.
    StoryLayer* stray = StoryLayer::getInstance();
    // The layer has no parent to hold it, so the test keeps its own reference while the step runs.
    stray->retain();
    stray->onStoryProgress();
    EXPECT_EQ(StoryLayer::kAfterHeroChoice, StoryLayer::m_index);
    EXPECT_EQ(choice, scene->getCurrentLayer());
    EXPECT_EQ(SC_CreateRole::kSelectRole, scene->getLayerType());
    stray->release();
}

TEST_F(StoryTest, StepEightSwapsTheStoryForTheHeroChoiceAndTheChoiceComesBackToStepNine)
{
    SC_CreateRole* scene = enterRoleCreation(SC_CreateRole::kStory);
    ASSERT_NE(nullptr, scene);
    // Kept across both layer changes to show that the button is switched off and on again, not
    // rebuilt.
    UIButton* skip = scene->getSkipButton();
    ASSERT_NE(nullptr, skip);
    StoryLayer::m_index = StoryLayer::kHeroChoiceStep;
    StoryLayer::getInstance()->onStoryProgress();
    frame();
    EXPECT_EQ(SC_CreateRole::kSelectRole, scene->getLayerType());
    EXPECT_NE(nullptr, dynamic_cast<SelectRoleLayer*>(scene->getCurrentLayer()));
    EXPECT_EQ(nullptr, StoryLayer::m_instance);
    EXPECT_FALSE(skip->isEnabled());

    // The hero id goes first: changing the layer type plays step 9 at once, and that step reads
    // the id for its opening line.
    RoleCreationHooks::setHeroId(97);
    RoleCreationHooks::setLayerType(SC_CreateRole::kStory);
    EXPECT_EQ(skip, scene->getSkipButton());
    EXPECT_TRUE(skip->isEnabled());
    StoryLayer* layer = dynamic_cast<StoryLayer*>(scene->getCurrentLayer());
    ASSERT_NE(nullptr, layer);
    EXPECT_EQ(text("X_29"), layer->getTalkLayer()->m_talks[0].text);
    // Step 8 left the index at 9, and step 9, played as the story came back, moved it to 10.
    EXPECT_EQ(10, StoryLayer::m_index);
}

TEST_F(StoryTest, TheSameLayerTypeTwiceRebuildsNothing)
{
    SC_CreateRole* scene = enterRoleCreation(SC_CreateRole::kStory);
    ASSERT_NE(nullptr, scene);
    CCNode* shown = scene->getCurrentLayer();
    EXPECT_EQ(1, StoryLayer::m_index);
    // A rebuilt story would play another step, so an index still at 1 and a single node at the
    // skip button's depth show that nothing was made again.
    scene->setLayerType(SC_CreateRole::kStory);
    EXPECT_EQ(shown, scene->getCurrentLayer());
    EXPECT_EQ(1, StoryLayer::m_index);
    EXPECT_EQ(1, childrenAtZ(SC_CreateRole::kSkipZOrder));
}

TEST_F(StoryTest, TheMovieStartsWithTheNameLayerParkedAndItsEndBringsTheLayerDown)
{
    // Music has to be playing first, so that the movie's start has something to pause and its end
    // something to resume.
    PlayMusicMgr::GetSingletonPtr()->PlayMusicByType(0);
    // Starts before the scene is entered, because the player logs its line while the scene comes
    // up.
    testkit::LogCapture log;
    SC_CreateRole* scene = enterRoleCreation(SC_CreateRole::kCreateName);
    ASSERT_NE(nullptr, scene);
    // Resolved by the same file lookup, so the logged path can be compared in full wherever the
    // resources lie.
    const std::string movie = CCFileUtils::sharedFileUtils()->fullPathForFilename("res/anim/begin.mp4");
    bool played = false;
    for (const std::string& line : log.lines())
    {
        played = played || line.find("movie player: playing " + movie) != std::string::npos;
    }
    EXPECT_TRUE(played);
    EXPECT_EQ("pause", audio.calls.back());
    CreateNameLayer* name = dynamic_cast<CreateNameLayer*>(scene->getCurrentLayer());
    ASSERT_NE(nullptr, name);
    expectPoint(CCPoint(0, SC_CreateRole::kNameLayerParkedY), name->getPosition());

    // Stands in for the player's own message. It is handled within the call, so no frame is needed
    // before the position is checked.
    MessageCenter::getInstance()->pushMessage(GameEvent::kIntroMovieFinished, nullptr);
    expectPoint(CCPoint(0, 0), name->getPosition());
    EXPECT_EQ("resume", audio.calls.back());
}

TEST_F(StoryTest, TheMovieEndMovesWhicheverLayerIsShown)
{
    SC_CreateRole* scene = enterRoleCreation(SC_CreateRole::kCreateName);
    ASSERT_NE(nullptr, scene);
    scene->setLayerType(SC_CreateRole::kStory);
    // An arbitrary spot away from the origin, so that ending at (0, 0) can only come from the
    // message.
    scene->getCurrentLayer()->setPosition(CCPoint(3, 4));
    MessageCenter::getInstance()->pushMessage(GameEvent::kIntroMovieFinished, nullptr);
    expectPoint(CCPoint(0, 0), scene->getCurrentLayer()->getPosition());
}

TEST_F(StoryTest, LeavingRoleCreationMarksNewbieStepTwoAndTheNextOneIsFresh)
{
    SC_CreateRole* scene = enterRoleCreation(SC_CreateRole::kSelectRole);
    ASSERT_NE(nullptr, scene);
    scene->setHeroId(28);
    // Starts at 1 so that the 2 read below must come from leaving the scene.
    PlayerRecord::GetSingletonPtr()->setNewbie(1);
    SceneMgr::getInstance()->changeSceneTo(SS_Main, false);
    frames(3);
    EXPECT_EQ(2, PlayerRecord::GetSingletonPtr()->getNewbie());
    SC_CreateRole* again = enterRoleCreation(SC_CreateRole::kStory);
    ASSERT_NE(nullptr, again);
    // The 28 chosen in the first scene must not carry over into the second.
    EXPECT_EQ(0, again->getHeroId());
    EXPECT_EQ(SC_CreateRole::kStory, again->getLayerType());
}

// The skip button by the story's index: what shows afterwards, and the index then.
struct SkipCase
{
    // Becomes part of the test's name, where Google Test accepts only letters, digits and
    // underscores.
    const char* name;
    // The index at the moment of the press, which is the step that would be played next.
    int index;
    bool heroChoiceShowing;
    // The layer type after the press: 1 is kSelectRole and 3 is kStory.
    int layerType;
    int indexAfter;
    int sceneState;
};

class StorySkip : public StoryTest, public ::testing::WithParamInterface<SkipCase>
{
};

// Covers both halves of the skip: what the press shows and where it leaves the index. The button
// must stay enabled exactly when the story layer type is still set.
TEST_P(StorySkip, SkipFollowsTheIndexTable)
{
    const SkipCase& skipCase = GetParam();
    SC_CreateRole* scene = enterRoleCreation(SC_CreateRole::kStory);
    ASSERT_NE(nullptr, scene);
    if (skipCase.heroChoiceShowing)
    {
        scene->setLayerType(SC_CreateRole::kSelectRole);
    }
    // Set after the layers are in place, since entering the story has already moved the index to
    // 1.
    StoryLayer::m_index = skipCase.index;
    scene->onBtnSkip(nullptr);
    EXPECT_EQ(skipCase.layerType, scene->getLayerType());
    EXPECT_EQ(skipCase.indexAfter, StoryLayer::m_index);
    EXPECT_EQ(skipCase.sceneState, SceneMgr::getInstance()->GetCurrentSceneState());
    EXPECT_EQ(skipCase.layerType == SC_CreateRole::kStory, scene->getSkipButton()->isEnabled());
    if (skipCase.layerType == SC_CreateRole::kSelectRole)
    {
        EXPECT_NE(nullptr, dynamic_cast<SelectRoleLayer*>(scene->getCurrentLayer()));
    }
}

// From steps 1, 5 and 8 the index ends at 9, just as if step 8 had been played. From 9 and 10 it
// ends at 12 with the hub as the scene state. With the hero choice on show, or at 11 and 13,
// nothing changes. The layer type stays 3 on the way to the hub, as only the scene state moves.
INSTANTIATE_TEST_SUITE_P(
    Table, StorySkip,
    ::testing::Values(SkipCase{"FirstStepToTheHeroChoice", 1, false, 1, 9, SS_CreateRole},
                      SkipCase{"StepFiveToTheHeroChoice", 5, false, 1, 9, SS_CreateRole},
                      SkipCase{"StepEightToTheHeroChoice", 8, false, 1, 9, SS_CreateRole},
                      SkipCase{"HeroChoiceShowingDoesNothing", 5, true, 1, 5, SS_CreateRole},
                      SkipCase{"StepNineToTheHub", 9, false, 3, 12, SS_Main},
                      SkipCase{"StepTenToTheHub", 10, false, 3, 12, SS_Main},
                      SkipCase{"StepElevenDoesNothing", 11, false, 3, 11, SS_CreateRole},
                      SkipCase{"LastStepDoesNothing", 13, false, 3, 13, SS_CreateRole}),
    [](const ::testing::TestParamInfo<SkipCase>& info) { return std::string(info.param.name); });

} // namespace
