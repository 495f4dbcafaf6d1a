// The ease and grid effect actions as scripts see them, each run on a node with the fixed
// clock; grids are made on a headless surface.

#include <string>
#include <vector>

#include "ActionScriptTest.h"
#include "DirectorWindow.h"
#include "HeadlessGL.h"
#include "SpriteTestKit.h"
#include "actions/CCGridAction.h"
#include "effects/CCGridBase.h"
#include "misc_nodes/CCProgressTimer.h"
#include "platform/linux/CCDirectorCaller.h"
#include "sprite_nodes/CCSprite.h"

using namespace engine2d;
using testkit::LuaCase;
using testkit::fails;
using testkit::returns;

namespace {

// Counts the entries of the registry table with pairs, so the keys need not form a sequence. Cases
// call it before and after a create and compare: a difference of 1 means that one new object was
// recorded, 0 that none was.
const char* const kRecorded = R"(
function recorded()
    local n = 0
    for _ in pairs(test_registry.toluafix_refid_ptr_mapping) do n = n + 1 end
    return n
end
)";

// Frame limit handed to runToEnd. The tests take a negative result as failure, so an action that
// never finishes fails its test and does not hang it.
const int kMaxFrames = 120;
// Used alone where a case only cares that an assert was raised; the longer constants and literals
// repeat this prefix and add the message.
const char* const kAssertFailed = "ASSERT FAILED ON LUA EXECUTE: ";

// ---- Eases ----------------------------------------------------------------------------------

class EaseBindingTest : public testkit::ActionScriptTest, public ::testing::WithParamInterface<LuaCase>
{
protected:
    // The base has to set up first, since stack() is used here. recorded() looks up test_registry
    // when it is called, not when it is defined, so the registry only has to be exposed before a
    // case runs.
    void SetUp() override
    {
        ActionScriptTest::SetUp();
        exposeRegistry();
        // A fatal failure in SetUp keeps the test body from running, so no case is judged without
        // recorded() defined.
        ASSERT_EQ(0, stack()->executeString(kRecorded));
    }
};

TEST_P(EaseBindingTest, RunsAsTheTableSays)
{
    expectCase(GetParam());
}

const LuaCase kEaseCases[] = {
    returns("elastic_period_defaults_to_a_float_0_3", "return CCEaseElasticOut:create(CCDelayTime:create(1)):getPeriod()",
            {"0.30000001192093"}),
    returns("elastic_period_given", "local e = CCEaseElastic:create(CCDelayTime:create(1), 0.5) local p = e:getPeriod() "
                                    "e:setPeriod(0.25) return p, e:getPeriod()",
            {"0.5", "0.25"}),
    fails("explicit_nil_period", "CCEaseElastic:create(CCDelayTime:create(1), nil)",
          "error in function 'create'.\n     argument #3 is 'nil'; 'number' expected."),
    fails("period_and_one_more", "CCEaseElasticIn:create(CCDelayTime:create(1), 0.3, 1)",
          "argument #4 is 'number'; '[no object]' expected."),
    returns("ease_reverse_is_typed_interval", "return CCEaseIn:create(CCMoveBy:create(1, CCPoint(1, 0)), 2):reverse()",
            {"CCActionInterval"}),
    returns("bounce_in_is_not_recorded_but_exponential_in_is",
            "local inner = CCDelayTime:create(1) local before = recorded() local b = CCEaseBounceIn:create(inner) "
            "local plain = recorded() local e = CCEaseExponentialIn:create(inner) return b, plain - before, recorded() - plain",
            {"CCEaseBounceIn", "0", "1"}),
    fails("nil_inner_action", "CCEaseSineIn:create(nil)", kAssertFailed),
    fails("nil_inner_action_of_a_rate_ease", "CCEaseRateAction:create(nil, 2)", kAssertFailed),
    fails("instant_inner_action", "CCEaseBackIn:create(CCShow:create())",
          "argument #2 is 'CCShow'; 'CCActionInterval' expected."),
    fails("rate_not_a_number", "CCEaseOut:create(CCDelayTime:create(1), 'fast')",
          "argument #3 is 'string'; 'number' expected."),
    fails("the_elastic_base_has_no_reverse", "CCEaseElastic:create(CCDelayTime:create(1)):reverse()",
          "ASSERT FAILED ON LUA EXECUTE: Override me"),
    returns("ease_of_an_ease", "return CCEaseInOut:create(CCEaseSineOut:create(CCDelayTime:create(2)), 2):getDuration()", {"2"}),
};
INSTANTIATE_TEST_SUITE_P(Eases, EaseBindingTest, ::testing::ValuesIn(kEaseCases), testkit::luaCaseName);

// Every ease, made from a script around a move, ends where the move ends; so does its reverse.
struct EaseRun
{
    // Serves both as the Lua class to call and as the test's name suffix, so it must be unique in
    // the table and hold only letters, digits and underscores.
    std::string name;
    // Pasted straight after the inner action, so a non-empty value brings its own leading comma,
    // as in ", 2".
    std::string arguments;
    // False for CCEaseElastic, whose reverse() ends in the "Override me" assert checked in the
    // table above.
    bool reversible;
};

class EaseRunTest : public testkit::ActionScriptTest, public ::testing::WithParamInterface<EaseRun>
{
};

TEST_P(EaseRunTest, EndsWhereTheInnerActionEnds)
{
    const EaseRun& ease = GetParam();
    // For the CCEaseIn row this gives CCEaseIn:create(CCMoveBy:create(0.2, CCPoint(10, 0)), 2). It
    // is kept as text so that the reverse can be built from the same expression.
    const std::string make = ease.name + ":create(CCMoveBy:create(0.2, CCPoint(10, 0))" + ease.arguments + ")";
    // The exponential curves stop short of 1 by 2 to the power -10, as the engine defines them.
    const float kCurveEnd = 0.02f;
    EXPECT_LE(0, runToEnd(make, kMaxFrames));
    // 2 to the power -10 of a 10 unit move is about 0.0098, so the tolerance of 0.02 covers the
    // shortfall with room to spare.
    EXPECT_NEAR(10.0f, node->getPositionX(), kCurveEnd);
    if (ease.reversible)
    {
        // The reverse starts from where the first run left the node, near 10, which is why it is
        // expected to end near 0 and not near -10.
        EXPECT_LE(0, runToEnd(make + ":reverse()", kMaxFrames));
        // The tolerance is doubled because the shortfalls of both runs can add up in the final
        // position.
        EXPECT_NEAR(0.0f, node->getPositionX(), 2 * kCurveEnd);
    }
    // The log is not cleared between the two runs, so this covers errors from the forward run and
    // from the reverse.
    EXPECT_EQ(std::vector<std::string>{}, linesContaining("[LUA ERROR]"));
}

// The rate eases need a second number, and CCEaseElasticOut gets a period of 0.4 while the other
// elastic rows rely on the default. A new row needs reversible set to false if its reverse()
// asserts.
const EaseRun kEases[] = {
    {"CCActionEase", "", true}, {"CCEaseRateAction", ", 2", true}, {"CCEaseIn", ", 2", true},
    {"CCEaseOut", ", 2", true}, {"CCEaseInOut", ", 2", true}, {"CCEaseExponentialIn", "", true},
    {"CCEaseExponentialOut", "", true}, {"CCEaseExponentialInOut", "", true}, {"CCEaseSineIn", "", true},
    {"CCEaseSineOut", "", true}, {"CCEaseSineInOut", "", true}, {"CCEaseElastic", "", false},
    {"CCEaseElasticIn", "", true}, {"CCEaseElasticOut", ", 0.4", true}, {"CCEaseElasticInOut", "", true},
    {"CCEaseBounce", "", true}, {"CCEaseBounceIn", "", true}, {"CCEaseBounceOut", "", true},
    {"CCEaseBounceInOut", "", true}, {"CCEaseBackIn", "", true}, {"CCEaseBackOut", "", true},
    {"CCEaseBackInOut", "", true},
};
INSTANTIATE_TEST_SUITE_P(Eases, EaseRunTest, ::testing::ValuesIn(kEases),
                         [](const ::testing::TestParamInfo<EaseRun>& info) { return info.param.name; });

// ---- Grid effects without a surface ------------------------------------------------------------

class GridRefusalTest : public testkit::ActionScriptTest, public ::testing::WithParamInterface<LuaCase>
{
protected:
    // No surface is prepared here, because no case in this table runs its effect on a node. That
    // is also what makes the vertex and tile calls end in an assert: the actions have no target
    // yet.
    void SetUp() override
    {
        ActionScriptTest::SetUp();
        exposeRegistry();
        ASSERT_EQ(0, stack()->executeString(kRecorded));
    }
};

TEST_P(GridRefusalTest, RunsAsTheTableSays)
{
    expectCase(GetParam());
}

// Expected from the vertex calls of an effect that has not been started on a node.
const char* const kNoVertexGrid = "ASSERT FAILED ON LUA EXECUTE: CCGrid3DAction: the target has no vertex grid";
// The tile counterpart. CCShuffleTiles:getDelta reports it too when it is called before the start.
const char* const kNoTiledGrid = "ASSERT FAILED ON LUA EXECUTE: CCTiledGrid3DAction: the target has no tiled grid";

// shuffle takes one plain number and a length, so only the lengths 0 and 1 are accepted and the
// value comes back unchanged: shuffle(7, 1) and shuffle(7, 0) both give 7, while 2 and -1 are
// refused as argument #3. In lens_accessors p is read before the position becomes (6, 7) and still
// holds (3, 4), so getPosition hands out a copy. In grid_results_are_plain two objects are made
// but the count grows by 1, so just one of them is recorded.
const LuaCase kGridCases[] = {
    returns("amplitude_and_rate_start_at_one",
            "local w = CCWaves3D:create(1, CCSize(2, 2), 1, 7) "
            "return w:getAmplitudeRate(), w:getAmplitude(), CCAccelAmplitude:create(w, 1):getRate(), "
            "CCDeccelAmplitude:create(w, 1):getRate(), CCAccelDeccelAmplitude:create(w, 1):getRate()",
            {"1", "7", "1", "1", "1"}),
    returns("rate_and_amplitude_setters",
            "local w = CCLiquid:create(1, CCSize(2, 2), 1, 7) w:setAmplitude(3) w:setAmplitudeRate(0.5) "
            "local a = CCAccelAmplitude:create(w, 1) a:setRate(2) return w:getAmplitude(), w:getAmplitudeRate(), a:getRate()",
            {"3", "0.5", "2"}),
    returns("shuffle_of_one_value", "local s = CCShuffleTiles:create(1, CCSize(2, 2), 3) return s:shuffle(7, 1), s:shuffle(7, 0)",
            {"7", "7"}),
    returns("turn_off_tiles_shuffle_of_one_value", "return CCTurnOffTiles:create(1, CCSize(2, 2)):shuffle(9, 1)", {"9"}),
    fails("shuffle_longer_than_one_value", "CCShuffleTiles:create(1, CCSize(2, 2), 3):shuffle(7, 2)",
          "error in function 'shuffle'.\n     argument #3 is 'number'; '0 or 1' expected."),
    fails("turn_off_tiles_shuffle_of_minus_one", "CCTurnOffTiles:create(1, CCSize(2, 2), 4):shuffle(7, -1)",
          "argument #3 is 'number'; '0 or 1' expected."),
    fails("place_tile_has_no_tile", "CCShuffleTiles:create(1, CCSize(2, 2), 3):placeTile(CCPoint(0, 0), nil)",
          "error in function 'placeTile'.\n     argument #3 is 'nil'; 'Tile' expected."),
    fails("base_grid_action_has_no_grid_kind", "CCGridAction:create(1, CCSize(2, 2)):getGrid()", kAssertFailed),
    fails("vertex_without_a_target", "CCWaves3D:create(1, CCSize(2, 2), 1, 1):vertex(CCPoint(0, 0))", kNoVertexGrid),
    fails("original_vertex_without_a_target", "CCRipple3D:create(1, CCSize(2, 2), CCPoint(0, 0), 1, 1, 1):originalVertex(CCPoint(0, 0))",
          kNoVertexGrid),
    fails("set_vertex_without_a_target", "CCTwirl:create(1, CCSize(2, 2), CCPoint(0, 0), 1, 1):setVertex(CCPoint(0, 0), ccVertex3F())",
          kNoVertexGrid),
    fails("tile_without_a_target", "CCWavesTiles3D:create(1, CCSize(2, 2), 1, 1):tile(CCPoint(0, 0))", kNoTiledGrid),
    fails("original_tile_without_a_target", "CCJumpTiles3D:create(1, CCSize(2, 2), 1, 1):originalTile(CCPoint(0, 0))", kNoTiledGrid),
    fails("set_tile_without_a_target", "CCSplitRows:create(1, 2):setTile(CCPoint(0, 0), ccQuad3())", kNoTiledGrid),
    fails("delta_before_the_start", "CCShuffleTiles:create(1, CCSize(2, 2), 3):getDelta(CCSize(0, 0))", kNoTiledGrid),
    fails("turn_on_tile_without_a_target", "CCFadeOutTRTiles:create(1, CCSize(2, 2)):turnOnTile(CCPoint(0, 0))", kNoTiledGrid),
    fails("turn_off_tile_without_a_target", "CCTurnOffTiles:create(1, CCSize(2, 2)):turnOffTile(CCPoint(0, 0))", kNoTiledGrid),
    fails("transform_tile_without_a_target", "CCFadeOutUpTiles:create(1, CCSize(2, 2)):transformTile(CCPoint(0, 0), 0.5)",
          kNoTiledGrid),
    returns("lens_accessors",
            "local l = CCLens3D:create(1, CCSize(2, 2), CCPoint(3, 4), 5) l:setLensEffect(0.5) local p = l:getPosition() "
            "l:setPosition(CCPoint(6, 7)) return p.x, p.y, l:getLensEffect(), l:getPosition().x",
            {"3", "4", "0.5", "6"}),
    returns("flips_have_one_cell_and_no_size_argument",
            "return CCFlipX3D:create(2):getDuration(), CCFlipY3D:create(3):getDuration()", {"2", "3"}),
    returns("turn_off_tiles_with_and_without_a_seed",
            "return CCTurnOffTiles:create(1, CCSize(2, 2)):getDuration(), CCTurnOffTiles:create(2, CCSize(2, 2), 5):getDuration()",
            {"1", "2"}),
    returns("grid_results_are_plain",
            "local before = recorded() local w = CCWaves3D:create(1, CCSize(2, 2), 1, 1) local s = CCStopGrid:create() "
            "return recorded() - before",
            {"1"}),
};
INSTANTIATE_TEST_SUITE_P(Grids, GridRefusalTest, ::testing::ValuesIn(kGridCases), testkit::luaCaseName);

// ---- Grid effects on a surface ----------------------------------------------------------------

const int kSide = 64;

// Runs effects against a real GL context of kSide by kSide. The effects centred on (32, 32)
// therefore sit in the middle of the surface.
class GridRunTest : public testkit::ActionScriptTest
{
protected:
    void SetUp() override
    {
        ActionScriptTest::SetUp();
        // The context must be ready before the director is shown on it, so this check comes before
        // showDirectorOn.
        REQUIRE_HEADLESS_GL(gl);
        testkit::showDirectorOn(kSide, kSide);
    }

    void TearDown() override
    {
        // The base tears down first, while the director still exists. The director goes next, and
        // the gl member last, since members are destroyed only after TearDown has returned.
        ActionScriptTest::TearDown();
        // TearDown also runs when the set-up stopped early for want of a context, in which case no
        // director was shown and there is nothing to destroy.
        if (gl.ready())
            CCDirectorCaller::destroy();
    }

    // Fetches the C++ object behind a Lua global. The result is null if the global is not
    // userdata. The pointer is borrowed, so it must not be used after the engine has freed the
    // object.
    template <typename T>
    T* global(const char* name)
    {
        lua_getglobal(L(), name);
        // The cast starts from a void pointer and checks nothing, so T has to fit the type under
        // which the object was pushed.
        T* object = static_cast<T*>(tolua_tousertype(L(), -1, nullptr));
        // Leaves the Lua stack as it was found; the global itself still refers to the object.
        lua_pop(L(), 1);
        return object;
    }

    // Built with the fixture, hence before SetUp, and with the same size that the director is
    // given.
    testkit::HeadlessGL gl{kSide, kSide};
};

class GridEffectRunTest : public GridRunTest, public ::testing::WithParamInterface<std::string>
{
};

TEST_P(GridEffectRunTest, RunsToTheEnd)
{
    EXPECT_LE(0, runToEnd(GetParam(), kMaxFrames));
    EXPECT_EQ(std::vector<std::string>{}, linesContaining("[LUA ERROR]"));
    // An effect can reach its end without a script error and still have logged that a grid was
    // absent, so that message is looked for separately.
    EXPECT_TRUE(linesContaining("no grid of").empty());
}

// Each entry is a whole Lua expression. The order matters to test filters: the index is part of
// the test name, so inserting an entry renames those after it. Each entry needs a colon after its
// first class name, which the name generator cuts at.
const std::string kGridEffects[] = {
    "CCWaves3D:create(0.2, CCSize(4, 4), 2, 5)",
    "CCFlipX3D:create(0.2)",
    "CCFlipY3D:create(0.2)",
    "CCLens3D:create(0.2, CCSize(4, 4), CCPoint(32, 32), 20)",
    "CCRipple3D:create(0.2, CCSize(4, 4), CCPoint(32, 32), 20, 2, 5)",
    "CCShaky3D:create(0.2, CCSize(4, 4), 3, true)",
    "CCLiquid:create(0.2, CCSize(4, 4), 2, 5)",
    "CCWaves:create(0.2, CCSize(4, 4), 2, 5, true, false)",
    "CCTwirl:create(0.2, CCSize(4, 4), CCPoint(32, 32), 2, 1)",
    "CCPageTurn3D:create(0.2, CCSize(4, 4))",
    "CCShakyTiles3D:create(0.2, CCSize(4, 4), 3, false)",
    "CCShatteredTiles3D:create(0.2, CCSize(4, 4), 3, true)",
    "CCShuffleTiles:create(0.2, CCSize(4, 4), 7)",
    "CCFadeOutTRTiles:create(0.2, CCSize(4, 4))",
    "CCFadeOutBLTiles:create(0.2, CCSize(4, 4))",
    "CCFadeOutUpTiles:create(0.2, CCSize(4, 4))",
    "CCFadeOutDownTiles:create(0.2, CCSize(4, 4))",
    "CCTurnOffTiles:create(0.2, CCSize(4, 4))",
    "CCTurnOffTiles:create(0.2, CCSize(4, 4), 11)",
    "CCWavesTiles3D:create(0.2, CCSize(4, 4), 2, 5)",
    "CCJumpTiles3D:create(0.2, CCSize(4, 4), 2, 5)",
    "CCSplitRows:create(0.2, 5)",
    "CCSplitCols:create(0.2, 5)",
    "CCAccelAmplitude:create(CCWaves3D:create(0.2, CCSize(4, 4), 2, 5), 0.2)",
    "CCDeccelAmplitude:create(CCRipple3D:create(0.2, CCSize(4, 4), CCPoint(32, 32), 20, 2, 5), 0.2)",
    "CCAccelDeccelAmplitude:create(CCLiquid:create(0.2, CCSize(4, 4), 2, 5), 0.2):reverse()",
    "CCSequence:createWithTwoActions(CCWaves3D:create(0.1, CCSize(4, 4), 1, 5), CCStopGrid:create())",
    "CCSequence:createWithTwoActions(CCReuseGrid:create(1), CCWaves3D:create(0.1, CCSize(4, 4), 1, 5))",
    "CCWaves3D:create(0.2, CCSize(4, 4), 2, 5):reverse()",
    "CCProgressTo:create(0.2, 50)",
    "CCProgressFromTo:create(0.2, 10, 90)",
};
INSTANTIATE_TEST_SUITE_P(Effects, GridEffectRunTest, ::testing::ValuesIn(kGridEffects),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             // "CCWaves3D:create(...)" has its colon at position 9, so 7
                             // characters are taken from position 2 and entry 0 becomes
                             // effect_0_Waves3D. The index keeps names apart where a class occurs
                             // twice, as CCTurnOffTiles and CCSequence do.
                             return "effect_" + std::to_string(info.index) + "_" +
                                    info.param.substr(2, info.param.find(':') - 2);
                         });

TEST_F(GridRunTest, SplitRowsAndColumnsSizeTheirGrids)
{
    ASSERT_EQ(std::vector<std::string>{}, runChunk("rows = CCSplitRows:create(1, 5) cols = CCSplitCols:create(1, 5)"));
    // Five rows make a grid one cell wide and five high; columns swap the two. The globals are
    // read before a frame passes, because a frame drains the pool that holds plainly pushed
    // effects.
    EXPECT_TRUE(global<CCGridAction>("rows")->getGridSize().equals(CCSize(1, 5)));
    EXPECT_TRUE(global<CCGridAction>("cols")->getGridSize().equals(CCSize(5, 1)));
}

TEST_F(GridRunTest, GetGridMakesANewGridEachTime)
{
    EXPECT_EQ((std::vector<std::string>{"CCGridBase", "false", "CCGridBase"}),
              runChunk("local w = CCWaves3D:create(1, CCSize(2, 2), 1, 1) local t = CCTurnOffTiles:create(1, CCSize(2, 2)) "
                       "return w:getGrid(), rawequal(w:getGrid(), w:getGrid()), t:getGrid()"));
    // A running effect is needed for the second half, so that the node has a grid of its own to
    // compare with.
    ASSERT_EQ(std::vector<std::string>{}, runChunk("w = CCWaves3D:create(1, CCSize(2, 2), 1, 1) node:runAction(w)"));
    frame();
    // The call is made by hand because the result's address is needed, not its text. The stack
    // goes from w, to w and the function, and lua_insert then puts the function below w, so that
    // lua_pcall passes w as self.
    lua_getglobal(L(), "w");
    lua_pushstring(L(), "getGrid");
    lua_gettable(L(), -2);
    lua_insert(L(), -2);
    ASSERT_EQ(0, lua_pcall(L(), 1, 1, 0));
    // Even while the effect runs, getGrid returns a fresh grid and not the one the node is using.
    EXPECT_NE(node->getGrid(), tolua_tousertype(L(), -1, nullptr));
    lua_pop(L(), 1);
}

TEST_F(GridRunTest, VerticesOfARunningEffect)
{
    // The amplitude is 0, so the effect itself does not displace the vertices that are read below.
    ASSERT_EQ(std::vector<std::string>{}, runChunk("w = CCWaves3D:create(1, CCSize(2, 2), 1, 0) node:runAction(w)"));
    frame();
    // A grid of 2 by 2 cells has 3 by 3 vertices, so (2, 2) is the last valid position. Writing
    // and reading happen in one chunk, with no frame between them in which the effect could
    // overwrite the 7.
    EXPECT_EQ((std::vector<std::string>{"7", "0", "ccVertex3F"}),
              runChunk("local v = ccVertex3F() v.x = 7 w:setVertex(CCPoint(1, 1), v) "
                       "return w:vertex(CCPoint(1, 1)).x, w:originalVertex(CCPoint(0, 0)).x, w:vertex(CCPoint(2, 2))"));
    // Cleared before each refused call so that the count of 1 belongs to that call alone.
    log.clear();
    // 3 is the first index past the vertices 0 to 2.
    runChunk("w:vertex(CCPoint(3, 0))");
    EXPECT_EQ(1u, linesContaining("ASSERT FAILED ON LUA EXECUTE: Position outside the grid").size());
    log.clear();
    runChunk("w:vertex(CCPoint(-1, 0))");
    // For a negative position only the prefix is compared, so the wording of the message is left
    // open.
    EXPECT_EQ(1u, linesContaining(kAssertFailed).size());
}

TEST_F(GridRunTest, TilesOfARunningEffect)
{
    ASSERT_EQ(std::vector<std::string>{}, runChunk(
        "s = CCShuffleTiles:create(1, CCSize(2, 2), 3) node:runAction(s)"));
    // The first frame starts the effect on the node, which gives it the tiles that the calls below
    // need.
    frame();
    // q comes from tile (1, 1), is changed, and is stored at (0, 0); reading 5 back from there
    // shows that setTile wrote the changed quad.
    EXPECT_EQ((std::vector<std::string>{"ccQuad3", "ccQuad3", "5", "CCSize"}),
              runChunk("local q = s:originalTile(CCPoint(1, 1)) q.bl.x = 5 s:setTile(CCPoint(0, 0), q) "
                       "return s:tile(CCPoint(1, 1)), q, s:tile(CCPoint(0, 0)).bl.x, s:getDelta(CCSize(1, 0))"));
    // Tiles are counted by cell, so 2 is already outside here although it is a valid vertex index.
    // A fractional position such as 0.5 is refused in the same way.
    for (const char* outside : {"s:tile(CCPoint(2, 0))", "s:getDelta(CCSize(2, 0))", "s:getDelta(CCSize(0.5, 0))"})
    {
        log.clear();
        runChunk(outside);
        EXPECT_EQ(1u, linesContaining("ASSERT FAILED ON LUA EXECUTE: Position outside the grid").size()) << outside;
    }
    // Drops the messages of the refused calls, which would otherwise disturb the check for script
    // errors at the end.
    log.clear();
    // Effects are pushed plainly: they are run in the chunk that makes them, before the frame
    // drains them from the pool.
    runChunk("node:stopAllActions() f = CCFadeOutUpTiles:create(1, CCSize(2, 2)) "
             "t = CCTurnOffTiles:create(1, CCSize(2, 2), 3) node:runAction(f) node:runAction(t)");
    frame();
    // Both effects work on the grid of the one node. Tile (0, 0) is turned on and then off again,
    // which leaves its corner at 0, while (0, 1) is turned on through t and read through f as
    // greater than 0.
    EXPECT_EQ((std::vector<std::string>{"0", "true"}),
              runChunk("t:turnOffTile(CCPoint(1, 1)) f:turnOnTile(CCPoint(0, 0)) f:transformTile(CCPoint(1, 0), 0.5) "
                       "t:turnOnTile(CCPoint(0, 1)) f:turnOffTile(CCPoint(0, 0)) "
                       "return f:tile(CCPoint(0, 0)).tr.x, f:tile(CCPoint(0, 1)).tr.x > 0"));
    EXPECT_EQ(std::vector<std::string>{}, linesContaining("[LUA ERROR]"));
}

TEST_F(GridRunTest, StopGridEndsTheGrid)
{
    EXPECT_LE(0, runToEnd("CCSequence:createWithTwoActions(CCWaves3D:create(0.1, CCSize(4, 4), 1, 5), CCStopGrid:create())",
                          kMaxFrames));
    // Stopping deactivates the grid but leaves the object on the node, so code that looks for a
    // finished effect has to ask isActive and not test for null.
    ASSERT_NE(nullptr, node->getGrid());
    EXPECT_FALSE(node->getGrid()->isActive());
}

TEST_F(GridRunTest, ProgressActionsDriveAProgressTimer)
{
    CCSprite* sprite = CCSprite::createWithTexture(spritekit::createWhiteTexture());
    CCProgressTimer* timer = CCProgressTimer::create(sprite);
    // The timer joins the scene so that frame() advances the actions run on it.
    scene->addChild(timer);
    // It is exposed as a plain CCNode, which is enough for the runAction calls made below.
    setGlobalObject("timer", timer, "CCNode");
    ASSERT_EQ(std::vector<std::string>{}, runChunk("timer:runAction(CCProgressFromTo:create(0.2, 10, 90))"));
    // Twenty frames outlast the 0.2 second action, so the percentage has settled on its end value.
    for (int i = 0; i < 20; ++i)
        frame();
    EXPECT_FLOAT_EQ(90.0f, timer->getPercentage());
    // CCProgressTo is given only an end value; it starts from the 90 left by the previous action
    // and goes down to 40.
    ASSERT_EQ(std::vector<std::string>{}, runChunk("timer:runAction(CCProgressTo:create(0.2, 40))"));
    for (int i = 0; i < 20; ++i)
        frame();
    EXPECT_FLOAT_EQ(40.0f, timer->getPercentage());
}

} // namespace
