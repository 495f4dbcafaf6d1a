/*
 * Checks how a written level.bin becomes chapters with their stages nested inside. Each test
 * writes a table, through loadCampaign or by hand, calls load() and reads the rows back by chapter
 * id. Running numbers count chapters and stages alike in file order, and the text keys are worked
 * out from them, so the order in which a table is built decides the numbers and texts a test may
 * expect. Where a lookup or a record is refused, the log is captured and compared as well.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DesignDataFixture.h"
#include "Game/Record/CDataManager.h"
#include "LogCapture.h"

using resgen::DesignTableWriter;
using resgen::StageRow;

namespace {

// The figures follow from the stage number, so a mixed-up field shows: number 1 gives exp 10, coin
// 100 and recommended level 3. Only times is the same for every stage.
StageRow stage(int id, int number, std::vector<int32_t> drops, std::vector<int32_t> seconds = {})
{
    StageRow row;
    row.id = id;
    row.number = number;
    row.exp = 10 * number;
    row.coin = 100 * number;
    row.times = 5;
    row.dropIds = std::move(drops);
    row.secondIds = std::move(seconds);
    row.recommendedLevel = number + 2;
    return row;
}

class LevelTable : public DesignDataFixture
{
protected:
    // Chapter 1 with stages of 2, 0 and 4 drops, then chapter 101 with one stage.
    CDataManager& loadCampaign()
    {
        // The records count from 1 to 6 in this order: chapter 1 is 1, its stages are 2 to 4,
        // chapter 101 is 5 and its stage is 6. Adding or moving a record shifts the running
        // numbers and text keys that several tests expect.
        writeTable("level.bin", DesignTableWriter()
                                    .chapter(1)
                                    .stage(stage(2, 1, {6000, 2000}, {1, 2}))
                                    .stage(stage(3, 2, {}))
                                    .stage(stage(4, 3, {6001, 3000, 4000, 5000}, {1, 2, 3, 4, 5, 6, 7, 8}))
                                    .chapter(101)
                                    .stage(stage(102, 1, {6002})));
        return load();
    }
};

TEST_F(LevelTable, RecordsTakeRunningNumbersAndStagesJoinTheirChapter)
{
    CDataManager& data = loadCampaign();
    EXPECT_EQ(2, data.GetLevelNum());
    const cLevelItem* first = data.GetLevel(1);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(0, first->stageNumber);
    EXPECT_EQ(1, first->runningNumber);
    ASSERT_EQ(3u, first->stages.size());
    EXPECT_EQ(2, first->stages[0].runningNumber);
    EXPECT_EQ(3, first->stages[1].runningNumber);
    EXPECT_EQ(4, first->stages[2].runningNumber);
    EXPECT_EQ(2, first->stages[0].dropCount);
    EXPECT_EQ(0, first->stages[1].dropCount);
    EXPECT_EQ(4, first->stages[2].dropCount);
    const cLevelItem* second = data.GetLevel(101);
    ASSERT_NE(nullptr, second);
    // In chapter 1 the stage ids and running numbers happen to agree; here they part, as chapter
    // 101 is the fifth record and stage 102 the sixth.
    EXPECT_EQ(5, second->runningNumber);
    ASSERT_EQ(1u, second->stages.size());
    EXPECT_EQ(6, second->stages[0].runningNumber);
}

TEST_F(LevelTable, StageFieldsAndBothIdListsAreKept)
{
    CDataManager& data = loadCampaign();
    const cLevelItem* chapter = data.GetLevel(1);
    ASSERT_NE(nullptr, chapter);
    ASSERT_EQ(3u, chapter->stages.size());
    const subLevel& short_ = chapter->stages[0];
    EXPECT_EQ(2, short_.id);
    EXPECT_EQ(1, short_.stageNumber);
    EXPECT_EQ(10, short_.exp);
    EXPECT_EQ(100, short_.coin);
    EXPECT_EQ(5, short_.times);
    // Places without a drop read -1, so two drops fill the first two of the four slots. The second
    // list does the same over its eight.
    EXPECT_EQ(std::vector<int32_t>({6000, 2000, -1, -1}), std::vector<int32_t>(short_.dropIds, short_.dropIds + 4));
    EXPECT_EQ(2, short_.secondCount);
    EXPECT_EQ(std::vector<int32_t>({1, 2, -1, -1, -1, -1, -1, -1}),
              std::vector<int32_t>(short_.secondIds, short_.secondIds + 8));
    EXPECT_EQ(3, short_.recommendedLevel);
    // Four drops run straight into the second list, eight seconds into the level.
    const subLevel& full = chapter->stages[2];
    EXPECT_EQ(std::vector<int32_t>({6001, 3000, 4000, 5000}), std::vector<int32_t>(full.dropIds, full.dropIds + 4));
    EXPECT_EQ(8, full.secondCount);
    EXPECT_EQ(8, full.secondIds[7]);
    EXPECT_EQ(5, full.recommendedLevel);
}

TEST_F(LevelTable, StageIdOrMissingIdIsNoChapter)
{
    CDataManager& data = loadCampaign();
    // Capturing starts after the load, so the exact comparison below sees only what the lookups
    // write.
    testkit::LogCapture log;
    // Id 2 is in the table, but as a stage, so it must miss just as 201 does, which no record has.
    EXPECT_EQ(nullptr, data.GetLevel(2));
    EXPECT_EQ(nullptr, data.GetLevel(201));
    EXPECT_EQ(std::vector<std::string>({"Engine2d: cData: no row 2 in res/level.bin",
                                        "Engine2d: cData: no row 201 in res/level.bin"}),
              log.lines());
}

TEST_F(LevelTable, TextsUseTheKeysOfTheRunningNumbers)
{
    resgen::StringTableWriter strings;
    for (int n = 1; n <= 12; ++n)
    {
        // Two keys for each of the six records. The text repeats its key, so a wrong lookup names
        // the key it used.
        strings.add("C" + std::to_string(n), "text C" + std::to_string(n));
    }
    loadStrings(strings);
    CDataManager& data = loadCampaign();
    const cLevelItem* chapter = data.GetLevel(1);
    ASSERT_NE(nullptr, chapter);
    // A record with running number r has its text under C(2r-1), its detail under C(2r) and its
    // max message under C(2r-2). Stage 1 of chapter 1 has r = 2 and reads C3, C4 and C2; chapter
    // 101 has r = 5 and reads C9.
    EXPECT_EQ("text C1", chapter->GetText());
    EXPECT_EQ("text C3", chapter->GetText(1));
    EXPECT_EQ("text C4", chapter->GetTextDetail(1));
    EXPECT_EQ("text C2", chapter->GetTextMaxMess(1));
    EXPECT_EQ("text C7", chapter->GetText(3));
    EXPECT_EQ("text C6", chapter->GetTextMaxMess(3));
    EXPECT_EQ("text C9", data.GetLevel(101)->GetText());
}

TEST_F(LevelTable, TextOfAKeyTheStringTableLacksIsTheKey)
{
    CDataManager& data = loadCampaign();
    // No strings are loaded here. The stage's running number is 6, so its key is 2 * 6 - 1 = 11.
    EXPECT_EQ("C11", data.GetLevel(101)->GetText(1));
}

TEST_F(LevelTable, StageNumberOutsideTheChapterLogsAndGivesAnEmptyText)
{
    CDataManager& data = loadCampaign();
    const cLevelItem* chapter = data.GetLevel(101);
    ASSERT_NE(nullptr, chapter);
    testkit::LogCapture log;
    // Stage arguments count from 1 and this chapter has one stage, so 0 and 2 lie just outside on
    // either side. Each getter makes the check itself and logs one line.
    EXPECT_EQ("", chapter->GetText(0));
    EXPECT_EQ("", chapter->GetTextDetail(2));
    EXPECT_EQ("", chapter->GetTextMaxMess(-1));
    EXPECT_EQ(std::vector<std::string>({"Engine2d: cLevelItem: chapter 101 has no stage 0",
                                        "Engine2d: cLevelItem: chapter 101 has no stage 2",
                                        "Engine2d: cLevelItem: chapter 101 has no stage -1"}),
              log.lines());
}

TEST_F(LevelTable, StageBeforeAnyChapterIsLoggedAndSkipped)
{
    // Both stages have id 2, so the drops, 6000 against 6001, tell which one was kept.
    writeTable("level.bin",
               DesignTableWriter().stage(stage(2, 1, {6000})).chapter(1).stage(stage(2, 1, {6001})));
    // The warning is written while loading, so the capture has to be in place first.
    testkit::LogCapture log;
    CDataManager& data = load();
    EXPECT_TRUE(log.contains("Engine2d: cLevel: stage 2 comes before any chapter in " + resources.pathOf("res/level.bin") +
                             ", it is skipped"));
    ASSERT_EQ(1, data.GetLevelNum());
    const cLevelItem* chapter = data.GetLevel(1);
    ASSERT_NE(nullptr, chapter);
    // The skipped record still took its running number.
    EXPECT_EQ(2, chapter->runningNumber);
    ASSERT_EQ(1u, chapter->stages.size());
    EXPECT_EQ(6001, chapter->stages[0].dropIds[0]);
    EXPECT_EQ(3, chapter->stages[0].runningNumber);
}

TEST_F(LevelTable, NegativeStageNumberStillMakesAStageRecord)
{
    // A number below 0 must not be taken for the 0 of a chapter record: the stage stays under
    // chapter 1 and the chapter count is 2, not 3.
    writeTable("level.bin", DesignTableWriter().chapter(1).stage(stage(2, -1, {6000})).chapter(101));
    CDataManager& data = load();
    EXPECT_EQ(2, data.GetLevelNum());
    ASSERT_EQ(1u, data.GetLevel(1)->stages.size());
    EXPECT_EQ(-1, data.GetLevel(1)->stages[0].stageNumber);
}

} // namespace
