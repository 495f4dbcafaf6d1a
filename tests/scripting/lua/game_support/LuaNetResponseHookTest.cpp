/*
 * Feeds hand-built envelopes to the client's parseMessage and checks what the Lua function
 * onNetResponse receives through the installed hook. The fixture writes a recording script into a
 * temporary resource root, brings up the Lua stack and installs the hook; a case then sends
 * replies and reads the script's globals back with runChunk. The script keeps its state in the
 * global table responses, so a case sees there only the replies that got as far as that function.
 * The last case stands outside the fixture and sends a reply with no script engine present.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Record/PlayerRecord.h"
#include "LogCapture.h"
#include "LuaNetResponseHook.h"
#include "LuaTestKit.h"
#include "TempDir.h"
#include "common.pb.h"
#include "network/Client.h"
#include "network/DataContainer.h"
#include "network/MessageCenter.h"
#include "platform/CCFileUtils.h"
#include "platform/linux/CCFileUtilsLinux.h"
#include "platform/linux/CCUserDefaultStore.h"
#include "script_support/CCScriptSupport.h"

extern "C" {
#include "lua.h"
}

using namespace engine2d;

namespace {

// Keeps every call's arguments; a net id of 13 raises an error instead.
const char kRecordingModule[] =
    "responses = {}\n"
    "function onNetResponse(id, text, bytes)\n"
    "  if id == 13 then error('refused ' .. id) end\n"
    "  responses[#responses + 1] = {id = id, text = text, bytes = bytes}\n"
    "end\n";

// The client's replies with the hook installed, over a resource root holding the script
// module, and the game's singletons gone afterwards.
class ReplyHookTest : public testkit::LuaStackTest
{
protected:
    void SetUp() override
    {
        // The directories and the module are in place before the Lua stack comes up, and so before
        // any reply can load the script.
        CCFileUtilsLinux::setResourceRoot(resources.path());
        CCFileUtilsLinux::setWritableDirectory(writable.path());
        resources.writeFile("netResponse.lua", kRecordingModule);
        LuaStackTest::SetUp();
        NetResponseHook::Install(&hook);
    }

    void TearDown() override
    {
        // The hook is a member of this fixture, so the installed pointer would dangle if it were
        // still set once the fixture is destroyed.
        NetResponseHook::Install(nullptr);
        Client::purge();
        delete PlayerRecord::m_ptr;
        DataContainer::purge();
        MessageCenter::purge();
        CCUserDefaultStore::purgeSharedStore();
        LuaStackTest::TearDown();
        CCFileUtils::purgeFileUtils();
        CCFileUtilsLinux::setResourceRoot("");
        CCFileUtilsLinux::setWritableDirectory("");
    }

    // What the client's reply writes to standard output.
    std::string reply(int netId, const std::string& data)
    {
        game::m_message envelope;
        envelope.set_id(netId);
        envelope.set_data(data);
        ::testing::internal::CaptureStdout();
        // The script has run by the time this returns, so cases read its globals straight
        // afterwards.
        Client::getInstance()->parseMessage(envelope);
        return ::testing::internal::GetCapturedStdout();
    }

    LuaNetResponseHook hook;
    testkit::TempDir resources;
    testkit::TempDir writable;
};

TEST_F(ReplyHookTest, DataArrivesAsTextToTheFirstZeroAndAsEveryByte)
{
    testkit::LogCapture log;
    // The explicit length keeps the zero in the middle; a string built from the literal alone
    // would end after its first byte.
    const std::string out = reply(4242, std::string("\x08\x00\x41", 3));

    // The note goes through the program's log, never bare to standard output.
    EXPECT_EQ("", out);
    EXPECT_EQ(1, log.countContaining("reply hook: msg id:4242, msg length: 3"));
    // runChunk gives results back as text. The text argument stops at the zero, so its length is 1
    // and its one byte is 8, while the byte table holds all three values: 8, 0 and 65 (0x41).
    const std::vector<std::string> expected = {"1", "4242", "1", "8", "3", "8", "0", "65"};
    EXPECT_EQ(expected, runChunk("local r = responses[1]\n"
                                 "return #responses, r.id, #r.text, string.byte(r.text), #r.bytes,\n"
                                 "  r.bytes[1], r.bytes[2], r.bytes[3]"));
}

TEST_F(ReplyHookTest, ParsedAndUnparsedRepliesBothReachTheScript)
{
    reply(101, std::string());
    reply(9999, std::string("\x08\x68\x10\x03", 4));
    EXPECT_EQ((std::vector<std::string>{"2", "101", "9999"}),
              runChunk("return #responses, responses[1].id, responses[2].id"));
}

TEST_F(ReplyHookTest, EveryShapeOfTheFunctionGetsWhatItCanRead)
{
    // Loading the module defines onNetResponse, so this has to happen before the cases below put
    // their own function in that global.
    reply(1, "warm");
    struct Case
    {
        const char* function;
        std::vector<std::string> seen;
    };
    // The function with two parameters leaves seen[3] unset, which comes back as "nil". In the
    // last case bytes[2] is the second byte of "ab", 98 for 'b'.
    const Case cases[] = {
        {"function onNetResponse(id, text) seen = {id, text} end", {"7", "ab", "nil"}},
        {"function onNetResponse(...) local id, text, bytes = ...; seen = {id, text, #bytes} end", {"7", "ab", "2"}},
        {"function onNetResponse(id, ...) local text, bytes = ...; seen = {id, text, bytes[2]} end",
         {"7", "ab", "98"}},
    };
    for (const Case& c : cases)
    {
        // Clearing seen first stops a function that was never called from passing on the table
        // left by the case before it.
        runChunk(std::string("seen = nil\n") + c.function);
        reply(7, "ab");
        EXPECT_EQ(c.seen, runChunk("return seen[1], seen[2], seen[3]")) << c.function;
    }
}

TEST_F(ReplyHookTest, ScriptErrorIsLoggedAndTheNextReplyWorks)
{
    // The stack depth is compared after each reply, since a value left behind by a failed call
    // would pile up from one reply to the next.
    const int top = lua_gettop(L());
    reply(13, "x");
    EXPECT_EQ(top, lua_gettop(L()));
    const std::vector<std::string> errors = linesContaining("[LUA ERROR]");
    ASSERT_EQ(1u, errors.size());
    EXPECT_NE(std::string::npos, errors[0].find("refused 13")) << errors[0];

    reply(14, "y");
    EXPECT_EQ(top, lua_gettop(L()));
    // The module raises its error before it appends, so the refused reply leaves no entry and 14
    // is the first one.
    EXPECT_EQ((std::vector<std::string>{"1", "14", "y"}), runChunk("return #responses, responses[1].id, responses[1].text"));
}

TEST_F(ReplyHookTest, MissingFunctionIsLoggedAndLeavesTheStackAsItWas)
{
    // The module must already be loaded here; a first load after the next line would define the
    // function again and nothing would be missing.
    reply(14, "y");
    runChunk("onNetResponse = nil");
    const int top = lua_gettop(L());
    reply(14, "y");
    EXPECT_EQ(top, lua_gettop(L()));
    EXPECT_EQ(1u, linesContaining("[LUA ERROR]").size());
}

TEST(ReplyHookWithoutLua, IsSkipped)
{
    testkit::TempDir writable;
    CCFileUtilsLinux::setWritableDirectory(writable.path());
    // The case means something only while no script engine exists, so one left over from another
    // test stops it here.
    ASSERT_EQ(nullptr, CCScriptEngineManager::sharedManager()->getScriptEngine());
    LuaNetResponseHook hook;
    NetResponseHook::Install(&hook);
    game::m_message envelope;
    envelope.set_id(4242);
    envelope.set_data("abc");
    ::testing::internal::CaptureStdout();
    Client::getInstance()->parseMessage(envelope);
    EXPECT_EQ("", ::testing::internal::GetCapturedStdout());

    // The hook is a local variable and has to be uninstalled before it goes out of scope.
    NetResponseHook::Install(nullptr);
    Client::purge();
    delete PlayerRecord::m_ptr;
    DataContainer::purge();
    MessageCenter::purge();
    CCUserDefaultStore::purgeSharedStore();
    CCFileUtils::purgeFileUtils();
    CCFileUtilsLinux::setWritableDirectory("");
}

} // namespace
