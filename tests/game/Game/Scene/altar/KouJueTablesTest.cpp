// The altar's fixed tables: what a sacrifice of each star gives and what each beast is.
#include <gtest/gtest.h>

#include "Game/Layer/GradePictures.h"
#include "Game/Scene/altar/KouJueBeast.h"
#include "Game/Scene/altar/KouJuePieceBoard.h"
#include "LogCapture.h"

namespace {

// Both gains come back through a reference, and the bool says whether the star has a row. The soul
// gain is the star less one, while the hero gain climbs unevenly, so 4 gives 27 for a hero but 3
// for a soul. The assertions stop at the first star without a row, before its stale zero is
// compared.
TEST(KouJueTablesTest, AHeroOrASoulGivesItsStarsExperience)
{
    struct Case
    {
        int star;
        int hero;
        int soul;
    };
    const Case cases[] = {{2, 1, 1}, {3, 6, 2}, {4, 27, 3}, {5, 72, 4}, {6, 150, 5}};
    for (const Case& c : cases)
    {
        int hero = 0;
        int soul = 0;
        ASSERT_TRUE(KouJuePieceBoard::heroGain(c.star, hero)) << c.star;
        ASSERT_TRUE(KouJuePieceBoard::soulGain(c.star, soul)) << c.star;
        EXPECT_EQ(c.hero, hero) << c.star;
        EXPECT_EQ(c.soul, soul) << c.star;
    }
}

TEST(KouJueTablesTest, AStarWithoutARowGivesNothingAndSaysSo)
{
    testkit::LogCapture log;
    // 1 and 7 lie just outside the rows for stars 2 to 6; 0 and -3 check that the lookup does not
    // index with a bad number.
    for (int star : {1, 7, 0, -3})
    {
        // A value that no row gives: a lookup that failed but still wrote 0 would show up here.
        int exp = -1;
        EXPECT_FALSE(GradePictures::altarHeroExp(star, exp)) << star;
        EXPECT_FALSE(GradePictures::altarSoulExp(star, exp)) << star;
        EXPECT_EQ(-1, exp) << "the experience was touched for star " << star;
    }
    // One message is checked at each end of the range, the hero table above it and the soul table
    // below it. Only presence matters, not how often it was logged.
    EXPECT_GT(log.countContaining("GradePictures: no altar hero experience for grade 7"), 0);
    EXPECT_GT(log.countContaining("GradePictures: no altar soul experience for grade 1"), 0);
}

TEST(KouJueTablesTest, EachBeastHasItsServerTypeBonusAndWidgets)
{
    struct Case
    {
        int type;
        int serverType;
        int bonus;
        const char* button;
        const char* levelLabel;
        const char* title;
        const char* attribute;
    };
    // The server numbers the beasts differently from the client, so attack is 0 there and life is
    // 2. Sending the client's own type would feed another beast.
    const Case cases[] = {
        {KouJueBeast::kLife, 2, 6, "btn_Ming", "Num_hp_level", "JT17.png", "A18"},
        {KouJueBeast::kDefence, 1, 2, "btn_Fang", "Num_df_level", "JT14.png", "A17"},
        {KouJueBeast::kQi, 3, 8, "btn_Qi", "Num_qi_level", "JT13.png", "A19"},
        {KouJueBeast::kAttack, 0, 3, "btn_Gong", "Num_ack_level", "JT12.png", "A16"},
    };
    for (const Case& c : cases)
    {
        const KouJueBeast* beast = KouJueBeast::of(c.type);
        // Must stop the test, since the row is read through the pointer right after.
        ASSERT_NE(nullptr, beast) << c.type;
        EXPECT_EQ(c.serverType, beast->serverType) << c.type;
        EXPECT_EQ(c.bonus, beast->bonus) << c.type;
        EXPECT_STREQ(c.button, beast->button);
        EXPECT_STREQ(c.levelLabel, beast->levelLabel);
        EXPECT_STREQ(c.title, beast->titlePicture);
        EXPECT_STREQ(c.attribute, beast->attributeKey);
    }
    // A type outside the table yields null rather than a default beast, so callers have to check
    // before reading a field.
    EXPECT_EQ(nullptr, KouJueBeast::of(4));
    EXPECT_EQ(nullptr, KouJueBeast::of(-1));
}

TEST(KouJueTablesTest, HeadFramesFollowTheStar)
{
    // Stars 2 to 6 take the picture numbered one less, so 5 gives S_wk4.png. Star 9 has no picture
    // of its own and falls back to the one for star 2.
    const std::pair<int, const char*> cases[] = {{2, "S_wk1.png"}, {3, "S_wk2.png"}, {4, "S_wk3.png"},
                                                 {5, "S_wk4.png"}, {6, "S_wk5.png"}, {9, "S_wk1.png"}};
    for (const auto& c : cases)
    {
        EXPECT_STREQ(c.second, KouJuePieceBoard::headFrame(c.first)) << c.first;
    }
}

} // namespace
