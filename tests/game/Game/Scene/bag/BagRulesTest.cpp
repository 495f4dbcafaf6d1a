// The bag's prop-use table, the rename dialog's name check, the catalogue's name keys and the
// reward list's star frames: the rules the bag and catalogue screens are built on.
#include <gtest/gtest.h>

#include <string>

#include "Game/Scene/bag/BGItemListLayer.h"
#include "Game/Scene/bag/BagPropUse.h"
#include "Game/Scene/bag/IteamChangeNameLayer.h"
#include "Game/Scene/bag/S_TuJian_Info.h"

namespace {

// One expected row of the prop-use table. State and hero tab count only for props that open a
// scene; in the other rows they are fillers and are not compared.
struct UseCase
{
    int propType;
    BagPropUse::Kind kind;
    BagPropUse::Effect effect;
    int state;
    int heroTab;
};

TEST(BagPropUseTable, EachTypeHasItsUse)
{
    using K = BagPropUse::Kind;
    using E = BagPropUse::Effect;
    const int none = BagPropUse::kNoHeroTab;
    // Rows come in pairs at the two ends of a range, such as 6014 and 6018 for stamina, with
    // single types between them. 6070, 6073 and 6076 to 6083 are gaps that do nothing, and 5999
    // and 6118 lie just outside the table. Moving a range by one breaks at least one row.
    const UseCase cases[] = {
        {6000, K::kTreasure, E::kNone, SS_BaoGuo, none}, {6013, K::kTreasure, E::kNone, SS_BaoGuo, none},
        {6014, K::kConsume, E::kStamina, SS_BaoGuo, none}, {6018, K::kConsume, E::kStamina, SS_BaoGuo, none},
        {6019, K::kConsume, E::kCombat, SS_BaoGuo, none}, {6023, K::kConsume, E::kCombat, SS_BaoGuo, none},
        {6024, K::kScene, E::kNone, SS_Zhuangbei, none}, {6065, K::kScene, E::kNone, SS_Zhuangbei, none},
        {6066, K::kScene, E::kNone, SS_FuLi, none},       {6067, K::kConsume, E::kNone, SS_BaoGuo, none},
        {6068, K::kScene, E::kNone, SS_Wujiang, 1},      {6069, K::kScene, E::kNone, SS_Wujiang, 1},
        {6070, K::kNone, E::kNone, SS_BaoGuo, none},      {6071, K::kRename, E::kNone, SS_BaoGuo, none},
        {6072, K::kScene, E::kNone, SS_Wujiang, 2},      {6073, K::kNone, E::kNone, SS_BaoGuo, none},
        {6074, K::kScene, E::kNone, SS_Chat, none},       {6075, K::kGift, E::kNone, SS_BaoGuo, none},
        {6076, K::kNone, E::kNone, SS_BaoGuo, none},      {6083, K::kNone, E::kNone, SS_BaoGuo, none},
        {6084, K::kGift, E::kNone, SS_BaoGuo, none},      {6115, K::kGift, E::kNone, SS_BaoGuo, none},
        {6116, K::kConsume, E::kSilver, SS_BaoGuo, none}, {6117, K::kConsume, E::kGold, SS_BaoGuo, none},
        {6118, K::kNone, E::kNone, SS_BaoGuo, none},      {5999, K::kNone, E::kNone, SS_BaoGuo, none},
    };
    for (const UseCase& c : cases)
    {
        const BagPropUse use = BagPropUse::of(c.propType);
        EXPECT_EQ(c.kind, use.kind) << c.propType;
        EXPECT_EQ(c.effect, use.effect) << c.propType;
        // For the other kinds the target state and tab carry no meaning, so the test does not tie
        // them down.
        if (use.kind == BagPropUse::Kind::kScene)
        {
            EXPECT_EQ(c.state, use.state) << c.propType;
            EXPECT_EQ(c.heroTab, use.heroTab) << c.propType;
        }
    }
}

TEST(BagPropUseTable, DescriptionKeysHoldForAnyTypeAReplyCarries)
{
    // The key number is twice the distance from 6000, plus 2: type 6014 gives 2 * 14 + 2 = 30.
    EXPECT_EQ("Q2", BagPropUse::descriptionKey(6000));
    EXPECT_EQ("Q30", BagPropUse::descriptionKey(6014));
    // Doubling this distance does not fit in 32 bits, so the sum has to be done in a wider type: 2
    // * (2147483647 - 6000) + 2 = 4294955296.
    EXPECT_EQ("Q4294955296", BagPropUse::descriptionKey(2147483647));
    // The lowest int is written as a difference because its digits alone do not fit in an int
    // before the minus is applied.
    EXPECT_EQ("Q-4294979294", BagPropUse::descriptionKey(-2147483647 - 1));
}

TEST(BagPropUseTable, BoxesAndPacksAreOpenedTheRestUsed)
{
    for (int type : {6000, 6006, 6084, 6115})
    {
        EXPECT_TRUE(BagPropUse::opensSomething(type)) << type;
    }
    // 6007 and 6013 share the treasure kind with 6000 yet are not opened, so the kind alone cannot
    // answer this question.
    for (int type : {6007, 6013, 6014, 6075, 6083, 6116})
    {
        EXPECT_FALSE(BagPropUse::opensSomething(type)) << type;
    }
    EXPECT_TRUE(BagPropUse::isGiftPack(6084));
    EXPECT_FALSE(BagPropUse::isGiftPack(6075)) << "opened like a pack, but shows no contents first";
}

TEST(RenameCheck, EmptyLeadingBlankOrLongerThanSevenCharactersIsRefused)
{
    // Length is counted in characters, not bytes: the seven-character Chinese name takes 21 bytes
    // in UTF-8 and passes, the eight-character one fails. A blank is refused only in front, be it
    // a space, a tab or the full-width space, so "Liu Bei" is fine and its inner space counts
    // towards the seven.
    const struct
    {
        const char* name;
        bool acceptable;
    } cases[] = {
        {"", false},
        {" Liu", false},
        {"\tLiu", false},
        {"\xE3\x80\x80刘备", false},
        {"   ", false},
        {"Liu Bei", true},
        {"abcdefg", true},
        {"abcdefgh", false},
        {"七个字的好名字", true},
        {"八个字的更好名字", false},
        {"刘备", true},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.acceptable, IteamChangeNameLayer::isAcceptableName(c.name)) << "\"" << c.name << "\"";
    }
}

TEST(CatalogueName, KeysFollowTheTypesNumbering)
{
    // The letter comes from the type and the number is odd: twice the distance from the type's
    // first id, plus 1. Heroes start at 1, so 28 gives 2 * 27 + 1 = 55; ornament 5002 gives 5. A
    // type outside the list yields an empty key even with a valid-looking id.
    const struct
    {
        int type;
        int id;
        const char* key;
    } cases[] = {
        {S_TuJian_Info::kHero, 1, "J1"},     {S_TuJian_Info::kHero, 28, "J55"},
        {S_TuJian_Info::kWeapon, 2000, "L1"}, {S_TuJian_Info::kArmour, 3001, "M3"},
        {S_TuJian_Info::kHorse, 4000, "N1"},  {S_TuJian_Info::kOrnament, 5002, "P5"},
        {S_TuJian_Info::kSkill, 1000, "K1"},  {S_TuJian_Info::kSkill, 1001, "K3"},
        {6, 2000, ""},                        {-1, 2000, ""},
    };
    for (const auto& c : cases)
    {
        S_TuJian_Info entry;
        entry.type = c.type;
        entry.id = c.id;
        EXPECT_EQ(c.key, entry.GetNameKey()) << c.type << "/" << c.id;
    }
}

TEST(BagRewardFrame, StarsTwoToSixHaveAFrame)
{
    // Stars without a frame give an empty string and not null, so the result can be compared or
    // tested as text. From 2 to 6 the picture number is the star plus 5, a different set from the
    // altar's head frames.
    EXPECT_STREQ("", BGItemListLayer::frameOfStar(1));
    EXPECT_STREQ("S_wk7.png", BGItemListLayer::frameOfStar(2));
    EXPECT_STREQ("S_wk11.png", BGItemListLayer::frameOfStar(6));
    EXPECT_STREQ("", BGItemListLayer::frameOfStar(7));
}

} // namespace
