/*
 * Runs the frame loop and owns the scene stack. drawScene() measures the time step, updates the
 * scheduler, switches to a pending scene, draws it with the optional statistics and swaps the
 * buffers. The calls that push, pop or replace scenes change the stack and set m_pNextScene; the
 * switch itself waits for the next drawScene(). setOpenGLView() brings in the GL side: driver
 * probe, window size, statistics labels, projection and touches. end() sets a flag, while
 * purgeDirector() does the teardown and gives up the last reference.
 */
#include "CCDirector.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <typeinfo>

#include "CCConfiguration.h"
#include "CCDisplayLinkDirector.h"
#include "CCFPSImages.h"
#include "CCScheduler.h"
#include "actions/CCActionManager.h"
#include "base_nodes/CCNode.h"
#include "ccMacros.h"
#include "cocoa/CCPoolManager.h"
#include "draw_nodes/CCDrawingPrimitives.h"
#include "kazmath/GL/matrix.h"
#include "kazmath/vec3.h"
#include "keypad_dispatcher/CCKeypadDispatcher.h"
#include "label_nodes/CCLabelAtlas.h"
#include "label_nodes/CCLabelBMFont.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "layers_scenes_transitions_nodes/CCTransitionScene.h"
#include "platform/CCFileUtils.h"
#include "platform/CCGLDispatch.h"
#include "platform/linux/CCAccelerometer.h"
#include "platform/linux/CCEGLView.h"
#include "platform/CCImage.h"
#include "shaders/CCShaderCache.h"
#include "sprite_nodes/CCAnimationCache.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "shaders/ccGLStateCache.h"
#include "support/CCNotificationCenter.h"
#include "support/CCPointExtension.h"
#include "support/user_default/CCUserDefault.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureCache.h"
#include "touch_dispatcher/CCTouchDispatcher.h"

NS_CC_BEGIN

unsigned int g_uNumberOfDraws = 0;

namespace {

const double kDefaultFramesPerSecond = 60.0;
const bool kDefaultDisplayStats = false;
const char* const kDefaultProjection = "3d";
const char* const kDefaultPngPixelFormat = "rgba8888";
const bool kDefaultPVRv2AlphaPremultiplied = false;

// Frame gaps longer than this are taken as one frame of 1/60 s: the app was stalled or
// in the background, and the lost time must not jump the scene forward.
const float kMaxFrameGap = 0.2f;
const float kStalledFrameDelta = 1.0f / 60.0f;

// Frame rate of a paused director: the scene is still drawn, slowly.
const double kPausedAnimationInterval = 0.25;

// Ratio of the window height to the eye distance of the 3D projection.
const float kZEyeRatio = 1.1566f;

CCDirector* s_SharedDirector = nullptr;

// The statistics overlay: its texture's cache key, how often its numbers change, its text
// size (longer texts are cut), and the design height its scale of 1 was drawn for.
const char* const kFPSImagesKey = "cc_fps_images";
const float kStatsUpdateInterval = 0.5f;
// Counts the closing zero byte, so at most nine characters reach the label.
const size_t kStatsTextLength = 10;
const float kStatsReferenceHeight = 320.0f;
const float kStatsLineSpacing = 17.0f;

// Formats a statistics number into the label; a longer text is cut to the buffer.
template <typename T>
void setStatsText(CCLabelAtlas* label, const char* format, T value)
{
    char text[kStatsTextLength];
    // A negative result is a formatting error and leaves the label's old text. A result past the
    // buffer size means a cut text, which is still terminated.
    if (snprintf(text, sizeof(text), format, value) >= 0)
    {
        label->setString(text);
    }
}

// The way from a view point to a GL point for one set of matrices and view size: the point
// is taken to clip space on the window plane and back through the inverse of the GL-to-clip
// transform. Both steps are linear in the view point up to the final division, so they fold
// into three rows of three coefficients each.
struct ViewToGLMap
{
    // Stays false until the first map is built, so the unset matrices below are not compared.
    bool valid = false;
    kmMat4 projection;
    kmMat4 modelview;
    CCSize viewSize;
    float x[3];
    float y[3];
    float w[3];

    CCPoint apply(const CCPoint& view) const
    {
        // This is the w of the transformed point. Under a perspective projection it varies with
        // the position, so it is worked out for each point.
        const float divisor = w[0] * view.x + w[1] * view.y + w[2];
        return CCPoint((x[0] * view.x + x[1] * view.y + x[2]) / divisor,
                       (y[0] * view.x + y[1] * view.y + y[2]) / divisor);
    }
};

// Touches arrive many times a second while the matrices change only with the projection,
// so the product, its inversion and the folding are paid once per change instead of once
// per event. Compared against the matrices in force, the kept map is never stale, whoever
// changed them.
const ViewToGLMap& viewToGLMap(const CCSize& viewSize)
{
    // One map serves every caller, and the returned reference points at it, so a later call with
    // other matrices changes what an earlier reference shows.
    static ViewToGLMap kept;
    kmMat4 projection;
    kmMat4 modelview;
    kmGLGetMatrix(KM_GL_PROJECTION, &projection);
    kmGLGetMatrix(KM_GL_MODELVIEW, &modelview);
    // The matrices are compared byte by byte. A difference that means nothing, such as 0.0 against
    // -0.0, costs a rebuild but cannot give a wrong map.
    if (kept.valid && kept.viewSize.width == viewSize.width && kept.viewSize.height == viewSize.height
        && std::memcmp(&projection, &kept.projection, sizeof(kmMat4)) == 0
        && std::memcmp(&modelview, &kept.modelview, sizeof(kmMat4)) == 0)
    {
        return kept;
    }
    kmMat4 glToClip;
    kmMat4 clipToGL;
    kmMat4Multiply(&glToClip, &projection, &modelview);
    // A degenerate projection has no inverse; the point then passes through unchanged
    // instead of being read through an unset matrix.
    kmMat4Identity(&clipToGL);
    kmMat4Inverse(&clipToGL, &glToClip);
    // The z of the window plane in clip space, so the point lands on it.
    const float zClip = glToClip.mat[14] / glToClip.mat[15];
    // Clip x is 2 * x / width - 1 and clip y is 1 - 2 * y / height.
    const float scaleX = 2.0f / viewSize.width;
    // Negative because view y grows downward and clip y upward. In a view 320 high, y = 0 gives
    // clip 1, y = 160 gives 0 and y = 320 gives -1.
    const float scaleY = -2.0f / viewSize.height;
    const float* m = clipToGL.mat;
    float* rows[3] = {kept.x, kept.y, kept.w};
    // kazmath stores matrices by column, so m[4 * k + c] is row c of column k. Rows 0, 1 and 3
    // give x, y and w; the z row is skipped because the result is a 2D point.
    const int columns[3] = {0, 1, 3};
    for (int row = 0; row < 3; ++row)
    {
        const int c = columns[row];
        rows[row][0] = m[c] * scaleX;
        rows[row][1] = m[4 + c] * scaleY;
        // Collects everything that does not depend on the view point: the -1 of clip x, the +1 of
        // clip y, the fixed clip z and the translation column.
        rows[row][2] = -m[c] + m[4 + c] + m[8 + c] * zClip + m[12 + c];
    }
    // The inputs are kept next to the result, since the next call compares against them.
    kept.projection = projection;
    kept.modelview = modelview;
    kept.viewSize = viewSize;
    kept.valid = true;
    return kept;
}

} // namespace

CCDirector* CCDirector::sharedDirector()
{
    if (!s_SharedDirector)
    {
        // The pointer is set before init() runs, so code reached from init() that asks for the
        // shared director gets this one instead of starting another.
        s_SharedDirector = new CCDisplayLinkDirector();
        s_SharedDirector->init();
    }
    return s_SharedDirector;
}

CCDirector::CCDirector()
    : m_pScheduler(nullptr)
    , m_pActionManager(nullptr)
    , m_pTouchDispatcher(nullptr)
    , m_pKeypadDispatcher(nullptr)
    , m_pAccelerometer(nullptr)
    , m_fDeltaTime(0.0f)
    , m_bPurgeDirecotorInNextLoop(false)
    , m_pobOpenGLView(nullptr)
    , m_dAnimationInterval(0.0)
    , m_dOldAnimationInterval(0.0)
    , m_bDisplayStats(false)
    , m_bPaused(false)
    , m_uTotalFrames(0)
    , m_pRunningScene(nullptr)
    , m_pNextScene(nullptr)
    , m_bSendCleanupToScene(false)
    , m_pobScenesStack(nullptr)
    , m_pLastUpdate(nullptr)
    , m_eProjection(kCCDirectorProjectionDefault)
    , m_obWinSizeInPoints(CCSizeZero)
    , m_fContentScaleFactor(1.0f)
    , m_pNotificationNode(nullptr)
    , m_fAccumDt(0.0f)
    , m_fFrameRate(0.0f)
    , m_pFPSLabel(nullptr)
    , m_pSPFLabel(nullptr)
    , m_pDrawsLabel(nullptr)
    , m_uFrames(0)
    , m_fSecondsPerFrame(0.0f)
{
}

bool CCDirector::init()
{
    // Reads the shared configuration once. Settings merged into it later do not reach the director
    // unless setDefaultValues() runs again.
    setDefaultValues();

    m_pScheduler = new CCScheduler();
    m_pActionManager = new CCActionManager();
    // Actions advance through the scheduler like other updates; the system priority puts them
    // ahead of targets with ordinary priorities.
    m_pScheduler->scheduleUpdateForTarget(m_pActionManager, kCCPrioritySystem, false);
    m_pTouchDispatcher = new CCTouchDispatcher();
    m_pTouchDispatcher->init();
    m_pKeypadDispatcher = new CCKeypadDispatcher();
    m_pAccelerometer = new CCAccelerometer();

    m_pobScenesStack = new CCArray();
    m_pLastUpdate = new cc_timeval();
    // Unless something sets the time sooner, the first gap is counted from zero, far above
    // kMaxFrameGap, and so becomes one frame of 1/60 s.
    m_pLastUpdate->tv_sec = 0;
    m_pLastUpdate->tv_usec = 0;

    // This pool is popped again in the destructor.
    CCPoolManager::sharedPoolManager()->push();
    return true;
}

long CCDirector::getClassTypeInfo()
{
    static const long id = getHashCodeByString(typeid(CCDirector).name());
    return id;
}

void CCDirector::setDefaultValues()
{
    CCConfiguration* conf = CCConfiguration::sharedConfiguration();

    // The setting is a rate and the field an interval: 60 gives about 0.0167 s and 30 about 0.0333
    // s. The rate must not be zero.
    m_dAnimationInterval = 1.0 / conf->getNumber("engine2d.fps", kDefaultFramesPerSecond);
    m_dOldAnimationInterval = m_dAnimationInterval;
    m_bDisplayStats = conf->getBool("engine2d.display_fps", kDefaultDisplayStats);

    // The default is never null, so the string can be built even when the key is missing.
    const std::string projection = conf->getCString("engine2d.gl.projection", kDefaultProjection);
    if (projection == "3d")
    {
        m_eProjection = kCCDirectorProjection3D;
    }
    else if (projection == "2d")
    {
        m_eProjection = kCCDirectorProjection2D;
    }
    else if (projection == "custom")
    {
        m_eProjection = kCCDirectorProjectionCustom;
    }
    else
    {
        CCAssert(false, "Invalid projection value");
    }

    applyTextureSettings(conf);
}

void CCDirector::applyTextureSettings(CCConfiguration* conf)
{
    // Unlike the projection, an unknown name here raises no assertion and leaves the texture
    // format as it was.
    const std::string pngFormat = conf->getCString("engine2d.texture.pixel_format_for_png", kDefaultPngPixelFormat);
    if (pngFormat == "rgba8888")
    {
        CCTexture2D::setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_RGBA8888);
    }
    else if (pngFormat == "rgba4444")
    {
        CCTexture2D::setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_RGBA4444);
    }
    else if (pngFormat == "rgba5551")
    {
        CCTexture2D::setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_RGB5A1);
    }

    CCTexture2D::PVRImagesHavePremultipliedAlpha(
        conf->getBool("engine2d.texture.pvrv2_has_alpha_premultiplied", kDefaultPVRv2AlphaPremultiplied));
}

CCDirector::~CCDirector()
{
    CCLog("engine2d: deallocing CCDirector %p", static_cast<void*>(this));

    releaseStatsLabels();
    CC_SAFE_RELEASE(m_pRunningScene);
    CC_SAFE_RELEASE(m_pNotificationNode);
    CC_SAFE_RELEASE(m_pobScenesStack);
    CC_SAFE_RELEASE(m_pScheduler);
    CC_SAFE_RELEASE(m_pActionManager);
    CC_SAFE_RELEASE(m_pTouchDispatcher);
    CC_SAFE_RELEASE(m_pKeypadDispatcher);
    // Deleted, not released: the director is the accelerometer's sole owner.
    CC_SAFE_DELETE(m_pAccelerometer);

    // Popped after the members are released, since their destructors may still autorelease
    // objects.
    CCPoolManager::sharedPoolManager()->pop();
    CCPoolManager::purgePoolManager();

    CC_SAFE_DELETE(m_pLastUpdate);
    s_SharedDirector = nullptr;
}

void CCDirector::drawScene()
{
    calculateDeltaTime();
    // A paused director skips the update but goes on drawing, so the scene stays on screen with
    // its scheduled work at rest.
    if (!m_bPaused)
    {
        m_pScheduler->update(m_fDeltaTime);
    }

    if (m_pobOpenGLView)
    {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // Comes after the update and before the drawing, so a scene change asked for by an action or a
    // scheduled call shows in this same frame.
    if (m_pNextScene)
    {
        setNextScene();
    }

    // The push and pop keep whatever the nodes do to the matrix out of the next frame.
    kmGLPushMatrix();
    if (m_pRunningScene)
    {
        m_pRunningScene->visit();
    }
    if (m_pNotificationNode)
    {
        m_pNotificationNode->visit();
    }
    if (m_bDisplayStats)
    {
        showStats();
    }
    kmGLPopMatrix();

    m_uTotalFrames++;

    if (m_pobOpenGLView)
    {
        m_pobOpenGLView->swapBuffers();
    }
    if (m_bDisplayStats)
    {
        calculateMPF();
    }
}

void CCDirector::calculateDeltaTime()
{
    cc_timeval now;
    if (CCTime::gettimeofdayEngine2d(&now, nullptr) != 0)
    {
        CCLog("error in gettimeofday");
        // m_pLastUpdate keeps its old value, so the next good reading also covers the time of this
        // frame.
        m_fDeltaTime = 0.0f;
        return;
    }

    // The microsecond part may be negative and still adds up: from 10 s 900000 to 11 s 50000 is 1
    // - 0.85 = 0.15 s.
    m_fDeltaTime = (now.tv_sec - m_pLastUpdate->tv_sec) + (now.tv_usec - m_pLastUpdate->tv_usec) / 1000000.0f;
    // A clock that was set back must not run the scene backward.
    if (m_fDeltaTime < 0.0f)
    {
        m_fDeltaTime = 0.0f;
    }
    // A gap of 0.15 s passes unchanged, while one of 0.5 s becomes 1/60 s.
    if (m_fDeltaTime > kMaxFrameGap)
    {
        m_fDeltaTime = kStalledFrameDelta;
    }
    *m_pLastUpdate = now;
}

float CCDirector::getDeltaTime() const
{
    return m_fDeltaTime;
}

void CCDirector::pause()
{
    // A second pause() must not get further, or the slow paused interval would be saved as the one
    // to restore.
    if (m_bPaused)
    {
        return;
    }
    m_dOldAnimationInterval = m_dAnimationInterval;
    setAnimationInterval(kPausedAnimationInterval);
    m_bPaused = true;
}

void CCDirector::resume()
{
    if (!m_bPaused)
    {
        return;
    }
    setAnimationInterval(m_dOldAnimationInterval);
    // Restarts the measurement here, so the first frame after the pause does not count the time
    // since the last slow frame.
    if (CCTime::gettimeofdayEngine2d(m_pLastUpdate, nullptr) != 0)
    {
        CCLog("engine2d: Director: Error in gettimeofday");
    }
    m_bPaused = false;
    m_fDeltaTime = 0.0f;
}

void CCDirector::runWithScene(CCScene* pScene)
{
    CCAssert(pScene != nullptr,
             "This command can only be used to start the CCDirector. There is already a scene present.");
    // Meant for the first scene only; later ones go through pushScene() or replaceScene(). The
    // scene is entered in the first drawScene(), not here.
    CCAssert(m_pRunningScene == nullptr, "m_pRunningScene should be null");
    pushScene(pScene);
    startAnimation();
}

void CCDirector::pushScene(CCScene* pScene)
{
    CCAssert(pScene, "the scene should not null");
    // The covered scene stays on the stack and will come back, so it exits without cleanup.
    m_bSendCleanupToScene = false;
    m_pobScenesStack->addObject(pScene);
    // Not retained here: the stack's reference keeps the scene alive until setNextScene() takes
    // one of its own.
    m_pNextScene = pScene;
}

void CCDirector::replaceScene(CCScene* pScene)
{
    CCAssert(m_pRunningScene, "Use runWithScene: instead to start the director");
    CCAssert(pScene != nullptr, "the scene should not be null");
    const unsigned int index = m_pobScenesStack->count();
    m_bSendCleanupToScene = true;
    // The old scene loses its place on the stack but lives on through m_pRunningScene until the
    // switch.
    m_pobScenesStack->replaceObjectAtIndex(index - 1, pScene);
    m_pNextScene = pScene;
}

void CCDirector::popScene()
{
    CCAssert(m_pRunningScene != nullptr, "running scene should not null");
    m_pobScenesStack->removeLastObject();
    const unsigned int c = m_pobScenesStack->count();
    if (c == 0)
    {
        // With the last scene gone there is nothing to show, so the director shuts down instead of
        // setting a next scene.
        end();
    }
    else
    {
        m_bSendCleanupToScene = true;
        m_pNextScene = static_cast<CCScene*>(m_pobScenesStack->objectAtIndex(c - 1));
    }
}

void CCDirector::popToRootScene()
{
    popToSceneStackLevel(1);
}

// The level is the number of scenes to keep. With four on the stack, level 2 removes the top two,
// level 0 ends the director, and level 4 or more does nothing.
void CCDirector::popToSceneStackLevel(int level)
{
    CCAssert(m_pRunningScene != nullptr, "A running Scene is needed");
    int c = static_cast<int>(m_pobScenesStack->count());
    if (level == 0)
    {
        end();
        return;
    }
    if (level >= c)
    {
        return;
    }

    while (c > level)
    {
        CCScene* current = static_cast<CCScene*>(m_pobScenesStack->lastObject());
        // Scenes lower in the stack have normally exited when they were covered, so they skip the
        // exit calls and get only the cleanup.
        if (current->isRunning())
        {
            current->onExitTransitionDidStart();
            current->onExit();
        }
        current->cleanup();
        m_pobScenesStack->removeLastObject();
        c--;
    }
    m_pNextScene = static_cast<CCScene*>(m_pobScenesStack->lastObject());
    m_bSendCleanupToScene = false;
}

void CCDirector::end()
{
    // Only a flag, so a scene that calls end() is not destroyed in the middle of its own method.
    m_bPurgeDirecotorInNextLoop = true;
}

void CCDirector::setNextScene()
{
    // A scene popped by popToSceneStackLevel has exited and been cleaned already; it stays
    // the running scene (and alive) until this frame, but must not go through it again.
    // A transition enters and exits its two scenes itself.
    const bool runningIsTransition = dynamic_cast<CCTransitionScene*>(m_pRunningScene) != nullptr;
    const bool newIsTransition = dynamic_cast<CCTransitionScene*>(m_pNextScene) != nullptr;
    if (!newIsTransition && m_pRunningScene && m_pRunningScene->isRunning())
    {
        m_pRunningScene->onExitTransitionDidStart();
        m_pRunningScene->onExit();
        if (m_bSendCleanupToScene)
        {
            m_pRunningScene->cleanup();
        }
    }
    // The stack still holds the incoming scene, so this release does not destroy it even when it
    // is also the running one, as after a push and a pop within one frame.
    CC_SAFE_RELEASE(m_pRunningScene);
    m_pRunningScene = m_pNextScene;
    m_pNextScene->retain();
    m_pNextScene = nullptr;

    // Uses the type read before the swap, since m_pRunningScene already names the new scene. After
    // a transition, that scene has been entered by the transition itself.
    if (!runningIsTransition)
    {
        m_pRunningScene->onEnter();
        m_pRunningScene->onEnterTransitionDidFinish();
    }
}

void CCDirector::purgeDirector()
{
    // Scheduled calls and touches are cut off first, so they cannot reach a scene while it is
    // being taken down.
    m_pScheduler->unscheduleAll();
    m_pTouchDispatcher->removeAllDelegates();

    if (m_pRunningScene && m_pRunningScene->isRunning())
    {
        m_pRunningScene->onExitTransitionDidStart();
        m_pRunningScene->onExit();
        m_pRunningScene->cleanup();
    }
    CC_SAFE_RELEASE(m_pRunningScene);
    // CC_SAFE_RELEASE leaves the pointer as it was, and the destructor releases this member again,
    // so it has to be cleared here.
    m_pRunningScene = nullptr;
    m_pNextScene = nullptr;
    m_pobScenesStack->removeAllObjects();

    stopAnimation();
    releaseStatsLabels();

    CCLabelBMFont::purgeCachedData();
    ccDrawFree();
    CCAnimationCache::purgeSharedAnimationCache();
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    // Textures and shader programs are GL objects, so these caches are emptied before
    // purgeGLState() ends the view.
    CCTextureCache::purgeSharedTextureCache();
    CCShaderCache::purgeSharedShaderCache();
    CCFileUtils::purgeFileUtils();
    CCConfiguration::purgeConfiguration();
    CCUserDefault::purgeSharedUserDefault();
    CCNotificationCenter::purgeNotificationCenter();
    purgeGLState();

    // The last reference: this destroys the director.
    release();
}

float CCDirector::getZEye() const
{
    // A height of 320 gives about 276.7. With the 60 degree field of view used in setProjection(),
    // the plane z = 0 then fills the window almost exactly, so one unit there is close to one
    // point.
    return m_obWinSizeInPoints.height / kZEyeRatio;
}

CCSize CCDirector::getWinSize() const
{
    return m_obWinSizeInPoints;
}

CCSize CCDirector::getWinSizeInPixels() const
{
    // A window of 480 by 320 points at a scale factor of 2 is 960 by 640 pixels.
    return CCSize(m_obWinSizeInPoints.width * m_fContentScaleFactor,
                  m_obWinSizeInPoints.height * m_fContentScaleFactor);
}

CCSize CCDirector::getVisibleSize() const
{
    return m_pobOpenGLView ? m_pobOpenGLView->getVisibleSize() : CCSizeZero;
}

CCPoint CCDirector::getVisibleOrigin() const
{
    return m_pobOpenGLView ? m_pobOpenGLView->getVisibleOrigin() : CCPointZero;
}

void CCDirector::setContentScaleFactor(float scaleFactor)
{
    if (scaleFactor != m_fContentScaleFactor)
    {
        m_fContentScaleFactor = scaleFactor;
        createStatsLabel();
    }
}

void CCDirector::purgeCachedData()
{
    CCLabelBMFont::purgeCachedData();
    // Textures are GL objects, so they are dropped only while there is a view.
    if (m_pobOpenGLView)
    {
        CCTextureCache::sharedTextureCache()->removeUnusedTextures();
    }
    CCFileUtils::sharedFileUtils()->purgeCachedEntries();
}

void CCDirector::setNotificationNode(CCNode* node)
{
    // Retaining first means that setting the node already in place cannot destroy it. Null removes
    // the node.
    CC_SAFE_RETAIN(node);
    CC_SAFE_RELEASE(m_pNotificationNode);
    m_pNotificationNode = node;
}

void CCDirector::setScheduler(CCScheduler* pScheduler)
{
    if (m_pScheduler != pScheduler)
    {
        CC_SAFE_RETAIN(pScheduler);
        CC_SAFE_RELEASE(m_pScheduler);
        m_pScheduler = pScheduler;
    }
}

void CCDirector::setActionManager(CCActionManager* pActionManager)
{
    if (m_pActionManager != pActionManager)
    {
        CC_SAFE_RETAIN(pActionManager);
        CC_SAFE_RELEASE(m_pActionManager);
        m_pActionManager = pActionManager;
    }
}

void CCDirector::setTouchDispatcher(CCTouchDispatcher* pTouchDispatcher)
{
    if (m_pTouchDispatcher != pTouchDispatcher)
    {
        CC_SAFE_RETAIN(pTouchDispatcher);
        CC_SAFE_RELEASE(m_pTouchDispatcher);
        m_pTouchDispatcher = pTouchDispatcher;
    }
}

void CCDirector::setKeypadDispatcher(CCKeypadDispatcher* pKeypadDispatcher)
{
    // There is no test for the same pointer here; retaining before releasing makes that case come
    // out unchanged.
    CC_SAFE_RETAIN(pKeypadDispatcher);
    CC_SAFE_RELEASE(m_pKeypadDispatcher);
    m_pKeypadDispatcher = pKeypadDispatcher;
}

void CCDirector::setAccelerometer(CCAccelerometer* pAccelerometer)
{
    if (m_pAccelerometer != pAccelerometer)
    {
        // The director takes over the object passed in and deletes it when another replaces it, so
        // the caller must not delete it.
        CC_SAFE_DELETE(m_pAccelerometer);
        m_pAccelerometer = pAccelerometer;
    }
}

// GL side. Everything below needs the view, whose surface holds the current context.

void CCDirector::setOpenGLView(CCEGLView* pobOpenGLView)
{
    CCAssert(pobOpenGLView, "opengl view should not be null");
    if (m_pobOpenGLView == pobOpenGLView)
    {
        return;
    }
    CCConfiguration* configuration = CCConfiguration::sharedConfiguration();
    // Runs before the first texture is made, so the driver's limits are known by then, and before
    // dumpInfo(), so the log includes them.
    configuration->gatherGPUInfo();
    configuration->dumpInfo();

    // The platform's one view object lives for the process, so a view replaced here is
    // only let go, never deleted.
    m_pobOpenGLView = pobOpenGLView;
    // Has to be set before setGLDefaultValues(), whose projection and viewport are built from this
    // size.
    m_obWinSizeInPoints = m_pobOpenGLView->getDesignResolutionSize();
    createStatsLabel();
    setGLDefaultValues();
    CHECK_GL_ERROR_DEBUG();

    m_pobOpenGLView->setTouchDelegate(m_pTouchDispatcher);
    m_pTouchDispatcher->setDispatchEvents(true);
}

void CCDirector::setGLDefaultValues()
{
    CCAssert(m_pobOpenGLView, "opengl view should not be null");
    setAlphaBlending(true);
    setDepthTest(false);
    // Applies the kind already stored, which may have been chosen before there was a view.
    setProjection(m_eProjection);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
}

void CCDirector::setAlphaBlending(bool bOn)
{
    if (bOn)
    {
        // Suits colors already multiplied by their alpha: half-transparent white, stored as 0.5 in
        // all channels, adds 0.5 and keeps half of what lies behind it.
        ccGLBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    else
    {
        // The source replaces the destination, the same picture as with no blending.
        ccGLBlendFunc(GL_ONE, GL_ZERO);
    }
    CHECK_GL_ERROR_DEBUG();
}

void CCDirector::setDepthTest(bool bOn)
{
    if (bOn)
    {
        glClearDepthf(1.0f);
        glEnable(GL_DEPTH_TEST);
        // Equal depth passes too, so a node drawn later at the same depth covers an earlier one.
        glDepthFunc(GL_LEQUAL);
    }
    else
    {
        glDisable(GL_DEPTH_TEST);
    }
    CHECK_GL_ERROR_DEBUG();
}

void CCDirector::setViewport()
{
    if (m_pobOpenGLView)
    {
        m_pobOpenGLView->setViewPortInPoints(0, 0, m_obWinSizeInPoints.width, m_obWinSizeInPoints.height);
    }
}

void CCDirector::setProjection(ccDirectorProjection kProjection)
{
    CCSize size = m_obWinSizeInPoints;
    setViewport();

    switch (kProjection)
    {
    case kCCDirectorProjection2D:
    {
        kmGLMatrixMode(KM_GL_PROJECTION);
        kmGLLoadIdentity();
        kmMat4 orthoMatrix;
        // One unit is one point, with the origin at the bottom left; the near and far limits leave
        // 1024 units of depth on either side of z = 0.
        kmMat4OrthographicProjection(&orthoMatrix, 0, size.width, 0, size.height, -1024, 1024);
        kmGLMultMatrix(&orthoMatrix);
        kmGLMatrixMode(KM_GL_MODELVIEW);
        kmGLLoadIdentity();
        break;
    }
    case kCCDirectorProjection3D:
    {
        float zeye = getZEye();
        kmMat4 matrixPerspective;
        kmMat4 matrixLookup;
        kmGLMatrixMode(KM_GL_PROJECTION);
        kmGLLoadIdentity();
        // The far plane lies at twice the eye distance, so z = 0 is halfway. With a height of 320,
        // nodes show from about z = -276.7 up to just short of the eye at 276.7.
        kmMat4PerspectiveProjection(&matrixPerspective, 60, size.width / size.height, 0.1f, zeye * 2);
        kmGLMultMatrix(&matrixPerspective);

        kmGLMatrixMode(KM_GL_MODELVIEW);
        kmGLLoadIdentity();
        kmVec3 eye;
        kmVec3 center;
        kmVec3 up;
        // The eye stands over the middle of the window and looks straight at it, which puts the GL
        // origin at the bottom left as in the 2D projection.
        kmVec3Fill(&eye, size.width / 2, size.height / 2, zeye);
        kmVec3Fill(&center, size.width / 2, size.height / 2, 0.0f);
        kmVec3Fill(&up, 0.0f, 1.0f, 0.0f);
        kmMat4LookAt(&matrixLookup, &eye, &center, &up);
        kmGLMultMatrix(&matrixLookup);
        break;
    }
    case kCCDirectorProjectionCustom:
        // Both matrices are left as they are, for the caller to set; only the viewport and the
        // stored kind change.
        break;
    default:
        CCLog("engine2d: Director: unrecognized projection");
        break;
    }

    m_eProjection = kProjection;
    // Tells the shader side that its uploaded projection is out of date.
    ccSetProjectionMatrixDirty();
}

CCPoint CCDirector::convertToGL(const CCPoint& uiPoint)
{
    CCPoint glPoint;
    convertToGL(&uiPoint, &glPoint, 1);
    return glPoint;
}

void CCDirector::convertToGL(const CCPoint* uiPoints, CCPoint* glPoints, unsigned int count)
{
    // The map is fetched once for the whole batch. Each result is complete before it is stored, so
    // both pointers may name the same array.
    const ViewToGLMap& map = viewToGLMap(viewSizeInPoints());
    for (unsigned int i = 0; i < count; ++i)
    {
        glPoints[i] = map.apply(uiPoints[i]);
    }
}

CCPoint CCDirector::convertToUI(const CCPoint& glPoint)
{
    kmMat4 transform;
    glToClipTransform(&transform);
    kmVec3 clipCoord;
    kmVec3 glCoord;
    kmVec3Fill(&glCoord, glPoint.x, glPoint.y, 0.0f);
    // Includes the division by w, so the result is in the clip range of -1 to 1 for a point inside
    // the view.
    kmVec3TransformCoord(&clipCoord, &glCoord, &transform);
    CCSize glSize = viewSizeInPoints();
    // Brings -1 to 1 onto the view size and turns y over: in a view 320 high, clip y 1 gives 0 and
    // clip y -1 gives 320.
    return CCPointMake(glSize.width * (clipCoord.x * 0.5f + 0.5f), glSize.height * (-clipCoord.y * 0.5f + 0.5f));
}

void CCDirector::glToClipTransform(kmMat4* transformOut) const
{
    kmMat4 projection;
    kmMat4 modelview;
    kmGLGetMatrix(KM_GL_PROJECTION, &projection);
    kmGLGetMatrix(KM_GL_MODELVIEW, &modelview);
    kmMat4Multiply(transformOut, &projection, &modelview);
}

CCSize CCDirector::viewSizeInPoints() const
{
    // Before a view is set, the stored window size stands in.
    return m_pobOpenGLView ? m_pobOpenGLView->getDesignResolutionSize() : m_obWinSizeInPoints;
}

void CCDirector::purgeGLState()
{
    // Done even without a view, since the cached state must not be taken for that of a later
    // context.
    ccGLInvalidateStateCache();
    if (!m_pobOpenGLView)
    {
        return;
    }
    CHECK_GL_ERROR_DEBUG();
    // The view outlives the director: it must not hand touches to a dispatcher that is gone.
    m_pobOpenGLView->setTouchDelegate(nullptr);
    m_pobOpenGLView->end();
    m_pobOpenGLView = nullptr;
}

// Statistics. The overlay needs textures, so it exists only while there is a view.

void CCDirector::getFPSImageData(unsigned char** datapointer, unsigned int* length)
{
    *datapointer = const_cast<unsigned char*>(cc_fps_images_png());
    *length = cc_fps_images_len();
}

void CCDirector::releaseStatsLabels()
{
    CC_SAFE_RELEASE_NULL(m_pFPSLabel);
    CC_SAFE_RELEASE_NULL(m_pSPFLabel);
    CC_SAFE_RELEASE_NULL(m_pDrawsLabel);
}

void CCDirector::createStatsLabel()
{
    // A rebuild also removes the cached texture, because addUIImage() would otherwise find the old
    // one under the same key.
    if (m_pFPSLabel && m_pSPFLabel)
    {
        releaseStatsLabels();
        CCTextureCache::sharedTextureCache()->removeTextureForKey(kFPSImagesKey);
        CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    }
    if (!m_pobOpenGLView)
    {
        return;
    }

    // The default format applies to every texture made later, so it is saved here and put back on
    // each way out, including the two failures below.
    const CCTexture2DPixelFormat currentFormat = CCTexture2D::defaultAlphaPixelFormat();
    CCTexture2D::setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_RGBA4444);

    unsigned char* data = nullptr;
    unsigned int dataLength = 0;
    getFPSImageData(&data, &dataLength);
    CCImage* image = new CCImage();
    if (!image->initWithImageData(data, static_cast<int>(dataLength), CCImage::kFmtUnKnown))
    {
        CCLog("%s", "Fails: init fps_images");
        image->release();
        CCTexture2D::setDefaultAlphaPixelFormat(currentFormat);
        return;
    }
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addUIImage(image, kFPSImagesKey);
    image->release();
    if (!texture)
    {
        CCTexture2D::setDefaultAlphaPixelFormat(currentFormat);
        return;
    }

    // A design height of 640 gives a factor of 2, so the labels are drawn twice as large and their
    // lines stand 34 apart.
    const float factor = m_pobOpenGLView->getDesignResolutionSize().height / kStatsReferenceHeight;
    CCLabelAtlas** labels[] = {&m_pFPSLabel, &m_pSPFLabel, &m_pDrawsLabel};
    const char* initialTexts[] = {"00.0", "0.000", "000"};
    for (size_t i = 0; i < sizeof(labels) / sizeof(labels[0]); ++i)
    {
        // The reference from new belongs to the member and is dropped in releaseStatsLabels().
        CCLabelAtlas* label = new CCLabelAtlas();
        label->setIgnoreContentScaleFactor(true);
        label->initWithString(initialTexts[i], texture, kFPSGlyphWidth, kFPSGlyphHeight, kFPSFirstGlyph);
        label->setScale(factor);
        *labels[i] = label;
    }
    CCTexture2D::setDefaultAlphaPixelFormat(currentFormat);

    const CCPoint origin = getVisibleOrigin();
    // The lines are stacked upward from the visible corner: frame rate at the bottom, frame time
    // one line up, draw count two lines up.
    m_pDrawsLabel->setPosition(ccpAdd(CCPoint(0, kStatsLineSpacing * 2 * factor), origin));
    m_pSPFLabel->setPosition(ccpAdd(CCPoint(0, kStatsLineSpacing * factor), origin));
    m_pFPSLabel->setPosition(origin);
}

void CCDirector::showStats()
{
    m_uFrames++;
    m_fAccumDt += m_fDeltaTime;

    if (m_bDisplayStats && m_pFPSLabel && m_pSPFLabel && m_pDrawsLabel)
    {
        // The texts change only after more than half a second has built up, which keeps them
        // readable. For example, 31 frames in 0.51 s show as 60.8.
        if (m_fAccumDt > kStatsUpdateInterval)
        {
            setStatsText(m_pSPFLabel, "%.3f", m_fSecondsPerFrame);
            m_fFrameRate = m_uFrames / m_fAccumDt;
            m_uFrames = 0;
            m_fAccumDt = 0.0f;
            setStatsText(m_pFPSLabel, "%.1f", m_fFrameRate);
            // Read before the labels below are drawn, so the number leaves out the overlay's own
            // draws.
            setStatsText(m_pDrawsLabel, "%4lu", static_cast<unsigned long>(g_uNumberOfDraws));
        }
        m_pDrawsLabel->visit();
        m_pFPSLabel->visit();
        m_pSPFLabel->visit();
    }
    // Reset after the labels are drawn, so their draws do not count toward the next frame.
    g_uNumberOfDraws = 0;
}

void CCDirector::calculateMPF()
{
    cc_timeval now;
    if (CCTime::gettimeofdayEngine2d(&now, nullptr) != 0)
    {
        return;
    }
    // Called after the buffer swap, while m_pLastUpdate still holds this frame's start, so the
    // result is the time spent on the frame including the swap. It reaches the label at a later
    // refresh; a failed clock reading keeps the former value.
    m_fSecondsPerFrame = (now.tv_sec - m_pLastUpdate->tv_sec) + (now.tv_usec - m_pLastUpdate->tv_usec) / 1000000.0f;
}

NS_CC_END
