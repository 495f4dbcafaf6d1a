/*
 * Moves the game between scenes, building each from the maker registered for its state number or
 * taking one ready made. changeSceneTo() covers the running scene with a loading overlay and
 * leaves the swap to a scheduled callback, holding a reference to the new scene meanwhile, while
 * changeSceneToscene() swaps at once. PushState() and PopState() stack scenes over one another.
 * m_state and m_pCurrentScene are set when a change is asked for, so they can run ahead of what
 * the director shows.
 */
#include "Game/Scene/SceneMgr.h"

#include <cstdio>

#include "CCDirector.h"
#include "CCScheduler.h"
#include "Common/GameFont.h"
#include "Common/ResManager.h"
#include "Common/SceneBase.h"
#include "Common/ShellHooks.h"
#include "Common/LoadingRunner.h"
#include "Editor/Action/ActionManager.h"
#include "Editor/GUI/UIHelper.h"
#include "Editor/Reader/CCSGUIReader.h"
#include "Editor/Reader/CCSSceneReader.h"
#include "actions/CCAnimate.h"
#include "actions/CCRepeatForever.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCLayerColor.h"
#include "sprite_nodes/CCAnimation.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "textures/CCTextureCache.h"
#include "ccMacros.h"
#include "platform/CCCommon.h"

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// Assert marks states that buildScene() refuses. New and Instance are treated alike here: both go
// through the registered maker.
enum class Build
{
    New,
    Instance,
    Assert,
};

struct StateRow
{
    Build build;
    // Logged before the scene is built; null for none.
    const char* log;
};

// Indexed by state number, so the order of the rows is the numbering and a row cannot be moved or
// dropped. Rows missing at the end would be zero-filled and read as Build::New with no log.
const StateRow kStateTable[SceneMgr::kStateCount] = {
    {Build::New, "replace scene to SS_DailyReward"},
    {Build::New, "replace scene to SS_Main"},
    {Build::New, "replace scene to SS_ChuangGuan"},
    {Build::New, "replace scene to SS_LiLian"},
    {Build::Assert, nullptr},   // 4 fight playback
    {Build::New, nullptr},      // 5
    {Build::Instance, "replace scene to SS_PaiWei"},
    {Build::New, nullptr},      // 7
    {Build::New, nullptr},      // 8
    {Build::New, nullptr},      // 9 login
    {Build::New, nullptr},      // 10
    {Build::New, nullptr},      // 11
    {Build::New, nullptr},      // 12
    {Build::New, nullptr},      // 13 market
    {Build::New, nullptr},      // 14
    {Build::New, nullptr},      // 15
    {Build::New, nullptr},      // 16
    {Build::New, nullptr},      // 17
    {Build::New, nullptr},      // 18
    {Build::New, nullptr},      // 19
    {Build::New, nullptr},      // 20
    {Build::Assert, nullptr},   // 21 names no scene
    {Build::New, nullptr},      // 22
    {Build::New, nullptr},      // 23
    {Build::New, nullptr},      // 24
    {Build::Assert, nullptr},   // 25 awakening
    {Build::Instance, nullptr}, // 26 siege
    {Build::New, nullptr},      // 27
    {Build::Instance, nullptr}, // 28 role creation
    {Build::Assert, nullptr},   // 29 experience transfer
    {Build::Assert, nullptr},   // 30 skill detail
    {Build::New, nullptr},      // 31
    {Build::Instance, nullptr}, // 32 fragment hunt
    {Build::Assert, nullptr},   // 33 fragment-hunt opponents
    {Build::New, nullptr},      // 34
    {Build::Assert, nullptr},   // 35 resource update, run by the application
};

const char kCannotRun[] = "cannot run here!";

const ccColor4B kOverlayColour = {0, 0, 0, 255};
const char kOverlayImage[] = "DL26.png";
constexpr float kRunnerFrameTime = 0.05f;
const CCPoint kRunnerPosition(400.0f, 80.0f);
const char kLoadingText[] = "Loading ...";
constexpr float kLoadingFontSize = 28.0f;
const ccColor3B kLoadingColour = {0, 173, 189};

// The range is tested before the table is read, so -1 or a number past the end is refused without
// indexing outside it. State 4 is in range but refused as an Assert row.
bool isBuildable(int state)
{
    return state >= 0 && state < SceneMgr::kStateCount && kStateTable[state].build != Build::Assert;
}

CCSprite* makeRunner()
{
    CCSprite* runner = LoadingRunner::create(kRunnerFrameTime);
    if (runner)
    {
        runner->setPosition(kRunnerPosition);
    }
    return runner;
}

} // namespace

SceneMgr* SceneMgr::m_ptr = nullptr;

SceneMgr* SceneMgr::getInstance()
{
    if (!m_ptr)
    {
        m_ptr = new SceneMgr();
    }
    return m_ptr;
}

// State -1 equals no real state, so the first changeSceneTo() is not mistaken for a change to the
// scene already showing.
SceneMgr::SceneMgr()
    : m_state(-1), m_pre_scene(nullptr), m_pCurrentScene(nullptr), m_replacePending(false)
{
    ShellHooks::createSharedLayers();
}

SceneMgr::~SceneMgr()
{
    // A swap may still be scheduled, and the scheduler must not call a deleted manager. The scene
    // waiting for that swap is then given up.
    CCDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(this);
    abandonPendingScene();
    ShellHooks::destroySharedLayers();
    CCSGUIReader::purgeCCSGUIReader();
    ActionManager::purgeActionManager();
    CCSSceneReader::sharedSceneReader();
    CCSSceneReader::purgeSceneReader();
    UIHelper::purgeUIHelper();
    if (m_ptr == this)
    {
        m_ptr = nullptr;
    }
}

// Built on first use, so a scene can register its maker during static initialisation, whatever the
// order in which source files are initialised.
std::map<int, SceneMgr::SceneMaker>& SceneMgr::makers()
{
    static std::map<int, SceneMaker> all;
    return all;
}

void SceneMgr::setSceneMaker(int state, SceneMaker maker)
{
    makers()[state] = std::move(maker);
}

// An empty maker counts as none, which matches makeScene().
bool SceneMgr::hasSceneMaker(int state)
{
    auto found = makers().find(state);
    return found != makers().end() && found->second;
}

void SceneMgr::clearSceneMakers()
{
    makers().clear();
}

SceneBase* SceneMgr::makeScene(int state)
{
    auto found = makers().find(state);
    if (found == makers().end() || !found->second)
    {
        CCLog("no scene for state %d", state);
        return nullptr;
    }
    return found->second();
}

SceneBase* SceneMgr::buildScene(sceneState_t state)
{
    CCAssert(isBuildable(state), kCannotRun);
    if (kStateTable[state].log)
    {
        CCLog("%s", kStateTable[state].log);
    }
    return makeScene(state);
}

void SceneMgr::changeSceneTo(sceneState_t state, bool flag)
{
    if (state == m_state)
    {
        return;
    }
    SceneBase* scene = buildScene(state);
    // Nothing has been touched yet, so a failed build leaves the old scene running with its shared
    // layers and state.
    if (!scene)
    {
        CCLog("scene of state %d could not be built; staying in state %d", state, m_state);
        return;
    }
    CCDirector* director = CCDirector::sharedDirector();
    if (!director->getRunningScene())
    {
        director->runWithScene(scene);
    }
    else
    {
        CCAssert(!flag, "flag must be false while a scene runs");
        // Works on m_pCurrentScene, so it has to come before that pointer is set to the new scene
        // below.
        detachSharedLayers();
        addLoadingOverlay();
        // A replacement still waiting is superseded: the later scene is the one shown.
        abandonPendingScene();
        director->getScheduler()->scheduleSelector(schedule_selector(SceneMgr::onReplaceScene), this, kReplaceDelay,
                                                   false);
        // The director does not hold the scene until the swap, so this reference keeps it alive;
        // dropPendingScene() gives it back. Say B is waiting when C is asked for: B is released
        // above, while m_pCurrentScene still points to it, and then C takes its place.
        scene->retain();
        m_replacePending = true;
    }
    m_state = state;
    m_pCurrentScene = scene;
    letGoOfUnusedTextures(scene);
}

// The pictures the next scene asks for ahead come after the purge, which lets go of pictures
// decoded ahead as well.
void SceneMgr::letGoOfUnusedTextures(SceneBase* next)
{
    CCTextureCache::sharedTextureCache()->removeUnusedTextures();
    next->decodePicturesAhead();
}

void SceneMgr::onReplaceScene(float)
{
    CCDirector* director = CCDirector::sharedDirector();
    // The callback was scheduled to repeat, so it removes itself and does one swap per request.
    director->getScheduler()->unscheduleSelector(schedule_selector(SceneMgr::onReplaceScene), this);
    if (!m_replacePending)
    {
        return;
    }
    director->replaceScene(m_pCurrentScene);
    // Released after replaceScene(), by which time the director holds its own reference.
    dropPendingScene();
}

void SceneMgr::dropPendingScene()
{
    if (m_replacePending)
    {
        m_replacePending = false;
        m_pCurrentScene->release();
    }
}

// A waiting scene was never run, so the director will not clean it up. cleanup() stops the actions
// and timers it may have started while being built, before the reference is dropped.
void SceneMgr::abandonPendingScene()
{
    if (m_replacePending)
    {
        m_pCurrentScene->cleanup();
        dropPendingScene();
    }
}

// Takes a finished scene and swaps without overlay or delay. Unlike changeSceneTo(), it does not
// skip a change to the same state, so a scene can be replaced by another of its kind.
void SceneMgr::changeSceneToscene(sceneState_t state, SceneBase* scene, bool flag)
{
    CCDirector* director = CCDirector::sharedDirector();
    if (director->getRunningScene())
    {
        CCAssert(!flag, "flag must be false while a scene runs");
        detachSharedLayers();
        director->replaceScene(scene);
    }
    else
    {
        director->runWithScene(scene);
    }
    m_state = state;
    m_pCurrentScene = scene;
    letGoOfUnusedTextures(scene);
}

// Puts a scene on top and keeps the old one beneath. m_pre_scene mirrors the top of m_stateStack:
// with A showing, pushing B and then C leaves the stack A, B with m_pre_scene at B. A scene of the
// current state is not pushed.
void SceneMgr::PushState(SceneBase* scene)
{
    const int old = m_state;
    m_state = scene->GetSceneState();
    if (m_state == old)
    {
        return;
    }
    m_stateStack.push_back(m_pCurrentScene);
    detachSharedLayers();
    CCDirector::sharedDirector()->pushScene(scene);
    m_pre_scene = m_pCurrentScene;
    m_pCurrentScene = scene;
}

// Needs at least one pushed scene, and checks that the top of the stack still agrees with
// m_pre_scene. From the stack A, B under C, a pop makes B current and leaves m_pre_scene at A;
// popping the last entry sets it to null.
void SceneMgr::PopState(bool flag)
{
    CCAssert(!m_stateStack.empty(), "stateSize > 0");
    m_pCurrentScene = m_stateStack.back();
    CCAssert(m_pCurrentScene == m_pre_scene, "m_pCurrentScene == m_pre_scene");
    m_stateStack.pop_back();
    const int old = m_state;
    m_state = m_pCurrentScene->GetSceneState();
    if (m_state == old)
    {
        return;
    }
    if (flag)
    {
        m_pCurrentScene->Resume();
    }
    CCDirector::sharedDirector()->popScene();
    m_pre_scene = m_stateStack.empty() ? nullptr : m_stateStack.back();
}

void SceneMgr::PopToRoot()
{
    // Each PopState() takes one entry off the stack, so the loop ends with the bottom scene
    // current.
    while (!m_stateStack.empty())
    {
        PopState(true);
    }
}

// Asks the scene itself instead of reading m_state. While a swap is waiting this is already the
// state of the coming scene.
int SceneMgr::GetCurrentSceneState() const
{
    return m_pCurrentScene ? m_pCurrentScene->GetSceneState() : -1;
}

void SceneMgr::detachSharedLayers()
{
    if (m_pCurrentScene)
    {
        ShellHooks::detachSharedLayers(m_pCurrentScene);
    }
}

void SceneMgr::addLoadingOverlay()
{
    CCScene* running = CCDirector::sharedDirector()->getRunningScene();
    CCSize size = CCDirector::sharedDirector()->getWinSize();
    CCLayerColor* overlay = CCLayerColor::create(kOverlayColour);
    // The overlay is a child of the running scene, so it goes away with that scene at the swap and
    // needs no removal.
    running->addChild(overlay, kOverlayZOrder);

    CCSprite* picture = CCSprite::create(ResManager::GetSingletonPtr()->GetImagePath(kOverlayImage));
    if (picture)
    {
        picture->setPosition(CCPoint(size.width / 2, size.height / 2));
        overlay->addChild(picture);
    }
    if (CCSprite* runner = makeRunner())
    {
        overlay->addChild(runner);
    }
    CCLabelTTF* label = CCLabelTTF::create(kLoadingText, GameFont::kHeading, kLoadingFontSize);
    label->setColor(kLoadingColour);
    // Anchored at its bottom right corner, the label sits in the window's bottom right corner
    // whatever the length of the text.
    label->setAnchorPoint(CCPoint(1.0f, 0.0f));
    label->setPosition(CCPoint(size.width, 0.0f));
    overlay->addChild(label);
}
