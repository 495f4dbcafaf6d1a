/*
 * Holds the two scenes of a transition and manages their life cycle around a subclass's actions.
 * initWithDuration retains both, and onEnter starts the in scene while the out scene is still on
 * show. The actions end in finish, which schedules setNewScene to pass the in scene to the
 * director. onExit then completes the entry and exit calls, and cleanup uses m_bHandedOver to tell
 * a completed run from an interrupted one.
 */
#include "layers_scenes_transitions_nodes/CCTransitionScene.h"

#include "CCCamera.h"
#include "CCDirector.h"
#include "ccMacros.h"
#include "touch_dispatcher/CCTouchDispatcher.h"

NS_CC_BEGIN

namespace {

// Undoes the visibility, position, scale, rotation and camera changes that a transition's actions
// may have left behind.
void resetScene(CCScene* scene, bool visible)
{
    scene->setVisible(visible);
    scene->setPosition(CCPointZero);
    scene->setScale(1.0f);
    scene->setRotation(0.0f);
    scene->getCamera()->restore();
}

void setTouchDispatch(bool on)
{
    CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
    if (dispatcher)
    {
        dispatcher->setDispatchEvents(on);
    }
}

} // namespace

CCTransitionScene::CCTransitionScene()
    : m_pInScene(nullptr)
    , m_pOutScene(nullptr)
    , m_fDuration(0.0f)
    , m_bIsInSceneOnTop(false)
    , m_bIsSendCleanupToScene(false)
    , m_bHandedOver(false)
{
}

CCTransitionScene::~CCTransitionScene()
{
    CC_SAFE_RELEASE(m_pInScene);
    CC_SAFE_RELEASE(m_pOutScene);
}

CCTransitionScene* CCTransitionScene::create(float t, CCScene* scene)
{
    CCTransitionScene* transition = new CCTransitionScene();
    // Handed to the pool first, so a script that survives a failed precondition leaks nothing.
    transition->autorelease();
    return transition->initWithDuration(t, scene) ? transition : nullptr;
}

bool CCTransitionScene::initWithDuration(float t, CCScene* scene)
{
    CCAssert(scene != nullptr, "Argument scene must be non-nil");
    if (!CCScene::init())
    {
        return false;
    }
    m_fDuration = t;
    m_pInScene = scene;
    m_pInScene->retain();

    m_pOutScene = CCDirector::sharedDirector()->getRunningScene();
    // With no scene running, an empty one takes the out role, so the remaining code can rely on a
    // non-null pointer.
    if (m_pOutScene == nullptr)
    {
        m_pOutScene = CCScene::create();
        m_pOutScene->init();
    }
    // Balanced by the release in the destructor.
    m_pOutScene->retain();

    CCAssert(m_pInScene != m_pOutScene, "Incoming scene must be different from the outgoing scene");
    // A virtual call, so whatever an override reads must be set before this method is entered.
    sceneOrder();
    return true;
}

void CCTransitionScene::sceneOrder()
{
    m_bIsInSceneOnTop = true;
}

void CCTransitionScene::draw()
{
    CCScene::draw();
    if (m_bIsInSceneOnTop)
    {
        m_pOutScene->visit();
        m_pInScene->visit();
    }
    else
    {
        m_pInScene->visit();
        m_pOutScene->visit();
    }
}

void CCTransitionScene::onEnter()
{
    CCScene::onEnter();
    setTouchDispatch(false);
    // The out scene hears only that it is leaving; its onExit waits until the transition itself
    // exits.
    m_pOutScene->onExitTransitionDidStart();
    // Entered now so that its actions can run during the effect; onEnterTransitionDidFinish
    // follows from onExit.
    m_pInScene->onEnter();
}

void CCTransitionScene::onExit()
{
    CCScene::onExit();
    setTouchDispatch(true);
    m_pOutScene->onExit();
    m_pInScene->onEnterTransitionDidFinish();
}

void CCTransitionScene::cleanup()
{
    CCScene::cleanup();
    if (m_bIsSendCleanupToScene)
    {
        m_pOutScene->cleanup();
    }
    if (!m_bHandedOver)
    {
        // Torn down mid-way: the actions it put on the two scenes would call back into it
        // and keep it, and through it both scenes, alive for good.
        m_pInScene->stopAllActions();
        m_pOutScene->stopAllActions();
    }
}

void CCTransitionScene::finish()
{
    resetScene(m_pInScene, true);
    resetScene(m_pOutScene, false);
    schedule(schedule_selector(CCTransitionScene::setNewScene), 0.0f);
}

void CCTransitionScene::setNewScene(float)
{
    // An interval of zero would fire every frame, so the first call cancels it.
    unschedule(schedule_selector(CCTransitionScene::setNewScene));
    CCDirector* director = CCDirector::sharedDirector();
    // Read before replaceScene, which changes the director's flag.
    m_bIsSendCleanupToScene = director->isSendCleanupToScene();
    // Set before the replacement, so that cleanup leaves the actions of the now running in scene
    // alone.
    m_bHandedOver = true;
    director->replaceScene(m_pInScene);
    // finish hid the out scene; if something still holds it for later, it must not stay invisible.
    m_pOutScene->setVisible(true);
}

void CCTransitionScene::hideOutShowIn()
{
    m_pInScene->setVisible(true);
    m_pOutScene->setVisible(false);
}

NS_CC_END
