// The arithmetic both skill upgrade screens share: what a fed skill gives and what the
// running total previews.
#include <climits>

#include <gtest/gtest.h>

#include "Game/Record/RecordFixture.h"
#include "Game/Record/Skill.h"
#include "Game/Scene/skills/SkillPreview.h"

namespace {

class SkillPreviewTest : public RecordFixture
{
};

TEST_F(SkillPreviewTest, GainIsTheRowsFeedUnlessEightTenthsOfItsOwnExperienceIsMore)
{
    struct Case
    {
        int star;
        float own;
        float gain;
    };
    // Rows give 100 a star; a skill's own experience counts once it is above that.
    const Case cases[] = {{2, 0.0f, 200.0f},   {2, 200.0f, 200.0f}, {2, 300.0f, 240.0f},  {3, 299.0f, 300.0f},
                          {3, 500.0f, 400.0f}, {4, 400.0f, 400.0f}, {4, 1000.0f, 800.0f}, {5, 501.0f, 400.8f},
                          {6, 600.0f, 600.0f}, {6, 6000.0f, 4800.0f}};
    for (int star = 2; star <= 6; ++star)
    {
        resgen::SkillRow row;
        row.id = 1000 + star;
        row.star = star;
        row.type = 7000;
        row.feedExp = 100.0f * star;
        skill(row);
    }
    loadRecords();
    for (const Case& c : cases)
    {
        Skill fed(1000 + c.star);
        fed.setExp(c.own);
        EXPECT_FLOAT_EQ(c.gain, SkillPreview::gainOf(fed)) << "star " << c.star << " own " << c.own;
    }
    Skill unknown(1999);
    EXPECT_EQ(0.0f, SkillPreview::gainOf(unknown));
}

TEST(SkillPreviewArithmetic, LevelsAndBarFollowTheTable)
{
    struct Case
    {
        const char* name;
        int current;
        float total;
        int star;
        int reached;
        int next;
        int progress;
        int span;
        int percent;
    };
    const Case cases[] = {
        {"WithinTheFirstLevel", 1, 3.0f, 2, 1, 2, 3, 4, 75},
        {"FedPastTwoLevels", 1, 20.0f, 3, 3, 3, 8, 16, 50},
        {"ThreePercentShowsFive", 8, 2292.0f + 921.0f, 6, 8, 9, 921, 30720, 5},
        {"NothingYetShowsFive", 2, 4.0f, 2, 2, 3, 0, 8, 5},
        {"TopLevelIsFullAndNeedsNothing", 7, 300.0f, 3, 7, 8, 48, 0, 100},
        {"TopOfStarSix", 10, 94452.0f, 6, 10, 11, 0, 0, 100},
        // A server's experience beyond any int, or below 0, keeps the bar within its range.
        {"ExperienceBeyondAnyInt", 7, 1e30f, 3, 7, 8, INT_MAX, 0, 100},
        {"NegativeExperience", 1, -5.0f, 2, 1, 2, 0, 4, 5},
        // A level the experience does not reach: the next level is still above the current.
        {"LevelAboveItsExperience", 2, 0.0f, 2, 1, 3, 0, 4, 5},
        {"FedBelowTheLevelHeld", 5, 30.0f, 2, 4, 6, 2, 32, 6},
    };
    for (const Case& c : cases)
    {
        const SkillPreview preview = SkillPreview::of(c.current, c.total, c.star);
        EXPECT_EQ(c.reached, preview.reachedLevel) << c.name;
        EXPECT_EQ(c.next, preview.nextLevel) << c.name;
        EXPECT_EQ(c.progress, preview.progress) << c.name;
        EXPECT_EQ(c.span, preview.span) << c.name;
        EXPECT_EQ(c.percent, preview.percent) << c.name;
    }
}

TEST(SkillPreviewArithmetic, OnlyStarsTwoToSixHaveATable)
{
    EXPECT_FALSE(SkillPreview::hasTable(1));
    EXPECT_TRUE(SkillPreview::hasTable(2));
    EXPECT_TRUE(SkillPreview::hasTable(6));
    EXPECT_FALSE(SkillPreview::hasTable(7));
}

} // namespace
