/*
 * Follows a failed CCAssert to its ends: the script engine is offered the message first, a log
 * line is written if the engine does not take it, and the test hook receives the message either
 * way. With no hook the process stops. The last test checks how CCLog cuts a long line.
 */
#include <gtest/gtest.h>

#include "AssertCatcher.h"
#include "FakeScriptEngine.h"
#include "LogCapture.h"
#include "ccMacros.h"

using namespace engine2d;
using testkit::FakeScriptEngine;

namespace {

class AssertPathTest : public ::testing::Test
{
protected:
    // Drops the fake engine as well, so the next test starts without one.
    void TearDown() override { CCScriptEngineManager::purgeSharedManager(); }
    testkit::LogCapture log;
};

TEST_F(AssertPathTest, WithoutEngineMessageIsLoggedAndReachesHook)
{
    EXPECT_ENGINE_ASSERT(CCAssert(1 + 1 == 3, "arithmetic is broken"), "arithmetic is broken");
    ASSERT_EQ(1u, log.lines().size());
    EXPECT_EQ("Engine2d: Assert failed: arithmetic is broken", log.lines()[0]);
}

TEST_F(AssertPathTest, EmptyMessageLogsNothing)
{
    // The hook is still reached; only the log line is left out.
    EXPECT_ENGINE_ASSERT(CCAssert(false, ""), "");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(AssertPathTest, EngineThatTakesTheMessageSuppressesTheLogLine)
{
    FakeScriptEngine* engine = FakeScriptEngine::install();
    engine->handleAssertResult = true;
    EXPECT_ENGINE_ASSERT(CCAssert(false, "seen by script"), "seen by script");
    EXPECT_TRUE(log.lines().empty());
    ASSERT_EQ(1u, FakeScriptEngine::callsNamed("handleAssert").size());
    EXPECT_EQ("seen by script", FakeScriptEngine::callsNamed("handleAssert")[0].text);
}

TEST_F(AssertPathTest, EngineThatDeclinesLeavesTheLogLine)
{
    FakeScriptEngine::install();
    EXPECT_ENGINE_ASSERT(CCAssert(false, "declined"), "declined");
    EXPECT_TRUE(log.contains("Engine2d: Assert failed: declined"));
}

TEST(AssertDeathTest, ProductionPathLogsAndStops)
{
    // No catcher is in place, so the failure ends the child process that EXPECT_DEATH runs it in.
    // The dots match whatever quote marks surround the expression.
    EXPECT_DEATH(CCAssert(false, "fatal message"), "Assertion .false. failed");
}

TEST(LogTest, LongMessageIsCutToTheBuffer)
{
    testkit::LogCapture log;
    std::string longText(kMaxLogLen + 100, 'x');
    CCLog("%s", longText.c_str());
    ASSERT_EQ(1u, log.lines().size());
    // One place in the buffer goes to the terminating null, and the prefix does not count towards
    // the limit.
    EXPECT_EQ(std::string("Engine2d: ") + std::string(kMaxLogLen - 1, 'x'), log.lines()[0]);
}

} // namespace
