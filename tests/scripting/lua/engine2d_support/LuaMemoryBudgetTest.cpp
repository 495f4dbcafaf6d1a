/*
 * Checks that a Lua state with a memory cap turns an oversized allocation into a Lua error and
 * stays usable. The fixture puts the cap into the configuration before the base fixture makes the
 * state, and purges it after the state is gone. A separate test drives the allocator directly to
 * check its byte count.
 */
#include <string>
#include <vector>

#include "CCConfiguration.h"
#include "LuaMemoryBudget.h"
#include "LuaTestKit.h"
#include "TempDir.h"

namespace {

const char kCapBytes[] = "16777216";

// A state made under a cap of 16 MiB from the engine settings.
class LuaMemoryBudgetTest : public testkit::LuaStackTest
{
protected:
    void SetUp() override
    {
        const std::string settings = dir.writeFile(
            "settings.plist", std::string("<plist version=\"1.0\"><dict><key>") + LuaMemoryBudget::kLimitSetting
                                  + "</key><integer>" + kCapBytes + "</integer></dict></plist>");
        engine2d::CCConfiguration::sharedConfiguration()->loadConfigFile(settings.c_str());
        LuaStackTest::SetUp();
    }

    void TearDown() override
    {
        LuaStackTest::TearDown();
        engine2d::CCConfiguration::purgeConfiguration();
    }

    testkit::TempDir dir;
};

TEST_F(LuaMemoryBudgetTest, AScriptGrowingPastTheCapGetsAnErrorAndTheStateGoesOn)
{
    // Appending i makes the strings distinct, so Lua cannot share them; about 256 of 64 KiB reach
    // the cap.
    const std::vector<std::string> results = runChunk(
        "local ok, message = pcall(function() local t = {} for i = 1, 1e9 do t[i] = string.rep('x', 65536) .. i end end) "
        "collectgarbage() return ok, message");

    EXPECT_EQ((std::vector<std::string>{"false", "not enough memory"}), results);
    EXPECT_EQ((std::vector<std::string>{"ok 2"}), runChunk("local t = {} t[1] = 'ok' return t[1] .. ' ' .. 1 + 1"));
}

TEST_F(LuaMemoryBudgetTest, AnUncaughtOverflowEndsOnlyTheScriptCall)
{
    EXPECT_TRUE(runChunk("local s = 'x' while true do s = s .. s end").empty());

    EXPECT_EQ(1u, linesContaining("not enough memory").size());
    // collectgarbage('count') is in KiB, and 16384 KiB is the cap.
    EXPECT_EQ((std::vector<std::string>{"true"}), runChunk("return collectgarbage('count') < 16384"));
}

TEST(LuaMemoryBudget, ShrinksAndFreesAreNeverRefusedAndCountedBack)
{
    LuaMemoryBudget budget(100, nullptr);
    void* block = LuaMemoryBudget::reallocate(&budget, nullptr, 0, 80);
    ASSERT_NE(nullptr, block);

    // Growing to 120 exceeds 100, so the block stays valid at 80 bytes and still counted.
    EXPECT_EQ(nullptr, LuaMemoryBudget::reallocate(&budget, block, 80, 120));
    EXPECT_EQ(80u, budget.bytesInUse());
    block = LuaMemoryBudget::reallocate(&budget, block, 80, 10);
    ASSERT_NE(nullptr, block);
    EXPECT_EQ(10u, budget.bytesInUse());
    // Exactly 100 still fits.
    EXPECT_NE(nullptr, block = LuaMemoryBudget::reallocate(&budget, block, 10, 100));
    LuaMemoryBudget::reallocate(&budget, block, 100, 0);
    EXPECT_EQ(0u, budget.bytesInUse());
}

} // namespace
