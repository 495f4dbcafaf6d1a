// The scene state machine: deferred replacement behind the loading overlay, installed
// scenes, the push stack and the states no one may change to.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "AssertCatcher.h"
#include "EngineReset.h"
#include "CCDirector.h"
#include "Common/ShellHooks.h"
#include "Game/Scene/SceneMgr.h"
#include "LogCapture.h"
#include "SceneShellFixture.h"
#include "textures/CCTextureCache.h"

using namespace engine2d;

namespace {

// A scene whose life the test can watch.
class WatchedScene : public PlaceholderScene
{
public:
    // The counter belongs to the test and is only borrowed here, so it must outlive the scene.
    explicit WatchedScene(sceneState_t state, int* destroyed) : PlaceholderScene(state), m_destroyed(destroyed) {}
    // Adding to the counter, not setting a flag, lets a test tell one destruction from none.
    ~WatchedScene() override { ++*m_destroyed; }

private:
    int* m_destroyed;
};

// The state moves into the type, which leaves a constructor without arguments for
// SceneMgr::newScene to call.
template <sceneState_t State>
class DefaultScene : public PlaceholderScene
{
public:
    DefaultScene() : PlaceholderScene(State) {}
};

// Asks for a picture of the sample set ahead, as a scene with a costly first frame does.
class AskingAheadScene : public PlaceholderScene
{
public:
    static constexpr const char* kPicture = "res/ZJM3.png";

    explicit AskingAheadScene(sceneState_t state) : PlaceholderScene(state) {}
    void decodePicturesAhead() override { CCTextureCache::sharedTextureCache()->decodeAhead(kPicture); }
};

// Its init always fails, which drives the factory's refusal path.
class FailingScene : public PlaceholderScene
{
public:
    FailingScene() : PlaceholderScene(SS_Main) {}
    bool init() override { return false; }
};

class SceneManager : public SceneShellFixture
{
protected:
    // The manager is looked up on every call and never kept, because some tests delete it.
    SceneMgr* manager() { return SceneMgr::getInstance(); }
    CCScene* running() { return CCDirector::sharedDirector()->getRunningScene(); }

    // An installed scene of this state, running after the next frame.
    PlaceholderScene* install(sceneState_t state)
    {
        PlaceholderScene* placed = PlaceholderScene::create(state);
        // The flag is false because the fixture already has a scene running. This call takes
        // states that changeSceneTo stops on, such as SS_Fight.
        manager()->changeSceneToscene(state, placed, false);
        frame();
        return placed;
    }

    PlaceholderScene* push(sceneState_t state)
    {
        PlaceholderScene* pushed = PlaceholderScene::create(state);
        // No state is passed along: the manager learns it from the scene. The pushed scene is the
        // running one only after the frame that follows.
        manager()->PushState(pushed);
        frame();
        return pushed;
    }
};

TEST_F(SceneManager, NoStateBeforeTheFirstChange)
{
    // -1 stands for no state, so it must not be taken for an index.
    EXPECT_EQ(-1, manager()->GetCurrentSceneState());
    EXPECT_EQ(nullptr, manager()->getCurrentScene());
}

TEST_F(SceneManager, ChangeShowsTheOverlayAndReplacesOnALaterFrame)
{
    registerPlaceholders({SS_Main});
    CCScene* before = running();
    testkit::LogCapture log;

    manager()->changeSceneTo(SS_Main, false);

    EXPECT_TRUE(log.contains("Engine2d: replace scene to SS_Main"));
    // The manager's state moves at once while the old scene still runs. Between the call and the
    // later frame, GetCurrentSceneState and the running scene therefore disagree.
    EXPECT_EQ(SS_Main, manager()->GetCurrentSceneState());
    EXPECT_EQ(before, running());
    EXPECT_EQ(1, childrenAtZ(SceneMgr::kOverlayZOrder));
    frames(2);
    EXPECT_EQ(manager()->getCurrentScene(), running());
}

TEST_F(SceneManager, OverlayHoldsPictureRunnerAndCaption)
{
    registerPlaceholders({SS_Main});
    manager()->changeSceneTo(SS_Main, false);
    // The overlay was added a moment ago, so it is the last child. Its own children are read by
    // index: 1 is the runner and 2 the caption, so their order matters.
    CCNode* overlay = static_cast<CCNode*>(running()->getChildren()->lastObject());
    ASSERT_EQ(3u, overlay->getChildrenCount());
    CCNode* runner = static_cast<CCNode*>(overlay->getChildren()->objectAtIndex(1));
    expectPoint(CCPoint(400.0f, 80.0f), runner->getPosition());
    EXPECT_EQ(1u, runner->numberOfRunningActions());
    CCNode* caption = static_cast<CCNode*>(overlay->getChildren()->objectAtIndex(2));
    expectPoint(CCPoint(kDesignWidth, 0.0f), caption->getPosition());
    // Anchored at its lower right corner and placed at the design width, the caption ends at the
    // screen's right edge however long its text is.
    expectPoint(CCPoint(1.0f, 0.0f), caption->getAnchorPoint());
}

TEST_F(SceneManager, ChangeToTheCurrentStateDoesNothingEvenWhereItWouldStop)
{
    // SS_Fight is a state changeSceneTo refuses, so this passes only if the comparison with the
    // current state comes before that refusal. The log capture starts after the install to leave
    // out its lines.
    install(SS_Fight);
    testkit::LogCapture log;
    manager()->changeSceneTo(SS_Fight, false);
    EXPECT_EQ(0, childrenAtZ(SceneMgr::kOverlayZOrder));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SceneManager, SecondChangeWithinTheDelayStacksOverlaysAndShowsTheLaterScene)
{
    int destroyed = 0;
    SceneMgr::setSceneMaker(SS_Main, [&destroyed]() -> SceneBase* {
        // The maker hands out an autoreleased scene, so it lives on only through references others
        // take. That is what makes the destruction count meaningful.
        WatchedScene* scene = new WatchedScene(SS_Main, &destroyed);
        scene->init();
        scene->autorelease();
        return scene;
    });
    registerPlaceholders({SS_ChuangGuan});

    manager()->changeSceneTo(SS_Main, false);
    // No frame runs between the two changes, so the first replacement is still waiting when the
    // second is asked for.
    manager()->changeSceneTo(SS_ChuangGuan, false);
    EXPECT_EQ(2, childrenAtZ(SceneMgr::kOverlayZOrder));
    SceneBase* later = manager()->getCurrentScene();

    frames(3);
    EXPECT_EQ(later, running());
    EXPECT_EQ(SS_ChuangGuan, manager()->GetCurrentSceneState());
    // The superseded scene gave up the reference that kept it for the replacement.
    EXPECT_EQ(1, destroyed);
}

TEST_F(SceneManager, FirstChangeRunsTheSceneWhenNoneRuns)
{
    // The fixture starts with a running scene, so the engine is purged to get a director without
    // one. That director then needs the view set again.
    testkit::purgeEngine();
    CCDirector::sharedDirector()->setOpenGLView(view);
    registerPlaceholders({SS_Login});
    ASSERT_EQ(nullptr, running());
    // The flag is true only for this case, where no scene runs yet; FlagWhileASceneRunsStops
    // covers the opposite.
    manager()->changeSceneTo(SS_Login, true);
    EXPECT_EQ(SS_Login, manager()->GetCurrentSceneState());
    frame();
    EXPECT_EQ(manager()->getCurrentScene(), running());
}

TEST_F(SceneManager, InstalledSceneReplacesAtOnceWithoutOverlay)
{
    PlaceholderScene* placed = PlaceholderScene::create(SS_Dianhua);
    manager()->changeSceneToscene(SS_Dianhua, placed, false);
    EXPECT_EQ(0, childrenAtZ(SceneMgr::kOverlayZOrder));
    frame();
    EXPECT_EQ(placed, running());
    EXPECT_EQ(SS_Dianhua, manager()->GetCurrentSceneState());
}

// The change lets go of the unused textures, pictures decoded ahead among them, and only then
// does the next scene ask for its own: they are still being decoded when it is built.
TEST_F(SceneManager, TheNextScenesPicturesAskedAheadOutlastTheChangesPurge)
{
    CCTextureCache* textures = CCTextureCache::sharedTextureCache();
    SceneMgr::setSceneMaker(SS_Main, [] {
        AskingAheadScene* scene = new AskingAheadScene(SS_Main);
        scene->init();
        scene->autorelease();
        return static_cast<SceneBase*>(scene);
    });
    manager()->changeSceneTo(SS_Main, false);
    // Checked before any frame runs, so the request was made within the change itself. Had it been
    // made before the purge, it would have been dropped with the unused textures.
    EXPECT_TRUE(textures->isDecodingAhead(AskingAheadScene::kPicture));
    frames(2);

    // This drops what the first change left in the cache, so the last check can pass only through
    // the installed scene's own request.
    textures->removeUnusedTextures();
    AskingAheadScene* installed = new AskingAheadScene(SS_Dianhua);
    installed->init();
    installed->autorelease();
    manager()->changeSceneToscene(SS_Dianhua, installed, false);
    EXPECT_TRUE(textures->isDecodingAhead(AskingAheadScene::kPicture));
}

TEST_F(SceneManager, SceneFactoryBuildsNewAndRefusesAFailedInit)
{
    SceneMgr::setSceneMaker(SS_Main, SceneMgr::newScene<DefaultScene<SS_Main>>);
    SceneMgr::setSceneMaker(SS_LiLian, SceneMgr::newScene<FailingScene>);
    SceneBase* made = SceneMgr::makeScene(SS_Main);
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(SS_Main, made->GetSceneState());
    // A scene whose init fails comes back as null, so callers of makeScene have to check for it.
    EXPECT_EQ(nullptr, SceneMgr::makeScene(SS_LiLian));
}

TEST_F(SceneManager, StateWithoutASceneLeavesEverythingAsItWas)
{
    install(SS_Main);
    testkit::LogCapture log;
    // No maker is set for this state. The lookup must fail before the state is changed or an
    // overlay added, or the manager would name a scene that does not exist.
    manager()->changeSceneTo(SS_LiLian, false);
    EXPECT_TRUE(log.contains("Engine2d: no scene for state 3"));
    EXPECT_EQ(SS_Main, manager()->GetCurrentSceneState());
    EXPECT_EQ(0, childrenAtZ(SceneMgr::kOverlayZOrder));
}

TEST_F(SceneManager, FlagWhileASceneRunsStops)
{
    // With a scene registered, the stop can come only from the flag and not from a state without a
    // maker.
    registerPlaceholders({SS_Main});
    EXPECT_ENGINE_ASSERT(manager()->changeSceneTo(SS_Main, true), "flag must be false while a scene runs");
}

// The state is a plain int because the cases include values beyond the table, such as -2 and 36.
// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
struct ForbiddenState
{
    const char* name;
    int state;
};

// GoogleTest finds this by argument lookup and uses it in failure messages; without it the struct
// would be printed as raw bytes.
void PrintTo(const ForbiddenState& forbidden, std::ostream* out)
{
    *out << forbidden.name << " (" << forbidden.state << ")";
}

class SceneManagerForbidden : public SceneManager, public ::testing::WithParamInterface<ForbiddenState>
{
};

TEST_P(SceneManagerForbidden, StopsWithCannotRunHere)
{
    // These two get a scene so that the stop is shown to come from the state itself, not from a
    // missing maker.
    registerPlaceholders({SS_Fight, SS_UpdateResource});
    EXPECT_ENGINE_ASSERT(manager()->changeSceneTo(static_cast<sceneState_t>(GetParam().state), false),
                         "cannot run here!");
}

// The negative case is -2 because -1 is what the manager reports before its first change. 36 lies
// just above 35, the highest state in the list.
INSTANTIATE_TEST_SUITE_P(States, SceneManagerForbidden,
                         ::testing::Values(ForbiddenState{"Fight", 4}, ForbiddenState{"NoScene", 21},
                                           ForbiddenState{"Juexing", 25}, ForbiddenState{"ChuanGong", 29},
                                           ForbiddenState{"Skill", 30}, ForbiddenState{"FightPskill", 33},
                                           ForbiddenState{"UpdateResource", 35}, ForbiddenState{"Negative", -2},
                                           ForbiddenState{"AboveTable", 36}),
                         [](const ::testing::TestParamInfo<ForbiddenState>& info) { return info.param.name; });

TEST_F(SceneManager, PushThenPopResumesTheSceneBelowFirst)
{
    PlaceholderScene* root = install(SS_Main);
    PlaceholderScene* pushed = push(SS_Fight);
    EXPECT_EQ(pushed, running());
    EXPECT_EQ(root, manager()->getPreScene());
    EXPECT_EQ(SS_Fight, manager()->GetCurrentSceneState());

    manager()->PopState(true);
    // Checked before the frame: PopState resumes the scene below during the call, while the swap
    // on screen comes later.
    EXPECT_EQ(std::vector<int>{SS_Main}, PlaceholderScene::resumed);
    frame();
    EXPECT_EQ(root, running());
    EXPECT_EQ(SS_Main, manager()->GetCurrentSceneState());
    EXPECT_EQ(nullptr, manager()->getPreScene());
}

TEST_F(SceneManager, PopWithoutResumeCallsNone)
{
    install(SS_Main);
    push(SS_Fight);
    manager()->PopState(false);
    EXPECT_TRUE(PlaceholderScene::resumed.empty());
}

TEST_F(SceneManager, PushOfTheCurrentStatePushesNothing)
{
    install(SS_Main);
    // This is a different object from the installed scene but has the same state, so it is the
    // state that decides, not the pointer.
    PlaceholderScene* same = PlaceholderScene::create(SS_Main);
    manager()->PushState(same);
    EXPECT_TRUE(manager()->getStateStack().empty());
    EXPECT_EQ(nullptr, manager()->getPreScene());
}

TEST_F(SceneManager, PopToRootResumesEachRevealedScene)
{
    install(SS_Main);
    push(SS_Fight);
    PlaceholderScene* second = push(SS_Skill);
    push(SS_ChuanGong);
    // The previous scene is the one directly below the top, not the root.
    EXPECT_EQ(second, manager()->getPreScene());

    manager()->PopToRoot();
    frame();
    // From the top down the scenes are SS_ChuanGong, SS_Skill, SS_Fight and SS_Main. Each pop
    // reveals the next one, so three are resumed and the top one, which nothing reveals, is not.
    EXPECT_EQ((std::vector<int>{SS_Skill, SS_Fight, SS_Main}), PlaceholderScene::resumed);
    EXPECT_TRUE(manager()->getStateStack().empty());
    EXPECT_EQ(nullptr, manager()->getPreScene());
    EXPECT_EQ(SS_Main, manager()->GetCurrentSceneState());
}

TEST_F(SceneManager, PopOfAnEmptyStackStops)
{
    // An installed scene replaces and is not pushed, so the stack is still empty and the pop has
    // nothing to take.
    install(SS_Main);
    EXPECT_ENGINE_ASSERT(manager()->PopState(true), "stateSize > 0");
}

TEST_F(SceneManager, SharedLayersFollowTheManagerAndLeaveEachScene)
{
    std::vector<std::string> calls;
    // The hooks are set before the first use of the manager, because creating it is what calls
    // createSharedLayers.
    ShellHooks::createSharedLayers = [&calls]() { calls.push_back("create"); };
    ShellHooks::destroySharedLayers = [&calls]() { calls.push_back("destroy"); };
    std::vector<SceneBase*> detached;
    ShellHooks::detachSharedLayers = [&detached](SceneBase* scene) { detached.push_back(scene); };
    registerPlaceholders({SS_LiLian});

    PlaceholderScene* root = install(SS_Main);
    EXPECT_TRUE(detached.empty());
    PlaceholderScene* pushed = push(SS_Fight);
    manager()->PopState(true);
    frame();
    // No frame follows, so only the manager's own detach of root is recorded. The full list is
    // root twice for the push (covered, then leaving the screen), pushed once for the pop and root
    // once for this change.
    manager()->changeSceneTo(SS_LiLian, false);
    // The manager takes the layers back from the scene it covers or replaces, before the
    // change shows; each scene gives them back again as it leaves the screen.
    EXPECT_EQ((std::vector<SceneBase*>{root, root, pushed, root}), detached);

    // Deleting the manager clears its static pointer and destroys the shared layers, so each hook
    // is called once over its life.
    delete SceneMgr::m_ptr;
    EXPECT_EQ(nullptr, SceneMgr::m_ptr);
    EXPECT_EQ((std::vector<std::string>{"create", "destroy"}), calls);
}

TEST_F(SceneManager, ManagerDeletedWhileAReplacementWaitsLeaksNothing)
{
    int destroyed = 0;
    SceneMgr::setSceneMaker(SS_Main, [&destroyed]() -> SceneBase* {
        WatchedScene* scene = new WatchedScene(SS_Main, &destroyed);
        scene->init();
        scene->autorelease();
        return scene;
    });
    manager()->changeSceneTo(SS_Main, false);
    // The replacement is still pending here, and its reference keeps the new scene alive. The
    // manager has to give that up as it goes: a count of 0 after the frames would mean a leaked
    // scene.
    delete SceneMgr::m_ptr;
    frames(3);
    EXPECT_EQ(1, destroyed);
}

} // namespace
