/*
 * Checks which resolution policy AppDelegate picks for a screen size and what it does when the
 * application leaves and re-enters the foreground. The life-cycle tests start a local server, a
 * recording audio facade and a Lua engine before creating the delegate, then call its background
 * and foreground methods directly. Results are read from the Client and DataContainer singletons,
 * the server's received requests, the recorded audio calls, a Lua counter and the captured log.
 */
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Awaiting.h"
#include "CCDirector.h"
#include "CCLuaEngine.h"
#include "CCScheduler.h"
#include "Classes/AppDelegate.h"
#include "Common/PlayMusicMgr.h"
#include "Common/RecordingAudioFacade.h"
#include "GameShellFixture.h"
#include "LogCapture.h"
#include "StandInFixture.h"
#include "lua.h"
#include "network/Client.h"
#include "network/DataContainer.h"
#include "script_support/CCScriptSupport.h"

using engine2d::CCSize;

namespace {

const std::chrono::seconds kDeadline(10);

struct PolicyCase
{
    const char* label;
    float width;
    float height;
    engine2d::ResolutionPolicy policy;
};

class DesignPolicyTest : public ::testing::TestWithParam<PolicyCase>
{
};

TEST_P(DesignPolicyTest, TallScreensKeepTheDesignWidth)
{
    EXPECT_EQ(GetParam().policy, AppDelegate::policyFor(CCSize(GetParam().width, GetParam().height)));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, DesignPolicyTest,
    ::testing::Values(PolicyCase{"Phone320x568", 320, 568, engine2d::kResolutionKeepWidth},
                      PolicyCase{"Phone320x480", 320, 480, engine2d::kResolutionKeepWidth},
                      PolicyCase{"Tablet768x1024", 768, 1024, engine2d::kResolutionExactFit},
                      PolicyCase{"Exactly1point4", 500, 700, engine2d::kResolutionExactFit}),
    [](const ::testing::TestParamInfo<PolicyCase>& info) { return std::string(info.param.label); });

// The application's life against the local stand-in, with the Lua engine installed and the
// music played through a recorder.
class AppLifeTest : public GameShellFixture
{
protected:
    void SetUp() override
    {
        GameShellFixture::SetUp();
        ASSERT_TRUE(m_server.start(testkit::StandInFixture::Hosts::GameServer));
        PlayMusicMgr::setAudioFacade(&audio);
        m_engine = engine2d::CCLuaEngine::defaultEngine();
        // This extra reference keeps the stack usable in TearDown after the script manager is
        // purged.
        m_engine->luaStack()->retain();
        engine2d::CCScriptEngineManager::sharedManager()->setScriptEngine(m_engine);
        // The script function counts its calls, so a test can tell one resume from two.
        ASSERT_EQ(0, m_engine->executeString("resumed = 0 function resumeGame() resumed = resumed + 1 end"));
        m_app.reset(new AppDelegate());
    }

    void TearDown() override
    {
        // The delegate goes first, while the engine and the server are still up. The Lua state is
        // closed before the manager is purged, and the reference taken in SetUp is given back
        // after that.
        m_app.reset();
        engine2d::CCLuaStack* stack = m_engine->luaStack();
        stack->closeState();
        engine2d::CCScriptEngineManager::purgeSharedManager();
        stack->release();
        Client::purge();
        m_server.stop();
        GameShellFixture::TearDown();
    }

    int resumedCount()
    {
        lua_State* state = m_engine->luaStack()->luaState();
        lua_getglobal(state, "resumed");
        const int count = static_cast<int>(lua_tointeger(state, -1));
        // Popping the value leaves the Lua stack at the height it had before the call.
        lua_pop(state, 1);
        return count;
    }

    bool awaitReceived(size_t count)
    {
        return testkit::awaitWithSteps([&] { return m_server->received().size() >= count; }, [] {}, kDeadline);
    }

    testkit::StandInFixture m_server;
    RecordingAudioFacade audio;
    engine2d::CCLuaEngine* m_engine = nullptr;
    std::unique_ptr<AppDelegate> m_app;
};

TEST_F(AppLifeTest, ForegroundBeforeLoginSendsNothingAndResumesTheScripts)
{
    DataContainer::getInstance()->setIsMusicBg(false);
    m_app->applicationDidEnterBackground();
    m_app->applicationWillEnterForeground();
    EXPECT_FALSE(DataContainer::getInstance()->getIsSynData());
    EXPECT_EQ(1, resumedCount());
    EXPECT_FALSE(Client::getInstance()->m_isLogin);
    EXPECT_TRUE(m_server->received().empty());
    // Background music is switched off here, so the pause has no matching resume.
    EXPECT_EQ(std::vector<std::string>{"pause"}, audio.calls);
}

TEST_F(AppLifeTest, ForegroundAfterLoginSetsTheSyncFlagThenSyncsAndAsksForTasks)
{
    DataContainer::getInstance()->setIsMusicBg(true);
    // The flag is set by hand in place of a login.
    Client::getInstance()->m_isLogin = true;
    m_app->applicationDidEnterBackground();
    m_app->applicationWillEnterForeground();
    EXPECT_TRUE(DataContainer::getInstance()->getIsSynData());
    // Requests arrive asynchronously, so both must be in before they are indexed below.
    ASSERT_TRUE(awaitReceived(2));
    const std::vector<standin::ReceivedRequest> received = m_server->received();
    // Cutting at the question mark drops the query; without one, find returns npos and substr
    // keeps the whole target.
    EXPECT_EQ("/users/sync", received[0].target.substr(0, received[0].target.find('?')));
    EXPECT_EQ("/tasks", received[1].target.substr(0, received[1].target.find('?')));
    EXPECT_EQ(1, resumedCount());
    EXPECT_EQ((std::vector<std::string>{"pause", "resume"}), audio.calls);
}

TEST_F(AppLifeTest, FailingResumeFunctionIsLoggedOnceAndTheStackKept)
{
    testkit::LogCapture log;
    ASSERT_EQ(0, m_engine->executeString("function resumeGame() error('broken') end"));
    m_app->applicationWillEnterForeground();
    lua_State* state = m_engine->luaStack()->luaState();
    // Neither the failed function nor its error message may stay on the Lua stack.
    EXPECT_EQ(0, lua_gettop(state));
    int logged = 0;
    for (const std::string& line : log.lines())
    {
        // The bool adds 1 for a line that holds both texts.
        logged += line.find("[LUA ERROR]") != std::string::npos && line.find("broken") != std::string::npos;
    }
    EXPECT_EQ(1, logged);
}

TEST_F(AppLifeTest, MissingResumeFunctionIsLoggedOnceAndTheForegroundGoesOn)
{
    testkit::LogCapture log;
    ASSERT_EQ(0, m_engine->executeString("resumeGame = nil"));
    DataContainer::getInstance()->setIsMusicBg(true);
    m_app->applicationWillEnterForeground();
    EXPECT_EQ(0, lua_gettop(m_engine->luaStack()->luaState()));
    EXPECT_TRUE(log.contains("Engine2d: [LUA ERROR] name 'resumeGame' does not represent a Lua function"));
    EXPECT_EQ(std::vector<std::string>{"resume"}, audio.calls);
}

} // namespace
