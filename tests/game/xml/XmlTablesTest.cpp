/*
 * Checks how the XML design tables treat repeated keys, missing or broken files, odd attributes,
 * repeated loads and clearing. Each table case bundles a file name, a content builder, a loader
 * and a set of lookups, and three parameterised tests run these same cases under different
 * conditions. The tables are reached through getInstance and keep their entries from one load to
 * the next, so the order of writing, loading and clearing within a test decides what the lookups
 * find. The tests at the end write small files of their own for rules that the shared cases do not
 * cover.
 */
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DesignDataFixture.h"
#include "LogCapture.h"
#include "xml/XmlHeroExp.h"
#include "xml/XmlHeroPosition.h"
#include "xml/XmlLibao.h"
#include "xml/XmlRankScore.h"
#include "xml/XmlResource.h"
#include "xml/XmlSkillBook.h"
#include "xml/XmlVip.h"
#include "xml/XmlWeiJiaoRule.h"

using resgen::XmlTableWriter;

namespace {

// One table file, how to load it, and what its lookups must answer afterwards.
struct TableCase
{
    const char* name;
    const char* file;
    // A function and not a finished document, so the content is built when a test asks for it and
    // can be built again for another test.
    std::function<XmlTableWriter()> content;
    std::function<void()> load;
    // Runs after a good load and again after a failed reload, so it must hold in both situations.
    std::function<void()> check;
};

// GoogleTest finds this by argument type and prints the case name in failure messages, instead of
// the raw bytes of the struct.
void PrintTo(const TableCase& c, std::ostream* os)
{
    *os << c.name;
}

// Type 1001 appears twice with different images. The entry of type 2 has an ampersand in its small
// image and no large image, for the checks on entities and missing attributes.
XmlTableWriter twoResourcesOfOneType()
{
    return XmlTableWriter("root")
        .entry("item", {{"type", "1001"}, {"img_s", "first_s.png"}, {"img_l", "first_l.png"}})
        .entry("item", {{"type", "1001"}, {"img_s", "second_s.png"}, {"img_l", "second_l.png"}})
        .entry("item", {{"type", "2"}, {"img_s", "a&b.png"}});
}

// The two entries of level 3 have level 4 between them, so the repeated key is not simply the
// neighbouring entry.
XmlTableWriter twoVipLevelsThree()
{
    return XmlTableWriter("vips")
        .entry("vip", {{"level", "3"}, {"money", "300"}})
        .entry("vip", {{"level", "4"}, {"money", "400"}})
        .entry("vip", {{"level", "3"}, {"money", "333"}});
}

// Ranks 5 to 10 lie in both bands, with a different score in each.
XmlTableWriter overlappingBands()
{
    return XmlTableWriter("root")
        .entry("band", {{"min", "1"}, {"max", "10"}, {"score", "100"}})
        .entry("band", {{"min", "5"}, {"max", "20"}, {"score", "50"}});
}

// A child belongs to the entry written just before it, so the order of the chain is the structure
// of the file. Type 1 comes back with none of its earlier ranks, and its new rank 3 is itself
// repeated.
XmlTableWriter twoRulesOfTypeOne()
{
    return XmlTableWriter("root")
        .entry("rule", {{"type", "1"}})
        .child("reward", {{"rank", "1"}, {"coin", "1000"}, {"yuanbao", "10"}})
        .child("reward", {{"rank", "2"}, {"coin", "500"}, {"yuanbao", "5"}})
        .entry("rule", {{"type", "2"}})
        .child("reward", {{"rank", "1"}, {"coin", "2000"}, {"yuanbao", "20"}})
        .entry("rule", {{"type", "1"}})
        .child("reward", {{"rank", "3"}, {"coin", "30"}, {"yuanbao", "3"}})
        .child("reward", {{"rank", "3"}, {"coin", "33"}, {"yuanbao", "4"}});
}

// The name of the value attribute is a parameter, while level and to_next_level are fixed. Both
// entries use level 1, with 10 and 5 first, then 11 and 6.
XmlTableWriter repeatedLevels(const char* valueName)
{
    return XmlTableWriter("root")
        .entry("level", {{"level", "1"}, {valueName, "10"}, {"to_next_level", "5"}})
        .entry("level", {{"level", "1"}, {valueName, "11"}, {"to_next_level", "6"}});
}

// The later entry also has a negative x, so the same case covers reading a sign.
XmlTableWriter repeatedHeroPositions()
{
    return XmlTableWriter("root")
        .entry("hero", {{"type", "7"}, {"x", "1"}, {"y", "2"}})
        .entry("hero", {{"type", "7"}, {"x", "-3"}, {"y", "4"}});
}

// Both bags have type 1 but share no item, so it is visible whether the second one replaced the
// first, was merged into it or was ignored.
XmlTableWriter twoBagsOfTypeOne()
{
    return XmlTableWriter("root")
        .entry("bag", {{"type", "1"}})
        .child("item", {{"type", "6000"}, {"num", "2"}})
        .child("item", {{"type", "21001"}, {"num", "1000"}})
        .child("item", {{"type", "2000"}, {"num", "1"}})
        .entry("bag", {{"type", "1"}})
        .child("item", {{"type", "21002"}, {"num", "50"}});
}

// The rule for a repeated key differs between tables: resources, rank bands and gift bags keep the
// first match, while VIP levels, rules, skill books, hero experience and hero positions keep the
// last.
const TableCase kDuplicateCases[] = {
    {"ResourceFirstEntryWins", "res.xml", twoResourcesOfOneType, [] { XmlResource::getInstance()->loadXml(); },
     [] {
         // The assertion that follows guards the member reads, because an unknown type gives a
         // null pointer.
         const st_resource* resource = XmlResource::getInstance()->getResByType(1001);
         ASSERT_NE(nullptr, resource);
         EXPECT_EQ(1001, resource->type);
         EXPECT_EQ("first_s.png", resource->img_s);
         EXPECT_EQ("first_l.png", resource->img_l);
         // Entities are processed; a missing attribute reads as empty.
         ASSERT_NE(nullptr, XmlResource::getInstance()->getResByType(2));
         EXPECT_EQ("a&b.png", XmlResource::getInstance()->getResByType(2)->img_s);
         EXPECT_EQ("", XmlResource::getInstance()->getResByType(2)->img_l);
         EXPECT_EQ(nullptr, XmlResource::getInstance()->getResByType(3));
     }},
    {"VipLastEntryWins", "vip.xml", twoVipLevelsThree, [] { XmlVip::getInstance()->loadXml(); },
     [] {
         EXPECT_EQ(333, XmlVip::getInstance()->getMoneyByLevel(3));
         EXPECT_EQ(400, XmlVip::getInstance()->getMoneyByLevel(4));
         // An unknown level answers 0, so it cannot be told apart from a level whose money is 0.
         EXPECT_EQ(0, XmlVip::getInstance()->getMoneyByLevel(5));
     }},
    {"RankScoreFirstBandHoldingTheRank", "rank_score.xml", overlappingBands,
     [] { XmlRankScore::getInstance()->loadXml(); },
     [] {
         // Rank 7 fits both 1 to 10 and 5 to 20, and the band that comes first in the file gives
         // 100.
         EXPECT_EQ(100, XmlRankScore::getInstance()->getScoreByRank(7));
         // Ranks 1 and 20 are the outer ends of the bands and still score, so both limits are
         // inclusive. Ranks 0 and 25 fit no band and score 0.
         EXPECT_EQ(100, XmlRankScore::getInstance()->getScoreByRank(1));
         EXPECT_EQ(50, XmlRankScore::getInstance()->getScoreByRank(20));
         EXPECT_EQ(0, XmlRankScore::getInstance()->getScoreByRank(25));
         EXPECT_EQ(0, XmlRankScore::getInstance()->getScoreByRank(0));
     }},
    {"WeiJiaoLaterRuleReplacesTheWholeRule", "weijiao_rule.xml", twoRulesOfTypeOne,
     [] { XmlWeiJiaoRule::getInstance()->loadXml(); },
     [] {
         const XmlWeiJiaoRule* rules = XmlWeiJiaoRule::getInstance();
         // Rank 1 existed only in the first rule of type 1. A reward of 0 shows that the later
         // rule replaced it completely and was not merged with it.
         EXPECT_EQ(0, rules->getReward(1, 1).coin);
         EXPECT_EQ(0, rules->getReward(1, 1).yuanbao);
         // Within one rule a repeated rank keeps its last reward, so 33 and 4 win over 30 and 3.
         EXPECT_EQ(33, rules->getReward(1, 3).coin);
         EXPECT_EQ(4, rules->getReward(1, 3).yuanbao);
         EXPECT_EQ(2000, rules->getReward(2, 1).coin);
         EXPECT_EQ(20, rules->getReward(2, 1).yuanbao);
         // A known rule without the rank, and an unknown rule.
         EXPECT_EQ(0, rules->getReward(2, 2).coin);
         EXPECT_EQ(0, rules->getReward(2, 2).yuanbao);
         EXPECT_EQ(0, rules->getReward(5, 1).coin);
         EXPECT_EQ(0, rules->getReward(5, 1).yuanbao);
     }},
    {"SkillBookLastEntryWins", "skill_book.xml", [] { return repeatedLevels("exp"); },
     [] { XmlSkillBook::getInstance()->loadXml(); },
     [] {
         EXPECT_EQ(11, XmlSkillBook::getInstance()->getExpByLevel(1));
         EXPECT_EQ(0, XmlSkillBook::getInstance()->getExpByLevel(2));
     }},
    {"HeroExpLastEntryWins", "hero_exp.xml", [] { return repeatedLevels("exp"); },
     [] { XmlHeroExp::getInstance()->loadXml(); },
     [] {
         const st_hero_exp* level = XmlHeroExp::getInstance()->getExpInfoByLevel(1);
         ASSERT_NE(nullptr, level);
         EXPECT_EQ(1, level->level);
         EXPECT_EQ(11, level->exp);
         // Taken from the same entry as the 11 above, so the whole row is replaced and not just
         // one value.
         EXPECT_EQ(6, level->to_next_level);
         EXPECT_EQ(nullptr, XmlHeroExp::getInstance()->getExpInfoByLevel(2));
     }},
    {"HeroPositionLastEntryWins", "hero_position.xml", repeatedHeroPositions,
     [] { XmlHeroPosition::getInstance()->loadXml(); },
     [] {
         const st_hero_position* position = XmlHeroPosition::getInstance()->getHeroPositionByType(7);
         ASSERT_NE(nullptr, position);
         EXPECT_EQ(7, position->type);
         EXPECT_EQ(-3, position->x);
         EXPECT_EQ(4, position->y);
         EXPECT_EQ(nullptr, XmlHeroPosition::getInstance()->getHeroPositionByType(8));
     }},
    {"GiftBagFirstBagWinsItemsInFileOrder", "gifts.xml", twoBagsOfTypeOne, [] { XmlLibao::getInstance()->loadXml(); },
     [] {
         const st_libao* bag = XmlLibao::getInstance()->getLibaoByType(1);
         ASSERT_NE(nullptr, bag);
         EXPECT_EQ(1, bag->type);
         // Three items means that the second bag's single item neither replaced the list nor was
         // added to it. The assertion also guards the indexing below.
         ASSERT_EQ(3u, bag->items.size());
         EXPECT_EQ(6000, bag->items[0].type);
         EXPECT_EQ(2, bag->items[0].num);
         EXPECT_EQ(21001, bag->items[1].type);
         EXPECT_EQ(1000, bag->items[1].num);
         EXPECT_EQ(2000, bag->items[2].type);
         EXPECT_EQ(nullptr, XmlLibao::getInstance()->getLibaoByType(2));
     }},
};

class XmlTable : public DesignDataFixture, public ::testing::WithParamInterface<TableCase>
{
};

TEST_P(XmlTable, KeepsItsEntriesByItsRuleForRepeatedKeys)
{
    writeXml(GetParam().file, GetParam().content());
    // Capture starts after the file is written, so the log holds just what the load itself
    // reports.
    testkit::LogCapture log;
    GetParam().load();
    EXPECT_TRUE(log.lines().empty());
    GetParam().check();
}

// No file is written here, so the load has nothing to open. The whole log is compared, so a second
// message would fail the test as well.
TEST_P(XmlTable, MissingFileLogsItsName)
{
    testkit::LogCapture log;
    GetParam().load();
    EXPECT_EQ(std::vector<std::string>{std::string("Engine2d: load ") + GetParam().file + " failed."}, log.lines());
}

TEST_P(XmlTable, MalformedFileLogsAndKeepsWhatWasLoaded)
{
    writeXml(GetParam().file, GetParam().content());
    GetParam().load();
    // Written as raw text because the writer builds complete documents. The final closing tag
    // lacks its bracket, which makes the parser reject the file.
    resources.writeFile(std::string("res/xml/") + GetParam().file, "<root><item type=\"1\"></root");
    testkit::LogCapture log;
    // The table is not cleared first. The failed load must neither remove the earlier entries nor
    // add anything from the broken file, so the original lookups still have to pass.
    GetParam().load();
    EXPECT_EQ(std::vector<std::string>{std::string("Engine2d: load ") + GetParam().file + " failed."}, log.lines());
    GetParam().check();
}

INSTANTIATE_TEST_SUITE_P(Files, XmlTable, ::testing::ValuesIn(kDuplicateCases),
                         [](const ::testing::TestParamInfo<TableCase>& info) { return std::string(info.param.name); });

class XmlTableValues : public DesignDataFixture
{
};

TEST_F(XmlTableValues, MissingOrNonIntegerAttributeReadsAsZero)
{
    // The first entry has no level and the second has the word "two", so both land on level 0,
    // where the later money of 80 wins over 70. The third has a proper level, but its money is not
    // a number.
    writeXml("vip.xml", XmlTableWriter("root")
                            .entry("vip", {{"money", "70"}})
                            .entry("vip", {{"level", "two"}, {"money", "80"}})
                            .entry("vip", {{"level", "5"}, {"money", "lots"}}));
    XmlVip::getInstance()->loadXml();
    EXPECT_EQ(80, XmlVip::getInstance()->getMoneyByLevel(0));
    EXPECT_EQ(0, XmlVip::getInstance()->getMoneyByLevel(5));
}

TEST_F(XmlTableValues, EntriesAreTheRootsChildrenWhateverTheirNames)
{
    // Neither the root nor the second entry uses the name found in the other skill book content,
    // yet both entries must load.
    writeXml("skill_book.xml", XmlTableWriter("anything")
                                   .entry("level", {{"level", "1"}, {"exp", "10"}})
                                   .entry("other", {{"level", "2"}, {"exp", "20"}}));
    XmlSkillBook::getInstance()->loadXml();
    EXPECT_EQ(10, XmlSkillBook::getInstance()->getExpByLevel(1));
    EXPECT_EQ(20, XmlSkillBook::getInstance()->getExpByLevel(2));
}

TEST_F(XmlTableValues, SecondLoadWithoutClearAddsTheFileAgain)
{
    writeXml("rank_score.xml", XmlTableWriter("root").entry("band", {{"min", "1"}, {"max", "10"}, {"score", "100"}}));
    XmlRankScore::getInstance()->loadXml();
    // The second file overwrites the first on disk, but the band already loaded stays in memory,
    // ahead of the new one.
    writeXml("rank_score.xml", XmlTableWriter("root").entry("band", {{"min", "1"}, {"max", "20"}, {"score", "7"}}));
    XmlRankScore::getInstance()->loadXml();
    // Rank 5 fits the old band and the new one, and the older one answers 100. Rank 15 fits only
    // the added band, so it gives 7.
    EXPECT_EQ(100, XmlRankScore::getInstance()->getScoreByRank(5));
    EXPECT_EQ(7, XmlRankScore::getInstance()->getScoreByRank(15));
}

TEST_F(XmlTableValues, ClearEmptiesEveryTable)
{
    writeXml("gifts.xml", twoBagsOfTypeOne());
    writeXml("res.xml", twoResourcesOfOneType());
    writeXml("rank_score.xml", overlappingBands());
    XmlLibao::getInstance()->loadXml();
    XmlResource::getInstance()->loadXml();
    XmlRankScore::getInstance()->loadXml();
    // Afterwards the lookups must answer as for unknown keys: null for the gift bag and the
    // resource, 0 for the score.
    clearXmlTables();
    EXPECT_EQ(nullptr, XmlLibao::getInstance()->getLibaoByType(1));
    EXPECT_EQ(nullptr, XmlResource::getInstance()->getResByType(1001));
    EXPECT_EQ(0, XmlRankScore::getInstance()->getScoreByRank(7));
}

} // namespace
