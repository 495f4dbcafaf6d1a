/*
 * Runs the whole game inside a test process: the fixture starts a local server, points the
 * program's settings at it, launches the game or a single scene, and then drives it one frame at a
 * time. Normal frames go through advance, which moves the fixed clock, runs the director, counts
 * the frame and records a change of scene; waits and drags are built on step, which calls it. Taps
 * and drags share one touch id that changes when the finger lifts. Shutdown has a strict order,
 * because a leaving scene can create singletons again and the next launch in the same process must
 * start from nothing.
 */
#include "ScreenHarness.h"
#include "HiddenControls.h"
#include "LabelReading.h"
#include "ReadableScreen.h"
#include "RoadSigns.h"
#include "ShownWidget.h"
#include "UpdateKey.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "CCDirector.h"
#include "DirectorFrame.h"
#include "CCLuaEngine.h"
#include "Classes/AppDelegate.h"
#include "Editor/Armature/utils/CCArmatureDataManager.h"
#include "Common/Helper.h"
#include "Common/WelfareScriptHook.h"
#include "Common/AnimationHelper.h"
#include "Game/Fight/FightAnimationHooks.h"
#include "Common/InAppPurchaseManager.h"
#include "Common/PaymentQueue.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/SceneBase.h"
#include "Common/ShellHooks.h"
#include "Common/StandInAnswers.h"
#include "Common/StorePlatform.h"
#include "Common/StringManager.h"
#include "Common/VideoPlayerManager.h"
#include "Editor/GUI/UILayer.h"
#include "Editor/GUI/UIRootWidget.h"
#include "Editor/GUI/UIWidget.h"
#include "Editor/Armature/utils/CCArmatureDataManager.h"
#include "EmptyScene.h"
#include "EngineReset.h"
#include "ListWalk.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/GameEnable.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/lists/handbook_record.h"
#include "Game/Record/lists/gift_bag_data.h"
#include "Game/Record/lists/item_to_buy_data.h"
#include "Game/Record/lists/pskill_data.h"
#include "Game/SLayer/GuideLayer.h"
#include "Game/SLayer/shared/ShareLayerClasses.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/Scene/campaign/CampaignHooks.h"
#include "Game/Scene/role/RoleCreationHooks.h"
#include "Game/Scene/hub/SC_Main.h"
#include "Game/Scene/role/SelectRoleLayer.h"
#include "Game/Scene/role/StoryLayer.h"
#include "Game/SLayer/Alert.h"
#include "Game/Scene/SceneMgr.h"
#include "FormFields.h"
#include "kazmath/GL/matrix.h"
#include "platform/CCGLDispatch.h"
#include "QuietApplication.h"
#include "cocoa/CCPoolManager.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "network/Client.h"
#include "network/DataContainer.h"
#include "network/MessageCenter.h"
#include "network/NetResponseHook.h"
#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"
#include "platform/linux/CCDirectorCaller.h"
#include "platform/linux/CCEGLView.h"
#include "platform/linux/CCFileUtilsLinux.h"
#include "platform/linux/CCUserDefaultStore.h"
#include "script_support/CCScriptSupport.h"
#include "support/user_default/CCUserDefault.h"
#include "textures/CCTexture2D.h"

using namespace engine2d;
using engine2d::extension::UILayer;
using engine2d::extension::UIWidget;

namespace screentest {

namespace {

// Real time given to the worker threads and the stand-in between the frames of a wait.
const std::chrono::milliseconds kPauseBetweenFrames(1);
// All three are set to the same base URL, so account, game and resource requests arrive at one
// server and show up in one list of received requests.
const char* const kServerSettings[] = {"GAME_ACCOUNT_HOST", "GAME_SERVER_URL", "GAME_RESOURCE_URL"};
// The resource version the stand-in serves: stored as the current one, the launch skips the update.
const char kStandInVersion[] = "1.0.1";

} // namespace

// The server has to be running before the settings are written, since its port is known only then,
// and settings, folders and random seed must be in place before a test calls launch or show. A
// fatal failure here skips the test body, but TearDown still runs.
void ScreenTest::SetUp()
{
    REQUIRE_HEADLESS_GL(m_gl);
    standin::StandInOptions options;
    options.worldFile = STANDIN_WORLD_FILE;
    // A derived test's override of worldText takes effect here because SetUp runs on the finished
    // object; called from the fixture's constructor, it would give the base version.
    options.worldText = worldText();
    options.battleDirectory = STANDIN_BATTLE_DIR;
    options.resourceDirectory = SAMPLE_UPDATE_DIR;
    options.signingKey = updateSigningKey();
    options.echoLog = false;
    m_server.reset(new standin::StandInServer(options));
    std::string error;
    ASSERT_TRUE(m_server->start(error)) << error;
    // setSetting also saves the old value of each name, so these settings need no cleanup of their
    // own beyond restoreSettings in TearDown.
    for (const char* name : kServerSettings)
    {
        setSetting(name, m_server->baseUrl());
    }
    setSetting("GAME_UPDATE_PUBLIC_KEY", updatePublicKey());
    CCFileUtilsLinux::setResourceRoot(SAMPLE_RESOURCE_ROOT);
    CCFileUtilsLinux::setWritableDirectory(m_writable.path());
    std::srand(kRandomSeed);
    // Read before the program has run, because launch changes this process-wide format; relaunch
    // and TearDown put it back from here.
    m_alphaPixelFormat = CCTexture2D::defaultAlphaPixelFormat();
}

void ScreenTest::TearDown()
{
    // The program goes first, while the server, the writable folder and the settings it was using
    // are still there.
    stopProgram();
    CCFileUtilsLinux::setResourceRoot("");
    CCFileUtilsLinux::setWritableDirectory("");
    // The pointer is null when SetUp ended before creating the server.
    if (m_server)
    {
        m_server->faults().releaseStalls();
        m_server->stop();
    }
    restoreSettings();
    CCTexture2D::setDefaultAlphaPixelFormat(m_alphaPixelFormat);
}

// Shared by TearDown and relaunch. The game's objects go first and the engine's shared services
// after them, with the autorelease pools last. The settings store is dropped from memory only, so
// a relaunch reads back what was saved in the writable folder.
void ScreenTest::stopProgram()
{
    // The harness holds its own reference to the last scene it noted. It is given up before the
    // shutdown, as it would otherwise keep the scene alive after the engine is purged. Clearing
    // the pointer also makes the first scene of a relaunch count as new.
    if (m_lastScene != nullptr)
    {
        m_lastScene->release();
        m_lastScene = nullptr;
    }
    shutDownGame();
    CCUserDefault::purgeSharedUserDefault();
    CCUserDefaultStore::purgeSharedStore();
    CCFileUtils::purgeFileUtils();
    CCPoolManager::purgePoolManager();
}

// The lists of scenes, the frame count and the quit count are not reset, so they run on across
// both launches. The texture format is put back in between so that the second launch starts from
// the same value as the first.
void ScreenTest::relaunch()
{
    stopProgram();
    CCTexture2D::setDefaultAlphaPixelFormat(m_alphaPixelFormat);
    launch();
}

// The application's own shutdown ends the protobuf library, which a process does once; the
// rest of its order is kept here.
void ScreenTest::shutDownGame()
{
    // Deleting a null pointer does nothing, so this also holds when the test never caused the
    // singleton to be made.
    delete SceneMgr::m_ptr;
    StandInAnswers::purge();
    VideoPlayerManager::purge();
    GuideLayer::purge();
    ShareLayerManager::destroy();
    UnregisterShareLayerClasses();
    InAppPurchaseManager::purge();
    PaymentQueue::purge();
    StorePlatform::purge();
    CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine();
    // The script type is checked because the cast below is valid only for a Lua engine. There may
    // be no engine at all, for instance when a test only used show, which does not run the
    // application delegate.
    if (engine != nullptr && engine->getScriptType() == kScriptTypeLua)
    {
        static_cast<CCLuaEngine*>(engine)->luaStack()->closeState();
    }
    // The running scene leaves here, and may make singletons as it goes.
    if (CCDirector::sharedDirector()->getOpenGLView() != nullptr)
    {
        testkit::purgeEngine();
    }
    CCDirectorCaller::destroy();
    NetResponseHook::Install(nullptr);
    WelfareScriptHook::Install(nullptr);
    FightAnimationHooks::setCurrent(nullptr);
    m_application.reset();
    handbook_record::destory();
    // The game's records are dropped after the engine purge, not before: a record removed earlier
    // could be made again by the scene on its way out and would then carry one test's player into
    // the next.
    delete PlayerRecord::m_ptr;
    GameEnable::Destory();
    pskill_data::destory();
    item_to_buy_data::destory();
    gift_bag_data::destory();
    CDataManager::Destory();
    DataContainer::purge();
    ResManager::destroy();
    StringManager::destroy();
    MessageCenter::purge();
    Client::purge();
    AnimationHelper::destroy();
    // Its atlases hold buffers of this test's GL context.
    engine2d::extension::CCArmatureDataManager::purge();
    PlayMusicMgr::destroy();
    // Armature data holds textures of this test's GL context.
    engine2d::extension::CCArmatureDataManager::purge();
    // A relaunch passes through here too, so the empty login scene set by launchPastLogin is no
    // longer in place for the second launch.
    SceneMgr::clearSceneMakers();
    // This also drops the quit hook from recordQuits. That hook captures the fixture, so it must
    // not outlive it; launch and show install it again.
    ShellHooks::reset();
    RoleCreationHooks::reset();
    // A new run of the program starts the story from its first step, does the hub's
    // once-per-player work again and has no card arriving.
    StoryLayer::m_index = 0;
    SC_Main::resetRunFlags();
    SelectRoleLayer::is_animationing = false;
    Helper::need_to_sync_data = false;
    CampaignHooks::reset();
    xe::Alert::setAlertLayer(nullptr);
}

// The application's run returns here instead of looping, and from then on frames are drawn only
// when the harness steps. The quit hook is set after the run so that it stands over anything
// start-up put there. The closing step draws a first frame and lets the running scene be noted.
void ScreenTest::launch()
{
    CCEGLView::sharedOpenGLView()->setFrameSize(kWidth, kHeight);
    m_application.reset(new AppDelegate());
    m_application->run();
    recordQuits();
    step();
}

// Does by hand the few things a lone scene needs: frame size, view, projection, then the scene.
// The view must be set before the projection and the scene that depend on it. No application
// delegate runs, so there is no update scene and no script set-up from the launch.
void ScreenTest::show(CCScene* scene)
{
    m_application.reset(new testkit::QuietApplication());
    recordQuits();
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    view->setFrameSize(kWidth, kHeight);
    CCDirector* director = CCDirector::sharedDirector();
    director->setOpenGLView(view);
    director->setProjection(kCCDirectorProjection2D);
    director->runWithScene(scene);
    step();
}

void ScreenTest::step(int frames)
{
    for (int i = 0; i < frames; ++i)
    {
        advance(false);
    }
}

// The clock moves before the frame so that the program sees the new time while it draws. The count
// and the scene list are updated before frameDrawn, so an override that reads frames() or scenes()
// finds this frame included.
void ScreenTest::advance(bool seen)
{
    m_clock.step();
    testkit::runDirectorFrame(seen);
    ++m_frames;
    noteRunningScene();
    frameDrawn();
}

::testing::AssertionResult ScreenTest::waitUntil(const std::function<bool()>& ready, const std::string& awaited,
                                                 const Limits& limits)
{
    // The deadline is in real time, while the frame limit is in game time: the default 1200 frames
    // at 1/60 s are 20 s for the game's own timers, however fast they are drawn.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limits.seconds);
    for (int frame = 0;; ++frame)
    {
        // Asked before the limits are checked, so a condition that already holds succeeds without
        // drawing a frame, and one met by the last frame still counts.
        if (ready())
        {
            return ::testing::AssertionSuccess();
        }
        // Both limits must be spent. With the defaults, a fast machine may reach frame 1200 after
        // 3 s and keeps stepping until 15 s have passed; a slow one may pass 15 s at frame 400 and
        // still goes on to 1200.
        if (frame >= limits.frames && std::chrono::steady_clock::now() > deadline)
        {
            return ::testing::AssertionFailure() << awaited << " did not come within " << frame << " frames and "
                                                 << limits.seconds << " s";
        }
        std::this_thread::sleep_for(kPauseBetweenFrames);
        step();
    }
}

::testing::AssertionResult ScreenTest::waitFor(const std::string& name, const Limits& limits)
{
    // The widget is looked up afresh before each frame, so the wait carries on across scene
    // changes and never holds a pointer to a freed widget.
    return waitUntil([&] { return widget(name) != nullptr; }, "the widget \"" + name + "\"", limits);
}

::testing::AssertionResult ScreenTest::waitForScene(int state, const Limits& limits)
{
    return waitUntil([&] { return runningState() == state; }, "the scene of state " + std::to_string(state), limits);
}

::testing::AssertionResult ScreenTest::launchPastLogin()
{
    CCUserDefault::sharedUserDefault()->setStringForKey("current_config_version", kStandInVersion);
    server().setResource("/ver_config", kStandInVersion);
    // The maker has to be set before the launch, which is what leads to the login scene.
    SceneMgr::setSceneMaker(SS_Login, &SceneMgr::newScene<EmptyScene<SS_Login>>);
    launch();
    return waitForScene(SS_Login);
}

::testing::AssertionResult ScreenTest::logIn(const char* email, const char* password)
{
    Client* client = Client::getInstance();
    client->request_server_list();
    ::testing::AssertionResult servers = waitUntil([&] { return !client->getServers()->empty(); }, "the server list");
    if (!servers)
    {
        return servers;
    }
    // The wait above ended with a non-empty list, so there is a first entry to take.
    client->setSelectedServer(client->getServers()->front());
    client->request_login(email, password);
    // The login request is answered while frames are stepped; a non-empty token in the player
    // record is the sign that the reply has been handled.
    return waitUntil([&] { return !PlayerRecord::GetSingletonPtr()->getToken().empty(); }, "the session");
}

::testing::AssertionResult ScreenTest::launchLoggedIn(const char* email, const char* password)
{
    ::testing::AssertionResult launched = launchPastLogin();
    return launched ? logIn(email, password) : launched;
}

::testing::AssertionResult ScreenTest::launchToLoginScreen(StorePlatformDelegate* store)
{
    CCUserDefault::sharedUserDefault()->setStringForKey("current_config_version", kStandInVersion);
    CCUserDefault::sharedUserDefault()->flush();
    launch();
    StorePlatform::sharedPlatform()->setDelegate(store);
    ::testing::AssertionResult shown = waitForScene(SS_Login);
    // Each wait runs only if the one before it passed, so the result returned names the first
    // thing that did not come.
    if (shown)
    {
        shown = waitFor("btn_enterGame");
    }
    if (shown)
    {
        shown = waitUntil([] { return !Client::getInstance()->getServers()->empty(); }, "the server list");
    }
    return shown;
}

::testing::AssertionResult ScreenTest::tap(const std::string& name)
{
    UIWidget* target = widget(name);
    if (target == nullptr)
    {
        return ::testing::AssertionFailure() << "cannot tap \"" << name << "\": no visible widget of that name";
    }
    // The release may take the widget off the screen and free it.
    target->retain();
    ::testing::AssertionResult result = whyNotTappable(target, name);
    // Taken before the touch, as the widget may move or leave its parent once the tap is handled.
    // On a 640 by 960 screen a centre at x = 640 still passes, while one at x = 650 is reported as
    // off the screen.
    const CCPoint centre = worldCentre(target);
    const CCSize screen = CCDirector::sharedDirector()->getWinSize();
    if (result && (centre.x < 0 || centre.y < 0 || centre.x > screen.width || centre.y > screen.height))
    {
        // The player cannot touch what lies beyond the screen's edge.
        result = ::testing::AssertionFailure() << "cannot tap \"" << name << "\": it lies off the screen at ("
                                               << centre.x << ", " << centre.y << ")";
    }
    if (result)
    {
        touch(true, centre);
        // Focus must be read between down and up, since it shows that the press reached this
        // widget and not something above it. The finger is lifted in either case, so that a failed
        // tap does not leave a touch open.
        const bool reached = target->isFocused();
        touch(false, centre);
        if (!reached)
        {
            result = ::testing::AssertionFailure() << "cannot tap \"" << name << "\": it is covered at (" << centre.x
                                                   << ", " << centre.y << ")";
        }
    }
    // This may be the last reference, so the target must not be used after it; the result holds
    // its own text.
    target->release();
    return result;
}

// Unlike tap, this does not check what the touch lands on, so the test has to look for the effect
// itself.
void ScreenTest::tapAt(const CCPoint& point)
{
    touch(true, point);
    touch(false, point);
}

void ScreenTest::fingerDown(const CCPoint& point)
{
    touch(true, point);
}

void ScreenTest::fingerMove(const CCPoint& point)
{
    // Uses the id of the finger put down before; the id changes only on lifting, so down, moves
    // and up are seen as one touch.
    moveTouchOnScreen(point, m_touchId);
}

void ScreenTest::fingerUp(const CCPoint& point)
{
    touch(false, point);
}

void ScreenTest::dragUpAndSettle(const CCPoint& start, float distance)
{
    const int kSettleFrames = 60;
    fingerDown(start);
    step(1);
    // Moves stop at the last whole step within the distance, and the lift covers the rest. If the
    // step were 20, a drag of 50 would move to 20 and 40 and lift at 50. A frame is drawn after
    // each move so that the list can follow the finger.
    for (float moved = screentest::ListWalk::kFingerStep; moved <= distance; moved += screentest::ListWalk::kFingerStep)
    {
        fingerMove(CCPoint(start.x, start.y + moved));
        step(1);
    }
    fingerUp(CCPoint(start.x, start.y + distance));
    step(kSettleFrames);
}

// Does nothing unless a talk is waiting, so a test can call it on every frame of a wait. The tap
// goes to the middle of the screen, (320, 480).
void ScreenTest::readOn()
{
    if (talkAwaitingTap() != nullptr)
    {
        tapAt(CCPoint(kWidth / 2.0f, kHeight / 2.0f));
    }
}

::testing::AssertionResult ScreenTest::whyNotTappable(UIWidget* target, const std::string& name)
{
    if (!target->isEnabled())
    {
        return ::testing::AssertionFailure() << "cannot tap \"" << name << "\": it is disabled";
    }
    if (!target->isTouchEnabled())
    {
        return ::testing::AssertionFailure() << "cannot tap \"" << name << "\": it takes no touches";
    }
    // A finger never lands exactly on a point, and the touch's trip through the view shifts it.
    const CCSize& size = target->getSize();
    if (size.width <= 0 || size.height <= 0)
    {
        return ::testing::AssertionFailure() << "cannot tap \"" << name << "\": it has no area (" << size.width
                                             << " x " << size.height << ")";
    }
    return ::testing::AssertionSuccess();
}

void ScreenTest::touch(bool down, const CCPoint& point)
{
    // The check runs only on the way down, before the touch is sent. It records a failure without
    // stopping, so the touch still goes out and the id stays in step.
    if (down)
    {
        // Every tap of every screen test asks it: a tap meant for what the player sees must
        // not land on a control the screen hides.
        EXPECT_EQ(std::vector<std::string>(),
                  hiddenControlsTakingTaps(CCDirector::sharedDirector()->getRunningScene()))
            << "hidden controls would take a tap on the screen of state " << runningState();
    }
    touchScreen(down, point, m_touchId);
    if (!down)
    {
        // The next finger gets a new id: the first tap of a test is touch 0 for both down and up,
        // the second is touch 1.
        ++m_touchId;
    }
}

::testing::AssertionResult ScreenTest::type(const std::string& text)
{
    CCGLSurface& surface = m_gl.surface();
    // Text goes to whichever field holds the keyboard, so a test has to tap the field first.
    if (!surface.isFirstResponder())
    {
        return ::testing::AssertionFailure() << "cannot type \"" << text << "\": no edit box has the keyboard";
    }
    surface.insertText(text.c_str());
    return ::testing::AssertionSuccess();
}

ScreenFrame ScreenTest::screenshot(const std::string& file)
{
    CCGLSurface& surface = m_gl.surface();
    // Capture is switched on for a single frame. That frame is an ordinary step of the clock, so
    // taking a screenshot moves the game on by 1/60 s and adds one to frames().
    surface.setFrameCaptureEnabled(true);
    advance(true);
    surface.setFrameCaptureEnabled(false);
    // A failed write marks the test as failed, but the frame is still returned, since it comes
    // from memory and not from the file.
    EXPECT_TRUE(surface.writeCapturedFrame(file)) << "the screenshot " << file << " could not be written";
    return ScreenFrame(surface.getWidth(), surface.getHeight(), surface.capturedFrame());
}

ScreenFrame ScreenTest::readableScreenshot(const std::string& file)
{
    const ScreenFrame frame = screenshot(file);
    EXPECT_TRUE(frame.isNotUniform()) << file;
    engine2d::CCScene* scene = engine2d::CCDirector::sharedDirector()->getRunningScene();
    EXPECT_EQ(std::vector<std::string>(), buttonsLostInTheirSurroundings(scene, frame)) << file;
    EXPECT_EQ(std::vector<std::string>(), enabledButtonsLookingDisabled(scene)) << file;
    EXPECT_EQ(std::vector<std::string>(), textsShowingKeys(scene)) << file;
    // No step may come between the screenshot and this call: the comparison relies on the two
    // frames differing only by their labels.
    const ScreenFrame underLabels = frameUnderLabels();
    // The name passed on is what follows the last slash, so "out/login.png" gives "login.png".
    // Without a slash, find_last_of returns npos, adding 1 wraps to 0, and the whole name is kept.
    EXPECT_EQ(std::vector<std::string>(),
              LabelReading(scene, frame, underLabels).faults(file.substr(file.find_last_of('/') + 1)));
    return frame;
}

// Needs a running scene. The scene is visited directly and not through the director, so no timers
// run, the frame is not counted and frameDrawn is not called.
ScreenFrame ScreenTest::frameUnderLabels()
{
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    const std::vector<CCNode*> hidden = LabelReading::hideLabels(scene);
    // The same frame again, without a step of the clock: only the labels are gone.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The saved matrix is put back after the visit, so this extra drawing leaves the stack as the
    // next real frame expects it.
    kmGLPushMatrix();
    scene->visit();
    kmGLPopMatrix();
    CCGLSurface& surface = m_gl.surface();
    ScreenFrame frame(surface.getWidth(), surface.getHeight(), surface.readPixels());
    // The pixels have already been copied into the frame, so the labels can return; without this
    // they would stay hidden for the rest of the test.
    LabelReading::showAgain(hidden);
    return frame;
}

std::vector<standin::ReceivedRequest> ScreenTest::requests(const std::string& method, const std::string& path)
{
    std::vector<standin::ReceivedRequest> found;
    for (const standin::ReceivedRequest& request : m_server->received())
    {
        // The target is cut at the question mark, so "/ver_config?v=1" matches "/ver_config". With
        // no query, find returns npos and substr keeps the whole target.
        if (request.method == method && request.target.substr(0, request.target.find('?')) == path)
        {
            found.push_back(request);
        }
    }
    return found;
}

std::string ScreenTest::text(const std::string& key)
{
    return StringManager::GetSingletonPtr()->GetString(key.c_str());
}

std::string ScreenTest::formValue(const std::string& body, const std::string& name)
{
    standin::FormFields fields;
    // A body that cannot be decoded gives the same answer as a body without the field.
    return fields.decode(body) ? fields.value(name, "<missing>") : "<missing>";
}

CCRect ScreenTest::screenRect(UIWidget* widget)
{
    return screentest::screenRect(widget);
}

UIWidget* ScreenTest::widget(const std::string& name)
{
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    // There may be no running scene yet, for example before the first launch, and waits then
    // simply see no widget.
    return scene != nullptr ? findShownWidget(scene, name) : nullptr;
}

void ScreenTest::inject(int eventId, void* payload)
{
    MessageCenter::getInstance()->pushMessage(eventId, payload);
}

int ScreenTest::runningState()
{
    return runningSceneState();
}

void ScreenTest::recordQuits()
{
    // The program's quit path would end the test's process.
    ShellHooks::quitApplication = [this] {
        ++m_quitCalls;
        CCLog("screen test: the program would quit here");
    };
}

void ScreenTest::noteRunningScene()
{
    CCScene* running = CCDirector::sharedDirector()->getRunningScene();
    // Scenes are compared by address, not by state, so two scenes of the same state in a row give
    // two entries. One that comes and goes within a single frame is not seen.
    if (running == m_lastScene || running == nullptr)
    {
        return;
    }
    // Held so that a later scene cannot reuse the address and go unnoticed.
    running->retain();
    // The old scene is released only after the new one is retained, so exactly one scene is held
    // at a time until stopProgram lets it go.
    if (m_lastScene != nullptr)
    {
        m_lastScene->release();
    }
    m_lastScene = running;
    m_scenes.push_back(runningState());
}

void ScreenTest::setSetting(const char* name, const std::string& value)
{
    const char* old = std::getenv(name);
    // The old value is copied into a string before setenv runs, because setenv may invalidate the
    // pointer from getenv. A name that was not set is saved as an empty string.
    m_savedSettings.emplace_back(name, old != nullptr ? old : "");
    setenv(name, value.c_str(), 1);
}

void ScreenTest::restoreSettings()
{
    for (const auto& saved : m_savedSettings)
    {
        // An empty saved value means the name is removed again and not set to an empty string.
        if (saved.second.empty())
        {
            unsetenv(saved.first.c_str());
        }
        else
        {
            setenv(saved.first.c_str(), saved.second.c_str(), 1);
        }
    }
    m_savedSettings.clear();
}

} // namespace screentest
