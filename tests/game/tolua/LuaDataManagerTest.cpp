/*
 * Runs short Lua chunks against the live player record and checks what the script-facing functions
 * return, change, open and announce. A test first fills the record through the fixture's hero
 * helpers, C++ setters or the scripts themselves, then calls into Lua with show or run, and
 * compares the returned text or looks at the record, the running scene, the event count or the
 * log. The parameterised suites keep one body each and take the script text and the expected
 * answer from a table of cases. Globals set by one chunk, such as show, holder and armature, stay
 * visible to the later chunks of the same test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CCDirector.h"
#include "Editor/GUI/UILabel.h"
#include "Game/Layer/rewards/ChuangGuanGift.h"
#include "Game/SLayer/EventProbe.h"
#include "Game/Record/Consumable.h"
#include "Game/Record/Hero.h"
#include "Game/Record/PlayerRecord.h"
#include "Game/SLayer/LuaChoseLayer.h"
#include "Game/SLayer/ZhiDianReslt.h"
#include "LogCapture.h"
#include "ScriptModuleFixture.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "network/DataContainer.h"
#include "network/GameEvent.h"
#include "network/Gift.h"
#include "sprite_nodes/CCSpriteFrameCache.h"

using namespace engine2d;

namespace {

// Every value a call returns, joined by commas; "nothing" when it returns none.
const char kShow[] = R"(
function show(...)
    if select('#', ...) == 0 then return 'nothing' end
    local parts = {}
    for i = 1, select('#', ...) do parts[#parts + 1] = tostring((select(i, ...))) end
    return table.concat(parts, ',')
end)";

class LuaDataManager : public ScriptModuleFixture
{
protected:
    void SetUp() override
    {
        ScriptModuleFixture::SetUp();
        // Without a view the base set-up returns before it installs Lua, so this check has to come
        // before the first run.
        if (!view)
        {
            GTEST_SKIP() << "no GL surface";
        }
        // Defines the global Lua function that the C++ show below wraps around its calls.
        run(kShow);
    }

    // The text is pasted in as an argument list, so it may hold several calls: two counts
    // separated by a comma come back as "2,1". Lua cuts every call but the last to one value. A
    // returned nil reads as "nil", while a call that returns no value at all reads as "nothing".
    std::string show(const std::string& call) { return run("result = show(" + call + ")"); }

    CCNode* sceneChild(int tag) { return CCDirector::sharedDirector()->getRunningScene()->getChildByTag(tag); }

    // The line-up: hero 3 (star 3) and hero 31 (star 4); the pack: hero 32 (star 5).
    void addThreeHeroes()
    {
        // The order matters to the index tests: hero 3 becomes line-up index 0 and hero 31 index
        // 1.
        addLineupHero(3, "u3");
        addLineupHero(31, "u31");
        addPackHero(32, "u32");
    }
};

struct CallCase
{
    const char* name;
    const char* call;
    const char* expected;
};

class LuaDataCalls : public LuaDataManager, public ::testing::WithParamInterface<CallCase>
{
};

TEST_P(LuaDataCalls, AnswerAsTheRecordAndTablesSay)
{
    addThreeHeroes();
    // The silver cases measure against this number: a count of 100 is held, 101 is not, and
    // getYinbi answers 100.
    player()->setCoinNum(100);
    EXPECT_EQ(GetParam().expected, show(GetParam().call));
}

// The index cases sit just past the ends of the lists: two line-up heroes fill 0 and 1, so 2 is
// refused, and one pack hero fills 0, so 1 is refused. Unsuitable arguments and unknown ids give
// no value at all, whereas the absent invite code is a real nil. The name of a case becomes part
// of the test name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Calls, LuaDataCalls,
    ::testing::Values(
        CallCase{"GoldIsStarFive", "DataManager:getStarByType(21002)", "5"},
        CallCase{"SilverIsStarFour", "DataManager:getStarByType(21001)", "4"},
        CallCase{"AnNpcIsStarTwo", "DataManager:getStarByType(8000)", "2"},
        CallCase{"PropByteFiveIsStarTwo", "DataManager:getStarByType(6004)", "2"},
        CallCase{"PropByteSixIsStarThree", "DataManager:getStarByType(6030)", "3"},
        CallCase{"PropByteTwentySixHasNone", "DataManager:getStarByType(6040)", "nothing"},
        CallCase{"HeroByItsRow", "DataManager:getStarByType(31)", "4"},
        CallCase{"HeroWithoutARowHasNone", "DataManager:getStarByType(999)", "nothing"},
        CallCase{"StarOfATableIsNothing", "DataManager:getStarByType({})", "nothing"},
        CallCase{"StringTableText", "DataManager:getString('A609')", "选择武将"},
        CallCase{"MissingKeyIsItself", "DataManager:getString('NO_SUCH_KEY')", "NO_SUCH_KEY"},
        CallCase{"NameOutsideEveryRangeIsNothing", "DataManager:getNameByType(30000)", "nothing"},
        CallCase{"DescriptionOutsideEveryRangeIsNothing", "DataManager:getDesByType(30000)", "nothing"},
        CallCase{"CountZeroIsNeverHeld", "PlayerRecord:hasItem(21001, 0)", "false"},
        CallCase{"CountWithinTheSilver", "PlayerRecord:hasItem(21001, 100)", "true"},
        CallCase{"CountBeyondTheSilver", "PlayerRecord:hasItem(21001, 101)", "false"},
        CallCase{"HasItemCountNotANumber", "PlayerRecord:hasItem(21001, 'x')", "nothing"},
        CallCase{"LineupBeyondTheList", "PlayerRecord:getHero(2)", "nothing"},
        CallCase{"LineupNegativeIndex", "PlayerRecord:getHero(-1)", "nothing"},
        CallCase{"PackBeyondTheList", "PlayerRecord:getPackHero(1)", "nothing"},
        CallCase{"Counts", "PlayerRecord:getHeroNum(), PlayerRecord:getPackHeroNum()", "2,1"},
        CallCase{"UniqueIdPackFirst", "PlayerRecord:getHeroUniqueId(32)", "u32"},
        CallCase{"UniqueIdOfAHeroNotHeld", "PlayerRecord:getHeroUniqueId(5)", "nothing"},
        CallCase{"NoInviteCodeIsNil", "PlayerRecord:getYaoqingMa()", "nil"},
        CallCase{"InstanceCallsWorkTheSame", "PlayerRecord:instance():getYinbi()", "100"},
        CallCase{"NotBoundToWeibo", "PlayerRecord:isBindWeibo()", "false"}),
    [](const ::testing::TestParamInfo<CallCase>& info) { return std::string(info.param.name); });

// Head image, star, name, design id and level, as the record's hero has them.
std::string heroValues(const Hero* hero)
{
    // Uses the order and the commas of show, so the two texts can be compared directly. The hero
    // must not be null.
    return std::string(hero->GetHeadImageName()) + "," + std::to_string(hero->GetStar()) + "," + hero->GetHeroName() +
           "," + std::to_string(hero->GetID()) + "," + std::to_string(hero->GetLevel());
}

TEST_F(LuaDataManager, HeroesIndexFromZero)
{
    addThreeHeroes();
    // The expected text is read from the record's own hero, so head image and name follow the
    // design tables instead of being repeated here.
    EXPECT_EQ(heroValues(player()->GetHero(0)), show("PlayerRecord:getHero(0)"));
    EXPECT_EQ(heroValues(player()->GetHero(1)), show("PlayerRecord:getHero(1)"));
    EXPECT_EQ(heroValues(player()->GetPackHero(0)), show("PlayerRecord:getPackHero(0)"));
    // select(4, ...) passes on the fourth value and everything after it, here id and level. The
    // extra parentheses cut that to the id, giving "3" and not "3,1".
    EXPECT_EQ("3", show("(select(4, PlayerRecord:getHero(0)))"));
    EXPECT_EQ("32", show("(select(4, PlayerRecord:getPackHero(0)))"));
}

TEST_F(LuaDataManager, SortHeroOrdersLineupAndPackByStar)
{
    // Stars 3, 5 and 4 go in, with the lowest in the line-up, so neither the order of adding nor
    // line-up before pack would give 5, 4, 3.
    addLineupHero(3, "u3");
    addPackHero(32, "u32");
    addPackHero(31, "u31");
    run("PlayerRecord:sortHero()");
    // The star is the second value returned for a hero, so each call drops the first into _ and
    // keeps the next.
    EXPECT_EQ("5 4 3", run("local _, a = PlayerRecord:getAllHeroSort(0) local _, b = PlayerRecord:getAllHeroSort(1) "
                           "local _, c = PlayerRecord:getAllHeroSort(2) result = a .. ' ' .. b .. ' ' .. c"));
    // Three heroes fill the indices 0 to 2, so 3 is the first one past the end.
    EXPECT_EQ("nothing", show("PlayerRecord:getAllHeroSort(3)"));
}

TEST_F(LuaDataManager, SortedHeroesGoneFromTheRecordAreNotReturned)
{
    addLineupHero(3, "u3");
    run("PlayerRecord:sortHero()");
    // The sorted list was built before this and is not rebuilt, so its entry now refers to a hero
    // the record no longer has.
    player()->RemoveAllHero();
    testkit::LogCapture log;
    EXPECT_EQ("nothing", show("PlayerRecord:getAllHeroSort(0)"));
    EXPECT_NE(0, log.countContaining("PlayerRecord.getAllHeroSort: no hero at index 0"));
    // The newcomer has another design id and sits in the pack, but carries the same unique id
    // "u3". The old list entry finds it without a new sort, which shows that entries are matched
    // to heroes by unique id at the time of the call.
    addPackHero(31, "u3");
    EXPECT_EQ("31", run("local _, _, _, id = PlayerRecord:getAllHeroSort(0) result = id"));
}

TEST_F(LuaDataManager, SortHeroWithExtraValuesOnlyEmptiesTheList)
{
    addLineupHero(3, "u3");
    run("PlayerRecord:sortHero()");
    // The hero is still in the record, so an ordinary sort would list it again. With an extra
    // argument the old list is dropped and not refilled, which the fixture's tear-down also relies
    // on.
    run("PlayerRecord:sortHero(1)");
    EXPECT_EQ("nothing", show("PlayerRecord:getAllHeroSort(0)"));
}

struct NumberCase
{
    const char* name;
    const char* call;
    // Getter of the number that the call should change, applied to the player's record with ->*.
    int (PlayerRecord::*read)();
    int expected;
};

class LuaNumberSetters : public LuaDataManager, public ::testing::WithParamInterface<NumberCase>
{
};

TEST_P(LuaNumberSetters, ChangeTheRecordAndAnnounceIt)
{
    // Stamina starts at 10 so that adding 5 gives 15; a setter that replaced the value would leave
    // 5.
    player()->setFightPowerNum(10);
    // Created after the stamina is set and before the script runs, so the count covers the script
    // call alone.
    EventProbe probe(GameEvent::kPlayerNumbersChanged);
    run(GetParam().call);
    EXPECT_EQ(GetParam().expected, (player()->*GetParam().read)());
    EXPECT_EQ(1, probe.count);
}

// 120.9 is expected to arrive as 120: the fraction is dropped, where rounding would give 121.
INSTANTIATE_TEST_SUITE_P(
    Setters, LuaNumberSetters,
    ::testing::Values(NumberCase{"Gold", "PlayerRecord:setYuanbao(120.9)", &PlayerRecord::getGoldNum, 120},
                      NumberCase{"Silver", "PlayerRecord:setYinbi(3000)", &PlayerRecord::getCoinNum, 3000},
                      NumberCase{"StaminaIsAdded", "PlayerRecord:addDrinkTi(5)", &PlayerRecord::getFightPowerNum, 15}),
    [](const ::testing::TestParamInfo<NumberCase>& info) { return std::string(info.param.name); });

TEST_F(LuaDataManager, SettersWithTheWrongValuesDoNothing)
{
    EventProbe probe(GameEvent::kPlayerNumbersChanged);
    // One call gets text in place of a number, one lacks its argument and one has an argument too
    // many. None of them may raise the event.
    run("PlayerRecord:setYuanbao('x') PlayerRecord:setYinbi() PlayerRecord:addDrinkTi(1, 2)");
    EXPECT_EQ(0, probe.count);
}

TEST_F(LuaDataManager, GiftsAndPropsChangeTheRecord)
{
    EXPECT_EQ("true", show("PlayerRecord:addGift('p1', 6004, 2, 1)"));
    EXPECT_EQ("2", show("PlayerRecord:getDaojuNum(6004)"));
    // Takes away a single piece, so the count of 2 drops to 1.
    run("PlayerRecord:delItem('p1', 6004)");
    EXPECT_EQ("1", show("PlayerRecord:getDaojuNum(6004)"));
    // Type 21001 is silver, so the amount shows up in the record's coin number.
    EXPECT_EQ("true", show("PlayerRecord:addGift('', 21001, 50, 1)"));
    EXPECT_EQ(50, player()->getCoinNum());
}

TEST_F(LuaDataManager, RemoveConsumableStopsAtZeroAndKeepsTheProp)
{
    run("PlayerRecord:addGift('p1', 6004, 1, 1)");
    // The count goes from 1 to 0 and the second removal leaves it at 0, without going negative or
    // dropping the entry.
    run("PlayerRecord:removeConsumable(6004) PlayerRecord:removeConsumable(6004)");
    ASSERT_NE(nullptr, player()->getConsumableByType(6004));
    EXPECT_EQ(0, player()->getConsumableByType(6004)->getCount());
    EXPECT_EQ("0", show("PlayerRecord:getDaojuNum(6004)"));
}

TEST_F(LuaDataManager, InviteCodeWhenThereIsOne)
{
    player()->setInvite_code("ABC123");
    EXPECT_EQ("ABC123", show("PlayerRecord:getYaoqingMa()"));
}

TEST_F(LuaDataManager, ChoseLayerOpensOnce)
{
    run("LuaLayer:addChoseLayer() LuaLayer:addChoseLayer()");
    int layers = 0;
    CCArray* children = CCDirector::sharedDirector()->getRunningScene()->getChildren();
    for (unsigned int i = 0; i < children->count(); ++i)
    {
        // Counts by class over all children, because a lookup by tag returns a single node and
        // would not reveal a second layer.
        layers += dynamic_cast<LuaChoseLayer*>(static_cast<CCNode*>(children->objectAtIndex(i))) ? 1 : 0;
    }
    EXPECT_EQ(1, layers);
    EXPECT_NE(nullptr, dynamic_cast<LuaChoseLayer*>(sceneChild(LuaChoseLayer::kTag)));
}

TEST_F(LuaDataManager, OpenResultWithANilGainShowsZero)
{
    addPackHero(32, "u32");
    // The nil stands where the gain is expected and has to be shown as "0", not stop the panel
    // from opening.
    run("PlayerRecord:openResult(32, nil)");
    ASSERT_EQ(1, childrenAtZ(1));
    ZhiDianReslt* panel = nullptr;
    CCArray* children = CCDirector::sharedDirector()->getRunningScene()->getChildren();
    for (unsigned int i = 0; i < children->count() && !panel; ++i)
    {
        panel = dynamic_cast<ZhiDianReslt*>(static_cast<CCNode*>(children->objectAtIndex(i)));
    }
    // Stops the test here, since the next line dereferences the panel.
    ASSERT_NE(nullptr, panel);
    EXPECT_STREQ("0", static_cast<extension::UILabel*>(panel->getWidgetByName("addExpLable"))->getStringValue());
}

TEST_F(LuaDataManager, OpenResultForAHeroNotHeldOpensNothing)
{
    testkit::LogCapture log;
    // Hero 32 exists in the design tables but was not added to this record, so a log line replaces
    // the panel.
    run("PlayerRecord:openResult(32, 100)");
    EXPECT_EQ(0, childrenAtZ(1));
    EXPECT_NE(0, log.countContaining("ZhiDianReslt: the player has no hero 32"));
}

struct ArmatureCase
{
    const char* name;
    const char* parent;
    // True when the armature should hang from the given node, false when it should fall back to
    // the running scene.
    bool onTheNode;
};

class LuaArmatureParents : public LuaDataManager, public ::testing::WithParamInterface<ArmatureCase>
{
};

TEST_P(LuaArmatureParents, OnlyANodeHoldsTheArmature)
{
    // holder is a global so that the following chunks can name it, and adding it to the scene
    // keeps the node alive between them.
    run("holder = CCNode:create() scene:addChild(holder)");
    // The parent is inserted as Lua source: holder means the node itself, while 'holder' in quotes
    // is just a string and so falls back to the scene.
    run(std::string("armature = PlayerRecord:CCArmatureDataManager('4xing', '4xing', 10.7, 20, ") + GetParam().parent +
        ", 3)");
    const std::string parent = run("result = armature:getParent() == holder and 'node' or "
                                   "(armature:getParent() == scene and 'scene' or 'other')");
    EXPECT_EQ(GetParam().onTheNode ? "node" : "scene", parent);
    // The x position was given as 10.7 and reads back as 10, so positions are cut to whole
    // numbers.
    EXPECT_EQ("10 20", run("result = armature:getPositionX() .. ' ' .. armature:getPositionY()"));
}

INSTANTIATE_TEST_SUITE_P(Parents, LuaArmatureParents,
                         ::testing::Values(ArmatureCase{"ANode", "holder", true}, ArmatureCase{"Nil", "nil", false},
                                           ArmatureCase{"ATable", "{}", false},
                                           ArmatureCase{"AString", "'holder'", false}),
                         [](const ::testing::TestParamInfo<ArmatureCase>& info) { return std::string(info.param.name); });

TEST_F(LuaDataManager, ArmatureRegistersEverySheetOfItsFileBase)
{
    // Without the y position the call is refused and returns no value.
    EXPECT_EQ("nothing", show("PlayerRecord:CCArmatureDataManager('4xing', '4xing', 0)"));
    // Leaving out the parent and the last argument is allowed, and the armature then goes on the
    // scene.
    run("armature = PlayerRecord:CCArmatureDataManager('4xing', '4xing', 0, 0)");
    EXPECT_EQ("true", run("result = tostring(armature:getParent() == scene)"));
    CCSpriteFrameCache* frames = CCSpriteFrameCache::sharedSpriteFrameCache();
    // The sheet number follows the file base: the frame from 4xing1 must be in the cache, while
    // the lookup for 4xing2 has to come back empty.
    EXPECT_NE(nullptr, frames->spriteFrameByName("4xing1_part.png"));
    EXPECT_EQ(nullptr, frames->spriteFrameByName("4xing2_part.png"));
}

TEST_F(LuaDataManager, GiftViewShowsOneGiftOfLevelOne)
{
    // The arguments are type, id and count. The level is not passed and is filled in as 1.
    run("PlayerRecord:getGiftView(6004, 'p9', 3)");
    const std::vector<Gift> gifts = DataContainer::getInstance()->getGiftData();
    ASSERT_EQ(1u, gifts.size());
    EXPECT_EQ(6004, gifts[0].giftType);
    EXPECT_EQ("p9", gifts[0].id);
    EXPECT_EQ(3, gifts[0].num);
    EXPECT_EQ(1, gifts[0].level);
    ChuangGuanGift* panel = nullptr;
    CCArray* children = CCDirector::sharedDirector()->getRunningScene()->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
    {
        // Keeps the first panel found and leaves it alone for the rest of the loop.
        panel = panel ? panel : dynamic_cast<ChuangGuanGift*>(static_cast<CCNode*>(children->objectAtIndex(i)));
    }
    ASSERT_NE(nullptr, panel) << "the campaign reward panel on the running scene";
    EXPECT_EQ(0, panel->currentIndex());
    EXPECT_NE(nullptr, panel->currentView()) << "the one reward's card";
}

} // namespace
