/*
 * Brings the game up, moves it in and out of the background and takes it down. Launch sets the
 * view and the design size, registers scenes, runs the first one, then starts the Lua engine and
 * installs the hooks, some of which are members of the delegate passed by address. Going to the
 * background stops drawing, music and video; coming back restarts them and, after a login, asks
 * the server for a sync. shutdown() ends the shared singletons one by one and must run while the
 * delegate still exists, because it withdraws the addresses of those members.
 */
#include "Classes/AppDelegate.h"

#include <string>
#include <vector>

#include <google/protobuf/stubs/common.h>

#include "CCDirector.h"
#include "CCLuaEngine.h"
#include "Common/AnimationHelper.h"
#include "Common/AudioFacade.h"
#include "Common/InAppPurchaseManager.h"
#include "Common/PaymentQueue.h"
#include "Common/PlayMusicMgr.h"
#include "Common/ResManager.h"
#include "Common/StandInAnswers.h"
#include "Common/StorePlatform.h"
#include "Common/StringManager.h"
#include "Common/VideoPlayerManager.h"
#include "Editor/Armature/utils/CCArmatureDataManager.h"
#include "Game/Layer/ItemDetailLayerFactory.h"
#include "Game/Layer/rewards/ResultLayer.h"
#include "Game/Record/CDataManager.h"
#include "Game/Record/GameEnable.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/Record/lists/handbook_record.h"
#include "Game/Record/lists/gift_bag_data.h"
#include "Game/Record/lists/item_to_buy_data.h"
#include "Game/Record/lists/pskill_data.h"
#include "Common/SceneBase.h"
#include "Game/Scene/SceneStandIn.h"
#include "Game/Scene/login/SCUpdateResource.h"
#include "Game/Scene/campaign/SC_ChuangGuan.h"
#include "Game/Scene/hub/SC_DailyReward.h"
#include "Game/Scene/hub/SC_FuLi.h"
#include "Game/Scene/hub/SC_HuoDong.h"
#include "Game/Scene/social/SC_EnChou.h"
#include "Game/Scene/social/SC_XiaoXi.h"
#include "Game/Scene/equipment/SC_Zhuangbei.h"
#include "Game/Scene/login/SC_Login.h"
#include "Game/Scene/hub/SC_Main.h"
#include "Game/Scene/team/SC_LineUp.h"
#include "Game/Scene/heroes/SC_Dianhua.h"
#include "Game/Scene/heroes/SC_DianhuaResult.h"
#include "Game/Scene/team/SC_ZhenRong.h"
#include "Game/Scene/role/SC_CreateRole.h"
#include "Game/Scene/bag/SC_BaoGuo.h"
#include "Game/Scene/bag/SC_TuJian.h"
#include "Game/Scene/bag/sc_handbook.h"
#include "Game/Scene/fragments/sc_experience.h"
#include "Game/Layer/renown/WeiwangListLayer.h"
#include "Game/Scene/renown/SCWeiwang.h"
#include "Game/Scene/training/SC_LiLian.h"
#include "Game/Scene/role/StoryLayer.h"
#include "Game/Scene/skills/SC_Skill.h"
#include "Game/Scene/team/SC_UpdateItem.h"
#include "Game/Scene/heroes/SC_ChuanGong.h"
#include "Game/Scene/heroes/SC_Wujiang.h"
#include "Game/Scene/skills/SC_WuGong.h"
#include "Game/Scene/altar/SC_KouJue.h"
#include "Game/Scene/siege/SC_Weijiao.h"
#include "Game/Scene/arena/SC_Rank.h"
#include "Game/Scene/market/SC_ShiJing.h"
#include "Game/Scene/social/sc_chat.h"
#include "Game/Scene/social/SC_SheZhi.h"
#include "Game/SLayer/GuideLayer.h"
#include "Game/SLayer/shared/ShareLayerClasses.h"
#include "Game/SLayer/shared/ShareLayerManager.h"
#include "Game/Scene/SceneMgr.h"
#include "LuaScriptHook.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "network/Client.h"
#include "network/DataContainer.h"
#include "network/MessageCenter.h"
#include "pb.h"
#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"
#include "platform/linux/CCEGLView.h"
#include "script_support/CCScriptSupport.h"
#include "textures/CCTexture2D.h"
#include "tolua/LuaClient.h"
#include "tolua/LuaCommon.h"
#include "tolua/LuaDataManager.h"
#include "tolua/LuaEngine2d.h"

#include "lua.h"

USING_NS_CC;

namespace {

const double kFrameInterval = 1.0 / 60.0;
const char kProtobufScriptFolder[] = "protobuf";
const char kRequireDispatch[] = "require \"msgDispatch\"";
const char kResumeFunction[] = "resumeGame";

// Logs after the step has returned, so the last shutdown line in the log names the last step that
// finished. Steps are plain function pointers, so a lambda passed in can not capture anything.
void shutdownStep(const char* name, void (*step)())
{
    step();
    CCLog("shutdown: %s", name);
}

// The scene leaves the stage while the message bus and the managers it talks to on leaving
// are still there; the director releases it when it ends.
void exitRunningScene()
{
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (scene && scene->isRunning())
    {
        scene->onExitTransitionDidStart();
        scene->onExit();
        scene->cleanup();
    }
}

} // namespace

AppDelegate::AppDelegate()
    : m_bShutDown(false)
{
    CCLog("new appdelegate ...");
}

AppDelegate::~AppDelegate() = default;

// A 640 by 960 window gives 1.5 and keeps the design width; 768 by 1024 gives about 1.33 and takes
// the exact fit. At 640 by 896 the float quotient is about 1.39999998, still below 1.4 once
// widened to double, so it takes the exact fit too.
ResolutionPolicy AppDelegate::policyFor(const CCSize& windowSize)
{
    // The quotient is taken in single precision, as the screen sizes are: a screen exactly
    // 1.4 times as high as wide falls just below the double-precision bound.
    const float ratio = windowSize.height / windowSize.width;
    return static_cast<double>(ratio) >= kFixedWidthRatio ? kResolutionKeepWidth : kResolutionExactFit;
}

bool AppDelegate::applicationDidFinishLaunching()
{
    CCDirector* director = CCDirector::sharedDirector();
    // The view has to be in place before the design size is set, since the policy is chosen from
    // the window size the director reports.
    director->setOpenGLView(CCEGLView::sharedOpenGLView());
    DataContainer::getInstance();
    director->setAnimationInterval(kFrameInterval);
    CCEGLView::sharedOpenGLView()->setDesignResolutionSize(kDesignWidth, kDesignHeight,
                                                           policyFor(director->getWinSize()));
    registerHubScenes();
    SC_Login::registerScene();
    SC_CreateRole::Register();
    SceneStandIn::registerMissing();
    // Opening the sound device takes tens of milliseconds: done beside the update scene, it
    // is ready when the login's music starts.
    PlayMusicMgr::openAudioAhead();
    runFirstScene();
    // Holds for textures created from here on. The first scene has already been built, so textures
    // it loaded while being created keep the format that was in force before.
    CCTexture2D::setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_RGBA4444);
    startScriptEngine();
    addScriptSearchPaths();
    // The reply hook, the welfare hook and the fight animations are members handed over by
    // address, so whoever holds them must be given null before this object goes. shutdown() does
    // that.
    NetResponseHook::Install(&m_netResponseHook);
    WelfareScriptHook::Install(&m_welfareScriptHook);
    FightAnimationHooks::setCurrent(&m_fightAnimations);
    Client::getInstance()->installOrderHooks();
    RegisterShareLayerClasses();
    ShareLayerManager::connectShellHooks();
    StoryLayer::connectShellHooks();
    ResultLayer::install();
    WeiwangListLayer::installRenownPanels();
    ItemDetailLayerFactory::install();
    SC_Skill::registerWithItemPanel();
    SC_UpdateItem::Register();
    // The experience transfer, reached from the slot picker and the item detail panel.
    SC_ChuanGong::Register();
    return true;
}

void AppDelegate::registerHubScenes()
{
    SC_DailyReward::Register();
    SC_Main::Register();
    SC_HuoDong::Register();
    SC_FuLi::Register();
    SC_ChuangGuan::Register();
    SC_XiaoXi::Register();
    SC_EnChou::Register();
    SC_ZhenRong::Register();
    SC_LineUp::Register();
    SC_BaoGuo::Register();
    SC_TuJian::Register();
    sc_handbook::Register();
    SC_WuGong::Register();
    SC_KouJue::Register();
    SC_Weijiao::Register();
    // The refinement and its result.
    SC_Dianhua::Register();
    SC_DianhuaResult::Register();
    // The market.
    SC_ShiJing::Register();
    sc_chat::Register();
    SC_SheZhi::Register();
    // The hero scene with its tabs.
    SC_Wujiang::Register();
    // The fragment book.
    sc_experience::Register();
    // Renown and the training hub.
    SCWeiwang::Register();
    SC_LiLian::Register();
    // The equipment list.
    SC_Zhuangbei::Register();
    // The arena.
    SC_Rank::Register();
}

// The update scene runs before the script engine exists and outside the scene manager.
void AppDelegate::runFirstScene()
{
    // When the update scene can not be made, an empty scene takes its place, so the director still
    // has something to run and the launch goes on. kFirstSceneState, 35, serves just the log line
    // here.
    CCScene* scene = SCUpdateResource::create();
    if (!scene)
    {
        CCLog("no first scene: scene state %d could not be made; an empty scene runs", kFirstSceneState);
        scene = CCScene::create();
    }
    CCDirector::sharedDirector()->runWithScene(scene);
}

void AppDelegate::startScriptEngine()
{
    CCLuaEngine* engine = CCLuaEngine::defaultEngine();
    CCScriptEngineManager::sharedManager()->setScriptEngine(engine);
    // The engine bindings are opened with the state itself; the game's own modules follow.
    lua_State* state = engine->luaStack()->luaState();
    tolua_engine2d_open(state);
    tolua_Client_open(state);
    tolua_DataManager_open(state);
    tolua_PlayerRecord_open(state);
    tolua_common_open(state);
    tolua_LuaLayer_open(state);
    // The opener is called directly as a C function, not through Lua, so the module it returns
    // stays on the stack. Popping one value leaves the stack as it was.
    luaopen_pb(state);
    lua_pop(state, 1);
}

void AppDelegate::addScriptSearchPaths()
{
    CCFileUtils* fileUtils = CCFileUtils::sharedFileUtils();
    // setSearchPaths() replaces the whole list, so the present paths are copied and the two script
    // folders added behind them. The search runs from front to back: a file found under an earlier
    // path hides one of the same name in the script folders.
    std::vector<std::string> searchPaths = fileUtils->getSearchPaths();
    ResManager* resources = ResManager::GetSingletonPtr();
    searchPaths.push_back(resources->GetScriptPath(""));
    searchPaths.push_back(resources->GetScriptPath(kProtobufScriptFolder));
    fileUtils->setSearchPaths(searchPaths);
}

void AppDelegate::applicationDidEnterBackground()
{
    CCDirector::sharedDirector()->stopAnimation();
    PlayMusicMgr::getAudioFacade()->pauseBackgroundMusic();
    handbook_record::save_instance();
    // The system's movie player pauses with the application.
    VideoPlayerManager::getInstance()->pauseForBackground();
}

void AppDelegate::applicationWillEnterForeground()
{
    CCDirector::sharedDirector()->startAnimation();
    // The music was paused on the way out without looking at this flag, so it is tested here: with
    // the flag off, the music stays paused.
    if (DataContainer::getInstance()->getIsMusicBg())
    {
        PlayMusicMgr::getAudioFacade()->resumeBackgroundMusic();
    }
    Client* client = Client::getInstance();
    // Without a login nothing is asked of the server. After one, the sync flag is raised before
    // the request goes out, so it is already set when the reply comes in.
    if (client->m_isLogin)
    {
        DataContainer::getInstance()->setIsSynData(true);
        client->request_sync();
        client->request_tasks_index();
    }
    resumeVideoPlay();
    resumeScripts();
}

// Passes the line that loads the msgDispatch module along with the function's name, so the call
// does not count on an earlier script having loaded it. Lua's require runs a module the first time
// and afterwards finds it loaded, so repeating the line is cheap.
void AppDelegate::resumeScripts()
{
    LuaScriptHook::call(kRequireDispatch, kResumeFunction);
}

// Users before what they use: the platform stand-ins and scenes first, the message bus and
// the network after everything that posts to them, the script state before the engine that
// holds it, the audio and armature caches last.
void AppDelegate::shutdown()
{
    if (m_bShutDown)
    {
        return;
    }
    // Set before the first step and not after the last, so a step that leads back here returns at
    // once instead of ending the singletons twice.
    m_bShutDown = true;
    shutdownStep("running scene", exitRunningScene);
    // This step and the next two take back the addresses given out at launch. They follow the
    // scene's exit, which may still call through the hooks.
    shutdownStep("reply hook", [] { NetResponseHook::Install(nullptr); });
    shutdownStep("welfare script hook", [] { WelfareScriptHook::Install(nullptr); });
    shutdownStep("fight animations", [] { FightAnimationHooks::setCurrent(nullptr); });
    shutdownStep("platform answers", StandInAnswers::purge);
    shutdownStep("VideoPlayerManager", VideoPlayerManager::purge);
    shutdownStep("GuideLayer", GuideLayer::purge);
    shutdownStep("ShareLayerManager", ShareLayerManager::destroy);
    shutdownStep("InAppPurchaseManager", InAppPurchaseManager::purge);
    shutdownStep("PaymentQueue", PaymentQueue::purge);
    shutdownStep("StorePlatform", StorePlatform::purge);
    shutdownStep("DataContainer", DataContainer::purge);
    shutdownStep("ResManager", ResManager::destroy);
    // Deleted through the public pointer, which is then set to null so that later steps do not
    // find a dangling one. Deleting null does nothing, so a manager that is not there passes too.
    // PlayerRecord is ended the same way.
    shutdownStep("SceneMgr", [] {
        delete SceneMgr::m_ptr;
        SceneMgr::m_ptr = nullptr;
    });
    shutdownStep("handbook_record", handbook_record::destory);
    shutdownStep("PlayerRecord", [] {
        delete PlayerRecord::m_ptr;
        PlayerRecord::m_ptr = nullptr;
    });
    shutdownStep("GameEnable", GameEnable::Destory);
    shutdownStep("StringManager", StringManager::destroy);
    shutdownStep("CDataManager", [] { CDataManager::Destory(); });
    shutdownStep("MessageCenter", MessageCenter::purge);
    shutdownStep("Client", Client::purge);
    // Frees the library's own static data, so no generated message may be used after this step.
    // That is why MessageCenter and Client end before it.
    shutdownStep("protobuf", google::protobuf::ShutdownProtobufLibrary);
    shutdownStep("pskill_data", pskill_data::destory);
    shutdownStep("gift_bag_data", gift_bag_data::destory);
    shutdownStep("item_to_buy_data", item_to_buy_data::destory);
    shutdownStep("Lua state", [] {
        // The engine pointer can be null; the step then does nothing but is still logged.
        if (CCLuaEngine* engine = LuaScriptHook::installedEngine())
        {
            engine->luaStack()->closeState();
        }
    });
    shutdownStep("script engine manager", CCScriptEngineManager::purgeSharedManager);
    shutdownStep("AnimationHelper", AnimationHelper::destroy);
    shutdownStep("PlayMusicMgr", PlayMusicMgr::destroy);
    shutdownStep("CCArmatureDataManager", extension::CCArmatureDataManager::purge);
}
